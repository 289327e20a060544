// The picture a picture editor edits for a file name that a script gives: the file as a run finds
// it, with the depth it keeps on saving and the key colour to edit it with, or a new picture of the
// key colour where there is no file; and the editor's words about a pixel and about a save. The
// window and the page share them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "graphics/Bitmap.h"

struct PictureToEdit {
    std::string Path;  // where it is saved: the file found, or the name as given (the working folder)
    Bitmap Picture;
    int Bits = 24;  // the depth asked for when saving: the file's own, 24 for a new picture
    // The key colour that scripts draw the picture with, as it opens (register 9): the editor shows
    // it as transparent and paints it with the eraser until the picture is opened again.
    uint32_t Key = 0;
};

// The picture file `file` ("ball.bmp") found as a run finds it; nullopt when there is none. Throws
// ScriptError when the file cannot be read.
std::optional<PictureToEdit> OpenPictureToEdit(const std::string& file);
// A new w by h picture for `file`, all of the key colour; throws ScriptError past the
// size limit.
PictureToEdit NewPictureToEdit(const std::string& file, int w, int h);

// The pixel (x, y) under the pointer: "4, 2: red: red 255, ..."; the key colour is named as such.
std::string PointerText(const Bitmap& picture, int x, int y, uint32_t keyPixel);
// After `name` was written at `written` bits where `wanted` were asked: "saved ball.bmp at 24 bits",
// with the reason when the depth differs.
std::string SavedText(const std::string& name, int wanted, int written);
