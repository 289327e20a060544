// One press-drag-release of a picture editor's drawing tool, as plain pixel work: the window only
// turns pointer positions into pixels and hands them here.
#pragma once

#include <cstdint>

#include "graphics/Bitmap.h"
#include "graphics/PictureArea.h"

// Select makes no stroke: the editor's view moves the selection (PictureSelection) itself.
enum class PictureTool { Pencil, Line, Rectangle, Ellipse, Fill, Picker, Eraser, Select };

class PictureStroke {
public:
    // The pointer went down on pixel (x, y), which may lie outside the picture (every tool clips).
    // The pencil and the eraser paint that pixel, the fill fills from it, the shapes start there.
    // `pixel` is what the tool paints: the chosen colour, or the key colour for the eraser.
    PictureStroke(Bitmap& picture, PictureTool tool, uint32_t pixel, bool filled, int x, int y);
    // The pointer moved to (x, y): the pencil and the eraser draw on to it, a shape is drawn anew
    // from where the stroke began.
    void MoveTo(int x, int y);
    // The pixels that the press or the last move may have changed (possibly past the picture's
    // edges), so that a view repaints only those.
    const PictureArea& Touched() const { return touched_; }
    // The picture as it was before the stroke, for undo.
    const Bitmap& Before() const { return before_; }
    bool Changed() const { return picture_.Pixels != before_.Pixels; }

private:
    Bitmap& picture_;
    const Bitmap before_;
    const PictureTool tool_;
    const uint32_t pixel_;
    const bool filled_;
    const int x0_, y0_;
    int x_, y_;  // the last position
    PictureArea touched_;
};

// The colour under (x, y) into `pixel`; false, and `pixel` unchanged, outside the picture.
bool PixelAt(const Bitmap& picture, int x, int y, uint32_t& pixel);
