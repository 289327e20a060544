// What the rules of the script check share: the script, what each line's command is, each line
// parsed as the runner parses it when a rule asks, and the findings so far. Each rule lives in a
// file of its own.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "interpreter/ScriptCheck.h"
#include "interpreter/ScriptLines.h"

class CheckContext {
public:
    CheckContext(const ScriptLines& script, const PictureExists& exists);
    const ScriptLines& Script;
    const PictureExists& Exists;
    std::vector<Finding> Findings;

    int32_t Count() const { return Script.Count(); }
    // The command of line i (None for empty, comment and label lines) and whether it runs, as the
    // parser makes them.
    CommandId Cmd(int32_t i) const { return shapes_[i].Cmd; }
    bool Runs(int32_t i) const { return shapes_[i].Runs; }
    // Line i parsed, valid until a line of another index is asked for: the rules go over the lines
    // in order and parse only those that matter to them, so that a long script never holds a parsed
    // form of every line at once.
    const DecodedLine& Line(int32_t i);

    // `message` holds the script's own 8-bit characters; it is stored as UTF-8. A finding that
    // cannot be among the first MaxFindings is only counted.
    void Add(int32_t line, int start, int length, const std::string& message);
    // Marks the command word of a line, or operand `index` (0 to 4) when it is present.
    void AddAt(int32_t line, int index, const std::string& message);
    // The findings in order, the first MaxFindings of them; returns how many more there were.
    int64_t SortAndCut();

private:
    struct Shape {
        CommandId Cmd = CommandId::None;
        bool Runs = false;
    };
    std::vector<Shape> shapes_;
    int level_;  // the script's level: a word of a higher level reads as a word outside the table
    // Once findings were cut, the place of the last one kept: any finding from there on is left out.
    bool cut_ = false;
    std::pair<int32_t, int> cutAt_;
    int64_t more_ = 0;
    DecodedLine parsed_;
    int32_t parsedIndex_ = -1;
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
