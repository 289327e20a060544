// The window's shortcuts: Ctrl+S "save", Ctrl+O "load", F5 "run" or "stop", Ctrl+N a new empty
// script (one step of the editor's undo), F1 the language guide. They act while the editor has the
// keyboard focus, or while no key section is on: a key that a script's "@keypr" section would
// receive is never taken from it.
#pragma once

#include <QObject>

class QKeyEvent;
class TForm1;
class QWidget;

class Shortcuts : public QObject {
public:
    explicit Shortcuts(TForm1& form);
    // A key pressed while the window holds the focus: true when it was a shortcut and acted.
    bool WindowKey(const QKeyEvent& e);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;  // the editor's keys

private:
    enum class Action { None, Save, Load, RunOrStop, New, Guide };
    static Action ActionOf(const QKeyEvent& e);
    bool Act(Action action);
    void NewScript();
    void ShowGuide();
    TForm1& form_;
    QObject* editor_;
    QWidget* guide_ = nullptr;
};
