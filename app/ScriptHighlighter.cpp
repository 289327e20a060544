// Colouring of the script editor.
#include "app/ScriptHighlighter.h"

#include <algorithm>

#include "interpreter/CommandTable.h"
#include "interpreter/Cp1252.h"
#include "interpreter/LineWords.h"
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

    const int label = CommandOf(d.Cmd).Label;  // 1 to 5, or 0 for none
    std::vector<Span> spans;
    for (const LineWord& w : LineWords(d)) {
        if (w.Operand < 0) {
            spans.push_back({w.Start, w.Length, d.Cmd == CommandId::End ? EndWord : CommandWord});
            if (d.Cmd == CommandId::End) break;
            continue;
        }
        const Kind kind = OperandKind(d.Args[w.Operand].Text, w.Operand + 1 == label);
        if (kind != KindCount) spans.push_back({w.Start, w.Length, kind});
    }
    return spans;
}

void ScriptHighlighter::highlightBlock(const QString& text) {
    for (const Span& s : Classify(text)) setFormat(s.start, s.length, formats_[s.kind]);
}
