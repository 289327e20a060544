// RLE8 and RLE4 decoding. A code is two bytes: a count and a colour index (a pair of 4-bit indices
// at RLE4), or 0 and an escape: end of row, end of picture, a jump, or a literal run.
#include "graphics/BmpRle.h"

#include <algorithm>
#include <cstdint>

#include "graphics/BmpBytes.h"

namespace {
enum Escape : uint8_t { EndOfRow = 0, EndOfPicture = 1, Jump = 2 };

// The codes, read byte by byte: the end of the file ends the picture.
class Codes {
public:
    Codes(std::string_view file, uint64_t start) : at(BytesAt(file, start)), end(BytesAt(file, file.size())) {}
    bool Next(uint8_t& byte) {
        if (at == end) return false;
        byte = *at++;
        return true;
    }

private:
    const uint8_t* at;
    const uint8_t* end;
};

// Where the next pixel goes: x from the left, `stored` rows from the first row of the file.
class Pen {
public:
    Pen(const BmpHeader& h, const BmpPalette& palette, Bitmap& out) : h(h), palette(palette), out(out) {}
    bool InPicture() const { return stored < h.height; }
    void NextRow() { x = 0, ++stored; }
    void Move(uint8_t dx, uint8_t dy) { x += dx, stored += dy; }
    // Draws `count` pixels that take the indices `even` and `odd` in turn.
    void Run(int count, uint8_t even, uint8_t odd) {
        if (InPicture()) {
            uint32_t* row = out.Row(h.RowY(static_cast<int>(stored)));
            const int64_t shown = std::clamp<int64_t>(h.width - x, 0, count);
            for (int64_t i = 0; i < shown; ++i) row[x + i] = palette[i % 2 == 0 ? even : odd];
        }
        x += count;
    }

private:
    const BmpHeader& h;
    const BmpPalette& palette;
    Bitmap& out;
    int64_t x = 0, stored = 0;
};

// The colour indices that one byte of a run stands for.
struct Indices {
    uint8_t even, odd;
};
Indices Split(uint8_t byte, int bits) {
    return bits == 8 ? Indices{byte, byte} : Indices{static_cast<uint8_t>(byte >> 4), static_cast<uint8_t>(byte & 15)};
}

// A literal run of `count` pixels, its bytes padded to a 16-bit word. False if the file ends in it.
bool Literal(Codes& codes, int count, int bits, Pen& pen) {
    const int perByte = 8 / bits, bytes = (count + perByte - 1) / perByte;
    for (int i = 0; i < bytes; ++i) {
        uint8_t byte;
        if (!codes.Next(byte)) return false;
        const Indices pair = Split(byte, bits);
        pen.Run(std::min(perByte, count - i * perByte), pair.even, pair.odd);
    }
    uint8_t padding;
    return bytes % 2 == 0 || codes.Next(padding);
}

// One escape code; false when the picture ends.
bool DoEscape(Codes& codes, uint8_t escape, int bits, Pen& pen) {
    uint8_t dx, dy;
    switch (escape) {
    case EndOfRow: pen.NextRow(); return true;
    case EndOfPicture: return false;
    case Jump:
        if (!codes.Next(dx) || !codes.Next(dy)) return false;
        pen.Move(dx, dy);
        return true;
    default: return Literal(codes, escape, bits, pen);
    }
}
}  // namespace

void DecodeBmpRle(std::string_view file, const BmpHeader& h, const BmpPalette& palette, Bitmap& out) {
    Codes codes(file, h.dataStart);
    Pen pen(h, palette, out);
    uint8_t count, value;
    // No code moves the pen back to an earlier row, so nothing more is drawn once it has left the last.
    while (pen.InPicture() && codes.Next(count) && codes.Next(value)) {
        if (count > 0) {
            const Indices pair = Split(value, h.bits);
            pen.Run(count, pair.even, pair.odd);
        } else if (!DoEscape(codes, value, h.bits, pen)) {
            return;
        }
    }
}
