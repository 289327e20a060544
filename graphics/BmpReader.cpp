// BMP loading: our own header checks give the errors and the size limit; Qt's BMP reader decodes
// the pixels (core and info headers, 1 to 32 bits, colour tables, RLE4/RLE8, bit fields, top-down).
#include "graphics/BmpReader.h"

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <fstream>
#include <sys/stat.h>

#include "Unit5.h"

namespace {
uint32_t U16(std::string_view b, std::size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8;
}
uint32_t U32(std::string_view b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

// A picture within the size limit takes at most 4 bytes a pixel plus its headers.
constexpr int64_t MaxBmpFileBytes = MaxBitmapPixels * 4 + 65536;

[[noreturn]] void Invalid() { throw ScriptError("Bitmap image is not valid"); }
[[noreturn]] void ReadError() { throw ScriptError("Stream read error"); }

struct Header {
    int64_t width = 0, height = 0;
    uint32_t bitCount = 0;
};

// Checks the file and info headers and that the colour table is complete.
Header CheckHeaders(std::string_view b) {
    if (b.size() < 14) ReadError();
    if (b[0] != 'B' || b[1] != 'M') Invalid();
    if (b.size() < 18) ReadError();
    const uint32_t infoSize = U32(b, 14);
    Header h;
    uint32_t planes, compression = 0, colours = 0;
    std::size_t entrySize;
    if (infoSize == 12) {
        if (b.size() < 26) ReadError();
        h.width = static_cast<int16_t>(U16(b, 18));
        h.height = static_cast<int16_t>(U16(b, 20));
        planes = U16(b, 22);
        h.bitCount = U16(b, 24);
        entrySize = 3;
    } else if (infoSize >= 40 && infoSize <= 1024) {
        if (b.size() < 14 + 40) ReadError();
        h.width = static_cast<int32_t>(U32(b, 18));
        h.height = static_cast<int32_t>(U32(b, 22));
        planes = U16(b, 26);
        h.bitCount = U16(b, 28);
        compression = U32(b, 30);
        colours = U32(b, 46);
        entrySize = 4;
    } else {
        Invalid();
    }
    if (planes != 1) Invalid();
    switch (h.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: Invalid();
    }
    if (compression > 3) Invalid();  // RGB, RLE8, RLE4 and bit fields only
    if (h.height < 0) h.height = -h.height;
    if (h.width <= 0 || h.height <= 0) Invalid();
    CheckBitmapSize(h.width, h.height);
    uint64_t tableEntries = colours;
    if (h.bitCount <= 8 && tableEntries == 0) tableEntries = 1u << h.bitCount;
    if (h.bitCount <= 8 && tableEntries > 256) Invalid();
    uint64_t tableEnd = 14 + static_cast<uint64_t>(infoSize) + tableEntries * entrySize;
    if (infoSize == 40 && compression == 3) tableEnd += 12;  // the three masks follow the header
    if (tableEnd > b.size()) ReadError();
    return h;
}
}  // namespace

void DecodeBmp(std::string_view bytes, Bitmap& into) {
    if (bytes.empty()) {
        into.Clear();
        return;
    }
    const Header h = CheckHeaders(bytes);
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "BMP"))
        Invalid();
    if (image.width() != h.width || image.height() != h.height) Invalid();
    image = image.convertToFormat(QImage::Format_RGB32);
    Bitmap loaded;
    loaded.FillColour = into.FillColour;
    loaded.SetSize(image.width(), image.height());
    for (int y = 0; y < loaded.Height; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        uint32_t* dst = loaded.Row(y);
        for (int x = 0; x < loaded.Width; ++x) dst[x] = src[x] | 0xFF000000u;
    }
    into.Pixels.swap(loaded.Pixels);
    into.Width = loaded.Width;
    into.Height = loaded.Height;
}

void LoadBmpFile(const std::string& fileName, Bitmap& into) {
    struct stat st {};
    std::ifstream in;
    if (::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        in.open(fileName, std::ios::binary);
    if (!in.is_open()) throw ScriptError("Cannot open file " + fileName);
    // Check the headers first so that an absurd size is refused before the whole file is read.
    std::string bytes(static_cast<std::size_t>(std::min<int64_t>(st.st_size, 4096)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (!bytes.empty()) CheckHeaders(bytes);
    if (st.st_size > MaxBmpFileBytes) Invalid();
    bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    DecodeBmp(bytes, into);
}
