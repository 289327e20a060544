// The main window's unit: the module state that every part of Kelvo shares, alive for the whole
// process and touched only on the GUI thread. TForm1 itself is declared in app/TForm1.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ScriptError.h"
#include "WindowHost.h"
#include "graphics/BackBuffer.h"
#include "graphics/Bitmap.h"
#include "interpreter/ScriptLines.h"

constexpr int RegisterCount = 99;
constexpr int SlotCount = 20;

extern WindowHost* Host;  // tests may leave it null: every call is then skipped
extern std::string ExeDir;

// Parse state: views into the decoded line that the runner last read (see ScriptLines.h).
extern const DecodedLine* CurrentParsed;  // CurrentLine and Command
extern const DecodedLine* ArgsParsed;     // Arg(1) to Arg(5): the last line that set operands
inline std::string_view CurrentLine() { return CurrentParsed->Text; }
inline std::string_view Command() { return CurrentParsed->Command; }
inline std::string_view Arg(int i) { return ArgsParsed->Args[i - 1].Text; }

extern bool BufferMode;
extern bool Running;
extern bool MouseLeftHook, MouseRightHook, KeyHook, MouseMoveHook;
extern Bitmap Screen;  // the picture of Tela; Screen.Empty() until the first drawing command
extern int32_t NextLine;
extern int32_t TimerEntry, KeyEntry, LeftClickEntry, RightClickEntry, MouseMoveEntry;
extern int32_t* const HandlerEntries[HandlerLabelCount];          // the five above, by HandlerLabel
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
