// The page's debugger: one DebugRun of the run layer that the run button's runs and the events go
// through while breakpoints or watches are set, its moves, and what the debug panel shows of a
// stopped run (as JSON, and the pictures as RGBA bytes). The page decides nothing about stopping.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Unit5.h"
#include "interpreter/Cp1252.h"
#include "run/DebugRun.h"
#include "run/StopText.h"
#include "web/glue/EditorText.h"
#include "web/glue/GivenNumbers.h"
#include "web/glue/Interrupt.h"
#include "web/glue/PageHost.h"
#include "web/glue/PageOutcome.h"

namespace {
// The page's clock: the timer and "pause" stand still on it while the run is stopped.
DebugRun pageDebug([] { return static_cast<int64_t>(emscripten_get_now()); });
std::string handed;             // the last text handed to the page
std::vector<uint32_t> picture;  // the last picture handed to the page, RGBA

// The page's script knows the same numbers.
enum Move { Continue, Step, StepFrame, RunTo, StepBack, FrameBack };

// A stop from the history shows the screen it restored; any stop shows what the script drew.
int Answered(const RunOutcome& run) {
    if (run.kind != RunOutcome::Kind::Paused) return Told(run);
    if (pageDebug.View().restored && !Screen.Empty()) {
        ThePage.ResizeClient(Screen.Width, Screen.Height);
        ThePage.ScreenChanged();
    }
    ThePage.RunOver();
    return Paused;
}

std::string Quoted(std::string_view text) {
    std::string q = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') q += {'\\', c};
        else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            q += escaped;
        } else q += c;
    }
    return q + '"';
}

std::string Field(std::string_view name, const std::string& json) { return Quoted(name) + ":" + json; }

std::string LinesJson(int32_t stopped) {
    std::string json = "[";
    const int32_t first = std::max(0, stopped - StopLinesAround);
    const int32_t last = std::min(Script.Count() - 1, stopped + StopLinesAround);
    for (int32_t i = first; i <= last; ++i)
        json += (i > first ? "," : "") + std::string("{") + Field("line", std::to_string(i)) + "," +
                Field("text", Quoted(Cp1252ToUtf8(Script.Line(i)))) + "}";
    return json + "]";
}

std::string RegistersJson(const StopView& view) {
    std::string json = "[";
    for (const int r : ListedRegisters(view)) {
        const bool changed = std::find(view.changed.begin(), view.changed.end(), r) != view.changed.end();
        const bool watched = pageDebug.Watches().count(r) != 0;
        char swatch[8];
        std::snprintf(swatch, sizeof swatch, "#%06X", PixelFromColour(Registers[r]) & 0xFFFFFFu);
        json += (json.size() > 1 ? "," : "") + std::string("{") + Field("reg", std::to_string(r)) + "," +
                Field("name", Quoted(Cp1252ToUtf8(RegisterNames[r]))) + "," +
                Field("decimal", Quoted(std::to_string(Registers[r]))) + "," +
                Field("hex", Quoted(HexText(Registers[r]))) + "," + Field("swatch", Quoted(swatch)) + "," +
                Field("changed", changed ? "true" : "false") + "," + Field("watched", watched ? "true" : "false") + "}";
    }
    return json + "]";
}

const char* Handed(std::string text) {
    handed = std::move(text);
    return handed.c_str();
}
}  // namespace

