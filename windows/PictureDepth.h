// The choices behind the backdrop's pictures: which colour version the display gets, and which
// slide of the progress animation a percentage shows. The rules are pure functions, so that they can
// be checked for any display and any percentage; the start-up step applies them to this display.
#pragma once

#include <cstdint>
#include <string>

struct TPictureDepth {
    const char* Suffix;   // "_4" or "_256"
    std::int32_t Stride;  // 1 or 2: the place of that colour version in each pair of slides
};

// Planes times bits per pixel of 8 or less (a device that reports 0 included) takes the 16-colour
// pictures; anything above takes the 256-colour ones.
TPictureDepth ChoosePictureDepth(int planes, int bitsPerPixel);

// The animation frame (1 to 3) for a percentage. Percentages of -33 and below would give a frame
// of 0 or less, which names no slide; they show frame 1.
std::int32_t ProgressFrame(std::int32_t percent);

// The numbered bitmap resource of a frame's slide in the chosen colour version.
std::int32_t ProgressSlideResource(std::int32_t frame, std::int32_t stride);

// Fixed once at start-up from the display's colour depth by ChoosePictureDepth; the display's
// bits per pixel as read.
extern std::string PictureSuffix;
extern std::int32_t PictureStride;
extern std::int32_t ScreenBitsPerPixel;

// Start-up step of the backdrop's module: reads the display's colour depth and fixes the three above.
void InitPictureDepth();
// Shutdown step: releases the suffix.
void DonePictureDepth();
