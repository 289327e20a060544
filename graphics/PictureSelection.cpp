// The picture always holds the floating pixels where they lie, so that drawing, saving and the
// history see what the user sees; the picture beneath them is kept aside until they are put down.
#include "graphics/PictureSelection.h"

#include <algorithm>
#include <utility>

#include "graphics/PictureTools.h"

// Keeps a selected area and, while it floats, two bitmaps: the floating part and the picture
// beneath it. Lift and Paste fill both and then use MoveTo to draw the part; Drop forgets them
// without touching the picture, which already shows the result.
void PictureSelection::Select(const Bitmap& picture, int x0, int y0, int x1, int y1) {
    Drop();
    const int left = std::max(std::min(x0, x1), 0), top = std::max(std::min(y0, y1), 0);
    const int right = std::min(std::max(x0, x1), picture.Width - 1);
    const int bottom = std::min(std::max(y0, y1), picture.Height - 1);
    // Corners -5 and 3 clip to 0 and 3, a width of 4; corners both at -3 give right < left, and
    // the area stays empty from Drop.
    if (right >= left && bottom >= top) area_ = {left, top, right - left + 1, bottom - top + 1};
}

Bitmap PictureSelection::Pixels(const Bitmap& picture) const {
    return floating_ ? part_ : CopyPart(picture, area_.X, area_.Y, area_.W, area_.H);
}

void PictureSelection::Lift(Bitmap& picture, uint32_t fill) {
    if (floating_ || area_.Empty()) return;
    part_ = CopyPart(picture, area_.X, area_.Y, area_.W, area_.H);
    DrawRectangle(picture, area_.X, area_.Y, area_.X + area_.W - 1, area_.Y + area_.H - 1, fill, true);
    // Taken after the fill, so the emptied place shows once the part moves away.
    beneath_ = picture;
    floating_ = true;
    MoveTo(picture, area_.X, area_.Y);
}

void PictureSelection::Paste(Bitmap& picture, Bitmap part, int x, int y) {
    Drop();
    area_ = {x, y, part.Width, part.Height};
    part_ = std::move(part);
    beneath_ = picture;
    floating_ = true;
    MoveTo(picture, x, y);
}

void PictureSelection::MoveTo(Bitmap& picture, int x, int y) {
    if (!floating_) return;
    // Restoring everything first leaves no trail. Only pixels are copied, so the picture must keep
    // its size while a part floats.
    picture.Pixels = beneath_.Pixels;
    CopyOpaque(picture, x, y, part_);
    area_.X = x;
    area_.Y = y;
}

void PictureSelection::Erase(Bitmap& picture, uint32_t fill) {
    if (floating_) picture.Pixels = beneath_.Pixels;
    else if (!area_.Empty())
        DrawRectangle(picture, area_.X, area_.Y, area_.X + area_.W - 1, area_.Y + area_.H - 1, fill, true);
    Drop();
}

void PictureSelection::Drop() {
    area_ = {};
    floating_ = false;
    part_.Clear();
    beneath_.Clear();
}
