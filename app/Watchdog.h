// A thread that raises the interpreter's Attention flag every period while a script runs, so that
// the running script looks at the window's events a few times a second without reading a clock.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class Watchdog {
public:
    explicit Watchdog(std::chrono::milliseconds period);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // A script starts running: the first raise comes one period later.
    void Arm();
    // It stopped: no more raises until the next Arm.
    void Disarm();

private:
    void Loop();
    const std::chrono::milliseconds period_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool armed_ = false;
    bool stop_ = false;
    std::thread thread_;
};
