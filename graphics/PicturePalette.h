// The colours a picture editor offers: the picture's own first, then a default set of 16, then the
// colours that the editing brings, each at the end, so that no swatch moves.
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
// The picture's colours that `palette` lacks join its end, in the order they first appear row by
// row, while it holds fewer than `most`; the colours it has keep their places.
void AddNewColours(std::vector<uint32_t>& palette, const Bitmap& picture, std::size_t most = 80);
