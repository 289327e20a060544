// What the page's script calls: the run button's two branches, the mouse, key and timer handlers,
// and the conversions of script files. Every call that runs script lines reports how it ended.
#include <emscripten.h>

#include <unistd.h>
#include <string>

#include "Unit5.h"
#include "events/Sections.h"
#include "files/ScriptBytes.h"
#include "graphics/BmpReader.h"
#include "run/ErrorText.h"
#include "run/MainOverText.h"
#include "run/RunGuarded.h"
#include "run/StartValues.h"
#include "web/glue/EditorText.h"
#include "web/glue/GivenNumbers.h"
#include "web/glue/Interrupt.h"
#include "web/glue/PageHost.h"
#include "web/glue/PageOutcome.h"
#include "web/glue/ScriptPictures.h"

namespace {
std::string errorText;  // the error box's text of the last failed run
int32_t stoppedLine = 0;
std::string scratch;  // the last string handed to the page
}  // namespace

// The error's text and the line where the run stopped are kept for the page's script to ask.
int Told(const RunOutcome& run) {
    ThePage.RunOver();
    if (run.kind == RunOutcome::Kind::Ended || run.kind == RunOutcome::Kind::Halted) return Ended;
    stoppedLine = run.line;
    switch (run.kind) {
    case RunOutcome::Kind::Failed: errorText = run.text; return Failed;
    case RunOutcome::Kind::FrameLimit: return FrameLimit;
    default: return Interrupted;
    }
}

namespace {
// One event handler's script lines, run through the run layer.
template <class Lines>
int PageRunGuarded(Lines lines) {
    ScriptRunStarts();
    return Told(RunGuarded(lines));
}

// Strings go both ways as bytes with a length, in memory that the page allocated on the heap: a
// script may be megabytes long and may hold NUL bytes.
std::string_view Given(const char* bytes, int size) { return GivenBytes(bytes, size); }

const char* Handed(std::string s, int* size) {
    scratch = std::move(s);
    *size = static_cast<int>(scratch.size());
    return scratch.c_str();
}
}  // namespace

int UnknownInput(const std::string& text) {
    RunOutcome refused{RunOutcome::Kind::Failed, -1, "The page gave " + text + ", which Kelvo does not know", {}};
    return Told(refused);
}

extern "C" {

// The start values of a new window; pictures are read from `folder`.
EMSCRIPTEN_KEEPALIVE void KelvoStart(const char* folder) {
    WindowStartValues();
    Host = &ThePage;
    [[maybe_unused]] const int ignored = ::chdir(folder);
}

// The editor's text becomes the script, unless its file would be larger than a script file may be
// (0, and the script stays as it was).
EMSCRIPTEN_KEEPALIVE int KelvoSetScript(const char* utf8, int size) {
    if (size < 0) return 0;
    std::string text = InterpreterTextFromEditor(Given(utf8, size));
    if (!FitsScriptFile(text)) return 0;
    Script.TakeText(std::move(text));
    return 1;
}

EMSCRIPTEN_KEEPALIVE int KelvoLineCount() { return Script.Count(); }

// The run branch of the run button, after the page has hidden the editor.
EMSCRIPTEN_KEEPALIVE int KelvoRun() {
    ScriptRunStarts();
    return Told(RunProgram());
}

// The stop branch: what it resets of the script's state.
EMSCRIPTEN_KEEPALIVE void KelvoReturnToEditor() { ScriptStopped(); }

EMSCRIPTEN_KEEPALIVE int KelvoMouseDown(unsigned held, int x, int y) {
    return PageRunGuarded([=] { MouseDownEvent(GivenButtons(held), GivenCoordinate(x), GivenCoordinate(y)); });
}

EMSCRIPTEN_KEEPALIVE int KelvoMouseMove(int x, int y) {
    return PageRunGuarded([=] { MouseMoveEvent(GivenCoordinate(x), GivenCoordinate(y)); });
}

EMSCRIPTEN_KEEPALIVE int KelvoKeyDown(int virtualKey) {
    const std::optional<uint16_t> key = GivenKey(virtualKey);
    if (!key) return UnknownInput("the key code " + std::to_string(virtualKey));
    return PageRunGuarded([=] { KeyDownEvent(*key); });
}

EMSCRIPTEN_KEEPALIVE int KelvoTimerTick() {
    return PageRunGuarded([] { TimerTickEvent(); });
}

EMSCRIPTEN_KEEPALIVE void KelvoRequestStop() { RequestStop(); }

EMSCRIPTEN_KEEPALIVE const char* KelvoErrorText() { return errorText.c_str(); }

EMSCRIPTEN_KEEPALIVE int KelvoStoppedLine() { return stoppedLine; }

EMSCRIPTEN_KEEPALIVE const char* KelvoMainOverText() {
    scratch = MainOverText();
    return scratch.c_str();
}

EMSCRIPTEN_KEEPALIVE int KelvoTimerEnabled() { return Timer1State.Enabled; }

EMSCRIPTEN_KEEPALIVE int KelvoRegister(int i) { return i >= 1 && i <= RegisterCount ? Registers[i] : 0; }

EMSCRIPTEN_KEEPALIVE void KelvoLimitFrames(double frames) { ThePage.LimitFrames(GivenCount(frames)); }

// The bytes of a script file for the editor's text; their length in *outSize.
EMSCRIPTEN_KEEPALIVE const char* KelvoFileBytes(const char* utf8, int size, int* outSize) {
    return Handed(FileBytesFromEditor(Given(utf8, size)), outSize);
}

EMSCRIPTEN_KEEPALIVE const char* KelvoEditorText(const char* bytes, int size, int* outSize) {
    return Handed(EditorTextFromFileBytes(Given(bytes, size)), outSize);
}

// The pictures that "share" carries: their names, one a line.
EMSCRIPTEN_KEEPALIVE const char* KelvoPictureNames(const char* utf8, int size, int* outSize) {
    std::string lines;
    for (const std::string& name : PicturesNamedIn(Given(utf8, size))) lines += name + '\n';
    return Handed(std::move(lines), outSize);
}

// The limits that the page holds as the desktop does, and their messages.
EMSCRIPTEN_KEEPALIVE double KelvoScriptLimit() { return static_cast<double>(MaxScriptFileBytes); }

EMSCRIPTEN_KEEPALIVE double KelvoPictureLimit() { return static_cast<double>(MaxBmpFileBytes); }

EMSCRIPTEN_KEEPALIVE const char* KelvoScriptLimitText() {
    scratch = ScriptSizeLimitText();
    return scratch.c_str();
}

// The error box's text that refuses a script file `name` as too large, on "load" or on "save".
EMSCRIPTEN_KEEPALIVE const char* KelvoTooLargeText(const char* name, int writing) {
    scratch = ErrorText(TooLargeScriptMessage(name, writing != 0));
    return scratch.c_str();
}
}
