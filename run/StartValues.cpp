// The window's start values, without the window.
#include "run/StartValues.h"

#include <utility>

#include "Unit5.h"
#include "graphics/ScreenCommands.h"

void WindowStartValues() {
    // The back buffer keeps its memory: a fuzzer starts thousands of runs a second.
    Bitmap back = std::move(BackBufferToOverwrite());
    ResetModuleState();
    Bitmap& fresh = BackBufferToOverwrite();
    fresh = std::move(back);
    fresh.FillColour = WhitePixel;
    fresh.SetSize(TelaWidth, TelaHeight);
    fresh.Fill(WhitePixel);
    Registers[9] = 16711935;
}
