// Word positions follow the parser: blanks before the command word, one separator after each word.
#include "interpreter/LineWords.h"

#include "interpreter/CommandTable.h"

std::vector<LineWord> LineWords(const DecodedLine& line) {
    if (line.Cmd == CommandId::None) return {};
    const int word = static_cast<int>(line.Text.find_first_not_of(' '));
    std::vector<LineWord> words{{word, static_cast<int>(line.Command.size()), -1}};
    int pos = word + static_cast<int>(line.Command.size()) + 1;
    for (int i = 0; i < 5 && pos < static_cast<int>(line.Text.size()); ++i) {
        const int length = static_cast<int>(line.Args[i].Text.size());
        if (length > 0) words.push_back({pos, length, i});
        // An empty operand still takes up its separator: in "let  5", with two blanks, operand 0
        // is empty at 4 and "5" is operand 1 at 5.
        pos += length + 1;
    }
    return words;
}

// An index outside the table's range, such as the -1 that LineWord gives the command word, yields
// Unused instead of reading beyond the roles.
OperandRole RoleOf(CommandId command, int index) {
    if (index < 0 || index >= OperandCount) return OperandRole::Unused;
    return CommandOf(command).Roles.Of[index];
}
