// Uncompressed BMP rows: 1, 4 or 8 bits of colour table index, or 16, 24 or 32 bits of channels.
#include "graphics/BmpRows.h"

#include "graphics/BmpBytes.h"

namespace {
// The leftmost pixel of a byte lies in its high bits.
void IndexedRow(const uint8_t* in, int bits, int width, const BmpPalette& palette, uint32_t* out) {
    const uint32_t mask = (1u << bits) - 1;
    for (int x = 0; x < width; ++x) {
        const int bit = x * bits;
        out[x] = palette[(in[bit / 8] >> (8 - bits - bit % 8)) & mask];
    }
}

template <int Bytes>
void ChannelRow(const uint8_t* in, int width, const BmpChannels& channels, uint32_t* out) {
    for (int x = 0; x < width; ++x) out[x] = channels.Pixel(LittleEndian<Bytes>(in + x * Bytes));
}

void TrueColourRow(const uint8_t* in, int bits, int width, const BmpChannels& channels, uint32_t* out) {
    switch (bits) {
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
        const uint8_t* in = BytesAt(file, start);
        uint32_t* row = out.Row(h.RowY(stored));
        if (h.bits <= 8)
            IndexedRow(in, h.bits, h.width, palette, row);
        else
            TrueColourRow(in, h.bits, h.width, channels, row);
    }
}
