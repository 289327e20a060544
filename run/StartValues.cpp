// The window's start values, without the window.
#include "run/StartValues.h"

#include <utility>

#include "Unit5.h"
#include "graphics/ScreenCommands.h"

void WindowStartValues() {
    // The back buffer keeps its memory: a fuzzer starts thousands of runs a second.
    Bitmap back = std::move(BackBuffer);
    ResetModuleState();
    BackBuffer = std::move(back);
    BackBuffer.FillColour = WhitePixel;
    BackBuffer.SetSize(TelaWidth, TelaHeight);
    BackBuffer.Fill(WhitePixel);
    Registers[9] = 16711935;
}
