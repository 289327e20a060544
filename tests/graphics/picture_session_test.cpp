// A picture as both picture editors edit it: a change of the whole picture in the middle of a press
// ends the press first, whatever the picture's size becomes; one that changes nothing is no step;
// sequences of tools with undo and redo among their strokes; the key colour is the one given; the
// palette keeps its places; whether the picture differs from the one saved follows undo and redo
// back to it; and the table of keys.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "PixelSupport.h"
#include "graphics/PicturePalette.h"
#include "graphics/PictureSession.h"
#include "graphics/PictureToEdit.h"
#include "graphics/PictureTools.h"

namespace {

constexpr uint32_t Key = MagentaPixel, Teal = 0xFF123456u, Olive = 0xFF654321u;

Bitmap White(int w, int h) {
    Bitmap b;
    b.SetSize(w, h);
    b.Fill(WhitePixel);
    return b;
}

// The pointer goes down with `tool` and the colour `pixel`.
void Press(PictureSession& editing, PictureTool tool, uint32_t pixel, int x, int y) {
    editing.ChooseTool(tool);
    editing.ChooseColour(pixel);
    editing.Press(x, y);
}

void Dot(PictureSession& editing, int x, int y, uint32_t pixel) {
    Press(editing, PictureTool::Pencil, pixel, x, y);
    ASSERT_TRUE(editing.Release());
}

TEST(PictureSession, AChangeOfTheWholePictureInMidPressEndsThePressFirst) {
    const struct {
        const char* name;
        std::function<void(PictureSession&)> change;
        int w, h;
    } changes[] = {
        {"undo", [](PictureSession& e) { e.Undo(); }, 8, 5},
        {"larger", [](PictureSession& e) { EXPECT_TRUE(e.Resize(20, 12)); }, 20, 12},
        {"smaller", [](PictureSession& e) { EXPECT_TRUE(e.Resize(3, 2)); }, 3, 2},
        {"turned", [](PictureSession& e) { e.Transform(PictureTransform::TurnRight); }, 5, 8},
    };
    for (const PictureTool tool : {PictureTool::Pencil, PictureTool::Line, PictureTool::Rectangle, PictureTool::Ellipse,
                                   PictureTool::Fill, PictureTool::Eraser, PictureTool::Select})
        for (const auto& c : changes) {
            SCOPED_TRACE(::testing::Message() << "tool " << static_cast<int>(tool) << ", " << c.name);
            PictureSession editing(White(8, 5), Key);
            Press(editing, tool, RedPixel, 1, 1);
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

TEST(PictureSession, ColoursNewlyPaintedJoinThePalettesEndAndNoColourMoves) {
    PictureSession editing(White(4, 2), Key);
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
    PictureSession many(Ground(10, 6), Key);  // 60 colours, of which 48 are offered
    const std::vector<uint32_t> offered = many.Palette();
    ASSERT_EQ(offered, PaletteFor(Ground(10, 6)));
    many.Transform(PictureTransform::FlipLeftRight);
    Dot(many, 0, 0, BlackPixel);
    EXPECT_EQ(many.Palette(), offered);
}

TEST(PictureSession, ThePaletteStopsGrowingAt80) {
    PictureSession editing(White(4, 2), Key);
    for (uint32_t i = 0; i < 100; ++i) Dot(editing, 0, 0, 0xFF000000u | (i * 4099 + 7));
    ASSERT_EQ(editing.Palette().size(), 80u);
    EXPECT_EQ(editing.Palette()[16], 0xFF000007u);  // white and the other 15 defaults first
    EXPECT_EQ(editing.Palette()[79], 0xFF000000u | (63 * 4099 + 7));
}

TEST(PictureSession, UndoingAndRedoingBackToTheSavedPictureIsNoChange) {
    PictureSession editing(White(4, 4), Key);
    EXPECT_FALSE(editing.Unsaved());
    Press(editing, PictureTool::Pencil, RedPixel, 0, 0);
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

// One pixel of a picture by its letter: W white, R red, B blue, K the key colour.
uint32_t PixelOf(char c) { return c == 'R' ? RedPixel : c == 'B' ? BluePixel : c == 'K' ? Key : WhitePixel; }

std::vector<std::string> Rows(const Bitmap& b) {
    std::vector<std::string> rows(static_cast<std::size_t>(b.Height));
    for (int y = 0; y < b.Height; ++y)
        for (int x = 0; x < b.Width; ++x) {
            const uint32_t p = b.At(x, y);
            rows[y] += p == RedPixel ? 'R' : p == BluePixel ? 'B' : p == Key ? 'K' : p == WhitePixel ? 'W' : '?';
        }
    return rows;
}

// Steps of a session, separated by "|": "<tool> <colour letter, or . for the one chosen> x y"
// presses, "move x y", "up", "undo", "redo", "turn" (right), "size w h", "erase".
void Take(PictureSession& session, const std::string& steps) {
    std::istringstream all(steps);
    for (std::string step; std::getline(all, step, '|');) {
        std::istringstream in(step);
        std::string what, colour;
        int x = 0, y = 0;
        in >> what;
        if (what == "move" && in >> x >> y) session.MoveTo(x, y);
        else if (what == "up") session.Release();
        else if (what == "undo") session.Undo();
        else if (what == "redo") session.Redo();
        else if (what == "turn") session.Transform(PictureTransform::TurnRight);
        else if (what == "size" && in >> x >> y) session.Resize(x, y);
        else if (what == "erase") session.EraseSelection();
        else if (ToolNamed(what) && in >> colour >> x >> y) {
            session.ChooseTool(*ToolNamed(what));
            if (colour != ".") session.ChooseColour(PixelOf(colour[0]));
            session.Press(x, y);
        } else FAIL() << "no step " << step;
    }
}

Bitmap FromRows(const std::vector<std::string>& rows) {
    Bitmap b;
    b.SetSize(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < b.Height; ++y)
        for (int x = 0; x < b.Width; ++x) b.Row(y)[x] = PixelOf(rows[y][x]);
    return b;
}

// A flip or turn that leaves the picture as it was is no step to undo and nothing to save; one
// that changes it is both, and undoing it gives back the picture.
TEST(PictureSession, AChangeThatLeavesThePictureAsItWasIsNoStep) {
    using T = PictureTransform;
    const struct {
        std::vector<std::string> rows;
        PictureTransform transform;
        bool changes;
    } cases[] = {
        {{"R", "B", "W"}, T::FlipLeftRight, false},  // one pixel wide
        {{"R", "B", "W"}, T::FlipUpDown, true},
        {{"R", "B", "W"}, T::TurnRight, true},  // only the size changes
        {{"RBR"}, T::FlipUpDown, false},        // one pixel high
        {{"RBR", "WKW"}, T::FlipLeftRight, false},
        {{"RBR", "WKW"}, T::FlipUpDown, true},
        {{"RB", "RB"}, T::FlipUpDown, false},
        {{"RB", "RB"}, T::FlipLeftRight, true},
        {{"BWB", "WRW", "BWB"}, T::TurnLeft, false},
        {{"BWB", "WRW", "BWB"}, T::TurnRight, false},
        {{"BWW", "WRW", "BWB"}, T::TurnRight, true},
        {{"R"}, T::TurnRight, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rows[0] << "... " << NameOf(c.transform));
        PictureSession session(FromRows(c.rows), Key);
        EXPECT_EQ(session.Transform(c.transform), c.changes);
        EXPECT_EQ(session.Unsaved(), c.changes);
        EXPECT_EQ(session.Undo(), c.changes);
        EXPECT_EQ(Rows(session.Picture()), c.rows);
        EXPECT_FALSE(session.Unsaved());
    }
    // Nor does it take the place of a step undone: that one can still be redone.
    PictureSession session(FromRows({"RBR", "WKW"}), Key);
    Dot(session, 1, 1, BluePixel);
    session.Saved();
    ASSERT_TRUE(session.Undo());
    ASSERT_TRUE(session.Unsaved());
    EXPECT_FALSE(session.Transform(T::FlipLeftRight));
    EXPECT_TRUE(session.Redo());
    EXPECT_FALSE(session.Unsaved());
    EXPECT_FALSE(session.Transform(T::FlipLeftRight));
    EXPECT_FALSE(session.Unsaved()) << "the saved picture flipped into itself";
}

// Undo and redo in the middle of a press end the press first, as its release would, so that the
// press is one step of the history like any other and what follows it until the release is nothing.
TEST(PictureSession, ToolSequencesWithUndoAndRedoInsideStrokes) {
    const struct {
        const char* steps;
        std::vector<std::string> rows;
    } cases[] = {
        {"line R 0 0 | move 3 0 | undo | move 3 2 | up", {"WWWW", "WWWW", "WWWW"}},
        {"line R 0 0 | move 3 0 | undo | move 3 2 | up | redo", {"RRRR", "WWWW", "WWWW"}},
        {"pencil R 0 0 | up | rectangle B 0 0 | move 3 2 | redo | move 1 1 | up", {"BBBB", "BWWB", "BBBB"}},
        {"pencil R 0 0 | up | rectangle B 0 0 | move 3 2 | redo | up | undo", {"RWWW", "WWWW", "WWWW"}},
        // A stroke in the place of the one undone leaves nothing to redo, even while under way.
        {"pencil R 0 0 | up | undo | pencil B 1 1 | move 2 1 | redo | up", {"WWWW", "WBBW", "WWWW"}},
        {"ellipse B 0 0 | move 3 2 | undo | redo | redo | up", {"WBBW", "BWWB", "WBBW"}},
        {"fill R 0 0 | up | eraser . 1 1 | move 2 1 | undo | up", {"RRRR", "RRRR", "RRRR"}},
        {"fill R 0 0 | up | eraser . 1 1 | move 2 1 | undo | redo | move 3 1 | up", {"RRRR", "RKKR", "RRRR"}},
        {"fill R 0 0 | undo | up | redo", {"RRRR", "RRRR", "RRRR"}},
        // The selection: drawn, then its pixels dragged; undo in mid-drag puts them back.
        {"pencil B 0 0 | up | select . 0 0 | up | select . 0 0 | move 2 1 | undo | move 3 2 | up",
         {"BWWW", "WWWW", "WWWW"}},
        {"pencil B 0 0 | up | select . 0 0 | up | select . 0 0 | move 2 1 | undo | redo | up",
         {"KWWW", "WWBW", "WWWW"}},
        {"pencil B 0 0 | up | select . 0 0 | up | erase | undo | redo", {"KWWW", "WWWW", "WWWW"}},
        // The picker's colour is the one the next tool paints.
        {"pencil B 3 2 | up | picker . 3 2 | up | pencil . 0 0 | up", {"BWWW", "WWWW", "WWWB"}},
        // A turn and a new size in mid-stroke: the stroke is kept, then the picture changes.
        {"line R 0 0 | move 3 0 | turn | move 0 0 | up", {"WWR", "WWR", "WWR", "WWR"}},
        {"line R 0 0 | move 3 0 | size 5 2 | move 1 1 | up | undo | redo", {"RRRRK", "WWWWK"}},
        {"line R 0 0 | move 3 0 | size 5 2 | move 1 1 | up | undo | undo", {"WWWW", "WWWW", "WWWW"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        PictureSession session(White(4, 3), Key);
        Take(session, c.steps);
        EXPECT_FALSE(session.Pressed());
        EXPECT_EQ(Rows(session.Picture()), c.rows);
    }
}

// The key colour is the one that the session was given, whoever holds register 9 afterwards.
TEST(PictureSession, TheKeyColourIsTheOneGiven) {
    constexpr uint32_t Green = 0xFF00FF00u;
    PictureSession session(White(3, 2), Green);
    EXPECT_EQ(session.Key(), Green);
    Take(session, "eraser . 0 0 | up | size 4 2 | pencil B 1 1 | up | select . 1 1 | up | erase");
    EXPECT_EQ(session.Picture().At(0, 0), Green);
    EXPECT_EQ(session.Picture().At(3, 0), Green) << "what a larger canvas grows";
    EXPECT_EQ(session.Picture().At(1, 1), Green) << "what an erased selection leaves";
    EXPECT_EQ(session.PointerText(0, 0), PointerText(session.Picture(), 0, 0, Green));
    EXPECT_EQ(session.PointerText(0, 0), "0, 0: the key colour (drawn as transparent)");
    EXPECT_EQ(session.PointerText(4, 0), "") << "outside the picture";
}

// The keys of both editors, and the names that the page passes for tools and changes.
TEST(PictureControls, KeysAndNames) {
    using A = PictureAction;
    const struct {
        bool ctrl, shift, alt;
        const char* key;
        std::optional<A> action;
    } keys[] = {
        {true, false, false, "z", A::Undo},
        {true, false, false, "Z", A::Undo},
        {true, true, false, "Z", A::Redo},
        {true, false, false, "y", A::Redo},
        {true, false, false, "s", A::Save},
        {true, false, false, "c", A::Copy},
        {true, false, false, "x", A::Cut},
        {true, false, false, "v", A::Paste},
        {false, false, false, "Delete", A::Erase},
        {false, false, false, "Escape", A::Close},
        {true, false, true, "z", {}},
        {false, true, false, "Z", {}},
        {false, false, false, "z", {}},
        {true, false, false, "Delete", {}},
        {true, false, false, "q", {}},
        {true, false, false, "", {}},
        {false, false, false, "Del", {}},
        {true, true, false, "Y", {}},
    };
    for (const auto& k : keys)
        EXPECT_EQ(PictureKeyAction(k.ctrl, k.shift, k.alt, k.key), k.action)
            << k.key << " ctrl " << k.ctrl << " shift " << k.shift << " alt " << k.alt;
    for (const PictureTool tool : PictureTools) EXPECT_EQ(ToolNamed(NameOf(tool)), tool);
    for (const PictureTransform t : PictureTransforms) EXPECT_EQ(TransformNamed(NameOf(t)), t);
    EXPECT_EQ(std::string(NameOf(PictureTool::Rectangle)), "rectangle");
    EXPECT_EQ(std::string(NameOf(PictureTransform::FlipUpDown)), "flip up-down");
    EXPECT_EQ(std::string(NameOf(PictureAction::Erase)), "erase");
    EXPECT_FALSE(ToolNamed("brush"));
    EXPECT_FALSE(TransformNamed("turn"));
}

}  // namespace
