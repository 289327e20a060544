// The line parser: a command word, then up to five operands separated by one blank or comma each;
// and, from the command table, whether the line has everything its command needs.
#include "interpreter/CommandTable.h"
#include "interpreter/Operands.h"
#include "interpreter/ScriptLines.h"

CommandId LookupCommand(std::string_view word) {
    if (word.empty()) return CommandId::None;
    for (int id = 1; id < static_cast<int>(CommandId::Unknown); ++id) {
        // Most words differ in length or in their first character: that spares a full comparison.
        const std::string_view w = CommandTable[id].Word;
        if (w.size() == word.size() && w[0] == word[0] && w == word) return static_cast<CommandId>(id);
    }
    return CommandId::Unknown;
}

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

    unsigned present = 0;  // bit i: operand i + 1, as the column "needs" counts them
    for (int i = 0; i < 5; ++i) {
        Operand& op = line.Args[i];
        std::size_t stop = s.find_first_of(" ,", pos);
        if (stop == std::string::npos) stop = s.size();
        op.Text.assign(s, pos, stop - pos);
        DecodeOperand(op);
        if (op.Present()) present |= 1u << i;
        pos = stop < s.size() ? stop + 1 : stop;
    }
    line.SetsArgs = true;
    line.Cmd = LookupCommand(line.Command);
    const CommandEntry& command = CommandOf(line.Cmd);
    line.Runs = command.Run && (command.Needs & ~present) == 0;
}
