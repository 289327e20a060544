// Stopping a script that runs away: Ctrl+C or Ctrl+Break in the window, the window's close button,
// or SIGINT, SIGTERM or SIGHUP. The script is abandoned at its current line like a failing one,
// and the window returns to the editor as the stop branch of RodarClick does; a close request
// then closes the program normally.
#pragma once

#include <memory>

#include "app/ErrorBox.h"
#include "interpreter/LineHook.h"

class EventGate;
class QSocketNotifier;
class TForm1;

// The one owner of the interrupt. Its path: the running script calls it as its line hook; a few
// times a second it lets the event gate look at the window's events and throws ScriptInterrupted
// when the user asked to stop; Guarded catches that and hands the end of the run back to it.
class InterruptControl : public LineHook {
public:
    explicit InterruptControl(TForm1& form);
    ~InterruptControl();
    InterruptControl(const InterruptControl&) = delete;
    InterruptControl& operator=(const InterruptControl&) = delete;

    bool ScriptRunning() const { return depth_ > 0; }
    // The held events that wait for the end of the run (for tests).
    const EventGate& Gate() const { return *gate_; }

    // The one that the window made, or nullptr.
    static InterruptControl* Active();
    // The running script was abandoned (Guarded caught ScriptInterrupted): back to the editor.
    void Interrupted();
    // The error box is about to show an error.
    void ErrorShowing();
    // The error box was closed with `outcome`.
    void ErrorShown(BoxOutcome outcome);
    // The line hook: looks at the window's events when a poll period has passed since the last look.
    void Call() override;

private:
    friend class ScriptRun;
    void RunStarted();
    void RunEnded(bool failed);
    void Poll();
    void SignalArrived();
    void CloseProgram();

    TForm1& form_;
    std::unique_ptr<EventGate> gate_;
    std::unique_ptr<QSocketNotifier> signals_;
    LineHook* hookBefore_ = nullptr;
    int64_t nextLook_ = 0;  // when the events are looked at next, on the coarse clock (ns)
    int depth_ = 0;
    int stoppedLine_ = 0;  // the line that ran last when a run was abandoned
    bool failed_ = false;  // the last run ended with an error that the error box reports
    bool closeAfter_ = false;
};

// True while script lines run: a main program, a resumption or a handler section.
bool ScriptRunning();

// Brackets the script lines that one event handler runs (a main program, a resumption, a handler
// section): the window looks for interrupts while it lives, and replays held events after it.
class ScriptRun {
public:
    ScriptRun();
    ~ScriptRun();
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

private:
    InterruptControl* control_;
    int exceptions_;
};
