// The numbers that the page's script hands the core's exports, checked where they come in: no size,
// place, kind or count from the page makes the core read past a buffer, loop for ever or make a
// picture of no pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The `size` bytes at `bytes`; nothing for a negative size or no bytes.
std::string_view GivenBytes(const char* bytes, int size);
// A place in a text of `size` units, kept within it (0 to `size`).
int GivenPlace(int place, int size);
// A pointer's coordinate on the screen or a picture, kept to the range that events carry.
int16_t GivenCoordinate(int v);
// A picture's coordinate, kept a picture's side beyond its largest: a line or shape to a point
// further out would take as long to draw as a side that long.
int GivenPicturePoint(int v);
// The mouse buttons held (MouseButtons); other bits are dropped.
unsigned GivenButtons(unsigned held);
// A virtual-key code, or nothing for a number that no key has.
std::optional<uint16_t> GivenKey(int code);
// Whether `kind` is one of ScriptEvent::Kind's numbers.
bool IsEventKind(int kind);
// A count of frames or milliseconds: a number that is not finite, or is below 0, is 0; one past
// what an int64_t holds is its largest.
int64_t GivenCount(double v);
// Why a picture cannot be w by h (less than one pixel on a side, or past the size limit); "" when
// it can.
std::string PictureSizeRefusal(int64_t w, int64_t h);
// Whether `size` bytes are exactly w by h pixels of four bytes.
bool HoldsPixels(int64_t size, int64_t w, int64_t h);
