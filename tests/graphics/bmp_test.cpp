// BMP reading: one small file per variant of the format, decoded pixel for pixel, and the errors
// of broken files, each leaving the bitmap as it was.
#include <gtest/gtest.h>

#include <functional>

#include "BmpWriter.h"
#include "ScriptError.h"
#include "WorkingFolder.h"
#include "graphics/BmpReader.h"

namespace {
// The colours are 0xRRGGBB without the opaque top byte that a decoded pixel carries; ExpectPicture
// adds 0xFF before it compares. In 16- and 32-bit cases the values given to WriteBmp are raw pixel
// words instead, and these constants then appear mainly on the expected side.
constexpr uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0x000000, M = 0xFF00FF;
// Both have three different channel bytes, so a swapped pair of channels changes the value. Black,
// white or magenta would hide some swaps.
constexpr uint32_t O = 0x123456, P = 0xA0B0C0;

// Entry i has red i * 16, green 255 - i * 16 and blue i, so no two entries are equal and a wrong
// index shows as a wrong colour. Entry 5 is 80, 175, 5, which is 0x50AF05.
std::vector<uint32_t> Palette16() {
    std::vector<uint32_t> p;
    for (uint32_t i = 0; i < 16; ++i) p.push_back((i * 16) << 16 | (255 - i * 16) << 8 | i);
    return p;
}
// Turns the indices that a case stores in its file into the colours expected back. There is no
// range check, so each index must lie inside the palette; the cases that test an index beyond the
// table spell out the expected black themselves.
std::vector<uint32_t> Lookup(const std::vector<uint32_t>& palette, const std::vector<uint32_t>& indices) {
    std::vector<uint32_t> out;
    for (uint32_t i : indices) out.push_back(palette[i]);
    return out;
}

// The file and the expected pixels are functions, so they are built only when the test reaches the
// case, after its name is put in the trace. Width and height are those of the decoded bitmap: a
// top-down file with height -2 is still expected to be 2 high.
struct DecodeCase {
    const char* name;
    std::function<std::string()> bytes;
    int width, height;
    std::function<std::vector<uint32_t>()> expected;  // 0xRRGGBB, top row first
};

// The base of the other descriptions: Fields and Rle start from it and then set their compression.
// The pixels are listed top row first for a positive height and a negative one alike. They are
// palette indices up to 8 bits, 0xRRGGBB at 24 bits and raw words at 16 and 32 bits.
BmpSpec Plain(uint32_t header, uint16_t bits, int32_t w, int32_t h, std::vector<uint32_t> pixels,
              std::vector<uint32_t> palette = {}) {
    BmpSpec s;
    s.headerSize = header;
    s.bits = bits;
    s.width = w;
    s.height = h;
    s.pixels = std::move(pixels);
    s.palette = std::move(palette);
    // The 12-byte core header has no field for the number of colours, so its table must have the
    // full size for the depth. With the other headers the count lets a table be short: three
    // entries at 8 bits give a count of 3.
    if (header != 12) s.coloursUsed = static_cast<uint32_t>(s.palette.size());
    return s;
}
// One row of pixels with bit-field masks.
BmpSpec Fields(uint32_t header, uint16_t bits, std::vector<uint32_t> pixels, uint32_t r, uint32_t g, uint32_t b,
               uint32_t a = 0) {
    // The width has to be taken before the next line moves the vector away; read afterwards, the
    // size would no longer be that of the row.
    const auto width = static_cast<int32_t>(pixels.size());
    BmpSpec s = Plain(header, bits, width, 1, std::move(pixels));
    // Compression 3 says that the masks describe the channels. A case that wants the masks present
    // but not in force sets this back to 0 after the call.
    s.compression = 3;
    s.masks[0] = r;
    s.masks[1] = g;
    s.masks[2] = b;
    s.masks[3] = a;
    return s;
}
// The picture comes wholly from `data`, which holds the codes as they are to stand in the file, so
// no pixels are given. Compression 1 belongs with 8 bits and 2 with 4 bits; the error cases cross
// the two on purpose. The default height of 2 leaves room for an end-of-row code to matter.
BmpSpec Rle(uint32_t compression, uint16_t bits, int32_t w, std::string data, std::vector<uint32_t> palette,
            int32_t h = 2, uint32_t header = 40) {
    BmpSpec s = Plain(header, bits, w, h, {}, std::move(palette));
    s.compression = compression;
    s.data = std::move(data);
    return s;
}
// RLE codes written with their zero bytes, which a string literal would end at.
template <std::size_t N>
std::string Codes(const char (&bytes)[N]) {
    // The array size counts the zero that ends the literal, hence the minus one: "\x02\x01\x03"
    // has N = 4 and gives 3 bytes. Passing the length keeps the zeros inside the codes.
    return std::string(bytes, N - 1);
}

// The length must not exceed that of the file, or resize would append zero bytes instead of
// cutting. Callers add up the parts they keep: 14 + 40 + 8 + 4 is the file header, the info
// header, two table entries of 4 bytes and one padded row.
std::string Cut(std::string bytes, std::size_t length) {
    bytes.resize(length);
    return bytes;
}
// Changes one byte of a finished file, for values that are easier to break there than in the
// description: bytes 0 and 1 are the magic, and byte 14 is the lowest byte of the header size.
// `at` must lie inside the file.
std::string Patched(std::string bytes, std::size_t at, char value) {
    bytes[at] = value;
    return bytes;
}
// The file with another offset of its pixels in the file header.
std::string WithPixelsAt(std::string bytes, uint32_t offset) {
    // The offset is stored at bytes 10 to 13, lowest byte first: 200 becomes C8 00 00 00.
    for (int i = 0; i < 4; ++i) bytes[10 + i] = static_cast<char>(offset >> (8 * i));
    return bytes;
}
// The file with `gap` bytes of `filler` between the colour table and the pixels.
std::string WithGap(const BmpSpec& s, std::size_t tableEnd, std::size_t gap, char filler) {
    // `tableEnd` must be the exact end of the colour table. In the case that uses it that is 14 +
    // 40 + 8 = 62, and a gap of 6 moves the pixels to 68. Its filler of 1 is a valid index, so a
    // reader that ignored the offset would return two equal pixels rather than P and O.
    std::string bytes = WriteBmp(s);
    bytes.insert(tableEnd, gap, filler);
    return WithPixelsAt(bytes, static_cast<uint32_t>(tableEnd + gap));
}

// As a 3 by 2 picture the lower row is W, K, O. At 24 bits a row has 9 bytes and is padded to 12,
// so a wrong row length or row order moves colours.
const std::vector<uint32_t> Six = {R, G, B, W, K, O};
// Serves both as a 2 by 2 picture and as a table for indices 0 to 3. Entry 0 is red, not black, so
// the pixels that an RLE stream leaves unset can be told from black ones.
const std::vector<uint32_t> Four = {R, M, W, K};

// clang-format off
const DecodeCase DecodeCases[] = {
    {"core header, 4 bits, 3-byte colour table",
     [] { return WriteBmp(Plain(12, 4, 3, 2, {0, 5, 15, 7, 1, 2}, Palette16())); }, 3, 2,
     [] { return Lookup(Palette16(), {0, 5, 15, 7, 1, 2}); }},
    {"core header, 24 bits", [] { return WriteBmp(Plain(12, 24, 3, 2, Six)); }, 3, 2, [] { return Six; }},
    {"info header, 24 bits, rows padded", [] { return WriteBmp(Plain(40, 24, 3, 2, Six)); }, 3, 2,
     [] { return Six; }},
    {"info header, 24 bits, unused colour table", [] { return WriteBmp(Plain(40, 24, 3, 2, Six, {O, P})); }, 3, 2,
     [] { return Six; }},
    {"1 bit, table with the lighter colour first",
     [] { return WriteBmp(Plain(40, 1, 9, 2, {0, 1, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {W, R})); }, 9,
     2, [] { return Lookup({W, R}, {0, 1, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}); }},
    {"1 bit, black and white", [] { return WriteBmp(Plain(40, 1, 3, 2, {0, 1, 0, 1, 1, 0}, {K, W})); }, 3, 2,
     [] { return std::vector<uint32_t>{K, W, K, W, W, K}; }},
    {"4 bits", [] { return WriteBmp(Plain(40, 4, 5, 2, {1, 2, 3, 4, 5, 15, 14, 13, 12, 0}, Palette16())); }, 5, 2,
     [] { return Lookup(Palette16(), {1, 2, 3, 4, 5, 15, 14, 13, 12, 0}); }},
    {"8 bits, short colour table", [] { return WriteBmp(Plain(40, 8, 3, 2, {0, 1, 2, 2, 1, 0}, {O, M, P})); }, 3, 2,
     [] { return std::vector<uint32_t>{O, M, P, P, M, O}; }},
    {"8 bits, full colour table",
     [] {
         // All other entries are black, so a wrong index gives black. Both indices used are above
         // 127, which a reader taking bytes as signed would turn negative.
         std::vector<uint32_t> palette(256, K);
         palette[200] = M;
         palette[255] = P;
         return WriteBmp(Plain(40, 8, 2, 1, {200, 255}, palette));
     },
     2, 1, [] { return std::vector<uint32_t>{M, P}; }},
    {"8 bits, an index beyond the colour table is black",
     [] { return WriteBmp(Plain(40, 8, 2, 1, {1, 7}, {O, P})); }, 2, 1,
     [] { return std::vector<uint32_t>{P, K}; }},
    // A 5- or 6-bit channel is widened by repeating its top bits: full intensity is 255, 16 of 31 is 0x84.
    {"16 bits, 5-5-5 without masks, top bit ignored",
     [] {
         // 0x8000 has only the unused top bit set and must come out black. 0x0421 has 1 in each
         // channel: 1 shifted left by 3 is 8, and its top bits add nothing, so the result is
         // 0x080808.
         return WriteBmp(Plain(40, 16, 4, 2, {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x7C1F, 0x8000, 0x4210, 0x0421}));
     },
     4, 2, [] { return std::vector<uint32_t>{R, G, B, W, M, K, 0x848484, 0x080808}; }},
    {"16 bits, 5-6-5 bit fields",
     [] { return WriteBmp(Fields(40, 16, {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x8410}, 0xF800, 0x07E0, 0x001F)); }, 5,
     1, [] { return std::vector<uint32_t>{R, G, B, W, 0x848284}; }},
    {"16 bits, 4-4-4 bit fields with an alpha mask",
     [] { return WriteBmp(Fields(40, 16, {0xFF00, 0xF00F, 0x78C1}, 0x0F00, 0x00F0, 0x000F, 0xF000)); }, 3, 1,
     [] { return std::vector<uint32_t>{R, 0x0000FF, 0x88CC11}; }},
    // Channels wider than 8 bits keep their top 8.
    {"32 bits, 2-10-10-10 bit fields",
     [] {
         // In 0x2003FFFC the 10-bit channels are 512, 255 and 1020; dropping two bits from each
         // gives 0x80, 0x3F and 0xFF. The top two bits of 0xC00FFC00 lie in no mask and must not
         // affect its green.
         return WriteBmp(Fields(40, 32, {0x3FF00000, 0xC00FFC00, 0x000003FF, 0x2003FFFC}, 0x3FF00000, 0x000FFC00,
                                0x000003FF));
     },
     4, 1, [] { return std::vector<uint32_t>{R, G, B, 0x803FFF}; }},
    {"32 bits, a 16-bit red channel in the top bits",
     [] { return WriteBmp(Fields(40, 32, {0xABCD1234, 0x00FFFFFF}, 0xFFFF0000, 0x0000FF00, 0x000000FF)); }, 2, 1,
     [] { return std::vector<uint32_t>{0xAB1234, 0x00FFFF}; }},
    {"32 bits, bit fields without a green mask",
     [] { return WriteBmp(Fields(40, 32, {0x00FFFFFF}, 0xFF0000, 0, 0xFF)); }, 1, 1,
     [] { return std::vector<uint32_t>{M}; }},
    {"32 bits, top byte ignored", [] { return WriteBmp(Plain(40, 32, 3, 1, {0x00FF0000, 0x7F00FF00, 0xFF123456})); },
     3, 1, [] { return std::vector<uint32_t>{R, G, O}; }},
    {"32 bits, bit fields in blue-green-red order",
     [] { return WriteBmp(Fields(40, 32, {0x000000FF, 0x0000FF00, 0x00563412}, 0xFF, 0xFF00, 0xFF0000)); }, 3, 1,
     [] { return std::vector<uint32_t>{R, G, O}; }},
    {"header of 52 bytes, 16-bit fields",
     [] { return WriteBmp(Fields(52, 16, {0xF800, 0x07E0, 0x001F}, 0xF800, 0x07E0, 0x001F)); }, 3, 1,
     [] { return std::vector<uint32_t>{R, G, B}; }},
    {"header of 56 bytes, 32 bits with an alpha mask",
     [] {
         // The alpha values are 0, 0 and 0x80, yet ExpectPicture wants every pixel opaque: the
         // mask is accepted but the value is not applied.
         return WriteBmp(Fields(56, 32, {0x00FF0000, 0x0000FF00, 0x80123456}, 0xFF0000, 0xFF00, 0xFF, 0xFF000000));
     },
     3, 1, [] { return std::vector<uint32_t>{R, G, O}; }},
    {"OS/2 header of 64 bytes, 8 bits", [] { return WriteBmp(Plain(64, 8, 2, 2, {3, 2, 1, 0}, Four)); }, 2, 2,
     [] { return Lookup(Four, {3, 2, 1, 0}); }},
    {"header of 108 bytes, 8 bits", [] { return WriteBmp(Plain(108, 8, 2, 2, {0, 1, 2, 3}, Four)); }, 2, 2,
     [] { return Four; }},
    {"header of 108 bytes, 24 bits", [] { return WriteBmp(Plain(108, 24, 3, 2, Six)); }, 3, 2, [] { return Six; }},
    {"header of 124 bytes, 32 bits with alpha, transparent pixels keep their colour",
     [] {
         return WriteBmp(Fields(124, 32, {0x00FF0000, 0x0000FF00, 0x00123456}, 0xFF0000, 0xFF00, 0xFF, 0xFF000000));
     },
     3, 1, [] { return std::vector<uint32_t>{R, G, O}; }},
    {"header of 124 bytes, 4 bits", [] { return WriteBmp(Plain(124, 4, 3, 1, {3, 2, 1}, Palette16())); }, 3, 1,
     [] { return Lookup(Palette16(), {3, 2, 1}); }},
    {"header of 124 bytes, 32 bits without bit fields: the header's masks are not used",
     [] {
         // The masks name red and blue the other way round from the plain 32-bit layout. If they
         // were used, the first pixel would come out blue instead of red.
         BmpSpec s = Fields(124, 32, {0x00FF0000, 0x0000FF00, 0xFF123456}, 0xFF, 0xFF00, 0xFF0000);
         // Has to follow Fields, which sets 3. The masks stay in the header, but without bit
         // fields the fixed layout applies.
         s.compression = 0;
         return WriteBmp(s);
     },
     3, 1, [] { return std::vector<uint32_t>{R, G, O}; }},
    {"header of 108 bytes, 5-6-5 bit fields, top-down",
     [] {
         // Fields describes a single row of four pixels. The next two lines fold it into two rows
         // of two, so width times height must still be 4; the negative height makes the first
         // stored row the top one.
         BmpSpec s = Fields(108, 16, {0xF800, 0x07E0, 0x001F, 0xFFFF}, 0xF800, 0x07E0, 0x001F);
         s.width = 2;
         s.height = -2;
         return WriteBmp(s);
     },
     2, 2, [] { return std::vector<uint32_t>{R, G, B, W}; }},
    {"core header, 1 bit", [] { return WriteBmp(Plain(12, 1, 3, 1, {1, 0, 1}, {O, P})); }, 3, 1,
     [] { return std::vector<uint32_t>{P, O, P}; }},
    {"core header, 8 bits, full colour table",
     [] {
         // With no colour count in a core header, an 8-bit file needs all 256 entries. A shorter
         // table would shift the place where the pixels start.
         std::vector<uint32_t> palette(256, K);
         palette[3] = M;
         return WriteBmp(Plain(12, 8, 2, 1, {3, 0}, palette));
     },
     2, 1, [] { return std::vector<uint32_t>{M, K}; }},
    {"1 bit, the index beyond a one-entry table is black",
     [] { return WriteBmp(Plain(40, 1, 3, 1, {1, 0, 1}, {O})); }, 3, 1,
     [] { return std::vector<uint32_t>{K, O, K}; }},
    {"pixels after a gap, at the file header's offset",
     [] { return WithGap(Plain(40, 8, 2, 1, {1, 0}, {O, P}), 14 + 40 + 8, 6, '\x01'); }, 2, 1,
     [] { return std::vector<uint32_t>{P, O}; }},
    {"an offset inside the headers: the pixels follow the colour table",
     [] { return WithPixelsAt(WriteBmp(Plain(40, 8, 2, 1, {1, 0}, {O, P})), 20); }, 2, 1,
     [] { return std::vector<uint32_t>{P, O}; }},
    // Bottom row: a run of four 1s, end of line. Top row: 2 3 2 literally (padded to a word), a run
    // of one 1, end of picture.
    {"RLE8",
     [] { return WriteBmp(Rle(1, 8, 4, std::string("\x04\x01\x00\x00\x00\x03\x02\x03\x02\x00\x01\x01\x00\x01", 14), Four)); },
     4, 2, [] { return Lookup(Four, {2, 3, 2, 1, 1, 1, 1, 1}); }},
    // Bottom row: a run of five alternating 1 and 2. Top row: 3 4 5 6 literally, a run of one 7.
    {"RLE4",
     [] { return WriteBmp(Rle(2, 4, 5, std::string("\x05\x12\x00\x00\x00\x04\x34\x56\x01\x70\x00\x01", 12), Palette16())); },
     5, 2, [] { return Lookup(Palette16(), {3, 4, 5, 6, 7, 1, 2, 1, 2, 1}); }},
    // A run of one 1, a jump of two right and one up, a run of one 3, end of picture: the pixels
    // that the stream never sets take the first table colour.
    {"RLE8 with a jump and an early end",
     [] { return WriteBmp(Rle(1, 8, 4, std::string("\x01\x01\x00\x02\x02\x01\x01\x03\x00\x01", 10), Four)); }, 4, 2,
     [] { return Lookup(Four, {0, 0, 0, 3, 1, 0, 0, 0}); }},
    // The file ends after 2 of the 4 pixels of a literal run on the top row.
    {"RLE8 that ends inside a literal run",
     [] { return WriteBmp(Rle(1, 8, 4, Codes("\x04\x01\x00\x00\x00\x04\x02\x03"), Four)); }, 4, 2,
     [] { return Lookup(Four, {2, 3, 0, 0, 1, 1, 1, 1}); }},
    {"RLE8 that ends after the count of a run",
     [] { return WriteBmp(Rle(1, 8, 4, Codes("\x02\x01\x03"), Four)); }, 4, 2,
     [] { return Lookup(Four, {0, 0, 0, 0, 1, 1, 0, 0}); }},
    {"RLE4 that ends inside a literal run",
     [] { return WriteBmp(Rle(2, 4, 4, Codes("\x00\x04\x23"), Four)); }, 4, 2,
     [] { return Lookup(Four, {0, 0, 0, 0, 2, 3, 0, 0}); }},
    // Bottom row: a run of 6 (two beyond the edge), end of row. Top row: a literal run of 6, then a
    // run of 2 that lies wholly beyond the edge.
    {"RLE8 runs beyond the right edge are cut off there",
     [] {
         // All six literal bytes must be consumed although only 2, 3, 1, 2 fit the row. Stopping
         // at the edge would leave the last 3 and 3 to be read as a run of three.
         return WriteBmp(Rle(1, 8, 4, Codes("\x06\x01\x00\x00\x00\x06\x02\x03\x01\x02\x03\x03\x02\x02\x00\x01"),
                             Four));
     },
     4, 2, [] { return Lookup(Four, {2, 3, 1, 2, 1, 1, 1, 1}); }},
    // A run of one 1, a jump past the right edge and a run of 2 there; end of row, a jump past the
    // top row and a run of 3.
    {"RLE8 jumps beyond the picture draw nothing there",
     [] {
         // After the first run x is 1, and the jump of 9 takes it to 10, past the width of 4; the
         // end of the row brings it back to 0. The second jump goes up 5 rows in a picture of 2.
         // The stream has no end-of-picture code, so the end of the file finishes it.
         return WriteBmp(Rle(1, 8, 4, Codes("\x01\x01\x00\x02\x09\x00\x02\x02\x00\x00\x00\x02\x00\x05\x03\x03"),
                             Four));
     },
     4, 2, [] { return Lookup(Four, {0, 0, 0, 0, 1, 0, 0, 0}); }},
    {"RLE8 top-down",
     [] { return WriteBmp(Rle(1, 8, 2, Codes("\x02\x01\x00\x00\x01\x02\x00\x01"), Four, -2)); }, 2, 2,
     [] { return Lookup(Four, {1, 1, 2, 0}); }},
    // A literal of 5 (3 bytes and a padding byte), end of row, a jump of one right, a run of 3.
    {"RLE4 literal run of odd length, and a jump",
     [] {
         // The literal holds 1, 2, 3, 0, 1 in the bytes 12 30 10; the last half byte is unused and
         // a zero pads it to 4 bytes. The run 03 31 then alternates 3, 1, 3 from column 1, which
         // leaves the first and last pixels of the top row at entry 0.
         return WriteBmp(Rle(2, 4, 5, Codes("\x00\x05\x12\x30\x10\x00\x00\x00\x00\x02\x01\x00\x03\x31\x00\x01"),
                             Palette16()));
     },
     5, 2, [] { return Lookup(Palette16(), {0, 3, 1, 3, 0, 1, 2, 3, 0, 1}); }},
    {"header of 124 bytes, RLE8",
     [] { return WriteBmp(Rle(1, 8, 2, Codes("\x02\x03\x00\x00\x00\x01"), Four, 2, 124)); }, 2, 2,
     [] { return Lookup(Four, {0, 0, 3, 3}); }},
    {"top-down, 24 bits", [] { return WriteBmp(Plain(40, 24, 3, -2, Six)); }, 3, 2, [] { return Six; }},
    {"top-down, 8 bits", [] { return WriteBmp(Plain(40, 8, 2, -2, {0, 1, 2, 3}, Four)); }, 2, 2,
     [] { return Four; }},
    // Rows are stored bottom-up, so a file cut short loses its top row.
    {"8 bits, missing rows take the first table colour",
     [] { return Cut(WriteBmp(Plain(40, 8, 2, 2, {1, 1, 1, 1}, {O, P})), 14 + 40 + 8 + 4); }, 2, 2,
     [] { return std::vector<uint32_t>{O, O, P, P}; }},
    {"24 bits, missing rows are black", [] { return Cut(WriteBmp(Plain(40, 24, 3, 2, Six)), 14 + 40 + 12 + 5); }, 3,
     2, [] { return std::vector<uint32_t>{K, K, K, W, K, O}; }},
    {"8 bits, a row that the end cuts into is unset as a whole",
     [] { return Cut(WriteBmp(Plain(40, 8, 5, 2, {1, 1, 1, 1, 1, 0, 1, 0, 1, 0}, {O, P})), 14 + 40 + 8 + 8 + 3); },
     5, 2, [] { return std::vector<uint32_t>{O, O, O, O, O, O, P, O, P, O}; }},
    {"24 bits, a last row without its padding is whole",
     [] { return Cut(WriteBmp(Plain(40, 24, 3, 2, Six)), 14 + 40 + 12 + 9); }, 3, 2, [] { return Six; }},
};
// clang-format on

// `want` is 0xRRGGBB, top row first.
void ExpectPicture(const Bitmap& b, int width, int height, const std::vector<uint32_t>& want) {
    // The sizes are asserted first because the loop below indexes by the expected size. A failed
    // assertion leaves this function only, so the caller's loop goes on to its next case.
    ASSERT_EQ(b.Width, width);
    ASSERT_EQ(b.Height, height);
    // Pixels are compared one by one so that a failure names its column and row. `want` must hold
    // width * height values.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(b.At(x, y), 0xFF000000u | want[static_cast<std::size_t>(y) * width + x])
                << "pixel " << x << "," << y;
}

// A function of its own so that a fatal failure ends this case and not the whole table.
void CheckDecode(const DecodeCase& c) {
    Bitmap b;
    // The file is built inside the assertion, so an exception from building it is reported under
    // the case's name too.
    ASSERT_NO_THROW(DecodeBmp(c.bytes(), b));
    ExpectPicture(b, c.width, c.height, c.expected());
}

TEST(BmpReader, DecodesEachVariantExactly) {
    for (const DecodeCase& c : DecodeCases) {
        SCOPED_TRACE(c.name);
        CheckDecode(c);
    }
}

// The file is read after a first look at its headers; a colour table (here an unused one of 6000
// bytes) may reach beyond that first look.
TEST(BmpReader, LoadsAFileWhoseTableReachesFarIntoIt) {
    WorkingFolder folder;
    // 1500 entries of 4 bytes make the 6000, so the pixels begin at 14 + 40 + 6000 = 6054. At 24
    // bits the table plays no part in the colours, but it has to be stepped over.
    folder.Write("table.bmp", WriteBmp(Plain(40, 24, 3, 2, Six, std::vector<uint32_t>(1500, P))));
    Bitmap b;
    ASSERT_NO_THROW(LoadBmpFile("table.bmp", b));
    ExpectPicture(b, 3, 2, Six);
}

// The file of `s` after `change` was made to its description.
template <class Change>
std::string Changed(BmpSpec s, Change change) {
    change(s);
    return WriteBmp(s);
}
// The table takes 256 * 4 = 1024 bytes, so a cut after 500 of them falls well inside it. 256 is
// also the largest count for this depth, which makes 300 too many.
BmpSpec EightBitsFullTable() { return Plain(40, 8, 2, 2, {0, 1, 2, 3}, std::vector<uint32_t>(256, P)); }

// The message is compared exactly, and the table uses two of them. A file that ends within its
// headers, masks or colour table is a read error; one with unusable values, or with no byte of
// pixel data, is not valid. Length is judged before the magic: a wrong magic in fewer than 14
// bytes is still a read error.
struct ErrorCase {
    const char* name;
    std::function<std::string()> bytes;
    const char* message;
};

// clang-format off
const ErrorCase ErrorCases[] = {
    {"two bytes", [] { return std::string("BM"); }, "Stream read error"},
    {"13 bytes", [] { return Cut(WriteBmp(Plain(40, 24, 3, 2, Six)), 13); }, "Stream read error"},
    {"ends inside the info header", [] { return Cut(WriteBmp(Plain(40, 24, 3, 2, Six)), 30); }, "Stream read error"},
    {"ends inside the colour table", [] { return Cut(WriteBmp(EightBitsFullTable()), 14 + 40 + 500); },
     "Stream read error"},
    {"ends inside the core colour table",
     [] { return Cut(WriteBmp(Plain(12, 4, 3, 2, {0, 5, 15, 7, 1, 2}, Palette16())), 14 + 12 + 40); },
     "Stream read error"},
    {"no pixels at all", [] { return Cut(WriteBmp(Plain(40, 8, 2, 2, {1, 1, 1, 1}, {O, P})), 14 + 40 + 8); },
     "Bitmap image is not valid"},
    {"wrong magic", [] { return Patched(WriteBmp(Plain(40, 24, 3, 2, Six)), 0, 'X'); }, "Bitmap image is not valid"},
    {"magic in lower case", [] { return Patched(WriteBmp(Plain(40, 24, 3, 2, Six)), 1, 'm'); },
     "Bitmap image is not valid"},
    {"wrong magic, shorter than a header", [] { return std::string("PNG.........."); }, "Stream read error"},
    {"zero planes",
     [] { return Changed(Plain(40, 24, 3, 2, Six), [](BmpSpec& s) { s.planes = 0; }); },
     "Bitmap image is not valid"},
    {"two planes",
     [] { return Changed(Plain(12, 24, 3, 2, Six), [](BmpSpec& s) { s.planes = 2; }); },
     "Bitmap image is not valid"},
    {"unknown header size", [] { return Patched(WriteBmp(Plain(40, 24, 3, 2, Six)), 14, 20); },
     "Bitmap image is not valid"},
    {"7 bits a pixel", [] { return WriteBmp(Plain(40, 7, 1, 1, {0})); }, "Bitmap image is not valid"},
    {"RLE8 at 24 bits",
     [] { return Changed(Plain(40, 24, 3, 2, Six), [](BmpSpec& s) { s.compression = 1; }); },
     "Bitmap image is not valid"},
    {"unknown compression",
     [] { return Changed(Plain(40, 24, 3, 2, Six), [](BmpSpec& s) { s.compression = 9; }); },
     "Bitmap image is not valid"},
    {"zero width", [] { return WriteBmp(Plain(40, 24, 0, 2, {})); }, "Bitmap image is not valid"},
    {"bit fields with a 44-byte header",
     [] { return WriteBmp(Fields(44, 16, {0xF800, 0x07E0, 0x001F}, 0xF800, 0x07E0, 0x001F)); },
     "Bitmap image is not valid"},
    {"Huffman coding in an OS/2 header", [] { return WriteBmp(Fields(64, 16, {0, 0, 0}, 0xF800, 0x07E0, 0x001F)); },
     "Bitmap image is not valid"},
    {"colour table of 300 entries",
     [] { return Changed(EightBitsFullTable(), [](BmpSpec& s) { s.coloursUsed = 300; }); },
     "Bitmap image is not valid"},
    {"negative width", [] { return WriteBmp(Plain(40, 24, -3, 2, {})); }, "Bitmap image is not valid"},
    {"RLE4 at 8 bits",
     [] { return WriteBmp(Rle(2, 8, 4, Codes("\x04\x01\x00\x01"), Four)); }, "Bitmap image is not valid"},
    {"RLE8 at 4 bits",
     [] { return WriteBmp(Rle(1, 4, 4, Codes("\x04\x01\x00\x01"), Four)); }, "Bitmap image is not valid"},
    {"bit fields at 24 bits", [] { return WriteBmp(Fields(40, 24, {R, G}, 0xFF0000, 0xFF00, 0xFF)); },
     "Bitmap image is not valid"},
    {"bit fields at 8 bits",
     [] {
         // Fields gives neither a table nor a colour count, so the next two lines add both. That
         // leaves the bit fields at 8 bits as the reason for the error, not a missing table.
         BmpSpec s = Fields(40, 8, {1, 0}, 0xE0, 0x1C, 0x03);
         s.palette = {O, P};
         s.coloursUsed = 2;
         return WriteBmp(s);
     },
     "Bitmap image is not valid"},
    {"ends inside the bit-field masks",
     [] { return Cut(WriteBmp(Fields(40, 32, {R, G}, 0xFF0000, 0xFF00, 0xFF)), 14 + 40 + 6); }, "Stream read error"},
    // Pixels that would start at or after the end of the file: there is no picture.
    {"pixel offset at the end of the file",
     [] {
         // The size itself is the first offset with no byte behind it. The file has 14 + 40 + 2 *
         // 12 = 78 bytes, so 77 would still point at one.
         const std::string bytes = WriteBmp(Plain(40, 24, 3, 2, Six));
         return WithPixelsAt(bytes, static_cast<uint32_t>(bytes.size()));
     },
     "Bitmap image is not valid"},
    {"pixel offset beyond the end of the file",
     [] { return WithPixelsAt(WriteBmp(Plain(40, 24, 3, 2, Six)), 200); }, "Bitmap image is not valid"},
    {"pixel offset beyond the end, header of 108 bytes",
     [] { return WithPixelsAt(WriteBmp(Plain(108, 24, 3, 2, Six)), 250); }, "Bitmap image is not valid"},
    {"largest pixel offset", [] { return WithPixelsAt(WriteBmp(Plain(40, 8, 2, 2, {0, 1, 2, 3}, Four)), 0xFFFFFFFF); },
     "Bitmap image is not valid"},
    {"bit fields and nothing after the masks",
     [] { return Cut(WriteBmp(Fields(40, 32, {R, G}, 0xFF0000, 0xFF00, 0xFF)), 14 + 40 + 12); },
     "Bitmap image is not valid"},
    {"RLE8 codes at the end of the file",
     [] {
         // The same limit for RLE. A stream that breaks off after some codes still gives a
         // picture, as the decode cases show, but one without a single code byte is an error.
         const std::string bytes = WriteBmp(Rle(1, 8, 4, Codes("\x04\x01\x00\x01"), Four));
         return WithPixelsAt(bytes, static_cast<uint32_t>(bytes.size()));
     },
     "Bitmap image is not valid"},
};
// clang-format on

Bitmap OldPicture() {
    // Made by the reader itself, from the same description as the padded 24-bit decode case. If
    // that case fails, the tests that start from this picture can fail with it.
    Bitmap b;
    DecodeBmp(WriteBmp(Plain(40, 24, 3, 2, Six)), b);
    return b;
}

// Covers the reader's promise to leave the target alone on failure: width, height and pixels are
// all checked, so a bitmap resized or partly filled before the error was found would show.
TEST(BmpReader, BrokenFilesFailAndKeepTheOldPicture) {
    for (const ErrorCase& c : ErrorCases) {
        SCOPED_TRACE(c.name);
        // A fresh picture for each case, so damage done by one cannot show up in the next.
        Bitmap b = OldPicture();
        const std::vector<uint32_t> before = b.Pixels;
        try {
            DecodeBmp(c.bytes(), b);
            // Records the failure without leaving the loop, so the checks below still tell what
            // the unexpected success did to the bitmap.
            ADD_FAILURE() << "no error";
        } catch (const ScriptError& e) {
            // Compares the characters, not the addresses. Only ScriptError is caught here; an
            // exception of another type would end the whole test.
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(b.Width, 3);
        EXPECT_EQ(b.Height, 2);
        EXPECT_EQ(b.Pixels, before);
    }
}

// No bytes at all is a valid input that clears a bitmap already holding a picture, whereas the two
// bytes "BM" are a read error that keeps it.
TEST(BmpReader, ZeroLengthEmptiesTheBitmap) {
    Bitmap b = OldPicture();
    DecodeBmp("", b);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.Width, 0);
    EXPECT_EQ(b.Height, 0);
}

TEST(BmpReader, HugeClaimedSizeIsAnErrorNotAnAllocation) {
    // 60000 by 60000 is 3,600,000,000 pixels, more than a signed 32-bit number holds, so a size
    // computed in that type would overflow. The negative height checks that the top-down form
    // meets the same limit.
    for (int32_t height : {60000, -60000}) {
        Bitmap b = OldPicture();
        // The description carries no pixels; only the header claims the size.
        BmpSpec s = Plain(40, 24, 60000, height, {});
        // The type matters: running out of memory would throw something other than ScriptError and
        // fail the test.
        EXPECT_THROW(DecodeBmp(WriteBmp(s), b), ScriptError) << height;
        EXPECT_EQ(b.Width, 3);
    }
    // The core header stores its sizes in 16 bits, and 30000 fits them even when signed. The
    // 900,000,000 pixels would still take 3.6 GB at 4 bytes each.
    BmpSpec core = Plain(12, 24, 30000, 30000, {});
    Bitmap b;
    EXPECT_THROW(DecodeBmp(WriteBmp(core), b), ScriptError);
    // The bitmap was empty before the call, so it must not have been given a size on the way to
    // the error.
    EXPECT_TRUE(b.Empty());
}
}  // namespace
