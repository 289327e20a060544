// Undo and redo for the picture editor: the whole picture is kept before each change, as many as a
// memory budget holds, the oldest given up first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "graphics/Bitmap.h"

class PictureHistory {
public:
    explicit PictureHistory(std::size_t budgetBytes = std::size_t{64} << 20) : budget_(budgetBytes) {}
    // Before a change: `before` is kept for Undo, and what Redo could bring back is forgotten.
    void Changing(const Bitmap& before);
    // The picture becomes the one before the last change (or after the last undone one); false, and
    // the picture unchanged, when there is none.
    bool Undo(Bitmap& picture);
    bool Redo(Bitmap& picture);
    bool CanRedo() const { return !redo_.empty(); }
    // Which of the pictures that the history has seen the picture is now: the same number after
    // undoing and redoing back to it, another after any other change.
    uint64_t Position() const { return position_; }

private:
    struct Kept {
        Bitmap picture;
        uint64_t position;
    };
    static std::size_t Bytes(const Kept& k) { return k.picture.Pixels.size() * sizeof(uint32_t); }
    void Push(std::deque<Kept>& stack, Kept kept);
    bool Step(std::deque<Kept>& from, std::deque<Kept>& to, Bitmap& picture);
    std::size_t budget_, used_ = 0;
    uint64_t position_ = 0, positions_ = 0;
    std::deque<Kept> undo_, redo_;
};
