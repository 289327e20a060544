// Scripts run from the command line without a window: the exit status and what reaches the two
// streams, the simulated clock with its timer ticks, the length of a run, where files are found
// and written, and runs that give the same files every time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "ImageFiles.h"
#include "WorkingFolder.h"
#include "cli/HeadlessRun.h"
#include "files/ScriptBytes.h"
#include "graphics/BmpReader.h"

namespace {
namespace fs = std::filesystem;

// What a run leaves for the caller: its exit status and the whole text of both streams.
struct Result {
    int status;
    std::string out, err;
};

// Runs in this process with string streams in place of the real ones. The options are taken by
// value, so setting the mode leaves the caller's copy alone.
Result RunIt(Options o) {
    o.mode = Options::Mode::Headless;
    std::ostringstream out, err;
    const int status = RunHeadless(o, out, err);
    return {status, out.str(), err.str()};
}

// An empty `ms` or `frames` stands for a run without --seconds or --frames. Registers are always
// asked for, so a script's final state can be read from `out`.
Options Script(const std::string& name, std::optional<int64_t> ms = {}, std::optional<int64_t> frames = {}) {
    Options o;
    o.script = name;
    o.milliseconds = ms;
    o.frames = frames;
    o.registers = true;
    return o;
}

// Reads in binary so that bytes compare exactly. A file that cannot be opened gives an empty
// string, not an error.
std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(HeadlessRun, EndsWithItsStatusItsReportAndItsRegisters) {
    // Expected only when the default length cuts the run short. A run ended by --seconds, or by
    // reaching its --frames, leaves the error stream empty.
    const std::string limitNote =
        "kelvo: s.fnt stopped after 10 s of simulated time; --seconds sets the length of a run\n";
    const struct {
        const char* what;
        std::string script;
        // A pause that would pass the time limit ends the run before the lines after it. With
        // `pause 30`, 333 passes take 9990 ms and the next would reach 10020, so #1 stays 333.
        // With five frames allowed, the sixth pass has added to #1 before its pause would show a
        // sixth frame, hence 6.
        std::optional<int64_t> ms, frames;
        int status;
        // Registers at 0 are not printed. #9 starts at a value other than 0, so its line is
        // expected wherever the script does not clear it.
        std::string err, registers;
        // clang-format off
    } cases[] = {
        {"end", "let #10 7\r\nend\r\nlet #10 8\r\n", {}, {}, 0, "", "#9 = 16711935\n#10 = 7\n"},
        {"names, and registers at 0 left out", "var #10 count\nlet count -3\nlet #9 0\n", {}, {}, 0, "", "#10 COUNT = -3\n"},
        {"an error names the file and the line from 1", "let #1 5\r\n\r\ndiv #1 #2\r\nlet #1 6\r\n", {}, {}, 1,
         "s.fnt:3: Division by zero.\n", "#1 = 5\n#9 = 16711935\n"},
        {"a picture that is not there", "shape 1 \"missing\"\r\n", {}, {}, 1, "s.fnt:1: Cannot open file missing.bmp.\n",
         "#9 = 16711935\n"},
        {"an error in the timer's section", "timer on 100\nend\n@timer\nadd #1 1\ndiv #1 #2\nend\n", 1000, {}, 1,
         "s.fnt:5: Division by zero.\n", "#1 = 1\n#9 = 16711935\n"},
        {"stop with no timer to come", "let #1 1\nstop\nlet #1 2\n", {}, {}, 0, "", "#1 = 1\n#9 = 16711935\n"},
        {"an endless loop meets the default length", ":a\npause 30\nadd #1 1\ngoto a\n", {}, {}, 0, limitNote,
         "#1 = 333\n#9 = 16711935\n"},
        {"--seconds ends the main program when the clock would pass it", ":a\nadd #1 1\npause 100\ngoto a\n", 1000, {}, 0,
         "", "#1 = 11\n#9 = 16711935\n"},
        {"--frames ends it before one frame too many", ":a\nadd #1 1\ncls #1\npause 10\ngoto a\n", {}, 5, 0, "",
         "#1 = 6\n#9 = 16711935\n"},
        {"--frames alone still meets the default length, which is named", "cls 255\n:a\npause 50\nadd #1 1\nif< #1 400 a\n",
         {}, 5, 0, "kelvo: s.fnt stopped after 10 s of simulated time, at 1 of 5 frames; --seconds sets the length of a run\n",
         "#1 = 200\n#9 = 16711935\n"},
        {"a pause before any drawing shows no frame",
         "pause 10\nlet #1 1\ncls 255\npause 10\nlet #1 2\ncls 0\npause 10\nlet #1 3\n", {}, 1, 0, "",
         "#1 = 2\n#9 = 16711935\n"},
        {"showing the same picture again is no new frame", "cls 255\npause 10\npause 10\nlet #1 1\ncls 0\npause\nlet #1 2\n",
         {}, 1, 0, "", "#1 = 1\n#9 = 16711935\n"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that no file of one script is found by the next.
        const WorkingFolder folder;
        folder.Write("s.fnt", c.script);
        const Result r = RunIt(Script("s.fnt", c.ms, c.frames));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, c.registers);
    }
}

// The timer's section on the simulated clock, after the main program, up to --seconds.
TEST(HeadlessRun, TimerTicksRunOnTheClockUpToTheLength) {
    // The main program ends at once without taking any time, so #1 counts the runs of the timer's
    // section alone.
    const std::string counter = "timer on 100\nend\n@timer\nadd #1 1\nend\n";
    const struct {
        const char* what;
        std::string script;
        std::optional<int64_t> ms;
        // A tick due exactly at the end counts: a period of 100 gives three by 300 ms and still
        // three by 350. For the section that pauses 250, saved-up ticks would run back to back at
        // 100, 350, 600 and 850 ms and make four; three shows that they are dropped. Changing the
        // interval to 300 at the first tick gives 100, 400, 700 and 1000 ms, so four.
        int ticks;
        // clang-format off
    } cases[] = {
        {"ten periods in a second", counter, 1000, 10},
        {"a tick due at the end still runs", counter, 300, 3},
        {"not before its period", counter, 350, 3},
        {"no --seconds, no ticks", counter, {}, 0},
        {"stop waits for no key but the ticks go on", "timer on 250\nstop\nlet #1 99\n@timer\nadd #1 1\nend\n", 1000, 4},
        {"a section that switches the timer off", "timer on 100\nend\n@timer\nadd #1 1\nif= #1 3 off\nend\n:off\ntimer off\nend\n",
         5000, 3},
        {"a section that outlasts its period does not pile ticks up",
         "timer on 100\nend\n@timer\nadd #1 1\npause 250\nend\n", 1000, 3},
        {"a new interval restarts the period", "timer on 100\nend\n@timer\nadd #1 1\ntimer on 300\nend\n", 1000, 4},
        {"the same interval again keeps it", "timer on 100\nend\n@timer\nadd #1 1\ntimer on 100\nend\n", 1000, 10},
        {"interval 0 never ticks", "timer on 0\nend\n@timer\nadd #1 1\nend\n", 1000, 0},
        {"the main program's pauses count", "timer on 100\npause 450\nend\n@timer\nadd #1 1\nend\n", 1000, 6},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WorkingFolder folder;
        folder.Write("s.fnt", c.script);
        const Result r = RunIt(Script("s.fnt", c.ms));
        EXPECT_EQ(r.status, 0) << r.err;
        // With no ticks #1 stays 0 and its line is left out, so only the line of #9 remains.
        EXPECT_EQ(r.out, (c.ticks ? "#1 = " + std::to_string(c.ticks) + "\n" : "") + "#9 = 16711935\n");
    }
}

TEST(HeadlessRun, ScriptsThatCannotBeReadAreBadUsage) {
    const WorkingFolder folder;
    // One byte over the limit, the smallest size refused. The message below spells the limit out
    // as a number, so a change of the constant must be made there too.
    folder.Write("big.fnt", std::string(MaxScriptFileBytes + 1, 'a'));
    // On Linux a folder can be opened for reading and fails only when read, so it needs a case
    // apart from the missing file.
    fs::create_directory("folder.fnt");
    const std::pair<std::string, std::string> cases[] = {
        {"nope.fnt", "kelvo: Cannot open file nope.fnt.\n"},
        {"folder.fnt", "kelvo: Cannot open file folder.fnt.\n"},
        {"big.fnt", "kelvo: Cannot open file big.fnt: a script file may hold at most 16777216 bytes.\n"},
    };
    for (const auto& [name, err] : cases) {
        const Result r = RunIt(Script(name));
        // Status 2 sets a script that could not be loaded apart from one that failed while
        // running, which gives 1.
        EXPECT_EQ(r.status, 2) << name;
        EXPECT_EQ(r.err, err);
        EXPECT_EQ(r.out, "") << "no registers: nothing ran";
    }
}

TEST(HeadlessRun, PicturesComeFromTheScriptsFolderFilesGoWhereNamed) {
    const WorkingFolder folder;
    // The picture is put only beside the script, so drawing it proves that the lookup reaches the
    // script's folder. The output names are relative as well, but must be taken from the folder
    // the run was started in.
    folder.Write("game/s.fnt", "fig \"ball\" 10 20 1\r\n");
    fs::copy_file(KELVO_SOURCE_DIR "/examples/ball.bmp", "game/ball.bmp");
    const fs::path here = fs::current_path();
    Options o = Script("game/s.fnt");
    o.png = "shot.png";
    o.gif = "out/anim.gif";
    fs::create_directory("out");
    const Result r = RunIt(o);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::current_path(), here) << "the working folder is put back";
    Bitmap ball, want;
    LoadBmpFile(KELVO_SOURCE_DIR "/examples/ball.bmp", ball);
    // The expected screen is built without the script: the default 512 by 320 with the ball copied
    // to (10, 20), the position given to `fig`.
    want.SetSize(512, 320);
    CopyOpaque(want, 10, 20, ball);
    EXPECT_EQ(ReadPng("shot.png").Pixels, want.Pixels);
    EXPECT_TRUE(ReadGif("out/anim.gif").read);
    EXPECT_FALSE(fs::exists("game/shot.png"));
}

