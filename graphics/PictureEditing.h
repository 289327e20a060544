// One picture as a picture editor edits it, the window's and the page's alike: its pixels, its
// history, what the pointer has under way, its palette and whether it differs from the picture last
// saved. Whatever changes the whole picture first ends what the pointer began, as a release would.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/PictureArea.h"
#include "graphics/PictureHistory.h"
#include "graphics/PictureSelection.h"
#include "graphics/PictureStroke.h"

class PictureEditing {
public:
    explicit PictureEditing(Bitmap picture);
    const Bitmap& Picture() const { return picture_; }
    const PictureSelection& Selection() const { return selection_; }
    // The colours offered: those of PaletteFor the picture opened, then each colour that a stroke
    // painted, in places that never change while the picture is edited.
    const std::vector<uint32_t>& Palette() const { return palette_; }

    // The pointer went down on pixel (x, y) with `tool`: a stroke painting `pixel` begins, or, with
    // the select tool, the selected pixels are lifted to be moved when (x, y) lies among them and a
    // new area begins when it does not. `key` is the key colour: what the eraser paints and what
    // lifted pixels leave. Nothing happens for the picker, nor while a press is under way.
    void Press(PictureTool tool, uint32_t pixel, bool filled, int x, int y, uint32_t key);
    // The pointer moved to (x, y) with its button down; nothing once the press has ended.
    void MoveTo(int x, int y);
    // The button went up: true when the press changed the picture (one step of the history).
    bool Release();
    bool Pressed() const { return stroke_ || anchor_ || moving_; }
    // The pixels that the press or the last move may have changed, for a view to repaint: a
    // stroke's step, else the whole picture.
    PictureArea Touched() const;

    // Changes of the whole picture, each one step of the history: true when the picture changed.
    bool Undo();
    bool Redo();
    bool Change(const std::function<void(Bitmap&)>& change);
    // The canvas becomes w by h, what grows `fill`; false at the size it has. Throws ScriptError
    // past the size limit.
    bool Resize(int w, int h, uint32_t fill);
    // `part` floats at the selection's corner, or at the top left, and is selected.
    void Paste(Bitmap part);
    // The selected pixels become `fill` (floating ones leave what lay beneath them); false when
    // nothing is selected.
    bool EraseSelection(uint32_t fill);
    // Nothing is selected any more; floating pixels stay where they lie.
    void DropSelection();

    // The picture as it is now was written to its file.
    void Saved();
    // The picture differs from the one last saved, or opened; undoing back to that one is no change.
    bool Unsaved() const;

private:
    // What the pointer began ends as a release would: true when that changed the picture.
    bool EndPress();
    // Undo or redo.
    bool Step(bool (PictureHistory::*step)(Bitmap&));
    Bitmap picture_;
    PictureHistory history_;
    PictureSelection selection_;
    std::vector<uint32_t> palette_;
    uint64_t saved_;
    std::optional<PictureStroke> stroke_;  // draws on picture_, which therefore never moves
    uint32_t painted_ = 0;                 // what the stroke paints
    std::optional<PictureArea> anchor_;    // the corner that a new selection is drawn from
    std::optional<Bitmap> moving_;         // the picture before the selected pixels were lifted
    int grabX_ = 0, grabY_ = 0;            // where the floating pixels were taken, from their corner
};
