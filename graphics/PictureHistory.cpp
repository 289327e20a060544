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

bool PictureHistory::Undo(Bitmap& picture) {
    if (undo_.empty()) return false;
    Bitmap before = std::move(undo_.back());
    used_ -= Bytes(before);
    undo_.pop_back();
    Push(redo_, std::exchange(picture, std::move(before)));
    return true;
}

bool PictureHistory::Redo(Bitmap& picture) {
    if (redo_.empty()) return false;
    Bitmap after = std::move(redo_.back());
    used_ -= Bytes(after);
    redo_.pop_back();
    Push(undo_, std::exchange(picture, std::move(after)));
    return true;
}
