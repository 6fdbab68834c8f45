// The directory list box: the path from the root down to its directory, then the sub-directories.
// Its directory is always the process's current directory as Windows reports it after entering.
#include <windowsx.h>

#include <algorithm>
#include <vector>

#include "Application.h"
#include "FileCtrls.h"
#include "FormDefinition.h"
#include "GdiHandles.h"
#include "SystemErrorText.h"

namespace formlib {

namespace {

// Each level of the tree moves a line's folder this many pixels to the right, so a line at level 2
// starts its folder at line.left + 2 + 20.
constexpr int kIndent = 10;              // pixels per level of the tree
constexpr int kFolderWidth = 16;         // the folder picture
constexpr LPARAM kOpenFolder = 0x10000;  // item data: the level, plus this flag for the path's folders

// Compares in the user's locale and ignores case, so "C:\Temp" and "c:\TEMP" count as the same
// directory.
bool SameFileName(const std::string& a, const std::string& b) {
    return ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_EQUAL;
}

// Length of the root part: "C:\", or "\\server\share" of a network path; 0 when there is none.
size_t RootLength(const std::string& path) {
    // A drive letter gives a root of 3 with its separator ("C:\x") or 2 without one ("C:x").
    if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && path[2] == '\\' ? 3 : 2;
    // For "\\srv\data\x" the root is "\\srv\data", 9 characters, without its trailing separator. A
    // network path with no share part is all root.
    if (path.rfind("\\\\", 0) == 0) {
        size_t server = path.find('\\', 2);
        if (server == std::string::npos) return path.size();
        size_t share = path.find('\\', server + 1);
        return share == std::string::npos ? path.size() : share;
    }
    return 0;
}

std::string WithoutTrailingSeparator(std::string path) {
    // Stops at the root, so "C:\" keeps its separator while "C:\Temp\\" becomes "C:\Temp". The
    // size check keeps a lone "\" as it is.
    size_t root = RootLength(path);
    while (path.size() > root && path.size() > 1 && path.back() == '\\') path.pop_back();
    return path;
}

// Resolves relative text against the current directory; for "C:" that is that drive's current
// directory. When the result does not fit, the call returns the size it needs, so the buffer grows
// to that size and the call is repeated. Failure throws EInOutError with the system's error text.
std::string FullPath(const std::string& text) {
    std::vector<char> buffer(MAX_PATH + 1);
    for (;;) {
        DWORD length =
            ::GetFullPathNameA(text.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
        if (length == 0) {
            DWORD error = ::GetLastError();
            throw EInOutError("Cannot resolve the directory \"" + text + "\": " + qv::SystemErrorText(error),
                              error);
        }
        if (length < buffer.size()) return std::string(buffer.data(), length);
        buffer.resize(length + 1);
    }
}

// Uses the same grow-and-retry loop as FullPath. Its result is the form that SetDirectory and
// CreateHandle adopt as directory_.
std::string CurrentDirectory() {
    std::vector<char> buffer(MAX_PATH + 1);
    for (;;) {
        DWORD length = ::GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0) {
            DWORD error = ::GetLastError();
            throw EInOutError("Cannot read the current directory: " + qv::SystemErrorText(error), error);
        }
        if (length < buffer.size()) return std::string(buffer.data(), length);
        buffer.resize(length + 1);
    }
}

// A last element that is an existing file or a wildcard pattern stands for the directory holding it.
std::string DirectoryToEnter(const std::string& resolved) {
    size_t root = RootLength(resolved);
    size_t slash = resolved.find_last_of('\\');
    // Text that ends in a separator, or whose last separator lies inside the root, is returned
    // unchanged.
    if (slash == std::string::npos || slash + 1 < root || slash + 1 >= resolved.size()) return resolved;
    std::string last = resolved.substr(slash + 1);
    bool pattern = last.find_first_of("*?") != std::string::npos;
    // A wildcard element is never looked up, so it counts as a pattern even when nothing matches
    // it.
    DWORD attributes = pattern ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesA(resolved.c_str());
    bool file = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    if (!pattern && !file) return resolved;
    // "C:\Data\*.txt" gives "C:\Data". For the file "C:\a.txt" the cut at index 2 is raised to the
    // root length 3, which gives "C:\".
    return resolved.substr(0, std::max(slash, root));
}

std::vector<std::string> SubDirectories(const std::string& directory) {
    std::vector<std::string> names;
    // Adds a separator before "*" only when the directory has none, so "C:\" gives "C:\*".
    std::string pattern = directory + (directory.back() == '\\' ? "*" : "\\*");
    WIN32_FIND_DATAA found{};
    qv::TFindHandle find(::FindFirstFileA(pattern.c_str(), &found));
    // A directory that cannot be listed yields an empty list rather than an error.
    if (!find) return names;
    do {
        std::string name = found.cFileName;
        // Keeps only directories that are not hidden, and drops "." and "..".
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
            (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0 || name == "." || name == "..")
            continue;
        names.push_back(name);
    } while (::FindNextFileA(find.Get(), &found));
    // Sorts without regard to case in the user's locale, the same comparison SameFileName uses.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) ==
               CSTR_LESS_THAN;
    });
    return names;
}

