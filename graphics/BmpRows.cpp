// Uncompressed BMP rows: 1, 4 or 8 bits of colour table index, or 16, 24 or 32 bits of channels.
#include "graphics/BmpRows.h"

#include "graphics/BmpBytes.h"

namespace {
// The leftmost pixel of a byte lies in its high bits. The depth is a template argument so that
// the shifts are constants in the loop.
template <int Bits>
void IndexedRow(const uint8_t* in, int width, const BmpPalette& palette, uint32_t* out) {
    constexpr uint32_t mask = (1u << Bits) - 1;
    for (int x = 0; x < width; ++x) {
        const int bit = x * Bits;
        out[x] = palette[(in[bit / 8] >> (8 - Bits - bit % 8)) & mask];
    }
}

template <int Bytes, class ToPixel>
void ChannelRow(const uint8_t* in, int width, ToPixel toPixel, uint32_t* out) {
    for (int x = 0; x < width; ++x) out[x] = toPixel(LittleEndian<Bytes>(in + x * Bytes));
}

template <int Bytes>
void ChannelRow(const uint8_t* in, int width, const BmpChannels& channels, uint32_t* out) {
    // Most 24- and 32-bit files hold 8-bit red, green and blue where a pixel has them: copied
    // straight, they decode several times faster than through the channel tables.
    if (channels.AreThoseOfAPixel())
        ChannelRow<Bytes>(
            in, width, [](uint32_t v) { return BlackPixel | (v & 0xFFFFFFu); }, out);
    else
        ChannelRow<Bytes>(
            in, width, [&channels](uint32_t v) { return channels.Pixel(v); }, out);
}

void DecodeRow(const uint8_t* in, int bits, int width, const BmpPalette& palette, const BmpChannels& channels,
               uint32_t* out) {
    switch (bits) {
    case 1: IndexedRow<1>(in, width, palette, out); break;
    case 4: IndexedRow<4>(in, width, palette, out); break;
    case 8: IndexedRow<8>(in, width, palette, out); break;
    case 16: ChannelRow<2>(in, width, channels, out); break;
    case 24: ChannelRow<3>(in, width, channels, out); break;
    default: ChannelRow<4>(in, width, channels, out); break;
    }
}
}  // namespace

void DecodeBmpRows(std::string_view file, const BmpHeader& h, const BmpPalette& palette, Bitmap& out) {
    const uint64_t rowBits = static_cast<uint64_t>(h.width) * h.bits;
    const uint64_t stride = (rowBits + 31) / 32 * 4;  // rows are padded to whole 32-bit words
    const uint64_t pixelBytes = (rowBits + 7) / 8;    // the last row needs no padding
    const BmpChannels channels(h);
    for (int stored = 0; stored < h.height; ++stored) {
        const uint64_t start = h.dataStart + stored * stride;
        if (start + pixelBytes > file.size()) return;
        DecodeRow(BytesAt(file, start), h.bits, h.width, palette, channels, out.Row(h.RowY(stored)));
    }
}
