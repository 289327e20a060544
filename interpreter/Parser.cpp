// The line parser: a command word, then up to five operands separated by one blank or comma each;
// and, from the command table, whether the line has everything its command needs.
#include "interpreter/CommandTable.h"
#include "interpreter/Operands.h"
#include "interpreter/ScriptLines.h"

LineKind KindOfLine(std::string_view line) {
    if (line.empty()) return LineKind::Empty;
    if (line[0] == ']') return LineKind::Comment;
    if (line[0] == ':') return LineKind::Label;
    return LineKind::Command;
}

CommandId LookupCommand(std::string_view word) {
    if (word.empty()) return CommandId::None;
    for (int id = 1; id < static_cast<int>(CommandId::Unknown); ++id)
        if (CommandTable[id].Word == word) return static_cast<CommandId>(id);
    return CommandId::Unknown;
}

namespace {
bool HasNeededOperands(const DecodedLine& line, uint8_t needs) {
    for (int i = 0; i < 5; ++i)
        if ((needs >> i & 1) && !line.Args[i].Present()) return false;
    return true;
}
}  // namespace

void ParseInto(DecodedLine& line) {
    const std::string& s = line.Text;
    line.Command.clear();
    line.Cmd = CommandId::None;
    line.SetsArgs = line.Runs = false;
    line.Target = -1;
    if (KindOfLine(s) != LineKind::Command) return;

    std::size_t pos = s.find_first_not_of(' ');
    if (pos == std::string::npos) pos = s.size();
    std::size_t end = s.find(' ', pos);
    if (end == std::string::npos) end = s.size();
    line.Command.assign(s, pos, end - pos);
    pos = end < s.size() ? end + 1 : end;

    for (Operand& op : line.Args) {
        std::size_t stop = s.find_first_of(" ,", pos);
        if (stop == std::string::npos) stop = s.size();
        op.Text.assign(s, pos, stop - pos);
        DecodeOperand(op);
        pos = stop < s.size() ? stop + 1 : stop;
    }
    line.SetsArgs = true;
    line.Cmd = LookupCommand(line.Command);
    const CommandEntry& command = CommandOf(line.Cmd);
    line.Runs = command.Run && HasNeededOperands(line, command.Needs);
}
