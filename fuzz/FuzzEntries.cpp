// The fuzzing entry points. The line budget uses the interpreter's line hook, called every few lines
// (a number taken from the input) after the same lines by every way of running them.
#include "fuzz/FuzzEntries.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "Unit5.h"
#include "app/ScriptFile.h"
#include "events/Sections.h"
#include "fuzz/RunWays.h"
#include "fuzz/ScriptState.h"
#include "graphics/BmpEncoder.h"
#include "graphics/BmpReader.h"
#include "interpreter/LineHook.h"
#include "interpreter/Runner.h"
#include "run/RunGuarded.h"
#include "run/StartValues.h"

namespace {
void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

bool Consistent(const Bitmap& b) {
    return b.Width >= 0 && b.Height >= 0 && b.Pixels.size() == static_cast<std::size_t>(b.Width) * b.Height;
}

struct OutOfLines {};
int linesLeft = 0;

// Called every `every` lines. A line costs more while the screen and the back buffer are large,
// since drawing on them takes longer: a script cannot spend minutes filling pictures of 16 million
// pixels.
class LineCounter : public LineHook {
public:
    explicit LineCounter(int every) : every_(every) {}
    void Call() override {
        constexpr std::size_t StartPixels = 512 * 320;
        linesLeft -= every_ * (1 + static_cast<int>((Screen.Pixels.size() + BackBufferPixelCount()) / StartPixels / 2));
        if (linesLeft <= 0) throw OutOfLines{};
    }

private:
    int every_;
};

// Runs `what` with a fresh budget; an error or the end of the budget ends it, as an error box
// or an interrupt would. Gives the error's text, or empty.
template <class F>
std::string WithBudget(F what) {
    linesLeft = RunLineBudget;
    std::string error;
    try {
        what();
    } catch (const ScriptError& e) {
        error = e.what();
    } catch (const OutOfLines&) {}
    Require(NextLine >= 0, "NextLine is never negative");
    return error;
}

// The script run from a fresh state, then a mouse press, a move, a key press and a timer tick, one
// way; the hook every `hookLines` lines, each line counting one.
ScriptState RunEveryPart(const std::string& text, RunWay way, int hookLines) {
    WindowStartValues();
    const ScopedRunWay runWay(way);
    Script.SetText(text);
    LineCounter counter(hookLines);
    ScopedLineHook everyFewLines(counter, hookLines, 1);
    std::vector<std::string> errors;
    errors.push_back(WithBudget([] { RunFromStart(); }));
    errors.push_back(WithBudget([] { MouseDownEvent(LeftButton | RightButton, 10, -20); }));
    errors.push_back(WithBudget([] { MouseMoveEvent(-3, 300); }));
    errors.push_back(WithBudget([] { KeyDownEvent(65); }));
    errors.push_back(WithBudget([] { TimerTickEvent(); }));
    Require(Consistent(Screen) && Consistent(BackBuffer()), "the screen and the back buffer are whole");
    for (const Bitmap& slot : Shapes) Require(Consistent(slot), "every sprite slot is whole");
    ScriptState state = TakeScriptState();
    state.errors = std::move(errors);
    return state;
}
}  // namespace

const char* FuzzPictureFolder() { return KELVO_SOURCE_DIR "/examples"; }

void FuzzScriptFile(const uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = DecodeScript(bytes);
    Require(DecodeScript(EncodeScript(text)) == text, "a file the program wrote reads back as the same text");
    Require(ScriptTextFromFileBytes(std::string_view(bytes.data(), size)) == InterpreterText(text),
            "the command line reads the text that the window runs");
    ScriptLines lines;
    lines.SetText(InterpreterText(text));
    Require(lines.Count() >= 0 && lines.Line(lines.Count()).empty(), "the line past the end is empty");
    for (int32_t i = 0; i < lines.Count(); ++i) {
        Require(lines.Line(i).size() <= MaxLineLength, "a line is cut at the longest line");
        const DecodedLine& d = lines.Decoded(i);
        Require(d.Text == lines.Line(i), "a decoded line holds its text");
    }
}

void FuzzRunScript(const uint8_t* data, std::size_t size) {
    const std::string text = ScriptTextFromFileBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    // 1 to 64 lines between two calls of the hook: compiled loops leave the machine code at every
    // count, and go round in it between.
    const int hookLines = 1 + static_cast<int>(size % 64);
    const ScriptState general = RunEveryPart(text, RunWay::General, hookLines);
    for (const RunWay way : {RunWay::FastForms, RunWay::Native}) {
        const std::string difference = FirstDifference(RunEveryPart(text, way, hookLines), general);
        if (!difference.empty())
            std::fprintf(stderr, "%s against the general way: %s\n", NameOf(way), difference.c_str());
        Require(difference.empty(), "every way of running lines ends in the state that the general way gives");
    }
}

void FuzzBmp(const uint8_t* data, std::size_t size) {
    Bitmap into;
    into.SetSize(2, 3);
    into.Fill(0xFF123456u);
    try {
        DecodeBmp(std::string_view(reinterpret_cast<const char*>(data), size), into);
    } catch (const ScriptError&) {
        Require(into.Width == 2 && into.Height == 3 && into.Pixels.size() == 6 && into.Pixels[5] == 0xFF123456u,
                "a picture that fails to load leaves the slot as it was");
        return;
    }
    Require(Consistent(into), "a loaded picture is whole");
    Require(size == 0 ? into.Empty() : !into.Empty(), "only an empty file empties the slot");
    for (uint32_t p : into.Pixels) Require((p >> 24) == 0xFF, "every pixel is opaque");
    // What Kelvo writes, its reader reads back pixel for pixel, at every depth it writes.
    if (into.Empty() || into.Pixels.size() > 65536) return;
    for (const int wanted : {1, 4, 8, 24, 32}) {
        Bitmap back;
        DecodeBmp(EncodeBmp(into, DepthToWrite(into, wanted)), back);
        Require(back.Width == into.Width && back.Height == into.Height && back.Pixels == into.Pixels,
                "a picture written reads back the same");
    }
}
