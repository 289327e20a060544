// The pixel rows of a BMP file without run-length codes, indexed or true colour.
#pragma once

#include <string_view>

#include "graphics/Bitmap.h"
#include "graphics/BmpColours.h"
#include "graphics/BmpHeader.h"

// Decodes every row that the file holds whole into `out`, which has the picture's size; the rows
// that the end of the file cuts into keep their pixels.
void DecodeBmpRows(std::string_view file, const BmpHeader& header, const BmpPalette& palette, Bitmap& out);
