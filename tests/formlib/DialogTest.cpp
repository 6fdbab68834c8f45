// MessageDlg: captions, icons, buttons, the answers of each button set, and the pending end.
#include "GdiHandles.h"
#include "TestForms.h"

namespace formlibtest {

using uitest::TAnswer;
using uitest::TDialogAnswerer;

namespace {

// One row of the button-set table: the button flags, the captions in the order the dialog shows
// them (with '&' where the caption carries an accelerator), the default button's name, and the
// results expected from Esc, the close box and Enter.
struct TButtonSetCase {
    const char* what;
    unsigned buttons;
    std::vector<std::string> captions;
    const char* defaultName;  // "" for none
    TModalResult escape;
    TModalResult closeBox;
    TModalResult enter;
};

// Keeps the record's button order, so comparing against a case's captions checks both the names
// and their order.
std::vector<std::string> Captions(const uitest::TDialogRecord& record) {
    std::vector<std::string> captions;
    for (const auto& button : record.buttons) captions.push_back(button.caption);
    return captions;
}

// Runs one MessageDlg with a single scripted answer. The answerer must exist before the dialog
// opens, and Finish is called after MessageDlg returns to collect what it recorded. An empty
// Error() means the answer was delivered. Only the first record is copied, and only when the
// caller passed a record and one exists; otherwise the caller's record stays default-constructed.
TModalResult Answered(const std::string& text, TMsgDlgType type, unsigned buttons, const TAnswer& answer,
                      uitest::TDialogRecord* record = nullptr) {
    TDialogAnswerer answers({answer});
    TModalResult result = MessageDlg(text, type, buttons);
    const auto& records = answers.Finish();
    EXPECT_EQ(answers.Error(), "");
    if (record != nullptr && !records.empty()) *record = records.front();
    return result;
}

// A timer procedure: the end request arrives while a dialog's loop runs.
void CALLBACK RequestEnd(HWND, UINT, UINT_PTR id, DWORD) {
    // The timer is killed first so this one-shot procedure does not fire again while the dialog's
    // loop keeps dispatching; only then is the end requested.
    KillTimer(nullptr, id);
    TApplication::Current().Terminate();
}

// The message control of the open dialog: its client area and the text as its font draws it; taken
// on the UI thread inside the dialog's loop, which OK then ends.
struct TDrawnMessage {
    // Set only after every measurement is taken, so the test can tell that the timer reached an
    // open dialog.
    bool found = false;
    RECT client{};
    int inkRight = -1;  // the rightmost pixel column that the text touches, drawn unclipped
    RECT wrapped{};     // the lines as broken in the control's own width
    RECT unbroken{};    // the lines as the text gives them
};

// A global because a timer procedure gets no context pointer; each test iteration resets it before
// opening a dialog.
TDrawnMessage drawnMessage;

// EnumThreadWindows callback that skips hidden windows and windows without a "DialogType"
// property. On the first match it writes the handle through the LPARAM and returns FALSE to stop
// the enumeration.
BOOL CALLBACK FindMessageDialog(HWND window, LPARAM found) {
    if (!IsWindowVisible(window) || GetPropA(window, "DialogType") == nullptr) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// Draws the text black on white into an off-screen bitmap 64 pixels wider than the layout, so
// glyphs overhanging the right edge still land on pixels, then scans columns from right to left
// for the first non-white pixel. It returns -1 if nothing was drawn. Example: layout right 300
// gives a bitmap 364 wide; ink ending at column 302 returns 302, which the test then rejects
// because it is not below client.right.
int RightmostInk(HDC dc, HFONT font, const std::string& text, UINT format, const RECT& layout) {
    const int width = layout.right + 64, height = layout.bottom;
    const qv::TGdiObject bitmap(CreateCompatibleBitmap(dc, width, height));
    const qv::TBitmapDC canvas(static_cast<HBITMAP>(bitmap.Get()), dc);
    const HDC memory = canvas.Get();
    // The font is selected into the memory DC and restored before the canvas wrapper is destroyed.
    HGDIOBJ oldFont = SelectObject(memory, font);
    RECT all{0, 0, width, height};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, RGB(0, 0, 0));
    RECT rect = layout;
    DrawTextA(memory, text.c_str(), -1, &rect, format | DT_NOCLIP);
    int right = -1;
    // The outer condition right < 0 stops the scan at the first column with ink; the inner break
    // leaves that column early.
    for (int x = width - 1; x >= 0 && right < 0; --x) {
        for (int y = 0; y < height; ++y) {
            if (GetPixel(memory, x, y) != RGB(255, 255, 255)) {
                right = x;
                break;
            }
        }
    }
    SelectObject(memory, oldFont);
    return right;
}

// Runs on the UI thread from inside the dialog's own loop. Each tick retries until the message
// control exists, then measures it and posts a click on OK, which ends the dialog with mrOk.
void CALLBACK MeasureMessageThenPressOk(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindMessageDialog, reinterpret_cast<LPARAM>(&dialog));
    HWND message = uitest::FindControl(dialog, "Message");
    if (message == nullptr) return;  // the next tick looks again
    // The timer is killed only once the control is found, so an early tick simply waits for the
    // next one.
    KillTimer(nullptr, id);
    std::string text = uitest::WindowText(message);
    // The measurement works on the text with its carriage returns removed, so each "\n\r" pair
    // counts as a single line break, as the dialog's own layout treats it.
    std::erase(text, '\r');
    const auto font = reinterpret_cast<HFONT>(SendMessageA(message, WM_GETFONT, 0, 0));
    const qv::TWindowDC windowDC(message);
    const HDC dc = windowDC.Get();
    // The control's font is put into its window DC so that DT_CALCRECT measures with the same font
    // the control draws with.
    HGDIOBJ old = SelectObject(dc, font);
    GetClientRect(message, &drawnMessage.client);
    const UINT format = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;
    // The width is fixed to the client width and the bottom starts at 0; DT_CALCRECT grows the
    // bottom to the height of the lines as wrapped at that width.
    drawnMessage.wrapped = RECT{0, 0, drawnMessage.client.right, 0};
    DrawTextA(dc, text.c_str(), -1, &drawnMessage.wrapped, format | DT_CALCRECT);
    // Without DT_WORDBREAK only the explicit line breaks count, so equal bottoms in wrapped and
    // unbroken mean no line wrapped anew in the control's width.
    drawnMessage.unbroken = RECT{0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), -1, &drawnMessage.unbroken, (format & ~DT_WORDBREAK) | DT_CALCRECT);
    drawnMessage.inkRight = RightmostInk(dc, font, text, format, drawnMessage.client);
    SelectObject(dc, old);
    drawnMessage.found = true;
    uitest::PostClick(uitest::FindControl(dialog, "OK"));
}

}  // namespace

