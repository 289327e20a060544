// Holding back and replaying events around a script run.
#include "app/EventGate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "app/KeyCodes.h"
#include "run/TickRule.h"

namespace {
const QEvent::Type ReplayEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// What the window system asks of a window; held during a run and replayed after it, so that the
// window changes state in the order in which things happened.
bool HeldAtWindow(QEvent::Type t) {
    switch (t) {
    case QEvent::Expose:
    case QEvent::Paint:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Close:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Leave:
    case QEvent::WindowStateChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange: return true;
    default: return false;
    }
}

int LoopLevel() { return QThread::currentThread()->loopLevel(); }
}  // namespace

EventGate::EventGate(QWidget* window, QTimer* scriptTimer, QWidget* stopButton, std::function<bool()> isBusy,
                     std::function<bool()> isBlocked)
    : window_(window),
      scriptTimer_(scriptTimer),
      stopButton_(stopButton),
      isBusy_(std::move(isBusy)),
      isBlocked_(std::move(isBlocked)) {
    QCoreApplication::instance()->installEventFilter(this);
}

EventGate::~EventGate() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void EventGate::RunStarted() { runClock_.start(); }

void EventGate::RunEnded() {
    if (!held_.empty()) ScheduleReplay();
}

EventGate::Request EventGate::Poll() {
    struct Polling {
        bool& flag;
        explicit Polling(bool& f) : flag(f) { flag = true; }
        ~Polling() { flag = false; }
    } polling(polling_);
    seen_ = Request::None;
    TakeHeldRequests();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return std::exchange(seen_, Request::None);
}

void EventGate::DropHeld() { held_.clear(); }

void EventGate::ResumeReplay() {
    if (!isBusy_() && !held_.empty()) ScheduleReplay();
}

bool EventGate::IsMainWindow(const QObject* receiver) const {
    return window_ && (receiver == window_ || receiver == window_->windowHandle());
}

EventGate::Action EventGate::DuringRun(const QObject* receiver, const QEvent* e) {
    switch (e->type()) {
    case QEvent::Timer:
        if (!IsScriptTick(receiver, e)) break;
        return TickDue(true, HeldTick() != held_.end()) == TickAction::Hold ? Action::Hold : Action::Drop;
    case QEvent::MouseButtonPress:
        if (IsStopPress(receiver, e)) return Action::Stop;
        break;
    case QEvent::MouseButtonRelease:
        if (std::exchange(dropRelease_, false)) return Action::Drop;
        break;
    case QEvent::KeyPress:
        if (IsInterruptKey(*static_cast<const QKeyEvent*>(e))) return Action::Interrupt;
        break;
    case QEvent::Close:
        if (IsMainWindow(receiver)) return Action::Close;
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop: return Action::Drop;  // their data lives only as long as the drag: a busy window refuses it
    case QEvent::UpdateRequest: return Action::Hold;  // only "pause" and "buffer" show the screen while a script runs
    case QEvent::ShortcutOverride: return Action::Pass;  // a question that the key press after it answers
    default: break;
    }
    if (e->isInputEvent()) return Action::Hold;
    if (receiver->isWindowType() && HeldAtWindow(e->type())) return Action::Hold;
    return Action::Pass;
}

bool EventGate::Sort(QObject* receiver, QEvent* e) {
    switch (DuringRun(receiver, e)) {
    case Action::Pass: return false;
    case Action::Hold: Hold(receiver, e); return true;
    case Action::Drop: return true;
    case Action::Interrupt:
        ForgetChordStart(held_.size());
        Note(Request::Interrupt);
        return true;
    case Action::Stop:
        dropRelease_ = true;
        Note(Request::Interrupt);
        return true;
    case Action::Close:
        e->ignore();  // the window stays open until the script has been abandoned
        Note(Request::Close);
        return true;
    }
    return false;
}

// Once a run is over, new input waits behind the held input so that everything is handled in
// order of arrival.
bool EventGate::MustQueueBehind(const QObject* receiver, const QEvent* e) const {
    if (e->type() == QEvent::ShortcutOverride) return false;
    return e->isInputEvent() || (e->type() == QEvent::Close && receiver && receiver->isWindowType());
}

// Held repaints and window changes do not make new input wait.
bool EventGate::HoldsInput() const {
    for (const HeldEvent& h : held_)
        if (MustQueueBehind(h.receiver, h.event.get())) return true;
    return false;
}

bool EventGate::IsScriptTick(const QObject* receiver, const QEvent* e) const {
    return e->type() == QEvent::Timer && scriptTimer_ && receiver == scriptTimer_.data();
}

