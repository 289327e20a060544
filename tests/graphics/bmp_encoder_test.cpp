// The BMP writer: every depth it writes reads back through Kelvo's own reader pixel for pixel, a
// palette depth too small for the picture gives way to 24 bits, and the file is written whole.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "graphics/BmpEncoder.h"
#include "graphics/BmpReader.h"
#include "media/BmpFile.h"

namespace {
// A w by h picture of `colours` colours (at most 256 here), in a pattern that puts every colour at
// every column's bit position in turn.
Bitmap Pattern(int w, int h, int colours) {
    Bitmap b;
    b.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = static_cast<uint32_t>((x + 3 * y) % colours);
            b.Row(y)[x] = 0xFF000000u | (c * 0x010305u & 0xFFFFFFu) | (c == 1 ? 0xFF00FFu : 0);
        }
    return b;
}

TEST(BmpEncoder, EveryDepthReadsBackPixelForPixel) {
    const struct { int bits, colours; } depths[] = {{1, 2}, {4, 16}, {8, 256}, {24, 1000}, {32, 1000}};
    for (const auto& d : depths)
        for (const int width : {1, 3, 5, 7, 8, 33}) {
            SCOPED_TRACE(std::to_string(d.bits) + " bits, width " + std::to_string(width));
            const Bitmap picture = Pattern(width, 4, std::min(d.colours, width * 4));
            ASSERT_EQ(DepthToWrite(picture, d.bits), d.bits);
            Bitmap back;
            DecodeBmp(EncodeBmp(picture, d.bits), back);
            ASSERT_EQ(back.Width, picture.Width);
            ASSERT_EQ(back.Height, picture.Height);
            EXPECT_EQ(back.Pixels, picture.Pixels);
        }
}

TEST(BmpEncoder, APaletteTooSmallGivesWayTo24Bits) {
    const struct {
        int wanted, colours, written;
    } cases[] = {{1, 2, 1}, {1, 3, 24}, {4, 16, 4}, {4, 17, 24}, {8, 256, 8}, {8, 257, 24}, {16, 2, 24}, {32, 2, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.wanted) + " bits wanted, " + std::to_string(c.colours) + " colours");
        EXPECT_EQ(DepthToWrite(Pattern(c.colours, 1, c.colours), c.wanted), c.written);
    }
}

TEST(BmpFile, SavedFileLoadsBackAndTellsItsDepth) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("sprite.bmp").toStdString();
    const Bitmap picture = Pattern(9, 5, 40);
    EXPECT_EQ(SaveBmpFile(path, picture, 4), 24) << "40 colours do not fit 4 bits";
    Bitmap back;
    LoadBmpFile(path, back);
    EXPECT_EQ(back.Pixels, picture.Pixels);
    try {
        SaveBmpFile(dir.filePath("no/such/folder/x.bmp").toStdString(), picture, 24);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + dir.filePath("no/such/folder/x.bmp").toStdString());
    }
}
}  // namespace
