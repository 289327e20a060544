// Colouring of the script editor, for the eye only: command words, "end", labels and jump targets,
// handler labels, comments, register references and picture names. The colours live in the
// editor's layout, never in the text, so what is read, run and saved stays exactly the same.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <vector>

#include "interpreter/LineColours.h"

class ScriptHighlighter : public QSyntaxHighlighter, public LineColours {
public:
    explicit ScriptHighlighter(QTextDocument* document);
    // The coloured stretches of one editor line, found the way the interpreter reads the line.
    static std::vector<Span> Classify(const QString& line);

protected:
    void highlightBlock(const QString& text) override;

private:
    QTextCharFormat formats_[KindCount];
};
