// Reads Windows BMP files into bitmaps, with the errors a script sees when a picture is bad.
#pragma once

#include <string>
#include <string_view>

#include "graphics/Bitmap.h"

// A picture within the size limit takes at most 4 bytes a pixel plus its headers: a larger file is
// refused before it is read.
constexpr int64_t MaxBmpFileBytes = MaxBitmapPixels * 4 + 65536;

// Loads the file into `into`. A file of length zero empties it. On any failure throws ScriptError
// ("Cannot open file %s", "Stream read error", "Bitmap image is not valid", or the size limit) and
// leaves `into` as it was.
void LoadBmpFile(const std::string& fileName, Bitmap& into);
// The same for the bytes of a file already read.
void DecodeBmp(std::string_view bytes, Bitmap& into);
