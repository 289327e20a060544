// A new picture is saved where the run looks first, the working folder, at 24 bits; an existing
// one keeps its file's depth where it can.
#include "graphics/PictureToEdit.h"

#include <fstream>

#include "ScriptError.h"
#include "Unit5.h"
#include "graphics/BmpHeader.h"
#include "graphics/BmpReader.h"
#include "graphics/PictureFolders.h"
#include "interpreter/HoverText.h"

namespace {
// The depth of the BMP file at `path`, from its headers; 24 when they cannot be read.
int FileDepth(const std::string& path) {
    std::string head(14 + 124, '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    try {
        return ReadBmpHeader(head).bits;
    } catch (const ScriptError&) {
        return 24;
    }
}
}  // namespace

std::optional<PictureToEdit> OpenPictureToEdit(const std::string& file) {
    const std::optional<std::string> found = FindPicture(file);
    if (!found) return std::nullopt;
    PictureToEdit opened{*found, {}, FileDepth(*found), PixelFromColour(Registers[9])};
    LoadBmpFile(*found, opened.Picture);
    return opened;
}

PictureToEdit NewPictureToEdit(const std::string& file, int w, int h) {
    CheckBitmapSize(w, h);
    PictureToEdit made{file, {}, 24, PixelFromColour(Registers[9])};
    made.Picture.SetSize(w, h);
    made.Picture.Fill(made.Key);
    return made;
}

std::string PointerText(const Bitmap& picture, int x, int y, uint32_t keyPixel) {
    const uint32_t p = picture.At(x, y);
    const std::string colour =
        p == keyPixel ? "the key colour (drawn as transparent)" : DescribeColour(ColourFromPixel(p));
    return std::to_string(x) + ", " + std::to_string(y) + ": " + colour;
}

std::string SavedText(const std::string& name, int wanted, int written) {
    std::string said = "saved " + name + " at " + std::to_string(written) + " bits";
    if (written == wanted) return said;
    const std::string bits = std::to_string(wanted);
    return said +
           (wanted <= 8 ? ": " + bits + " bits cannot hold its colours" : ": Kelvo writes no " + bits + "-bit files");
}