std::deque<EventGate::HeldEvent>::iterator EventGate::HeldTick() {
    return std::find_if(held_.begin(), held_.end(),
                        [this](const HeldEvent& h) { return IsScriptTick(h.receiver.data(), h.event.get()); });
}

// A left press on the run button (which reads "stop" during a run), seen where the window system
// delivers it, at the main window's QWindow.
bool EventGate::IsStopPress(const QObject* receiver, const QEvent* e) const {
    if (!stopButton_ || !stopButton_->isVisible() || !window_ || receiver != window_->windowHandle()) return false;
    const auto* press = static_cast<const QMouseEvent*>(e);
    if (press->button() != Qt::LeftButton) return false;
    if (runClock_.isValid() && runClock_.elapsed() < QApplication::doubleClickInterval()) return false;
    return window_->childAt(press->position().toPoint()) == stopButton_;
}

bool EventGate::eventFilter(QObject* receiver, QEvent* e) {
    // The error box keeps input away from the window itself; held input waits for it to close.
    if (isBlocked_()) return false;
    if (polling_) return Sort(receiver, e);
    if (!isBusy_() && IsScriptTick(receiver, e) && TickDue(false, HeldTick() != held_.end()) == TickAction::RunForHeld)
        held_.erase(HeldTick());
    if (isBusy_() || held_.empty()) return false;
    // The replayed event itself, and what it becomes on its way to a widget, go through.
    if (replayLevel_ >= 0 && LoopLevel() == replayLevel_) return false;
    if (!MustQueueBehind(receiver, e) || !HoldsInput()) return false;
    Hold(receiver, e);
    return true;
}

void EventGate::Hold(QObject* receiver, const QEvent* e) {
    held_.push_back({receiver, std::unique_ptr<QEvent>(e->clone())});
}

void EventGate::Note(Request r) {
    if (seen_ != Request::Close) seen_ = r;
}

namespace {
bool IsControlPress(const QEvent* e) {
    return e->type() == QEvent::KeyPress && static_cast<const QKeyEvent*>(e)->key() == Qt::Key_Control;
}
}  // namespace

// The Ctrl presses that began Ctrl+C belong to the interrupt, not to the script: those held just
// before position `end`, back to the previous other input. Returns how many were forgotten.
std::size_t EventGate::ForgetChordStart(std::size_t end) {
    std::size_t forgotten = 0;
    for (std::size_t i = end; i-- > 0;) {
        const QEvent* e = held_[i].event.get();
        if (!e->isInputEvent()) continue;
        if (!IsControlPress(e)) break;
        held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
        ++forgotten;
    }
    return forgotten;
}

// A run that a replayed event started is stopped by an interrupt or a close request that waits
// behind that event.
void EventGate::TakeHeldRequests() {
    for (std::size_t i = 0; i < held_.size();) {
        const QEvent* e = held_[i].event.get();
        const bool interrupt = e->type() == QEvent::KeyPress && IsInterruptKey(*static_cast<const QKeyEvent*>(e));
        const bool close = e->type() == QEvent::Close && IsMainWindow(held_[i].receiver);
        if (!interrupt && !close) {
            ++i;
            continue;
        }
        held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
        if (interrupt) i -= ForgetChordStart(i);
        Note(interrupt ? Request::Interrupt : Request::Close);
    }
}

void EventGate::ScheduleReplay() {
    if (replayScheduled_) return;
    replayScheduled_ = true;
    QCoreApplication::postEvent(this, new QEvent(ReplayEvent));
}

bool EventGate::event(QEvent* e) {
    if (e->type() != ReplayEvent) return QObject::event(e);
    replayScheduled_ = false;
    ReplayOne();
    return true;
}

void EventGate::ReplayOne() {
    // The end of the run, or the error box's closing, schedules the replay again.
    if (isBusy_() || held_.empty() || isBlocked_()) return;
    HeldEvent next = std::move(held_.front());
    held_.pop_front();
    // Scheduled before the delivery, which may open a dialog whose own loop must go on replaying.
    if (!held_.empty()) ScheduleReplay();
    if (!next.receiver) return;
    if (IsScriptTick(next.receiver.data(), next.event.get())) return ReplayTick();
    const int outer = std::exchange(replayLevel_, LoopLevel());
    QCoreApplication::sendEvent(next.receiver, next.event.get());
    replayLevel_ = outer;
}

// The tick held for the ticks missed during a run: the period starts again with it, so that the next
// tick comes a whole period later and not at once behind it.
void EventGate::ReplayTick() {
    if (!scriptTimer_ || !scriptTimer_->isActive()) return;  // stopped since: no tick is due
    scriptTimer_->start();
    QTimerEvent tick(scriptTimer_->timerId());
    QCoreApplication::sendEvent(scriptTimer_, &tick);
}
