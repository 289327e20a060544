// The command table, filled from CommandList.h: what each command needs and how it runs. Lookup,
// decoding, the choice of fast forms and the editor's colouring all read it.
#pragma once

#include <cstdint>
#include <string_view>

#include "interpreter/CommandIds.h"
#include "interpreter/FastOps.h"
#include "interpreter/OperandRoles.h"

struct DecodedLine;

struct CommandEntry {
    std::string_view Word;
    void (*Run)(const DecodedLine&) = nullptr;  // null for "end", and for no command
    uint8_t Needs = 0;                          // bit n - 1 set: operand n must be present
    uint8_t Label = 0;                          // the operand (1 to 5) that names a label, or 0
    uint8_t JumpWhen = 0;                       // see Relation.h
    FastKind Fast = FastKind::General;
    OperandRoles Roles;
    uint8_t Level = 1;  // the level of the language that has the word
};

// The bits of the operands 1 to 5 given, for the column "needs".
template <class... N>
constexpr uint8_t Needs(N... operand) {
    return static_cast<uint8_t>((0u | ... | (1u << (operand - 1))));
}

// Indexed by CommandId; the entries of None and Unknown have no word and no routine.
extern const CommandEntry CommandTable[];
inline const CommandEntry& CommandOf(CommandId id) { return CommandTable[static_cast<int>(id)]; }

// Runs the command of `line` when it has one with every operand it needs; does nothing for no
// command, "end", a word not in the table or a missing operand.
void ExecuteLine(const DecodedLine& line);
