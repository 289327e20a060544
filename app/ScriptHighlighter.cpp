// Colouring of the script editor.
#include "app/ScriptHighlighter.h"

#include <algorithm>

#include "interpreter/CommandTable.h"
#include "interpreter/Cp1252.h"
#include "interpreter/ScriptLines.h"

namespace {
QTextCharFormat Format(const char* colour, bool bold = false, bool italic = false) {
    QTextCharFormat f;
    f.setForeground(QColor(colour));
    if (bold) f.setFontWeight(QFont::Bold);
    f.setFontItalic(italic);
    return f;
}

ScriptHighlighter::Kind OperandKind(const std::string& text, bool jumpTarget) {
    if (jumpTarget) return ScriptHighlighter::JumpTarget;
    if (text[0] == '#') return ScriptHighlighter::RegisterRef;
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return ScriptHighlighter::PictureName;
    return ScriptHighlighter::KindCount;  // nothing to colour
}
}  // namespace

ScriptHighlighter::ScriptHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
    formats_[Comment] = Format("#808080", false, true);
    formats_[Label] = Format("#8b008b", true);
    formats_[HandlerLabel] = Format("#c05000", true);
    formats_[CommandWord] = Format("#00308b", true);
    formats_[EndWord] = Format("#b00000", true);
    formats_[JumpTarget] = Format("#8b008b");
    formats_[RegisterRef] = Format("#007000");
    formats_[PictureName] = Format("#8b4513");
}

std::vector<ScriptHighlighter::Span> ScriptHighlighter::Classify(const QString& line) {
    // One byte for each UTF-16 unit, so that positions in the line and in the editor agree; the
    // interpreter sees no more than MaxLineLength bytes of a line.
    DecodedLine d;
    const qsizetype n = std::min<qsizetype>(line.size(), MaxLineLength);
    d.Text.reserve(n);
    for (qsizetype i = 0; i < n; ++i) d.Text.push_back(static_cast<char>(UnicodeToCp1252(line[i].unicode())));
    ParseInto(d);

    const int whole = static_cast<int>(line.size());
    switch (KindOfLine(d.Text)) {
    case LineKind::Empty: return {};
    case LineKind::Comment: return {{0, whole, Comment}};
    case LineKind::Label: return {{0, whole, Label}};
    case LineKind::Command: break;
    }
    if (std::find(std::begin(HandlerLabelTexts), std::end(HandlerLabelTexts), d.Text) != std::end(HandlerLabelTexts))
        return {{0, whole, HandlerLabel}};
    if (d.Cmd == CommandId::None || d.Cmd == CommandId::Unknown) return {};

    // Only blanks stand before the command word, and each operand follows one separator.
    const int word = static_cast<int>(d.Text.find(d.Command));
    std::vector<Span> spans{{word, static_cast<int>(d.Command.size()), d.Cmd == CommandId::End ? EndWord : CommandWord}};
    if (d.Cmd == CommandId::End) return spans;
    const int label = CommandOf(d.Cmd).Label;  // 1 to 5, or 0 for none
    int pos = word + static_cast<int>(d.Command.size()) + 1;
    for (int i = 0; i < 5 && pos < static_cast<int>(d.Text.size()); ++i) {
        const std::string& text = d.Args[i].Text;
        const int length = static_cast<int>(text.size());
        if (length > 0) {
            const Kind kind = OperandKind(text, i + 1 == label);
            if (kind != KindCount) spans.push_back({pos, length, kind});
        }
        pos += length + 1;
    }
    return spans;
}

void ScriptHighlighter::highlightBlock(const QString& text) {
    for (const Span& s : Classify(text)) setFormat(s.start, s.length, formats_[s.kind]);
}
