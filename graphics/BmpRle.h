// The run-length codes of RLE8 and RLE4 BMP files.
#pragma once

#include <string_view>

#include "graphics/Bitmap.h"
#include "graphics/BmpColours.h"
#include "graphics/BmpHeader.h"

// Decodes the codes from the header's data start into `out`, which has the picture's size. Pixels
// that the codes skip, or that the end of the file cuts off, keep their value; codes that reach
// beyond the right edge or the last row draw nothing there.
void DecodeBmpRle(std::string_view file, const BmpHeader& header, const BmpPalette& palette, Bitmap& out);
