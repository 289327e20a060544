// Finding and putting back the changed spans of a picture's rows.
#include "run/PictureDiff.h"

#include <algorithm>
#include <cstring>

// Between packs each changed row into one flat array, with pixels taken from the older picture,
// and PutBack walks that array by the stored counts. Pictures of different sizes are kept whole
// instead. PutBack needs a picture that still equals the newer one, since pixels outside the spans
// are not stored.
PictureDiff PictureDiff::Between(const Bitmap& older, const Bitmap& newer) {
    PictureDiff diff;
    if (older.Width != newer.Width || older.Height != newer.Height) {
        diff.whole_ = true;
        diff.width_ = older.Width;
        diff.height_ = older.Height;
        diff.spans_ = older.Pixels;
        return diff;
    }
    const std::size_t bytes = older.Pixels.size() * sizeof(uint32_t);
    if (bytes == 0 || std::memcmp(older.Pixels.data(), newer.Pixels.data(), bytes) == 0) return diff;
    const int w = older.Width;
    for (int y = 0; y < older.Height; ++y) {
        const uint32_t* a = older.Row(y);
        const uint32_t* b = newer.Row(y);
        if (std::memcmp(a, b, static_cast<std::size_t>(w) * sizeof(uint32_t)) == 0) continue;
        // The rows differ somewhere, so both scans stop inside the row, at the latest on the same
        // pixel.
        int first = 0, last = w - 1;
        while (a[first] == b[first]) ++first;
        while (a[last] == b[last]) --last;
        // Changes at x 3 and 6 of row 2 add 2, 3, 4 and then the pixels 3 to 6, the equal ones
        // between included.
        diff.spans_.insert(diff.spans_.end(), {static_cast<uint32_t>(y), static_cast<uint32_t>(first),
                                               static_cast<uint32_t>(last - first + 1)});
        diff.spans_.insert(diff.spans_.end(), a + first, a + last + 1);
    }
    diff.spans_.shrink_to_fit();
    return diff;
}

void PictureDiff::PutBack(Bitmap& picture) const {
    if (whole_) {
        picture.Width = width_;
        picture.Height = height_;
        picture.Pixels = spans_;
        return;
    }
    for (std::size_t i = 0; i < spans_.size();) {
        const uint32_t y = spans_[i], x = spans_[i + 1], n = spans_[i + 2];
        std::copy_n(spans_.begin() + static_cast<std::ptrdiff_t>(i) + 3, n, picture.Row(static_cast<int>(y)) + x);
        i += 3 + n;
    }
}
