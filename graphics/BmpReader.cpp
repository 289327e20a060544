// BMP loading: our own header checks give the errors and the size limit; Qt's BMP reader decodes
// the pixels (core and info headers, 1 to 32 bits, colour tables, RLE4/RLE8, bit fields, top-down).
#include "graphics/BmpReader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "Unit5.h"

namespace {
uint32_t U16(std::string_view b, std::size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8;
}
uint32_t U32(std::string_view b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
void Put32(std::string& b, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

// A picture within the size limit takes at most 4 bytes a pixel plus its headers.
constexpr int64_t MaxBmpFileBytes = MaxBitmapPixels * 4 + 65536;
constexpr uint32_t FileHeaderSize = 14, CoreHeaderSize = 12, InfoHeaderSize = 40, BitFields = 3;

[[noreturn]] void Invalid() { throw ScriptError("Bitmap image is not valid"); }
[[noreturn]] void ReadError() { throw ScriptError("Stream read error"); }

struct Header {
    int64_t width = 0, height = 0;
    uint32_t infoSize = 0, bitCount = 0, compression = 0;
    uint64_t tableStart = 0, tableEnd = 0;  // the colour table, after the masks of a 40-byte header
    uint64_t dataStart = 0;                 // the pixels: at the file header's offset, never inside the table
};

// Checks the file and info headers and that the colour table is complete.
Header CheckHeaders(std::string_view b) {
    if (b.size() < FileHeaderSize) ReadError();
    if (b[0] != 'B' || b[1] != 'M') Invalid();
    if (b.size() < FileHeaderSize + 4) ReadError();
    Header h;
    h.infoSize = U32(b, 14);
    uint32_t planes, colours = 0;
    std::size_t entrySize;
    if (h.infoSize == CoreHeaderSize) {
        if (b.size() < FileHeaderSize + CoreHeaderSize) ReadError();
        h.width = static_cast<int16_t>(U16(b, 18));
        h.height = static_cast<int16_t>(U16(b, 20));
        planes = U16(b, 22);
        h.bitCount = U16(b, 24);
        entrySize = 3;
    } else if (h.infoSize >= InfoHeaderSize && h.infoSize <= 1024) {
        if (b.size() < FileHeaderSize + InfoHeaderSize) ReadError();
        h.width = static_cast<int32_t>(U32(b, 18));
        h.height = static_cast<int32_t>(U32(b, 22));
        planes = U16(b, 26);
        h.bitCount = U16(b, 28);
        h.compression = U32(b, 30);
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
    if (h.compression > BitFields) Invalid();  // RGB, RLE8, RLE4 and bit fields only
    // Longer headers hold the masks at bytes 40 to 52; OS/2's 64-byte header means Huffman by 3.
    if (h.compression == BitFields && h.infoSize != InfoHeaderSize && (h.infoSize < 52 || h.infoSize == 64))
        Invalid();
    if (h.height < 0) h.height = -h.height;
    if (h.width <= 0 || h.height <= 0) Invalid();
    CheckBitmapSize(h.width, h.height);
    uint64_t tableEntries = colours;
    if (h.bitCount <= 8 && tableEntries == 0) tableEntries = 1u << h.bitCount;
    if (h.bitCount <= 8 && tableEntries > 256) Invalid();
    h.tableStart = FileHeaderSize + h.infoSize;
    if (h.infoSize == InfoHeaderSize && h.compression == BitFields) h.tableStart += 12;
    h.tableEnd = h.tableStart + tableEntries * entrySize;
    if (h.tableEnd > b.size()) ReadError();
    h.dataStart = std::max<uint64_t>(h.tableEnd, U32(b, 10));
    return h;
}

// Qt reads the masks of a longer header only for two of its sizes; so the file is rewritten with
// a 40-byte header, the masks (if any) behind it as that header has them, the table and the pixels.
std::string WithInfoHeader40(std::string_view b, const Header& h) {
    std::string out(b.substr(0, FileHeaderSize + InfoHeaderSize));
    Put32(out, FileHeaderSize, InfoHeaderSize);
    if (h.compression == BitFields) out.append(b.substr(FileHeaderSize + InfoHeaderSize, 12));
    out.append(b.substr(h.tableStart, h.tableEnd - h.tableStart));
    Put32(out, 10, static_cast<uint32_t>(out.size()));
    if (h.dataStart < b.size()) out.append(b.substr(h.dataStart));
    return out;
}

// Qt decodes into an image of the right size and format that it is given, so pixels that the file
// does not set (skipped by RLE, or missing at its end) keep the first table colour, or black.
QImage BlankImage(const Header& h) {
    const QImage::Format format = h.bitCount >= 16 ? QImage::Format_RGB32
                                  : h.bitCount == 1 ? QImage::Format_Mono
                                                    : QImage::Format_Indexed8;
    QImage image(static_cast<int>(h.width), static_cast<int>(h.height), format);
    if (image.isNull()) Invalid();
    image.fill(0);
    return image;
}

QImage DecodeWithQt(std::string_view bytes, const Header& h) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    QImage image = BlankImage(h);
    if (!reader.read(&image) || image.width() != h.width || image.height() != h.height) Invalid();
    return image.convertToFormat(QImage::Format_RGB32);
}
}  // namespace

void DecodeBmp(std::string_view bytes, Bitmap& into) {
    if (bytes.empty()) {
        into.Clear();
        return;
    }
    const Header h = CheckHeaders(bytes);
    const QImage image = h.infoSize > InfoHeaderSize ? DecodeWithQt(WithInfoHeader40(bytes, h), h)
                                                      : DecodeWithQt(bytes, h);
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
