// The page's status line: what happened goes to the status line's rules, which give the one text
// to show.
#include <emscripten.h>

#include <string>
#include <vector>

#include "interpreter/ScriptLines.h"
#include "run/StatusLineState.h"
#include "web/glue/SectionBits.h"

namespace {
StatusLineState status;
std::string shown;

// The sections of `bits`, in the order of the bits.
std::vector<std::string> SectionLabels(int bits) {
    const struct {
        int bit;
        HandlerLabel label;
    } sections[] = {{LeftClick, LeftClickLabel},
                    {RightClick, RightClickLabel},
                    {Key, KeyLabel},
                    {MouseMove, MouseMoveLabel},
                    {Timer, TimerLabel}};
    std::vector<std::string> labels;
    for (const auto& s : sections)
        if (bits & s.bit) labels.emplace_back(HandlerLabelTexts[s.label]);
    return labels;
}
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* KelvoStatusText() {
    shown = status.Text();
    return shown.c_str();
}

// Lines run: the sections of `bits`, then the main program when MainHalted is among them; the main
// program alone when no section is.
EMSCRIPTEN_KEEPALIVE void KelvoStatusRunning(int bits) {
    std::vector<std::string> labels = SectionLabels(bits);
    if (labels.empty()) return status.ShowRunning();
    status.ShowSections(std::move(labels), (bits & MainHalted) != 0);
}

EMSCRIPTEN_KEEPALIVE void KelvoStatusLinesOver() { status.LinesOver(); }
EMSCRIPTEN_KEEPALIVE void KelvoStatusStopped(const char* text) { status.ShowStopped(text); }
EMSCRIPTEN_KEEPALIVE void KelvoStatusMainOver(const char* text) { status.MainOver(text); }
EMSCRIPTEN_KEEPALIVE void KelvoStatusRunOver() { status.RunOver(); }
EMSCRIPTEN_KEEPALIVE void KelvoStatusError(int line, const char* text) { status.ShowError(line, text); }
EMSCRIPTEN_KEEPALIVE void KelvoStatusEdited() { status.ScriptEdited(); }
EMSCRIPTEN_KEEPALIVE void KelvoStatusFinding(int line, const char* text) { status.ShowFinding(line, text); }
EMSCRIPTEN_KEEPALIVE void KelvoStatusFocus(int editorShownWithoutFocus, int keysToScript) {
    status.ShowFocus(editorShownWithoutFocus != 0, keysToScript != 0);
}
}
