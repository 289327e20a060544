// The window's debugger: the editor's breakpoints handed to the run layer's DebugRun, the runs and
// events that go through it once a run started with breakpoints set, the debug panel beside the
// screen while the run is stopped (the window widens for it), the keys of the moves, and the
// script's timer held still while the run is stopped.
#pragma once

#include <QString>
#include <functional>

#include "app/DebugPanel.h"
#include "app/EditorBreakpoints.h"
#include "events/EventRun.h"
#include "run/DebugRun.h"

class ConditionDialog;
class QKeyEvent;
class QTimer;
class RunControl;
class ScriptEditor;
class StatusLine;

// What the debugger acts on in the window.
struct DebuggerParts {
    QWidget& window;
    ScriptEditor& editor;
    QTimer& scriptTimer;
    StatusLine& status;
    RunControl& runs;
    std::function<void()> syncScript;      // the interpreter's copy of the script brought up to date
    std::function<void()> returnToEditor;  // the run button's stop
    std::function<void()> layOut;          // the panel opened or closed
    std::function<void()> showRestored;    // the state came from the history: screen and its size anew
};

class WindowDebugger {
public:
    explicit WindowDebugger(const DebuggerParts& parts);
    ~WindowDebugger();
    WindowDebugger(const WindowDebugger&) = delete;
    WindowDebugger& operator=(const WindowDebugger&) = delete;
    EditorBreakpoints& Breakpoints() { return *breakpoints_; }
    DebugPanel& Panel() { return *panel_; }
    const DebugRun& Run() const { return debug_; }

    // The run button: true when the run went through the debugger, as it does with breakpoints set.
    bool Start();
    // An input or a tick: true when the debugger took it (run through it, or dropped while stopped).
    bool Event(const ScriptEvent& event);
    bool Stopped() const { return debug_.Stopped(); }
    // F9 in the editor toggles the cursor line's breakpoint; while stopped, the keys of the moves.
    bool Key(const QKeyEvent& e);
    void Move(DebugPanel::Move move);
    // The condition dialog of `line`'s breakpoint, opened window-modal; OK sets the condition.
    ConditionDialog* AskCondition(int line);
    // The run is over (the editor is back): the stopped run is dropped and the panel closed.
    void Close();
    // What the status line says once lines gave control back with the screen shown: how the main
    // program stands, or, after F5 while the run went on, that F5 waits for a stop.
    QString OverText() const;
    // The room that the panel takes at the window's right edge: 0 while it is closed.
    int PanelWidth() const { return open_ ? DebugPanel::Width : 0; }

private:
    void Arm();
    void Act(const std::function<RunOutcome()>& move);
    void ShowStop();
    void OpenPanel(bool open);
    void HoldTimer();
    void ResumeTimer();
    void ConditionMenu(int line, const QPoint& at);
    bool RunGoesOn(const QKeyEvent& e);
    void HideScript();

    DebuggerParts parts_;
    DebugRun debug_;
    EditorBreakpoints* breakpoints_;
    DebugPanel* panel_;
    bool debugging_ = false;  // the run started with breakpoints: its events go through debug_
    bool open_ = false;
    bool continueRefused_ = false;  // F5 was pressed while the run went on: the status line says so
    int timerLeft_ = -1;            // the time the timer had left when the run stopped, or -1
    bool shortTick_ = false;        // the timer runs out its rest: its interval is set again at the tick
};
