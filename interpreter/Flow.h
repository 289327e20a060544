// Jumps to label lines and "stop".
#pragma once

#include <string_view>

#include "interpreter/Relation.h"
#include "interpreter/ScriptLines.h"

// Moves NextLine to the line after the topmost line ":" + label; no change when there is none.
void FindLabel(std::string_view label);
void FindLabel(const Operand& label);

void CmdIf(const DecodedLine& d, Relation rel);
void CmdGoto(const DecodedLine& d);
void CmdStop(const DecodedLine& d);
