// The picture editor's rectangular selection as plain pixel work: choosing the area, lifting its
// pixels to move them about over the picture as it lay beneath, and pasting a picture that floats
// the same way until it is put down.
#pragma once

#include <cstdint>

#include "graphics/Bitmap.h"
#include "graphics/PictureArea.h"

class PictureSelection {
public:
    // The area between the corner pixels (x0, y0) and (x1, y1), both included and in any order,
    // clipped to the picture (empty when it lies outside). Floating pixels are put down first.
    void Select(const Bitmap& picture, int x0, int y0, int x1, int y1);
    // What is selected: where it lies, which may reach past the picture's edges while it floats.
    const PictureArea& Area() const { return area_; }
    bool Floating() const { return floating_; }
    // The selected pixels: all of the floating ones, even those past an edge.
    Bitmap Pixels(const Bitmap& picture) const;
    // The area's pixels float, to be moved; the place they leave becomes `fill`.
    void Lift(Bitmap& picture, uint32_t fill);
    // `part` floats over the picture with its top-left corner at (x, y), and is selected.
    void Paste(Bitmap& picture, Bitmap part, int x, int y);
    // The floating pixels move, their top-left corner to (x, y), over the picture beneath them.
    void MoveTo(Bitmap& picture, int x, int y);
    // The selected pixels are gone: floating ones leave the picture beneath them, others become
    // `fill`. Nothing is selected afterwards.
    void Erase(Bitmap& picture, uint32_t fill);
    // Nothing is selected any more; floating pixels stay where they are, part of the picture.
    void Drop();

private:
    PictureArea area_;
    bool floating_ = false;
    Bitmap part_, beneath_;
};
