// What the rules of the script check share: the script, each line parsed as the runner parses it,
// and the findings so far. Each rule lives in a file of its own.
#pragma once

#include <string>
#include <vector>

#include "interpreter/ScriptCheck.h"
#include "interpreter/ScriptLines.h"

struct CheckContext {
    const ScriptLines& Script;
    const PictureExists& Exists;
    std::vector<DecodedLine> Lines;
    std::vector<Finding> Findings;

    // `message` holds the script's own 8-bit characters; it is stored as UTF-8.
    void Add(int32_t line, int start, int length, const std::string& message);
    // Marks the command word of a line, or operand `index` (0 to 4) when it is present.
    void AddAt(int32_t line, int index, const std::string& message);
};

// "goto" to a label that no line defines, labels defined twice or ending in blanks (CheckLabels.cpp).
void CheckLabels(CheckContext& c);
// Words not in the table, missing operands, slots and pictures (CheckLines.cpp).
void CheckLines(CheckContext& c);
// Names no "var" line gives, numbers that are not whole, operands left empty (CheckOperands.cpp).
void CheckOperands(CheckContext& c);
// Jumps in handler sections that the section's line budget cuts short (CheckSections.cpp).
void CheckSections(CheckContext& c);

// "\"text\"", for messages.
inline std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
