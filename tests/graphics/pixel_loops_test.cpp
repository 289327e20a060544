// The vector loops of filling and keyed drawing against a pixel-by-pixel reference, for widths
// around and across the eight-pixel steps and for drawings cut at every edge.
#include <gtest/gtest.h>

#include <algorithm>

#include "PixelSupport.h"
#include "graphics/Bitmap.h"

namespace {
constexpr uint32_t KeyPixel = 0xFFFF00FFu, FillPixel = 0xFF00FF00u;

// A picture with key pixels scattered over it, and every other pixel distinct.
Bitmap Picture(int w, int h, uint32_t key) {
    Bitmap b;
    b.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.Row(y)[x] = (x * 7 + y * 3) % 5 == 0 ? key : 0xFF000000u | (y << 12 | x);
    return b;
}

// What DrawKeyed must do, one pixel at a time.
void ReferenceDraw(Bitmap& dst, int x, int y, const Bitmap& src, uint32_t key) {
    for (int row = 0; row < src.Height; ++row)
        for (int col = 0; col < src.Width; ++col) {
            const int tx = x + col, ty = y + row;
            if (tx < 0 || ty < 0 || tx >= dst.Width || ty >= dst.Height) continue;
            if (src.At(col, row) != key) dst.Row(ty)[tx] = src.At(col, row);
        }
}

TEST(PixelLoops, KeyedDrawingMatchesThePixelByPixelRule) {
    const uint32_t key = KeyPixel;
    const int places[][2] = {{0, 0}, {3, 5}, {-5, 2}, {2, -7}, {30, 20}, {37, 1}, {-40, 0}, {45, 45}};
    for (int w : {1, 3, 7, 8, 9, 15, 16, 17, 31, 32, 33, 40}) {
        const Bitmap sprite = Picture(w, 6, key);
        for (const auto& at : places) {
            SCOPED_TRACE(testing::Message() << "width " << w << " at " << at[0] << "," << at[1]);
            Bitmap drawn = Ground(41, 23), expected = Ground(41, 23);
            DrawKeyed(drawn, at[0], at[1], sprite, 0, 0, w, 6, key & 0xFFFFFFu);
            ReferenceDraw(expected, at[0], at[1], sprite, key);
            EXPECT_EQ(drawn.Pixels, expected.Pixels);
        }
    }
}

TEST(PixelLoops, FillReachesEveryPixelWhateverTheCount) {
    for (int w : {1, 5, 8, 13, 16, 512}) {
        Bitmap b = Ground(w, 3);
        b.Fill(FillPixel);
        EXPECT_EQ(std::count(b.Pixels.begin(), b.Pixels.end(), FillPixel), w * 3) << "width " << w;
    }
}
}  // namespace
