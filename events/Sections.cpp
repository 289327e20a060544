// Handler sections run on events once control is back in the event loop; a mouse or key press then
// resumes a main program that "stop" has halted. The events' steps are EventRun's.
#include "events/Sections.h"

#include "Unit5.h"
#include "events/EventRun.h"
#include "interpreter/LineTrap.h"
#include "interpreter/Runner.h"

bool EnterSection(int32_t entry, int32_t& returnLine) {
    returnLine = NextLine;
    NextLine = entry;
    const int32_t n = Script.Count();
    if (entry > n - 1) return false;
    SectionLinesLeft = static_cast<int64_t>(n) - entry;
    return true;
}

void RunSectionLines(int32_t returnLine) {
    if (RunAtMost(SectionLinesLeft)) NextLine = returnLine;
}

void RunSection(int32_t entry) {
    int32_t returnLine = 0;
    if (EnterSection(entry, returnLine)) RunSectionLines(returnLine);
}

void ResumeMain() {
    if (Running) return;
    Running = true;
    RunMain();
}

void MouseDownEvent(unsigned held, int16_t x, int16_t y) {
    EventRun({ScriptEvent::Kind::MouseDown, held, x, y, 0}).RunOn();
}

void MouseMoveEvent(int16_t x, int16_t y) { EventRun({ScriptEvent::Kind::MouseMove, 0, x, y, 0}).RunOn(); }

void KeyDownEvent(uint16_t virtualKey) { EventRun({ScriptEvent::Kind::Key, 0, 0, 0, virtualKey}).RunOn(); }

bool KeySectionOn() { return KeyEntry > 0 && KeyHook; }

std::string_view SectionOfMouseDown(unsigned held) {
    if ((held & LeftButton) && LeftClickEntry > 0 && MouseLeftHook) return HandlerLabelTexts[LeftClickLabel];
    if ((held & RightButton) && RightClickEntry > 0 && MouseRightHook) return HandlerLabelTexts[RightClickLabel];
    return {};
}

std::string_view SectionOfMouseMove() {
    return MouseMoveHook && MouseMoveEntry > 0 ? HandlerLabelTexts[MouseMoveLabel] : std::string_view();
}

std::string_view SectionOfKey() { return KeySectionOn() ? HandlerLabelTexts[KeyLabel] : std::string_view(); }

std::string_view SectionOfTimer() { return TimerEntry != 0 ? HandlerLabelTexts[TimerLabel] : std::string_view(); }

void TimerTickEvent() { EventRun({ScriptEvent::Kind::Tick, 0, 0, 0, 0}).RunOn(); }
