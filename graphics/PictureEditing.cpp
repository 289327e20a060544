// A press holds the picture as it was when the press began (a stroke's shapes are drawn over it,
// a lifted selection's pixels float over it), so no change of the whole picture may come between
// the press and its end: each ends the press first.
#include "graphics/PictureEditing.h"

#include <utility>

#include "graphics/PicturePalette.h"
#include "graphics/PictureTools.h"

// Turns pointer presses and whole-picture commands into edits of one bitmap with undo. A press
// starts a stroke, a drag of the selected pixels or a new selection; moves go to whichever is
// active, and EndPress settles it, giving the history the picture from before the press if
// something changed. Undo, resize, paste and erase run EndPress first, so a half-done press
// becomes a step of its own. What was saved is remembered as a history position, not as a second
// picture.
PictureEditing::PictureEditing(Bitmap picture)
    : picture_(std::move(picture)), palette_(PaletteFor(picture_)), saved_(history_.Position()) {}

void PictureEditing::Press(PictureTool tool, uint32_t pixel, bool filled, int x, int y, uint32_t key) {
    if (Pressed() || tool == PictureTool::Picker) return;
    if (tool != PictureTool::Select) {
        stroke_.emplace(picture_, tool, tool == PictureTool::Eraser ? key : pixel, filled, x, y);
        painted_ = tool == PictureTool::Eraser ? key : pixel;
    } else if (selection_.Area().Holds(x, y)) {
        // Copied before Lift, which fills the area with the key colour: EndPress needs the
        // untouched picture for undo.
        moving_ = picture_;
        selection_.Lift(picture_, key);
        // Keeps the same pixel under the pointer: with the corner at (10, 5), a press at (13, 9)
        // stores (3, 4), and a move to (20, 20) puts the corner at (17, 16).
        grabX_ = x - selection_.Area().X;
        grabY_ = y - selection_.Area().Y;
    } else {
        anchor_ = PictureArea{x, y, 1, 1};
        selection_.Select(picture_, x, y, x, y);
    }
}

void PictureEditing::MoveTo(int x, int y) {
    if (stroke_) stroke_->MoveTo(x, y);
    else if (anchor_) selection_.Select(picture_, anchor_->X, anchor_->Y, x, y);
    else if (moving_) selection_.MoveTo(picture_, x - grabX_, y - grabY_);
}

bool PictureEditing::Release() { return EndPress(); }

PictureArea PictureEditing::Touched() const {
    return stroke_ ? stroke_->Touched() : PictureArea{0, 0, picture_.Width, picture_.Height};
}

bool PictureEditing::EndPress() {
    anchor_.reset();
    bool changed = false;
    if (moving_) {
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

bool PictureEditing::Step(bool (PictureHistory::*step)(Bitmap&)) {
    EndPress();
    // The selection's picture beneath belongs to the state being left; moving it after the step
    // would bring those pixels back.
    selection_.Drop();
    return (history_.*step)(picture_);
}

bool PictureEditing::Undo() { return Step(&PictureHistory::Undo); }

bool PictureEditing::Redo() { return Step(&PictureHistory::Redo); }

bool PictureEditing::Change(const std::function<void(Bitmap&)>& change) {
    EndPress();
    selection_.Drop();
    history_.Changing(picture_);
    change(picture_);
    return true;
}

bool PictureEditing::Resize(int w, int h, uint32_t fill) {
    if (w == picture_.Width && h == picture_.Height) return false;
    // Checked before Change, so a refused size leaves the press, the selection and the history as
    // they were.
    CheckBitmapSize(w, h);
    return Change([w, h, fill](Bitmap& b) { ResizeCanvas(b, w, h, fill); });
}

void PictureEditing::Paste(Bitmap part) {
    EndPress();
    const PictureArea at = selection_.Area();
    history_.Changing(picture_);
    selection_.Paste(picture_, std::move(part), at.Empty() ? 0 : at.X, at.Empty() ? 0 : at.Y);
}

bool PictureEditing::EraseSelection(uint32_t fill) {
    EndPress();
    if (selection_.Area().Empty()) return false;
    history_.Changing(picture_);
    selection_.Erase(picture_, fill);
    return true;
}

void PictureEditing::DropSelection() {
    EndPress();
    selection_.Drop();
}

void PictureEditing::Saved() {
    EndPress();
    saved_ = history_.Position();
}

bool PictureEditing::Unsaved() const {
    return history_.Position() != saved_ || (stroke_ && stroke_->Changed()) ||
           (moving_ && moving_->Pixels != picture_.Pixels);
}
