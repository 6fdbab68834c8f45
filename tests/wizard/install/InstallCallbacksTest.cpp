// The engine's two callbacks: status reports driving the progress panel and the message pump, the
// error callback's dialogs and answers, the stop asked for on the progress panel or by the backdrop's
// close box while execute runs, the restart notice and the Vellard start.
#include <windows.h>

#include "InstallFixture.h"
#include "Setupdialog.h"
#include "Setupmain.h"
#include "VellardService.h"

namespace installtest {
namespace {

class StatusCallback : public InstallFixture {
protected:
    // One report on the UI thread; any dialog that opens (an exception report) is recorded.
    std::int32_t Report(std::int32_t percent, const char* text) {
        // The answer starts at -99, a value no callback returns in these tests, so a call that
        // never ran shows up as a mismatch instead of a pass.
        std::int32_t answer = -99;
        // Answering with no answers records every dialog that opens while the callback runs on the
        // UI thread; a status report is expected to open none.
        const auto seen = Answering({}, [&] { answer = InstallStatusCallback(percent, 0, text); });
        EXPECT_TRUE(seen.empty()) << "a status report opened a dialog: "
                                  << (seen.empty() ? "" : seen[0].text);
        return answer;
    }
    TSetupMainFrm& Backdrop() { return *SetupMainFrm; }
};

TEST_F(StatusCallback, FirstReportOfZeroTakesTheTextAndPumpsButLeavesThePanelHidden) {
    // The gauge starts at 0, so a first report of 0 does not change the percentage.
    ASSERT_EQ(Backdrop().PregressGauge->Progress(), 0);
    PostProbeMessage();
    EXPECT_EQ(Report(0, "Copying files"), StatusGoOn);
    EXPECT_EQ(Backdrop().PregressLbl->Caption(), "Copying files");
    EXPECT_FALSE(Backdrop().PregressPanel->Visible());
    // FProgressFrame stays 0 because the percentage did not change from the gauge's 0, which also
    // leaves the panel hidden.
    EXPECT_EQ(Backdrop().FProgressFrame, 0) << "the picture routine did not run";
    // The probe message posted just before is counted only if the report pumped the message queue.
    EXPECT_EQ(ProbeMessagesDispatched(), 1);
}

TEST_F(StatusCallback, RepeatedPercentageRunsThePictureRoutineOnceAndPumpsEveryTime) {
    for (int i = 1; i <= 3; ++i) {
        PostProbeMessage();
        EXPECT_EQ(Report(10, "step"), StatusGoOn);
        EXPECT_EQ(ProbeMessagesDispatched(), i);
        // Only the first report of 10 changes the percentage, so only it shows the panel; the
        // panel is hidden after each report, so any later run of the picture routine would show it
        // again.
        EXPECT_EQ(Backdrop().PregressPanel->Visible(), i == 1) << "report " << i;
        // The frame stays 1 across all three reports, so the picture routine ran once.
        EXPECT_EQ(Backdrop().FProgressFrame, 1);
        EXPECT_EQ(Backdrop().PregressGauge->Progress(), 10);
        // Hidden again, so that a further call of the picture routine would show.
        Backdrop().PregressPanel->Hide();
    }
}

TEST_F(StatusCallback, HundredAndAboveHideThePanelWithoutPumping) {
    EXPECT_EQ(Report(50, "half"), StatusGoOn);
    EXPECT_TRUE(Backdrop().PregressPanel->Visible());
    // One run of the picture routine at 50 leaves FProgressFrame at 2, where one run at 10 left it
    // at 1.
    EXPECT_EQ(Backdrop().FProgressFrame, 2);

    PostProbeMessage();
    EXPECT_EQ(Report(100, "done"), StatusGoOn);
    EXPECT_FALSE(Backdrop().PregressPanel->Visible());
    EXPECT_EQ(Backdrop().PregressGauge->Progress(), 100);
    EXPECT_EQ(Backdrop().PregressLbl->Caption(), "done");
    // 250 leaves the gauge at 100, and the null text leaves the label at "done".
    EXPECT_EQ(Report(250, nullptr), StatusGoOn);
    EXPECT_EQ(Backdrop().PregressGauge->Progress(), 100);
    // Neither report of 100 or above pumped, so the probe posted before them is still queued.
    EXPECT_EQ(ProbeMessagesDispatched(), 0);

    // The first report below 100 shows the panel again and pumps, which dispatches that waiting
    // probe.
    EXPECT_EQ(Report(70, nullptr), StatusGoOn);
    EXPECT_TRUE(Backdrop().PregressPanel->Visible()) << "a later report below 100 shows the panel again";
    EXPECT_EQ(Backdrop().FProgressFrame, 3);
    EXPECT_EQ(ProbeMessagesDispatched(), 1);
}

TEST_F(StatusCallback, NegativePercentagesKeepTheGaugeAtZeroAndShowAnExistingSlideEachTime) {
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // in int, so -2147483648 would not have type int.
    for (std::int32_t percent : {-1, -33, -40, -100, -2147483647 - 1}) {
        EXPECT_EQ(Report(percent, nullptr), StatusGoOn);
        EXPECT_TRUE(Backdrop().PregressPanel->Visible()) << percent;
        EXPECT_EQ(Backdrop().PregressGauge->Progress(), 0) << percent;
        // The slide shown for a negative report is one of the frames 1 to 3 that the picture
        // routine can set.
        EXPECT_GE(Backdrop().FProgressFrame, 1) << percent;
        EXPECT_LE(Backdrop().FProgressFrame, 3) << percent;
        Backdrop().PregressPanel->Hide();
    }
}

TEST_F(StatusCallback, AbsentOrEmptyTextLeavesTheLabel) {
    EXPECT_EQ(Report(5, "first"), StatusGoOn);
    EXPECT_EQ(Report(6, nullptr), StatusGoOn);
    EXPECT_EQ(Backdrop().PregressLbl->Caption(), "first");
    // An empty text leaves the label as a null text does, yet the gauge still moves to 7.
    EXPECT_EQ(Report(7, ""), StatusGoOn);
    EXPECT_EQ(Backdrop().PregressLbl->Caption(), "first");
    EXPECT_EQ(Backdrop().PregressGauge->Progress(), 7);
}

TEST_F(StatusCallback, RequestedStopIsPassedOnceThenEveryReportStops) {
    EXPECT_EQ(Report(20, "copy"), StatusGoOn);
    // A stop asked for on the wizard dialog takes effect at the next status report.
    SetupDialogFrm->FCancelRequested = true;
    // The first report after the request returns StatusStop, sets FCancelling, and changes the
    // label, but not the gauge, which keeps 20 instead of taking 30.
    EXPECT_EQ(Report(30, "more"), StatusStop);
    EXPECT_TRUE(SetupDialogFrm->FCancelling);
    EXPECT_EQ(Backdrop().PregressLbl->Caption(), "Cancelling...");
    EXPECT_EQ(Backdrop().PregressGauge->Progress(), 20);

    PostProbeMessage();
    EXPECT_EQ(Report(40, "still"), StatusStop);
    EXPECT_EQ(Backdrop().PregressLbl->Caption(), "Cancelling...");
    EXPECT_EQ(Backdrop().PregressGauge->Progress(), 20);
    // Once FCancelling is set, each report stops at once: the label and gauge stay as they are,
    // and the queue is not pumped.
    EXPECT_EQ(ProbeMessagesDispatched(), 0);
}

// One case of the error callback: the engine code and detail it gets, the answer given to its
// dialog, and the dialog type, buttons, default button, text and return value expected.
struct TErrorCase {
    const char* name;
    std::int32_t code;
    const char* detail;
    TAnswer answer;
    int type;
    std::vector<std::string> buttons;
    std::string defaultButton;
    std::string text;
    std::int32_t result;
};

// Printing only the name keeps gtest's failure output to the case name.
std::ostream& operator<<(std::ostream& out, const TErrorCase& c) { return out << c.name; }

const std::vector<std::string> CancelRetryIgnore{"Cancel", "Retry", "Ignore"};
const std::vector<std::string> OkCancel{"OK", "Cancel"};

// Code 0 and positive codes give type 2 with Cancel, Retry and Ignore, where Retry is the default.
// Negative codes give type 1 with OK and Cancel. The text is the engine's "Message <code>",
// followed by "\n\r" and the detail only when the detail is neither null nor empty.
const TErrorCase ErrorCases[] = {
    {"zero_retry", 0, "file.dat", TAnswer::Press("Retry"), 2, CancelRetryIgnore, "Retry",
     "Message 0\n\rfile.dat", ErrorRetry},
    {"zero_enter_is_retry", 0, "file.dat", TAnswer::Enter(), 2, CancelRetryIgnore, "Retry",
     "Message 0\n\rfile.dat", ErrorRetry},
    {"zero_ignore", 0, nullptr, TAnswer::Press("Ignore"), 2, CancelRetryIgnore, "Retry", "Message 0",
     ErrorGoOn},
    {"zero_cancel", 0, "", TAnswer::Press("Cancel"), 2, CancelRetryIgnore, "Retry", "Message 0", ErrorStop},
    {"error_escape", 12, "x", TAnswer::Escape(), 2, CancelRetryIgnore, "Retry", "Message 12\n\rx", ErrorStop},
    {"error_closebox", 12, "x", TAnswer::CloseBox(), 2, CancelRetryIgnore, "Retry", "Message 12\n\rx",
     ErrorStop},
    {"warning_ok", -7, "y", TAnswer::Press("OK"), 1, OkCancel, "OK", "Message -7\n\ry", ErrorGoOn},
    {"warning_cancel", -7, "y", TAnswer::Press("Cancel"), 1, OkCancel, "OK", "Message -7\n\ry", ErrorStop},
    {"warning_escape", -5, nullptr, TAnswer::Escape(), 1, OkCancel, "OK", "Message -5", ErrorStop},
    {"warning_closebox", -5, nullptr, TAnswer::CloseBox(), 1, OkCancel, "OK", "Message -5", ErrorStop},
};

class ErrorCallback : public InstallFixture, public ::testing::WithParamInterface<TErrorCase> {};

TEST_P(ErrorCallback, DialogAndAnswer) {
    const TErrorCase& c = GetParam();
    std::int32_t result = 0;
    const auto seen = Answering({c.answer}, [&] { result = InstallErrorCallback(c.code, 0, c.detail); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].dialogType, c.type);
    EXPECT_EQ(seen[0].ButtonNames(), c.buttons);
    EXPECT_EQ(seen[0].DefaultButtonName(), c.defaultButton);
    EXPECT_EQ(seen[0].text, c.text);
    EXPECT_EQ(result, c.result);
    // FCancelRequested is set exactly when the answer is ErrorStop, and no case asks for a
    // restart.
    EXPECT_EQ(SetupDialogFrm->FCancelRequested, c.result == ErrorStop);
    EXPECT_FALSE(SetupDialogFrm->FRestartNeeded);
}

// The lambda names each instance after the case, for example
// Answers/ErrorCallback.DialogAndAnswer/zero_retry.
INSTANTIATE_TEST_SUITE_P(Answers, ErrorCallback, ::testing::ValuesIn(ErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Codes -3 and -4 only note the restart: no dialog opens, ErrorGoOn is returned, and no engine
// text is fetched.
TEST_F(InstallFixture, FileInUseNotesTheRestartWithoutADialogUntilTheStopWasPassed) {
    for (std::int32_t code : {-3, -4}) {
        std::int32_t result = -99;
        EXPECT_TRUE(Answering({}, [&] { result = InstallErrorCallback(code, 0, "locked.dll"); }).empty());
        EXPECT_EQ(result, ErrorGoOn);
    }
    EXPECT_TRUE(SetupDialogFrm->FRestartNeeded);
    EXPECT_TRUE(RecordsOf(QvtestGetMessage).empty());

    // With FCancelling set, every code, including the file-in-use ones, returns ErrorStop and
    // opens no dialog.
    SetupDialogFrm->FCancelling = true;
    for (std::int32_t code : {-4, -3, 0, 12, -7}) {
        std::int32_t result = -99;
        EXPECT_TRUE(Answering({}, [&] { result = InstallErrorCallback(code, 0, "late"); }).empty());
        EXPECT_EQ(result, ErrorStop) << code;
    }
}

TEST_F(InstallFixture, ErrorDialogWhileTheEndIsPendingClosesAndStops) {
    // Terminate leaves the application's end pending, and under that state the error callback
    // records no dialog, returns ErrorStop and sets FCancelRequested.
    App().Terminate();
    std::int32_t result = -99;
    EXPECT_TRUE(Answering({}, [&] { result = InstallErrorCallback(12, 0, "x"); }).empty());
    EXPECT_EQ(result, ErrorStop);
    EXPECT_TRUE(SetupDialogFrm->FCancelRequested);
}

TEST_F(InstallFixture, EngineTextIsCutToItsBufferAndToItsFirstNul) {
    // The length 12 keeps the embedded nul in the scripted text, so the engine hands back "short",
    // a nul and "hidden".
    qvtest::Script().message(12, std::string(400, 'a')).message(13, std::string("short\0hidden", 12)).apply();
    const auto seen = Answering({TAnswer::Press("Ignore"), TAnswer::Press("Ignore")}, [&] {
        InstallErrorCallback(12, 0, "detail");
        InstallErrorCallback(13, 0, nullptr);
    });
    ASSERT_EQ(seen.size(), 2u);
    // The 400 characters are cut to the 300 that fit the buffer, and then the detail is added.
    EXPECT_EQ(seen[0].text, std::string(300, 'a') + "\n\rdetail");
    // The text ends at its first nul, and the null detail adds no separator.
    EXPECT_EQ(seen[1].text, "short");
    const auto messages = RecordsOf(QvtestGetMessage);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].bufferLength, 300);
}

// During execute: the engine's steps come back through the callbacks, with the backdrop's events
// pumped in between.
class ExecuteRun : public InstallFixture {
protected:
    // Gathers the answer of each engine record of one kind in order, with -99 where a record holds
    // none.
    std::vector<std::int32_t> Answers(std::int32_t kind) {
        std::vector<std::int32_t> answers;
        for (const qvtest::Record& record : RecordsOf(kind)) answers.push_back(record.answer.value_or(-99));
        return answers;
    }
};

// A stop asked for while execute runs, and confirmed: by the progress panel's Cancel, after which
// execute answers with 47, or by the backdrop's close box, after which it answers with an error.
struct TConfirmedStop {
    // Fields of one confirmed-stop case.
    const char* name;
    // Returns the window to post to, read only when the test runs, after the wizard exists.
    HWND (*target)();
    UINT message;
    WPARAM wParam;
    // Whether the script adds a fourth status report after the late error.
    bool reportAfterTheError;
    std::int32_t stopResult;  // 0: the test engine's own, 47
    // Expected status answers in order: 0 for each report that went on, 1 for each one after the
    // stop.
    std::vector<std::int32_t> statusAnswers;
    bool exitConfirmed;
    const char* why;  // why the exit confirmation is the only dialog
};

std::ostream& operator<<(std::ostream& out, const TConfirmedStop& c) { return out << c.name; }

class ConfirmedStop : public ExecuteRun, public ::testing::WithParamInterface<TConfirmedStop> {};

TEST_P(ConfirmedStop, StopsTheEngineAndEndsWithEveryLaterDialogClosed) {
    const TConfirmedStop& c = GetParam();
    GoToComponentPage();
    TickOnly({1});
    qvtest::Script script;
    script.status(10, "one").status(20, "two").status(30, "three").error(12, "late");
    if (c.reportAfterTheError) script.status(40, "four");
    // The engine keeps calling back after a stop, so the reports and error that follow the stop
    // show how the callbacks answer then.
    script.stopEndsCallbacks(false);
    if (c.stopResult != 0) script.stopResult(c.stopResult);
    script.apply();
    const HWND target = c.target();
    // At engine step 1 the hook posts the stop message, which is dispatched only when a status
    // report pumps the queue.
    qvtest::ScopedHook hook([&c, target](std::int32_t step) {
        if (step == 1) PostMessageA(target, c.message, c.wParam, 0);
    });

    // The only answer, "exit", confirms the stop in the Exit Setup dialog.
    const auto seen = PressInstall({TAnswer::Press("exit")});

    ASSERT_EQ(seen.size(), 1u) << "only the exit confirmation: " << c.why;
    EXPECT_EQ(seen[0].caption, "Exit Setup");
    EXPECT_EQ(Answers(QvtestStatusAnswer), c.statusAnswers);
    // The late error gets the single answer 1 and shows no dialog.
    EXPECT_EQ(Answers(QvtestErrorAnswer), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(SetupMainFrm->PregressLbl->Caption(), "Cancelling...");
    EXPECT_TRUE(SetupDialogFrm->FCancelling);
    EXPECT_EQ(SetupMainFrm->FExitConfirmed, c.exitConfirmed);
    // The backdrop stays visible, and the end stays pending, until the message loop ends.
    EXPECT_TRUE(SetupMainFrm->Visible()) << "the backdrop stays until the loop ends";
    EXPECT_TRUE(App().EndPending());
    // A stopped run does not reach the finishing work, so no uninstaller is copied.
    EXPECT_FALSE(UninstallerCopied());
}

// panel_cancel leaves the engine's own stop result, 47, in place and adds a fourth report, which
// also stops. close_box has execute answer 12, an error, and its confirmation sets FExitConfirmed.
const TConfirmedStop ConfirmedStops[] = {
    {"panel_cancel",
     [] { return SetupMainFrm->PregressCancelBtn->Handle(); },
     BM_CLICK,
     0,
     true,
     0,
     {0, 0, 1, 1},
     false,
     "the late error stops without a dialog"},
    {"close_box",
     [] { return SetupMainFrm->Handle(); },
     WM_SYSCOMMAND,
     SC_CLOSE,
     false,
     12,
     {0, 0, 1},
     true,
     "the error result of execute closes at once: the end is pending"},
};

INSTANTIATE_TEST_SUITE_P(Ways, ConfirmedStop, ::testing::ValuesIn(ConfirmedStops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExecuteRun, PanelCancelResumedLetsTheRunFinish) {
    GoToComponentPage();
    TickOnly({1});
    qvtest::Script().status(10, "one").status(20, "two").status(100, "done").apply();
    const HWND cancel = SetupMainFrm->PregressCancelBtn->Handle();
    qvtest::ScopedHook hook([cancel](std::int32_t step) {
        if (step == 1) PostMessageA(cancel, BM_CLICK, 0, 0);
    });

    // Resume in the exit confirmation drops the request, so every report goes on and the run
    // reaches the finish page.
    const auto seen = PressInstall({TAnswer::Press("Resume")});

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Exit Setup");
    EXPECT_EQ(Answers(QvtestStatusAnswer), (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_FALSE(SetupDialogFrm->FCancelRequested);
    EXPECT_FALSE(App().EndPending());
    EXPECT_EQ(SetupDialogFrm->FCurrentPage, 4);
    EXPECT_TRUE(UninstallerCopied());
}

const char* const RestartNotice =
    "Setup is unable to update one or more files because they are in use.\n\rThese files will be updated the "
    "next time you reboot your computer.\n\r\n\rNote: The Quorvanta Vellard and the Quorvanta Server will "
    "NOT run\n\runtil your computer is rebooted.\n\r\n\rChoose OK to continue.";

TEST_F(ExecuteRun, FileInUseEndsWithTheRestartNoticeAndNoVellardStart) {
    GoToComponentPage();
    TickOnly({0, 1, 2, 3, 4, 5, 6});
    qvtest::Script().status(10, "copy").error(-3, "locked.dll").status(100, "done").apply();

    const auto seen = PressInstall({TAnswer::Press("OK")});

    ASSERT_EQ(seen.size(), 1u) << "the notice alone: no Vellard start after it";
    // Type 3 with OK alone is the restart notice; when a restart is noted, the Vellard start is
    // skipped.
    EXPECT_EQ(seen[0].dialogType, 3);
    EXPECT_EQ(seen[0].ButtonNames(), std::vector<std::string>{"OK"});
    EXPECT_EQ(seen[0].text, RestartNotice);
    // The -3 error is answered once, with 0, and opens no dialog of its own.
    EXPECT_EQ(Answers(QvtestErrorAnswer), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(SetupDialogFrm->FCurrentPage, 4);
    EXPECT_TRUE(UninstallerCopied());
}

// The test prefix has no Vellard service, so an attempt to start it shows the finishing work's error.
struct TVellardCase {
    const char* name;
    std::vector<int> ticked;
    bool attempted;  // and fails, with an error dialog
};

std::ostream& operator<<(std::ostream& out, const TVellardCase& c) { return out << c.name; }

class VellardStart : public ExecuteRun, public ::testing::WithParamInterface<TVellardCase> {};

TEST_P(VellardStart, IsAttemptedOnlyWithTheServerTicked) {
    const TVellardCase& c = GetParam();
    // VellardState 0 is taken to mean the service does not exist in this prefix, so a start
    // attempt must fail and show a dialog.
    ASSERT_EQ(0u, qvsupport::VellardState()) << "the observation relies on a prefix without the service";
    GoToComponentPage();
    TickOnly(c.ticked);

    const auto seen =
        PressInstall(c.attempted ? std::vector<TAnswer>{TAnswer::Press("OK")} : std::vector<TAnswer>{});

    ASSERT_EQ(seen.size(), c.attempted ? 1u : 0u);
    if (c.attempted) {
        // The start's failure shows a type 2 dialog, answered OK, whose text names the Vellard.
        EXPECT_EQ(seen[0].dialogType, 2);
        EXPECT_NE(seen[0].text.find("Vellard"), std::string::npos) << seen[0].text;
    }
    EXPECT_EQ(SetupDialogFrm->FCurrentPage, 4);
    // The finish page and the uninstaller copy come with or without the Vellard attempt.
    EXPECT_TRUE(UninstallerCopied());
}

INSTANTIATE_TEST_SUITE_P(Choices, VellardStart,
                         ::testing::Values(TVellardCase{"with_server", {0}, true},
                                           TVellardCase{"without_server", {1, 2, 3, 4, 5, 6}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace installtest
