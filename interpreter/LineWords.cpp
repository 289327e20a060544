// Word positions follow the parser: blanks before the command word, one separator after each word.
#include "interpreter/LineWords.h"

std::vector<LineWord> LineWords(const DecodedLine& line) {
    if (line.Cmd == CommandId::None) return {};
    const int word = static_cast<int>(line.Text.find_first_not_of(' '));
    std::vector<LineWord> words{{word, static_cast<int>(line.Command.size()), -1}};
    int pos = word + static_cast<int>(line.Command.size()) + 1;
    for (int i = 0; i < 5 && pos < static_cast<int>(line.Text.size()); ++i) {
        const int length = static_cast<int>(line.Args[i].Text.size());
        if (length > 0) words.push_back({pos, length, i});
        pos += length + 1;
    }
    return words;
}

namespace {
using R = OperandRole;
// The roles of operands 0, 1, 2 and 3; operand 4 is read by no command.
struct Roles {
    R r[4];
};

Roles RolesOf(CommandId command) {
    switch (command) {
    case CommandId::IfEq:
    case CommandId::IfGe:
    case CommandId::IfLe:
    case CommandId::IfNe: return {{R::Destination, R::Value, R::Label, R::Unused}};
    case CommandId::Let:
    case CommandId::Add:
    case CommandId::Sub:
    case CommandId::Mul:
    case CommandId::Div:
    case CommandId::Rnd: return {{R::Destination, R::Value, R::Unused, R::Unused}};
    case CommandId::Goto: return {{R::Label, R::Unused, R::Unused, R::Unused}};
    case CommandId::Cls: return {{R::Colour, R::Unused, R::Unused, R::Unused}};
    case CommandId::Shp: return {{R::Value, R::Value, R::Value, R::Unused}};
    case CommandId::Fig: return {{R::Picture, R::Value, R::Value, R::Value}};
    case CommandId::Buffer:
    case CommandId::Kpress: return {{R::Switch, R::Unused, R::Unused, R::Unused}};
    case CommandId::Pause: return {{R::Value, R::Unused, R::Unused, R::Unused}};
    case CommandId::Shape: return {{R::Value, R::Picture, R::Unused, R::Unused}};
    // "var" reads its first operand without its first character: "#10" names register 10.
    case CommandId::Var: return {{R::Value, R::NewName, R::Unused, R::Unused}};
    case CommandId::Mouse: return {{R::Switch, R::Switch, R::Switch, R::Unused}};
    case CommandId::Timer: return {{R::Switch, R::Value, R::Unused, R::Unused}};
    case CommandId::Tela: return {{R::Value, R::Value, R::Unused, R::Unused}};
    default: return {{R::Unused, R::Unused, R::Unused, R::Unused}};
    }
}
}  // namespace

OperandRole RoleOf(CommandId command, int index) {
    if (index < 0 || index > 3) return R::Unused;
    return RolesOf(command).r[index];
}
