// The page's picture editor as the page calls it: one picture at a time, opened
// from a script's line, drawn on by the same tools as the window's, undone, and
// encoded by Kelvo's BMP writer.
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScriptError.h"
#include "graphics/BmpEncoder.h"
#include "graphics/KeyAlpha.h"
#include "graphics/PictureAt.h"
#include "graphics/PictureControls.h"
#include "graphics/PictureSession.h"
#include "graphics/PictureToEdit.h"
#include "web/glue/EditorText.h"
#include "web/glue/GivenNumbers.h"

namespace {
struct Edited {
    explicit Edited(PictureToEdit opened)
        : path(std::move(opened.Path)), bits(opened.Bits), picture(std::move(opened.Picture), opened.Key) {}
    std::string path;
    int bits;  // the file's depth, kept on saving where it can be
    PictureSession picture;
};
std::unique_ptr<Edited> editing;
std::string errorText, scratch;
std::vector<uint32_t> handedPixels;
Bitmap scratchPicture;
int writtenBits = 0;

// 0xAARRGGBB and a canvas's bytes R, G, B, A read as one number: each is the
// other, red and blue swapped.
uint32_t SwapRedBlue(uint32_t p) { return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16); }

// Pixels as a canvas takes them, the key colour's clear.
const uint32_t* ForCanvas(const Bitmap& picture) {
    handedPixels.resize(picture.Pixels.size());
    KeyToAlpha(picture.Pixels.data(), handedPixels.data(), static_cast<int>(handedPixels.size()),
               editing->picture.Key());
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

// Names one a line, for the page to build its buttons from.
template <typename T, std::size_t N>
const char* Names(const T (&all)[N]) {
    std::string names;
    for (const T& one : all) names += std::string(names.empty() ? "" : "\n") + NameOf(one);
    return Handed(std::move(names));
}
}  // namespace

