// Handler sections run on events once control is back in the event loop; a mouse or key press then
// resumes a main program that "stop" has halted.
#include "events/Sections.h"

#include "Unit5.h"
#include "interpreter/Runner.h"

void RunSection(int32_t entry) {
    const int32_t saved = NextLine;
    NextLine = entry;
    const int32_t n = Script.Count();
    if (entry > n - 1) return;
    if (RunAtMost(static_cast<int64_t>(n) - entry)) NextLine = saved;
}

void ResumeMain() {
    if (Running) return;
    Running = true;
    RunMain();
}

void MouseDownEvent(unsigned held, int16_t x, int16_t y) {
    Registers[5] = x;
    Registers[6] = y;
    if ((held & LeftButton) && LeftClickEntry > 0 && MouseLeftHook) RunSection(LeftClickEntry);
    if ((held & RightButton) && RightClickEntry > 0 && MouseRightHook) RunSection(RightClickEntry);
    ResumeMain();
}

void MouseMoveEvent(int16_t x, int16_t y) {
    if (!MouseMoveHook) return;
    Registers[5] = x;
    Registers[6] = y;
    if (MouseMoveEntry > 0) RunSection(MouseMoveEntry);
}

void KeyDownEvent(uint16_t virtualKey) {
    Registers[2] = virtualKey;
    if (KeySectionOn()) RunSection(KeyEntry);
    ResumeMain();
}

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

void TimerTickEvent() {
    if (TimerEntry != 0) RunSection(TimerEntry);
}
