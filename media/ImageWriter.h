// Kelvo's one way of writing pictures: PNG through libpng, animated GIF through giflib, both
// through a crash-safe write.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "graphics/Bitmap.h"

class SafeFile;
struct GifFileType;
struct GifColorType;
// Colour table of a GIF: pixel to index.
using GifPalette = std::unordered_map<uint32_t, uint8_t>;

// Writes the whole bitmap as an 8-bit RGB PNG. Throws ScriptError "Cannot create file %s".
void WritePng(const std::string& path, const Bitmap& picture);

// An animated GIF that loops for ever, written frame by frame into a SafeFile. Each frame is a
// rectangle of pixels laid over what the frames before it left (nothing is cleared between
// frames). A frame of at most 256 colours is stored exactly; one of more is reduced to 256.
class GifWriter {
public:
    explicit GifWriter(SafeFile& file);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // The rectangle of `picture` at (x, y), w by h, shown at that place for `delay` hundredths of a
    // second (at most 65535).
    void PutFrame(const Bitmap& picture, int x, int y, int w, int h, int delay);
    // Ends the file and sets its screen size to width by height. Failures reach the SafeFile, whose
    // Commit reports them.
    void Close(int width, int height);

private:
    void Start(const std::vector<GifColorType>& colours);
    void Check(int giflibResult);
    SafeFile& file_;
    GifFileType* gif_ = nullptr;
    bool started_ = false;
    GifPalette global_;  // the file's own colours, when the first frame's were kept exactly
};
