// PNG and GIF encoding through libpng and giflib. Bitmap pixels are 0xFFRRGGBB.
#include "media/ImageWriter.h"

#include <gif_lib.h>
#include <png.h>
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ScriptError.h"
#include "files/SafeFile.h"

namespace {
uint8_t Red(uint32_t p) { return static_cast<uint8_t>(p >> 16); }
uint8_t Green(uint32_t p) { return static_cast<uint8_t>(p >> 8); }
uint8_t Blue(uint32_t p) { return static_cast<uint8_t>(p); }
}  // namespace

void WritePng(const std::string& path, const Bitmap& picture) {
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(picture.Width) * picture.Height * 3);
    for (const uint32_t p : picture.Pixels) rgb.insert(rgb.end(), {Red(p), Green(p), Blue(p)});
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.Width);
    image.height = static_cast<png_uint_32>(picture.Height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    std::vector<uint8_t> bytes;
    // The first call measures, the second writes.
    bool written = png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr);
    if (written) {
        bytes.resize(size);
        written = png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr);
    }
    png_image_free(&image);
    if (!written) throw ScriptError("Cannot create file " + path);
    WriteFileSafely(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), size));
}

namespace {
int PutBytes(GifFileType* gif, const GifByteType* data, int size) {
    return static_cast<SafeFile*>(gif->UserData)->Write(data, static_cast<std::size_t>(size)) ? size : 0;
}

// The loop-for-ever block that browsers and viewers look for.
bool PutLoopForEver(GifFileType* gif) {
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType forEver[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof application, application) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof forEver, forEver) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

// A frame's pixels as colour indexes with their colour table.
struct IndexedFrame {
    std::vector<GifPixelType> indexes;
    std::vector<GifColorType> colours;
};

// Indexes the rectangle's pixels in `palette`, adding the colours it lacks while `grow` and while
// it holds fewer than 256; false when a colour does not fit.
bool IndexIn(GifPalette& palette, bool grow, const Bitmap& picture, int x, int y, int w, int h,
             std::vector<GifPixelType>& indexes) {
    indexes.resize(static_cast<std::size_t>(w) * h);
    GifPixelType* to = indexes.data();
    uint32_t last = 0;
    GifPixelType lastIndex = 0;
    bool any = false;
    for (int row = y; row < y + h; ++row)
        for (const uint32_t* p = picture.Row(row) + x; p != picture.Row(row) + x + w; ++p) {
            if (!any || *p != last) {  // runs of one colour are the common case
                auto found = palette.find(*p);
                if (found == palette.end()) {
                    if (!grow || palette.size() == 256) return false;
                    found = palette.emplace(*p, static_cast<GifPixelType>(palette.size())).first;
                }
                last = *p, lastIndex = found->second, any = true;
            }
            *to++ = lastIndex;
        }
    return true;
}

std::vector<GifColorType> ColoursOf(const GifPalette& palette) {
    std::vector<GifColorType> colours(palette.size());
    for (const auto& [pixel, i] : palette) colours[i] = {Red(pixel), Green(pixel), Blue(pixel)};
    return colours;
}

// More than 256 colours: giflib's median cut picks 256.
bool IndexReduced(const Bitmap& picture, int x, int y, int w, int h, IndexedFrame& out) {
    const std::size_t n = static_cast<std::size_t>(w) * h;
    std::vector<GifByteType> r(n), g(n), b(n);
    std::size_t i = 0;
    for (int row = y; row < y + h; ++row)
        for (const uint32_t* p = picture.Row(row) + x; p != picture.Row(row) + x + w; ++p, ++i)
            r[i] = Red(*p), g[i] = Green(*p), b[i] = Blue(*p);
    int size = 256;
    out.colours.resize(256);
    out.indexes.resize(n);
    if (GifQuantizeBuffer(static_cast<unsigned>(w), static_cast<unsigned>(h), &size, r.data(), g.data(), b.data(),
                          out.indexes.data(), out.colours.data()) != GIF_OK)
        return false;
    out.colours.resize(static_cast<std::size_t>(size));
    return true;
}

// The rectangle's own colours: exactly, in `palette`, when there are at most 256; else reduced to
// 256, `palette` left empty.
bool IndexOwn(GifPalette& palette, const Bitmap& picture, int x, int y, int w, int h, IndexedFrame& frame) {
    if (IndexIn(palette, true, picture, x, y, w, h, frame.indexes)) {
        frame.colours = ColoursOf(palette);
        return true;
    }
    palette.clear();
    return IndexReduced(picture, x, y, w, h, frame);
}

// A colour table of a power of two entries, at least 2, as GIF requires.
ColorMapObject* ColourTable(std::vector<GifColorType> colours) {
    const int bits = GifBitSize(static_cast<int>(std::max<std::size_t>(colours.size(), 2)));
    colours.resize(std::size_t{1} << bits, GifColorType{0, 0, 0});
    return GifMakeMapObject(1 << bits, colours.data());
}
}  // namespace

