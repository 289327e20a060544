// The picture editor's selection on plain bitmaps (rows of text, PictureRows.h): the area clipped
// to the picture, lifted pixels moved over what lay beneath them, a paste that floats the same
// way, and the key colour as the transparency of images that other programs copy and paste.
#include <gtest/gtest.h>

#include "PictureRows.h"
#include "graphics/KeyAlpha.h"
#include "graphics/PictureSelection.h"

namespace {

TEST(PictureSelection, TheAreaIsBetweenTheCornersInAnyOrderClippedToThePicture) {
    const Bitmap b = Picture({"....", "....", "...."});
    const struct {
        int x0, y0, x1, y1;
        PictureArea area;
    } cases[] = {
        {1, 0, 2, 1, {1, 0, 2, 2}},  {2, 1, 1, 0, {1, 0, 2, 2}}, {3, 2, 3, 2, {3, 2, 1, 1}},
        {-5, 1, 9, 9, {0, 1, 4, 2}}, {4, 0, 6, 2, {0, 0, 0, 0}}, {-3, -3, -1, 5, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        PictureSelection s;
        s.Select(b, c.x0, c.y0, c.x1, c.y1);
        const PictureArea& a = s.Area();
        EXPECT_EQ((std::vector<int>{a.X, a.Y, a.W, a.H}), (std::vector<int>{c.area.X, c.area.Y, c.area.W, c.area.H}))
            << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
    }
}

TEST(PictureSelection, LiftedPixelsMoveOverWhatLayBeneathAndArePutDown) {
    Bitmap b = Picture({"xr..", "r...", "...."});
    PictureSelection s;
    s.Select(b, 0, 0, 1, 1);
    EXPECT_EQ(Rows(s.Pixels(b)), (std::vector<std::string>{"xr", "r."}));
    s.Lift(b, Key);
    EXPECT_EQ(Rows(b), (std::vector<std::string>{"xr..", "r...", "...."})) << "lifting alone changes nothing";
    s.MoveTo(b, 1, 1);
    EXPECT_EQ(Rows(b), (std::vector<std::string>{"kk..", "kxr.", ".r.."}));
    s.MoveTo(b, 3, 2);  // past the edges: only what is inside shows, the rest is kept
    EXPECT_EQ(Rows(b), (std::vector<std::string>{"kk..", "kk..", "...x"}));
    EXPECT_EQ(Rows(s.Pixels(b)), (std::vector<std::string>{"xr", "r."}));
    s.MoveTo(b, 2, 0);
    EXPECT_EQ(Rows(b), (std::vector<std::string>{"kkxr", "kkr.", "...."}));
    s.Drop();
    EXPECT_TRUE(s.Area().Empty());
    s.Select(b, 0, 2, 3, 2);  // a new selection after the drop
    s.Lift(b, WhitePixel);
    s.MoveTo(b, 0, 1);
    EXPECT_EQ(Rows(b), (std::vector<std::string>{"kkxr", "....", "...."}));
}

TEST(PictureSelection, APasteFloatsUntilItIsPutDown) {
    Bitmap b = Picture({"...", "..."});
    PictureSelection s;
    s.Select(b, 0, 0, 0, 0);
    s.Paste(b, Picture({"rx"}), 2, 1);
    EXPECT_EQ(Rows(b), (std::vector<std::string>{"...", "..r"}));
    EXPECT_TRUE(s.Floating());
    EXPECT_TRUE(s.Area().Holds(3, 1));
    s.MoveTo(b, 0, 0);
    EXPECT_EQ(Rows(b), (std::vector<std::string>{"rx.", "..."}));
    s.Drop();
    s.MoveTo(b, 1, 1);  // nothing floats any more
    EXPECT_EQ(Rows(b), (std::vector<std::string>{"rx.", "..."}));
}

TEST(PictureSelection, ErasingLeavesTheFillOrWhatLayBeneath) {
    Bitmap b = Picture({"xx.", "..."});
    PictureSelection s;
    s.Select(b, 0, 0, 0, 1);
    s.Erase(b, Key);
    EXPECT_EQ(Rows(b), (std::vector<std::string>{"kx.", "k.."}));
    EXPECT_TRUE(s.Area().Empty());
    s.Paste(b, Picture({"rr"}), 1, 1);
    EXPECT_EQ(Rows(b), (std::vector<std::string>{"kx.", "krr"}));
    s.Erase(b, Key);
    EXPECT_EQ(Rows(b), (std::vector<std::string>{"kx.", "k.."}));
}

TEST(KeyAlpha, TheKeyColourIsTransparentAndLessThanHalfOpaqueIsTheKeyColour) {
    const uint32_t pixels[] = {Key, 0xFF123456u, WhitePixel};
    uint32_t image[3], back[3];
    KeyToAlpha(pixels, image, 3, Key);
    EXPECT_EQ((std::vector<uint32_t>(image, image + 3)), (std::vector<uint32_t>{0u, 0xFF123456u, WhitePixel}));
    AlphaToKey(image, back, 3, Key);
    EXPECT_EQ((std::vector<uint32_t>(back, back + 3)), (std::vector<uint32_t>(pixels, pixels + 3)));
    const uint32_t alphas[] = {0x7F123456u, 0x80123456u, 0x00FFFFFFu};
    AlphaToKey(alphas, back, 3, Key);
    EXPECT_EQ((std::vector<uint32_t>(back, back + 3)), (std::vector<uint32_t>{Key, 0xFF123456u, Key}));
}

}  // namespace
