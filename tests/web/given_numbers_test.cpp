// What the page's exports take from the page's script: sizes and places that stay within what was
// given, coordinates and counts kept to their range, and refusals of events and pictures that
// cannot be.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "graphics/Bitmap.h"
#include "web/glue/GivenNumbers.h"

namespace {
// The view is compared by content, so a length that is off by one in either direction would fail
// here.
TEST(PageGivenNumbers, BytesAndPlacesStayWithinWhatWasGiven) {
    const char text[] = "cls 0";
    EXPECT_EQ(GivenBytes(text, 5), "cls 0");
    for (const int size : {0, -1, std::numeric_limits<int>::min()}) EXPECT_TRUE(GivenBytes(text, size).empty()) << size;
    EXPECT_TRUE(GivenBytes(nullptr, 5).empty());
    // A place equal to the size is kept, as it is the spot after the last unit, so 6 in 5 becomes
    // 5. A negative size counts as an empty text, where 0 is the one place left.
    const struct {
        int place, size, kept;
    } places[] = {{3, 5, 3}, {-1, 5, 0}, {std::numeric_limits<int>::min(), 5, 0}, {6, 5, 5}, {2, -4, 0}};
    for (const auto& c : places) EXPECT_EQ(GivenPlace(c.place, c.size), c.kept) << c.place << " in " << c.size;
}

TEST(PageGivenNumbers, CoordinatesButtonsAndKeysKeepToTheirRange) {
    // The out-of-range rows tell clamping from a bare cast: 70000 narrowed to 16 bits would wrap
    // to 4464 rather than stop at 32767.
    const struct {
        int given, kept;
    } coordinates[] = {{100, 100}, {-5, -5}, {70000, 32767}, {-70000, -32768}, {32767, 32767}};
    for (const auto& c : coordinates) EXPECT_EQ(GivenCoordinate(c.given), c.kept) << c.given;
    EXPECT_EQ(GivenPicturePoint(5), 5);
    // The bounds are lopsided because a picture spans 0 to MaxBitmapSide: one more side is allowed
    // beyond either edge.
    EXPECT_EQ(GivenPicturePoint(std::numeric_limits<int>::max()), 2 * MaxBitmapSide);
    EXPECT_EQ(GivenPicturePoint(std::numeric_limits<int>::min()), -MaxBitmapSide);
    EXPECT_EQ(GivenButtons(0xFFFFFFFFu), 7u);
    EXPECT_EQ(GivenKey(65), 65);
    EXPECT_EQ(GivenKey(65535), 65535);
    // 65601 cut to 16 bits is 65, so a cast before the range check would pass it off as the valid
    // key above.
    EXPECT_EQ(GivenKey(65536 + 65), std::nullopt);
    EXPECT_EQ(GivenKey(-1), std::nullopt);
    // The loop starts one below the accepted kinds and runs two past them, so both ends of the
    // range are tested.
    for (int kind = -1; kind <= 6; ++kind) EXPECT_EQ(IsEventKind(kind), kind >= 0 && kind <= 4) << kind;
}

TEST(PageGivenNumbers, CountsThatAreNoNumberCountNothing) {
    // Fractions are cut off, not rounded: 12.7 gives 12. The last row is finite, so a check for
    // infinity alone would not be enough to pass.
    const struct {
        double given;
        int64_t kept;
    } counts[] = {{12.7, 12},
                  {0, 0},
                  {-3, 0},
                  {std::nan(""), 0},
                  {-INFINITY, 0},
                  {INFINITY, std::numeric_limits<int64_t>::max()},
                  {1e300, std::numeric_limits<int64_t>::max()}};
    for (const auto& c : counts) EXPECT_EQ(GivenCount(c.given), c.kept) << c.given;
}

TEST(PageGivenNumbers, PicturesOfNoPixelsAndBytesThatAreNotThePictureAreRefused) {
    EXPECT_EQ(PictureSizeRefusal(1, 1), "");
    EXPECT_EQ(PictureSizeRefusal(MaxBitmapSide, 1), "");
    // Each side is tried at zero with the other valid, so a check of one side only fails. The
    // first entry names std::pair to fix the list's type for the bare braces.
    for (const auto& [w, h] : {std::pair{0, 0}, {0, 5}, {5, 0}, {-1, 5}})
        EXPECT_EQ(PictureSizeRefusal(w, h), "Cannot make a picture of " + std::to_string(w) + " by " +
                                                std::to_string(h) +
                                                " pixels: a picture has at least one pixel on each side");
    // Only the presence of a reason is checked, as its wording comes from CheckBitmapSize.
    EXPECT_NE(PictureSizeRefusal(MaxBitmapSide + 1, 1), "");
    // Each side alone is within the limit, yet the two together are refused.
    EXPECT_NE(PictureSizeRefusal(MaxBitmapSide, MaxBitmapSide), "");
    EXPECT_TRUE(HoldsPixels(64, 4, 4));
    EXPECT_FALSE(HoldsPixels(64, 4096, 4096));
    EXPECT_FALSE(HoldsPixels(60, 4, 4));
    // The product of two negative sides is positive, (-4) * (-4) * 4 = 64, so the size alone would
    // match.
    EXPECT_FALSE(HoldsPixels(64, -4, -4));
}
}  // namespace