GifWriter::GifWriter(SafeFile& file) : file_(file) {
    int error = 0;
    gif_ = EGifOpen(&file_, PutBytes, &error);
    if (!gif_) file_.MarkFailed();
}

// The first frame's colours become the file's own table, which later frames use when their colours
// are all in it, instead of a table of their own. The screen size is not known until the last
// frame: Close writes it over this one.
void GifWriter::Start(const std::vector<GifColorType>& colours) {
    EGifSetGifVersion(gif_, true);
    ColorMapObject* table = ColourTable(colours);
    Check(EGifPutScreenDesc(gif_, 1, 1, 8, 0, table));
    GifFreeMapObject(table);
    Check(PutLoopForEver(gif_) ? GIF_OK : GIF_ERROR);
    started_ = true;
}

void GifWriter::Check(int result) {
    if (result != GIF_OK) file_.MarkFailed();
}

GifWriter::~GifWriter() {
    if (gif_) EGifCloseFile(gif_, nullptr);
}

void GifWriter::PutFrame(const Bitmap& picture, int x, int y, int w, int h, int delay) {
    if (!gif_) return;
    IndexedFrame frame;
    bool shared = !global_.empty() && IndexIn(global_, false, picture, x, y, w, h, frame.indexes);
    GifPalette own;
    if (!shared && !IndexOwn(own, picture, x, y, w, h, frame)) {
        file_.MarkFailed();
        return;
    }
    if (!started_) {
        Start(frame.colours);
        global_ = std::move(own);
        shared = true;
    }
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = std::clamp(delay, 0, 65535);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension));
    // The first frame and those that use its colours have no table of their own.
    ColorMapObject* table = shared ? nullptr : ColourTable(frame.colours);
    if (!table && gif_->Image.ColorMap) {
        // giflib forgets, without freeing it, the table of the frame before when this one has none.
        GifFreeMapObject(gif_->Image.ColorMap);
        gif_->Image.ColorMap = nullptr;
    }
    Check(EGifPutImageDesc(gif_, x, y, w, h, false, table));
    if (table) GifFreeMapObject(table);
    for (int row = 0; row < h; ++row)
        Check(EGifPutLine(gif_, frame.indexes.data() + static_cast<std::size_t>(row) * w, w));
}

// No screen that Kelvo makes is too large for a GIF, whose sizes are 16-bit.
static_assert(MaxBitmapSide <= 65535, "a GIF's logical screen holds at most 65535 pixels a side");

void GifWriter::Close(int width, int height) {
    if (!gif_) return;
    const bool closed = EGifCloseFile(gif_, nullptr) == GIF_OK;
    gif_ = nullptr;
    // The logical screen's width and height follow the six bytes of "GIF89a", little-endian.
    const uint8_t size[4] = {static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
                             static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8)};
    if (!closed || width > 65535 || height > 65535) file_.MarkFailed();
    file_.WriteAt(6, size, sizeof size);
}
