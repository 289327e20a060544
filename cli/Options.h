// Kelvo's command line: what each argument asks for, and the texts of --help and bad usage.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
    enum class Mode { Window, Headless, Check, Help, Version };
    Mode mode = Mode::Window;
    std::string script;                // empty: none
    std::vector<std::string> checked;  // --check's scripts
    std::string record;                // the window's --record
    std::string png, gif;
    std::optional<int64_t> frames;
    std::optional<int64_t> milliseconds;  // --seconds, in milliseconds
    bool registers = false;
    bool trace = false;
    std::optional<int64_t> traceLimit;  // --trace-limit: lines of the trace
};

// An argument list that makes no sense; `what` says why, in a line.
struct UsageError {
    std::string what;
};

// The arguments after the program's name. Throws UsageError, also for an output that would write over
// the script or another output (CheckOutputFiles), before anything runs.
Options ParseOptions(const std::vector<std::string>& arguments);

// The short usage text printed after a usage error, and the whole of --help.
std::string UsageText();
std::string HelpText();
std::string VersionText();
