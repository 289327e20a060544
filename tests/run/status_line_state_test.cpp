// The status line's rules: which message outranks which after a sequence of what happened, and
// the words of each, as both front ends show them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "run/StatusLineState.h"

namespace {
using Step = std::function<void(StatusLineState&)>;

// The steps run in order on a fresh state, and only the text left after the last one is compared,
// word for word.
struct Case {
    const char* what;
    std::vector<Step> steps;
    std::string shown;
};

const std::string Running = "running: stop or Ctrl+C interrupts";
// Handed in by the Over step and expected back unchanged, whereas the running, focus and box texts
// around it are the state's own wording.
const std::string Ended = "main program ended: \"stop\" returns to the editor";
const std::string KeysToScript = "click into the text to type; keys go to the script";
const std::string ClickToType = "click into the text to type";
const std::string Box = "error: OK goes on; Ctrl+C in the box stops the script";

const Step Start = [](StatusLineState& s) { s.ShowRunning(); };
const Step Over = [](StatusLineState& s) { s.MainOver(Ended); };
// Takes away the main program's end message but not an error, which has to stay readable in the
// editor.
const Step Back = [](StatusLineState& s) { s.RunOver(); };
// An edit drops the error but keeps the finding, so the finding shows again once the error no
// longer covers it.
const Step Edit = [](StatusLineState& s) { s.ScriptEdited(); };
// Clears the running message as well as a section's: after a key section and a start, the line is
// empty.
const Step LinesOver = [](StatusLineState& s) { s.LinesOver(); };
const Step BoxUp = [](StatusLineState& s) { s.ScriptBoxShown(); };
const Step Error = [](StatusLineState& s) { s.ShowError(1, "Division by zero."); };
const Step Finding = [](StatusLineState& s) { s.ShowFinding(11, "no label \"loop\" in the script"); };
const Step KeyPressed = [](StatusLineState& s) { s.ShowSections({"@keypr"}); };
// Uncovers what the section's message hid, here the main program's end, so that message must be
// kept while a section runs.
const Step SectionOver = [](StatusLineState& s) { s.SectionOver(); };
// The text shows as it is given; an empty one lifts the hold, and the messages beneath count
// again.
const Step Stopped = [](StatusLineState& s) { s.ShowStopped("stopped at line 3"); };
// The two flags work together: true and false ask for a click, true and true say that keys go to
// the script, and a false first flag shows neither, which lets a finding through again.
const Step WithoutFocus = [](StatusLineState& s) { s.ShowFocus(true, false); };
const Step KeysGoToScript = [](StatusLineState& s) { s.ShowFocus(true, true); };
const Step Focused = [](StatusLineState& s) { s.ShowFocus(false, true); };

TEST(StatusLineState, ShowsTheMessageThatOutranksTheOthers) {
    // Taken together, the cases fix this order: a stop in the debugger or a running section
    // outranks keys going to the script, which outranks an error, then the click to type, then the
    // finding. The box of a failing script outranks a section. A new message needs its place in
    // this order and a case on each side of it.
    const std::vector<Case> cases = {
        {"nothing happened", {}, ""},
        {"the cursor line's finding", {Finding}, "line 12: no label \"loop\" in the script"},
        {"a finding gone", {Finding, [](StatusLineState& s) { s.ShowFinding(3, ""); }}, ""},
        {"a run", {Finding, Start}, Running},
        {"the main program gave control back", {Start, Over}, Ended},
        {"back in the editor", {Start, Over, Back}, ""},
        {"the error outranks the finding", {Finding, Start, Error}, "line 2: Division by zero."},
        {"the error keeps the last word over the main program's end",
         {Start, Error, Over},
         "line 2: Division by zero."},
        {"the error stays in the editor", {Start, Error, Over, Back}, "line 2: Division by zero."},
        {"until the text changes", {Finding, Start, Error, Back, Edit}, "line 12: no label \"loop\" in the script"},
        {"a run that goes well replaces the error", {Start, Error, Back, Start, Over}, Ended},
        {"an error of no line",
         {[](StatusLineState& s) { s.ShowError(-1, "Cannot open file a.fnt."); }},
         "Cannot open file a.fnt."},
        {"the box of a failing script", {Start, BoxUp}, Box},
        {"the box outranks a section", {KeyPressed, BoxUp}, Box},
        {"the error after the box", {Start, BoxUp, Error}, "line 2: Division by zero."},
        {"a section", {Start, Over, KeyPressed}, "running the @keypr section: Ctrl+C stops it"},
        {"the section over", {Start, Over, KeyPressed, SectionOver}, Ended},
        {"sections then the main program",
         {[](StatusLineState& s) {
             // The second argument adds "then the main program". What Ctrl+C stops is then "them",
             // where a single section alone has "it".
             s.ShowSections({"@btlft", "@keypr"}, true);
         }},
         "running the @btlft and @keypr sections, then the main program: Ctrl+C stops them"},
        {"lines over", {KeyPressed, Start, LinesOver}, ""},
        {"the debugger holds the run", {Start, Stopped}, "stopped at line 3"},
        {"the debugger outranks where keys go", {Start, KeysGoToScript, Stopped}, "stopped at line 3"},
        {"a move goes on", {Start, Stopped, [](StatusLineState& s) { s.ShowStopped(""); }, Over}, Ended},
        {"keys go to the script", {Start, Over, Back, KeysGoToScript}, KeysToScript},
        {"keys to the script outrank the error", {Start, Error, Back, KeysGoToScript}, KeysToScript},
        {"a section outranks where keys go",
         {KeysGoToScript, KeyPressed},
         "running the @keypr section: Ctrl+C stops it"},
        {"the editor without the focus", {Start, Over, Back, WithoutFocus}, ClickToType},
        {"that outranks the finding", {Finding, WithoutFocus}, ClickToType},
        {"the error outranks a click to type", {Start, Error, Back, WithoutFocus}, "line 2: Division by zero."},
        {"the focus back", {Finding, WithoutFocus, Focused}, "line 12: no label \"loop\" in the script"},
    };
    for (const Case& c : cases) {
        StatusLineState state;
        // Order matters here: an end after an error leaves the error showing, while a new start in
        // between clears it and the end message shows.
        for (const Step& step : c.steps) step(state);
        EXPECT_EQ(state.Text(), c.shown) << c.what;
    }
}
}  // namespace
