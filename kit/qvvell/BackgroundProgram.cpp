/*
 * Keeps the process alive with one registered window class and one window that is never shown. It
 * pumps messages until that window is destroyed; WM_DESTROY posts the quit message that ends the
 * loop.
 */
#include "BackgroundProgram.h"

#include <windows.h>

namespace qvvell {
namespace {

constexpr char WindowClass[] = "QuorvantaVellard";

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int RunInBackground() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = WindowClass;
    // Registration fails, and the function returns 1, when the class cannot be registered, for
    // example because it is already registered in this process.
    if (!RegisterClassA(&windowClass)) return 1;
    // Never shown: it is there so that closing it (or ending the session) ends the program.
    HWND window = CreateWindowExA(0, WindowClass, "Quorvanta Vellard", WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    if (!window) return 1;
    MSG message;
    // GetMessageA returns 0 on WM_QUIT and -1 on error; both end the loop with exit code 0.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

}  // namespace qvvell
