// One picture as a picture editor edits it, the window's and the page's alike: its pixels, its
// history, the tool, colour and key colour it is drawn with, what the pointer has under way, its
// palette and whether it differs from the picture last saved. The front ends only show it and pass
// the pointer, the buttons and the keys (graphics/PictureControls.h) down to it. Whatever changes
// the whole picture first ends what the pointer began, as a release would.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/PictureArea.h"
#include "graphics/PictureControls.h"
#include "graphics/PictureHistory.h"
#include "graphics/PictureSelection.h"
#include "graphics/PictureStroke.h"

class PictureSession {
public:
    // `key` is the key colour, which the caller chooses: shown as transparent, what the eraser
    // paints, what lifted or erased pixels leave and what a larger canvas grows with.
    PictureSession(Bitmap picture, uint32_t key);
    const Bitmap& Picture() const { return picture_; }
    uint32_t Key() const { return key_; }
    const PictureSelection& Selection() const { return selection_; }
    // The colours offered: those of PaletteFor the picture opened, then each colour that a stroke
    // painted, in places that never change while the picture is edited.
    const std::vector<uint32_t>& Palette() const { return palette_; }

    // What the pointer draws with. Another tool puts the selection down first.
    PictureTool Tool() const { return tool_; }
    void ChooseTool(PictureTool tool);
    uint32_t Colour() const { return colour_; }
    void ChooseColour(uint32_t pixel) { colour_ = pixel | 0xFF000000u; }
    bool Filled() const { return filled_; }
    void ChooseFilled(bool filled) { filled_ = filled; }

    // The pointer went down on pixel (x, y): the picker takes the colour there (true when it did);
    // another tool begins a stroke; the select tool lifts the selected pixels to be moved when
    // (x, y) lies among them and begins a new area when it does not. Nothing happens while a press
    // is under way.
    bool Press(int x, int y);
    // The pointer moved to (x, y) with its button down; nothing once the press has ended.
    void MoveTo(int x, int y);
    // The button went up: true when the press changed the picture (one step of the history).
    bool Release();
    bool Pressed() const { return stroke_ || anchor_ || moving_; }
    // The pixels that the press or the last move may have changed, for a view to repaint: a
    // stroke's step, else the whole picture.
    PictureArea Touched() const;

    // Changes of the whole picture, each one step of the history: true when the picture changed.
    // One that leaves the picture as it was (size and pixels) is no step and leaves it saved.
    // Each ends a press under way first, as its release would, so undo in mid-stroke undoes the
    // stroke.
    bool Undo();
    bool Redo();
    bool Transform(PictureTransform transform);
    bool Change(const std::function<void(Bitmap&)>& change);
    // The canvas becomes w by h, what grows the key colour; false at the size it has. Throws
    // ScriptError past the size limit.
    bool Resize(int w, int h);
    // `part` floats at the selection's corner, or at the top left, selected by the select tool.
    void Paste(Bitmap part);
    // The selected pixels become the key colour (floating ones leave what lay beneath them); false
    // when nothing is selected.
    bool EraseSelection();
    // Nothing is selected any more; floating pixels stay where they lie.
    void DropSelection();

    // The pixel (x, y) described for the status line; "" outside the picture.
    std::string PointerText(int x, int y) const;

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
    const uint32_t key_;
    PictureHistory history_;
    PictureSelection selection_;
    std::vector<uint32_t> palette_;
    uint64_t saved_;
    PictureTool tool_ = PictureTool::Pencil;
    uint32_t colour_ = BlackPixel;
    bool filled_ = false;
    std::optional<PictureStroke> stroke_;  // draws on picture_, which therefore never moves
    uint32_t painted_ = 0;                 // what the stroke paints
    std::optional<PictureArea> anchor_;    // the corner that a new selection is drawn from
    std::optional<Bitmap> moving_;         // the picture before the selected pixels were lifted
    int grabX_ = 0, grabY_ = 0;            // where the floating pixels were taken, from their corner
};
