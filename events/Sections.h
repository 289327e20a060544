// Handler sections and the logic of the window's key, mouse and timer handlers, free of widgets.
#pragma once

#include <cstdint>
#include <string_view>

// Runs one handler section from `entry`, at most as many lines as lie between it and the end.
void RunSection(int32_t entry);
// The two halves of RunSection, for a section that may stop in the middle and be run on: NextLine
// moves to `entry` and the section's budget is set (SectionLinesLeft), unless the entry lies past
// the script (false); `returnLine` receives the line to come back to after "end".
bool EnterSection(int32_t entry, int32_t& returnLine);
// Runs the section on from NextLine with the budget it has left.
void RunSectionLines(int32_t returnLine);
// Resumes a main program halted by "stop".
void ResumeMain();

enum MouseButtons : unsigned { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

// A mouse press over the screen: `held` is the set of buttons held, the pressed one among them.
void MouseDownEvent(unsigned held, int16_t x, int16_t y);
void MouseMoveEvent(int16_t x, int16_t y);
// A key press on the window, with its Windows virtual-key code.
void KeyDownEvent(uint16_t virtualKey);
// Whether an event runs its section now: the hook is on and the section was found (a press runs
// a click section only with its button among the buttons held).
bool LeftClickSectionOn();
bool RightClickSectionOn();
bool MouseMoveSectionOn();
bool KeySectionOn();
bool TimerSectionOn();
void TimerTickEvent();

// The handler label of the section that each event would run now, or empty for none: what the
// window tells the user is running.
std::string_view SectionOfMouseDown(unsigned held);
std::string_view SectionOfMouseMove();
std::string_view SectionOfKey();
std::string_view SectionOfTimer();
