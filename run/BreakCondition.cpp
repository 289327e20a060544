// A condition is read as the "if" line that it stands for, by the parser, and tested as that line's
// command tests it, so that operands and comparisons mean what they mean in a script.
#include "run/BreakCondition.h"

#include "interpreter/CommandTable.h"
#include "interpreter/Operands.h"
#include "interpreter/Relation.h"
#include "interpreter/ScriptLines.h"

namespace {
constexpr std::string_view Relations = "=<>#";

// "A op B" as "A", "op", "B": blanks around op, or none around "=", "<" and ">".
bool Split(std::string_view text, std::string& a, char& op, std::string& b) {
    const auto trim = [](std::string_view s) {
        const std::size_t first = s.find_first_not_of(' ');
        if (first == std::string_view::npos) return std::string();
        return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
    };
    std::size_t at = text.find(" # ");
    if (at != std::string_view::npos) ++at;
    else at = text.find_first_of("=<>");
    if (at == std::string_view::npos) return false;
    a = trim(text.substr(0, at));
    op = text[at];
    b = trim(text.substr(at + 1));
    const auto oneWord = [](const std::string& s) {
        return !s.empty() && s.find_first_of(" ,=<>") == std::string::npos;
    };
    return Relations.find(op) != std::string_view::npos && oneWord(a) && oneWord(b);
}
}  // namespace

BreakCondition BreakCondition::Read(std::string_view text, std::string& error) {
    error.clear();
    BreakCondition condition;
    std::string a, b;
    char op = 0;
    if (text.find_first_not_of(' ') == std::string_view::npos) return condition;
    if (!Split(text, a, op, b)) {
        error = "A condition reads like #10 > 500 or score = 0: a register, one of = > < #, a value";
        return condition;
    }
    auto line = std::make_shared<DecodedLine>();
    line->Text = std::string("if") + op + " " + a + " " + b;
    ParseInto(*line);
    condition.text_ = a + " " + op + " " + b;
    condition.jump_ = std::move(line);
    return condition;
}

bool BreakCondition::Holds() const {
    if (!jump_) return true;
    const DecodedLine& d = *jump_;
    return Jumps(CommandOf(d.Cmd).JumpWhen, ValueAt(RegisterOf(d.Args[0])), EvalOperand(d.Args[1]));
}
