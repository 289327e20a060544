// The script editor: plain text, no word wrap, fixed-pitch font, the line numbers in a margin; keys
// typed into it never reach the window's key handler, and Tab inserts nothing.
#pragma once

#include <QPlainTextEdit>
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

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool) override { return true; }
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void FitMargin();                     // the margin as wide as the last line's number needs, the text beside it
    LineNumberMargin* margin_ = nullptr;  // made once the editor's font is set
};
