// The picture editor's copy and paste through the system clipboard, as an image whose transparent
// pixels are the key colour, so that other programs see what a script would draw.
#pragma once

#include <cstdint>
#include <optional>

#include "graphics/Bitmap.h"

void PutOnClipboard(const Bitmap& part, uint32_t keyPixel);
// The clipboard's image; nullopt when it holds none, or one larger than Kelvo makes.
std::optional<Bitmap> TakeFromClipboard(uint32_t keyPixel);
