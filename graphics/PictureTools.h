// The picture editor's tools as plain pixel work on a bitmap, with no window: strokes, shapes,
// flood fill, the colour under a point, flips, quarter turns, selections and the canvas size.
// Every tool clips to the picture.
#pragma once

#include <cstdint>

#include "graphics/Bitmap.h"

// A straight line of single pixels from (x0, y0) to (x1, y1), both ends included.
void DrawLine(Bitmap& picture, int x0, int y0, int x1, int y1, uint32_t pixel);
// The rectangle with corners (x0, y0) and (x1, y1), in any order: its outline or the whole of it.
void DrawRectangle(Bitmap& picture, int x0, int y0, int x1, int y1, uint32_t pixel, bool filled);
// The ellipse within that rectangle: its outline (the ellipse's pixels that touch the outside
// across an edge) or the whole of it.
void DrawEllipse(Bitmap& picture, int x0, int y0, int x1, int y1, uint32_t pixel, bool filled);
// Fills the area of (x, y)'s colour that touches it across edges (not corners) with `pixel`;
// returns how many pixels changed. Works row by row with a stack of its own, so that no picture
// size can overflow the program's stack.
int64_t FloodFill(Bitmap& picture, int x, int y, uint32_t pixel);

void FlipLeftRight(Bitmap& picture);
void FlipUpDown(Bitmap& picture);
// The picture turned clockwise by `turns` quarter turns (any whole number, negative turning back).
Bitmap TurnQuarters(const Bitmap& picture, int turns);
// The w by h part of the picture at (x, y), clipped to it.
Bitmap CopyPart(const Bitmap& picture, int x, int y, int w, int h);
// A new canvas size: the top-left content that fits is kept; what grows is filled with `fill`.
void ResizeCanvas(Bitmap& picture, int w, int h, uint32_t fill);
