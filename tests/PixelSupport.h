// Pixel helpers for the drawing tests: script colours as pixels, and whole-bitmap checks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/Bitmap.h"

// Script colours (0x00BBGGRR) of the tests, and the pixels they become (0xFFRRGGBB).
constexpr int32_t RedColour = 255, GreenColour = 0x00FF00, BlueColour = 0xFF0000;
constexpr uint32_t RedPixel = 0xFFFF0000u, GreenPixel = 0xFF00FF00u, BluePixel = 0xFF0000FFu;
constexpr uint32_t MagentaPixel = 0xFFFF00FFu;  // black and white are in Bitmap.h

// Number of pixels of `b` that are not `pixel`.
inline int64_t CountOther(const Bitmap& b, uint32_t pixel) {
    int64_t n = 0;
    for (uint32_t p : b.Pixels) n += p != pixel;
    return n;
}

// A w by h target whose pixels all differ, so that a comparison sees every pixel a drawing wrote.
inline Bitmap Ground(int w, int h) {
    Bitmap b;
    b.SetSize(w, h);
    for (std::size_t i = 0; i < b.Pixels.size(); ++i) b.Pixels[i] = 0xFF800000u | static_cast<uint32_t>(i);
    return b;
}
