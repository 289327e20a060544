// Reading back the PNG and GIF files that Kelvo writes, through the same libraries, so that tests
// compare pixels and timing rather than bytes.
#pragma once

#include <string>
#include <vector>

#include "graphics/Bitmap.h"
#include "media/Canvas.h"

// The PNG's pixels as 0xFFRRGGBB; an empty bitmap when the file cannot be read.
Bitmap ReadPng(const std::string& path);

struct GifFrame {
    Bitmap shown;     // the whole picture a viewer shows while the frame lasts
    Area area;        // the rectangle that the frame stores
    int delay = 0;    // hundredths of a second
    int colours = 0;  // entries of its colour table
};
struct GifFile {
    bool read = false;
    int width = 0, height = 0;
    bool loops = false;  // the loop-for-ever block is there
    std::vector<GifFrame> frames;
    std::vector<int> Delays() const;
};
GifFile ReadGif(const std::string& path);
