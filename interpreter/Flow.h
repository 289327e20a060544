// Jumps to label lines and "stop".
#pragma once

#include <string_view>

#include "interpreter/Relation.h"
#include "interpreter/ScriptLines.h"

// Moves NextLine to the line after the topmost line ":" + label; no change when there is none.
void FindLabel(std::string_view label);

// "if=", "if>", "if<" and "if#": the condition is the command's own (CommandTable.h).
void CmdIf(const DecodedLine& d);
void CmdGoto(const DecodedLine& d);
void CmdStop(const DecodedLine& d);
