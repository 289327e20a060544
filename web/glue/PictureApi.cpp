// The page's picture editor as the page calls it: one picture at a time, opened from a script's
// line, drawn on by the same tools as the window's, undone, and encoded by Kelvo's BMP writer.
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScriptError.h"
#include "Unit5.h"
#include "graphics/BmpEncoder.h"
#include "graphics/KeyAlpha.h"
#include "graphics/PictureAt.h"
#include "graphics/PictureHistory.h"
#include "graphics/PicturePalette.h"
#include "graphics/PictureSelection.h"
#include "graphics/PictureStroke.h"
#include "graphics/PictureToEdit.h"
#include "graphics/PictureTools.h"
#include "web/glue/EditorText.h"
#include "web/glue/GivenNumbers.h"

namespace {
struct Edited {
    explicit Edited(PictureToEdit opened) : file(std::move(opened)) {}
    PictureToEdit file;
    PictureHistory history;
    std::optional<PictureStroke> stroke;  // draws on file.Picture, which therefore never moves
    PictureSelection selection;
    std::optional<PictureArea> anchor;  // the corner a new selection is drawn from
    std::optional<Bitmap> moving;       // the picture before the selected pixels were lifted
    int grabX = 0, grabY = 0;           // where the floating pixels were taken, from their corner
};
std::unique_ptr<Edited> editing;
std::string errorText, scratch;
std::vector<uint32_t> handedPixels;
Bitmap scratchPicture;
int writtenBits = 0;

uint32_t KeyPixel() { return PixelFromColour(Registers[9]); }

// 0xAARRGGBB and a canvas's bytes R, G, B, A read as one number: each is the other, red and blue
// swapped.
uint32_t SwapRedBlue(uint32_t p) { return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16); }

// Pixels as a canvas takes them, the key colour's clear.
const uint32_t* ForCanvas(const Bitmap& picture) {
    handedPixels.resize(picture.Pixels.size());
    KeyToAlpha(picture.Pixels.data(), handedPixels.data(), static_cast<int>(handedPixels.size()), KeyPixel());
    for (uint32_t& p : handedPixels) p = SwapRedBlue(p);
    return handedPixels.data();
}

const char* Handed(std::string s) {
    scratch = std::move(s);
    return scratch.c_str();
}

// -1 with the reason when a picture cannot be w by h.
int Refused(std::string reason) {
    errorText = std::move(reason);
    return -1;
}

// Edits `opened` from now on: 1.
int Edit(PictureToEdit opened) {
    editing = std::make_unique<Edited>(std::move(opened));
    return 1;
}

// A change of the whole picture, kept for undo; none while a stroke is under way.
template <typename Change>
int Transform(Change change) {
    if (!editing || editing->stroke || editing->moving) return 0;
    editing->selection.Drop();
    editing->history.Changing(editing->file.Picture);
    change(editing->file.Picture);
    return 1;
}

bool Inside(int x, int y) {
    uint32_t ignored;
    return editing && PixelAt(editing->file.Picture, x, y, ignored);
}
}  // namespace

