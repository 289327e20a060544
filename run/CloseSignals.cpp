// The close signals: an async-signal-safe handler and a self-pipe.
#include "run/CloseSignals.h"

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <initializer_list>

#include "files/TemporaryFiles.h"

namespace {
int wakeFds[2] = {-1, -1};
std::atomic<bool> closeSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);
// When each signal came first, in nanoseconds of the monotonic clock; 0 before it came.
std::atomic<int64_t> firstCame[NSIG];

// A second signal of the kind: the temporary files go, then the signal's own default ends the
// process, as if there were no handler.
void EndAtOnce(int sig) {
    RemoveTemporaryFiles();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(sig, &fallback, nullptr);
    ::raise(sig);  // delivered once the handler returns
}

int64_t Now() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);  // async-signal-safe
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// A signal of a kind that came before is a second one, unless it followed the first so closely
// that one sender sent both: `timeout` signals the program and then its whole process group.
bool IsSecond(int sig) {
    if (sig <= 0 || sig >= NSIG) return false;
    const int64_t now = Now();
    int64_t first = 0;
    if (firstCame[sig].compare_exchange_strong(first, now)) return false;
    return now - first >= std::chrono::nanoseconds(SignalBurst).count();
}

void OnCloseSignal(int sig) {
    const int saved = errno;
    if (IsSecond(sig)) {
        EndAtOnce(sig);
        errno = saved;
        return;
    }
    closeSignalled.store(true);
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFds[1], &byte, 1);
    errno = saved;
}
}  // namespace

void InstallCloseSignals() {
    if (wakeFds[0] >= 0) return;
    if (::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        wakeFds[0] = wakeFds[1] = -1;
        return;
    }
    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        ::sigaction(sig, &action, nullptr);
    }
}

int CloseSignalFd() { return wakeFds[0]; }

bool TakeCloseSignal() {
    char buffer[64];
    if (wakeFds[0] >= 0)
        while (::read(wakeFds[0], buffer, sizeof buffer) > 0) {}
    return closeSignalled.exchange(false);
}
