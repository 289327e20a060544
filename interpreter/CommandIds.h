// The command ids, one for each line of CommandList.h in its order, and the lookup of a word.
#pragma once

#include <cstdint>
#include <string_view>

enum class CommandId : uint8_t {
    None,  // empty word: empty, comment, label and blank lines
#define COMMAND(id, ...) id,
#include "CommandList.h"
#undef COMMAND
    Unknown,  // a word that matches nothing: the line does nothing
};

// The command for a word, compared whole and case-sensitively.
CommandId LookupCommand(std::string_view word);
