// The window's start values, without the window.
#include "run/StartValues.h"

#include "Unit5.h"
#include "graphics/ScreenCommands.h"

void WindowStartValues() {
    ResetModuleState();
    BackBuffer.FillColour = WhitePixel;
    BackBuffer.SetSize(TelaWidth, TelaHeight);
    Registers[9] = 16711935;
}
