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
#include "graphics/PictureAt.h"
#include "graphics/PictureHistory.h"
#include "graphics/PicturePalette.h"
#include "graphics/PictureStroke.h"
#include "graphics/PictureToEdit.h"
#include "graphics/PictureTools.h"
#include "web/glue/EditorText.h"

namespace {
struct Edited {
    explicit Edited(PictureToEdit opened) : file(std::move(opened)) {}
    PictureToEdit file;
    PictureHistory history;
    std::optional<PictureStroke> stroke;  // draws on file.Picture, which therefore never moves
};
std::unique_ptr<Edited> editing;
std::string errorText, scratch;
std::vector<uint32_t> handedPixels;
int writtenBits = 0;

uint32_t KeyPixel() { return PixelFromColour(Registers[9]); }

const char* Handed(std::string s) {
    scratch = std::move(s);
    return scratch.c_str();
}

// Edits `opened` from now on: 1.
int Edit(PictureToEdit opened) {
    editing = std::make_unique<Edited>(std::move(opened));
    return 1;
}

// A change of the whole picture, kept for undo; none while a stroke is under way.
template <typename Change>
int Transform(Change change) {
    if (!editing || editing->stroke) return 0;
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
    const std::string line = InterpreterTextFromEditor({utf8, static_cast<std::size_t>(size)});
    const int column =
        static_cast<int>(InterpreterTextFromEditor({utf8, static_cast<std::size_t>(std::min(cursor, size))}).size());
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

// A new w by h picture of the key colour for `file`: 1, or -1 past the size limit.
EMSCRIPTEN_KEEPALIVE int KelvoPictureNew(const char* file, int w, int h) {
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
EMSCRIPTEN_KEEPALIVE const uint32_t* KelvoPictureRgba() {
    const Bitmap& picture = editing->file.Picture;
    const uint32_t key = KeyPixel();
    handedPixels.resize(picture.Pixels.size());
    for (std::size_t i = 0; i < handedPixels.size(); ++i) {
        const uint32_t p = picture.Pixels[i];
        handedPixels[i] = p == key ? 0u : 0xFF000000u | ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
    }
    return handedPixels.data();
}

// The pointer went down on pixel (x, y) with tool `tool` (in the order of PictureTool) and the
// colour 0xRRGGBB: the picker's colour there, or -1 (a stroke began, or the picker is outside).
EMSCRIPTEN_KEEPALIVE int KelvoPictureDown(int tool, int rgb, int filled, int x, int y) {
    const auto t = static_cast<PictureTool>(tool);
    if (t == PictureTool::Picker) {
        uint32_t picked;
        return PixelAt(editing->file.Picture, x, y, picked) ? static_cast<int>(picked & 0xFFFFFFu) : -1;
    }
    const uint32_t paint = t == PictureTool::Eraser ? KeyPixel() : 0xFF000000u | static_cast<uint32_t>(rgb);
    editing->stroke.emplace(editing->file.Picture, t, paint, filled != 0, x, y);
    return -1;
}

EMSCRIPTEN_KEEPALIVE void KelvoPictureMove(int x, int y) {
    if (editing && editing->stroke) editing->stroke->MoveTo(x, y);
}

// The stroke is over: 1 when it changed the picture (and the change can be undone).
EMSCRIPTEN_KEEPALIVE int KelvoPictureUp() {
    if (!editing || !editing->stroke) return 0;
    const bool changed = editing->stroke->Changed();
    if (changed) editing->history.Changing(editing->stroke->Before());
    editing->stroke.reset();
    return changed;
}

// Undo and redo wait while a stroke is under way.
EMSCRIPTEN_KEEPALIVE int KelvoPictureUndo() {
    return editing && !editing->stroke && editing->history.Undo(editing->file.Picture);
}

EMSCRIPTEN_KEEPALIVE int KelvoPictureRedo() {
    return editing && !editing->stroke && editing->history.Redo(editing->file.Picture);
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
// -1 past the size limit.
EMSCRIPTEN_KEEPALIVE int KelvoPictureResize(int w, int h) {
    if (!editing || (w == editing->file.Picture.Width && h == editing->file.Picture.Height)) return 0;
    try {
        CheckBitmapSize(w, h);
    } catch (const ScriptError& error) {
        errorText = error.what();
        return -1;
    }
    return Transform([w, h](Bitmap& b) { ResizeCanvas(b, w, h, KeyPixel()); });
}

// The position and colour under the pointer, "" outside the picture.
EMSCRIPTEN_KEEPALIVE const char* KelvoPicturePointer(int x, int y) {
    return Handed(Inside(x, y) ? PointerText(editing->file.Picture, x, y, KeyPixel()) : "");
}

// The colours offered (the picture's own, then the default 16), as 0xRRGGBB; their count in *count.
EMSCRIPTEN_KEEPALIVE const uint32_t* KelvoPicturePalette(int* count) {
    handedPixels.clear();
    for (const uint32_t p : PaletteFor(editing->file.Picture)) handedPixels.push_back(p & 0xFFFFFFu);
    *count = static_cast<int>(handedPixels.size());
    return handedPixels.data();
}

// The BMP file's bytes, at the file's depth where that depth holds the picture, else 24 bits;
// their length in *size.
EMSCRIPTEN_KEEPALIVE const char* KelvoPictureEncode(int* size) {
    writtenBits = DepthToWrite(editing->file.Picture, editing->file.Bits);
    scratch = EncodeBmp(editing->file.Picture, writtenBits);
    *size = static_cast<int>(scratch.size());
    return scratch.data();
}

// What the last encoding wrote, said of the file `name`.
EMSCRIPTEN_KEEPALIVE const char* KelvoPictureSavedText(const char* name) {
    return Handed(SavedText(name, editing->file.Bits, writtenBits));
}
}
