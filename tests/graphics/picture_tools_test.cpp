// The picture editor's tools on plain bitmaps, each drawn from a few rows of text (PictureRows.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PictureRows.h"
#include "graphics/PictureStroke.h"
#include "graphics/PictureTools.h"

namespace {
// Draws lines, shapes and fills on small bitmaps, and flips, turns, cuts and resizes them,
// comparing the outcome with rows of text in which x is black, k the key colour and a dot white.
// Blank supplies the white ground. The last test drives a PictureStroke along a path with six
// tools and holds the changes of each step against the area the stroke reports.
Bitmap Blank(int w, int h) { return Picture(std::vector<std::string>(h, std::string(w, '.'))); }

TEST(PictureTools, Shapes) {
    Bitmap b = Blank(5, 4);
    // Each column takes the nearest row: at x 2 the exact height is 1.5 and the pixel goes to row
    // 2, at x 3 it is 2.25 and goes there too.
    DrawLine(b, 0, 0, 4, 3, BlackPixel);
    EXPECT_EQ(Rows(b), (std::vector<std::string>{"x....", ".x...", "..xx.", "....x"}));
    b = Blank(5, 4);
    DrawLine(b, -3, 1, 9, 1, BlackPixel);  // clipped at both ends
    EXPECT_EQ(Rows(b), (std::vector<std::string>{".....", "xxxxx", ".....", "....."}));
    b = Blank(5, 4);
    // The corners may come in any order and both belong to the rectangle: columns 1 to 4, rows 0
    // to 3.
    DrawRectangle(b, 4, 3, 1, 0, BlackPixel, false);
    EXPECT_EQ(Rows(b), (std::vector<std::string>{".xxxx", ".x..x", ".x..x", ".xxxx"}));
    DrawRectangle(b, 2, 1, 3, 2, Key, true);
    EXPECT_EQ(Rows(b), (std::vector<std::string>{".xxxx", ".xkkx", ".xkkx", ".xxxx"}));
    b = Blank(7, 5);
    // The centre is pixel 3, 2 and the half axes are 3.5 and 2.5. Pixel 0, 0 gives 9/12.25 +
    // 4/6.25 = 1.37 and is outside, pixel 1, 0 gives 0.97 and is inside.
    DrawEllipse(b, 0, 0, 6, 4, BlackPixel, false);
    // The pixels whose centres lie within the ellipse that fills the box; the outline is those of
    // them with a neighbour across an edge outside it.
    EXPECT_EQ(Rows(b), (std::vector<std::string>{".xxxxx.", "x.....x", "x.....x", "x.....x", ".xxxxx."}));
    DrawEllipse(b, 0, 0, 6, 4, BlackPixel, true);
    EXPECT_EQ(Rows(b), (std::vector<std::string>{".xxxxx.", "xxxxxxx", "xxxxxxx", "xxxxxxx", ".xxxxx."}));
    b = Blank(9, 9);
    DrawEllipse(b, 0, 0, 8, 8, BlackPixel, false);
    EXPECT_EQ(Rows(b), (std::vector<std::string>{"..xxxxx..", ".x.....x.", "x.......x", "x.......x", "x.......x",
                                                 "x.......x", "x.......x", ".x.....x.", "..xxxxx.."}));
}

TEST(PictureTools, FloodFillKeepsToEdges) {
    const struct {
        const char* what;
        std::vector<std::string> before;
        int x, y;
        uint32_t pixel;
        std::vector<std::string> after;
        int64_t changed;
    } cases[] = {
        {"the whole picture", {"...", "..."}, 1, 1, BlackPixel, {"xxx", "xxx"}, 6},
        {"with the key colour, inside a wall", {".x..", "x.x.", ".x.."}, 1, 1, Key, {".x..", "xkx.", ".x.."}, 1},
        {"no way through a gap on a diagonal", {"..x", ".x.", "x.."}, 0, 0, Key, {"kkx", "kx.", "x.."}, 3},
        {"round a bend", {"....", "xxx.", "....", ".xxx"}, 0, 0, Key, {"kkkk", "xxxk", "kkkk", "kxxx"}, 10},
        {"the same colour: nothing", {"..", ".."}, 0, 0, WhitePixel, {"..", ".."}, 0},
        {"outside the picture: nothing", {"..", ".."}, 5, -1, BlackPixel, {"..", ".."}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap b = Picture(c.before);
        // The result is the number of pixels changed. Round the bend that is 4 + 1 + 4 + 1 = 10.
        EXPECT_EQ(FloodFill(b, c.x, c.y, c.pixel), c.changed);
        EXPECT_EQ(Rows(b), c.after);
    }
}

// The longest pictures Kelvo makes: a fill that recursed a pixel at a time would overflow the stack.
TEST(PictureTools, FloodFillOfTheLongestLines) {
    for (const auto [w, h] : {std::pair{16384, 1}, std::pair{1, 16384}}) {
        Bitmap b = Blank(w, h);
        // The start is the last pixel, so the key colour at 0, 0 shows that the fill ran the whole
        // length.
        EXPECT_EQ(FloodFill(b, w - 1, h - 1, Key), 16384);
        EXPECT_EQ(b.At(0, 0), Key);
    }
}

TEST(PictureTools, FlipsTurnsPartsAndCanvas) {
    const Bitmap b = Picture({"xk.", "..."});
    Bitmap f = b;
    FlipLeftRight(f);
    EXPECT_EQ(Rows(f), (std::vector<std::string>{".kx", "..."}));
    f = b;
    FlipUpDown(f);
    EXPECT_EQ(Rows(f), (std::vector<std::string>{"...", "xk."}));
    // A positive count turns clockwise: the x at the top left goes to the top right, and 3 by 2
    // becomes 2 by 3.
    EXPECT_EQ(Rows(TurnQuarters(b, 1)), (std::vector<std::string>{".x", ".k", ".."}));
    EXPECT_EQ(Rows(TurnQuarters(b, 2)), (std::vector<std::string>{"...", ".kx"}));
    EXPECT_EQ(Rows(TurnQuarters(b, -1)), (std::vector<std::string>{"..", "k.", "x."}));
    EXPECT_EQ(Rows(TurnQuarters(b, 4)), Rows(b));
    EXPECT_EQ(Rows(CopyPart(b, 1, 0, 5, 5)), (std::vector<std::string>{"k.", ".."}));
    EXPECT_TRUE(CopyPart(b, 7, 7, 2, 2).Empty());
    Bitmap c = b;
    ResizeCanvas(c, 4, 3, Key);
    EXPECT_EQ(Rows(c), (std::vector<std::string>{"xk.k", "...k", "kkkk"}));
}
}  // namespace

namespace {
// A view repaints only what a stroke's step touched: every pixel that a step changed lies within it.
TEST(PictureStroke, EachStepChangesOnlyWhatItSaysItTouched) {
    const PictureTool tools[] = {PictureTool::Pencil,    PictureTool::Eraser,  PictureTool::Line,
                                 PictureTool::Rectangle, PictureTool::Ellipse, PictureTool::Fill};
    const int path[][2] = {{9, 9}, {2, 12}, {14, 3}, {5, 5}, {-3, 20}, {10, 10}};
    for (const PictureTool tool : tools) {
        Bitmap b = Blank(16, 16);
        b.Row(8)[0] = BlackPixel;
        PictureStroke stroke(b, tool, Key, true, 4, 4);
        Bitmap last = stroke.Before();
        int changedSteps = 0;
        for (const auto& to : path) {
            // The first round makes no move and compares with Before(), so what the press itself
            // drew is checked too.
            if (&to != &path[0]) stroke.MoveTo(to[0], to[1]);
            int changed = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    if (b.At(x, y) != last.At(x, y)) {
                        // A pixel that a step puts back to its former colour counts as changed as
                        // well, so Touched must hold it.
                        ++changed;
                        EXPECT_TRUE(stroke.Touched().Holds(x, y)) << static_cast<int>(tool) << " at " << x << "," << y;
                    }
            changedSteps += changed > 0;
            last = b;
        }
        // Without this a tool that drew nothing would pass.
        EXPECT_GT(changedSteps, 0) << static_cast<int>(tool);
    }
}
}  // namespace
