// Definitions of the shared module state, with its process-start values.
#include "Unit5.h"
#include "graphics/ScreenCommands.h"

// Holds the storage behind the state that the interpreter and the front end share, and one
// function that clears it for a fresh start. The two parse pointers begin at the empty line rather
// than null, so CurrentLine, Command and Arg can be read before a line has run.
WindowHost* Host = nullptr;
std::string ExeDir;
const DecodedLine* CurrentParsed = &ScriptLines::EmptyLine();
const DecodedLine* ArgsParsed = &ScriptLines::EmptyLine();
bool BufferMode = false;
bool Running = false;
bool MouseLeftHook = false, MouseRightHook = false, KeyHook = false, MouseMoveHook = false;
Bitmap Screen;
int32_t NextLine = 0;
int32_t TimerEntry = 0, KeyEntry = 0, LeftClickEntry = 0, RightClickEntry = 0, MouseMoveEntry = 0;
int32_t* const HandlerEntries[HandlerLabelCount] = {&TimerEntry, &KeyEntry, &LeftClickEntry, &RightClickEntry,
                                                    &MouseMoveEntry};
std::array<Bitmap, SlotCount + 1> Shapes;
std::array<std::string, RegisterCount + 1> RegisterNames;
std::array<int32_t, RegisterCount + 1> Registers{};
uint32_t RandomSeed = 0;
uint64_t NamesGeneration = 1;
ScriptLines Script;
TimerState Timer1State;

void ResetModuleState() {
    // Moved to the empty line before SetText, so that neither pointer is left on a decoded line of
    // the text being replaced.
    CurrentParsed = ArgsParsed = &ScriptLines::EmptyLine();
    Script.SetText("");
    BufferMode = Running = false;
    MouseLeftHook = MouseRightHook = KeyHook = MouseMoveHook = false;
    BackBufferToOverwrite() = Bitmap();
    Screen = Bitmap();
    TelaWidth = 512;
    TelaHeight = 320;
    NextLine = 0;
    TimerEntry = KeyEntry = LeftClickEntry = RightClickEntry = MouseMoveEntry = 0;
    for (Bitmap& b : Shapes) b = Bitmap();
    for (std::string& n : RegisterNames) n.clear();
    Registers.fill(0);
    RandomSeed = 0;
    // Raised, not set back to 1: a cache filled before the reset may carry the tag 1 and would
    // then pass for current.
    ++NamesGeneration;
    Timer1State = TimerState();
}
