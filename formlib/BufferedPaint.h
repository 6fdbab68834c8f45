// Controls that paint their whole client area themselves, off-screen, so that nothing flickers.
#pragma once

#include <windows.h>

#include <functional>

namespace formlib {

// The painting messages of such a control: the background is never erased, and WM_PAINT and
// WM_PRINTCLIENT run paint(dc, client area) on an off-screen bitmap that reaches the target at
// once. Returns true, with result set, when the message was one of them.
bool HandleBufferedPaint(HWND window, UINT message, WPARAM wParam,
                         const std::function<void(HDC, const RECT&)>& paint, LRESULT& result);

}  // namespace formlib
