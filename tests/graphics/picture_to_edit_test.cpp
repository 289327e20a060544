// What a picture editor opens for a name that a script gives, in the window and the page alike: the
// file a run finds with its depth, or a new picture of the key colour; and its words about a pixel
// and a save.
#include <gtest/gtest.h>

#include "BmpWriter.h"
#include "ScriptError.h"
#include "TestSupport.h"
#include "Unit5.h"
#include "WorkingFolder.h"
#include "graphics/PictureToEdit.h"

TEST(PictureToEdit, TheFileARunFindsWithItsDepthOrANewPictureOfTheKeyColour) {
    WorkingFolder folder;
    LoadScript("");
    BmpSpec eight;
    eight.width = 2;
    eight.height = 1;
    eight.bits = 8;
    eight.coloursUsed = 2;
    eight.palette = {0x000000, 0xFF0000};
    eight.pixels = {1, 0};
    folder.Write("kit/dot.bmp", WriteBmp(eight));

    const std::optional<PictureToEdit> found = OpenPictureToEdit("kit/dot.bmp");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Path, "kit/dot.bmp");
    EXPECT_EQ(found->Bits, 8);
    EXPECT_EQ(found->Picture.Pixels, (std::vector<uint32_t>{0xFFFF0000u, 0xFF000000u}));
    EXPECT_FALSE(OpenPictureToEdit("none.bmp"));

    Registers[9] = 0x00FF00;  // the key colour the script set: green
    const PictureToEdit made = NewPictureToEdit("none.bmp", 3, 2);
    EXPECT_EQ(made.Path, "none.bmp");
    EXPECT_EQ(made.Bits, 24);
    EXPECT_EQ(made.Picture.Pixels, std::vector<uint32_t>(6, 0xFF00FF00u));
    EXPECT_THROW(NewPictureToEdit("huge.bmp", MaxBitmapSide + 1, 1), ScriptError);
    LoadScript("");  // the key colour back to magenta
}

TEST(PictureToEdit, WordsAboutThePixelUnderThePointerAndASave) {
    Bitmap picture;
    picture.SetSize(2, 1);
    picture.Row(0)[0] = 0xFFFF0000u;
    picture.Row(0)[1] = 0xFFFF00FFu;
    EXPECT_EQ(PointerText(picture, 1, 0, 0xFFFF00FFu), "1, 0: the key colour (drawn as transparent)");
    EXPECT_EQ(PointerText(picture, 0, 0, 0xFFFF00FFu).rfind("0, 0: red", 0), 0u);
    const struct {
        int wanted, written;
        const char* said;
    } cases[] = {
        {8, 8, "saved a.bmp at 8 bits"},
        {1, 24, "saved a.bmp at 24 bits: 1 bits cannot hold its colours"},
        {16, 24, "saved a.bmp at 24 bits: Kelvo writes no 16-bit files"},
    };
    for (const auto& c : cases) EXPECT_EQ(SavedText("a.bmp", c.wanted, c.written), c.said);
}
