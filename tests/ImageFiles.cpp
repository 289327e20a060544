// PNG through libpng's simplified reader; GIF through giflib's whole-file reader, each frame laid
// over the ones before as a viewer does (Kelvo's frames are never cleared).
#include "ImageFiles.h"

#include <gif_lib.h>
#include <png.h>
#include <cstring>

// Decodes picture files into Bitmaps whose pixels tests can compare. A file that cannot be read
// gives an empty result rather than an error: a Bitmap without pixels, or a GifFile whose `read`
// is false. For a GIF, one canvas passes through all the frames, so each stored picture also holds
// what earlier frames drew.
Bitmap ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Bitmap b;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return b;
    image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB in a little-endian word
    std::vector<uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
    // The Bitmap is filled only after this succeeds, so a file that breaks off midway still
    // returns an empty one.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return b;
    b.Width = static_cast<int>(image.width);
    b.Height = static_cast<int>(image.height);
    b.Pixels = std::move(pixels);
    return b;
}

std::vector<int> GifFile::Delays() const {
    std::vector<int> delays;
    for (const GifFrame& f : frames) delays.push_back(f.delay);
    return delays;
}

namespace {
bool IsLoopBlock(const SavedImage& image) {
    // Stops one short of the end: the name block counts only when another block follows it.
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& b = image.ExtensionBlocks[i];
        if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
            std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0)
            return true;
    }
    return false;
}
}  // namespace

GifFile ReadGif(const std::string& path) {
    GifFile file;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return file;
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return file;
    }
    file.read = true;
    file.width = gif->SWidth;
    file.height = gif->SHeight;
    Bitmap canvas;
    canvas.FillColour = 0;
    canvas.SetSize(gif->SWidth, gif->SHeight);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        file.loops = file.loops || IsLoopBlock(image);
        const GifImageDesc& d = image.ImageDesc;
        // A frame's own colour table takes precedence over the file's shared one.
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        GraphicsControlBlock control{};
        // Without a graphics control block `control` stays zeroed, and the delay is 0.
        DGifSavedExtensionToGCB(gif, i, &control);
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const GifColorType c = map->Colors[image.RasterBits[y * d.Width + x]];
                // Clips at the right and bottom: on a canvas 10 wide, a frame 4 wide at Left 8
                // draws only columns 8 and 9.
                if (d.Left + x < canvas.Width && d.Top + y < canvas.Height)
                    canvas.Row(d.Top + y)[d.Left + x] = 0xFF000000u | c.Red << 16 | c.Green << 8 | c.Blue;
            }
        // Stores a copy of the canvas, since the next frame draws over it.
        file.frames.push_back({canvas, {d.Left, d.Top, d.Width, d.Height}, control.DelayTime, map->ColorCount});
    }
    DGifCloseFile(gif, &error);
    return file;
}
