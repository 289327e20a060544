// Windows BMP files as Kelvo writes them, at 1, 4, 8, 24 or 32 bits a pixel: the bytes of a file
// that Kelvo's own reader reads back pixel for pixel (the writing itself is media/BmpFile.h).
#pragma once

#include <string>

#include "graphics/Bitmap.h"

// The depth to write a picture at when `wanted` is asked: `wanted` itself when it is 24 or 32, or a
// palette depth (1, 4, 8) that can hold every colour of the picture; else 24.
int DepthToWrite(const Bitmap& picture, int wanted);

// The whole file: the file header, a 40-byte info header, the colour table of a palette depth, and
// the rows from the bottom up, each padded to 4 bytes. `bits` must be one DepthToWrite gives.
std::string EncodeBmp(const Bitmap& picture, int bits);
