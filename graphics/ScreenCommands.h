// The screen and the back buffer: the drawing target rule, "cls", "buffer", "pause" and "tela".
#pragma once

#include <cstdint>

#include "graphics/Bitmap.h"
#include "interpreter/ScriptLines.h"

// Size of the screen control Tela; its picture takes this size when it is first made.
extern int32_t TelaWidth, TelaHeight;

// Gives the screen its white picture if it has none yet.
void EnsureScreenPicture();
// The back buffer in buffer mode, the screen (with a picture) otherwise.
Bitmap& DrawingTarget();
// Tells the window that the target changed, if the target is the screen.
void TargetChanged();
// Repaints the screen now.
void ShowScreen();

void CmdCls(const DecodedLine& d);
void CmdBuffer(const DecodedLine& d);
void CmdPause(const DecodedLine& d);
void CmdTela(const DecodedLine& d);
