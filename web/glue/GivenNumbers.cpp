// The checks of what the page hands the core, kept apart from the exports so that they are plain
// C++ that the tests call too.
#include "web/glue/GivenNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ScriptError.h"
#include "events/EventRun.h"
#include "events/Sections.h"
#include "graphics/Bitmap.h"

// Each function turns a raw number into one the core can use: it clamps or masks it, answers with
// nothing or false, or gives the reason as text. They share no state and can be called in any
// order. The view from GivenBytes points into the caller's buffer, so it must not outlive it.
std::string_view GivenBytes(const char* bytes, int size) {
    if (!bytes || size <= 0) return {};
    return {bytes, static_cast<std::size_t>(size)};
}

// The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
int GivenPlace(int place, int size) { return std::clamp(place, 0, std::max(size, 0)); }

int16_t GivenCoordinate(int v) {
    return static_cast<int16_t>(
        std::clamp<int>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

int GivenPicturePoint(int v) { return std::clamp(v, -MaxBitmapSide, 2 * MaxBitmapSide); }

unsigned GivenButtons(unsigned held) { return held & (LeftButton | RightButton | MiddleButton); }

std::optional<uint16_t> GivenKey(int code) {
    // This must come before the cast, which would wrap 65601 to 65.
    if (code < 0 || code > std::numeric_limits<uint16_t>::max()) return std::nullopt;
    return static_cast<uint16_t>(code);
}

bool IsEventKind(int kind) {
    // This relies on Start having the lowest number and Tick the highest, with no gaps between
    // them.
    return kind >= static_cast<int>(ScriptEvent::Kind::Start) && kind <= static_cast<int>(ScriptEvent::Kind::Tick);
}

int64_t GivenCount(double v) {
    if (!(v > 0)) return 0;             // NaN too
    constexpr double Largest = 9.2e18;  // below 2^63, where the conversion is still exact enough
    // Converting a double that int64_t cannot hold is undefined, so the comparison comes first;
    // infinity takes that branch too.
    return v >= Largest ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(v);
}

std::string PictureSizeRefusal(int64_t w, int64_t h) {
    if (w < 1 || h < 1)
        return "Cannot make a picture of " + std::to_string(w) + " by " + std::to_string(h) +
               " pixels: a picture has at least one pixel on each side";
    try {
        // CheckBitmapSize refuses by throwing, and the catch turns that into returned text.
        CheckBitmapSize(w, h);
    } catch (const ScriptError& error) {
        return error.what();
    }
    return {};
}

bool HoldsPixels(int64_t size, int64_t w, int64_t h) {
    // The sides are bounded before they are multiplied, so the product cannot overflow.
    return w >= 0 && h >= 0 && w <= MaxBitmapSide && h <= MaxBitmapSide && size == w * h * 4;
}
