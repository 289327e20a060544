// The shape commands: operands as every command reads them (an absent one is 0), the colour as
// "cls" takes it, drawn where "cls", "shp" and "fig" draw.
#include "graphics/ShapeCommands.h"

#include "Unit5.h"
#include "graphics/ScreenCommands.h"
#include "graphics/ShapeDrawing.h"
#include "interpreter/Operands.h"

namespace {
int64_t Value(const DecodedLine& d, int operand) { return EvalOperand(d.Args[operand - 1]); }
uint32_t Pixel(const DecodedLine& d, int operand) { return PixelFromColour(EvalOperand(d.Args[operand - 1])); }

// Draws on the drawing target with operands 1 to 4 (or 3) and the colour after them.
template <auto Draw>
void DrawFour(const DecodedLine& d) {
    Draw(DrawingTarget(), Value(d, 1), Value(d, 2), Value(d, 3), Value(d, 4), Pixel(d, 5));
    TargetChanged();
}

template <auto Draw>
void DrawThree(const DecodedLine& d) {
    Draw(DrawingTarget(), Value(d, 1), Value(d, 2), Value(d, 3), Pixel(d, 4));
    TargetChanged();
}
}  // namespace

void CmdDot(const DecodedLine& d) {
    DrawDot(DrawingTarget(), Value(d, 1), Value(d, 2), Pixel(d, 3));
    TargetChanged();
}

void CmdLine(const DecodedLine& d) { DrawFour<DrawLine>(d); }
void CmdBox(const DecodedLine& d) { DrawFour<FillBox>(d); }
void CmdRect(const DecodedLine& d) { DrawFour<OutlineBox>(d); }
void CmdDisc(const DecodedLine& d) { DrawThree<FillDisc>(d); }
void CmdCircle(const DecodedLine& d) { DrawThree<OutlineDisc>(d); }

// A screen that has no picture yet shows the white picture that its first drawing gives it.
void CmdPget(const DecodedLine& d) {
    const int64_t x = Value(d, 2), y = Value(d, 3);
    const int64_t w = Screen.Empty() ? TelaWidth : Screen.Width, h = Screen.Empty() ? TelaHeight : Screen.Height;
    int32_t colour = -1;
    if (x >= 0 && y >= 0 && x < w && y < h)
        colour = ColourFromPixel(Screen.Empty() ? WhitePixel : Screen.At(static_cast<int>(x), static_cast<int>(y)));
    if (int32_t* r = RegisterOf(d.Args[0])) *r = colour;
}
