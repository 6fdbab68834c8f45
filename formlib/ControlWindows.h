// Painting and error texts shared by the library's controls.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace formlib {

// Paints into an off-screen bitmap of the rectangle's size and copies it to the target at once.
void PaintBuffered(HDC target, const RECT& area, const std::function<void(HDC)>& paint);

// Paints every visible line of an owner-drawn list box itself, so that it needs nothing from its
// parent: the background, then each line through drawLine(dc, line rectangle, index, selected).
void PaintListBoxLines(HWND list, HDC target, COLORREF background,
                       const std::function<void(HDC, const RECT&, int, bool)>& drawLine);

// The painting messages of such a list box (background erase, paint, print, the parent's
// owner-draw request): handled here, with result set, when this returns true.
bool HandleListBoxPaintMessage(HWND list, UINT message, WPARAM wParam, COLORREF background,
                               const std::function<void(HDC, const RECT&, int, bool)>& drawLine,
                               LRESULT& result);

// Messages after which such a list box may show another selection or focus: the list draws those
// changes straight through its parent, so it repaints itself after them.
bool ChangesListBoxLook(UINT message);

// The text that Windows gives for a system error code, without its line end.
std::string SystemErrorText(DWORD code);

}  // namespace formlib
