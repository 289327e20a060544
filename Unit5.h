// The main window's unit: the module state that every part of Kelvo shares, alive for the whole
// process and touched only on the GUI thread. TForm1 itself is declared in app/TForm1.h.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "graphics/Bitmap.h"
#include "interpreter/ScriptLines.h"

class TForm1;

// An error raised by a command; it abandons the running event handler and reaches the error box.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the interpreter asks of the window. Tests may leave Host null: every call is then skipped.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual void ScreenChanged() = 0;              // repaint at the next return to the event loop
    virtual void ShowScreen() = 0;                 // repaint the screen now, handling no other event
    virtual void ResizeClient(int w, int h) = 0;   // "tela": client area w by h + 30, screen control w by h
    virtual void Sleep(int32_t ms) = 0;            // "pause": block without handling events
    virtual void ApplyTimer(bool enabled, uint32_t interval, bool restart) = 0;
};

constexpr int RegisterCount = 99;
constexpr int SlotCount = 20;

extern TForm1* Form1;
extern WindowHost* Host;
extern std::string ExeDir;

// Parse state: views into the decoded line that the runner last read (see ScriptLines.h).
extern const DecodedLine* CurrentParsed;  // CurrentLine and Command
extern const DecodedLine* ArgsParsed;     // Arg1 to Arg5: the last line that set operands
inline std::string_view CurrentLine() { return CurrentParsed->Text; }
inline std::string_view Command() { return CurrentParsed->Command; }
inline std::string_view Arg(int i) { return ArgsParsed->Args[i - 1].Text; }
inline std::string_view Arg1() { return Arg(1); }
inline std::string_view Arg2() { return Arg(2); }
inline std::string_view Arg3() { return Arg(3); }
inline std::string_view Arg4() { return Arg(4); }
inline std::string_view Arg5() { return Arg(5); }

extern bool BufferMode;
extern bool Running;
extern bool MouseLeftHook, MouseRightHook, KeyHook, MouseMoveHook;
extern Bitmap BackBuffer;
extern Bitmap Screen;        // the picture of Tela; Screen.Empty() until the first drawing command
extern int32_t NextLine;
extern int32_t TimerEntry, KeyEntry, LeftClickEntry, RightClickEntry, MouseMoveEntry;
extern std::array<Bitmap, SlotCount + 1> Shapes;                  // numbered 1 to 20
extern std::array<std::string, RegisterCount + 1> RegisterNames;  // numbered 1 to 99
extern std::array<int32_t, RegisterCount + 1> Registers;          // numbered 1 to 99
extern uint32_t RandomSeed;
// Bumped by "var" so that cached name lookups stay exact. 64 bits, so that it never wraps round
// to a tag that a cache already holds; it starts at 1, leaving 0 to mean "never looked up".
extern uint64_t NamesGeneration;

// The script as the editor holds it; the window refreshes it before any handler reads it.
extern ScriptLines Script;

// Timer1's script-visible state; the window mirrors it onto a real timer.
struct TimerState {
    bool Enabled = false;
    uint32_t Interval = 1000;
};
extern TimerState Timer1State;

// Puts every module variable back to its process-start value (tests start from a clean process).
void ResetModuleState();
