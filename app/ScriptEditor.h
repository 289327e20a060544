// The script editor: plain text, no word wrap, fixed-pitch font, the line numbers in a margin; keys
// typed into it never reach the window's key handler, and Tab inserts nothing. The line where the
// debugger stopped a run may be marked with a band across the text.
#pragma once

#include <QPlainTextEdit>
#include <QTextCursor>
#include <functional>
#include <vector>

#include "app/LineNumberMargin.h"

class ScriptEditor : public QPlainTextEdit {
public:
    explicit ScriptEditor(QWidget* parent);
    // The window's own keys (the view's zoom), offered before the editor sees a key; true: taken.
    std::function<bool(QKeyEvent*)> TakeKey;
    LineNumberMargin* Margin() const { return margin_; }
    using ShownLine = LineNumberMargin::ShownLine;
    std::vector<ShownLine> ShownLines() const;
    // Marks `line` (from 0) as the one the debugger stopped before, puts the cursor at its start and
    // scrolls it to the middle of the view; -1 takes the mark away. The mark follows its line.
    void MarkStopLine(int line);
    // The marked line, or -1.
    int StopLine() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool) override { return true; }
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void FitMargin();                     // the margin as wide as the last line's number needs, the text beside it
    LineNumberMargin* margin_ = nullptr;  // made once the editor's font is set
    QTextCursor stopMark_;                // at the start of the stopped line; null for none
};
