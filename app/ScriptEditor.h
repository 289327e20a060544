// The script editor: plain text, no word wrap, fixed-pitch font; keys typed into it never reach the
// window's key handler, and Tab inserts nothing.
#pragma once

#include <QPlainTextEdit>
#include <functional>

class ScriptEditor : public QPlainTextEdit {
public:
    explicit ScriptEditor(QWidget* parent);
    std::function<void(QKeyEvent*)> OnKeyUp;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool) override { return true; }
};
