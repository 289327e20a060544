// "record" on the page: the frames that the screen shows while it is uncovered, kept by the rules of
// the desktop's GIF files and handed to the page's script, which encodes them.
#pragma once

#include "graphics/Bitmap.h"

// The screen paints `screen` now: a frame shown, while a recording goes on.
void RecordShown(const Bitmap& screen);
