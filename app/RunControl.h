// The window's run control: it runs the script's lines (a main program, a resumption, a section)
// through the run layer and acts on how they ended, and stops a script that runs away (Ctrl+C or
// Ctrl+Break, the stop button, the window's close button, SIGINT, SIGTERM or SIGHUP).
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <memory>

#include "app/ErrorBox.h"
#include "interpreter/LineHook.h"
#include "run/RunOutcome.h"

class EventGate;
class QPlainTextEdit;
class QSocketNotifier;
class QTimer;
class QWidget;
class StatusLine;

// What the run control acts on in the window.
struct WindowParts {
    QWidget& window;
    QTimer& scriptTimer;
    QWidget& stopButton;
    QPlainTextEdit& editor;
    StatusLine& status;
    std::function<void()> returnToEditor;  // the stop branch of the run button
    bool& forceClose;                      // set when a signal ends the program
};

// The one owner of a run. While script lines run it is their line hook: a few times a second it
// lets the event gate look at the window's events and stops the lines when the user asked to.
class RunControl : public LineHook {
public:
    explicit RunControl(const WindowParts& window);
    ~RunControl() override;
    RunControl(const RunControl&) = delete;
    RunControl& operator=(const RunControl&) = delete;

    // True while script lines run.
    bool Running() const { return depth_ > 0; }
    // The held events that wait for the end of the run (for tests).
    const EventGate& Gate() const { return *gate_; }

    // Runs `lines` and acts on how they ended: an error shows the error box, an interrupt returns
    // to the editor, a close request closes the program. Held events are replayed afterwards.
    RunOutcome Run(const std::function<void()>& lines) noexcept;
    // The same for what guards its lines itself and tells how they ended (the debugger's moves).
    RunOutcome RunGuardedBy(const std::function<RunOutcome()>& run) noexcept;
    // Runs an event handler; an error that leaves it is shown in the error box. No exception
    // ever leaves this function.
    void Guarded(const std::function<void()>& handler) noexcept;
    // Shows an error that a handler caught because it goes on afterwards, as Guarded shows one.
    BoxOutcome Report(const std::exception& error) noexcept;
    // The line hook: looks at the window's events when a poll period has passed since the last look.
    void Call() override;

private:
    BoxOutcome ShowError(const std::exception& error, int failedLine);
    void Stopped(const RunOutcome& outcome);
    void Poll();
    void SignalArrived();
    void CloseProgram();

    WindowParts window_;
    std::unique_ptr<EventGate> gate_;
    std::unique_ptr<QSocketNotifier> signals_;
    LineHook* hookBefore_ = nullptr;
    int64_t nextLook_ = 0;  // when the events are looked at next, on the coarse clock (ns)
    int depth_ = 0;
};
