// What a snapshot of the run keeps of one picture: only how it differs from the picture of the
// snapshot after it, row by row, each row as the span between its first and last changed pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/Bitmap.h"

class PictureDiff {
public:
    // What turns `newer` back into `older`; empty when they are alike.
    static PictureDiff Between(const Bitmap& older, const Bitmap& newer);
    bool Empty() const { return !whole_ && spans_.empty(); }
    // `picture`, as `newer` was, becomes `older`.
    void PutBack(Bitmap& picture) const;
    std::size_t Bytes() const { return sizeof(*this) + spans_.capacity() * sizeof(uint32_t); }

private:
    // whole_: the sizes differed, and spans_ holds every pixel of `older`, width_ by height_.
    // Otherwise, for each changed row: its y, the first changed x, the count n, then n pixels.
    bool whole_ = false;
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> spans_;
};
