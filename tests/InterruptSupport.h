// Helpers for the interrupt tests: input posted so that a running script finds it when it polls,
// and a deadline that ends a test which would otherwise hang on an endless script.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

// Aborts the process, naming `what`, unless destroyed within `seconds`.
class Deadline {
public:
    Deadline(const char* what, int seconds)
        : thread_([this, what, seconds] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return over_; })) {
                  std::fprintf(stderr, "%s: still running after %d s\n", what, seconds);
                  std::abort();
              }
          }) {}
    ~Deadline() {
        {
            std::lock_guard lock(mutex_);
            over_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool over_ = false;
    std::thread thread_;
};

inline void PostKey(QObject* receiver, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& text = {}) {
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

inline void PostCtrlC(QObject* receiver) {
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier));
    PostKey(receiver, Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
}

// A press and release of `button` at `pos`, in the coordinates of `receiver` (a widget, or a
// window of the window system).
inline void PostClick(QObject* receiver, QPointF pos, Qt::MouseButton button = Qt::LeftButton) {
    QCoreApplication::postEvent(receiver,
                                new QMouseEvent(QEvent::MouseButtonPress, pos, pos, button, button, Qt::NoModifier));
    QCoreApplication::postEvent(
        receiver, new QMouseEvent(QEvent::MouseButtonRelease, pos, pos, button, Qt::NoButton, Qt::NoModifier));
}

// Lets the window handle its events for `ms` milliseconds.
inline void HandleEventsFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
