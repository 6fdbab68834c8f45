/*
 * Holds the display-dependent picture choice and the pure rules behind it. InitPictureDepth reads
 * the desktop's planes and bits per pixel once, and stores the resulting suffix and stride for the
 * resource names and slide numbers loaded later.
 */
#include "PictureDepth.h"

#include <windows.h>

#include <string>

#include "GdiHandles.h"

std::string PictureSuffix;
std::int32_t PictureStride = 0;
std::int32_t ScreenBitsPerPixel = 0;

TPictureDepth ChoosePictureDepth(int planes, int bitsPerPixel) {
    // Widened so that no device value can overflow the product.
    const long long depth = static_cast<long long>(planes) * bitsPerPixel;
    if (depth <= 8) return {"_4", 1};
    return {"_256", 2};
}

std::int32_t ProgressFrame(std::int32_t percent) {
    // Percent 0 to 32 gives frame 1, 33 to 65 frame 2, 66 to 98 frame 3, and 99 gives frame 1
    // again. Division truncates toward zero, so -40 gives -1 % 3 + 1 = 0, which the next line
    // lifts to 1.
    const std::int32_t frame = (percent / 33) % 3 + 1;
    return frame < 1 ? 1 : frame;
}

std::int32_t ProgressSlideResource(std::int32_t frame, std::int32_t stride) {
    // Frame 2 at stride 2 gives 2 * 1 + 2 = 4, and at stride 1 it gives 3.
    return 2 * (frame - 1) + stride;
}

void InitPictureDepth() {
    int planes = 0;
    {
        const qv::TWindowDC dc(::GetDesktopWindow());
        planes = ::GetDeviceCaps(dc.Get(), PLANES);
        ScreenBitsPerPixel = ::GetDeviceCaps(dc.Get(), BITSPIXEL);
    }

    const TPictureDepth depth = ChoosePictureDepth(planes, ScreenBitsPerPixel);
    PictureStride = depth.Stride;
    PictureSuffix = depth.Suffix;
}

void DonePictureDepth() {
    PictureSuffix.clear();
    PictureSuffix.shrink_to_fit();
}
