// The picture editor's history.
#include "graphics/PictureHistory.h"

#include <utility>

void PictureHistory::Push(std::deque<Kept>& stack, Kept kept) {
    used_ += Bytes(kept);
    stack.push_back(std::move(kept));
    // The oldest undo goes first, but never the picture just kept: one step back always works.
    const std::size_t keep = &stack == &undo_ ? 1 : 0;
    while (used_ > budget_ && undo_.size() > keep) {
        used_ -= Bytes(undo_.front());
        undo_.pop_front();
    }
}

void PictureHistory::Changing(const Bitmap& before) {
    for (const Kept& k : redo_) used_ -= Bytes(k);
    redo_.clear();
    Push(undo_, {before, position_});
    position_ = ++positions_;
}

// The picture becomes the last one of `from`, and the one it was goes onto `to`.
bool PictureHistory::Step(std::deque<Kept>& from, std::deque<Kept>& to, Bitmap& picture) {
    if (from.empty()) return false;
    Kept other = std::move(from.back());
    used_ -= Bytes(other);
    from.pop_back();
    Push(to, {std::exchange(picture, std::move(other.picture)), std::exchange(position_, other.position)});
    return true;
}

bool PictureHistory::Undo(Bitmap& picture) { return Step(undo_, redo_, picture); }

bool PictureHistory::Redo(Bitmap& picture) { return Step(redo_, undo_, picture); }
