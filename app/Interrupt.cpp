// The interrupt: the running script's line hook lets the event gate look at the window's events a
// few times a second, by a coarse clock, and throws ScriptInterrupted when the script must stop.
#include "app/Interrupt.h"

#include <QApplication>
#include <QSocketNotifier>
#include <ctime>
#include <exception>
#include <utility>

#include "Unit5.h"
#include "app/EditorLine.h"
#include "app/ErrorBox.h"
#include "app/EventGate.h"
#include "app/StatusLine.h"
#include "app/TForm1.h"
#include "run/CloseSignals.h"
#include "run/LastRunLine.h"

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

InterruptControl* active = nullptr;
}  // namespace

InterruptControl* InterruptControl::Active() { return active; }

void InterruptControl::Call() {
    if (depth_ == 0) return;
    const int64_t now = CoarseNow();
    if (now < nextLook_) return;
    nextLook_ = now + PollPeriod;
    Poll();
}

InterruptControl::InterruptControl(TForm1& form)
    : form_(form), gate_(std::make_unique<EventGate>(&form, form.Timer1, form.Rodar)) {
    if (CloseSignalFd() >= 0) {
        signals_ = std::make_unique<QSocketNotifier>(CloseSignalFd(), QSocketNotifier::Read);
        QObject::connect(signals_.get(), &QSocketNotifier::activated, [this] { SignalArrived(); });
    }
    hookBefore_ = SetLineHook(this);
    active = this;
}

InterruptControl::~InterruptControl() {
    if (active != this) return;
    active = nullptr;
    SetLineHook(hookBefore_);
}

void InterruptControl::RunStarted() {
    if (depth_++ > 0) return;
    failed_ = false;
    nextLook_ = CoarseNow() + PollPeriod;
    gate_->RunStarted();
}

void InterruptControl::RunEnded(bool failed) {
    if (failed) {
        stoppedLine_ = LastRunLine();
        failed_ = true;
    }
    if (--depth_ > 0) return;
    gate_->RunEnded();
}

void InterruptControl::Poll() {
    EventGate::Request request = gate_->Poll();
    if (TakeCloseSignal()) {
        request = EventGate::Request::Close;
        form_.ForceClose = true;
    }
    if (request == EventGate::Request::None) return;
    closeAfter_ = closeAfter_ || request == EventGate::Request::Close;
    throw ScriptInterrupted{};
}

void InterruptControl::Interrupted() {
    failed_ = false;
    form_.ReturnToEditor();
    ShowScriptLine(*form_.Fonte, stoppedLine_, false);
    if (std::exchange(closeAfter_, false)) CloseProgram();
}

// A box for a failing script: the status line says how to stop it, since a section may fail again
// and again.
void InterruptControl::ErrorShowing() {
    if (failed_) form_.Status->ScriptBoxShown();
}

// After the box: the failing line is selected; Ctrl+C in the box also takes the window back to
// the editor, as the run button's stop does; a close request closes the program. Input held
// during the run that failed is handled now, in order.
void InterruptControl::ErrorShown(BoxOutcome outcome) {
    const bool failed = std::exchange(failed_, false);
    if (outcome == BoxOutcome::CloseProgram) {
        CloseProgram();
        return;
    }
    if (outcome == BoxOutcome::Interrupt) form_.ReturnToEditor();
    form_.Status->ShowError(failed ? stoppedLine_ : -1, LastErrorBoxText() + LastErrorDetail());
    if (failed) ShowScriptLine(*form_.Fonte, stoppedLine_, true);
    gate_->ResumeReplay();
}

void InterruptControl::SignalArrived() {
    if (depth_ > 0) return;  // the running script sees the signal when it polls
    if (!TakeCloseSignal()) return;
    form_.ForceClose = true;
    CloseProgram();
}

// Closes every window, a dialog or an error box included, so that the event loop ends and the
// main window's close writes "fonte.txt". Asked from within the main window's own close, the
// inner close is refused and the outer one goes on.
void InterruptControl::CloseProgram() {
    gate_->DropHeld();
    QApplication::closeAllWindows();
}

bool ScriptRunning() { return active && active->ScriptRunning(); }

ScriptRun::ScriptRun() : control_(active), exceptions_(std::uncaught_exceptions()) {
    if (control_) control_->RunStarted();
}

ScriptRun::~ScriptRun() {
    if (control_) control_->RunEnded(std::uncaught_exceptions() > exceptions_);
}
