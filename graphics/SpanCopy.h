// How the pixels of an opaque run are copied: in vector registers, with no call of memcpy.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

using Pixels4 = uint32_t __attribute__((vector_size(16)));
using Pixels8 = uint32_t __attribute__((vector_size(32)));

// N pixels (4 or 8) at once, in vector registers: one with AVX2 and two with SSE2, NEON or
// WebAssembly's SIMD. A sprite's runs are short, and a call of memcpy for each costs more than the
// copy itself where memcpy is not built in (WebAssembly). No loop copies single pixels, which the
// compiler would turn back into a call of memcpy. (A vector type whose size depends on N would lose
// its size in GCC, hence the two named ones.)
template <int N>
inline void CopyBlock(uint32_t* __restrict out, const uint32_t* __restrict in) {
    using Block = std::conditional_t<N == 8, Pixels8, Pixels4>;
    static_assert(sizeof(Block) == N * sizeof(uint32_t));
    Block v;
    std::memcpy(&v, in, sizeof v);
    std::memcpy(out, &v, sizeof v);
}
// 16 pixels as two blocks of 8: copied as one 64-byte block, GCC would move it 16 bytes at a time
// even with AVX2.
template <>
inline void CopyBlock<16>(uint32_t* __restrict out, const uint32_t* __restrict in) {
    CopyBlock<8>(out, in);
    CopyBlock<8>(out + 8, in + 8);
}
template <>
inline void CopyBlock<1>(uint32_t* __restrict out, const uint32_t* __restrict in) {
    *out = *in;
}

#ifdef __wasm__
// n >= 4 pixels. WebAssembly: eight pixels a step, so that the compiler does not see a plain copy
// loop and make it a memory.copy, whose fixed cost in the engine outweighs a sprite's short run.
inline void CopyGroups(uint32_t* __restrict out, const uint32_t* __restrict in, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        CopyBlock<4>(out + i, in + i);
        CopyBlock<4>(out + i + 4, in + i + 4);
    }
    if (i + 4 <= n) {
        CopyBlock<4>(out + i, in + i);
        i += 4;
    }
    if (i < n) CopyBlock<4>(out + n - 4, in + n - 4);
}
#else
// n >= 4 pixels: whole groups of four, then the last four again, overlapping, for the rest.
inline void CopyGroups(uint32_t* __restrict out, const uint32_t* __restrict in, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) CopyBlock<4>(out + i, in + i);
    if (i < n) CopyBlock<4>(out + n - 4, in + n - 4);
}
#endif

// A run of n pixels (source and target never overlap); a run shorter than four pixel by pixel.
inline void CopyRun(uint32_t* __restrict out, const uint32_t* __restrict in, int n) {
    if (n >= 4) {
        CopyGroups(out, in, n);
        return;
    }
    out[0] = in[0];
    if (n > 1) out[1] = in[1];
    if (n > 2) out[2] = in[2];
}
