// The colours a picture editor offers: the picture's own first, then a default set of 16.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/Bitmap.h"

// The 16 colours offered with every picture, as pixels: black, maroon, green, olive, navy, purple,
// teal, silver, grey, red, lime, yellow, blue, fuchsia (the key colour at start), aqua, white.
extern const uint32_t DefaultPalette[16];

// The picture's distinct colours in the order they first appear row by row (at most `most` of
// them), then those of DefaultPalette that are not among them.
std::vector<uint32_t> PaletteFor(const Bitmap& picture, std::size_t most = 48);
// `pixel` joins the end of `palette` unless it is there already or the palette holds `most`
// colours: the colours it has keep their places.
void AddToPalette(std::vector<uint32_t>& palette, uint32_t pixel, std::size_t most = 80);
