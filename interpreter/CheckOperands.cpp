// The rules of the check that look at what an operand reads as: a name that no "var" line gives, a
// number that is not a whole number, and an operand left empty by two separators in a row. Each
// of them runs without complaint and quietly reads as 0 (or writes register 1).
#include <set>

#include "interpreter/CheckContext.h"
#include "interpreter/CommandTable.h"
#include "interpreter/Operands.h"

namespace {
bool ReadsAValue(OperandRole role) {
    return role == OperandRole::Value || role == OperandRole::Colour || role == OperandRole::Slot;
}

// Every name that a "var" line gives, anywhere in the script: a name may be used above its "var".
std::set<std::string> GivenNames(CheckContext& c) {
    std::set<std::string> names;
    for (int32_t line = 0; line < c.Count(); ++line)
        if (c.Cmd(line) == CommandId::Var && c.Line(line).Args[1].Present())
            names.insert(UpperAscii(c.Line(line).Args[1].Text));
    return names;
}

void CheckNamesAndNumbers(CheckContext& c, int32_t line, const std::set<std::string>& names) {
    const DecodedLine& d = c.Line(line);
    const OperandRoles roles = CommandOf(d.Cmd).Roles;
    for (int i = 0; i < OperandCount; ++i) {
        const Operand& op = d.Args[i];
        const OperandRole role = roles.Of[i];
        if (op.kind == Operand::Name && (ReadsAValue(role) || role == OperandRole::Destination) &&
            !names.contains(op.Upper))
            c.AddAt(line, i, "no var line names " + op.Text);
        else if (op.kind == Operand::BadNumber && role != OperandRole::Slot && ReadsAValue(role))
            c.AddAt(line, i, Quoted(op.Text) + " is no whole number from -2147483648 to 2147483647: it reads as 0");
    }
}

// Where each operand starts in the line, as the parser cuts it.
std::vector<std::size_t> OperandStarts(const std::string& s) {
    std::vector<std::size_t> starts;
    std::size_t pos = s.find_first_not_of(' ');
    pos = s.find(' ', pos == std::string::npos ? s.size() : pos);
    pos = pos == std::string::npos ? s.size() : pos + 1;
    for (int i = 0; i < 5; ++i) {
        starts.push_back(pos);
        const std::size_t stop = s.find_first_of(" ,", pos);
        pos = stop == std::string::npos ? s.size() : stop + 1;
    }
    return starts;
}

// An operand that two separators in a row leave empty, while a later one is given: the command
// reads it as 0. Operands that the command needs are told of by the missing-operand rule.
void CheckEmptyOperands(CheckContext& c, int32_t line) {
    const DecodedLine& d = c.Line(line);
    const CommandEntry& command = CommandOf(d.Cmd);
    int last = -1;
    for (int i = 0; i < 5; ++i)
        if (d.Args[i].Present()) last = i;
    for (int i = 0; i < last && i < OperandCount; ++i) {
        const OperandRole role = command.Roles.Of[i];
        if (d.Args[i].Present() || role == OperandRole::Unused || (command.Needs >> i & 1)) continue;
        const std::size_t at = OperandStarts(d.Text)[i];
        const bool blanks = at > 0 && d.Text[at - 1] == ' ' && at < d.Text.size() && d.Text[at] == ' ';
        const std::string what = role == OperandRole::Destination ? "so register 1 is written" : "reads as 0";
        c.Add(line, static_cast<int>(at > 0 ? at - 1 : at), 2,
              std::string(blanks ? "two blanks" : "two separators") + ": operand " + std::to_string(i + 1) +
                  " is empty and " + what);
        return;
    }
}
}  // namespace

void CheckOperands(CheckContext& c) {
    const std::set<std::string> names = GivenNames(c);
    for (int32_t line = 0; line < c.Count(); ++line) {
        const CommandId cmd = c.Cmd(line);
        if (cmd == CommandId::None || cmd == CommandId::Unknown || cmd == CommandId::Var) continue;
        CheckNamesAndNumbers(c, line, names);
        CheckEmptyOperands(c, line);
    }
}
