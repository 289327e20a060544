// The pictures that a run loaded, as the history keeps them: a load at a place kept gives what it
// gave then, alike loads share one picture counted once, and a dropped load frees its picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BmpWriter.h"
#include "ScriptError.h"
#include "WorkingFolder.h"
#include "run/PictureLoads.h"

namespace {
constexpr int Side = 64;
// 64 × 64 pixels at four bytes each make 16384 bytes, the unit in which the byte checks below tell
// one stored picture from two.
constexpr std::size_t PixelBytes = Side * Side * 4;

std::string Picture(uint32_t colour) {
    BmpSpec spec;
    spec.width = spec.height = Side;
    spec.pixels.assign(Side * Side, colour);
    return WriteBmp(spec);
}

RunPlace At(int64_t lines) { return {0, lines}; }

TEST(PictureLoads, GivesWhatEachPlaceLoadedAndCountsEachPictureOnce) {
    WorkingFolder folder;
    folder.Write("p.bmp", Picture(0x112233));
    PictureLoads loads;
    Bitmap into;
    // Places 1 to 100 load the same contents. The total must stay below 32768 bytes, so a second
    // copy of the pixels fails the check while the records of the loads still have room.
    for (int64_t i = 1; i <= 100; ++i) loads.Load(At(i), "p.bmp", into);
    EXPECT_EQ(into.Width, Side);
    const uint32_t first = into.Pixels.front();
    EXPECT_GE(loads.Bytes(), PixelBytes);
    EXPECT_LT(loads.Bytes(), 2 * PixelBytes) << "a hundred alike loads share one picture";

    folder.Write("p.bmp", Picture(0x445566));
    loads.Load(At(101), "p.bmp", into);
    const uint32_t second = into.Pixels.front();
    EXPECT_NE(second, first);
    EXPECT_GE(loads.Bytes(), 2 * PixelBytes);
    // Place 50 is among the first hundred, and the file now holds the second colour, so reading it
    // again would give the wrong picture.
    loads.Load(At(50), "p.bmp", into);
    EXPECT_EQ(into.Pixels.front(), first) << "the place loaded the first picture";

    std::filesystem::remove("p.bmp");
    loads.Load(At(101), "p.bmp", into);
    EXPECT_EQ(into.Pixels.front(), second) << "a kept load reads no file";
    EXPECT_THROW(loads.Load(At(102), "p.bmp", into), ScriptError);
    EXPECT_EQ(into.Pixels.front(), second) << "a failed load leaves the picture as it was";
    // The file is readable again, yet place 102 must still throw: a failure is kept as that
    // place's outcome, just as a picture is.
    folder.Write("p.bmp", Picture(0x778899));
    EXPECT_THROW(loads.Load(At(102), "p.bmp", into), ScriptError) << "the place failed to load";

    // Places 1 to 100 go and 101 stays, so only the second picture is still counted.
    loads.DropBefore(At(101));
    EXPECT_GE(loads.Bytes(), PixelBytes);
    EXPECT_LT(loads.Bytes(), 2 * PixelBytes) << "the first picture went with its loads";
    loads.Clear();
    EXPECT_EQ(loads.Bytes(), 0u);
}
}  // namespace
