// The back buffer of "buffer on". A flip hands its pixels to the screen and takes the screen's old
// memory in return, still owing the screen's pixels: they are copied back only when something looks
// at the back buffer or draws on either picture, and never when a whole fill replaces them first.
#pragma once

#include <cstddef>

#include "graphics/Bitmap.h"

// The back buffer as the script drew it: pays what a flip left owing first.
Bitmap& BackBuffer();
// Its number of pixels, which what a flip owes never changes: for a look that must not pay.
std::size_t BackBufferPixelCount();
// The back buffer for a change that replaces every pixel (or its size) and reads none: what a flip
// left owing is dropped instead of paid.
Bitmap& BackBufferToOverwrite();
// The screen's pixels become the back buffer's, which keeps them. Of the same size the two trade
// memory and the copy back waits (see above); otherwise the pixels are copied now.
void FlipBackBuffer();
// Pays what a flip left owing: before the screen is drawn on, resized or put back.
void SettleBackBuffer();