extern "C" {

// The picture file ("ball.bmp") named at byte `cursor` of the editor's line `utf8` (`size` bytes),
// or "". A cursor lies between two characters: the one after it or the one before it may name it.
EMSCRIPTEN_KEEPALIVE const char* KelvoPictureAt(const char* utf8, int size, int cursor) {
    const std::string line = InterpreterTextFromEditor(GivenBytes(utf8, size));
    const int column = static_cast<int>(InterpreterTextFromEditor(GivenBytes(utf8, GivenPlace(cursor, size))).size());
    std::optional<std::string> file = PictureAt(line, column);
    if (!file && column > 0) file = PictureAt(line, column - 1);
    return Handed(file.value_or(""));
}

// Opens the picture file as a run finds it: 1; 0 when there is none; -1 when it cannot be read.
EMSCRIPTEN_KEEPALIVE int KelvoPictureOpen(const char* file) {
    try {
        std::optional<PictureToEdit> found = OpenPictureToEdit(file);
        return found ? Edit(std::move(*found)) : 0;
    } catch (const ScriptError& error) {
        errorText = error.what();
        return -1;
    }
}

// A new w by h picture of the key colour for `file`: 1, or -1 for a size that no picture has.
EMSCRIPTEN_KEEPALIVE int KelvoPictureNew(const char* file, int w, int h) {
    if (std::string why = PictureSizeRefusal(w, h); !why.empty()) return Refused(std::move(why));
    try {
        return Edit(NewPictureToEdit(file, w, h));
    } catch (const ScriptError& error) {
        errorText = error.what();
        return -1;
    }
}

EMSCRIPTEN_KEEPALIVE const char* KelvoPictureError() { return errorText.c_str(); }

EMSCRIPTEN_KEEPALIVE const char* KelvoPicturePath() { return editing ? editing->file.Path.c_str() : ""; }

EMSCRIPTEN_KEEPALIVE int KelvoPictureWidth() { return editing ? editing->file.Picture.Width : 0; }

EMSCRIPTEN_KEEPALIVE int KelvoPictureHeight() { return editing ? editing->file.Picture.Height : 0; }

// The picture as a canvas takes it (R, G, B, A), the key colour's pixels transparent.
EMSCRIPTEN_KEEPALIVE const uint32_t* KelvoPictureRgba() { return editing ? ForCanvas(editing->file.Picture) : nullptr; }

// The pointer went down on pixel (x, y) with tool `tool` (in the order of PictureTool) and the
// colour 0xRRGGBB: the picker's colour there, or -1 (a stroke began, or the picker is outside).
EMSCRIPTEN_KEEPALIVE int KelvoPictureDown(int tool, int rgb, int filled, int x, int y) {
    if (!editing || tool < 0 || tool > static_cast<int>(PictureTool::Select)) return -1;
    const auto t = static_cast<PictureTool>(tool);
    x = GivenPicturePoint(x), y = GivenPicturePoint(y);
    if (t == PictureTool::Picker) {
        uint32_t picked;
        return PixelAt(editing->file.Picture, x, y, picked) ? static_cast<int>(picked & 0xFFFFFFu) : -1;
    }
    const uint32_t paint = t == PictureTool::Eraser ? KeyPixel() : 0xFF000000u | static_cast<uint32_t>(rgb);
    editing->stroke.emplace(editing->file.Picture, t, paint, filled != 0, x, y);
    return -1;
}

EMSCRIPTEN_KEEPALIVE void KelvoPictureMove(int x, int y) {
    if (editing && editing->stroke) editing->stroke->MoveTo(GivenPicturePoint(x), GivenPicturePoint(y));
}

// The stroke is over: 1 when it changed the picture (and the change can be undone).
EMSCRIPTEN_KEEPALIVE int KelvoPictureUp() {
    if (!editing || !editing->stroke) return 0;
    const bool changed = editing->stroke->Changed();
    if (changed) editing->history.Changing(editing->stroke->Before());
    editing->stroke.reset();
    return changed;
}

// Undo and redo wait while a stroke is under way, and put floating pixels down first.
EMSCRIPTEN_KEEPALIVE int KelvoPictureUndo() {
    if (!editing || editing->stroke || editing->moving) return 0;
    editing->selection.Drop();
    return editing->history.Undo(editing->file.Picture);
}

EMSCRIPTEN_KEEPALIVE int KelvoPictureRedo() {
    if (!editing || editing->stroke || editing->moving) return 0;
    editing->selection.Drop();
    return editing->history.Redo(editing->file.Picture);
}

// The selection tool went down on (x, y): inside the selection its pixels are lifted to be moved,
// elsewhere a new selection begins there.
EMSCRIPTEN_KEEPALIVE void KelvoPictureSelectDown(int x, int y) {
    if (!editing) return;
    x = GivenPicturePoint(x), y = GivenPicturePoint(y);
    PictureSelection& selection = editing->selection;
    if (selection.Area().Holds(x, y)) {
        editing->moving = editing->file.Picture;
        selection.Lift(editing->file.Picture, KeyPixel());
        editing->grabX = x - selection.Area().X;
        editing->grabY = y - selection.Area().Y;
        return;
    }
    editing->anchor = PictureArea{x, y, 1, 1};
    selection.Select(editing->file.Picture, x, y, x, y);
}

EMSCRIPTEN_KEEPALIVE void KelvoPictureSelectMove(int x, int y) {
    if (!editing) return;
    x = GivenPicturePoint(x), y = GivenPicturePoint(y);
    if (editing->anchor) editing->selection.Select(editing->file.Picture, editing->anchor->X, editing->anchor->Y, x, y);
    else if (editing->moving) editing->selection.MoveTo(editing->file.Picture, x - editing->grabX, y - editing->grabY);
}

// The selection tool is up: 1 when the pixels moved (and the move can be undone).
EMSCRIPTEN_KEEPALIVE int KelvoPictureSelectUp() {
    if (!editing) return 0;
    editing->anchor.reset();
    if (!editing->moving) return 0;
    const bool moved = editing->moving->Pixels != editing->file.Picture.Pixels;
    if (moved) editing->history.Changing(*editing->moving);
    editing->moving.reset();
    return moved;
}

// The selection's x, y, width and height into `area` (four ints); the width is 0 when none.
EMSCRIPTEN_KEEPALIVE void KelvoPictureSelection(int* area) {
    const PictureArea a = editing ? editing->selection.Area() : PictureArea{};
    area[0] = a.X, area[1] = a.Y, area[2] = a.Empty() ? 0 : a.W, area[3] = a.Empty() ? 0 : a.H;
}

// The selected pixels as a canvas takes them; KelvoPictureSelection gives their size.
EMSCRIPTEN_KEEPALIVE const uint32_t* KelvoPictureSelectedRgba() {
    if (!editing) return nullptr;
    scratchPicture = editing->selection.Pixels(editing->file.Picture);
    return ForCanvas(scratchPicture);
}

// The selected pixels become the key colour (floating ones are gone): 1 when something was selected.
EMSCRIPTEN_KEEPALIVE int KelvoPictureEraseSelection() {
    if (!editing || editing->moving || editing->selection.Area().Empty()) return 0;
    editing->history.Changing(editing->file.Picture);
    editing->selection.Erase(editing->file.Picture, KeyPixel());
    return 1;
}

// A w by h image (a canvas's bytes) floats at the selection's corner, or at the top left, and is
// selected; what is less than half opaque becomes the key colour. `size` is the bytes' count. 1,
// or -1 past the size limit or when the bytes are not w by h pixels.
EMSCRIPTEN_KEEPALIVE int KelvoPicturePaste(const uint32_t* rgba, int size, int w, int h) {
    if (!editing || editing->stroke || editing->moving) return 0;
    if (std::string why = PictureSizeRefusal(w, h); !why.empty()) return Refused(std::move(why));
    if (!HoldsPixels(size, w, h))
        return Refused(std::to_string(size) + " bytes are no picture of " + std::to_string(w) + " by " +
                       std::to_string(h) + " pixels");
    Bitmap part;
    part.Width = w, part.Height = h;
    part.Pixels.assign(rgba, rgba + static_cast<std::size_t>(w) * h);
    for (uint32_t& p : part.Pixels) p = SwapRedBlue(p);
    AlphaToKey(part.Pixels.data(), part.Pixels.data(), static_cast<int>(part.Pixels.size()), KeyPixel());
    const PictureArea at = editing->selection.Area();
    editing->history.Changing(editing->file.Picture);
    editing->selection.Paste(editing->file.Picture, std::move(part), at.Empty() ? 0 : at.X, at.Empty() ? 0 : at.Y);
    return 1;
}

// The whole picture changed, as the order of the panel's buttons names it: flip left-right, flip
// up-down, turn right, turn left. 1 when it changed (one undo step).
EMSCRIPTEN_KEEPALIVE int KelvoPictureTransform(int which) {
    switch (which) {
    case 0: return Transform(FlipLeftRight);
    case 1: return Transform(FlipUpDown);
    case 2: return Transform([](Bitmap& b) { b = TurnQuarters(b, 1); });
    case 3: return Transform([](Bitmap& b) { b = TurnQuarters(b, -1); });
    default: return 0;
    }
}

// The canvas becomes w by h, what grows of the key colour: 1 when it changed, 0 at the same size,
// -1 for a size that no picture has.
EMSCRIPTEN_KEEPALIVE int KelvoPictureResize(int w, int h) {
    if (!editing || (w == editing->file.Picture.Width && h == editing->file.Picture.Height)) return 0;
    if (std::string why = PictureSizeRefusal(w, h); !why.empty()) return Refused(std::move(why));
    return Transform([w, h](Bitmap& b) { ResizeCanvas(b, w, h, KeyPixel()); });
}

// The position and colour under the pointer, "" outside the picture.
EMSCRIPTEN_KEEPALIVE const char* KelvoPicturePointer(int x, int y) {
    return Handed(Inside(x, y) ? PointerText(editing->file.Picture, x, y, KeyPixel()) : "");
}

// The colours offered (the picture's own, then the default 16), as 0xRRGGBB; their count in *count.
EMSCRIPTEN_KEEPALIVE const uint32_t* KelvoPicturePalette(int* count) {
    handedPixels.clear();
    *count = 0;
    if (!editing) return handedPixels.data();
    for (const uint32_t p : PaletteFor(editing->file.Picture)) handedPixels.push_back(p & 0xFFFFFFu);
    *count = static_cast<int>(handedPixels.size());
    return handedPixels.data();
}

// The BMP file's bytes, at the file's depth where that depth holds the picture, else 24 bits;
// their length in *size.
EMSCRIPTEN_KEEPALIVE const char* KelvoPictureEncode(int* size) {
    *size = 0;
    if (!editing) return "";
    writtenBits = DepthToWrite(editing->file.Picture, editing->file.Bits);
    scratch = EncodeBmp(editing->file.Picture, writtenBits);
    *size = static_cast<int>(scratch.size());
    return scratch.data();
}

// What the last encoding wrote, said of the file `name`.
EMSCRIPTEN_KEEPALIVE const char* KelvoPictureSavedText(const char* name) {
    return Handed(editing ? SavedText(name, editing->file.Bits, writtenBits) : "");
}
}
