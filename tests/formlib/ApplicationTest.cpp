// The application object: creating forms, the dispatch point, message boxes, the end and shutdown.
#include "TestForms.h"

namespace formlibtest {

using uitest::TAnswer;
using uitest::TDialogAnswerer;

namespace {

// Its creation handler throws, to check that the error is shown and that the form is still
// created.
class TThrowingCreateForm : public TTestForm {
public:
    static void Bind(TBinder& b, TThrowingCreateForm& f) {
        TTestForm::Bind(b, f);
        b.Event("FormCreate", f, &TThrowingCreateForm::ThrowingCreate);
    }
    void ThrowingCreate(TObject*) { throw std::runtime_error("The creation failed"); }
};

// Records whether the global it is created into refers to it when its creation handler runs.
class TProbeForm : public TTestForm {
public:
    // Probe reads through this pointer while CreateForm runs, so the test must set it before that
    // call.
    static inline TProbeForm** global = nullptr;
    static void Bind(TBinder& b, TProbeForm& f) {
        TTestForm::Bind(b, f);
        b.Event("FormCreate", f, &TProbeForm::Probe);
    }
    void Probe(TObject*) { globalSeen = *global == this; }
    bool globalSeen = false;
};

class TBadForm : public TForm {
public:
    static const char* DefinitionName() { return "TBADFORM"; }
    static void Bind(TBinder& b, TBadForm& f) { b.Field("OkBtn", f.OkBtn); }
    TButton* OkBtn = nullptr;
};

}  // namespace

using ApplicationTest = TAppFixture;

// The answerer presses OK on the one box expected. The box must carry the application title and an
// error icon, and the click must return normally.
TEST_F(ApplicationTest, ExceptionInAHandlerIsShownWithTheTitleAndSurvived) {
    TTestForm* form = ShowTestForm();
    form->onBrowse = [] { throw std::runtime_error("Browsing went wrong"); };
    TDialogAnswerer answers({TAnswer::Press("OK")});
    uitest::Click(form->BrowseBtn->Handle());
    const auto& records = answers.Finish();
    ASSERT_EQ(records.size(), 1u) << answers.Error();
    EXPECT_TRUE(records[0].isMessageBox);
    EXPECT_EQ(records[0].caption, "Formlib Test");
    EXPECT_EQ(records[0].text, "Browsing went wrong");
    EXPECT_EQ(records[0].icon, "error");
    ASSERT_EQ(records[0].buttons.size(), 1u);
    EXPECT_EQ(records[0].buttons[0].caption, "OK");
    // The program goes on: the next click runs the handler again.
    form->onBrowse = nullptr;
    form->events.clear();
    uitest::Click(form->BrowseBtn->Handle());
    EXPECT_EQ(form->events, std::vector<std::string>{"browse"});
}

TEST_F(ApplicationTest, CreationHandlerExceptionIsShownAndTheFormStillCreated) {
    TThrowingCreateForm* global = nullptr;
    TDialogAnswerer answers({TAnswer::Press("OK")});
    // The first created form becomes the main form, and its global is filled even though the
    // creation handler threw.
    app->CreateForm(global);
    const auto& records = answers.Finish();
    ASSERT_EQ(records.size(), 1u) << answers.Error();
    EXPECT_EQ(records[0].caption, "Formlib Test");
    EXPECT_EQ(records[0].text, "The creation failed");
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(app->MainForm(), global);
    EXPECT_NE(global->Handle(), nullptr);
}

TEST_F(ApplicationTest, GlobalRefersToTheFormWhenItsCreationHandlerRuns) {
    TTestForm* main = nullptr;
    app->CreateForm(main);
    TProbeForm* probe = nullptr;
    // Set before CreateForm because Probe reads it during creation. The check then shows the
    // global is written before the creation handler runs.
    TProbeForm::global = &probe;
    app->CreateForm(probe);
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->globalSeen);
    EXPECT_EQ(app->MainForm(), main);
}

TEST_F(ApplicationTest, DefinitionErrorLeavesTheGlobalEmpty) {
    // The global starts non-null, so the null checked afterwards must come from CreateForm.
    TBadForm* global = reinterpret_cast<TBadForm*>(1);
    try {
        app->CreateForm(global);
        FAIL() << "no error";
    } catch (const EFormDefinitionError& error) {
        EXPECT_STREQ(error.what(), "Form TBadForm, line 4: unknown property 'Captoin'");
    }
    EXPECT_EQ(global, nullptr);
    EXPECT_EQ(app->MainForm(), nullptr);
}

