// Cutting opaque runs into blocks of a few fixed widths, and copying those blocks.
#include "graphics/SpanPieces.h"

#include <cstddef>

#include "graphics/Bitmap.h"
#include "graphics/SpanCopy.h"

namespace {
// Where a run of `length` is first cut: the widest block that it fills.
std::size_t WidestIn(int length) {
    std::size_t i = 0;
    while (PieceWidths[i] > length) ++i;
    return i;
}

template <int N>
void CopyPieces(uint32_t* target, const uint32_t* source, const std::vector<SpanPiece>& pieces) {
    for (const SpanPiece& p : pieces) CopyBlock<N>(target + p.Target, source + p.Source);
}

// The pieces' targets on a target `stride` pixels wide, from a picture `width` pixels wide.
void Retarget(const SpanPieces& pieces, int width, int stride) {
    for (std::vector<SpanPiece>& of : pieces.Of)
        for (SpanPiece& p : of) p.Target = p.Source / width * stride + p.Source % width;
    pieces.Stride = stride;
}
}  // namespace

// A run as wide blocks side by side, the last one moved back to end with the run; a run narrower
// than twice a block's width is two blocks that meet or overlap. Single pixels fill a run of 1 to 3.
void CutRun(SpanPieces& pieces, int width, int row, int x, int length) {
    if (length <= 0) return;
    const std::size_t i = WidestIn(length);
    const int n = PieceWidths[i];
    std::vector<SpanPiece>& out = pieces.Of[i];
    const auto add = [&](int at) { out.push_back({row * width + at}); };  // its target at the first draw
    if (n == 1) {
        for (int k = 0; k < length; ++k) add(x + k);
        return;
    }
    int k = 0;
    for (; k + n <= length; k += n) add(x + k);
    if (k < length) add(x + length - n);
}

PixelClones void DrawPieces(uint32_t* target, int stride, const uint32_t* source, int width, const SpanPieces& pieces) {
    static_assert(PieceWidths[0] == 16 && PieceWidths[1] == 8 && PieceWidths[2] == 4 && PieceWidths[3] == 1);
    if (pieces.Stride != stride) Retarget(pieces, width, stride);
    CopyPieces<16>(target, source, pieces.Of[0]);
    CopyPieces<8>(target, source, pieces.Of[1]);
    CopyPieces<4>(target, source, pieces.Of[2]);
    CopyPieces<1>(target, source, pieces.Of[3]);
}
