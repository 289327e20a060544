// A picture's runs of pixels that are not of the key colour, found once when it is loaded so that
// each draw copies whole runs instead of testing every pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/SpanPieces.h"

struct OpaqueRun {
    int32_t X = 0, Length = 0;
};

struct OpaqueSpans {
    // What the runs were found for: a picture's pixels, its size and the key pixel left out.
    const uint32_t* Source = nullptr;
    int Width = 0, Height = 0;
    uint32_t KeyPixel = 0;
    std::vector<uint32_t> RowStart;  // the runs of row y are Runs[RowStart[y]] to Runs[RowStart[y + 1] - 1]
    std::vector<OpaqueRun> Runs;
    SpanPieces Pieces;  // the same runs, for a draw that lands wholly on its target

    // True when these runs were found on `picture` as it is now, with `keyPixel` left out.
    bool Fit(const Bitmap& picture, uint32_t keyPixel) const;
};

// The runs of `picture`, row by row, of pixels other than `keyPixel` (its top byte is ignored).
OpaqueSpans FindOpaqueSpans(const Bitmap& picture, uint32_t keyPixel);

// Draws the whole of `picture` at (x, y) onto `dst` by its runs, clipped to `dst`: the same
// pixels as DrawKeyed with the key that the runs were found for.
void DrawSpans(Bitmap& dst, int x, int y, const Bitmap& picture, const OpaqueSpans& spans);
