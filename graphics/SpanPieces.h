// A picture's opaque runs cut into blocks of 16, 8, 4 and 1 pixels, so that a draw wholly on the
// target copies them in four plain loops: no test per run, no loop whose length changes per row.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Block widths, widest first; pieces of a run may overlap (they copy the same pixels).
constexpr std::array<int, 4> PieceWidths = {16, 8, 4, 1};

struct SpanPiece {
    int32_t Source = 0;  // the offset of its first pixel in the picture, row by row
    int32_t Target = 0;  // where it lands, from the picture's top-left corner, on a target Stride wide
};

// Only pictures of sprite size are cut: the pieces of a picture with many short runs take more
// memory than its pixels, and a large picture's draw costs more in pixels than in tests per run.
constexpr int64_t MaxPiecedPixels = 512 * 512;

struct SpanPieces {
    bool Cut = false;  // false: the picture is too large, the runs are drawn one by one
    // Of[i]: blocks of PieceWidths[i]. Their targets are kept for the width of the last target drawn
    // on (0: none yet; mutable: they follow from the sources), so that a draw does no multiplication
    // per piece.
    mutable int Stride = 0;
    mutable std::array<std::vector<SpanPiece>, PieceWidths.size()> Of;
};

// Adds the pieces of a run of `length` pixels at (x, row) of a picture `width` pixels wide.
void CutRun(SpanPieces& pieces, int width, int row, int x, int length);

// Copies every piece from `source` (the picture's pixels, `width` to a row) to `target`, the pixel
// where the picture's top-left corner lands, in rows `stride` pixels apart; the picture must lie
// wholly on the target.
void DrawPieces(uint32_t* target, int stride, const uint32_t* source, int width, const SpanPieces& pieces);
