// Undo and redo of the picture editor, and its memory budget.
#include <gtest/gtest.h>

#include "graphics/PictureHistory.h"

namespace {
// Checks that Undo steps back through the pictures handed to Changing, that Redo steps forward
// again, and that a byte budget limits how many are kept. Changing is called before each edit,
// because Undo brings back the picture as it stood at that call. One-row pictures of a single
// colour let one pixel tell which state came back.
Bitmap Filled(int w, uint32_t pixel) {
    Bitmap b;
    b.SetSize(w, 1);
    b.Fill(pixel);
    return b;
}

TEST(PictureHistory, UndoAndRedoWalkTheChanges) {
    PictureHistory history;
    Bitmap picture = Filled(2, 1);
    for (const uint32_t next : {2u, 3u}) {
        history.Changing(picture);
        picture.Fill(next);
    }
    EXPECT_FALSE(history.Redo(picture));
    ASSERT_TRUE(history.Undo(picture));
    EXPECT_EQ(picture.At(0, 0), 2u);
    ASSERT_TRUE(history.Undo(picture));
    EXPECT_EQ(picture.At(0, 0), 1u);
    EXPECT_FALSE(history.Undo(picture));
    EXPECT_EQ(picture.At(0, 0), 1u);
    ASSERT_TRUE(history.Redo(picture));
    EXPECT_EQ(picture.At(0, 0), 2u);
    // A new change after undoing forgets what redo could bring back.
    history.Changing(picture);
    picture.Fill(9);
    EXPECT_FALSE(history.CanRedo());
    ASSERT_TRUE(history.Undo(picture));
    EXPECT_EQ(picture.At(0, 0), 2u);
    ASSERT_TRUE(history.Undo(picture));
    EXPECT_EQ(picture.At(0, 0), 1u);
}

TEST(PictureHistory, TheBudgetGivesUpTheOldestFirst) {
    PictureHistory history(3 * 100 * sizeof(uint32_t));  // three pictures of 100 pixels
    Bitmap picture = Filled(100, 0);
    for (uint32_t i = 1; i <= 10; ++i) {
        // Changing sees the colours 0 to 9, of which 7, 8 and 9 fit the budget, so three undos end
        // at 7.
        history.Changing(picture);
        picture.Fill(i);
    }
    int steps = 0;
    while (history.Undo(picture)) ++steps;
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(picture.At(0, 0), 7u) << "the three latest are kept";
}
}  // namespace
