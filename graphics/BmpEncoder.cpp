// The BMP encoder: headers, colour table and rows.
#include "graphics/BmpEncoder.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {
void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

// Low half first, so the whole value is little-endian: 0x11223344 goes out as 44 33 22 11.
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The picture's colours (without the pixels' top byte), in the order first met; stops counting
// past `most`.
std::vector<uint32_t> Colours(const Bitmap& picture, std::size_t most) {
    std::vector<uint32_t> colours;
    std::map<uint32_t, bool> seen;
    for (uint32_t p : picture.Pixels) {
        p &= 0xFFFFFFu;
        if (seen.emplace(p, true).second) colours.push_back(p);
        // Leaves with `most` + 1 colours, which is enough for DepthToWrite to see that the palette
        // is too small.
        if (colours.size() > most) break;
    }
    return colours;
}

// Rounds a row up to whole 32-bit words: 9 pixels at 24 bits are 216 bits, so (216 + 31) / 32 * 4
// = 28 bytes.
std::size_t RowBytes(int width, int bits) { return (static_cast<std::size_t>(width) * bits + 31) / 32 * 4; }

void PutRows(std::string& out, const Bitmap& picture, int bits, const std::map<uint32_t, uint32_t>& index) {
    const std::size_t rowBytes = RowBytes(picture.Width, bits);
    for (int y = picture.Height - 1; y >= 0; --y) {
        // The zeros serve as row padding and as the fourth byte of a 32-bit pixel, and let the
        // indices below be ORed in.
        std::string row(rowBytes, '\0');
        const uint32_t* pixels = picture.Row(y);
        for (int x = 0; x < picture.Width; ++x) {
            const uint32_t p = pixels[x] & 0xFFFFFFu;
            if (bits >= 24) {
                char* at = &row[static_cast<std::size_t>(x) * (bits / 8)];
                at[0] = static_cast<char>(p & 0xFF);  // blue, green, red
                at[1] = static_cast<char>((p >> 8) & 0xFF);
                at[2] = static_cast<char>((p >> 16) & 0xFF);
                continue;
            }
            // Throws std::out_of_range for a colour outside the table, hence the need for a depth
            // from DepthToWrite.
            const uint32_t i = index.at(p);
            const std::size_t bit = static_cast<std::size_t>(x) * bits;
            // The leftmost pixel takes the high bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0.
            row[bit / 8] = static_cast<char>(row[bit / 8] | (i << (8 - bits - bit % 8)));
        }
        out += row;
    }
}
}  // namespace

int DepthToWrite(const Bitmap& picture, int wanted) {
    if (wanted != 1 && wanted != 4 && wanted != 8) return wanted == 32 ? 32 : 24;
    return Colours(picture, std::size_t{1} << wanted).size() <= (std::size_t{1} << wanted) ? wanted : 24;
}

std::string EncodeBmp(const Bitmap& picture, int bits) {
    const std::vector<uint32_t> table = bits <= 8 ? Colours(picture, std::size_t{1} << bits) : std::vector<uint32_t>{};
    std::map<uint32_t, uint32_t> index;
    for (std::size_t i = 0; i < table.size(); ++i) index[table[i]] = static_cast<uint32_t>(i);
    // The table has its full size however few colours are used: at 8 bits 1024 bytes, so the
    // pixels start at 1078.
    const uint32_t tableBytes = bits <= 8 ? (1u << bits) * 4 : 0;
    const uint32_t dataStart = 14 + 40 + tableBytes;
    const std::size_t dataBytes = RowBytes(picture.Width, bits) * static_cast<std::size_t>(picture.Height);
    std::string out;
    out.reserve(dataStart + dataBytes);
    out += "BM";
    Put32(out, static_cast<uint32_t>(dataStart + dataBytes));
    Put32(out, 0);
    Put32(out, dataStart);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(picture.Width));
    // A positive height means rows from the bottom up, the order in which PutRows writes them.
    Put32(out, static_cast<uint32_t>(picture.Height));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bits));
    Put32(out, 0);  // no compression
    Put32(out, static_cast<uint32_t>(dataBytes));
    Put32(out, 2835);  // 72 dots an inch
    Put32(out, 2835);
    Put32(out, bits <= 8 ? 1u << bits : 0);
    Put32(out, 0);
    // Little-endian, a colour comes out as blue, green, red and 0; unused entries are black.
    for (uint32_t i = 0; i < tableBytes / 4; ++i) Put32(out, i < table.size() ? table[i] : 0);
    PutRows(out, picture, bits, index);
    return out;
}
