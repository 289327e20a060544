// A press holds the picture as it was when the press began (a stroke's shapes are drawn over it,
// a lifted selection's pixels float over it), so no change of the whole picture may come between
// the press and its end: each ends the press first.
#include "graphics/PictureSession.h"

#include <utility>

#include "graphics/PicturePalette.h"
#include "graphics/PictureToEdit.h"
#include "graphics/PictureTools.h"

// Holds a whole editing session: the bitmap, the tool, the colours, the selection and the history.
// Press acts by the current tool, MoveTo feeds the stroke or selection it began, and EndPress
// records the outcome as one step. Commands that alter the picture end the press before they act,
// and those that replace it also drop the selection, whose stored pixels would no longer match.
PictureSession::PictureSession(Bitmap picture, uint32_t key)
    : picture_(std::move(picture)), key_(key), palette_(PaletteFor(picture_)), saved_(history_.Position()) {}

// Choosing the tool in use again keeps the selection, to be dragged once more.
void PictureSession::ChooseTool(PictureTool tool) {
    if (tool != tool_) DropSelection();
    tool_ = tool;
}

bool PictureSession::Press(int x, int y) {
    if (Pressed()) return false;
    if (tool_ == PictureTool::Picker) {
        uint32_t picked;
        // Outside the picture there is no pixel to pick, so the colour stays and the caller gets
        // false; true is returned only when a colour was picked.
        if (!PixelAt(picture_, x, y, picked)) return false;
        ChooseColour(picked);
        return true;
    }
    if (tool_ != PictureTool::Select) {
        // Remembered for EndPress, which adds it to the palette if the stroke changed something.
        painted_ = tool_ == PictureTool::Eraser ? key_ : colour_;
        stroke_.emplace(picture_, tool_, painted_, filled_, x, y);
    } else if (selection_.Area().Holds(x, y)) {
        moving_ = picture_;
        selection_.Lift(picture_, key_);
        grabX_ = x - selection_.Area().X;
        grabY_ = y - selection_.Area().Y;
    } else {
        // The anchor stays at the pressed pixel while MoveTo selects afresh from it, so the area
        // can grow in any direction.
        anchor_ = PictureArea{x, y, 1, 1};
        selection_.Select(picture_, x, y, x, y);
    }
    return false;
}

void PictureSession::MoveTo(int x, int y) {
    if (stroke_) stroke_->MoveTo(x, y);
    else if (anchor_) selection_.Select(picture_, anchor_->X, anchor_->Y, x, y);
    else if (moving_) selection_.MoveTo(picture_, x - grabX_, y - grabY_);
}

bool PictureSession::Release() { return EndPress(); }

PictureArea PictureSession::Touched() const {
    return stroke_ ? stroke_->Touched() : PictureArea{0, 0, picture_.Width, picture_.Height};
}

bool PictureSession::EndPress() {
    anchor_.reset();
    bool changed = false;
    if (moving_) {
        // Pixels dragged away and back to give the same picture leave no step in the history.
        changed = moving_->Pixels != picture_.Pixels;
        if (changed) history_.Changing(*moving_);
        moving_.reset();
    }
    if (stroke_) {
        changed = stroke_->Changed();
        if (changed) history_.Changing(stroke_->Before());
        if (changed) AddToPalette(palette_, painted_);
        stroke_.reset();
    }
    return changed;
}

bool PictureSession::Step(bool (PictureHistory::*step)(Bitmap&)) {
    // Recording the press first makes Undo take back that very stroke or drag, and makes Redo find
    // nothing if it changed the picture.
    EndPress();
    selection_.Drop();
    return (history_.*step)(picture_);
}

bool PictureSession::Undo() { return Step(&PictureHistory::Undo); }

bool PictureSession::Redo() { return Step(&PictureHistory::Redo); }

bool PictureSession::Transform(PictureTransform transform) {
    switch (transform) {
    case PictureTransform::FlipLeftRight: return Change(FlipLeftRight);
    case PictureTransform::FlipUpDown: return Change(FlipUpDown);
    case PictureTransform::TurnRight: return Change([](Bitmap& b) { b = TurnQuarters(b, 1); });
    case PictureTransform::TurnLeft: return Change([](Bitmap& b) { b = TurnQuarters(b, -1); });
    }
    return false;
}

bool PictureSession::Change(const std::function<void(Bitmap&)>& change) {
    EndPress();
    selection_.Drop();
    // Working on a copy lets the result be compared before the history is touched, and keeps
    // picture_ intact if the change throws.
    Bitmap after = picture_;
    change(after);
    // A flip of a symmetric picture, or of one a pixel wide, leaves nothing to undo or to save.
    if (after.Width == picture_.Width && after.Height == picture_.Height && after.Pixels == picture_.Pixels)
        return false;
    history_.Changing(picture_);
    picture_ = std::move(after);
    return true;
}

bool PictureSession::Resize(int w, int h) {
    if (w == picture_.Width && h == picture_.Height) return false;
    CheckBitmapSize(w, h);
    return Change([w, h, key = key_](Bitmap& b) { ResizeCanvas(b, w, h, key); });
}

void PictureSession::Paste(Bitmap part) {
    EndPress();
    // Read after EndPress, which keeps the selection, and before Paste, which replaces it.
    const PictureArea at = selection_.Area();
    history_.Changing(picture_);
    selection_.Paste(picture_, std::move(part), at.Empty() ? 0 : at.X, at.Empty() ? 0 : at.Y);
    // Set directly, since ChooseTool would drop the part that has just begun to float; the next
    // press inside it can now drag it.
    tool_ = PictureTool::Select;
}

bool PictureSession::EraseSelection() {
    EndPress();
    if (selection_.Area().Empty()) return false;
    history_.Changing(picture_);
    selection_.Erase(picture_, key_);
    return true;
}

void PictureSession::DropSelection() {
    EndPress();
    selection_.Drop();
}

std::string PictureSession::PointerText(int x, int y) const {
    uint32_t ignored;
    // PixelAt serves only as the bounds test here; the leading :: reaches the free function that
    // this member's name hides.
    return PixelAt(picture_, x, y, ignored) ? ::PointerText(picture_, x, y, key_) : std::string();
}

void PictureSession::Saved() {
    // Ending the press may add a step, so the position is read afterwards; otherwise the picture
    // would at once count as unsaved.
    EndPress();
    saved_ = history_.Position();
}

bool PictureSession::Unsaved() const {
    // A press under way has not moved the history position yet, so its changes are checked
    // separately. A new selection being drawn alters no pixels and does not count.
    return history_.Position() != saved_ || (stroke_ && stroke_->Changed()) ||
           (moving_ && moving_->Pixels != picture_.Pixels);
}
