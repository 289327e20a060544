// "shape" loads a picture into a slot, "shp" draws a slot keyed, "fig" loads and draws a file.
#include "graphics/SpriteCommands.h"

#include "Unit5.h"
#include "graphics/OpaqueSpans.h"
#include "graphics/PictureSource.h"
#include "graphics/ScreenCommands.h"
#include "interpreter/Cp1252.h"
#include "interpreter/Operands.h"

std::string PictureFileName(std::string_view operand) {
    if (operand.empty()) return "nome.bmp";
    std::string name(operand.size() > 2 ? operand.substr(1, operand.size() - 2) : std::string_view());
    return name + ".bmp";
}

void DrawTransparent(Bitmap& dest, int16_t x, int16_t y, const Bitmap& picture, int16_t sx, int16_t sy, int16_t w,
                     int16_t h, int32_t keyColour) {
    DrawKeyed(dest, x, y, picture, sx, sy, w, h, PixelFromColour(keyColour));
}

namespace {
// The slot an operand names, or 0 when it is outside 1 to 20.
int32_t SlotOf(const Operand& op) {
    const int32_t slot = EvalOperand(op);
    return slot >= 1 && slot <= SlotCount ? slot : 0;
}

// Like every drawing on the screen, this gives a screen without a picture its white one, even when
// the picture is empty and nothing is drawn.
void DrawKeyedOnTarget(const Bitmap& picture, int32_t x, int32_t y) {
    DrawTransparent(DrawingTarget(), static_cast<int16_t>(x), static_cast<int16_t>(y), picture, 0, 0,
                    static_cast<int16_t>(picture.Width), static_cast<int16_t>(picture.Height), Registers[9]);
    TargetChanged();
}

// The runs of each slot's picture, found when it is loaded and found again when a draw leaves out
// another key colour than the last one (register 9 may change at any line), when the slot holds
// another picture, or after its pixels were changed in place (SlotPicturesChanged).
std::array<OpaqueSpans, SlotCount + 1> SlotSpans;

const OpaqueSpans& SpansOfSlot(int32_t slot, uint32_t keyPixel) {
    OpaqueSpans& spans = SlotSpans[slot];
    if (!spans.Fit(Shapes[slot], keyPixel)) spans = FindOpaqueSpans(Shapes[slot], keyPixel);
    return spans;
}
}  // namespace

void SlotPicturesChanged() { SlotSpans.fill(OpaqueSpans()); }

void CmdShape(const DecodedLine& d) {
    const int32_t slot = SlotOf(d.Args[0]);
    if (!slot) return;
    LoadScriptPicture(Cp1252ToUtf8(PictureFileName(d.Args[1].Text)), Shapes[slot]);
    SlotSpans[slot] = FindOpaqueSpans(Shapes[slot], PixelFromColour(Registers[9]));
}

void CmdShp(const DecodedLine& d) {
    const int32_t slot = SlotOf(d.Args[0]);
    if (!slot) return;
    const int32_t x = EvalOperand(d.Args[1]), y = EvalOperand(d.Args[2]);
    const OpaqueSpans& spans = SpansOfSlot(slot, PixelFromColour(Registers[9]));
    // The coordinates arrive as 16-bit values, as for every keyed drawing.
    DrawSpans(DrawingTarget(), static_cast<int16_t>(x), static_cast<int16_t>(y), Shapes[slot], spans);
    TargetChanged();
}

void CmdFig(const DecodedLine& d) {
    Bitmap picture;
    LoadScriptPicture(Cp1252ToUtf8(PictureFileName(d.Args[0].Text)), picture);
    const int32_t x = EvalOperand(d.Args[1]), y = EvalOperand(d.Args[2]), mode = EvalOperand(d.Args[3]);
    if (mode == 0) {
        DrawKeyedOnTarget(picture, x, y);
        return;
    }
    CopyOpaque(DrawingTarget(), x, y, picture);
    TargetChanged();
}
