// Shapes are drawn over the picture as it was at the press, so that dragging shows one shape only.
#include "graphics/PictureStroke.h"

#include "graphics/PictureTools.h"

// A stroke copies the picture first, then paints on the caller's bitmap itself, which must outlive
// it. The constructor makes the first step and each MoveTo the next, from the last position or
// from the starting point. The untouched copy serves to redraw shapes and to tell whether anything
// changed.
PictureStroke::PictureStroke(Bitmap& picture, PictureTool tool, uint32_t pixel, bool filled, int x, int y)
    : picture_(picture), before_(picture), tool_(tool), pixel_(pixel), filled_(filled), x0_(x), y0_(y), x_(x), y_(y) {
    uint32_t under;
    if (tool == PictureTool::Fill) {
        if (PixelAt(picture, x, y, under)) FloodFill(picture, x, y, pixel);
        touched_ = {0, 0, picture.Width, picture.Height};
    } else if (tool != PictureTool::Picker && tool != PictureTool::Select) {
        MoveTo(x, y);
    }
}

void PictureStroke::MoveTo(int x, int y) {
    switch (tool_) {
    case PictureTool::Pencil:
    case PictureTool::Eraser:
        // Joining the last position to this one leaves no gaps when the pointer skips pixels; at
        // the press both are equal, which paints one pixel.
        DrawLine(picture_, x_, y_, x, y, pixel_);
        touched_ = PictureArea::Between(x_, y_, x, y);
        break;
    case PictureTool::Line:
    case PictureTool::Rectangle:
    case PictureTool::Ellipse:
        // The shape drawn before goes, the new one comes.
        touched_ = PictureArea::Between(x0_, y0_, x_, y_).Joined(PictureArea::Between(x0_, y0_, x, y));
        // Only the pixels are put back, so the picture must keep its size during the stroke.
        picture_.Pixels = before_.Pixels;
        if (tool_ == PictureTool::Line) DrawLine(picture_, x0_, y0_, x, y, pixel_);
        else if (tool_ == PictureTool::Rectangle) DrawRectangle(picture_, x0_, y0_, x, y, pixel_, filled_);
        else DrawEllipse(picture_, x0_, y0_, x, y, pixel_, filled_);
        break;
    case PictureTool::Fill:
    case PictureTool::Picker:
    case PictureTool::Select: break;
    }
    x_ = x;
    y_ = y;
}

bool PixelAt(const Bitmap& picture, int x, int y, uint32_t& pixel) {
    if (x < 0 || y < 0 || x >= picture.Width || y >= picture.Height) return false;
    pixel = picture.At(x, y);
    return true;
}
