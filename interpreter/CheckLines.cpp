// The rules of the check that look at one line at a time: a command word that is not in the table,
// a missing operand, a slot outside 1 to 20, a picture name without quote marks or without a file.
#include <algorithm>
#include <bit>

#include "graphics/SpriteCommands.h"
#include "interpreter/CheckContext.h"
#include "interpreter/CommandTable.h"
#include "interpreter/Cp1252.h"
#include "interpreter/LineWords.h"
#include "interpreter/Operands.h"
#include "interpreter/ScriptLevel.h"

namespace {
bool IsWord(std::string_view word) { return LookupCommand(word) != CommandId::Unknown; }

// Why a word that is not in the table does nothing, naming the command it was likely meant to be.
std::string UnknownWord(const std::string& word) {
    if (word.starts_with('@'))
        for (std::string_view label : HandlerLabelTexts)
            if (word == label)
                return "a handler label must be the whole line: this " + Quoted(word) + " section is never found";
    const std::size_t lead = word.find_first_not_of('\t');
    const std::size_t stop = word.find_first_of(",\t", lead);
    const std::string head =
        word.substr(lead == std::string::npos ? 0 : lead, stop == std::string::npos ? std::string::npos : stop - lead);
    const char* what = lead > 0                    ? "a tab before "
                       : stop == std::string::npos ? nullptr
                       : word[stop] == ','         ? "a comma after "
                                                   : "a tab after ";
    if (what && IsWord(head))
        return what + Quoted(head) +
               " makes it part of the word, which is no command: " + (lead > 0 ? "indent with blanks" : "use a blank");
    if (std::string higher = HigherLevelWord(word); !higher.empty()) return higher;
    const std::string lower = LowerAscii(head);
    if (lower != head && IsWord(lower)) {
        if (lower == "end") return Quoted(word) + " is not \"end\": case counts, so this line ends nothing";
        return "no command " + Quoted(word) + ": case counts, write " + Quoted(lower);
    }
    return "no command " + Quoted(word) + ": the line does nothing";
}

const char* Noun(OperandRole role) {
    switch (role) {
    case OperandRole::Destination:
    case OperandRole::Register: return "a register";
    case OperandRole::NewName: return "a name";
    case OperandRole::Label: return "a label";
    case OperandRole::Slot: return "a slot";
    case OperandRole::Switch: return "a mode";
    default: return "a value";
    }
}

// "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return text;
}

// "\"if=\" needs a register, a value and a label: the label is missing, so the line does nothing".
std::string MissingOperands(const DecodedLine& d, unsigned missing) {
    const CommandEntry& command = CommandOf(d.Cmd);
    std::vector<std::string> needs, absent;
    for (int i = 0; i < OperandCount; ++i) {
        if (!(command.Needs >> i & 1)) continue;
        const std::string noun = Noun(command.Roles.Of[i]);
        needs.push_back(noun);
        if (missing >> i & 1) absent.push_back("the " + noun.substr(noun.find(' ') + 1));
    }
    std::string text = Quoted(d.Command) + " needs " + Listed(needs) + ": " + Listed(absent) +
                       (absent.size() > 1 ? " are" : " is") + " missing, so the line does nothing";
    const bool laterPresent =
        std::any_of(d.Args + std::countr_zero(missing) + 1, d.Args + 5, [](const Operand& op) { return op.Present(); });
    if (laterPresent) text += " (two separators in a row leave an empty operand)";
    return text;
}

// The slot a literal operand gives, or false when only a run can tell (a register or a name).
bool KnownSlot(const Operand& op, int32_t& slot) {
    switch (op.kind) {
    case Operand::Number: slot = op.Value; return true;
    case Operand::Absent:
    case Operand::BadNumber:
    case Operand::RefOutside:
    case Operand::BadRef: slot = 0; return true;
    default: return false;
    }
}

std::string SlotProblem(const DecodedLine& d, const Operand& op) {
    if (!op.Present()) return Quoted(d.Command) + " needs a slot from 1 to 20: without one the line does nothing";
    const std::string why = op.kind == Operand::Number      ? "slot " + op.Text + " is outside 1 to 20"
                            : op.kind == Operand::BadNumber ? Quoted(op.Text) + " is not a number: the slot reads as 0"
                            : op.kind == Operand::RefOutside
                                ? op.Text + " is no register (1 to 99): the slot reads as 0"
                                : Quoted(op.Text) + " is no register number: the slot reads as 0";
    return why + ", so the line does nothing";
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

void CheckPicture(CheckContext& c, int32_t line, int index) {
    const Operand& op = c.Line(line).Args[index];
    const std::string file = PictureFileName(op.Text);
    if (op.Present() && (op.Text.size() < 2 || !IsQuote(op.Text.front()) || !IsQuote(op.Text.back()))) {
        c.AddAt(line, index,
                "a picture name goes in quote marks: its first and last characters are dropped, so this loads " +
                    Quoted(file));
        return;
    }
    if (!c.Exists || c.Exists(Cp1252ToUtf8(file))) return;
    std::string text =
        "no picture file " + Quoted(file) + " in the working folder, the script's folder or Kelvo's examples";
    if (!op.Present()) text += " (a missing name stands for \"nome\")";
    else if (LowerAscii(file).ends_with(".bmp.bmp")) text += " (\".bmp\" is added to the name)";
    c.AddAt(line, index, text);
}

void CheckCommandLine(CheckContext& c, int32_t line) {
    const DecodedLine& d = c.Line(line);
    const CommandEntry& command = CommandOf(d.Cmd);
    unsigned missing = 0;
    for (int i = 0; i < OperandCount; ++i)
        if ((command.Needs >> i & 1) && !d.Args[i].Present()) missing |= 1u << i;
    if (missing) return c.AddAt(line, -1, MissingOperands(d, missing));
    for (int i = 0; i < OperandCount; ++i) {
        int32_t slot = 0;
        if (command.Roles.Of[i] == OperandRole::Slot && KnownSlot(d.Args[i], slot) && (slot < 1 || slot > 20))
            return c.AddAt(line, i, SlotProblem(d, d.Args[i]));
    }
    for (int i = 0; i < OperandCount; ++i)
        if (command.Roles.Of[i] == OperandRole::Picture) CheckPicture(c, line, i);
}
}  // namespace

void CheckLines(CheckContext& c) {
    for (int32_t line = 0; line < c.Count(); ++line) {
        if (c.Cmd(line) == CommandId::None) continue;
        if (c.Cmd(line) != CommandId::Unknown) {
            CheckCommandLine(c, line);
            continue;
        }
        const DecodedLine& d = c.Line(line);
        // A comment or a label with blanks before it is left alone: the one does what a comment does,
        // and the label rules speak of the other when a jump names it.
        const bool handlerLabel = std::find(std::begin(HandlerLabelTexts), std::end(HandlerLabelTexts), d.Text) !=
                                  std::end(HandlerLabelTexts);
        if (handlerLabel || d.Command.starts_with(']') || d.Command.starts_with(':')) continue;
        c.AddAt(line, -1, UnknownWord(d.Command));
    }
}