// The elements of the path from its root down: "C:\", "Program Files", "Quorvanta".
std::vector<std::string> PathElements(const std::string& directory) {
    size_t root = RootLength(directory);
    // The root comes first, and is empty for a relative path. Doubled separators are skipped, so
    // "C:\Data\\Sub" gives "C:\", "Data", "Sub".
    std::vector<std::string> elements{directory.substr(0, root)};
    size_t start = root;
    while (start < directory.size()) {
        if (directory[start] == '\\') {
            ++start;
            continue;
        }
        size_t end = directory.find('\\', start);
        if (end == std::string::npos) end = directory.size();
        elements.push_back(directory.substr(start, end - start));
        start = end;
    }
    return elements;
}

std::string Join(const std::string& directory, const std::string& name) {
    // "C:\" plus "Data" gives "C:\Data" with no doubled separator.
    return directory.empty() || directory.back() == '\\' ? directory + name : directory + "\\" + name;
}

// Draws the folder with its top-left corner at (left, top), about 12 pixels high. An open folder
// adds a flap that reaches to left + 16. The old pen and brush are selected back before the
// wrappers leave scope.
void DrawFolder(HDC dc, int left, int top, bool open) {
    qv::TGdiObject pen(::CreatePen(PS_SOLID, 1, RGB(128, 128, 0)));
    qv::TGdiObject body(::CreateSolidBrush(open ? RGB(255, 255, 192) : RGB(255, 224, 96)));
    HGDIOBJ oldPen = ::SelectObject(dc, pen.Get());
    HGDIOBJ oldBrush = ::SelectObject(dc, body.Get());
    ::Rectangle(dc, left, top + 1, left + 6, top + 4);  // the tab
    ::Rectangle(dc, left, top + 3, left + 14, top + 12);
    if (open) {
        POINT flap[] = {{left, top + 11}, {left + 3, top + 6}, {left + 16, top + 6}, {left + 13, top + 11}};
        ::Polygon(dc, flap, 4);
    }
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
}

}  // namespace

void TDirectoryListBox::SetDirectory(const std::string& directory) {
    // An empty text is ignored rather than resolved.
    if (directory.empty()) return;
    // Trailing separators are stripped so that "C:\Data\" and "C:\Data" compare equal below.
    std::string target = WithoutTrailingSeparator(DirectoryToEnter(FullPath(directory)));
    // The directory is already shown, so nothing is entered and OnChange does not run.
    if (!directory_.empty() && SameFileName(target, WithoutTrailingSeparator(directory_))) return;
    // The process's directory is changed before the list is, so a failure throws with directory_
    // and the lines untouched.
    if (!::SetCurrentDirectoryA(target.c_str())) {
        DWORD error = ::GetLastError();
        throw EInOutError("Cannot enter the directory \"" + directory + "\": " + qv::SystemErrorText(error),
                          error);
    }
    std::string entered = CurrentDirectory();
    // Catches text that differed but still led to the directory already shown.
    if (SameFileName(entered, directory_)) return;
    directory_ = entered;
    // Without a window, CreateHandle fills the list later. OnChange runs in either case.
    if (handle_ != nullptr) Fill();
    RunEvent(OnChange);
}

void TDirectoryListBox::SetDrive(char letter) {
    // A zero letter is ignored. Case does not matter, so 'c' does nothing while "C:\Data" is
    // shown. Another letter passes "X:", which FullPath resolves to that drive's current
    // directory.
    if (letter == 0) return;
    if (std::toupper(static_cast<unsigned char>(letter)) == std::toupper(static_cast<unsigned char>(Drive())))
        return;
    SetDirectory(std::string(1, letter) + ":");
}

