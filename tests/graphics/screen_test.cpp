// "cls", "buffer", "tela" and "pause" on the pixels of the screen and the back buffer, and what
// they ask of the window.
#include <gtest/gtest.h>

#include <vector>

#include "GreenPictureTest.h"
#include "PixelSupport.h"
#include "TestSupport.h"
#include "graphics/ScreenCommands.h"
#include "interpreter/Runner.h"

namespace {
// Runs short scripts and checks the screen, the back buffer and the requests made of the window.
// Tables pair a script with its outcome; RunScript executes it, and the tests then read the
// globals it leaves, such as Screen, BackBuffer() and TelaWidth. The window tests go through
// LoadScript and RunMain instead, with a RecordingHost in the global Host to note the calls. Host
// points to a local there, so it is cleared before that local goes.
struct ClsCase {
    const char* script;
    uint32_t screen;  // every pixel of the screen, 0 when it has no picture
    uint32_t back;    // every pixel of the back buffer
};

// clang-format off
const ClsCase ClsCases[] = {
    {"cls", BlackPixel, WhitePixel},  // register 3 starts at 0
    {"let #3 255\ncls", RedPixel, WhitePixel},
    {"let #3 255\ncls 65280", GreenPixel, WhitePixel},
    {"let #3 255\ncls 12abc", BlackPixel, WhitePixel},  // an operand that does not convert is 0
    {"let #10 16711680\ncls #10", BluePixel, WhitePixel},
    {"cls -1", WhitePixel, WhitePixel},          // the top byte of a colour is ignored
    {"cls 33554687", RedPixel, WhitePixel},      // 0x020000FF
    {"buffer on\ncls 255", 0, RedPixel},
    {"buffer on\nlet #3 16711680\ncls", 0, BluePixel},
    {"cls 65280\nbuffer on\ncls 255", GreenPixel, RedPixel},
};
// clang-format on

TEST(Cls, FillsTheDrawingTarget) {
    // A script colour has red in its low byte: 16711680 is 0xFF0000 and comes out blue. Each run
    // starts afresh, so a case can expect a screen without a picture after others drew on it.
    for (const ClsCase& c : ClsCases) {
        SCOPED_TRACE(c.script);
        RunScript(c.script);
        if (c.screen) {
            // The size comes first: a picture without pixels would have no pixel of another colour
            // either.
            ASSERT_EQ(Screen.Width, 512);
            ASSERT_EQ(Screen.Height, 320);
            EXPECT_EQ(CountOther(Screen, c.screen), 0);
        } else {
            EXPECT_TRUE(Screen.Empty());
        }
        EXPECT_EQ(CountOther(BackBuffer(), c.back), 0);
    }
}

struct BufferCase {
    const char* script;
    uint32_t screen;  // 0: the screen has no picture
    bool bufferMode;
};

// clang-format off
const BufferCase BufferCases[] = {
    {"buffer on\ncls 255\nbuffer", RedPixel, false},
    {"buffer on\ncls 255\nbuffer off", RedPixel, false},
    {"buffer on\ncls 255\nbuffer none", RedPixel, false},
    {"buffer on\ncls 255\nbuffer ON", RedPixel, false},
    {"buffer on\ncls 255\nbuffer on", 0, true},
    {"buffer on\ncls 255\nbuffer \"on\"", RedPixel, false},
    {"buffer", WhitePixel, false},                     // a back buffer never drawn on is white
    {"cls 65280\nbuffer", WhitePixel, false},
    {"buffer on\ncls 255\nbuffer\ncls 65280\nbuffer", RedPixel, false},  // flips also when already off
    {"cls 65280\nbuffer on\nbuffer on", GreenPixel, true},
};
// clang-format on

TEST(Buffer, OnlyExactOnSwitchesOnAnythingElseFlips) {
    // A flip copies the back buffer to the screen and leaves it as it was: after cls 255 and a
    // flip, cls 65280 paints the screen green, and the next flip brings the red back. Switching on
    // copies nothing.
    for (const BufferCase& c : BufferCases) {
        SCOPED_TRACE(c.script);
        RunScript(c.script);
        EXPECT_EQ(BufferMode, c.bufferMode);
        if (c.screen) EXPECT_EQ(CountOther(Screen, c.screen), 0);
        else EXPECT_TRUE(Screen.Empty());
    }
}

// The green picture tells kept content from the fill colour.
class TelaTest : public GreenPictureTest {};

TEST_F(TelaTest, GrowingKeepsContentAndFillsWithTheLastClsColour) {
    // The first figure sits in the bottom right corner of the 512 by 320 screen, where a shift or
    // a cut would show. The screen grows in red although blue was cleared last, because that cls
    // went to the back buffer: each bitmap grows in its own colour.
    RunScript("cls 255\nfig \"g\" 510 318 1\nbuffer on\ncls 16711680\nfig \"g\" 0 0 1\ntela 640 480");
    EXPECT_EQ(TelaWidth, 640);
    EXPECT_EQ(TelaHeight, 480);
    ASSERT_EQ(Screen.Width, 640);
    ASSERT_EQ(Screen.Height, 480);
    EXPECT_EQ(Screen.At(511, 319), GreenPixel);
    EXPECT_EQ(CountOther(Screen, RedPixel), 4);
    ASSERT_EQ(BackBuffer().Width, 640);
    ASSERT_EQ(BackBuffer().Height, 480);
    EXPECT_EQ(BackBuffer().At(1, 1), GreenPixel);
    EXPECT_EQ(CountOther(BackBuffer(), BluePixel), 4);
}

TEST_F(TelaTest, ShrinkingLosesWhatItCuts) {
    RunScript("cls 255\nfig \"g\" 0 0 1\nfig \"g\" 200 100 1\ntela 100 50\ntela 512 320");
    EXPECT_EQ(Screen.At(0, 0), GreenPixel);
    // Red, not green: the figure was cut away at 100 by 50, and growing again brings only the fill
    // colour.
    EXPECT_EQ(Screen.At(200, 100), RedPixel);
    EXPECT_EQ(CountOther(Screen, RedPixel), 4);
    EXPECT_EQ(CountOther(BackBuffer(), WhitePixel), 0);  // never cleared: white comes back
}

TEST_F(TelaTest, BeforeAnyDrawingGivesWhiteBitmaps) {
    RunScript("tela 300 200");
    ASSERT_EQ(Screen.Width, 300);
    ASSERT_EQ(Screen.Height, 200);
    EXPECT_EQ(CountOther(Screen, WhitePixel), 0);
    EXPECT_EQ(BackBuffer().Width, 300);
    EXPECT_EQ(BackBuffer().Height, 200);
    RunScript("tela 300 200\ncls 255");
    EXPECT_EQ(Screen.Width, 300);  // "cls" fills the screen control's size
    EXPECT_EQ(CountOther(Screen, RedPixel), 0);
}

TEST_F(TelaTest, ChangesNothingWithoutTwoNonZeroSizes) {
    for (const char* line : {"tela", "tela 640", "tela 0 480", "tela 640 0", "tela x y", "tela 640,,480"}) {
        SCOPED_TRACE(line);
        RunScript(line);
        // A valid size would have given the screen a white picture even before any drawing, so an
        // empty one shows that nothing was made.
        EXPECT_TRUE(Screen.Empty());
        EXPECT_EQ(TelaWidth, 512);
        EXPECT_EQ(TelaHeight, 320);
        EXPECT_EQ(BackBuffer().Width, 512);
        EXPECT_EQ(BackBuffer().Height, 320);
    }
}

TEST_F(TelaTest, SizesBeyondTheLimitOrNegativeAreErrors) {
    // A side may be at most 16384, and the area is limited too: 8192 by 4096 has both sides within
    // the limit but 33554432 pixels.
    for (const char* line :
         {"tela 100000 100000", "tela 16385 10", "tela 10 16385", "tela 8192 4096", "tela -5 100", "tela 100 -1"}) {
        SCOPED_TRACE(line);
        try {
            RunScript(std::string("cls 255\n") + line);
            ADD_FAILURE() << "no error";
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Cannot make a bitmap of ", 0), 0u) << e.what();
        }
        // The error comes before anything is resized, so the sizes and the red pixels are those
        // from before.
        EXPECT_EQ(TelaWidth, 512);
        EXPECT_EQ(Screen.Width, 512);
        EXPECT_EQ(BackBuffer().Width, 512);
        EXPECT_EQ(CountOther(Screen, RedPixel), 0);
    }
    RunScript("tela 16384 1");
    EXPECT_EQ(Screen.Width, 16384);
}

// Records what the interpreter asks of the window.
class RecordingHost : public WindowHost {
public:
    void ScreenChanged() override { ++changed; }
    void ShowScreen() override { ++shown; }
    void ResizeClient(int w, int h) override { resized.push_back({w, h}); }
    void Sleep(int32_t ms) override { sleeps.push_back(ms); }
    void ApplyTimer(bool, uint32_t, bool) override {}
    int changed = 0, shown = 0;
    std::vector<std::pair<int, int>> resized;
    std::vector<int32_t> sleeps;
};

struct HostCase {
    const char* script;
    int changed, shown;
    std::vector<int32_t> sleeps;
};

// A sleep is asked for only when the number is above 0, but the screen is shown in any case.
// Drawing on the screen marks it as changed without showing it, drawing on the back buffer does
// neither, and a flip does both.
const HostCase HostCases[] = {
    {"pause", 0, 1, {}},
    {"pause 0", 0, 1, {}},
    {"pause -5", 0, 1, {}},
    {"pause -2147483648", 0, 1, {}},
    {"pause abc", 0, 1, {}},
    {"pause 30", 0, 1, {30}},
    {"let #10 7\npause #10", 0, 1, {7}},
    {"cls 255", 1, 0, {}},
    {"buffer on\ncls 255", 0, 0, {}},
    {"buffer on", 0, 0, {}},
    {"buffer", 1, 1, {}},
    {"buffer off", 1, 1, {}},
};

TEST(WindowRequests, PauseShowsThenSleepsAndDrawingOnlyMarks) {
    for (const HostCase& c : HostCases) {
        SCOPED_TRACE(c.script);
        RecordingHost host;
        LoadScript(c.script);
        // Set after loading, so that only requests of the run itself are counted.
        Host = &host;
        NextLine = 0;
        Running = true;
        RunMain();
        Host = nullptr;
        EXPECT_EQ(host.changed, c.changed);
        EXPECT_EQ(host.shown, c.shown);
        EXPECT_EQ(host.sleeps, c.sleeps);
    }
}

TEST(WindowRequests, TelaResizesTheClientOnlyForValidSizes) {
    RecordingHost host;
    // The first line resizes, the second has a zero and is passed over, the third throws, so one
    // request is left.
    LoadScript("tela 640 480\ntela 0 100\ntela 100000 100000");
    Host = &host;
    NextLine = 0;
    Running = true;
    EXPECT_THROW(RunMain(), ScriptError);
    Host = nullptr;
    EXPECT_EQ(host.resized, (std::vector<std::pair<int, int>>{{640, 480}}));
}
}  // namespace
