// A plain 32-bit bitmap with a fill colour: what the screen, the back buffer and the sprite slots
// are made of. Pixels are 0xFFRRGGBB so that the window can show them without conversion.
#pragma once

#include <cstdint>
#include <vector>

// The largest bitmap that Kelvo makes: each side at most MaxBitmapSide and the whole at most
// MaxBitmapPixels pixels (64 MiB). Larger requests fail with a clear error instead of exhausting memory.
constexpr int MaxBitmapSide = 16384;
constexpr int64_t MaxBitmapPixels = 16 * 1024 * 1024;

constexpr uint32_t WhitePixel = 0xFFFFFFFFu;
constexpr uint32_t BlackPixel = 0xFF000000u;

// A script colour 0x00BBGGRR (255 is red) as a pixel; the top byte of the value is ignored.
inline uint32_t PixelFromColour(int32_t colour) {
    const uint32_t c = static_cast<uint32_t>(colour);
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline int32_t ColourFromPixel(uint32_t p) {
    return static_cast<int32_t>(((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16));
}

// Throws ScriptError unless a bitmap of w by h pixels may be made.
void CheckBitmapSize(int64_t w, int64_t h);

struct Bitmap {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;  // row-major, Width * Height
    uint32_t FillColour = WhitePixel;

    bool Empty() const { return Width == 0 || Height == 0; }
    uint32_t* Row(int y) { return Pixels.data() + static_cast<std::size_t>(y) * Width; }
    const uint32_t* Row(int y) const { return Pixels.data() + static_cast<std::size_t>(y) * Width; }
    uint32_t At(int x, int y) const { return Row(y)[x]; }
    // Keeps the top-left content that fits and fills what a growing side uncovers with FillColour.
    void SetSize(int w, int h);
    void Fill(uint32_t pixel);
    void Clear();  // back to 0 by 0
};

// Pixel loops built twice on x86-64, for AVX2 and for the baseline, the better one picked at load.
// GCC only: clang 14 leaves the calls from other files unresolved (the fuzzers are built by clang).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PixelClones __attribute__((target_clones("avx2", "default")))
#else
#define PixelClones
#endif

// Copies all of src onto dst with its top-left corner at (x, y), clipped to dst.
void CopyOpaque(Bitmap& dst, int64_t x, int64_t y, const Bitmap& src);
// Draws the w by h part of src at (sx, sy) onto dst at (x, y), leaving out pixels of `keyPixel`'s
// colour; everything else replaces the target exactly. Clipped to both bitmaps.
void DrawKeyed(Bitmap& dst, int x, int y, const Bitmap& src, int sx, int sy, int w, int h, uint32_t keyPixel);
