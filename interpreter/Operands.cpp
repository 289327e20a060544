// Operand evaluation and the register file. Evaluation never fails: what cannot be read falls back
// to the value 0 or to register 1.
#include "interpreter/Operands.h"

#include "Unit5.h"

namespace {
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Setting bit 0x20 folds upper case to lower, so 'B' becomes 'b' and gives 11. Only meaningful for
// a character that IsHexDigit has accepted.
int HexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text after a "#", of which at most the first 100 characters count.
std::string_view RefDigits(std::string_view text) { return text.substr(1, 100); }

// The letters `from` to `from` + 25 of `text` moved to those from `to`: one case to the other.
std::string Recased(std::string_view text, char from, char to) {
    std::string out(text);
    for (char& c : out)
        if (c >= from && c <= from + 25) c = static_cast<char>(c - from + to);
    return out;
}
}  // namespace

// Writes value only on success, so a caller keeps what it had there on failure; DecodeOperand
// relies on this for its 0. Leading blanks are skipped, but a trailing blank or any other stray
// character fails the whole text.
bool ConvertInteger(std::string_view s, int32_t& value) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i == s.size()) return false;
    std::size_t digits = std::string_view::npos;
    if (s[i] == '$' || s[i] == 'x' || s[i] == 'X') digits = i + 1;
    else if (s[i] == '0' && i + 1 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X')) digits = i + 2;
    if (digits != std::string_view::npos) {
        // A prefix with no digits after it, such as "$" or "0x", is not a number.
        if (digits == s.size()) return false;
        uint64_t v = 0;
        for (std::size_t k = digits; k < s.size(); ++k) {
            if (!IsHexDigit(s[k])) return false;
            v = v * 16 + HexValue(s[k]);
            // Tested after each digit, so v stays within 32 bits before the next multiplication
            // and no length of text can overflow it.
            if (v > 0xFFFFFFFFull) return false;
        }
        // The 32 bits are taken as they stand: "$FFFFFFFF" gives -1.
        value = static_cast<int32_t>(static_cast<uint32_t>(v));
        return true;
    }
    bool negative = false;
    // Either sign is stepped over. Only decimal digits may follow it, so "-$10" fails.
    if (s[i] == '-' || s[i] == '+') negative = s[i++] == '-';
    if (i == s.size()) return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i])) return false;
        v = v * 10 + (s[i] - '0');
        // 2147483648 is let through here because "-2147483648" needs it; without the minus sign
        // the test after the loop rejects it.
        if (v > 2147483648ll) return false;
    }
    if (negative) v = -v;
    if (v > 2147483647ll) return false;
    value = static_cast<int32_t>(v);
    return true;
}

std::string UpperAscii(std::string_view text) { return Recased(text, 'a', 'A'); }

std::string LowerAscii(std::string_view text) { return Recased(text, 'A', 'a'); }

void DecodeOperand(Operand& op) {
    op.Value = 0;
    op.Upper.clear();
    op.NameGen = 0;  // a parse anew into the same operand forgets the last lookup
    const std::string& t = op.Text;
    if (t.empty()) {
        op.kind = Operand::Absent;
    } else if (t[0] == '#') {
        // "#12" becomes Ref with 12, "#120" becomes RefOutside and keeps 120, and "#" or "#abc"
        // becomes BadRef with 0.
        if (!ConvertInteger(RefDigits(t), op.Value)) op.kind = Operand::BadRef;
        else op.kind = ValidRegister(op.Value) ? Operand::Ref : Operand::RefOutside;
    } else {
        // Numbers get their upper-case text too, since ResolveRegister looks them up as register
        // names.
        op.Upper = UpperAscii(t);
        // Only a minus sign or a digit starts a number here: "$10" and "+5" become names, although
        // ConvertInteger could read them.
        if (t[0] == '-' || IsDigit(t[0])) op.kind = ConvertInteger(t, op.Value) ? Operand::Number : Operand::BadNumber;
        else op.kind = Operand::Name;
    }
}

int32_t ReadRegister(int32_t n) { return ValidRegister(n) ? Registers[n] : 0; }

// The comparison is exact, so the caller passes upper case, the form in which CmdVar stores names.
int32_t FindRegisterName(std::string_view upper) {
    for (int32_t n = 1; n <= RegisterCount; ++n)
        if (RegisterNames[n] == upper) return n;
    return 0;
}

namespace {
// Name lookups are cached per operand until the next "var" changes a name.
int32_t NameLookup(const Operand& op) {
    // A result of 0 is cached as well, so an unknown name is not searched for again until the
    // names change.
    if (op.NameGen != NamesGeneration) {
        op.NameReg = FindRegisterName(op.Upper);
        op.NameGen = NamesGeneration;
    }
    return op.NameReg;
}
}  // namespace

int32_t EvalOperand(const Operand& op) {
    switch (op.kind) {
    case Operand::Number: return op.Value;
    // Needs no range check: DecodeOperand gives the kind Ref only to numbers from 1 to 99.
    case Operand::Ref: return Registers[op.Value];
    case Operand::Name: {
        int32_t n = NameLookup(op);
        return n ? Registers[n] : 0;
    }
    default: return 0;
    }
}

// A number in a destination's place is taken as a register's name: after "var #3 5" the operand
// "5" resolves to register 3, while EvalOperand still reads it as 5. With no such name it falls
// back to register 1. For RefOutside the result is not a usable index.
int32_t ResolveRegister(const Operand& op) {
    switch (op.kind) {
    case Operand::Ref:
    case Operand::RefOutside: return op.Value;
    case Operand::Name:
    case Operand::Number:
    case Operand::BadNumber: {
        int32_t n = NameLookup(op);
        return n ? n : 1;
    }
    default: return 1;
    }
}

int32_t* RegisterOf(const Operand& op) {
    // RefOutside is sorted out first because ResolveRegister would hand back its number unchanged
    // as an index.
    return op.kind == Operand::RefOutside ? nullptr : &Registers[ResolveRegister(op)];
}

namespace {
// The operand lives for one call, so a name lookup cached in it serves no later call.
Operand Decoded(std::string_view text) {
    Operand op;
    op.Text.assign(text);
    DecodeOperand(op);
    return op;
}
}  // namespace

int32_t EvalOperand(std::string_view text) { return EvalOperand(Decoded(text)); }
int32_t ResolveRegister(std::string_view text) { return ResolveRegister(Decoded(text)); }

void CmdVar(const DecodedLine& d) {
    const Operand& reg = d.Args[0];
    const Operand& name = d.Args[1];
    // The first character is dropped whatever it is and the rest is evaluated: "#10" gives 10, and
    // "#abc" gives the value held by the register named ABC.
    const int32_t n = EvalOperand(std::string_view(reg.Text).substr(1, 100));
    if (!ValidRegister(n)) return;
    // Upper is empty for a name that starts with "#", as DecodeOperand fills it only for names and
    // numbers; such a text is upper-cased here.
    RegisterNames[n] = name.Upper.empty() ? UpperAscii(name.Text) : name.Upper;
    // Makes the register cached in every operand out of date, so each is looked up again at its
    // next use.
    ++NamesGeneration;
}
