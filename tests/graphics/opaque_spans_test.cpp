// Drawing by opaque runs against the plain keyed drawing: pictures with holes, 1 pixel wide or all
// key, runs of every length, wholly on the target or cut by each of its edges, and the runs of a
// slot following register 9 between draws.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "BmpWriter.h"
#include "PixelSupport.h"
#include "TestSupport.h"
#include "WorkingFolder.h"
#include "graphics/BmpReader.h"
#include "graphics/OpaqueSpans.h"

namespace {
constexpr uint32_t Magenta = 0xFFFF00FFu, Black = 0xFF000000u;

// A w by h picture: `hole(x, y)` pixels are `key`, the others distinct and never `key`.
template <typename Hole>
Bitmap Picture(int w, int h, uint32_t key, Hole hole) {
    Bitmap b;
    b.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.Row(y)[x] = hole(x, y) ? key : 0xFF010000u + static_cast<uint32_t>(y * 64 + x);
    return b;
}

// A picture drawn as text, one string a row: '.' is `key`, any other character an opaque pixel.
Bitmap Drawn(const std::vector<std::string>& rows, uint32_t key) {
    return Picture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), key,
                   [&](int x, int y) { return rows[y][x] == '.'; });
}

// Runs of every length that a draw copies differently: 1 to 3, 4 to 7, 8 to 15, 16 and more, exact
// multiples of those widths and one pixel past them ('.' is the key).
const std::vector<std::string> EveryRunLength = {
    "ooooooooooooooooooooooooooooooooooooooooo", "oooooooooooooooo.ooooooooooooooooo.ooooo.",
    "ooooooooooooooooooooooooooooooo.ooooooooo", "oooooooooooooooooooooooooooooooo.oooooooo",
    "ooooooooooooooo.ooooooooooo.oooo.ooo.oo.o", "oooooooooooooooooooo.ooooooo.o.oooooooooo",
    ".ooooooooooooooooooooooooooooooooooooooo.", "ooooooooooooooooooooooooooooooooo.ooooooo",
};

struct PictureCase {
    const char* name;
    Bitmap picture;
};

std::vector<PictureCase> Pictures() {
    return {
        {"holes", Picture(13, 9, Magenta, [](int x, int y) { return (x * 7 + y * 3) % 5 == 0 || x == 6; })},
        {"disc", Picture(12, 12, Magenta,
                         [](int x, int y) { return (2 * x - 11) * (2 * x - 11) + (2 * y - 11) * (2 * y - 11) > 121; })},
        {"key at both ends", Picture(10, 3, Magenta, [](int x, int) { return x == 0 || x == 9; })},
        {"no key", Picture(9, 4, Magenta, [](int, int) { return false; })},
        {"all key", Picture(5, 5, Magenta, [](int, int) { return true; })},
        {"one pixel wide", Picture(1, 7, Magenta, [](int, int y) { return y % 3 == 1; })},
        {"one pixel", Picture(1, 1, Magenta, [](int, int) { return false; })},
        {"one row", Picture(11, 1, Magenta, [](int x, int) { return x % 4 == 2; })},
        {"runs of every length", Drawn(EveryRunLength, Magenta)},
        {"larger than a sprite", Picture(520, 510, Magenta, [](int x, int y) { return (x + 2 * y) % 7 == 0; })},
    };
}

// Places of a w by h picture on a W by H target: wholly on it (at both corners and inside), across
// each edge and corner, and wholly outside.
std::vector<std::array<int, 2>> Places(int w, int h, int W, int H) {
    return {{0, 0},          {W - w, H - h},  {3, 2},
            {-w / 2 - 1, 2}, {W - w / 2, 3},  {4, -h / 2 - 1},
            {5, H - h / 2},  {-2, -2},        {W - w + 2, H - h + 2},
            {-w / 2, H - 2}, {W - 2, -h / 2}, {-w, 0},
            {W, 0},          {0, -h},         {0, H}};
}

