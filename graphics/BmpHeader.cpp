// Reading and checking the file header and the core or info header of a BMP file.
#include "graphics/BmpHeader.h"

#include <algorithm>

#include "ScriptError.h"
#include "graphics/Bitmap.h"
#include "graphics/BmpBytes.h"

namespace {
constexpr std::size_t FileHeaderSize = 14, CoreHeaderSize = 12, InfoHeaderSize = 40, LongestHeader = 1024;
// Bit-field masks lie behind a 40-byte header and inside the longer ones: at the same place.
constexpr std::size_t MasksAt = FileHeaderSize + InfoHeaderSize, MasksSize = 12;
constexpr std::size_t Os2HeaderSize = 64;  // its coding 3 means Huffman, not bit fields

[[noreturn]] void ThrowReadError() { throw ScriptError("Stream read error"); }

uint32_t U16(std::string_view b, std::size_t at) { return LittleEndian<2>(BytesAt(b, at)); }
uint32_t U32(std::string_view b, std::size_t at) { return LittleEndian<4>(BytesAt(b, at)); }

// The fields that the core and the info headers both have, in the widths of the larger one.
struct Fields {
    uint32_t infoSize = 0, planes = 0, bits = 0, coding = 0, colours = 0;
    int64_t width = 0, height = 0;  // the height without its sign, which is in topDown
    bool topDown = false;
};

Fields ReadFields(std::string_view b) {
    Fields f;
    f.infoSize = U32(b, FileHeaderSize);
    if (f.infoSize == CoreHeaderSize) {
        if (b.size() < FileHeaderSize + CoreHeaderSize) ThrowReadError();
        f.width = static_cast<int16_t>(U16(b, 18));
        f.height = static_cast<int16_t>(U16(b, 20));
        f.planes = U16(b, 22);
        f.bits = U16(b, 24);
    } else if (f.infoSize >= InfoHeaderSize && f.infoSize <= LongestHeader) {
        if (b.size() < FileHeaderSize + InfoHeaderSize) ThrowReadError();
        f.width = static_cast<int32_t>(U32(b, 18));
        f.height = static_cast<int32_t>(U32(b, 22));
        f.planes = U16(b, 26);
        f.bits = U16(b, 28);
        f.coding = U32(b, 30);
        f.colours = U32(b, 46);
    } else {
        ThrowBmpNotValid();
    }
    f.topDown = f.height < 0;
    if (f.topDown) f.height = -f.height;
    return f;
}

// Run-length codes exist for their own depth only, bit fields for 16 and 32 bits.
bool CodingFits(const Fields& f) {
    switch (static_cast<BmpCoding>(f.coding)) {
    case BmpCoding::Plain: return true;
    case BmpCoding::Rle8: return f.bits == 8;
    case BmpCoding::Rle4: return f.bits == 4;
    case BmpCoding::BitFields:
        return (f.bits == 16 || f.bits == 32) && f.infoSize != Os2HeaderSize &&
               (f.infoSize == InfoHeaderSize || f.infoSize >= InfoHeaderSize + MasksSize);
    }
    return false;
}

void CheckFields(const Fields& f) {
    if (f.planes != 1) ThrowBmpNotValid();
    switch (f.bits) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: ThrowBmpNotValid();
    }
    if (!CodingFits(f)) ThrowBmpNotValid();
    if (f.width <= 0 || f.height == 0) ThrowBmpNotValid();
    CheckBitmapSize(f.width, f.height);
}

// Without bit fields a 16-bit pixel is 5-5-5 and a 24- or 32-bit one 8-8-8, blue lowest.
void SetMasks(std::string_view b, BmpHeader& h) {
    if (h.coding == BmpCoding::BitFields) {
        if (b.size() < MasksAt + MasksSize) ThrowReadError();
        for (int i = 0; i < 3; ++i) h.masks[i] = U32(b, MasksAt + 4 * i);
    } else if (h.bits == 16) {
        h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F;
    } else {
        h.masks[0] = 0xFF0000, h.masks[1] = 0x00FF00, h.masks[2] = 0x0000FF;
    }
}

// An indexed picture without a count of colours has a full table; more than 256 cannot be indexed.
void SetTable(const Fields& f, BmpHeader& h) {
    h.tableEntries = f.colours;
    if (h.bits <= 8 && h.tableEntries == 0) h.tableEntries = uint64_t{1} << h.bits;
    if (h.bits <= 8 && h.tableEntries > 256) ThrowBmpNotValid();
    h.entrySize = f.infoSize == CoreHeaderSize ? 3 : 4;
    h.tableStart = FileHeaderSize + f.infoSize;
    if (f.infoSize == InfoHeaderSize && h.coding == BmpCoding::BitFields) h.tableStart += MasksSize;
}
}  // namespace

[[noreturn]] void ThrowBmpNotValid() { throw ScriptError("Bitmap image is not valid"); }

BmpHeader ReadBmpHeader(std::string_view b) {
    if (b.size() < FileHeaderSize) ThrowReadError();
    if (b[0] != 'B' || b[1] != 'M') ThrowBmpNotValid();
    if (b.size() < FileHeaderSize + 4) ThrowReadError();
    const Fields f = ReadFields(b);
    CheckFields(f);
    BmpHeader h;
    h.width = static_cast<int>(f.width);
    h.height = static_cast<int>(f.height);
    h.topDown = f.topDown;
    h.bits = static_cast<int>(f.bits);
    h.coding = static_cast<BmpCoding>(f.coding);
    SetMasks(b, h);
    SetTable(f, h);
    h.dataStart = std::max<uint64_t>(h.TableEnd(), U32(b, 10));
    return h;
}

void CheckBmpExtent(const BmpHeader& h, std::size_t fileSize) {
    if (h.TableEnd() > fileSize) ThrowReadError();
    // A file whose pixels would start at or after its end holds no picture.
    if (h.dataStart >= fileSize) ThrowBmpNotValid();
}
