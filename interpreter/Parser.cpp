// The line parser: a command word, then up to five operands separated by one blank or comma each.
#include "interpreter/Operands.h"
#include "interpreter/ScriptLines.h"

void ParseInto(DecodedLine& line) {
    const std::string& s = line.Text;
    line.Command.clear();
    line.Cmd = CommandId::None;
    line.SetsArgs = false;
    if (s.empty() || s[0] == ']' || s[0] == ':') return;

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
    line.Cmd = line.Command.empty() ? CommandId::None : LookupCommand(line.Command);
}
