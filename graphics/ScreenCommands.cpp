// What the screen shows and when: drawing marks the screen for a repaint when control returns to
// the event loop; only "pause" and "buffer" repaint it while a script runs.
#include "graphics/ScreenCommands.h"

#include "Unit5.h"
#include "interpreter/Operands.h"

int32_t TelaWidth = 512, TelaHeight = 320;

void EnsureScreenPicture() {
    if (!Screen.Empty()) return;
    Screen.FillColour = WhitePixel;
    Screen.SetSize(TelaWidth, TelaHeight);
}

Bitmap& DrawingTarget() {
    if (BufferMode) return BackBuffer();
    SettleBackBuffer();  // before the screen's pixels change
    EnsureScreenPicture();
    return Screen;
}

// A fill of the whole back buffer need not wait for the copy that a flip left owing.
Bitmap& TargetToOverwrite() { return BufferMode ? BackBufferToOverwrite() : DrawingTarget(); }

void TargetChanged() {
    if (!BufferMode && Host) Host->ScreenChanged();
}

void ShowScreen() {
    if (Host) Host->ShowScreen();
}

void CmdCls(const DecodedLine& d) {
    const int32_t colour = d.Args[0].Present() ? EvalOperand(d.Args[0]) : Registers[3];
    Bitmap& target = TargetToOverwrite();
    target.FillColour = PixelFromColour(colour);
    target.Fill(target.FillColour);
    TargetChanged();
}

void CmdBuffer(const DecodedLine& d) {
    if (d.Args[0].Text == "on") {
        BufferMode = true;
        return;
    }
    BufferMode = false;
    EnsureScreenPicture();
    FlipBackBuffer();
    if (Host) Host->ScreenChanged();
    ShowScreen();
}

void CmdPause(const DecodedLine& d) {
    ShowScreen();
    if (!d.Args[0].Present()) return;
    const int32_t ms = EvalOperand(d.Args[0]);
    if (ms > 0 && Host) Host->Sleep(ms);
}

void CmdTela(const DecodedLine& d) {
    const int32_t w = EvalOperand(d.Args[0]);
    const int32_t h = EvalOperand(d.Args[1]);
    if (w == 0 || h == 0) return;
    CheckBitmapSize(w, h);
    if (Host) Host->ResizeClient(w, h);
    TelaWidth = w;
    TelaHeight = h;
    SettleBackBuffer();
    if (Screen.Empty()) Screen.FillColour = WhitePixel;
    Screen.SetSize(w, h);
    BackBuffer().SetSize(w, h);
    if (Host) Host->ScreenChanged();
}
