// Stepping back is exact: each example, driven by the same events (the start, ticks, presses, a
// key, a move), runs forward N lines and steps back K, one line at a time; every register, name,
// slot and pixel is then as a fresh run of N - K lines leaves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "Unit5.h"
#include "events/Sections.h"
#include "files/ScriptBytes.h"
#include "graphics/PictureFolders.h"
#include "run/DebugRun.h"
#include "run/StartValues.h"
#include "run/StateCopy.h"

namespace {
namespace fs = std::filesystem;
using Kind = RunOutcome::Kind;

const std::string Examples = KELVO_SOURCE_DIR "/examples";

// What the front ends would hand the script, in this order.
const ScriptEvent Events[] = {
    {ScriptEvent::Kind::Start},
    {ScriptEvent::Kind::Tick},
    {ScriptEvent::Kind::MouseDown, LeftButton, 100, 80},
    {ScriptEvent::Kind::Tick},
    {ScriptEvent::Kind::Key, 0, 0, 0, 39},
    {ScriptEvent::Kind::MouseMove, 0, 50, 60},
    {ScriptEvent::Kind::MouseDown, LeftButton | RightButton, 300, 200},
    {ScriptEvent::Kind::MouseDown, LeftButton, 200, 150},
    {ScriptEvent::Kind::Tick},
    {ScriptEvent::Kind::Key, 0, 0, 0, 32},
    {ScriptEvent::Kind::Tick},
};

struct State {
    int32_t line = -1;
    std::array<int32_t, RegisterCount + 1> registers{};
    RegisterNameList names;
    std::vector<Bitmap> pictures;  // the screen, the back buffer and the slots
};

State Now(int32_t line) {
    State s{line, Registers, RegisterNames, {}};
    for (int k = 0; k < PictureCount; ++k) s.pictures.push_back(PictureAt(k));
    return s;
}

// A run of the example with a breakpoint on every line, so that each stop is one line further.
class ExampleRun {
public:
    explicit ExampleRun(const std::string& name) : previous_(fs::current_path()) {
        fs::current_path(Examples);
        PictureFolders.ExamplesFolder = Examples + "/";
        WindowStartValues();
        Script.TakeText(ScriptTextFromFileBytes(ReadScriptFileBytes(name)));
        for (int32_t line = 0; line < Script.Count(); ++line) debug.SetBreakpoint(line);
    }
    ~ExampleRun() { fs::current_path(previous_); }

    // Stops before the line that starts after `lines` lines; false when the events run fewer.
    bool Forward(int64_t lines) {
        int64_t stops = 0;
        for (const ScriptEvent& event : Events) {
            RunOutcome outcome = debug.Run(event);
            while (outcome.kind == Kind::Paused) {
                if (stops++ == lines) return true;
                outcome = debug.Continue();
            }
            if (outcome.kind == Kind::Failed) return false;
        }
        return false;
    }
    DebugRun debug;

private:
    fs::path previous_;
};

void ExpectSame(const State& back, const State& fresh) {
    EXPECT_EQ(back.line, fresh.line);
    for (int r = 1; r <= RegisterCount; ++r) {
        EXPECT_EQ(back.registers[r], fresh.registers[r]) << "register " << r;
        EXPECT_EQ(back.names[r], fresh.names[r]) << "name of register " << r;
    }
    for (int k = 0; k < PictureCount; ++k) {
        const Bitmap& a = back.pictures[k];
        const Bitmap& b = fresh.pictures[k];
        EXPECT_EQ(a.Width, b.Width) << "picture " << k;
        EXPECT_EQ(a.Height, b.Height) << "picture " << k;
        EXPECT_EQ(a.FillColour, b.FillColour) << "picture " << k;
        EXPECT_TRUE(a.Pixels == b.Pixels) << "the pixels of picture " << k << " (0 screen, 1 back buffer, slots)";
    }
}

TEST(StepBack, EveryExampleGoesBackToExactlyWhereAFreshRunIs) {
    // clang-format off
    const struct { const char* example; int64_t forward, back; } cases[] = {
        {"bounce.fnt", 700, 90},
        {"clock.fnt", 190, 70},
        {"game.fnt", 140, 60},
        {"hello.fnt", 900, 120},
        {"keys.fnt", 48, 30},
        {"paint.fnt", 64, 40},
        {"score.fnt", 300, 50},
        {"stars.fnt", 600, 80},
        {"targets.fnt", 190, 80},
    };
    // clang-format on
    std::vector<std::string> covered;
    for (const auto& c : cases) covered.push_back(c.example);
    for (const auto& entry : fs::directory_iterator(Examples)) {
        if (entry.path().extension() != ".fnt") continue;
        EXPECT_NE(std::find(covered.begin(), covered.end(), entry.path().filename().string()), covered.end())
            << entry.path().filename() << " is not in the table";
    }

    for (const auto& c : cases) {
        SCOPED_TRACE(c.example);
        State fresh;
        {
            ExampleRun run(c.example);
            ASSERT_TRUE(run.Forward(c.forward - c.back)) << "the events run fewer lines";
            fresh = Now(run.debug.View().line);
        }
        ExampleRun run(c.example);
        ASSERT_TRUE(run.Forward(c.forward));
        for (int64_t i = 0; i < c.back; ++i) {
            const RunOutcome outcome = run.debug.StepBack();
            ASSERT_EQ(outcome.kind, Kind::Paused) << "step back " << i + 1 << ": " << run.debug.View().refused;
        }
        EXPECT_EQ(LinesRun, c.forward - c.back);
        ExpectSame(Now(run.debug.View().line), fresh);
    }
}
}  // namespace
