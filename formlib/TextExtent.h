// The room that a text takes where DrawTextA draws it.
#pragma once

#include <windows.h>

#include <string>

namespace formlib {

// The size of the rectangle that DrawTextA needs to draw text in this format (DT_CALCRECT is added)
// with the font selected into dc, lines broken within maxWidth where the format breaks words. Wider
// than the measured width where the drawn glyphs reach past it: under Wine they are placed at
// fractional positions and can end a few pixels beyond the sum of their measured widths.
SIZE DrawnTextSize(HDC dc, const std::string& text, UINT format, int maxWidth);

}  // namespace formlib
