// "mouse", "kpress" and "timer": the commands that switch the event hooks.
#pragma once

#include "interpreter/ScriptLines.h"

void CmdMouse(const DecodedLine& d);
void CmdKpress(const DecodedLine& d);
void CmdTimer(const DecodedLine& d);
