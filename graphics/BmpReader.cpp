// BMP loading: the headers are checked first, so that a bad file leaves the bitmap as it was; then
// the pixels are decoded into a new bitmap that starts out in the colour of unset pixels.
#include "graphics/BmpReader.h"

#include <sys/stat.h>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "ScriptError.h"
#include "graphics/BmpColours.h"
#include "graphics/BmpHeader.h"
#include "graphics/BmpRle.h"
#include "graphics/BmpRows.h"

namespace {
// Enough for the longest header and the masks behind it.
constexpr std::size_t HeaderPrefixBytes = 4096;

// Pixels that the file never sets take the first colour of an indexed picture's table, or black.
Bitmap DecodePixels(std::string_view bytes, const BmpHeader& h) {
    const BmpPalette palette = ReadBmpPalette(bytes, h);
    Bitmap picture;
    picture.Width = h.width;
    picture.Height = h.height;
    picture.Pixels.assign(static_cast<std::size_t>(h.width) * h.height, palette[0]);
    if (h.coding == BmpCoding::Rle8 || h.coding == BmpCoding::Rle4) DecodeBmpRle(bytes, h, palette, picture);
    else DecodeBmpRows(bytes, h, palette, picture);
    return picture;
}
}  // namespace

void DecodeBmp(std::string_view bytes, Bitmap& into) {
    if (bytes.empty()) {
        into.Clear();
        return;
    }
    const BmpHeader h = ReadBmpHeader(bytes);
    CheckBmpExtent(h, bytes.size());
    Bitmap loaded = DecodePixels(bytes, h);
    into.Pixels.swap(loaded.Pixels);
    into.Width = loaded.Width;
    into.Height = loaded.Height;
}

void LoadBmpFile(const std::string& fileName, Bitmap& into) {
    struct stat st {};
    std::ifstream in;
    if (::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode)) in.open(fileName, std::ios::binary);
    if (!in.is_open()) throw ScriptError("Cannot open file " + fileName);
    // Check the headers first so that an absurd size is refused before the whole file is read.
    std::string bytes(static_cast<std::size_t>(std::min<int64_t>(st.st_size, HeaderPrefixBytes)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (!bytes.empty()) ReadBmpHeader(bytes);
    if (st.st_size > MaxBmpFileBytes) ThrowBmpNotValid();
    bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    DecodeBmp(bytes, into);
}
