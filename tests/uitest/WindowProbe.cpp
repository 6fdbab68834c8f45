/*
 * Reads and drives windows through timed sends and posted messages. SendWithin wraps
 * SendMessageTimeoutA and turns a timeout into an empty result. The text, length and list readers
 * build on it, so a stuck window yields an empty string or a shorter list instead of a hang.
 * Top-level windows are gathered by EnumWindows and filtered by process, and children by
 * EnumChildWindows; searches compare the caption or the atom behind the "Name" property. Clicks,
 * close boxes and keys are posted, so the caller goes on while the target handles them.
 */
#include "WindowProbe.h"

#include <algorithm>

#include "WideText.h"

namespace uitest {

namespace {

// Appends every window the enumeration offers and returns TRUE so that the enumeration runs to the
// end; the LPARAM carries the caller's vector.
BOOL CALLBACK CollectWindow(HWND window, LPARAM windows) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

void PostKeyMessages(HWND target, UINT down, UINT up, UINT virtualKey, LPARAM flags) {
    // The lParam follows the keyboard's layout: a repeat count of 1 in the low word, the scan code
    // in bits 16 to 23 and the caller's flags above it. The key-up adds bits 30 and 31, meaning
    // the key was down and is being released.
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC)) << 16;
    PostMessageA(target, down, virtualKey, 1 | scan | flags);
    PostMessageA(target, up, virtualKey, 1 | scan | flags | static_cast<LPARAM>(0xC0000000u));
}

}  // namespace

// The time limit alone bounds a send: on a loaded machine a busy program can look hung for the five
// seconds that SMTO_ABORTIFHUNG allows, and the test would fail on a window that answers a moment later.
std::optional<LRESULT> SendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMs) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, timeoutMs, &result)) {
        return std::nullopt;
    }
    return static_cast<LRESULT>(result);
}

bool Settle(HWND window, DWORD timeoutMs) { return SendWithin(window, WM_NULL, 0, 0, timeoutMs).has_value(); }

std::string ControlName(HWND window) {
    // GetPropW returns a HANDLE, and the atom is its low sixteen bits; 0 means the window has no
    // such property.
    const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, L"Name")));
    if (atom == 0) return {};
    // An atom's name has 255 characters at the most.
    wchar_t name[256] = {};
    // GlobalGetAtomNameW returns 0 on failure, which gives an empty name.
    const UINT length = GlobalGetAtomNameW(atom, name, 256);
    return qv::Narrowed(std::wstring(name, length));
}

std::string WindowText(HWND window, DWORD timeoutMs) {
    const std::optional<LRESULT> length = SendWithin(window, WM_GETTEXTLENGTH, 0, 0, timeoutMs);
    // A send that timed out, or a negative length, gives an empty text.
    if (!length || *length < 0) return {};
    // The text may have grown since: the buffer's size goes with the request, so it is cut, not overrun.
    std::string text(static_cast<std::size_t>(*length) + 1, '\0');
    const std::optional<LRESULT> copied =
        SendWithin(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), timeoutMs);
    // Example: a length of 5 makes a 6-character buffer. A reply of 5 keeps 5 characters, and a
    // failed or zero reply keeps none. The min stops any larger count from reaching past the
    // terminator's slot.
    const std::size_t got = copied && *copied > 0 ? static_cast<std::size_t>(*copied) : 0;
    text.resize(std::min(got, text.size() - 1));
    return text;
}

std::vector<std::string> ListItems(HWND list, DWORD timeoutMs) {
    std::vector<std::string> lines;
    const std::optional<LRESULT> count = SendWithin(list, LB_GETCOUNT, 0, 0, timeoutMs);
    // When LB_GETCOUNT is not answered, the loop never runs; a failed step below ends it with the
    // lines read so far.
    for (LRESULT i = 0; count && i < *count; ++i) {
        const std::optional<LRESULT> length = SendWithin(list, LB_GETTEXTLEN, i, 0, timeoutMs);
        if (!length || *length < 0) break;
        // LB_GETTEXT carries no buffer size. Another process's line arrives intact only through the
        // wide form of the message, and Wine may copy the reply back in a block larger than the text.
        std::wstring wide(static_cast<std::size_t>(*length) + 4096, L'\0');
        DWORD_PTR copied = 0;
        if (!SendMessageTimeoutW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide.data()), SMTO_NORMAL,
                                 timeoutMs, &copied)) {
            break;
        }
        // Cuts the text at its first null, since the reply's count is not used.
        wide.resize(wcsnlen(wide.c_str(), wide.size()));
        lines.push_back(qv::Narrowed(wide));
    }
    return lines;
}

