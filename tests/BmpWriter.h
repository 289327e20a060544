// Builds small BMP files in memory for the picture tests: any header size, bit depth, colour table,
// compression and row order, so that each variant of the format can be written on the spot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BmpSpec {
    int32_t width = 0;
    int32_t height = 0;        // as written: negative means top-down rows
    uint32_t headerSize = 40;  // 12 (core), 40, 52, 56, 108 or 124
    uint16_t planes = 1;
    uint16_t bits = 24;
    uint32_t compression = 0;       // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
    uint32_t coloursUsed = 0;       // the header's count of colour table entries
    std::vector<uint32_t> palette;  // 0xRRGGBB, written as the colour table
    uint32_t masks[4] = {};         // red, green, blue, alpha
    std::vector<uint32_t> pixels;   // top row first: an index, a 16- or 32-bit value, or 0xRRGGBB at 24 bits
    std::string data;               // pixel data written as is (RLE streams); replaces `pixels` when set
};

namespace bmpwriter {
inline void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

inline std::string InfoHeader(const BmpSpec& s) {
    std::string h;
    Put32(h, s.headerSize);
    if (s.headerSize == 12) {
        Put16(h, static_cast<uint16_t>(s.width));
        Put16(h, static_cast<uint16_t>(s.height));
        Put16(h, s.planes);
        Put16(h, s.bits);
        return h;
    }
    Put32(h, static_cast<uint32_t>(s.width));
    Put32(h, static_cast<uint32_t>(s.height));
    Put16(h, s.planes);
    Put16(h, s.bits);
    Put32(h, s.compression);
    Put32(h, 0);     // image size: may be 0 for uncompressed data
    Put32(h, 2835);  // 72 dpi, both ways
    Put32(h, 2835);
    Put32(h, s.coloursUsed);
    Put32(h, 0);
    if (s.headerSize >= 52)
        for (int i = 0; i < 3; ++i) Put32(h, s.masks[i]);
    if (s.headerSize >= 56) Put32(h, s.masks[3]);
    if (s.headerSize >= 108) Put32(h, 0x73524742);  // colour space "sRGB"
    h.resize(s.headerSize, '\0');                   // end points, gamma, intent, profile: zero
    return h;
}

inline std::string PixelRows(const BmpSpec& s) {
    const int32_t w = s.width, h = s.height < 0 ? -s.height : s.height;
    const std::size_t stride = (static_cast<std::size_t>(w) * s.bits + 31) / 32 * 4;
    std::string out;
    if (s.pixels.empty()) return out;
    for (int32_t i = 0; i < h; ++i) {
        const int32_t row = s.height < 0 ? i : h - 1 - i;  // bottom-up unless the height is negative
        std::string line(stride, '\0');
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t v = s.pixels[static_cast<std::size_t>(row) * w + x];
            const std::size_t bit = static_cast<std::size_t>(x) * s.bits;
            if (s.bits < 8) {
                const int shift = 8 - s.bits - static_cast<int>(bit % 8);  // leftmost pixel in the high bits
                line[bit / 8] = static_cast<char>(line[bit / 8] | (v << shift));
            } else {
                for (int b = 0; b < s.bits / 8; ++b) line[bit / 8 + b] = static_cast<char>(v >> (8 * b));
            }
        }
        out += line;
    }
    return out;
}
}  // namespace bmpwriter

inline std::string WriteBmp(const BmpSpec& s) {
    using namespace bmpwriter;
    std::string info = InfoHeader(s);
    if (s.headerSize == 40 && s.compression == 3)
        for (int i = 0; i < 3; ++i) Put32(info, s.masks[i]);
    for (uint32_t c : s.palette) {
        info += static_cast<char>(c & 0xFF);
        info += static_cast<char>((c >> 8) & 0xFF);
        info += static_cast<char>((c >> 16) & 0xFF);
        if (s.headerSize != 12) info += '\0';
    }
    const std::string data = s.data.empty() ? PixelRows(s) : s.data;
    std::string file = "BM";
    Put32(file, static_cast<uint32_t>(14 + info.size() + data.size()));
    Put32(file, 0);
    Put32(file, static_cast<uint32_t>(14 + info.size()));
    return file + info + data;
}
