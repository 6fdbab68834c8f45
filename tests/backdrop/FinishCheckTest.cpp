// The finish page's check: a program of its own, since it ends the application.
#include <gtest/gtest.h>

#include "ProgramForms.h"
#include "Setupdialog.h"
#include "Setupmain.h"

namespace {

TEST(FinishPageCheck, EndsTheProgramWithoutAQuestionAndStaysOnThePage) {
    formlib::TApplication& application = ProgramForms();
    SetupMainFrm->Show();
    application.ProcessMessages();
    ASSERT_TRUE(SetupDialogFrm->Visible());
    ASSERT_FALSE(application.EndPending());

    ConfirmationAnswerer answerer(ConfirmationAnswerer::Answer::Resume);
    const bool moveOn = FinishPageCheck();
    answerer.Stop();

    EXPECT_FALSE(moveOn);
    EXPECT_FALSE(answerer.Seen());
    EXPECT_TRUE(SetupMainFrm->FFinished);
    EXPECT_FALSE(SetupMainFrm->FExitConfirmed);
    EXPECT_TRUE(application.EndPending());
    // The backdrop stays on the screen until control returns to the message loop, which then ends.
    EXPECT_TRUE(SetupMainFrm->Visible());
    application.Run();
    EXPECT_TRUE(application.Terminated());
}

}  // namespace
