// A control's font: face name, height in pixels, style and colour. The form makes one GDI font per
// distinct face, height and weight on demand, shares it among its controls and releases it with itself.
#pragma once

#include <string>

#include "Types.h"

namespace formlib {

struct TFont {
    std::string Name = "MS Sans Serif";
    // Pixels as a font request takes them: negative for the height of the characters (-11 is 8 points
    // at 96 pixels per inch), positive for the height of the whole cell.
    int Height = -11;
    bool Bold = false;
    TColor Color = clBlack;
};

}  // namespace formlib
