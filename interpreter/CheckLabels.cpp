// The label rules of the check. A jump finds the topmost line that reads ":" and its label, whole
// and byte for byte: a label written in other case, with blanks after it or before its ":", or
// below an equal one is never found.
#include <cctype>
#include <set>

#include "interpreter/CheckContext.h"
#include "interpreter/CommandTable.h"

namespace {
// A name that a jump's operand can hold: not empty, no blank, no comma.
bool Reachable(std::string_view name) { return !name.empty() && name.find_first_of(" ,") == std::string_view::npos; }

std::string_view WithoutTrailingBlanks(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string OnLine(int32_t line) { return "line " + std::to_string(line + 1); }

// The line that nearly defines `name`, said as a hint; empty when there is none.
std::string NearMiss(const CheckContext& c, std::string_view name) {
    const std::string label = Quoted(":" + std::string(name));
    for (int32_t i = 0; i < static_cast<int32_t>(c.Lines.size()); ++i) {
        const DecodedLine& d = c.Lines[i];
        if (KindOfLine(d.Text) == LineKind::Label) {
            const std::string_view text = std::string_view(d.Text).substr(1);
            if (text != name && WithoutTrailingBlanks(text) == name)
                return " (" + OnLine(i) + " has blanks after " + label + ")";
            if (SameIgnoringCase(text, name)) return " (" + OnLine(i) + " reads " + Quoted(d.Text) + ": case counts)";
        } else if (d.Cmd == CommandId::Unknown && d.Command.size() == name.size() + 1 && d.Command[0] == ':' &&
                   d.Command.ends_with(name)) {
            return " (" + OnLine(i) + " has blanks before " + label + ")";
        }
    }
    return {};
}

// The operand (0 to 3) with which a line jumps, or -1.
int JumpOperand(const DecodedLine& d) {
    const int label = CommandOf(d.Cmd).Label - 1;
    return label >= 0 && d.Args[label].Present() ? label : -1;
}

void CheckLabelLine(CheckContext& c, int32_t line, const std::set<std::string, std::less<>>& named) {
    const std::string_view name = std::string_view(c.Lines[line].Text).substr(1);
    const int32_t first = c.Script.FindLabelLine(name);
    if (Reachable(name) && first != line)
        c.Add(line, 0, static_cast<int>(name.size()) + 1,
              "label " + Quoted(name) + " is on " + OnLine(first) + " already: jumps go there, never here");
    const std::string_view trimmed = WithoutTrailingBlanks(name);
    if (trimmed != name && Reachable(trimmed) && named.contains(trimmed))
        c.Add(line, static_cast<int>(trimmed.size()) + 1, static_cast<int>(name.size() - trimmed.size()),
              "blanks after the label: a jump to " + Quoted(trimmed) + " never finds this line");
}
}  // namespace

void CheckLabels(CheckContext& c) {
    std::set<std::string, std::less<>> named;  // every label that some jump names
    for (const DecodedLine& d : c.Lines)
        if (const int op = JumpOperand(d); op >= 0) named.insert(d.Args[op].Text);
    for (int32_t line = 0; line < static_cast<int32_t>(c.Lines.size()); ++line) {
        const DecodedLine& d = c.Lines[line];
        if (const int op = JumpOperand(d); op >= 0 && c.Script.FindLabelLine(d.Args[op].Text) < 0)
            c.AddAt(line, op, "no label " + Quoted(d.Args[op].Text) + " in the script" + NearMiss(c, d.Args[op].Text));
        if (KindOfLine(d.Text) == LineKind::Label) CheckLabelLine(c, line, named);
        if (d.Cmd == CommandId::Unknown && d.Command.starts_with(':') && named.contains(d.Command.substr(1)))
            c.AddAt(line, -1,
                    "blanks before \":\" make this no label line: a jump to " + Quoted(d.Command.substr(1)) +
                        " never finds it");
    }
}
