// Stopping a script that runs away: Ctrl+C or Ctrl+Break in the window, the window's close button,
// or SIGINT, SIGTERM or SIGHUP. The script is abandoned at its current line like a failing one,
// and the window returns to the editor as the stop branch of RodarClick does; a close request
// then closes the program normally.
#pragma once

#include <memory>

#include "app/ErrorBox.h"

class EventGate;
class QSocketNotifier;
class TForm1;
class Watchdog;

class InterruptControl {
public:
    explicit InterruptControl(TForm1& form);
    ~InterruptControl();
    InterruptControl(const InterruptControl&) = delete;
    InterruptControl& operator=(const InterruptControl&) = delete;

    bool ScriptRunning() const { return depth_ > 0; }
    // The held events that wait for the end of the run (for tests).
    const EventGate& Gate() const { return *gate_; }

private:
    friend class ScriptRun;
    static void LookForInterrupt();  // the interpreter's AttentionHandler
    void RunStarted();
    void RunEnded(bool failed);
    void Poll();
    void Interrupted();
    void ErrorShown(BoxOutcome outcome);
    void SignalArrived();
    void CloseProgram();

    TForm1& form_;
    std::unique_ptr<EventGate> gate_;
    std::unique_ptr<Watchdog> watchdog_;
    std::unique_ptr<QSocketNotifier> signals_;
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
