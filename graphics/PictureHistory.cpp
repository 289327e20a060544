// The picture editor's history.
#include "graphics/PictureHistory.h"

#include <utility>

void PictureHistory::Push(std::deque<Bitmap>& stack, Bitmap picture) {
    used_ += Bytes(picture);
    stack.push_back(std::move(picture));
    // The oldest undo goes first, but never the picture just kept: one step back always works.
    const std::size_t keep = &stack == &undo_ ? 1 : 0;
    while (used_ > budget_ && undo_.size() > keep) {
        used_ -= Bytes(undo_.front());
        undo_.pop_front();
    }
}

void PictureHistory::Changing(const Bitmap& before) {
    for (const Bitmap& b : redo_) used_ -= Bytes(b);
    redo_.clear();
    Push(undo_, before);
}

// The picture becomes the last one of `from`, and the one it was goes onto `to`.
bool PictureHistory::Step(std::deque<Bitmap>& from, std::deque<Bitmap>& to, Bitmap& picture) {
    if (from.empty()) return false;
    Bitmap other = std::move(from.back());
    used_ -= Bytes(other);
    from.pop_back();
    Push(to, std::exchange(picture, std::move(other)));
    return true;
}

bool PictureHistory::Undo(Bitmap& picture) { return Step(undo_, redo_, picture); }

bool PictureHistory::Redo(Bitmap& picture) { return Step(redo_, undo_, picture); }
