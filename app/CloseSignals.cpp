// The close signals: an async-signal-safe handler and a self-pipe.
#include "app/CloseSignals.h"

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace {
// Turns a close signal into a flag and a byte in a pipe, which an event loop can watch through
// CloseSignalFd and collect with TakeCloseSignal.
int wakeFds[2] = {-1, -1};
std::atomic<bool> closeSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnCloseSignal(int) {
    const int saved = errno;
    closeSignalled.store(true);
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFds[1], &byte, 1);
    errno = saved;
}
}  // namespace

void InstallCloseSignals() {
    if (wakeFds[0] >= 0) return;
    // Non-blocking at both ends: a full pipe cannot stall the handler, and the read loop in
    // TakeCloseSignal ends once the pipe is empty.
    if (::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        wakeFds[0] = wakeFds[1] = -1;
        return;
    }
    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        ::sigaction(sig, &action, nullptr);
    }
}

int CloseSignalFd() { return wakeFds[0]; }

bool TakeCloseSignal() {
    char buffer[64];
    // Emptied before the flag is taken: a signal in between leaves at worst a spare byte and a
    // needless wake, while the other order could swallow the byte and leave the flag set with
    // nothing to wake the loop.
    if (wakeFds[0] >= 0)
        while (::read(wakeFds[0], buffer, sizeof buffer) > 0) {}
    return closeSignalled.exchange(false);
}
