// A picture's own colours are gathered with a set, so that a large picture is read once.
#include "graphics/PicturePalette.h"

#include <algorithm>
#include <unordered_set>

// Builds the list of colours from the picture's first distinct pixels followed by the defaults it
// lacks, and later appends painted colours. Both functions compare whole 32-bit pixels and only
// append, so a colour's index stays valid.
const uint32_t DefaultPalette[16] = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                                     0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                                     0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

std::vector<uint32_t> PaletteFor(const Bitmap& picture, std::size_t most) {
    std::vector<uint32_t> colours;
    std::unordered_set<uint32_t> seen;
    for (uint32_t p : picture.Pixels) {
        // The limit covers the picture's own colours alone: 48 of them and 16 missing defaults
        // give 64, leaving 16 places below AddToPalette's 80.
        if (colours.size() == most) break;
        if (seen.insert(p).second) colours.push_back(p);
    }
    for (uint32_t p : DefaultPalette)
        if (std::find(colours.begin(), colours.end(), p) == colours.end()) colours.push_back(p);
    return colours;
}

void AddToPalette(std::vector<uint32_t>& palette, uint32_t pixel, std::size_t most) {
    if (palette.size() < most && std::find(palette.begin(), palette.end(), pixel) == palette.end())
        palette.push_back(pixel);
}
