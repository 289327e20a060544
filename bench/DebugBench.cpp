// The debugger's rows: what breakpoints cost a loop that does not reach them, how much memory the
// history of a run takes (by its own count, and at most in the process), and how long a step back
// takes.
#include "bench/DebugBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "Unit5.h"
#include "files/ScriptBytes.h"
#include "interpreter/NativeTier.h"
#include "run/DebugRun.h"
#include "run/RunGuarded.h"
#include "run/StartValues.h"

namespace {
const ScriptEvent Start{ScriptEvent::Kind::Start};

template <class F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Load(const char* path) {
    WindowStartValues();
    Script.TakeText(ScriptTextFromFileBytes(ReadScriptFileBytes(path)));
}

// "pause" moves a clock instead of sleeping; the run ends when the clock passes `until`.
class ClockHost : public WindowHost {
public:
    explicit ClockHost(int64_t until) : until_(until) {}
    void ScreenChanged() override {}
    void ShowScreen() override {}
    void ResizeClient(int, int) override {}
    void Sleep(int32_t ms) override {
        now += ms;
        if (now > until_) throw RunStopped{RunOutcome::Kind::TimeLimit};
    }
    void ApplyTimer(bool, uint32_t, bool) override {}
    int64_t now = 0;

private:
    int64_t until_;
};

// Shows frames until `seconds` of the wall clock have passed, then ends the run.
class WallHost : public WindowHost {
public:
    explicit WallHost(double seconds)
        : until_(std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                        std::chrono::duration<double>(seconds))) {}
    void ScreenChanged() override {}
    void ShowScreen() override {
        if (std::chrono::steady_clock::now() > until_) throw RunStopped{RunOutcome::Kind::TimeLimit};
    }
    void ResizeClient(int, int) override {}
    void Sleep(int32_t) override {}
    void ApplyTimer(bool, uint32_t, bool) override {}

private:
    std::chrono::steady_clock::time_point until_;
};

// A line of /proc/self/status in KiB: VmRSS (resident now) or VmHWM (the most it has been).
long StatusKiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
    return 0;
}

// The loop with no breakpoint, with the native tier as the environment has it and with it off as
// breakpoints turn it off, then with breakpoints set.
int Count(const char* path) {
    Load(path);
    const double plain = Seconds([] { RunProgram(); });
    Load(path);
    NativeLoops = false;
    const double interpreted = Seconds([] { RunProgram(); });
    NativeLoops = true;
    Load(path);
    DebugRun debug;
    debug.SetBreakpoint(0);
    debug.SetBreakpoint(Script.Count() - 1);
    const double watched = Seconds([&] {
        for (RunOutcome o = debug.Run(Start); o.kind == RunOutcome::Kind::Paused;) o = debug.Continue();
    });
    std::printf("%.6f %.6f %.6f %d\n", plain, interpreted, watched, Registers[10]);
    return 0;
}

int History(const char* path, double seconds) {
    Load(path);
    ClockHost host(static_cast<int64_t>(seconds * 1000));
    Host = &host;
    DebugRun debug([&] { return host.now; });
    debug.SetBreakpoint(0, "#99 = 12345");  // set, never stopping
    const RunOutcome outcome = debug.Run(Start);
    Host = nullptr;
    if (outcome.kind != RunOutcome::Kind::TimeLimit) {
        std::fprintf(stderr, "kelvo_bench: the run ended before %.3f s of its clock\n", seconds);
        return 1;
    }
    std::printf("%.2f %d\n", static_cast<double>(debug.History().Bytes()) / (1024 * 1024), debug.History().Frames());
    return 0;
}

// A script that shows frames without end, with a breakpoint set that it never reaches.
int Peak(const char* path, double seconds) {
    Load(path);
    const long start = StatusKiB("VmRSS:");
    WallHost host(seconds);
    Host = &host;
    DebugRun debug;
    debug.SetBreakpoint(0, "#99 = 12345");
    const RunOutcome outcome = debug.Run(Start);
    Host = nullptr;
    if (outcome.kind != RunOutcome::Kind::TimeLimit) {
        std::fprintf(stderr, "kelvo_bench: the run ended before %.3f s\n", seconds);
        return 1;
    }
    std::printf("%.1f %.1f\n", static_cast<double>(StatusKiB("VmHWM:") - start) / 1024,
                static_cast<double>(debug.History().Budget()) / (1024 * 1024));
    return 0;
}

int Back(const char* path, int line, const char* condition) {
    Load(path);
    ClockHost host(1'000'000'000);
    Host = &host;
    DebugRun debug([&] { return host.now; });
    if (!debug.SetBreakpoint(line - 1, condition).empty() || debug.Run(Start).kind != RunOutcome::Kind::Paused) {
        std::fprintf(stderr, "kelvo_bench: no stop at line %d where %s\n", line, condition);
        return 1;
    }
    double step = 0, frame = 0;
    for (int i = 0; i < 20; ++i) step = std::max(step, Seconds([&] { debug.StepBack(); }));
    for (int i = 0; i < 5; ++i) frame = std::max(frame, Seconds([&] { debug.FrameBack(); }));
    Host = nullptr;
    if (!debug.View().refused.empty()) {
        std::fprintf(stderr, "kelvo_bench: %s\n", debug.View().refused.c_str());
        return 1;
    }
    std::printf("%.3f %.3f\n", step * 1000, frame * 1000);
    return 0;
}
}  // namespace

int DebugBench(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[0], "count") == 0) return Count(argv[1]);
    if (argc >= 3 && std::strcmp(argv[0], "history") == 0) return History(argv[1], std::atof(argv[2]));
    if (argc >= 4 && std::strcmp(argv[0], "back") == 0) return Back(argv[1], std::atoi(argv[2]), argv[3]);
    if (argc >= 3 && std::strcmp(argv[0], "peak") == 0) return Peak(argv[1], std::atof(argv[2]));
    std::fprintf(stderr,
                 "usage: kelvo_bench debug count SCRIPT | history SCRIPT SECONDS | back SCRIPT LINE "
                 "CONDITION | peak SCRIPT SECONDS\n");
    return 2;
}
