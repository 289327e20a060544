// The colours of BMP pixels: the colour table of an indexed picture, and the bit-field channels of
// a 16-, 24- or 32-bit one, each widened or narrowed to 8 bits.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "graphics/Bitmap.h"
#include "graphics/BmpHeader.h"

// Indexed by any byte: entries beyond the file's table are black.
using BmpPalette = std::array<uint32_t, 256>;

// The table of an indexed picture, which the file must hold (CheckBmpExtent); all black for a 16-,
// 24- or 32-bit picture, whose pixels never use a table.
BmpPalette ReadBmpPalette(std::string_view file, const BmpHeader& header);

// Turns the value of a 16-, 24- or 32-bit pixel into a pixel by the header's masks.
class BmpChannels {
public:
    explicit BmpChannels(const BmpHeader& header);
    // True when the masks are 0xFF0000, 0xFF00 and 0xFF, the channels of a Bitmap pixel.
    bool AreThoseOfAPixel() const { return pixelMasks; }
    uint32_t Pixel(uint32_t value) const {
        return BlackPixel | red.Get(value) << 16 | green.Get(value) << 8 | blue.Get(value);
    }

private:
    struct Channel {
        explicit Channel(uint32_t fileMask);
        uint32_t Get(uint32_t value) const { return widened[(value >> shift) & mask]; }
        uint32_t shift = 0, mask = 0;        // the channel's top 8 bits at most, moved to the bottom
        std::array<uint8_t, 256> widened{};  // those bits as an 8-bit intensity
    };
    Channel red, green, blue;
    bool pixelMasks;
};
