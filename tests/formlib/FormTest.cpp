// Forms: borders, position, closing, modal loops and keyboard navigation.
#include "TestForms.h"

namespace formlibtest {

using uitest::TAnswer;
using uitest::TDialogAnswerer;

using FormTest = TAppFixture;

// The test form shows a 400 by 290 client area, centred on the screen and owned by the application
// window. Its events must be exactly create then show.
TEST_F(FormTest, DialogBorderClientSizeAndCentre) {
    TTestForm* form = ShowTestForm();
    HWND window = form->Handle();
    LONG style = GetWindowLongA(window, GWL_STYLE);
    LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
    EXPECT_NE(style & WS_CAPTION, 0);
    EXPECT_NE(style & WS_SYSMENU, 0);
    // A dialog border carries no minimize or maximize box and no sizing frame.
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
    EXPECT_NE(exStyle & WS_EX_DLGMODALFRAME, 0);
    RECT client{}, outer{};
    GetClientRect(window, &client);
    GetWindowRect(window, &outer);
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(client.bottom, 290);
    // Width() reports the outer window width, not the client width.
    EXPECT_EQ(form->Width(), outer.right - outer.left);
    // Centred means left ≈ (screen width − outer width) / 2, allowing 1 pixel for rounding.
    EXPECT_NEAR(outer.left, (TScreen::Width() - (outer.right - outer.left)) / 2, 1);
    EXPECT_NEAR(outer.top, (TScreen::Height() - (outer.bottom - outer.top)) / 2, 1);
    // Owned by the application window, so that it has no taskbar button of its own.
    EXPECT_EQ(GetWindow(window, GW_OWNER), app->Handle());
    EXPECT_EQ(form->events, (std::vector<std::string>{"create", "show"}));
}

// properties is placed between "form TBorder" and "end". Every bit in present and exPresent must
// be set, and every bit in absent must be clear.
struct TBorderCase {
    const char* properties;
    LONG present;
    LONG absent;
    LONG exPresent;
};

class FormBorders : public TAppFixture, public ::testing::WithParamInterface<TBorderCase> {};

TEST_P(FormBorders, StylesFollowBorderStyleIconsAndFormStyle) {
    TForm form;
    TBinder binder;
    // An empty binder is used, so no fields or events are bound; only the window styles are
    // examined.
    form.BuildFromText(std::string("form TBorder\n") + GetParam().properties + "end\n", binder);
    LONG style = GetWindowLongA(form.Handle(), GWL_STYLE);
    LONG exStyle = GetWindowLongA(form.Handle(), GWL_EXSTYLE);
    EXPECT_EQ(style & GetParam().present, GetParam().present) << GetParam().properties;
    EXPECT_EQ(style & GetParam().absent, 0) << GetParam().properties;
    EXPECT_EQ(exStyle & GetParam().exPresent, GetParam().exPresent) << GetParam().properties;
}

// The default form has a caption, system menu, minimize and maximize boxes but no thick frame. An
// empty BorderIcons drops all three icons. bsDialog drops minimize and maximize even when they are
// listed, and adds the modal frame. fsStayOnTop gives WS_EX_TOPMOST.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormBorders,
    ::testing::Values(
        TBorderCase{"", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_THICKFRAME, 0},
        TBorderCase{"  BorderIcons = []\n", WS_CAPTION,
                    WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME, 0},
        TBorderCase{"  BorderStyle = bsDialog\n  BorderIcons = biSystemMenu biMinimize biMaximize\n",
                    WS_CAPTION | WS_SYSMENU, WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME,
                    WS_EX_DLGMODALFRAME},
        TBorderCase{"  FormStyle = fsStayOnTop\n  BorderIcons = []\n", WS_CAPTION, WS_SYSMENU,
                    WS_EX_TOPMOST}));