// Forms are destroyed in reverse creation order. The second one's handler throws, yet one box is
// shown and the first one's handler still runs.
TEST_F(ApplicationTest, FormsAreDestroyedLastFirstWithTheirHandlers) {
    std::vector<std::string> order;
    TTestForm* first = nullptr;
    TTestForm* second = nullptr;
    app->CreateForm(first);
    app->CreateForm(second);
    first->OnDestroy = [&order](TObject*) { order.push_back("first"); };
    second->OnDestroy = [&order](TObject*) {
        order.push_back("second");
        throw std::runtime_error("destroy failed");
    };
    TDialogAnswerer answers({TAnswer::Press("OK")});
    app->DestroyForms();
    EXPECT_EQ(answers.Finish().size(), 1u);
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(app->MainForm(), nullptr);
}

// ProcessMessages takes the quit and posts it again. While it is pending, MessageBox returns
// IDCANCEL at once with no box, even for MB_OK, and the final peek finds WM_QUIT still queued.
TEST_F(ApplicationTest, MessageBoxClosesAtOnceWhileTheQuitIsPending) {
    PostQuitMessage(0);
    app->ProcessMessages();  // a loop took the quit; it is pending again
    uitest::TDialogAnswerer none;
    int first = app->MessageBox("Nobody reads this", "Caption", MB_OK);
    int second = app->MessageBox("Nor this", "Caption", MB_OKCANCEL);
    EXPECT_TRUE(none.Finish().empty());
    EXPECT_EQ(first, IDCANCEL);
    EXPECT_EQ(second, IDCANCEL);
    MSG message{};
    EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

// After Terminate, neither MessageBox nor ShowException shows a box, and a WM_QUIT waits in the
// queue.
TEST_F(ApplicationTest, MessageBoxClosesAtOnceOnceTheEndIsRequested) {
    app->Terminate();
    uitest::TDialogAnswerer none;
    EXPECT_EQ(app->MessageBox("Nobody reads this", "Caption", MB_OK), IDCANCEL);
    app->ShowException(std::runtime_error("Nor this"));
    EXPECT_TRUE(none.Finish().empty());
    MSG message{};
    EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

// With no end pending, the box is shown and answered. It is owned by the application window, and
// MB_OK without an icon flag gives no icon.
TEST_F(ApplicationTest, MessageBoxWaitsForItsAnswerOtherwise) {
    TDialogAnswerer answers({TAnswer::Press("OK")});
    EXPECT_EQ(app->MessageBox("qvs_install_get_info (opsize) failed", "SetupMsgs module init failed", MB_OK),
              IDOK);
    const auto& records = answers.Finish();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].caption, "SetupMsgs module init failed");
    EXPECT_EQ(records[0].text, "qvs_install_get_info (opsize) failed");
    EXPECT_EQ(records[0].icon, "");
    EXPECT_EQ(records[0].owner, app->Handle());
}

TEST_F(ApplicationTest, ProcessMessagesTakesTheQuitAndLeavesItPending) {
    PostQuitMessage(0);
    EXPECT_FALSE(app->Terminated());
    app->ProcessMessages();
    EXPECT_TRUE(app->Terminated());
    EXPECT_TRUE(app->EndPending());
    MSG message{};
    EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

// Terminate before Run: Run still shows the main form, giving "create" then "show", and then ends
// on the pending quit.
TEST_F(ApplicationTest, RunShowsTheMainFormAndEndsOnThePendingQuit) {
    TTestForm* form = nullptr;
    app->CreateForm(form);
    app->Terminate();
    app->Run();
    EXPECT_TRUE(app->Terminated());
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(form->events, (std::vector<std::string>{"create", "show"}));
}

TEST_F(ApplicationTest, ApplicationWindowCarriesTheTitle) {
    EXPECT_EQ(uitest::WindowText(app->Handle()), "Formlib Test");
    app->SetTitle("Install Quorvanta");
    EXPECT_EQ(uitest::WindowText(app->Handle()), "Install Quorvanta");
}

// The fatal box names the exception class as well as its message, under the caption "Application
// Error".
TEST_F(ApplicationTest, FatalExceptionBoxNamesTheException) {
    TDialogAnswerer answers({TAnswer::Press("OK")});
    ShowFatalException(EFormDefinitionError("Form TBadForm, line 4: unknown property 'Captoin'"));
    const auto& records = answers.Finish();
    ASSERT_EQ(records.size(), 1u) << answers.Error();
    EXPECT_EQ(records[0].caption, "Application Error");
    EXPECT_NE(records[0].text.find("EFormDefinitionError"), std::string::npos);
    EXPECT_NE(records[0].text.find("Form TBadForm, line 4: unknown property 'Captoin'"), std::string::npos);
    EXPECT_EQ(records[0].icon, "error");
}

}  // namespace formlibtest