std::vector<HWND> TopWindows(DWORD processId) {
    std::vector<HWND> windows;
    EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&windows));
    // Keeps only the windows whose thread belongs to processId; erase-remove preserves the order
    // EnumWindows gave.
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [processId](HWND window) {
                                     DWORD owner = 0;
                                     GetWindowThreadProcessId(window, &owner);
                                     return owner != processId;
                                 }),
                  windows.end());
    return windows;
}

HWND FindTopWindow(DWORD processId, const std::string& caption, bool visibleOnly) {
    for (HWND window : TopWindows(processId)) {
        // Each candidate costs one timed read of its text, so an unresponsive window can hold the
        // search for up to kAnswerTimeoutMs.
        if ((!visibleOnly || IsWindowVisible(window)) && WindowText(window) == caption) return window;
    }
    return nullptr;
}

HWND FindForm(DWORD processId, const std::string& name) {
    for (HWND window : TopWindows(processId)) {
        if (IsWindowVisible(window) && ControlName(window) == name) return window;
    }
    return nullptr;
}

std::vector<std::string> VisibleCaptions(DWORD processId) {
    std::vector<std::string> captions;
    for (HWND window : TopWindows(processId)) {
        if (IsWindowVisible(window)) captions.push_back(WindowText(window));
    }
    return captions;
}

std::vector<HWND> Descendants(HWND parent) {
    std::vector<HWND> children;
    // EnumChildWindows also visits children of children, so this returns every descendant; a null
    // parent gives an empty list without enumerating.
    if (parent != nullptr) EnumChildWindows(parent, &CollectWindow, reinterpret_cast<LPARAM>(&children));
    return children;
}

HWND FindControl(HWND parent, const std::string& name) {
    for (HWND child : Descendants(parent)) {
        if (ControlName(child) == name) return child;
    }
    return nullptr;
}

HWND ThreadFocus(DWORD threadId) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // cbSize must be set before the call; when the call fails, the result is nullptr.
    return GetGUIThreadInfo(threadId, &info) ? info.hwndFocus : nullptr;
}

HWND ThreadFocus(HWND window) { return ThreadFocus(GetWindowThreadProcessId(window, nullptr)); }

HWND KeyTarget(HWND window) {
    HWND focus = ThreadFocus(window);
    return focus != nullptr ? focus : window;
}

bool IsTopmost(HWND window) { return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// Walks the top-level Z order from the top; whichever of the two comes first decides, and the
// result is false when neither is found.
bool IsAbove(HWND upper, HWND lower) {
    for (HWND window = GetTopWindow(nullptr); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
        if (window == upper) return true;
        if (window == lower) return false;
    }
    return false;
}

void PostClick(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

void PostCloseBox(HWND window) { PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

void PostKey(HWND target, UINT virtualKey) { PostKeyMessages(target, WM_KEYDOWN, WM_KEYUP, virtualKey, 0); }

void PostAltKey(HWND target, char letter) {
    // The low byte of VkKeyScanA's result is the virtual key; the shift-state byte is dropped, so
    // only the plain key is posted.
    const auto key = static_cast<UINT>(VkKeyScanA(letter) & 0xFF);
    // KF_ALTDOWN shifted into the high word sets the context bit that marks Alt as held during the
    // key.
    PostKeyMessages(target, WM_SYSKEYDOWN, WM_SYSKEYUP, key, static_cast<LPARAM>(KF_ALTDOWN) << 16);
}

}  // namespace uitest
