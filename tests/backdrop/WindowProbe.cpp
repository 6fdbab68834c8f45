/*
 * Finds, reads and drives windows only through enumeration, window properties and posted or sent
 * messages. Each search fills a small struct passed through the LPARAM of EnumWindows or
 * EnumChildWindows, and its callback ends the walk at the first match by returning FALSE.
 * WaitUntil polls a condition on the calling thread. SaveScreenshot copies the screen into a
 * 24-bit bottom-up BMP file.
 */
#include "WindowProbe.h"

#include <cstdio>
#include <fstream>
#include <thread>

#include "Handles.h"

namespace backdroptest {

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        // The condition is checked once more at the deadline, so a state reached during the last
        // sleep still counts.
        if (std::chrono::steady_clock::now() >= deadline) return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

namespace {

struct TTopSearch {
    DWORD processId;
    const std::string* caption;
    bool visibleOnly;
    HWND found;
};

BOOL CALLBACK VisitTop(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<TTopSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId) return TRUE;
    if (search->visibleOnly && !IsWindowVisible(window)) return TRUE;
    if (WindowText(window) != *search->caption) return TRUE;
    search->found = window;
    return FALSE;
}

struct TNamedSearch {
    const std::wstring* name;
    HWND found;
};

std::wstring Widen(const std::string& text) {
    std::wstring wide;
    // Each byte becomes the code unit with the same number, not a conversion through the ANSI code
    // page.
    for (unsigned char c : text) wide += static_cast<wchar_t>(c);
    return wide;
}

BOOL CALLBACK VisitChild(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<TNamedSearch*>(data);
    // The Name property holds a global atom in its handle value; windows without one, or whose
    // atom name cannot be read, are skipped.
    const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, L"Name")));
    if (atom == 0) return TRUE;
    wchar_t name[256] = {};
    if (GlobalGetAtomNameW(atom, name, 256) == 0) return TRUE;
    if (*search->name != name) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

HWND FindTopWindow(DWORD processId, const std::string& caption, bool visibleOnly) {
    TTopSearch search{processId, &caption, visibleOnly, nullptr};
    EnumWindows(&VisitTop, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

namespace {

struct TCaptions {
    DWORD processId;
    std::vector<std::string> captions;
};

BOOL CALLBACK CollectCaption(HWND window, LPARAM data) {
    auto* collect = reinterpret_cast<TCaptions*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == collect->processId && IsWindowVisible(window))
        collect->captions.push_back(WindowText(window));
    return TRUE;
}

}  // namespace

std::vector<std::string> VisibleCaptions(DWORD processId) {
    TCaptions collect{processId, {}};
    EnumWindows(&CollectCaption, reinterpret_cast<LPARAM>(&collect));
    return collect.captions;
}

HWND FindNamed(HWND root, const std::string& name) {
    if (root == nullptr) return nullptr;
    const std::wstring wide = Widen(name);
    TNamedSearch search{&wide, nullptr};
    // EnumChildWindows visits all descendants, so the first named match at any depth is returned.
    EnumChildWindows(root, &VisitChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string WindowText(HWND window) {
    DWORD_PTR length = 0;
    // SMTO_ABORTIFHUNG with a 5 s limit keeps a hung window from blocking the test; a failed
    // length query gives empty text.
    if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return {};
    // The extra byte leaves room for the terminator that WM_GETTEXT writes, and the string is cut
    // to the count actually copied.
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    text.resize(copied);
    return text;
}

// The list's own text form is asked for, so that lines cross the process boundary unchanged;
// the program's texts are 8-bit, one character per byte.
std::vector<std::string> ListBoxLines(HWND list) {
    std::vector<std::string> lines;
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const auto length = SendMessageW(list, LB_GETTEXTLEN, i, 0);
        std::wstring wide(length + 1, L'\0');
        const auto copied = SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide.data()));
        // LB_ERR is negative, so a failed read gives an empty line.
        wide.resize(copied < 0 ? 0 : copied);
        std::string line;
        for (wchar_t c : wide) line += static_cast<char>(c);
        lines.push_back(line);
    }
    return lines;
}

bool IsTopmost(HWND window) { return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

bool IsAbove(HWND upper, HWND lower) {
    // Walks the top-level windows from the top of the Z order; whichever of the two comes first
    // decides, and the result is false when neither is found.
    for (HWND window = GetTopWindow(nullptr); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
        if (window == upper) return true;
        if (window == lower) return false;
    }
    return false;
}

void Click(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

void PressKey(HWND window, WPARAM key) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    HWND target = window;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && info.hwndFocus != nullptr) {
        target = info.hwndFocus;
    }
    // An lParam of 1 is a repeat count of one; 0xC0000001 adds the previous-state and transition
    // bits that a key release carries.
    PostMessageA(target, WM_KEYDOWN, key, 1);
    PostMessageA(target, WM_KEYUP, key, 0xC0000001);
}

void PressCloseBox(HWND window) { PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

std::string SaveScreenshot(const std::string& name) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const formlib::TWindowDC screen(nullptr);
    const TMemoryDC memoryDC(screen.Get());
    const HDC memory = memoryDC.Get();
    formlib::TGdiObject bitmap(CreateCompatibleBitmap(screen.Get(), width, height));
    const HGDIOBJ old = SelectObject(memory, bitmap.Get());
    BitBlt(memory, 0, 0, width, height, screen.Get(), 0, 0, SRCCOPY);
    // The old bitmap goes back into the memory DC first, because GetDIBits must not read a bitmap
    // that is still selected into a DC.
    SelectObject(memory, old);

    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    // A positive height makes the rows bottom-up, the order in which BMP files store them.
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // Rows are padded to 4 bytes: a width of 1366 gives 4098 bytes, rounded up to 4100.
    const DWORD stride = ((width * 3 + 3) / 4) * 4;
    std::vector<char> pixels(static_cast<size_t>(stride) * height);
    GetDIBits(memory, static_cast<HBITMAP>(bitmap.Get()), 0, height, pixels.data(),
              reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);

    // The folder is relative to the current directory; when it already exists, CreateDirectoryA
    // fails and that failure is ignored.
    CreateDirectoryA("screenshots", nullptr);
    const std::string path = "screenshots\\" + name + ".bmp";
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // The pixels follow the two headers directly, as 24-bit BI_RGB uses no colour table.
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    return path;
}

}  // namespace backdroptest
