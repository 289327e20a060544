// The shapes of level 2 on an 8 by 6 screen or back buffer: operands, clipping at every edge and far
// beyond it, colours; "pget"; and the same words in a script that does not ask for level 2.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "PixelSupport.h"
#include "TestSupport.h"
#include "fuzz/RunWays.h"
#include "graphics/BackBuffer.h"
#include "graphics/ShapeDrawing.h"

namespace {
// Each script starts on a white 8 by 6 screen and back buffer.
const std::string Start = "] kelvo 2\ntela 8 6\ncls 16777215\nbuffer on\ncls 16777215\nbuffer\n";

// '.' white, 'R' red, 'G' green, 'B' blue, 'K' black.
uint32_t PixelOf(char c) {
    switch (c) {
    case 'R': return RedPixel;
    case 'G': return GreenPixel;
    case 'B': return BluePixel;
    case 'K': return BlackPixel;
    default: return WhitePixel;
    }
}

std::vector<std::string> Rows(const Bitmap& b) {
    std::vector<std::string> rows;
    for (int y = 0; y < b.Height; ++y) {
        std::string row;
        for (int x = 0; x < b.Width; ++x) {
            const char* letters = "RGBK.";
            char shown = '?';
            for (const char* c = letters; *c; ++c)
                if (PixelOf(*c) == b.At(x, y)) shown = *c;
            row += shown;
        }
        rows.push_back(row);
    }
    return rows;
}

const std::vector<std::string> White = {"........", "........", "........", "........", "........", "........"};

struct ShapeCase {
    const char* script;              // after Start
    std::vector<std::string> drawn;  // the target's rows: the back buffer while "buffer on" is in force
};

// clang-format off
const ShapeCase ShapeCases[] = {
    // dot: corners and middle; every edge and far beyond; registers and names; absent operands are 0.
    {"dot 0 0 255\ndot 7 5 65280\ndot 3 2 16711680",
     {"R.......", "........", "...B....", "........", "........", ".......G"}},
    {"dot -1 0 255\ndot 8 0 255\ndot 0 -1 255\ndot 0 6 255\ndot 2147483647 -2147483648 255", White},
    {"let #10 3\nvar #11 y\nlet y 4\nlet #12 255\ndot #10 y #12",
     {"........", "........", "........", "........", "...R....", "........"}},
    {"dot\ndot 2\ndot 4 1 12abc\ndot 6 1 33554687",  // a colour's top byte is ignored
     {"K.K.....", "....K.R.", "........", "........", "........", "........"}},
    // line: both ends, either direction, slopes rounded to the nearest pixel.
    {"line 1 1 6 1 255\nline 2 5 2 3 65280",
     {"........", ".RRRRRR.", "........", "..G.....", "..G.....", "..G....."}},
    {"line 0 0 7 2 255", {"RR......", "..RRRR..", "......RR", "........", "........", "........"}},
    {"line 7 2 0 0 255", {"RR......", "..RRRR..", "......RR", "........", "........", "........"}},
    {"line 3 3 3 3 255", {"........", "........", "........", "...R....", "........", "........"}},
    // line clipped: through every edge, far beyond, wholly outside.
    {"line -10 -10 20 20 255", {"R.......", ".R......", "..R.....", "...R....", "....R...", ".....R.."}},
    {"line -2147483648 3 2147483647 3 65280\nline 6 2147483647 6 -2147483648 255",
     {"......R.", "......R.", "......R.", "GGGGGGRG", "......R.", "......R."}},
    {"line -5 -1 20 -1 255\nline 8 0 8 5 255\nline -1 6 9 6 255\nline -1 0 -1 5 255", White},
    // box: filled; every edge; nothing when a side is 0 or less; the largest sizes.
    {"box 1 1 3 2 255", {"........", ".RRR....", ".RRR....", "........", "........", "........"}},
    {"box -2 -2 4 3 255\nbox 6 4 5 5 65280", {"RR......", "........", "........", "........", "......GG", "......GG"}},
    {"box 1 1 0 3 255\nbox 1 1 3 -2 255\nbox -2147483648 -2147483648 2147483647 2147483647 255", White},
    {"box 0 0 2147483647 2147483647 16711680", {"BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB"}},
    // rect: the outline; one pixel and one row; outlines past the edges show only what is inside.
    {"rect 1 1 4 3 255\nrect 6 4 1 1 65280\nrect 5 5 3 1 16711680",
     {"........", ".RRRR...", ".R..R...", ".RRRR...", "......G.", ".....BBB"}},
    {"rect -1 -1 10 8 255\nrect 0 0 0 5 255", White},
    {"rect -1 -1 9 7 255", {".......R", ".......R", ".......R", ".......R", ".......R", "RRRRRRRR"}},
    // disc: radius 0 is one pixel; each row as wide as the circle of radius r + 1/2 allows.
    {"disc 3 3 2 255\ndisc 7 0 0 65280\ndisc 0 0 -1 255",
     {".......G", "..RRR...", ".RRRRR..", ".RRRRR..", ".RRRRR..", "..RRR..."}},
    {"disc 0 0 2 255\ndisc 7 5 1 65280", {"RRR.....", "RRR.....", "RR......", "........", "......GG", "......GG"}},
    {"disc 3 2 2147483647 255", {"RRRRRRRR", "RRRRRRRR", "RRRRRRRR", "RRRRRRRR", "RRRRRRRR", "RRRRRRRR"}},
    {"disc -2147483648 0 2147483647 255\ndisc 3 -3 2 255\ndisc 3 9 2 255", White},
    // circle: the outline of the same disc, clipped the same way.
    {"circle 3 3 2 255\ncircle 6 1 0 65280", {"........", "..RRR.G.", ".R...R..", ".R...R..", ".R...R..", "..RRR..."}},
    {"circle 1 1 1 255\ncircle 0 5 2 65280", {"RRR.....", "R.R.....", "RRR.....", "GG......", "..G.....", "..G....."}},
    {"circle 3 2 2147483647 255\ncircle -2147483648 -2147483648 2147483647 255\ncircle 3 2 -1 255", White},
    // Drawn on the back buffer while "buffer on" is in force; shown by "buffer".
    {"buffer on\nbox 0 0 2 2 255\ndot 7 5 65280\nline 0 5 3 5 16711680\ncircle 5 2 1 255",
     {"RR......", "RR..RRR.", "....R.R.", "....RRR.", "........", "BBBB...G"}},
};
// clang-format on

// The screen a script leaves, and the back buffer while "buffer on" is in force: its screen stays white.
TEST(Shapes, DrawOnTheTargetClipped) {
    for (RunWay way : EveryRunWay) {
        const ScopedRunWay ways(way);
        for (const ShapeCase& c : ShapeCases) {
            SCOPED_TRACE(std::string(NameOf(way)) + ": " + c.script);
            RunScript(Start + c.script);
            EXPECT_EQ(Rows(BufferMode ? BackBuffer() : Screen), c.drawn);
            if (BufferMode) EXPECT_EQ(Rows(Screen), White);
            else EXPECT_EQ(Rows(BackBuffer()), White);
            if (BufferMode) {
                RunScript(Start + c.script + "\nbuffer");
                EXPECT_EQ(Rows(Screen), c.drawn);
            }
        }
    }
}

// A line clipped at any place draws exactly the pixels of the same line on a larger picture.
TEST(Shapes, ClippedLinesKeepTheirPixels) {
    const int64_t ends[][4] = {{-7, 2, 12, 4}, {3, -9, 5, 14}, {-20, -3, 30, 9}, {10, 10, -3, -1},
                               {9, -2, -4, 7}, {-1, 1, 9, 2},  {2, 7, 4, -8}};
    for (const auto& e : ends) {
        Bitmap big;
        big.SetSize(48, 48);
        DrawLine(big, e[0] + 20, e[1] + 20, e[2] + 20, e[3] + 20, RedPixel);
        Bitmap small;
        small.SetSize(8, 6);
        DrawLine(small, e[0], e[1], e[2], e[3], RedPixel);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(small.At(x, y), big.At(x + 20, y + 20)) << e[0] << " " << x << "," << y;
    }
}

struct PgetCase {
    const char* script;  // after Start
    int32_t colour;      // register 10 afterwards
};

// clang-format off
const PgetCase PgetCases[] = {
    {"dot 2 3 255\npget #10 2 3", 255},
    {"cls 65280\npget #10 7 5", 65280},
    {"cls 33554687\npget #10 0 0", 255},  // the colour shown, without the top byte
    {"var #11 x\nlet x 4\nbox 4 0 1 1 16711680\npget #10 x", 16711680},
    {"var #12 got\ncls 255\npget got 1 1\nlet #10 #12", 255},
    {"pget #10 -1 0", -1},
    {"pget #10 8 0", -1},
    {"pget #10 0 -1", -1},
    {"pget #10 0 6", -1},
    {"pget #10 -2147483648 2147483647", -1},
    // What the screen shows, not the back buffer, until "buffer" shows it.
    {"buffer on\ncls 255\npget #10 1 1", 16777215},
    {"buffer on\ncls 255\nbuffer\npget #10 1 1", 255},
    // Without a register nothing is written; an absent X or Y is 0.
    {"let #10 7\ndot 0 0 255\npget", 7},
    {"let #10 7\ndot 0 0 255\npget ,0 0", 7},
    {"dot 0 0 65280\npget #10", 65280},
};
// clang-format on

TEST(Shapes, PgetReadsWhatTheScreenShows) {
    for (const PgetCase& c : PgetCases) {
        SCOPED_TRACE(c.script);
        RunScript(Start + c.script);
        EXPECT_EQ(Registers[10], c.colour);
    }
}

TEST(Shapes, PgetOfAScreenNotYetDrawnOnIsWhite) {
    RunScript("] kelvo 2\npget #10 511 319\npget #11 512 0");
    EXPECT_EQ(Registers[10], 16777215);
    EXPECT_EQ(Registers[11], -1);
    EXPECT_TRUE(Screen.Empty());
}

// What a run leaves that a script or the user can see.
struct RunEnd {
    std::vector<uint32_t> screen, back;
    std::array<int32_t, RegisterCount + 1> registers;
    bool bufferMode;
    bool operator==(const RunEnd&) const = default;
};

RunEnd RunToEnd(const std::string& script) {
    RunScript(script);
    return {Screen.Pixels, BackBuffer().Pixels, Registers, BufferMode};
}

// Every word of level 2, with operands that would draw and write; the opting-in line comes first.
const std::string EveryWord =
    "cls 16777215\nlet #10 5\ndot 1 1 255\nline 0 0 9 9 255\nbox 2 2 5 5 255\nrect 1 1 8 8 65280\n"
    "disc 20 20 6 255\ncircle 30 30 6 255\npget #10 1 1\nbuffer on\nbox 0 0 9 9 255\npget #11 0 0\nbuffer\n";

TEST(Shapes, WithoutLevelTwoTheWordsDoNothing) {
    // The same script with every word of level 2 replaced by a word outside the table.
    std::string unknown = EveryWord;
    for (const char* word : {"dot ", "line ", "box ", "rect ", "disc ", "circle ", "pget "})
        for (std::size_t at = 0; (at = unknown.find(word, at)) != std::string::npos;)
            unknown.replace(at, std::strlen(word) - 1, "nope");
    const RunEnd before = RunToEnd(unknown);
    EXPECT_EQ(before.registers[10], 5);
    EXPECT_NE(RunToEnd("] kelvo 2\n" + EveryWord), before);  // the words draw at level 2
    // No opting-in line, one after the first command, or one that is not exactly it.
    for (const std::string head : {"", "cls 16777215\n] kelvo 2\n", "]kelvo 2\n", "] Kelvo 2\n", "] kelvo 2.\n",
                                   "] kelvo 3\n", " ] kelvo 2\n"}) {
        for (RunWay way : EveryRunWay) {
            const ScopedRunWay ways(way);
            SCOPED_TRACE(head + " " + NameOf(way));
            EXPECT_EQ(RunToEnd(head + EveryWord), before);
        }
    }
}
}  // namespace