// Combines the per-test application fixture with a TButtonSetCase parameter.
class DialogButtonSets : public TAppFixture, public ::testing::WithParamInterface<TButtonSetCase> {};

// The Esc run keeps its record, which is then used for the captions, the default button and the
// per-button presses. The close box and Enter each get a fresh dialog.
TEST_P(DialogButtonSets, DefaultEscCloseBoxAndEnterAnswers) {
    const TButtonSetCase& c = GetParam();
    uitest::TDialogRecord record;
    EXPECT_EQ(Answered("Text", TMsgDlgType::mtError, c.buttons, TAnswer::Escape(), &record), c.escape)
        << c.what;
    EXPECT_EQ(Captions(record), c.captions) << c.what;
    const uitest::TDialogButton* defaultButton = record.DefaultButton();
    // An empty defaultName is recognised by its first character, and means no button may be marked
    // default.
    if (*c.defaultName == '\0') {
        EXPECT_EQ(defaultButton, nullptr) << c.what;
    } else {
        ASSERT_NE(defaultButton, nullptr) << c.what;
        EXPECT_EQ(defaultButton->name, c.defaultName) << c.what;
        // The default button must also be the one holding the focus when the dialog opens.
        EXPECT_EQ(record.focusedName, c.defaultName) << c.what;
    }
    EXPECT_EQ(Answered("Text", TMsgDlgType::mtError, c.buttons, TAnswer::CloseBox()), c.closeBox) << c.what;
    EXPECT_EQ(Answered("Text", TMsgDlgType::mtError, c.buttons, TAnswer::Enter()), c.enter) << c.what;
    // Two-button sets skip the per-button presses.
    if (record.buttons.size() == 2) return;  // their buttons' results are covered by the other sets
    for (const auto& button : record.buttons) {
        // Any name other than OK, Cancel or Retry maps to mrIgnore. That holds for the names in
        // the table's sets with one or three buttons.
        TModalResult expected = button.name == "OK"       ? mrOk
                                : button.name == "Cancel" ? mrCancel
                                : button.name == "Retry"  ? mrRetry
                                                          : mrIgnore;
        EXPECT_EQ(Answered("Text", TMsgDlgType::mtError, c.buttons, TAnswer::Press(button.name)), expected);
    }
}

