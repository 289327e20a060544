// Saving a picture as a BMP file through the crash-safe file layer.
#pragma once

#include <string>

#include "graphics/Bitmap.h"

// Writes `picture` at DepthToWrite(picture, wantedBits) bits and returns that depth (24 where the
// wanted palette depth cannot hold the picture's colours). Throws ScriptError "Cannot create file %s".
int SaveBmpFile(const std::string& path, const Bitmap& picture, int wantedBits);