TEST(HeadlessRun, ThePngIsTheScreenAtItsSize) {
    const struct {
        std::string script;
        int w, h;
        // Scripts give colours with red in the lowest byte, pixels hold it above green and blue:
        // `cls 255` becomes 0xFFFF0000. In the script that grows the screen from 512 by 320 to 600
        // by 400, the far corner lies in the added area and so shows what that was filled with.
        uint32_t corner, far;  // at (0, 0) and at the far corner
        // clang-format off
    } cases[] = {
        {"end\n", 512, 320, WhitePixel, WhitePixel},  // nothing drawn: the white screen
        {"tela 100 60\ncls 255\n", 100, 60, 0xFFFF0000, 0xFFFF0000},
        {"cls 0xFF00\ntela 600 400\n", 600, 400, 0xFF00FF00, 0xFF00FF00},  // grown in the last "cls" colour
        {"buffer on\ncls 255\ntela 64 32\n", 64, 32, WhitePixel, WhitePixel},  // the back buffer is not the screen
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const WorkingFolder folder;
        folder.Write("s.fnt", c.script);
        Options o = Script("s.fnt");
        o.png = "s.png";
        ASSERT_EQ(RunIt(o).status, 0);
        const Bitmap png = ReadPng("s.png");
        // The size must match before the corners are read, or the far one could lie outside the
        // picture.
        ASSERT_EQ(png.Width, c.w);
        ASSERT_EQ(png.Height, c.h);
        EXPECT_EQ(png.At(0, 0), c.corner);
        EXPECT_EQ(png.At(c.w - 1, c.h - 1), c.far);
    }
}

