// What the page's script calls: the run button's two branches, the mouse, key and timer handlers,
// and the conversions of script files. Every call that runs script lines reports how it ended.
#include <emscripten.h>

#include <unistd.h>
#include <algorithm>
#include <exception>
#include <string>

#include "Unit5.h"
#include "cli/ErrorText.h"
#include "cli/StartValues.h"
#include "events/Sections.h"
#include "interpreter/Runner.h"
#include "web/glue/EditorText.h"
#include "web/glue/Interrupt.h"
#include "web/glue/PageHost.h"

namespace {
// How a call that ran script lines ended; the page's script knows the same numbers.
enum Outcome { Ended = 0, Failed = 1, Interrupted = 2, FrameLimit = 3 };

std::string errorText;  // the error box's text of the last failed run
int32_t stoppedLine = 0;
std::string scratch;  // the last string handed to the page

// The line that ran last: where a failed or interrupted script stopped.
int32_t LastRunLine() {
    const int32_t i = Script.IndexOf(CurrentParsed);
    if (i >= 0) return i;
    return std::clamp(NextLine - 1, 0, std::max(0, Script.Count() - 1));
}

// One event handler's script lines, with every way out of them turned into an outcome.
template <class Lines>
int RunGuarded(Lines lines) {
    ScriptRunStarts();
    int outcome = Ended;
    try {
        lines();
    } catch (const ScriptInterrupted&) {
        outcome = Interrupted;
    } catch (const FrameLimitReached&) {
        outcome = FrameLimit;
    } catch (const std::exception& e) {
        errorText = ErrorText(e.what());
        outcome = Failed;
    }
    if (outcome != Ended) stoppedLine = LastRunLine();
    ThePage.RunOver();
    return outcome;
}

const char* Handed(std::string s) {
    scratch = std::move(s);
    return scratch.c_str();
}
}  // namespace

extern "C" {

// The start values of a new window; pictures are read from `folder`.
EMSCRIPTEN_KEEPALIVE void KelvoStart(const char* folder) {
    WindowStartValues();
    Host = &ThePage;
    [[maybe_unused]] const int ignored = ::chdir(folder);
}

EMSCRIPTEN_KEEPALIVE void KelvoSetScript(const char* utf8) { Script.TakeText(InterpreterTextFromEditor(utf8)); }

EMSCRIPTEN_KEEPALIVE int KelvoLineCount() { return Script.Count(); }

// The run branch of the run button, after the page has hidden the editor.
EMSCRIPTEN_KEEPALIVE int KelvoRun() {
    return RunGuarded([] {
        BufferMode = false;
        ScanHandlerLabels();
        NextLine = 0;
        Running = true;
        RunMain();
    });
}

// The stop branch: what it resets of the script's state.
EMSCRIPTEN_KEEPALIVE void KelvoReturnToEditor() {
    Timer1State.Enabled = false;
    Running = true;
}

EMSCRIPTEN_KEEPALIVE int KelvoMouseDown(unsigned held, int x, int y) {
    return RunGuarded([=] { MouseDownEvent(held, static_cast<int16_t>(x), static_cast<int16_t>(y)); });
}

EMSCRIPTEN_KEEPALIVE int KelvoMouseMove(int x, int y) {
    return RunGuarded([=] { MouseMoveEvent(static_cast<int16_t>(x), static_cast<int16_t>(y)); });
}

EMSCRIPTEN_KEEPALIVE int KelvoKeyDown(int virtualKey) {
    return RunGuarded([=] { KeyDownEvent(static_cast<uint16_t>(virtualKey)); });
}

EMSCRIPTEN_KEEPALIVE int KelvoTimerTick() {
    return RunGuarded([] { TimerTickEvent(); });
}

EMSCRIPTEN_KEEPALIVE void KelvoRequestStop() { RequestStop(); }

EMSCRIPTEN_KEEPALIVE const char* KelvoErrorText() { return errorText.c_str(); }

EMSCRIPTEN_KEEPALIVE int KelvoStoppedLine() { return stoppedLine; }

EMSCRIPTEN_KEEPALIVE int KelvoTimerEnabled() { return Timer1State.Enabled; }

EMSCRIPTEN_KEEPALIVE int KelvoRegister(int i) { return i >= 1 && i <= RegisterCount ? Registers[i] : 0; }

EMSCRIPTEN_KEEPALIVE void KelvoLimitFrames(double frames) { ThePage.LimitFrames(static_cast<int64_t>(frames)); }

// The bytes of a script file for the editor's text; their length in *size.
EMSCRIPTEN_KEEPALIVE const char* KelvoFileBytes(const char* utf8, int* size) {
    const char* bytes = Handed(FileBytesFromEditor(utf8));
    *size = static_cast<int>(scratch.size());
    return bytes;
}

EMSCRIPTEN_KEEPALIVE const char* KelvoEditorText(const char* bytes, int size) {
    return Handed(EditorTextFromFileBytes(std::string_view(bytes, static_cast<std::size_t>(size))));
}
}
