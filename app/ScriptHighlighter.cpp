// Colouring of the script editor.
#include "app/ScriptHighlighter.h"

#include <algorithm>

#include "interpreter/Cp1252.h"
#include "interpreter/ScriptLines.h"

namespace {
// Gives each kind of coloured stretch a fixed text format at construction, then colours the editor
// block by block: a block's text becomes single bytes, LineColours finds the spans in them, and
// each span gets the format stored under its kind.
QTextCharFormat Format(const char* colour, bool bold = false, bool italic = false) {
    QTextCharFormat f;
    f.setForeground(QColor(colour));
    if (bold) f.setFontWeight(QFont::Bold);
    f.setFontItalic(italic);
    return f;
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
    // One byte for each UTF-16 unit, so that positions in the line and in the editor agree.
    const qsizetype n = std::min<qsizetype>(line.size(), MaxLineLength);
    std::string bytes;
    bytes.reserve(n);
    // Each half of a surrogate pair gives its own byte: a pair followed by "x" makes three bytes,
    // with "x" at position 2, where the editor has it.
    for (qsizetype i = 0; i < n; ++i) bytes.push_back(static_cast<char>(UnicodeToCp1252(line[i].unicode())));
    // The length passed is that of the uncut line, which may exceed the bytes given.
    return LineColours::Classify(bytes, static_cast<int>(line.size()));
}

void ScriptHighlighter::highlightBlock(const QString& text) {
    for (const Span& s : Classify(text)) setFormat(s.start, s.length, formats_[s.kind]);
}
