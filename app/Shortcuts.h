// The window's shortcuts: Ctrl+S "save", Ctrl+O "load", F5 "run" or "stop", Shift+F5 "stop",
// Ctrl+N a new empty script (one step of the editor's undo), F1 the language guide. They act while
// the editor has the keyboard focus, or while no key section is on: a key that a script's "@keypr"
// section would receive is never taken from it. Shift+F5 alone stops a run whatever the script
// takes, so that a game that reads the keys can always be stopped from the keyboard.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;
class QPlainTextEdit;
class QWidget;
class GuideWindow;

// What the shortcuts do in the window, each as its button does it.
struct ShortcutActions {
    std::function<bool()> keySectionOn;
    std::function<void()> save, load, runOrStop;
    // Opens a script file (an example that the guide links to) as "load" does with the file chosen.
    std::function<void(const QString& path)> openScript;
    std::function<bool()> stop;  // the run button's "stop" while it reads so: true when it acted
    // The debugger's keys, asked first (F9, and the moves while a run is stopped): true when taken.
    std::function<bool(const QKeyEvent&)> debugKey;
};

class Shortcuts : public QObject {
public:
    // `window` is the main window, `editor` its script editor.
    Shortcuts(QWidget& window, QPlainTextEdit& editor, ShortcutActions actions);
    // A key pressed while the window holds the focus: true when it was a shortcut and acted.
    bool WindowKey(const QKeyEvent& e);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;  // the editor's keys

private:
    enum class Action { None, Save, Load, RunOrStop, Stop, New, Guide };
    static Action ActionOf(const QKeyEvent& e);
    bool Act(Action action);
    void NewScript();
    void ShowGuide();
    QWidget& window_;
    QPlainTextEdit& editor_;
    ShortcutActions actions_;
    GuideWindow* guide_ = nullptr;
};