extern "C" {

// The picture file ("ball.bmp") named at byte `cursor` of the editor's line
// `utf8` (`size` bytes), or "". A cursor lies between two characters: the one
// after it or the one before it may name it.
EMSCRIPTEN_KEEPALIVE const char* KelvoPictureAt(const char* utf8, int size, int cursor) {
    const std::string line = InterpreterTextFromEditor(GivenBytes(utf8, size));
    const int column = static_cast<int>(InterpreterTextFromEditor(GivenBytes(utf8, GivenPlace(cursor, size))).size());
    std::optional<std::string> file = PictureAt(line, column);
    if (!file && column > 0) file = PictureAt(line, column - 1);
    return Handed(file.value_or(""));
}

// Opens the picture file as a run finds it: 1; 0 when there is none; -1 when it
// cannot be read.
EMSCRIPTEN_KEEPALIVE int KelvoPictureOpen(const char* file) {
    try {
        std::optional<PictureToEdit> found = OpenPictureToEdit(file);
        return found ? Edit(std::move(*found)) : 0;
    } catch (const ScriptError& error) {
        errorText = error.what();
        return -1;
    }
}

// A new w by h picture of the key colour for `file`: 1, or -1 for a size that
// no picture has.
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

EMSCRIPTEN_KEEPALIVE const char* KelvoPicturePath() { return editing ? editing->path.c_str() : ""; }

EMSCRIPTEN_KEEPALIVE int KelvoPictureWidth() { return editing ? editing->picture.Picture().Width : 0; }

EMSCRIPTEN_KEEPALIVE int KelvoPictureHeight() { return editing ? editing->picture.Picture().Height : 0; }

// The picture as a canvas takes it (R, G, B, A), the key colour's pixels
// transparent.
EMSCRIPTEN_KEEPALIVE const uint32_t* KelvoPictureRgba() {
    return editing ? ForCanvas(editing->picture.Picture()) : nullptr;
}

// The tools' names, one a line, in the order their buttons take.
EMSCRIPTEN_KEEPALIVE const char* KelvoPictureTools() { return Names(PictureTools); }

// The names of the changes of the whole picture, one a line.
EMSCRIPTEN_KEEPALIVE const char* KelvoPictureTransforms() { return Names(PictureTransforms); }

// What the key named `key` (as a browser names it) does with these modifiers: "undo", "close", ...,
// or "" for a key bound to nothing.
EMSCRIPTEN_KEEPALIVE const char* KelvoPictureKeyAction(int ctrl, int shift, int alt, const char* key) {
    const std::optional<PictureAction> action = PictureKeyAction(ctrl != 0, shift != 0, alt != 0, key);
    return action ? NameOf(*action) : "";
}

// The tool `name` is the one drawn with from now on: 1, or 0 for no tool of that name.
EMSCRIPTEN_KEEPALIVE int KelvoPictureChooseTool(const char* name) {
    const std::optional<PictureTool> tool = ToolNamed(name);
    if (!editing || !tool) return 0;
    editing->picture.ChooseTool(*tool);
    return 1;
}

// The name of the tool drawn with.
EMSCRIPTEN_KEEPALIVE const char* KelvoPictureTool() { return editing ? NameOf(editing->picture.Tool()) : ""; }

// The colour drawn with, 0xRRGGBB.
EMSCRIPTEN_KEEPALIVE void KelvoPictureChooseColour(int rgb) {
    if (editing) editing->picture.ChooseColour(static_cast<uint32_t>(rgb));
}

EMSCRIPTEN_KEEPALIVE int KelvoPictureColour() {
    return editing ? static_cast<int>(editing->picture.Colour() & 0xFFFFFFu) : 0;
}

// Whether the rectangle and the ellipse are drawn filled.
EMSCRIPTEN_KEEPALIVE void KelvoPictureChooseFilled(int filled) {
    if (editing) editing->picture.ChooseFilled(filled != 0);
}

// The pointer went down on pixel (x, y): 1 when the picker took the colour there, else 0 (a
// stroke or a drag of the selection began, or nothing did).
EMSCRIPTEN_KEEPALIVE int KelvoPictureDown(int x, int y) {
    return editing && editing->picture.Press(GivenPicturePoint(x), GivenPicturePoint(y));
}

EMSCRIPTEN_KEEPALIVE void KelvoPictureMove(int x, int y) {
    if (editing) editing->picture.MoveTo(GivenPicturePoint(x), GivenPicturePoint(y));
}

// The press is over: 1 when it changed the picture (and the change can be
// undone).
EMSCRIPTEN_KEEPALIVE int KelvoPictureUp() { return editing && editing->picture.Release(); }

// 1 while a press is under way.
EMSCRIPTEN_KEEPALIVE int KelvoPicturePressed() { return editing && editing->picture.Pressed(); }

// Undo and redo end a press under way first, and put floating pixels down.
EMSCRIPTEN_KEEPALIVE int KelvoPictureUndo() { return editing && editing->picture.Undo(); }

EMSCRIPTEN_KEEPALIVE int KelvoPictureRedo() { return editing && editing->picture.Redo(); }

// The selection's x, y, width and height into `area` (four ints); the width is
// 0 when none.
EMSCRIPTEN_KEEPALIVE void KelvoPictureSelection(int* area) {
    const PictureArea a = editing ? editing->picture.Selection().Area() : PictureArea{};
    area[0] = a.X, area[1] = a.Y, area[2] = a.Empty() ? 0 : a.W, area[3] = a.Empty() ? 0 : a.H;
}

// The selected pixels as a canvas takes them; KelvoPictureSelection gives their
// size.
EMSCRIPTEN_KEEPALIVE const uint32_t* KelvoPictureSelectedRgba() {
    if (!editing) return nullptr;
    scratchPicture = editing->picture.Selection().Pixels(editing->picture.Picture());
    return ForCanvas(scratchPicture);
}

// The selected pixels become the key colour (floating ones are gone): 1 when
// something was selected.
EMSCRIPTEN_KEEPALIVE int KelvoPictureEraseSelection() { return editing && editing->picture.EraseSelection(); }

// What the status line says when the clipboard holds no picture to paste.
EMSCRIPTEN_KEEPALIVE const char* KelvoPictureNoPasteText() { return NoPictureToPasteText; }

// A w by h image (a canvas's bytes) floats at the selection's corner, or at the
// top left, and is selected; what is less than half opaque becomes the key
// colour. `size` is the bytes' count. 1, or -1 past the size limit or when the
// bytes are not w by h pixels.
EMSCRIPTEN_KEEPALIVE int KelvoPicturePaste(const uint32_t* rgba, int size, int w, int h) {
    if (!editing) return 0;
    if (std::string why = PictureSizeRefusal(w, h); !why.empty()) return Refused(std::move(why));
    if (!HoldsPixels(size, w, h))
        return Refused(std::to_string(size) + " bytes are no picture of " + std::to_string(w) + " by " +
                       std::to_string(h) + " pixels");
    Bitmap part;
    part.Width = w, part.Height = h;
    part.Pixels.assign(rgba, rgba + static_cast<std::size_t>(w) * h);
    for (uint32_t& p : part.Pixels) p = SwapRedBlue(p);
    AlphaToKey(part.Pixels.data(), part.Pixels.data(), static_cast<int>(part.Pixels.size()), editing->picture.Key());
    editing->picture.Paste(std::move(part));
    return 1;
}

// The whole picture changed by the change `name` ("flip left-right"): 1 when it
// changed (one undo step).
EMSCRIPTEN_KEEPALIVE int KelvoPictureTransform(const char* name) {
    const std::optional<PictureTransform> transform = TransformNamed(name);
    return editing && transform && editing->picture.Transform(*transform);
}

// The canvas becomes w by h, what grows of the key colour: 1 when it changed, 0
// at the same size, -1 for a size that no picture has.
EMSCRIPTEN_KEEPALIVE int KelvoPictureResize(int w, int h) {
    if (!editing) return 0;
    if (std::string why = PictureSizeRefusal(w, h); !why.empty()) return Refused(std::move(why));
    try {
        return editing->picture.Resize(w, h);
    } catch (const ScriptError& error) {
        errorText = error.what();
        return -1;
    }
}

// The position and colour under the pointer, "" outside the picture.
EMSCRIPTEN_KEEPALIVE const char* KelvoPicturePointer(int x, int y) {
    return Handed(editing ? editing->picture.PointerText(x, y) : "");
}

// The colours offered (the picture's own, the default 16, then those that the
// editing brought), as 0xRRGGBB; their count in *count.
EMSCRIPTEN_KEEPALIVE const uint32_t* KelvoPicturePalette(int* count) {
    handedPixels.clear();
    *count = 0;
    if (!editing) return handedPixels.data();
    for (const uint32_t p : editing->picture.Palette()) handedPixels.push_back(p & 0xFFFFFFu);
    *count = static_cast<int>(handedPixels.size());
    return handedPixels.data();
}

// The BMP file's bytes, at the file's depth where that depth holds the picture,
// else 24 bits; their length in *size.
EMSCRIPTEN_KEEPALIVE const char* KelvoPictureEncode(int* size) {
    *size = 0;
    if (!editing) return "";
    writtenBits = DepthToWrite(editing->picture.Picture(), editing->bits);
    scratch = EncodeBmp(editing->picture.Picture(), writtenBits);
    *size = static_cast<int>(scratch.size());
    return scratch.data();
}

// What the last encoding wrote, said of the file `name`.
EMSCRIPTEN_KEEPALIVE const char* KelvoPictureSavedText(const char* name) {
    return Handed(editing ? SavedText(name, editing->bits, writtenBits) : "");
}

// The picture as it is now is the one its file holds (the page calls this as it
// encodes).
EMSCRIPTEN_KEEPALIVE void KelvoPictureSaved() {
    if (editing) editing->picture.Saved();
}

// 1 when the picture differs from the one last saved, or opened.
EMSCRIPTEN_KEEPALIVE int KelvoPictureUnsaved() { return editing && editing->picture.Unsaved(); }
}
