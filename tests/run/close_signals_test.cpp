// The close signals: signals of one kind that come together, as `timeout` sends them to the program
// and then to its process group, close the program once; one that comes later ends it at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "run/CloseSignals.h"

namespace {
TEST(CloseSignals, ABurstIsOneSignalALaterOneEndsAtOnce) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {  // signals go to a child process, which the last one ends
            ::close(report[0]);
            InstallCloseSignals();
            std::raise(sig);
            std::raise(sig);
            const char closing = TakeCloseSignal() ? 'c' : 'n';
            [[maybe_unused]] const ssize_t n = ::write(report[1], &closing, 1);
            std::this_thread::sleep_for(SignalBurst * 2);
            std::raise(sig);
            ::_exit(0);  // not reached
        }
        ::close(report[1]);
        char closing = 0;
        const ssize_t got = ::read(report[0], &closing, 1);
        ::close(report[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_EQ(got, 1) << "the burst ended the process";
        EXPECT_EQ(closing, 'c') << "the burst did not ask to close";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status;
    }
}
}  // namespace
