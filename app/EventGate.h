// While a script runs the window handles no event. This application-wide filter holds back what the
// window system sends while the running script looks for an interrupt, and replays it afterwards,
// one event at a time, in order of arrival.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <memory>

class QTimer;
class QWidget;

class EventGate : public QObject {
public:
    // What a poll found that the running script must act on.
    enum class Request { None, Interrupt, Close };

    // `window` is the main window. Of the ticks of `scriptTimer` that fall due inside a run, one is
    // held and handled after it, as a window system queues one tick for a busy window. A press on
    // `stopButton` interrupts the run, unless it comes so soon after the start that it is the
    // second click of a double click on "run". `isBusy` tells whether script lines run, `isBlocked`
    // whether the error box is up: nothing held is handled then.
    EventGate(QWidget* window, QTimer* scriptTimer, QWidget* stopButton, std::function<bool()> isBusy,
              std::function<bool()> isBlocked);
    ~EventGate() override;

    // The outermost run starts or has ended.
    void RunStarted();
    void RunEnded();
    // Lets the platform deliver what it has queued, holding back input, window requests and
    // repaints; reports Ctrl+C or Ctrl+Break, and a request to close the main window.
    Request Poll();
    // Forgets every held event: the program is closing.
    void DropHeld();
    // The error box has closed: what was held before it came is handled now. While the box is up,
    // nothing held is replayed (a section would refuse to run) and nothing new is held.
    void ResumeReplay();
    std::size_t HeldCount() const { return held_.size(); }

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override;
    bool event(QEvent* e) override;

private:
    enum class Action { Pass, Hold, Drop, Interrupt, Stop, Close };
    Action DuringRun(const QObject* receiver, const QEvent* e);
    bool Sort(QObject* receiver, QEvent* e);
    bool MustQueueBehind(const QObject* receiver, const QEvent* e) const;
    bool HoldsInput() const;
    bool IsMainWindow(const QObject* receiver) const;
    bool IsScriptTick(const QObject* receiver, const QEvent* e) const;
    bool IsStopPress(const QObject* receiver, const QEvent* e) const;
    void Hold(QObject* receiver, const QEvent* e);
    void Note(Request r);
    std::size_t ForgetChordStart(std::size_t end);
    void TakeHeldRequests();
    void ScheduleReplay();
    void ReplayOne();
    void ReplayTick();

    struct HeldEvent {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    // The script timer's tick that waits for the end of the run, or end().
    std::deque<HeldEvent>::iterator HeldTick();
    QPointer<QWidget> window_;
    QPointer<QTimer> scriptTimer_;
    QPointer<QWidget> stopButton_;
    std::function<bool()> isBusy_, isBlocked_;
    QElapsedTimer runClock_;    // since the outermost run started
    bool dropRelease_ = false;  // the release of a press that stopped a run
    std::deque<HeldEvent> held_;
    Request seen_ = Request::None;
    bool polling_ = false;
    bool replayScheduled_ = false;
    int replayLevel_ = -1;  // event-loop level of the replay being delivered, -1 when none
};
