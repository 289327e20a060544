// Stepping back shows the pictures that the run loaded, not what their files hold now: a picture
// changed, deleted or damaged while the run is stopped leaves every step back and every step
// forward again as the first pass saw it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BmpWriter.h"
#include "Unit5.h"
#include "WorkingFolder.h"
#include "run/DebugRun.h"
#include "run/StartValues.h"

namespace {
using Kind = RunOutcome::Kind;

// Lines from 0: each picture is loaded twice, once before a frame and once after it, so that a
// step back replays loads both from the event's start and from a frame's snapshot.
const char* const PictureScript =
    "shape 1 \"ball\"\n"    // 0
    "fig \"back\" 0 0 1\n"  // 1
    "shp 1 2 2\n"           // 2
    "pause 10\n"            // 3
    "fig \"back\" 4 0 1\n"  // 4
    "shape 1 \"ball\"\n"    // 5
    "shp 1 5 1\n"           // 6
    "pause 10\n"            // 7
    "let #1 1\n"            // 8
    "end\n";                // 9
const int32_t LastStop = 8;

std::string Picture(int width, int height, uint32_t first) {
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    for (int i = 0; i < width * height; ++i) spec.pixels.push_back(i % 3 == 0 ? 0xFF00FF : first + 0x010203u * i);
    return WriteBmp(spec);
}

struct Seen {
    int32_t line;
    std::vector<uint32_t> screen, slot;
};

Seen Now(const DebugRun& debug) { return {debug.View().line, Screen.Pixels, Shapes[1].Pixels}; }

void ExpectAsSeen(const DebugRun& debug, const Seen& seen) {
    EXPECT_EQ(debug.View().line, seen.line);
    EXPECT_TRUE(Screen.Pixels == seen.screen) << "the screen before line " << seen.line;
    EXPECT_TRUE(Shapes[1].Pixels == seen.slot) << "slot 1 before line " << seen.line;
}

// Runs the script to its last stop, does `change` to the files, then steps back to the first stop
// and forward again to the last, each stop as the first pass saw it.
void ExpectThePastAsItWas(const std::string& ball, const std::string& back,
                          const std::function<void(const WorkingFolder&)>& change) {
    WorkingFolder folder;
    folder.Write("ball.bmp", ball);
    folder.Write("back.bmp", back);
    WindowStartValues();
    Script.SetText(PictureScript);
    DebugRun debug;
    for (int32_t line = 0; line <= LastStop; ++line) debug.SetBreakpoint(line);

    std::vector<Seen> first;
    RunOutcome outcome = debug.Run({ScriptEvent::Kind::Start});
    for (; outcome.kind == Kind::Paused && outcome.line < LastStop; outcome = debug.Continue())
        first.push_back(Now(debug));
    ASSERT_EQ(outcome.kind, Kind::Paused) << outcome.text;
    first.push_back(Now(debug));
    change(folder);

    for (int i = static_cast<int>(first.size()) - 2; i >= 0; --i) {
        outcome = debug.StepBack();
        ASSERT_EQ(outcome.kind, Kind::Paused) << "step back to stop " << i << ": " << outcome.text;
        ExpectAsSeen(debug, first[i]);
    }
    for (std::size_t i = 1; i < first.size(); ++i) {
        outcome = debug.Step();
        ASSERT_EQ(outcome.kind, Kind::Paused) << "step to stop " << i << ": " << outcome.text;
        ExpectAsSeen(debug, first[i]);
    }
}

TEST(StepBack, ThePastShowsThePicturesThatTheRunLoadedWhateverBecameOfTheirFiles) {
    const std::string ball = Picture(3, 2, 0x102030), back = Picture(8, 5, 0x405060);
    const struct {
        const char* what;
        std::function<void(const WorkingFolder&)> change;
    } cases[] = {
        {"changed in its pixels and in its size",
         [](const WorkingFolder& f) {
             f.Write("ball.bmp", Picture(5, 4, 0x708090));
             f.Write("back.bmp", Picture(8, 5, 0xA0B0C0));
         }},
        {"deleted",
         [](const WorkingFolder&) {
             std::filesystem::remove("ball.bmp");
             std::filesystem::remove("back.bmp");
         }},
        {"damaged",
         [&](const WorkingFolder& f) {
             f.Write("ball.bmp", ball.substr(0, ball.size() - 7));
             f.Write("back.bmp", back.substr(0, 40));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectThePastAsItWas(ball, back, c.change);
    }
}
}  // namespace
