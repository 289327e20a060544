// Taking and putting back the module state without the pictures' pixels.
#include "run/StateCopy.h"

#include "graphics/ScreenCommands.h"

// Copies the module state into a value and writes it back, reaching the pictures by number: 0 is
// the screen, 1 the back buffer, 2 the slot at index 1, and so on. Pointers to decoded lines are
// kept as line numbers and looked up again in the script. Of the pictures, only the fill colours
// are copied here.
Bitmap& PictureAt(int k) {
    SettleBackBuffer();  // the screen may be written through what this gives
    if (k == 0) return Screen;
    if (k == 1) return BackBuffer();
    return Shapes[static_cast<std::size_t>(k - 1)];
}

namespace {
// Take and PutBack both index this table, so its order fixes what each element of hooks means.
bool* const Hooks[4] = {&MouseLeftHook, &MouseRightHook, &KeyHook, &MouseMoveHook};

const DecodedLine* LineOrEmpty(int32_t i) { return i >= 0 ? &Script.Decoded(i) : &ScriptLines::EmptyLine(); }
}  // namespace

StateCopy StateCopy::Take(const StateCopy* before) {
    StateCopy s;
    s.registers = Registers;
    // RunHistory compares these pointers, not the texts, to count a shared list's bytes once.
    if (before && before->names && *before->names == RegisterNames) s.names = before->names;
    else s.names = std::make_shared<const RegisterNameList>(RegisterNames);
    s.seed = RandomSeed;
    s.nextLine = NextLine;
    s.running = Running;
    s.bufferMode = BufferMode;
    for (int i = 0; i < 4; ++i) s.hooks[i] = *Hooks[i];
    for (int i = 0; i < HandlerLabelCount; ++i) s.entries[i] = *HandlerEntries[i];
    s.timer = Timer1State;
    s.telaWidth = TelaWidth;
    s.telaHeight = TelaHeight;
    // A negative index stands for no script line; LineOrEmpty turns it back into the empty line.
    s.currentLine = Script.IndexOf(CurrentParsed);
    s.argsLine = Script.IndexOf(ArgsParsed);
    for (int k = 0; k < PictureCount; ++k) s.fills[k] = PictureAt(k).FillColour;
    return s;
}

void StateCopy::PutBack() const {
    Registers = registers;
    // Comparing first keeps the cached lookups valid when the names are already the same.
    if (RegisterNames != *names) {
        RegisterNames = *names;
        ++NamesGeneration;  // the cached name lookups are stale
    }
    RandomSeed = seed;
    NextLine = nextLine;
    Running = running;
    BufferMode = bufferMode;
    for (int i = 0; i < 4; ++i) *Hooks[i] = hooks[i];
    for (int i = 0; i < HandlerLabelCount; ++i) *HandlerEntries[i] = entries[i];
    Timer1State = timer;
    TelaWidth = telaWidth;
    TelaHeight = telaHeight;
    CurrentParsed = LineOrEmpty(currentLine);
    ArgsParsed = LineOrEmpty(argsLine);
    for (int k = 0; k < PictureCount; ++k) PictureAt(k).FillColour = fills[k];
}
