// The watchdog thread: it sleeps on a condition variable while no script runs.
#include "app/Watchdog.h"

#include "interpreter/Runner.h"

// The thread's loop waits on wake_ until Arm or the destructor changes a flag under mutex_. Since
// the thread starts in the initializer list, the flags, mutex and condition must be declared
// before thread_.
Watchdog::Watchdog(std::chrono::milliseconds period) : period_(period), thread_([this] { Loop(); }) {}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Watchdog::Arm() {
    {
        std::lock_guard lock(mutex_);
        armed_ = true;
    }
    wake_.notify_one();
}

void Watchdog::Disarm() {
    {
        std::lock_guard lock(mutex_);
        armed_ = false;
    }
    wake_.notify_one();
}

void Watchdog::Loop() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        wake_.wait(lock, [this] { return stop_ || armed_; });
        while (armed_ && !stop_) {
            // True means disarmed or stopping, which ends the raises; false means a whole period
            // passed, so with 50 ms the flag rises at about 50, 100 and 150 ms.
            if (wake_.wait_for(lock, period_, [this] { return stop_ || !armed_; })) break;
            Attention.store(true, std::memory_order_relaxed);
        }
    }
}
