// Undo and redo for the picture editor: the whole picture is kept before each change, as many as a
// memory budget holds, the oldest given up first.
#pragma once

#include <cstddef>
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

private:
    static std::size_t Bytes(const Bitmap& b) { return b.Pixels.size() * sizeof(uint32_t); }
    void Push(std::deque<Bitmap>& stack, Bitmap picture);
    bool Step(std::deque<Bitmap>& from, std::deque<Bitmap>& to, Bitmap& picture);
    std::size_t budget_, used_ = 0;
    std::deque<Bitmap> undo_, redo_;
};
