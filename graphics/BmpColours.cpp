// Colour tables and bit-field channels of BMP pictures.
#include "graphics/BmpColours.h"

#include <algorithm>
#include <bit>

#include "graphics/BmpBytes.h"

namespace {
// Repeats the bits of a channel narrower than 8 bits from the top down, so that its largest value
// is full intensity (a 5-bit 31 gives 255, not 248) and the steps between values stay even.
uint8_t Widen(uint32_t value, int width) {
    uint32_t wide = 0;
    for (int at = 8 - width; at > -width; at -= width) wide |= at >= 0 ? value << at : value >> -at;
    return static_cast<uint8_t>(wide);
}
}  // namespace

BmpPalette ReadBmpPalette(std::string_view file, const BmpHeader& h) {
    BmpPalette palette;
    palette.fill(BlackPixel);
    if (h.bits > 8) return palette;
    const uint64_t entries = std::min<uint64_t>(h.tableEntries, palette.size());
    for (uint64_t i = 0; i < entries; ++i) {
        const uint8_t* entry = BytesAt(file, h.tableStart + i * h.entrySize);  // blue, green, red
        palette[i] = BlackPixel | uint32_t{entry[2]} << 16 | uint32_t{entry[1]} << 8 | entry[0];
    }
    return palette;
}

BmpChannels::Channel::Channel(uint32_t fileMask) {
    if (fileMask == 0) return;  // the channel is always 0
    const int high = std::bit_width(fileMask);
    // A channel wider than 8 bits keeps its top 8: that is what an 8-bit pixel can show.
    const int width = std::min(high - std::countr_zero(fileMask), 8);
    shift = static_cast<uint32_t>(high - width);
    mask = (fileMask >> shift) & ((1u << width) - 1);
    for (uint32_t v = 0; v < (1u << width); ++v) widened[v] = Widen(v, width);
}

BmpChannels::BmpChannels(const BmpHeader& h)
    : red(h.masks[0]),
      green(h.masks[1]),
      blue(h.masks[2]),
      pixelMasks(h.masks[0] == 0xFF0000 && h.masks[1] == 0x00FF00 && h.masks[2] == 0x0000FF) {}