// When CloseQuery refuses, no end is requested. When it allows, the end becomes pending, a WM_QUIT
// is queued, and the main form stays visible, with closequery as its last event.
TEST_F(FormTest, CloseOfMainFormRequestsTheEndAndStaysShown) {
    TTestForm* form = ShowTestForm();
    ASSERT_EQ(app->MainForm(), form);
    form->allowClose = false;
    form->Close();
    EXPECT_FALSE(app->EndPending());
    form->allowClose = true;
    form->Close();
    EXPECT_TRUE(app->EndPending());
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(form->events.back(), "closequery");
    MSG message{};
    EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

// Closing a form that is not the main form only hides it; no end is requested.
TEST_F(FormTest, CloseOfAnotherFormHidesIt) {
    ShowTestForm();
    TTestForm* other = nullptr;
    app->CreateForm(other);
    other->Show();
    EXPECT_TRUE(IsWindowVisible(other->Handle()));
    other->Close();
    EXPECT_FALSE(IsWindowVisible(other->Handle()));
    EXPECT_FALSE(app->EndPending());
}

struct TModalCase {
    const char* what;
    TAnswer answer;
    TModalResult expected;
};

class ModalForm : public TAppFixture, public ::testing::WithParamInterface<TModalCase> {};

// The close-query hook records whether the main form was enabled at that moment. After ShowModal
// returns, the main and application windows must be enabled again, the dialog hidden and no longer
// modal, and exactly one dialog recorded, with OkBtn as its default.
TEST_P(ModalForm, AnswersGiveTheModalResult) {
    TTestForm* main = ShowTestForm();
    TTestForm* dialog = nullptr;
    app->CreateForm(dialog);
    bool mainEnabledMeanwhile = true;
    dialog->onCloseQuery = [&] { mainEnabledMeanwhile = IsWindowEnabled(main->Handle()) != FALSE; };
    TDialogAnswerer answers({GetParam().answer});
    TModalResult result = dialog->ShowModal();
    const auto& records = answers.Finish();
    EXPECT_EQ(answers.Error(), "") << GetParam().what;
    EXPECT_EQ(result, GetParam().expected) << GetParam().what;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].caption, "Form Library Test");
    ASSERT_NE(records[0].DefaultButton(), nullptr);
    EXPECT_EQ(records[0].DefaultButton()->name, "OkBtn");
    EXPECT_TRUE(IsWindowEnabled(main->Handle()));
    EXPECT_TRUE(IsWindowEnabled(app->Handle()));
    EXPECT_FALSE(IsWindowVisible(dialog->Handle()));
    EXPECT_FALSE(dialog->Modal());
    // Only the close-box answer checks that the main form was disabled during the close query.
    if (GetParam().answer.kind == TAnswer::Kind::CloseBox) {
        EXPECT_FALSE(mainEnabledMeanwhile);
    }
    EXPECT_FALSE(app->EndPending());
}

// Enter in the edit gives mrOk through the default button; Esc and the close box both give
// mrCancel.
INSTANTIATE_TEST_SUITE_P(Cases, ModalForm,
                         ::testing::Values(TModalCase{"OK button", TAnswer::Press("OK"), mrOk},
                                           TModalCase{"Cancel button", TAnswer::Press("CancelBtn"), mrCancel},
                                           TModalCase{"Enter in the edit", TAnswer::Enter(), mrOk},
                                           TModalCase{"Esc", TAnswer::Escape(), mrCancel},
                                           TModalCase{"close box", TAnswer::CloseBox(), mrCancel}));

