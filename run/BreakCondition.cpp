// A condition is read as the "if" line that it stands for, by the parser, and tested as that line's
// command tests it, so that operands and comparisons mean what they mean in a script.
#include "run/BreakCondition.h"

#include <array>

#include "interpreter/CommandTable.h"
#include "interpreter/Operands.h"
#include "interpreter/Relation.h"
#include "interpreter/ScriptLines.h"

namespace {
// The ways to write a relation, and the "if" command whose test it is. The two-character forms
// come first, so that ">=" is not read as ">" followed by "=".
struct Relation {
    std::string_view written;
    char command;
};
constexpr std::array<Relation, 8> Relations = {{
    {"==", '='},
    {"!=", '#'},
    {">=", '>'},
    {"<=", '<'},
    {"=", '='},
    {">", '>'},
    {"<", '<'},
    {" # ", '#'},  // "#" also begins a register's number: only with blanks around it
}};

std::string Trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

bool OneWord(const std::string& s) { return !s.empty() && s.find_first_of(" ,=<>!") == std::string::npos; }

// "A op B" as "A", the relation and "B", from the first relation written in `text`.
bool Split(std::string_view text, std::string& a, const Relation*& relation, std::string& b) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (const Relation& r : Relations) {
            if (text.substr(at, r.written.size()) != r.written) continue;
            relation = &r;
            a = Trimmed(text.substr(0, at));
            b = Trimmed(text.substr(at + r.written.size()));
            return OneWord(a) && OneWord(b);
        }
    }
    return false;
}
}  // namespace

BreakCondition BreakCondition::Read(std::string_view text, std::string& error) {
    error.clear();
    BreakCondition condition;
    std::string a, b;
    const Relation* relation = nullptr;
    if (text.find_first_not_of(' ') == std::string_view::npos) return condition;
    if (!Split(text, a, relation, b)) {
        error = "A condition reads like #10 >= 500 or score = 0: a register, one of = > < # == != >= <=, a value";
        return condition;
    }
    auto line = std::make_shared<DecodedLine>();
    line->Text = std::string("if") + relation->command + " " + a + " " + b;
    ParseInto(*line);
    condition.text_ = a + " " + Trimmed(relation->written) + " " + b;
    condition.jump_ = std::move(line);
    return condition;
}

bool BreakCondition::Holds() const {
    if (!jump_) return true;
    const DecodedLine& d = *jump_;
    return Jumps(CommandOf(d.Cmd).JumpWhen, ValueAt(RegisterOf(d.Args[0])), EvalOperand(d.Args[1]));
}

std::string BreakpointTipText(std::string_view condition) {
    const std::string trimmed = Trimmed(condition);
    return trimmed.empty() ? "breakpoint" : "breakpoint when " + trimmed;
}

std::string ConditionPromptText(int line) {
    return "Stop before line " + std::to_string(line + 1) + " when (for example #10 >= 500):";
}
