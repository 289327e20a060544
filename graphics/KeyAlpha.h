// Pixels to and from images with an alpha channel, where the key colour is what is transparent:
// the editor's view, and pictures copied to and pasted from other programs.
#pragma once

#include <cstdint>

// `count` pixels as 0xAARRGGBB: the key colour fully transparent (0), every other colour opaque.
void KeyToAlpha(const uint32_t* in, uint32_t* out, int count, uint32_t keyPixel);
// Back: a pixel less than half opaque becomes the key colour, any other its own colour, opaque.
void AlphaToKey(const uint32_t* in, uint32_t* out, int count, uint32_t keyPixel);