void TDirectoryListBox::Fill() {
    ::SendMessageA(handle_, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(handle_, LB_RESETCONTENT, 0, 0);
    // Path lines are added first, each at its own level and flagged as open. LinePath treats any
    // index below the path's length as path element i.
    std::vector<std::string> path = PathElements(directory_);
    for (size_t level = 0; level < path.size(); ++level) {
        LRESULT index =
            ::SendMessageA(handle_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path[level].c_str()));
        ::SendMessageA(handle_, LB_SETITEMDATA, index, static_cast<LPARAM>(level) | kOpenFolder);
    }
    // Sub-directories sit one level below the last path element.
    for (const std::string& name : SubDirectories(directory_)) {
        LRESULT index = ::SendMessageA(handle_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        ::SendMessageA(handle_, LB_SETITEMDATA, index, static_cast<LPARAM>(path.size()));
    }
    ::SendMessageA(handle_, LB_SETCURSEL, path.size() - 1, 0);
    ::SendMessageA(handle_, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(handle_, nullptr, FALSE);
}

std::string TDirectoryListBox::LinePath(int index) const {
    std::vector<std::string> path = PathElements(directory_);
    // With the path "C:\", "Data", "Sub", index 2 joins the first three elements into
    // "C:\Data\Sub". A later index is a sub-directory joined to directory_; an index past the end
    // gives empty text.
    if (index < static_cast<int>(path.size())) {
        std::string result = path[0];
        for (int i = 1; i <= index; ++i) result = Join(result, path[i]);
        return result;
    }
    if (::SendMessageA(handle_, LB_GETTEXTLEN, index, 0) < 0) return std::string();
    return Join(directory_, LineText(index));
}

void TDirectoryListBox::OpenLine(int index) {
    if (index < 0) return;
    std::string path = LinePath(index);
    // The path is computed before SetDirectory refills the lines it came from. The closure holds
    // its own copy, and entering runs through the application's HandleEvent.
    if (!path.empty()) TApplication::Current().HandleEvent([this, path] { SetDirectory(path); });
}

void TDirectoryListBox::CreateHandle() {
    TOwnerDrawListBox::CreateHandle();
    // Reads the current directory directly instead of calling SetDirectory, so creating the window
    // does not run OnChange.
    directory_ = CurrentDirectory();
    Fill();
}

void TDirectoryListBox::DrawLine(HDC dc, const RECT& line, int index, bool selected) const {
    // The low 16 bits hold the level and kOpenFolder marks path lines; see Fill.
    LPARAM data = ::SendMessageA(handle_, LB_GETITEMDATA, index, 0);
    int level = static_cast<int>(data & 0xFFFF);
    int left = line.left + 2 + level * kIndent;
    // Centres the 12-pixel picture vertically: on a 16-pixel line it starts at top + 2.
    DrawFolder(dc, left, line.top + (line.bottom - line.top - 12) / 2, (data & kOpenFolder) != 0);

    std::string name = LineText(index);
    RECT text{left + kFolderWidth + 3, line.top, line.right, line.bottom};
    SIZE extent{};
    ::GetTextExtentPoint32A(dc, name.c_str(), static_cast<int>(name.size()), &extent);
    // The highlight covers only the text, with one pixel before it and two after, clipped to the
    // line.
    RECT mark{text.left - 1, line.top, std::min<LONG>(text.left + extent.cx + 2, line.right), line.bottom};
    if (selected) ::FillRect(dc, &mark, ::GetSysColorBrush(COLOR_HIGHLIGHT));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    ::DrawTextA(dc, name.c_str(), static_cast<int>(name.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

bool TDirectoryListBox::ListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_GETDLGCODE: {
        // Enter opens the selected directory instead of pressing the dialog's default button.
        auto* msg = reinterpret_cast<MSG*>(lParam);
        // Keeps the base answer and adds DLGC_WANTMESSAGE only for an Enter key-down.
        result = TWinControl::WndProc(message, wParam, lParam);
        if (msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
            result |= DLGC_WANTMESSAGE;
        return true;
    }
    case WM_KEYDOWN:
        // Other keys go on to the default handling.
        if (wParam != VK_RETURN) return false;
        OpenLine(static_cast<int>(::SendMessageA(handle_, LB_GETCURSEL, 0, 0)));
        result = 0;
        return true;
    case WM_CHAR:
        // The character that follows Enter is consumed as well, so it gets no default handling.
        if (wParam != '\r') return false;
        result = 0;
        return true;
    default:
        return false;
    }
}

void TDirectoryListBox::HandleCommand(WORD notifyCode) {
    // A double-click opens the selected line, which the click before it set.
    if (notifyCode == LBN_DBLCLK) OpenLine(static_cast<int>(::SendMessageA(handle_, LB_GETCURSEL, 0, 0)));
}

bool TDirectoryListBox::ApplyProperty(const TDefProperty& property, TDefContext& context) {
    // Any other property goes to the owner-draw list box, whose answer tells whether the property
    // is known.
    if (property.name != "OnChange") return TOwnerDrawListBox::ApplyProperty(property, context);
    OnChange = context.NotifyHandler(property);
    return true;
}

}  // namespace formlib
