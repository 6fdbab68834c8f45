// TMemo: a multi-line edit holding lines of text, optionally loaded from an 8-bit text file.
#include "StdCtrls.h"

#include "FormDefinition.h"
#include "SystemErrorText.h"
#include "SystemHandles.h"

namespace formlib {

namespace {

// More than a person reads in a memo, and little enough for the edit control, which lays out every
// line as it takes the text, to take at once (under Wine megabytes take seconds): the rest is cut.
constexpr DWORD kMaxFileBytes = 128 * 1024;

const TNamedValue<TScrollStyle> kScrollStyleNames[] = {
    {"ssNone", TScrollStyle::ssNone},
    {"ssVertical", TScrollStyle::ssVertical},
    {"ssHorizontal", TScrollStyle::ssHorizontal},
    {"ssBoth", TScrollStyle::ssBoth},
};

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i != 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

// CR LF, LF or CR ends a line; a final line end opens no further line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
            open = true;
        }
    }
    if (open) lines.push_back(line);
    return lines;
}

[[noreturn]] void ThrowFileError(const char* what, const std::string& path, DWORD code) {
    throw EInOutError(std::string(what) + " \"" + path + "\": " + qv::SystemErrorText(code), code);
}

}  // namespace

TMemo::TMemo() { color_ = clWindow; }

void TMemo::CreateHandle() {
    DWORD style = ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL;
    if (!WordWrap) style |= ES_AUTOHSCROLL;
    if (ReadOnly) style |= ES_READONLY;
    if (ScrollBars == TScrollStyle::ssVertical || ScrollBars == TScrollStyle::ssBoth) style |= WS_VSCROLL;
    if (ScrollBars == TScrollStyle::ssHorizontal || ScrollBars == TScrollStyle::ssBoth) style |= WS_HSCROLL;
    caption_ = linesText_;
    CreateControlWindow("EDIT", style, WS_EX_CLIENTEDGE);
    SendMessageA(handle_, EM_SETLIMITTEXT, 0, 0);
}

std::string TMemo::Text() const { return handle_ != nullptr ? Caption() : linesText_; }

std::vector<std::string> TMemo::Lines() const {
    std::string text = Text();
    if (text == linesText_) return lines_;
    return SplitLines(text);
}

void TMemo::SetLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    linesText_ = JoinLines(lines_);
    caption_ = linesText_;
    if (handle_ != nullptr) SetWindowTextA(handle_, linesText_.c_str());
}

void TMemo::ClearLines() { SetLines({}); }

void TMemo::AddLine(const std::string& line) {
    std::vector<std::string> lines = Lines();
    lines.push_back(line);
    SetLines(std::move(lines));
}

void TMemo::LoadFromFile(const std::string& path) {
    qv::TFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) ThrowFileError("Cannot open file", path, GetLastError());
    std::string content;
    char buffer[65536];
    while (content.size() < kMaxFileBytes) {
        DWORD wanted = static_cast<DWORD>(std::min<size_t>(sizeof buffer, kMaxFileBytes - content.size()));
        DWORD read = 0;
        if (!ReadFile(file.Get(), buffer, wanted, &read, nullptr))
            ThrowFileError("Cannot read file", path, GetLastError());
        if (read == 0) break;
        content.append(buffer, read);
    }
    for (char& c : content) {
        if (c == '\0') c = ' ';
    }
    SetLines(SplitLines(content));
}

LRESULT TMemo::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_GETDLGCODE) return TWinControl::WndProc(message, wParam, lParam);
    // Asked without the message: the edit's own answer would claim every key and put it in the mode
    // in which it passes keys to a dialog parent that the form is not.
    LRESULT code = CallDefaultProc(message, wParam, 0) & ~static_cast<LRESULT>(DLGC_WANTALLKEYS);
    const auto* key = reinterpret_cast<const MSG*>(lParam);
    if (!ReadOnly && key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_RETURN)
        code |= DLGC_WANTMESSAGE;
    return code;
}

bool TMemo::ApplyProperty(const TDefProperty& property, TDefContext& context) {
    const std::string& name = property.name;
    if (name == "ReadOnly") {
        ReadOnly = context.Boolean(property);
    } else if (name == "WordWrap") {
        WordWrap = context.Boolean(property);
    } else if (name == "ScrollBars") {
        ScrollBars = IdentifierValue(kScrollStyleNames, property, context);
    } else if (name == "Line") {
        lines_.push_back(context.String(property));
        linesText_ = JoinLines(lines_);
    } else {
        return TWinControl::ApplyProperty(property, context);
    }
    return true;
}

}  // namespace formlib
