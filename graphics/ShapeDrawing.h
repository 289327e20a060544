// Shapes drawn in one colour onto a bitmap, each clipped to it: any coordinates and sizes that the
// script's 32-bit values give are drawn in time bounded by the bitmap's size.
#pragma once

#include <cstdint>

#include "graphics/Bitmap.h"

// The pixel (x, y).
void DrawDot(Bitmap& b, int64_t x, int64_t y, uint32_t pixel);
// The pixels of a line from (x1, y1) to (x2, y2), both ends included: one pixel for each step
// along the longer axis, the other coordinate rounded to the nearest.
void DrawLine(Bitmap& b, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t pixel);
// The w by h rectangle with its top-left corner at (x, y), filled or as its outline one pixel wide;
// nothing when w or h is 0 or less.
void FillBox(Bitmap& b, int64_t x, int64_t y, int64_t w, int64_t h, uint32_t pixel);
void OutlineBox(Bitmap& b, int64_t x, int64_t y, int64_t w, int64_t h, uint32_t pixel);
// The disc of radius r round (cx, cy): every pixel whose centre lies less than r + 1/2 from the
// centre's; the circle is its outline, the pixels of the disc next to a pixel outside it (left,
// right, above or below). Nothing when r is less than 0; radius 0 is the one pixel.
void FillDisc(Bitmap& b, int64_t cx, int64_t cy, int64_t r, uint32_t pixel);
void OutlineDisc(Bitmap& b, int64_t cx, int64_t cy, int64_t r, uint32_t pixel);