// With the end already pending, ShowModal returns mrCancel without any window being recorded, and
// WM_QUIT stays queued.
TEST_F(FormTest, PendingEndClosesModalFormAtOnce) {
    ShowTestForm();
    TTestForm* dialog = nullptr;
    app->CreateForm(dialog);
    app->Terminate();
    uitest::TDialogAnswerer none;
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_TRUE(none.Finish().empty());
    MSG message{};
    EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST_F(FormTest, QuitTakenByTheModalLoopEndsItAndStaysPending) {
    TTestForm* main = ShowTestForm();
    TTestForm* dialog = nullptr;
    app->CreateForm(dialog);
    // The quit is posted from inside the modal loop, when the scripted press on Browse runs this
    // handler.
    dialog->onBrowse = [] { PostQuitMessage(0); };
    TDialogAnswerer answers({TAnswer::Press("Browse...")});
    // The loop ends with mrCancel, the application counts as terminated, the main form is
    // re-enabled, and WM_QUIT is still in the queue.
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(answers.Finish().size(), 1u);
    EXPECT_EQ(answers.Error(), "");
    EXPECT_TRUE(app->Terminated());
    EXPECT_TRUE(IsWindowEnabled(main->Handle()));
    MSG message{};
    EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST_F(FormTest, TabVisitsControlsInTabOrderWithinEachParent) {
    TTestForm* form = ShowTestForm();
    EXPECT_EQ(uitest::FocusedName(), "PathEdit");  // the first stop gets the focus on activation
    std::vector<std::string> forward;
    // Seven is the number of stops in the expected cycle, so the last Tab comes back to PathEdit.
    for (int i = 0; i < 7; ++i) {
        uitest::PressKey(VK_TAB);
        forward.push_back(uitest::FocusedName());
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"BrowseBtn", "DiskRadio", "LinksRadio", "NotesMemo", "OkBtn",
                                                 "CancelBtn", "PathEdit"}));
    // Shift+Tab from PathEdit wraps back to CancelBtn, and ActiveControl follows the focus.
    uitest::PressKey(VK_TAB, true);
    EXPECT_EQ(uitest::FocusedName(), "CancelBtn");
    EXPECT_EQ(form->ActiveControl(), form->CancelBtn);
    form->LinksRadio->SetEnabled(false);
    form->FocusControl(form->DiskRadio);
    uitest::PressKey(VK_TAB);
    EXPECT_EQ(uitest::FocusedName(), "NotesMemo");  // a disabled control is skipped
}

// Enter in the edit triggers the default OK and sets mrOk; Esc sets mrCancel. The result is reset
// to mrNone between checks. Enter on a focused ordinary button clicks that button instead and
// leaves mrNone.
TEST_F(FormTest, EnterPressesTheDefaultOrTheFocusedButtonAndEscTheCancelButton) {
    TTestForm* form = ShowTestForm();
    form->FocusControl(form->PathEdit);
    uitest::PressKey(VK_RETURN);
    EXPECT_EQ(form->ModalResult(), mrOk);
    form->SetModalResult(mrNone);
    uitest::PressKey(VK_ESCAPE);
    EXPECT_EQ(form->ModalResult(), mrCancel);
    form->SetModalResult(mrNone);
    form->events.clear();
    form->FocusControl(form->BrowseBtn);
    uitest::PressKey(VK_RETURN);
    EXPECT_EQ(form->events, std::vector<std::string>{"browse"});
    EXPECT_EQ(form->ModalResult(), mrNone);
}

// Alt+P focuses PathEdit. Alt+R reaches the Browse button and clicks it, which shows up in events.
TEST_F(FormTest, AltAcceleratorOfALabelFocusesItsControl) {
    TTestForm* form = ShowTestForm();
    form->FocusControl(form->OkBtn);
    uitest::PressAltKey('p');
    EXPECT_EQ(uitest::FocusedName(), "PathEdit");
    form->events.clear();
    uitest::PressAltKey('r');
    EXPECT_EQ(form->events, std::vector<std::string>{"browse"});
}

// Once MethodGrp is hidden, focusing its DiskRadio is refused, and both the focus and
// ActiveControl stay on OkBtn.
TEST_F(FormTest, FocusControlRefusesHiddenControls) {
    TTestForm* form = ShowTestForm();
    form->FocusControl(form->OkBtn);
    form->MethodGrp->Hide();
    form->FocusControl(form->DiskRadio);
    EXPECT_EQ(uitest::FocusedName(), "OkBtn");
    EXPECT_EQ(form->ActiveControl(), form->OkBtn);
}

}  // namespace formlibtest
