// The finish page's check: a program of its own, since it ends the application.
#include <gtest/gtest.h>

#include "ProgramForms.h"
#include "Setupdialog.h"
#include "Setupmain.h"
#include "UiTest.h"

namespace {

TEST(FinishPageCheck, EndsTheProgramWithoutAQuestionAndStaysOnThePage) {
    formlib::TApplication& application = ProgramForms();
    SetupMainFrm->Show();
    application.ProcessMessages();
    ASSERT_TRUE(SetupDialogFrm->Visible());
    ASSERT_FALSE(application.EndPending());

    uitest::TDialogAnswerer answerer({uitest::TAnswer::Press("Resume")});
    const bool moveOn = FinishPageCheck();

    EXPECT_FALSE(moveOn);
    EXPECT_TRUE(answerer.Finish().empty());
    EXPECT_TRUE(SetupMainFrm->FFinished);
    EXPECT_FALSE(SetupMainFrm->FExitConfirmed);
    EXPECT_TRUE(application.EndPending());
    // The backdrop stays on the screen until control returns to the message loop, which then ends.
    EXPECT_TRUE(SetupMainFrm->Visible());
    application.Run();
    EXPECT_TRUE(application.Terminated());
}

}  // namespace
