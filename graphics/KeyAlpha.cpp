// Key colour and alpha.
#include "graphics/KeyAlpha.h"

// Compares whole pixels, so the top byte of `keyPixel` must match too.
void KeyToAlpha(const uint32_t* in, uint32_t* out, int count, uint32_t keyPixel) {
    for (int i = 0; i < count; ++i) out[i] = in[i] == keyPixel ? 0u : (in[i] | 0xFF000000u);
}

void AlphaToKey(const uint32_t* in, uint32_t* out, int count, uint32_t keyPixel) {
    // Alpha 0x7F gives the key, 0x80 keeps the colour.
    for (int i = 0; i < count; ++i) out[i] = (in[i] >> 24) < 0x80u ? keyPixel : (in[i] | 0xFF000000u);
}
