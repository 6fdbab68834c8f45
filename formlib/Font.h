// A control's font: face name, height in pixels, style and colour. Fonts are shared GDI objects
// created on demand and released with the control.
#pragma once

#include <string>

#include "Types.h"

namespace formlib {

struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = 11;  // pixels (a positive cell height as the form definitions give it)
    bool Bold = false;
    TColor Color = clBlack;
};

}  // namespace formlib
