// Colours: a system colour is resolved through the system's current scheme.
#include "Types.h"

namespace formlib {

COLORREF ColorToRGB(TColor color) {
    if ((color & clSystemColor) != 0) return GetSysColor(static_cast<int>(color & 0xFF));
    return static_cast<COLORREF>(color & 0xFFFFFF);
}

}  // namespace formlib
