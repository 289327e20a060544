// The label rules of the check. A jump finds the topmost line that reads ":" and its label, whole
// and byte for byte: a label written in other case, with blanks after it or before its ":", or
// below an equal one is never found.
#include <algorithm>
#include <limits>
#include <set>
#include <unordered_map>

#include "interpreter/CheckContext.h"
#include "interpreter/CommandTable.h"
#include "interpreter/Operands.h"

namespace {
// A name that a jump's operand can hold: not empty, no blank, no comma.
bool Reachable(std::string_view name) { return !name.empty() && name.find_first_of(" ,") == std::string_view::npos; }

std::string_view WithoutTrailingBlanks(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string OnLine(int32_t line) { return "line " + std::to_string(line + 1); }

// Whether line i is a label line but for blanks before its ":" (its command word starts with ":").
bool BlanksBeforeColon(const CheckContext& c, int32_t i) {
    if (c.Cmd(i) != CommandId::Unknown) return false;
    const std::string_view line = c.Script.Line(i);
    const std::size_t word = line.find_first_not_of(' ');
    return word != std::string_view::npos && line[word] == ':';
}

// The lines that nearly define a label, each kind keyed by the name that it nearly defines: label
// lines with blanks after the name, label lines by their name in lower case, and lines with blanks
// before ":". Of each key the topmost line is kept, so a lookup finds the line that a scan from the
// top would.
class NearMisses {
public:
    explicit NearMisses(CheckContext& c) {
        for (int32_t i = 0; i < c.Count(); ++i) {
            const std::string_view line = c.Script.Line(i);
            if (KindOfLine(line) == LineKind::Label) {
                const std::string_view text = line.substr(1);
                if (const std::string_view trimmed = WithoutTrailingBlanks(text); trimmed != text)
                    blanksAfter_.try_emplace(std::string(trimmed), i);
                otherCase_.try_emplace(LowerAscii(text), i);
            } else if (BlanksBeforeColon(c, i)) {
                blanksBefore_.try_emplace(c.Line(i).Command.substr(1), i);
            }
        }
    }

    // The line that nearly defines `name`, a label that no line defines, said as a hint; empty when
    // there is none.
    std::string Hint(const CheckContext& c, std::string_view name) const {
        const int32_t after = Find(blanksAfter_, std::string(name));
        const int32_t other = Find(otherCase_, LowerAscii(name));
        const int32_t before = Find(blanksBefore_, std::string(name));
        const int32_t line = std::min({after, other, before});
        const std::string label = Quoted(":" + std::string(name));
        if (line == Nowhere) return {};
        if (line == after) return " (" + OnLine(line) + " has blanks after " + label + ")";
        if (line == other) return " (" + OnLine(line) + " reads " + Quoted(c.Script.Line(line)) + ": case counts)";
        return " (" + OnLine(line) + " has blanks before " + label + ")";
    }

private:
    using Table = std::unordered_map<std::string, int32_t>;
    static constexpr int32_t Nowhere = std::numeric_limits<int32_t>::max();
    static int32_t Find(const Table& table, const std::string& key) {
        const auto it = table.find(key);
        return it == table.end() ? Nowhere : it->second;
    }
    Table blanksAfter_, otherCase_, blanksBefore_;
};

// The operand (0 to 3) with which line i jumps, or -1.
int JumpOperand(CheckContext& c, int32_t i) {
    const int label = CommandOf(c.Cmd(i)).Label - 1;
    return label >= 0 && c.Line(i).Args[label].Present() ? label : -1;
}

void CheckLabelLine(CheckContext& c, int32_t line, const std::set<std::string, std::less<>>& named) {
    const std::string_view name = c.Script.Line(line).substr(1);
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
    const NearMisses nearMisses(c);
    for (int32_t line = 0; line < c.Count(); ++line)
        if (const int op = JumpOperand(c, line); op >= 0) named.insert(c.Line(line).Args[op].Text);
    for (int32_t line = 0; line < c.Count(); ++line) {
        if (const int op = JumpOperand(c, line); op >= 0 && c.Script.FindLabelLine(c.Line(line).Args[op].Text) < 0) {
            const std::string& label = c.Line(line).Args[op].Text;
            c.AddAt(line, op, "no label " + Quoted(label) + " in the script" + nearMisses.Hint(c, label));
        }
        if (KindOfLine(c.Script.Line(line)) == LineKind::Label) CheckLabelLine(c, line, named);
        if (!BlanksBeforeColon(c, line)) continue;
        const DecodedLine& d = c.Line(line);
        if (named.contains(d.Command.substr(1)))
            c.AddAt(line, -1,
                    "blanks before \":\" make this no label line: a jump to " + Quoted(d.Command.substr(1)) +
                        " never finds it");
    }
}
