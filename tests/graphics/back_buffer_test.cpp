// The flip of "buffer" hands the back buffer's memory to the screen; the back buffer gets its
// pixels back only when it is looked at or drawn on, and a whole "cls" of it needs none.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "GreenPictureTest.h"
#include "PixelSupport.h"
#include "TestSupport.h"
#include "interpreter/Runner.h"

namespace {
// Goes on from the state that the lines before left, as the next lines of the same run would.
void RunMoreLines(std::string_view lines) {
    Script.SetText(lines);
    NextLine = 0;
    Running = true;
    RunMain();
}

struct Probe {
    int x, y;
    uint32_t screen, back;
};

struct FlipCase {
    const char* script;  // starts with a red back buffer flipped onto the screen
    Probe probes[3];
};

// "g" is a green 2 by 2 picture drawn at (10, 10); (600, 300) lies outside the first screen.
// clang-format off
const FlipCase FlipCases[] = {
    {"buffer on\nfig \"g\" 10 10 1\nbuffer",  // drawn on after the flip: the flipped pixels are there
     {{0, 0, RedPixel, RedPixel}, {11, 11, GreenPixel, GreenPixel}, {12, 12, RedPixel, RedPixel}}},
    {"fig \"g\" 10 10 1",  // the screen drawn on: the back buffer keeps what was flipped
     {{0, 0, RedPixel, RedPixel}, {11, 11, GreenPixel, RedPixel}, {12, 12, RedPixel, RedPixel}}},
    {"cls 16711680",  // the same with a whole fill of the screen
     {{0, 0, BluePixel, RedPixel}, {11, 11, BluePixel, RedPixel}, {511, 319, BluePixel, RedPixel}}},
    {"cls 16711680\nbuffer",  // the second flip shows the back buffer again
     {{0, 0, RedPixel, RedPixel}, {11, 11, RedPixel, RedPixel}, {511, 319, RedPixel, RedPixel}}},
    {"buffer on\ncls 65280\nbuffer",  // a whole fill of the back buffer
     {{0, 0, GreenPixel, GreenPixel}, {11, 11, GreenPixel, GreenPixel}, {511, 319, GreenPixel, GreenPixel}}},
    {"buffer on\ncls 65280",  // the same, not flipped yet
     {{0, 0, RedPixel, GreenPixel}, {11, 11, RedPixel, GreenPixel}, {511, 319, RedPixel, GreenPixel}}},
    {"buffer\nbuffer\nbuffer on\nfig \"g\" 10 10 1\nbuffer",  // flips with nothing drawn between
     {{0, 0, RedPixel, RedPixel}, {11, 11, GreenPixel, GreenPixel}, {12, 12, RedPixel, RedPixel}}},
    {"tela 640 400",  // each grows with its own fill colour: the screen's white, the back buffer's red
     {{0, 0, RedPixel, RedPixel}, {511, 319, RedPixel, RedPixel}, {600, 300, WhitePixel, RedPixel}}},
    {"tela 640 400\nbuffer on\nfig \"g\" 600 300 1\nbuffer",
     {{0, 0, RedPixel, RedPixel}, {600, 300, GreenPixel, GreenPixel}, {602, 302, RedPixel, RedPixel}}},
};
// clang-format on

class BackBufferTest : public GreenPictureTest {};

TEST_F(BackBufferTest, EveryPictureHoldsWhatTheCopyingFlipWouldHaveLeft) {
    for (const FlipCase& c : FlipCases) {
        SCOPED_TRACE(c.script);
        RunScript("buffer on\ncls 255\nbuffer");
        RunMoreLines(c.script);
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
            EXPECT_EQ(Screen.At(p.x, p.y), p.screen);
            EXPECT_EQ(BackBuffer().At(p.x, p.y), p.back);
        }
    }
}

// A frame of a game: the whole back buffer cleared, drawn on and flipped. No frame copies pixels:
// the two pictures trade their memory at each flip.
TEST_F(BackBufferTest, FramesTradeMemoryInsteadOfCopying) {
    RunScript("cls 0\nbuffer on\ncls 255");
    const uint32_t* first = BackBuffer().Pixels.data();
    const uint32_t* second = Screen.Pixels.data();
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        RunMoreLines("buffer");
        EXPECT_EQ(Screen.Pixels.data(), first);
        EXPECT_EQ(Screen.At(5, 5), frame % 2 ? GreenPixel : RedPixel);
        RunMoreLines(frame % 2 ? "buffer on\ncls 255" : "buffer on\ncls 65280");
        EXPECT_EQ(BackBuffer().Pixels.data(), second);
        std::swap(first, second);
    }
}
}  // namespace
