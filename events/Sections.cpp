// Handler sections run on events once control is back in the event loop; a mouse or key press then
// resumes a main program that "stop" has halted. The events' steps are EventRun's.
#include "events/Sections.h"

#include "Unit5.h"
#include "events/EventRun.h"
#include "interpreter/LineTrap.h"
#include "interpreter/Runner.h"

// Nothing is put back on false: NextLine already holds `entry` and `returnLine` the old position,
// while SectionLinesLeft keeps its earlier value.
bool EnterSection(int32_t entry, int32_t& returnLine) {
    returnLine = NextLine;
    NextLine = entry;
    const int32_t n = Script.Count();
    if (entry > n - 1) return false;
    SectionLinesLeft = static_cast<int64_t>(n) - entry;
    return true;
}

void RunSectionLines(int32_t returnLine) {
    // Only a true result sends NextLine back; otherwise it stays where the run left it, so that a
    // later call can go on from there.
    if (RunAtMost(SectionLinesLeft)) NextLine = returnLine;
}

void RunSection(int32_t entry) {
    int32_t returnLine = 0;
    if (EnterSection(entry, returnLine)) RunSectionLines(returnLine);
}

void ResumeMain() {
    // An event that arrives while the main program runs must not start a second RunMain inside the
    // first.
    if (Running) return;
    Running = true;
    RunMain();
}

void MouseDownEvent(unsigned held, int16_t x, int16_t y) {
    EventRun({ScriptEvent::Kind::MouseDown, held, x, y, 0}).RunOn();
}

void MouseMoveEvent(int16_t x, int16_t y) { EventRun({ScriptEvent::Kind::MouseMove, 0, x, y, 0}).RunOn(); }

void KeyDownEvent(uint16_t virtualKey) { EventRun({ScriptEvent::Kind::Key, 0, 0, 0, virtualKey}).RunOn(); }

bool LeftClickSectionOn() { return LeftClickEntry > 0 && MouseLeftHook; }
bool RightClickSectionOn() { return RightClickEntry > 0 && MouseRightHook; }
bool MouseMoveSectionOn() { return MouseMoveEntry > 0 && MouseMoveHook; }
bool KeySectionOn() { return KeyEntry > 0 && KeyHook; }
// No hook flag is asked here, and any entry but 0 counts.
bool TimerSectionOn() { return TimerEntry != 0; }

namespace {
std::string_view LabelIf(bool on, HandlerLabel label) { return on ? HandlerLabelTexts[label] : std::string_view(); }
}  // namespace

std::string_view SectionOfMouseDown(unsigned held) {
    // The left button wins when both are held: `held` 3 gives the left label, or the right one if
    // the left section is off.
    if ((held & LeftButton) && LeftClickSectionOn()) return HandlerLabelTexts[LeftClickLabel];
    return LabelIf((held & RightButton) && RightClickSectionOn(), RightClickLabel);
}

std::string_view SectionOfMouseMove() { return LabelIf(MouseMoveSectionOn(), MouseMoveLabel); }
std::string_view SectionOfKey() { return LabelIf(KeySectionOn(), KeyLabel); }
std::string_view SectionOfTimer() { return LabelIf(TimerSectionOn(), TimerLabel); }

void TimerTickEvent() { EventRun({ScriptEvent::Kind::Tick, 0, 0, 0, 0}).RunOn(); }