extern "C" {

// The breakpoints and watches are handed over whole before every run, event and move.
EMSCRIPTEN_KEEPALIVE void KelvoDebugClear() {
    for (auto it = pageDebug.Breakpoints().begin(); it != pageDebug.Breakpoints().end();)
        pageDebug.ClearBreakpoint((it++)->first);
    for (auto it = pageDebug.Watches().begin(); it != pageDebug.Watches().end();) pageDebug.SetWatch(*it++, false);
}

// A breakpoint on `line` (from 0) with a condition in the editor's text (UTF-8, maybe empty); the
// reason when the condition cannot be read (and no breakpoint is set), else "".
EMSCRIPTEN_KEEPALIVE const char* KelvoDebugBreakpoint(int line, const char* utf8, int size) {
    return Handed(pageDebug.SetBreakpoint(line, InterpreterTextFromEditor(GivenBytes(utf8, size))));
}

// Whether a condition can be read, told as it is set: the reason, or "".
EMSCRIPTEN_KEEPALIVE const char* KelvoDebugCheckCondition(const char* utf8, int size) {
    DebugRun check;
    return Handed(check.SetBreakpoint(0, InterpreterTextFromEditor(GivenBytes(utf8, size))));
}

// What a breakpoint's mark in the margin says under the pointer, for its condition (UTF-8).
EMSCRIPTEN_KEEPALIVE const char* KelvoBreakpointTip(const char* utf8, int size) {
    return Handed(BreakpointTipText(GivenBytes(utf8, size)));
}

EMSCRIPTEN_KEEPALIVE void KelvoDebugWatch(int reg) { pageDebug.SetWatch(reg, true); }

// The run button's run (kind 0) or an input or tick (ScriptEvent::Kind's numbers), through the
// debugger; Paused when it stopped before a line.
EMSCRIPTEN_KEEPALIVE int KelvoDebugEvent(int kind, unsigned held, int x, int y, int key) {
    const std::optional<uint16_t> code = GivenKey(key);
    if (!IsEventKind(kind) || !code)
        return UnknownInput("the event " + std::to_string(kind) + " with the key code " + std::to_string(key));
    ScriptEvent event{static_cast<ScriptEvent::Kind>(kind), GivenButtons(held), GivenCoordinate(x), GivenCoordinate(y),
                      *code};
    ScriptRunStarts();
    return Answered(pageDebug.Run(event));
}

// A move from the stop (Move); `line` is the cursor's line for "to cursor". A move that the page
// never gives leaves the run stopped where it is.
EMSCRIPTEN_KEEPALIVE int KelvoDebugMove(int move, int line) {
    if (move < Continue || move > FrameBack) return UnknownInput("the debugger move " + std::to_string(move));
    ScriptRunStarts();
    switch (move) {
    case Continue: return Answered(pageDebug.Continue());
    case Step: return Answered(pageDebug.Step());
    case StepFrame: return Answered(pageDebug.StepFrame());
    case RunTo: return Answered(pageDebug.RunTo(line));
    case StepBack: return Answered(pageDebug.StepBack());
    default: return Answered(pageDebug.FrameBack());  // the last of the moves, checked above
    }
}

// The condition dialog's question for line `line` (from 0).
EMSCRIPTEN_KEEPALIVE const char* KelvoConditionPrompt(int line) { return Handed(ConditionPromptText(line)); }

// The status line's text after F5 while the run goes on.
EMSCRIPTEN_KEEPALIVE const char* KelvoDebugContinueText() { return Handed(ContinueWhileRunningText()); }

// The page's stop: the stopped event is dropped.
EMSCRIPTEN_KEEPALIVE void KelvoDebugAbandon() { pageDebug.Abandon(); }

EMSCRIPTEN_KEEPALIVE int KelvoDebugStopped() { return pageDebug.Stopped(); }

// What the panel shows of the stopped run: where, the lines around, the registers, the state, and
// the reason a move was refused ("" when none was).
EMSCRIPTEN_KEEPALIVE const char* KelvoDebugView() {
    const StopView& view = pageDebug.View();
    return Handed("{" + Field("line", std::to_string(view.line)) + "," + Field("where", Quoted(StopWhereText(view))) +
                  "," + Field("status", Quoted(StopStatusText(view))) + "," + Field("refused", Quoted(view.refused)) +
                  "," + Field("lines", LinesJson(view.line)) + "," + Field("registers", RegistersJson(view)) + "," +
                  Field("state", Quoted(StopStateText())) + "}");
}

// Picture slot `slot` (1 to 20), or the back buffer for 0, as RGBA bytes of *w by *h pixels
// (0 by 0 for an empty one).
EMSCRIPTEN_KEEPALIVE const uint32_t* KelvoDebugPicture(int slot, int* w, int* h) {
    const Bitmap& b = slot >= 1 && slot <= SlotCount ? Shapes[slot] : BackBuffer();
    *w = b.Empty() ? 0 : b.Width;
    *h = b.Empty() ? 0 : b.Height;
    CanvasBytes(b, picture);
    return picture.data();
}
}
