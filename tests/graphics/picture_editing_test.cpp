// A picture as both picture editors edit it: a change of the whole picture in the middle of a press
// ends the press first, whatever the picture's size becomes; the palette keeps its places; and
// whether the picture differs from the one saved follows undo and redo back to it.
#include <gtest/gtest.h>

#include "PixelSupport.h"
#include "graphics/PictureEditing.h"
#include "graphics/PicturePalette.h"
#include "graphics/PictureTools.h"

namespace {

constexpr uint32_t Key = MagentaPixel, Teal = 0xFF123456u, Olive = 0xFF654321u;

Bitmap White(int w, int h) {
    Bitmap b;
    b.SetSize(w, h);
    b.Fill(WhitePixel);
    return b;
}

void Dot(PictureEditing& editing, int x, int y, uint32_t pixel) {
    editing.Press(PictureTool::Pencil, pixel, false, x, y, Key);
    ASSERT_TRUE(editing.Release());
}

TEST(PictureEditing, AChangeOfTheWholePictureInMidPressEndsThePressFirst) {
    const struct {
        const char* name;
        std::function<void(PictureEditing&)> change;
        int w, h;
    } changes[] = {
        {"undo", [](PictureEditing& e) { e.Undo(); }, 8, 5},
        {"larger", [](PictureEditing& e) { EXPECT_TRUE(e.Resize(20, 12, Key)); }, 20, 12},
        {"smaller", [](PictureEditing& e) { EXPECT_TRUE(e.Resize(3, 2, Key)); }, 3, 2},
        {"turned", [](PictureEditing& e) { e.Change([](Bitmap& b) { b = TurnQuarters(b, 1); }); }, 5, 8},
    };
    for (const PictureTool tool : {PictureTool::Pencil, PictureTool::Line, PictureTool::Rectangle, PictureTool::Ellipse,
                                   PictureTool::Fill, PictureTool::Eraser, PictureTool::Select})
        for (const auto& c : changes) {
            SCOPED_TRACE(::testing::Message() << "tool " << static_cast<int>(tool) << ", " << c.name);
            PictureEditing editing(White(8, 5));
            editing.Press(tool, RedPixel, false, 1, 1, Key);
            editing.MoveTo(6, 4);
            const Bitmap drawn = editing.Picture();
            c.change(editing);
            EXPECT_FALSE(editing.Pressed());
            editing.MoveTo(2, 3);
            EXPECT_FALSE(editing.Release());
            ASSERT_EQ(editing.Picture().Width, c.w);
            ASSERT_EQ(editing.Picture().Height, c.h);
            ASSERT_EQ(editing.Picture().Pixels.size(), std::size_t(c.w) * c.h);
            // The press was one step and the change another: undoing both leaves the white picture,
            // undoing the change alone what the press drew (the undo case undid the press already).
            Dot(editing, c.w - 1, c.h - 1, BluePixel);
            EXPECT_TRUE(editing.Undo());
            if (c.name != std::string("undo")) {
                EXPECT_TRUE(editing.Undo());
                EXPECT_EQ(editing.Picture().Pixels, drawn.Pixels);
            }
            editing.Undo();
            EXPECT_EQ(editing.Picture().Pixels, White(8, 5).Pixels);
        }
}

TEST(PictureEditing, ColoursNewlyPaintedJoinThePalettesEndAndNoColourMoves) {
    PictureEditing editing(White(4, 2));
    const std::vector<uint32_t> opened = editing.Palette();
    EXPECT_EQ(opened, PaletteFor(White(4, 2)));
    Dot(editing, 3, 1, Teal);
    Dot(editing, 0, 0, Olive);  // first in the picture's rows, last in the palette
    std::vector<uint32_t> expected = opened;
    expected.insert(expected.end(), {Teal, Olive});
    EXPECT_EQ(editing.Palette(), expected);
    // Colours that undo takes out of the picture keep their places; a colour offered already, or
    // one the picture held beyond those offered, takes no new place.
    editing.Undo();
    editing.Undo();
    EXPECT_EQ(editing.Palette(), expected);
    Dot(editing, 1, 1, Teal);
    Dot(editing, 2, 1, BlackPixel);
    EXPECT_EQ(editing.Palette(), expected);
    PictureEditing many(Ground(10, 6));  // 60 colours, of which 48 are offered
    const std::vector<uint32_t> offered = many.Palette();
    ASSERT_EQ(offered, PaletteFor(Ground(10, 6)));
    many.Change(FlipLeftRight);
    Dot(many, 0, 0, BlackPixel);
    EXPECT_EQ(many.Palette(), offered);
}

TEST(PictureEditing, ThePaletteStopsGrowingAt80) {
    PictureEditing editing(White(4, 2));
    for (uint32_t i = 0; i < 100; ++i) Dot(editing, 0, 0, 0xFF000000u | (i * 4099 + 7));
    ASSERT_EQ(editing.Palette().size(), 80u);
    EXPECT_EQ(editing.Palette()[16], 0xFF000007u);  // white and the other 15 defaults first
    EXPECT_EQ(editing.Palette()[79], 0xFF000000u | (63 * 4099 + 7));
}

TEST(PictureEditing, UndoingAndRedoingBackToTheSavedPictureIsNoChange) {
    PictureEditing editing(White(4, 4));
    EXPECT_FALSE(editing.Unsaved());
    editing.Press(PictureTool::Pencil, RedPixel, false, 0, 0, Key);
    EXPECT_TRUE(editing.Unsaved()) << "a press under way that drew";
    editing.Release();
    editing.Saved();
    EXPECT_FALSE(editing.Unsaved());
    Dot(editing, 1, 1, RedPixel);
    EXPECT_TRUE(editing.Unsaved());
    editing.Undo();
    EXPECT_FALSE(editing.Unsaved());
    editing.Undo();
    EXPECT_TRUE(editing.Unsaved()) << "before the saved picture";
    editing.Redo();
    EXPECT_FALSE(editing.Unsaved());
    editing.Redo();
    EXPECT_TRUE(editing.Unsaved());
    // Another change in the place of the one undone: undoing it comes back to the saved picture.
    editing.Undo();
    Dot(editing, 2, 2, BluePixel);
    EXPECT_TRUE(editing.Unsaved());
    editing.Undo();
    EXPECT_FALSE(editing.Unsaved());
}

}  // namespace
