// The module state that a script changes, but for the pixels of its pictures: what a snapshot of
// the run holds beside the pictures' differences, and what putting it back restores.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Unit5.h"

// The pictures of the module state, in the order in which snapshots keep them.
constexpr int PictureCount = SlotCount + 2;  // the screen, the back buffer, slots 1 to 20
Bitmap& PictureAt(int k);

using RegisterNameList = std::array<std::string, RegisterCount + 1>;

struct StateCopy {
    std::array<int32_t, RegisterCount + 1> registers{};
    // Shared with the copy before when no name changed: names change seldom.
    std::shared_ptr<const RegisterNameList> names;
    uint32_t seed = 0;
    int32_t nextLine = 0;
    bool running = false, bufferMode = false;
    std::array<bool, 4> hooks{};  // left press, right press, key press, mouse move
    std::array<int32_t, HandlerLabelCount> entries{};
    TimerState timer;
    int32_t telaWidth = 0, telaHeight = 0;
    int32_t currentLine = -1, argsLine = -1;  // the parse state, as lines; -1 for the empty line
    std::array<uint32_t, PictureCount> fills{};

    // The state now; `before` (may be null) lends its names when they are the same.
    static StateCopy Take(const StateCopy* before);
    // Puts it back into the module state (the pictures' pixels are the caller's).
    void PutBack() const;
    std::size_t Bytes() const { return sizeof(*this); }
};
