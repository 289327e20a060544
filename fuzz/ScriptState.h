// What a script can change in the module state, taken at one moment, so that two runs of the same
// script (by the fast forms and the general way) can be compared. Bitmaps are kept as their size
// and a hash of their pixels.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Unit5.h"

struct ScriptState {
    std::array<int32_t, RegisterCount + 1> registers{};
    std::array<std::string, RegisterCount + 1> names;
    int32_t nextLine = 0;
    bool running = false;
    uint32_t seed = 0;
    std::string currentLine, command;
    std::array<std::string, 5> args;
    bool bufferMode = false;
    std::array<bool, 4> hooks{};  // left press, right press, key press, mouse move
    bool timerEnabled = false;
    uint32_t timerInterval = 0;
    std::vector<uint64_t> bitmaps;  // for the screen, the back buffer and each slot: size, pixel hash
    // For each part of the run (the main program, then each event) the text of the error that
    // ended it, or empty.
    std::vector<std::string> errors;

    bool operator==(const ScriptState&) const = default;
};

// The module state now; `errors` is left for the caller to fill.
ScriptState TakeScriptState();
// The first thing in which two states differ, in words; empty when they are equal.
std::string FirstDifference(const ScriptState& a, const ScriptState& b);
