// The colouring of a script line, from the command table and the line's words.
#include "interpreter/LineColours.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "interpreter/CommandTable.h"
#include "interpreter/LineWords.h"
#include "interpreter/ScriptLines.h"

namespace {
// The jump position is tested before the text, so a label written "#5" is coloured as a jump
// target, not as a register.
LineColours::Kind OperandKind(const std::string& text, bool jumpTarget) {
    if (jumpTarget) return LineColours::JumpTarget;
    if (text[0] == '#') return LineColours::RegisterRef;
    // The length test keeps a lone quote from passing as both the opening and the closing one.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return LineColours::PictureName;
    return LineColours::KindCount;  // nothing to colour
}
}  // namespace

std::vector<LineColours::Span> LineColours::Classify(std::string_view bytes, int whole) {
    DecodedLine d;
    d.Text.assign(bytes.substr(0, MaxLineLength));
    ParseInto(d);

    switch (KindOfLine(d.Text)) {
    case LineKind::Empty: return {};
    case LineKind::Comment: return {{0, whole, Comment}};
    case LineKind::Label: return {{0, whole, Label}};
    case LineKind::Command: break;
    }
    // Tested ahead of the command word, so a line whose whole text matches is coloured from end to
    // end whatever its first word parsed as.
    if (std::find(std::begin(HandlerLabelTexts), std::end(HandlerLabelTexts), d.Text) != std::end(HandlerLabelTexts))
        return {{0, whole, HandlerLabel}};
    if (d.Cmd == CommandId::None || d.Cmd == CommandId::Unknown) return {};

    // Counted from 1 while LineWord::Operand counts from 0, hence the + 1 below: with label 2,
    // operand 1 is the target, and 0 matches no operand.
    const int label = CommandOf(d.Cmd).Label;  // 1 to 5, or 0 for none
    std::vector<Span> spans;
    for (const LineWord& w : LineWords(d)) {
        if (w.Operand < 0) {
            spans.push_back({w.Start, w.Length, d.Cmd == CommandId::End ? EndWord : CommandWord});
            // Whatever follows the end word stays uncoloured.
            if (d.Cmd == CommandId::End) break;
            continue;
        }
        const Kind kind = OperandKind(d.Args[w.Operand].Text, w.Operand + 1 == label);
        if (kind != KindCount) spans.push_back({w.Start, w.Length, kind});
    }
    return spans;
}