TEST(HeadlessRun, GivesTheSameFilesEveryTime) {
    const WorkingFolder folder;
    std::string png[2], gif[2];
    for (int i = 0; i < 2; ++i) {
        Options o = Script(KELVO_SOURCE_DIR "/examples/stars.fnt", {}, 60);
        // Each run writes under its own names, so the second cannot pass by leaving the first
        // one's files in place.
        o.png = "s" + std::to_string(i) + ".png";
        o.gif = "s" + std::to_string(i) + ".gif";
        EXPECT_EQ(RunIt(o).status, 0);
        png[i] = FileBytes(o.png);
        gif[i] = FileBytes(o.gif);
    }
    // Guards the comparison below: two missing or nearly empty files would also be equal.
    EXPECT_GT(gif[0].size(), 10000u);
    EXPECT_EQ(png[0], png[1]);
    EXPECT_EQ(gif[0], gif[1]);
}

// bounce.fnt shows a frame every 20 ms of the clock: the flip and the pause show the same picture.
TEST(HeadlessRun, GifHoldsEveryFrameWithItsDelay) {
    const WorkingFolder folder;
    Options o = Script(KELVO_SOURCE_DIR "/examples/bounce.fnt", 2000);
    o.gif = "b.gif";
    o.png = "b.png";
    ASSERT_EQ(RunIt(o).status, 0);
    const GifFile gif = ReadGif("b.gif");
    // 2000 ms at 20 ms a frame makes 100 steps, and the frame at 0 makes 101. The count is
    // asserted because the last frame is read further down.
    ASSERT_EQ(gif.frames.size(), 101u) << "frames at 0, 20, ..., 2000 ms";
    // GIF delays are in hundredths of a second, so 20 ms is 2. The last frame carries the same
    // delay as the others.
    EXPECT_EQ(gif.Delays(), std::vector<int>(101, 2));
    EXPECT_EQ(gif.width, 512);
    EXPECT_EQ(gif.height, 320);
    EXPECT_EQ(gif.frames.back().shown.Pixels, ReadPng("b.png").Pixels) << "the last frame is the final screen";
    // Starts at the second frame, as the first has no earlier picture to differ from. The bound is
    // 1600 pixels against 163840 for the whole screen, so storing full frames would fail here.
    for (std::size_t i = 1; i < gif.frames.size(); ++i)
        EXPECT_LE(gif.frames[i].area.W * gif.frames[i].area.H, 40 * 40) << "only the ball's move is stored";
}
}  // namespace
