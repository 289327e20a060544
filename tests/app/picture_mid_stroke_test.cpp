// The picture editor's window when the whole picture changes while the pointer is down: undo, redo,
// a new canvas size, a turn, a flip or Delete, pressed in the middle of every tool's drag, end the
// drag there as its release would, and the moves that follow draw nothing; a later stroke draws
// into the picture as it now is, whatever its size.
#include <QTest>
#include <QToolButton>
#include <functional>

#include "PixelSupport.h"
#include "TestSupport.h"
#include "app/PictureCanvas.h"
#include "app/PictureEditor.h"

namespace {

constexpr int Zoom = 4;

Bitmap White(int w, int h) {
    Bitmap b;
    b.SetSize(w, h);
    b.Fill(WhitePixel);
    return b;
}

QPoint At(int x, int y) { return {x * Zoom + Zoom / 2, y * Zoom + Zoom / 2}; }

// The tool's drag: the select tool's "move" case first selects an area and then drags its pixels.
struct Tool {
    const char* button;
    bool movesSelection;
};

// What is pressed while the pointer is down: a shortcut, or one of the buttons over the picture.
struct Change {
    const char* name;
    Qt::Key key;  // with Ctrl, unless 0
    const char* button;
    int w, h;  // the picture's size afterwards
};

class PictureMidStrokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadScript("");  // register 9 holds the key colour, magenta
        savedAsk_ = AskCanvasSize;
        AskCanvasSize = [](QSize) { return std::optional<QSize>(QSize(24, 20)); };
    }
    void TearDown() override { AskCanvasSize = savedAsk_; }

    // A 16 by 10 picture with a red dot at (1, 1) and a blue one at (14, 8) undone (so that redo
    // has something to bring back), and, for a move, the area from (0, 0) to (4, 4) selected.
    static std::unique_ptr<PictureEditor> Prepared(const Tool& tool) {
        auto editor = std::make_unique<PictureEditor>(nullptr, "picture.bmp", White(16, 10), 24, MagentaPixel);
        editor->show();
        editor->SetZoom(Zoom);
        editor->SetColour(RedPixel);
        QTest::mouseClick(editor->Canvas(), Qt::LeftButton, {}, At(1, 1));
        editor->SetColour(BluePixel);
        QTest::mouseClick(editor->Canvas(), Qt::LeftButton, {}, At(14, 8));
        QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier);
        Press(*editor, tool.button);
        if (tool.movesSelection) {
            QTest::mousePress(editor->Canvas(), Qt::LeftButton, {}, At(0, 0));
            QTest::mouseMove(editor->Canvas(), At(4, 4));
            QTest::mouseRelease(editor->Canvas(), Qt::LeftButton, {}, At(4, 4));
        }
        editor->SetColour(GreenPixel);
        return editor;
    }
    static void Press(PictureEditor& editor, const char* button) { editor.findChild<QToolButton*>(button)->click(); }
    static void Make(PictureEditor& editor, const Change& change) {
        if (change.key) QTest::keyClick(&editor, change.key, Qt::ControlModifier);
        else if (change.button) Press(editor, change.button);
        else QTest::keyClick(&editor, Qt::Key_Delete);
    }

private:
    decltype(AskCanvasSize) savedAsk_;
};

TEST_F(PictureMidStrokeTest, AChangeOfTheWholePictureEndsTheDragAsItsReleaseWould) {
    const Tool tools[] = {{"pencil", false}, {"line", false},   {"rectangle", false}, {"ellipse", false},
                          {"fill", false},   {"eraser", false}, {"select", false},    {"select", true}};
    const Change changes[] = {
        {"undo", Qt::Key_Z, nullptr, 16, 10},
        {"redo", Qt::Key_Y, nullptr, 16, 10},
        {"canvas size", Qt::Key(0), "canvas size...", 24, 20},
        {"turn right", Qt::Key(0), "turn right", 10, 16},
        {"flip left-right", Qt::Key(0), "flip left-right", 16, 10},
        {"delete", Qt::Key(0), nullptr, 16, 10},
    };
    for (const Tool& tool : tools)
        for (const Change& change : changes) {
            SCOPED_TRACE(::testing::Message()
                         << tool.button << (tool.movesSelection ? " (move)" : "") << ", " << change.name);
            // Released by hand before the change: what the change in mid-drag must come to.
            auto released = Prepared(tool);
            QTest::mousePress(released->Canvas(), Qt::LeftButton, {}, At(2, 3));
            QTest::mouseMove(released->Canvas(), At(9, 7));
            QTest::mouseRelease(released->Canvas(), Qt::LeftButton, {}, At(9, 7));
            Make(*released, change);

            auto editor = Prepared(tool);
            QTest::mousePress(editor->Canvas(), Qt::LeftButton, {}, At(2, 3));
            QTest::mouseMove(editor->Canvas(), At(9, 7));
            Make(*editor, change);
            QTest::mouseMove(editor->Canvas(), At(12, 5));
            QTest::mouseMove(editor->Canvas(), At(3, 8));
            QTest::mouseRelease(editor->Canvas(), Qt::LeftButton, {}, At(3, 8));
            ASSERT_EQ(editor->Picture().Width, change.w);
            ASSERT_EQ(editor->Picture().Height, change.h);
            EXPECT_EQ(editor->Picture().Pixels.size(), std::size_t(change.w) * change.h);
            EXPECT_EQ(editor->Picture().Pixels, released->Picture().Pixels);

            // A flip undone, so that the picture is the copy that the history kept; a pencil stroke
            // to its far corner; then the steps undone one by one: the stroke, the change, the drag.
            const int w = change.w, h = change.h;
            auto flip = [](PictureEditor& e) { Press(e, "flip up-down"); };
            auto undo = [](PictureEditor& e) { QTest::keyClick(&e, Qt::Key_Z, Qt::ControlModifier); };
            auto pencil = [w, h](PictureEditor& e) {
                Press(e, "pencil");
                QTest::mousePress(e.Canvas(), Qt::LeftButton, {}, At(w - 3, h - 1));
                QTest::mouseMove(e.Canvas(), At(w - 1, h - 1));
                QTest::mouseRelease(e.Canvas(), Qt::LeftButton, {}, At(w - 1, h - 1));
            };
            const std::function<void(PictureEditor&)> steps[] = {flip, undo, pencil, undo, undo, undo};
            for (const auto& step : steps) {
                step(*editor);
                step(*released);
                EXPECT_EQ(editor->Picture().Pixels, released->Picture().Pixels);
                if (&step == &steps[2]) {
                    EXPECT_EQ(editor->Picture().At(w - 1, h - 1), GreenPixel);
                }
            }
        }
}

}  // namespace
