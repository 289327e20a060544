// The shapes of level 2: "dot", "line", "box", "rect", "disc" and "circle" draw in one colour on the
// drawing target, clipped to it; "pget" reads a colour of what the screen shows.
#pragma once

#include "interpreter/ScriptLines.h"

void CmdDot(const DecodedLine& d);
void CmdLine(const DecodedLine& d);
void CmdBox(const DecodedLine& d);
void CmdRect(const DecodedLine& d);
void CmdDisc(const DecodedLine& d);
void CmdCircle(const DecodedLine& d);
void CmdPget(const DecodedLine& d);
