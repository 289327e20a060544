// The run control: script lines run through the run layer, their line hook lets the event gate
// look at the window's events a few times a second, by a coarse clock, and stops them when the
// user asked to; how they ended is acted on here.
#include "app/RunControl.h"

#include <QApplication>
#include <QSocketNotifier>
#include <ctime>

#include "app/EditorLine.h"
#include "app/EventGate.h"
#include "app/StatusLine.h"
#include "run/CloseSignals.h"
#include "run/RunGuarded.h"

namespace {
// Often enough to stop a script within 0.2 s, seldom enough to cost nothing measurable.
constexpr int64_t PollPeriod = 50'000'000;  // ns

// A clock that costs a few nanoseconds to read, ticking every few milliseconds: fine enough for
// a period of 50 ms, and cheap enough to read at every call of the hook.
int64_t CoarseNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}
}  // namespace

RunControl::RunControl(const WindowParts& window)
    : window_(window),
      gate_(std::make_unique<EventGate>(
          &window.window, &window.scriptTimer, &window.stopButton, [this] { return Running(); }, ErrorBoxShown)) {
    if (CloseSignalFd() >= 0) {
        signals_ = std::make_unique<QSocketNotifier>(CloseSignalFd(), QSocketNotifier::Read);
        QObject::connect(signals_.get(), &QSocketNotifier::activated, [this] { SignalArrived(); });
    }
    hookBefore_ = SetLineHook(this);
}

RunControl::~RunControl() {
    // Another window's run control may have come since: its hook stays.
    LineHook* current = SetLineHook(hookBefore_);
    if (current != this) SetLineHook(current);
}

void RunControl::Call() {
    if (depth_ == 0) return;
    const int64_t now = CoarseNow();
    if (now < nextLook_) return;
    nextLook_ = now + PollPeriod;
    Poll();
}

RunOutcome RunControl::Run(const std::function<void()>& lines) noexcept {
    return RunGuardedBy([&] { return RunGuarded(lines); });
}

RunOutcome RunControl::RunGuardedBy(const std::function<RunOutcome()>& run) noexcept {
    if (depth_++ == 0) {
        nextLook_ = CoarseNow() + PollPeriod;
        gate_->RunStarted();
    }
    RunOutcome outcome;
    try {
        outcome = run();
    } catch (...) {
        // Nothing may cross the event loop.
    }
    if (--depth_ == 0) gate_->RunEnded();
    try {
        switch (outcome.kind) {
        case RunOutcome::Kind::Failed: std::rethrow_exception(outcome.error);
        case RunOutcome::Kind::Interrupted:
        case RunOutcome::Kind::CloseRequested: Stopped(outcome); break;
        default: break;
        }
    } catch (const std::exception& error) {
        try {
            ShowError(error, outcome.line);
        } catch (...) {}
    } catch (...) {}
    return outcome;
}

void RunControl::Guarded(const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        Report(error);
    } catch (...) {
        // Nothing may cross the event loop.
    }
}

BoxOutcome RunControl::Report(const std::exception& error) noexcept {
    try {
        return ShowError(error, -1);
    } catch (...) {
        return BoxOutcome::Dismissed;  // a failure while reporting is dropped
    }
}

// The box; for a failing script (`failedLine` from 0) the status line says how to stop it, since a
// section may fail again and again. After the box the failing line is selected; Ctrl+C in the box
// also takes the window back to the editor, as the run button's stop does; a close request closes
// the program. Input held during the run that failed is handled now, in order.
BoxOutcome RunControl::ShowError(const std::exception& error, int failedLine) {
    if (failedLine >= 0) window_.status.ScriptBoxShown();
    const BoxOutcome outcome = ShowErrorBox(error);
    if (outcome == BoxOutcome::CloseProgram) {
        CloseProgram();
        return outcome;
    }
    if (outcome == BoxOutcome::Interrupt) window_.returnToEditor();
    window_.status.ShowError(failedLine, ErrorBoxText(QString::fromUtf8(error.what())) + ErrorDetail(error));
    if (failedLine >= 0) ShowScriptLine(window_.editor, failedLine, true);
    gate_->ResumeReplay();
    return outcome;
}

// The script was abandoned: back to the editor with the line that ran last shown; a close that
// was asked for then closes the program.
void RunControl::Stopped(const RunOutcome& outcome) {
    window_.returnToEditor();
    ShowScriptLine(window_.editor, outcome.line, false);
    if (outcome.kind == RunOutcome::Kind::CloseRequested) CloseProgram();
}

void RunControl::Poll() {
    EventGate::Request request = gate_->Poll();
    if (TakeCloseSignal()) {
        request = EventGate::Request::Close;
        window_.forceClose = true;
    }
    if (request == EventGate::Request::None) return;
    throw RunStopped{request == EventGate::Request::Close ? RunOutcome::Kind::CloseRequested
                                                          : RunOutcome::Kind::Interrupted};
}

void RunControl::SignalArrived() {
    if (depth_ > 0) return;  // the running script sees the signal when it polls
    if (!TakeCloseSignal()) return;
    window_.forceClose = true;
    CloseProgram();
}

// Closes every window, a dialog or an error box included, so that the event loop ends and the
// main window's close writes "fonte.txt". Asked from within the main window's own close, the
// inner close is refused and the outer one goes on.
void RunControl::CloseProgram() {
    gate_->DropHeld();
    QApplication::closeAllWindows();
}
