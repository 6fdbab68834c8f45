// MessageDlg: the library's own message dialog, a modal form made in code.
#include "Dialogs.h"

#include <algorithm>

#include "Application.h"
#include "Forms.h"
#include "GdiHandles.h"
#include "StdCtrls.h"
#include "TextExtent.h"

namespace formlib {

namespace {

// Builds the message dialog as a modal form in code: an icon, the message text and a centred row
// of buttons. The dialog measures the text with the dialog font, which gives the layout and the
// client size. The set of buttons asked for decides which button is the default and which one Esc
// triggers. MessageDlg builds the form, creates its windows, tags the window with the dialog type
// and shows it modally.
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 8;

const TFont kDialogFont{"MS Sans Serif", -11, false, clBlack};

// The text as drawn: a CR draws nothing, so that "\n\r" gives one line break.
std::string DrawnText(const std::string& text) {
    // Every CR is dropped, so "\r\n" and "\n\r" each give exactly one line break.
    std::string drawn;
    drawn.reserve(text.size());
    for (char c : text) {
        if (c != '\r') drawn += c;
    }
    return drawn;
}

constexpr UINT kTextFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;

class TDialogIcon : public TWinControl {
public:
    explicit TDialogIcon(HICON icon) : icon_(icon) {
        tabStop_ = false;
        parentColor_ = true;
    }

protected:
    void CreateHandle() override {
        // Setting an icon can resize an SS_ICON static, so the control's bounds are applied again
        // afterwards.
        CreateControlWindow("STATIC", SS_ICON);
        SendMessageA(handle_, STM_SETICON, reinterpret_cast<WPARAM>(icon_), 0);
        MoveWindow(handle_, left_, top_, width_, height_, TRUE);
    }

private:
    HICON icon_;
};

// The message: its window text is the text as given; it draws the text as DrawnText gives it.
class TMessageText : public TWinControl {
public:
    TMessageText() {
        tabStop_ = false;
        parentColor_ = true;
    }

protected:
    // An own-class window, so painting goes through PaintWindow on the erased background.
    void CreateHandle() override { CreateControlWindow(OwnWindowClass(), 0); }
    void PaintWindow(HDC dc) override {
        RECT rect{0, 0, width_, height_};
        HGDIOBJ old = SelectObject(dc, FontHandle());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        std::string text = DrawnText(caption_);
        // Uses the same format as MeasureText, so the text wraps exactly as it was measured.
        DrawTextA(dc, text.c_str(), -1, &rect, kTextFormat);
        SelectObject(dc, old);
    }
};

struct TButtonKind {
    TMsgDlgBtn button;
    const char* name;
    const char* caption;
    TModalResult result;
};

// The table order is the left-to-right order of the buttons; a caption with '&' gives its button
// an access key.
const TButtonKind kButtonKinds[] = {
    {mbOK, "OK", "OK", mrOk},
    {mbCancel, "Cancel", "Cancel", mrCancel},
    {mbRetry, "Retry", "&Retry", mrRetry},
    {mbIgnore, "Ignore", "&Ignore", mrIgnore},
};

SIZE MeasureText(const std::string& text, int maxWidth) {
    // A temporary font with the dialog font's height and name, selected into a screen DC only for
    // measuring.
    qv::TGdiObject font(CreateFontA(kDialogFont.Height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                    DEFAULT_PITCH | FF_DONTCARE, kDialogFont.Name.c_str()));
    qv::TWindowDC dc(nullptr);
    HGDIOBJ old = SelectObject(dc.Get(), font.Get());
    std::string drawn = DrawnText(text);
    // Empty text is measured as one space, so the message still takes one line's height.
    SIZE size = DrawnTextSize(dc.Get(), drawn.empty() ? std::string(" ") : drawn, kTextFormat, maxWidth);
    SelectObject(dc.Get(), old);
    return size;
}

LPCSTR IconOf(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::mtWarning:
        return IDI_WARNING;
    case TMsgDlgType::mtError:
        return IDI_ERROR;
    case TMsgDlgType::mtInformation:
        return IDI_INFORMATION;
    }
    return IDI_INFORMATION;
}

class TMessageDialog : public TForm {
public:
    TMessageDialog(const std::string& text, TMsgDlgType type, unsigned buttons) : type_(type) {
        SetName("MessageDialog");
        SetCaption(DialogCaption(type));
        BorderStyle = TBorderStyle::bsDialog;
        BorderIcons = biSystemMenu;
        FormStyle = TFormStyle::fsStayOnTop;
        Position = TPosition::poScreenCenter;
        font_ = kDialogFont;

        // Text wraps at half the screen width. With textSize.cy = 20, bodyHeight is 32 and the
        // message top is 12 + (32 - 20) / 2 = 18.
        SIZE textSize = MeasureText(text, TScreen::Width() / 2);
        int textLeft = kMargin + kIconSize + kMargin;
        int bodyHeight = std::max<int>(textSize.cy, kIconSize);

        auto icon = std::make_unique<TDialogIcon>(LoadIconA(nullptr, IconOf(type)));
        icon->SetName("Icon");
        icon->SetBounds(kMargin, kMargin, kIconSize, kIconSize);
        AddOwnedControl(std::move(icon), *this);

        auto message = std::make_unique<TMessageText>();
        message->SetName("Message");
        message->SetCaption(text);
        message->SetBounds(textLeft, kMargin + (bodyHeight - textSize.cy) / 2, textSize.cx, textSize.cy);
        AddOwnedControl(std::move(message), *this);

        std::vector<const TButtonKind*> kinds;
        for (const TButtonKind& kind : kButtonKinds) {
            if ((buttons & kind.button) != 0) kinds.push_back(&kind);
        }
        // Asking for no known button still gives an OK button.
        if (kinds.empty()) kinds.push_back(&kButtonKinds[0]);
        int count = static_cast<int>(kinds.size());
        // Two buttons: 2*75 + 8 = 158 wide, so the client width is at least 158 + 24 = 182;
        // buttonTop is 12 + 32 + 16 = 60 and the client height is 60 + 23 + 12 = 95.
        int buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
        int width = std::max(textLeft + static_cast<int>(textSize.cx) + kMargin, buttonsWidth + 2 * kMargin);
        int buttonTop = kMargin + bodyHeight + 16;
        SetClientSize(width, buttonTop + kButtonHeight + kMargin);

        // The default button by set: OK, else Retry; Esc: Cancel, else (OK alone) OK.
        unsigned present = 0;
        for (const TButtonKind* kind : kinds) present |= kind->button;
        // Examples: Retry plus Cancel gives default Retry and Esc Cancel; Ignore alone gives
        // neither.
        TMsgDlgBtn defaultButton = (present & mbOK) != 0      ? mbOK
                                   : (present & mbRetry) != 0 ? mbRetry
                                                              : TMsgDlgBtn{};
        TMsgDlgBtn escapeButton = (present & mbCancel) != 0 ? mbCancel
                                  : (present & mbOK) != 0   ? mbOK
                                                            : TMsgDlgBtn{};

        int left = (width - buttonsWidth) / 2;
        for (int i = 0; i < count; ++i) {
            auto button = std::make_unique<TButton>();
            button->SetName(kinds[i]->name);
            button->SetCaption(kinds[i]->caption);
            button->ModalResult = kinds[i]->result;
            button->Default = kinds[i]->button == defaultButton;
            button->Cancel = kinds[i]->button == escapeButton;
            button->SetTabOrder(i);
            button->SetBounds(left + i * (kButtonWidth + kButtonGap), buttonTop, kButtonWidth, kButtonHeight);
            // With no default button, the first button takes the focus instead.
            if (button->Default || (defaultButton == TMsgDlgBtn{} && i == 0)) SetActiveControl(button.get());
            AddOwnedControl(std::move(button), *this);
        }
    }

    void Create() {
        CreateWindows();
        // The windows must exist first; the dialog type is stored on the form's window as a
        // property.
        SetPropA(handle_, "DialogType", reinterpret_cast<HANDLE>(static_cast<INT_PTR>(type_)));
    }

    ~TMessageDialog() override {
        // The property is removed only while the window still exists.
        if (handle_ != nullptr) RemovePropA(handle_, "DialogType");
    }

private:
    TMsgDlgType type_;
};

}  // namespace

const char* DialogCaption(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::mtWarning:
        return "Warning";
    case TMsgDlgType::mtError:
        return "Error";
    case TMsgDlgType::mtInformation:
        return "Information";
    }
    return "Information";
}

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons) {
    // While the application's EndPending reports true, no dialog is shown and the result is
    // mrCancel.
    if (TApplication::Current().EndPending()) return mrCancel;
    // The dialog lives on the stack, so its windows go away when ShowModal returns.
    TMessageDialog dialog(text, type, buttons);
    dialog.Create();
    return dialog.ShowModal();
}

}  // namespace formlib
