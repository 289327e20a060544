// The status line's words for a main program that is over or halted, read from the module state.
#include "run/MainOverText.h"

#include <vector>

#include "Unit5.h"
#include "events/Sections.h"

namespace {
// The sections that an event would run now, as the user knows them: "timer", "key", "mouse".
std::vector<const char*> LiveSections() {
    std::vector<const char*> live;
    if (Timer1State.Enabled && TimerSectionOn()) live.push_back("timer");
    if (KeySectionOn()) live.push_back("key");
    if (LeftClickSectionOn() || RightClickSectionOn() || MouseMoveSectionOn()) live.push_back("mouse");
    return live;
}

// "the timer section", "the timer and mouse sections", "the timer, key and mouse sections".
std::string Listed(const std::vector<const char*>& names) {
    std::string text = "the ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text + (names.size() == 1 ? " section" : " sections");
}
}  // namespace

std::string MainOverText() {
    if (!Running)
        return "main program halted: a key or a click on the screen resumes it; \"stop\" returns to the editor";
    const std::vector<const char*> live = LiveSections();
    if (live.empty()) return "main program ended: \"stop\" returns to the editor";
    return "running: " + Listed(live) + "; stop returns to the editor";
}
