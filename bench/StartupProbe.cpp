// Waits for the first moment at which the event loop would block with the window exposed.
#include "StartupProbe.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFile>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
double MillisecondsSinceLaunch() {
    const char* t0 = std::getenv("KELVO_BENCH_T0");
    if (!t0) return -1;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const double nowUs = static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    return (nowUs - std::atof(t0)) / 1000.0;
}

// VmHWM: the most resident memory the process has had, in KiB.
long PeakResidentKiB() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}
}  // namespace

void ReportStartupWhenIdle(QWidget* window) {
    auto* dispatcher = QAbstractEventDispatcher::instance();
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, window, [window] {
        static bool done = false;
        if (done || !window->windowHandle() || !window->windowHandle()->isExposed()) return;
        done = true;
        std::printf("%.2f %ld\n", MillisecondsSinceLaunch(), PeakResidentKiB());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}