// Worked rows: with OK alone, Esc gives mrOk but the close box gives mrCancel; "Cancel, Ignore"
// has no default, so Enter also gives mrCancel; in the three-button set Retry is the default, so
// Enter gives mrRetry.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogButtonSets,
    ::testing::Values(
        TButtonSetCase{"OK", mbOK, {"OK"}, "OK", mrOk, mrCancel, mrOk},
        TButtonSetCase{"OK, Cancel", mbOK | mbCancel, {"OK", "Cancel"}, "OK", mrCancel, mrCancel, mrOk},
        TButtonSetCase{
            "Cancel, Ignore", mbCancel | mbIgnore, {"Cancel", "&Ignore"}, "", mrCancel, mrCancel, mrCancel},
        TButtonSetCase{"Cancel, Retry, Ignore",
                       mbCancel | mbRetry | mbIgnore,
                       {"Cancel", "&Retry", "&Ignore"},
                       "Retry",
                       mrCancel,
                       mrCancel,
                       mrRetry}));

struct TTypeCase {
    TMsgDlgType type;
    const char* caption;
    const char* icon;
};

class DialogTypes : public TAppFixture, public ::testing::WithParamInterface<TTypeCase> {};

// The text carries "\n\r" pairs and leading spaces, and record.text must match it exactly.
// DialogCaption must return the same caption that the dialog showed.
TEST_P(DialogTypes, CaptionIconAndDialogTypeProperty) {
    uitest::TDialogRecord record;
    const std::string text = "Setup has detected a problem\n\r\n\r     - indented line";
    Answered(text, GetParam().type, mbOK, TAnswer::Press("OK"), &record);
    EXPECT_EQ(record.caption, GetParam().caption);
    EXPECT_EQ(record.icon, GetParam().icon);
    // The window's DialogType property holds the enum's integer value.
    EXPECT_EQ(record.dialogType, static_cast<int>(GetParam().type));
    EXPECT_EQ(record.text, text);
    EXPECT_EQ(std::string(DialogCaption(GetParam().type)), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogTypes,
                         ::testing::Values(TTypeCase{TMsgDlgType::mtWarning, "Warning", "warning"},
                                           TTypeCase{TMsgDlgType::mtError, "Error", "error"},
                                           TTypeCase{TMsgDlgType::mtInformation, "Information",
                                                     "information"}));

using DialogTest = TAppFixture;

// The message's height: "\n\r" breaks the line once, as "\n" does.
TEST_F(DialogTest, LineFeedCarriageReturnGivesOneLineBreak) {
    // Opens a full dialog, presses OK, and returns the message height that the dialog recorded.
    auto messageHeight = [](const std::string& text) {
        uitest::TDialogRecord record;
        Answered(text, TMsgDlgType::mtInformation, mbOK, TAnswer::Press("OK"), &record);
        return record.messageHeight;
    };
    int one = messageHeight("line one");
    int crlf = messageHeight("line one\n\rline two");
    int lf = messageHeight("line one\nline two");
    int blank = messageHeight("line one\n\r\n\rline three");
    // A break makes the message taller, "\n\r" is exactly as tall as "\n", and a doubled pair adds
    // a blank line.
    EXPECT_GT(crlf, one);
    EXPECT_EQ(crlf, lf);
    EXPECT_GT(blank, crlf);
}

TEST_F(DialogTest, DialogIsTopmostAndCentred) {
    TTestForm* form = ShowTestForm();
    // The form is made topmost first, so the dialog has to be topmost itself to stay above it.
    SetWindowPos(form->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    uitest::TDialogRecord record;
    Answered("Above everything", TMsgDlgType::mtWarning, mbOK | mbCancel,
             TAnswer::Press("OK").WithScreenshot(uitest::ScreenshotFolder() + "\\MessageDlg.bmp"), &record);
    EXPECT_TRUE(record.topmost);
    // left + right is twice the horizontal centre. For a 1920-pixel screen and a 400-wide dialog
    // at left 760, the sum is 760 + 1160 = 1920. The tolerance of 2 allows for rounding of odd
    // sizes.
    EXPECT_NEAR(record.rect.left + record.rect.right, TScreen::Width(), 2);
    EXPECT_NEAR(record.rect.top + record.rect.bottom, TScreen::Height(), 2);
    // The application window was disabled while the dialog was open; after MessageDlg returns, the
    // form is enabled.
    EXPECT_TRUE(record.applicationDisabled);
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
}

// With the end already requested, both calls return mrCancel, the answerer records no dialog
// window, and WM_QUIT is still queued afterwards.
TEST_F(DialogTest, PendingEndClosesTheDialogAtOnceWithCancel) {
    app->Terminate();
    uitest::TDialogAnswerer none;
    EXPECT_EQ(MessageDlg("Nobody reads this", TMsgDlgType::mtError, mbOK), mrCancel);
    EXPECT_EQ(MessageDlg("Nor this", TMsgDlgType::mtWarning, mbCancel | mbIgnore), mrCancel);
    EXPECT_TRUE(none.Finish().empty());
    MSG message{};
    EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST_F(DialogTest, EndRequestedWhileTheDialogIsOpenClosesIt) {
    TTestForm* form = ShowTestForm();
    (void)form;
    // The dialog's loop takes a quit posted while it is open: it closes with Cancel, the quit stays.
    SetTimer(nullptr, 0, 200, &RequestEnd);
    EXPECT_EQ(MessageDlg("Waits for the end", TMsgDlgType::mtWarning, mbOK), mrCancel);
    EXPECT_TRUE(app->EndPending());
    MSG message{};
    EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

// The text control holds what it draws: no line breaks anew, no glyph is cut at the right edge
// (under Wine the glyphs can end a few pixels beyond the measured width).
TEST_F(DialogTest, MessageTextFitsItsControlAsDrawn) {
    const char* const texts[] = {
        "A file in the installation source folder cannot be read.",
        "Installing to a network device is not supported.",
        "The drive type could not be recognized.\n\r\n\rPlease ensure that the drive exists, and\n\r"
        "is a valid read/write media.",
    };
    for (const char* text : texts) {
        // Reset for each text so that a found flag left over from the previous text cannot pass.
        drawnMessage = TDrawnMessage{};
        // Fires every 50 ms until the procedure finds the message control and kills the timer.
        SetTimer(nullptr, 0, 50, &MeasureMessageThenPressOk);
        EXPECT_EQ(MessageDlg(text, TMsgDlgType::mtError, mbOK), mrOk) << text;
        ASSERT_TRUE(drawnMessage.found) << text;
        EXPECT_GE(drawnMessage.inkRight, 0) << text;
        // The ink must stop strictly left of client.right, so no glyph reaches or crosses the
        // control's right edge.
        EXPECT_LT(drawnMessage.inkRight, drawnMessage.client.right) << text;
        EXPECT_EQ(drawnMessage.wrapped.bottom, drawnMessage.unbroken.bottom)
            << "a line breaks anew: " << text;
        // The wrapped lines must also fit within the control's height.
        EXPECT_LE(drawnMessage.wrapped.bottom, drawnMessage.client.bottom) << text;
    }
}

}  // namespace formlibtest