// The same runs drawn on targets of two widths in turn, as on the screen before and after "tela".
TEST(OpaqueSpans, DrawTheSamePixelsAsTheKeyedLoop) {
    for (const PictureCase& c : Pictures()) {
        const int w = c.picture.Width, h = c.picture.Height, H = h + 12;
        for (const uint32_t key : {Magenta, 0xFF010000u + 64 + 1, Black}) {
            const OpaqueSpans spans = FindOpaqueSpans(c.picture, key & 0xFFFFFFu);
            for (const int W : {w + 20, w + 37, w + 20}) {
                for (const auto& at : Places(w, h, W, H)) {
                    SCOPED_TRACE(testing::Message() << c.name << " key " << std::hex << key << std::dec << " on " << W
                                                    << " wide at " << at[0] << "," << at[1]);
                    Bitmap drawn = Ground(W, H), expected = Ground(W, H);
                    DrawSpans(drawn, at[0], at[1], c.picture, spans);
                    DrawKeyed(expected, at[0], at[1], c.picture, 0, 0, w, h, key);
                    EXPECT_EQ(drawn.Pixels, expected.Pixels);
                }
            }
        }
    }
}

// The runs were found for one picture and one key colour, and say so.
TEST(OpaqueSpans, FitOnlyThePictureAndKeyTheyWereFoundFor) {
    const Bitmap picture = Picture(4, 2, Magenta, [](int x, int) { return x == 1; });
    const OpaqueSpans spans = FindOpaqueSpans(picture, 0xFF00FF);
    EXPECT_TRUE(spans.Fit(picture, 0xFF00FF));
    EXPECT_TRUE(spans.Fit(picture, Magenta));  // the top byte plays no part
    EXPECT_FALSE(spans.Fit(picture, 0));
    const Bitmap copy = picture;
    EXPECT_FALSE(spans.Fit(copy, 0xFF00FF));
}

// Through the commands: a slot drawn, register 9 changed, drawn again, reloaded with another
// picture of the same size and drawn again; each draw must leave out the key in force then.
TEST(OpaqueSpans, SlotDrawsFollowTheKeyColourInForce) {
    WorkingFolder folder;
    BmpSpec first, second;
    first.width = second.width = 4;
    first.height = second.height = 2;
    first.pixels = {0xFF00FF, 0x000000, 0xFFFFFF, 0xFF00FF, 0x000000, 0x00FF00, 0xFF00FF, 0x0000FF};
    second.pixels = {0x000000, 0xFF00FF, 0xFF00FF, 0x123456, 0x00FF00, 0x000000, 0x000000, 0xFF00FF};
    folder.Write("first.bmp", WriteBmp(first));
    folder.Write("second.bmp", WriteBmp(second));
    RunScript(
        "cls 255\nshape 1 \"first\"\nshp 1 0 0\nlet #9 0\nshp 1 5 0\nshape 1 \"second\"\nshp 1 10 0\n"
        "let #9 16711935\nshp 1 15 0\nlet #9 0\nshp 1 -2 1\nshp 1 18 -1");

    Bitmap a, b;
    DecodeBmp(WriteBmp(first), a);
    DecodeBmp(WriteBmp(second), b);
    Bitmap expected;
    expected.FillColour = 0xFFFF0000u;  // "cls 255": red
    expected.SetSize(Screen.Width, Screen.Height);
    const struct {
        const Bitmap& picture;
        int x, y;
        uint32_t key;
    } draws[] = {{a, 0, 0, Magenta},  {a, 5, 0, Black},  {b, 10, 0, Black},
                 {b, 15, 0, Magenta}, {b, -2, 1, Black}, {b, 18, -1, Black}};
    for (const auto& d : draws) DrawKeyed(expected, d.x, d.y, d.picture, 0, 0, 4, 2, d.key);
    EXPECT_EQ(Screen.Pixels, expected.Pixels);
}
}  // namespace
