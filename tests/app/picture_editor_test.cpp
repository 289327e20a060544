// The picture editor's window on the offscreen platform: the pointer reaches the right pixels at a
// zoom, the fill, undo and redo, the key colour shown as a checkerboard, saving what Kelvo's own
// reader reads back, the whole picture's flips, turns and size, the selection with the clipboard,
// the palette's places, and the pixel under the pointer outlined.
#include <QClipboard>
#include <QGuiApplication>
#include <QMap>
#include <QTest>
#include <QToolButton>

#include "PixelSupport.h"
#include "TestSupport.h"
#include "Unit5.h"
#include "WorkingFolder.h"
#include "app/PictureCanvas.h"
#include "app/PictureEditor.h"
#include "app/PictureOpening.h"
#include "graphics/BmpReader.h"
#include "interpreter/HoverText.h"
#include "media/BmpFile.h"

namespace {

Bitmap White(int w, int h) {
    Bitmap b;
    b.SetSize(w, h);
    b.Fill(WhitePixel);
    return b;
}

// A picture from rows of letters: R red, B blue, W white, K the key colour.
Bitmap FromRows(const std::vector<std::string>& rows) {
    Bitmap b;
    b.SetSize(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < b.Height; ++y)
        for (int x = 0; x < b.Width; ++x) {
            const char c = rows[y][x];
            b.Row(y)[x] = c == 'R' ? RedPixel : c == 'B' ? BluePixel : c == 'K' ? MagentaPixel : WhitePixel;
        }
    return b;
}

class PictureEditorTest : public ::testing::Test {
protected:
    void SetUp() override { LoadScript(""); }  // register 9 holds the key colour, magenta
    void Open(Bitmap picture, int zoom, int bits = 24) {
        editor = std::make_unique<PictureEditor>(nullptr, "picture.bmp", std::move(picture), bits, MagentaPixel);
        editor->show();
        editor->SetZoom(zoom);
    }
    void Tool(const char* name) { editor->findChild<QToolButton*>(name)->click(); }
    // The middle of pixel (x, y) on the canvas.
    QPoint At(int x, int y) const {
        const int z = editor->Canvas()->Zoom();
        return {x * z + z / 2, y * z + z / 2};
    }
    void Drag(QPoint from, QPoint to) {
        QTest::mousePress(editor->Canvas(), Qt::LeftButton, {}, from);
        QTest::mouseMove(editor->Canvas(), to);
        QTest::mouseRelease(editor->Canvas(), Qt::LeftButton, {}, to);
    }
    WorkingFolder folder;
    std::unique_ptr<PictureEditor> editor;
};

TEST_F(PictureEditorTest, APencilStrokeAt8xReachesThePixelsUnderThePointer) {
    Open(White(16, 16), 8);
    ASSERT_EQ(editor->Canvas()->Zoom(), 8);
    editor->SetColour(RedPixel);
    Drag(At(3, 2), At(6, 2));
    for (int x = 3; x <= 6; ++x) EXPECT_EQ(editor->Picture().At(x, 2), RedPixel) << x;
    EXPECT_EQ(CountOther(editor->Picture(), WhitePixel), 4);
    // The pointer's position and colour.
    QTest::mouseMove(editor->Canvas(), At(4, 2));
    EXPECT_TRUE(editor->StatusText().startsWith("4, 2: red")) << editor->StatusText().toStdString();
}

TEST_F(PictureEditorTest, FillThenUndoAndRedoWithTheKeys) {
    Bitmap wall = White(8, 4);
    for (int y = 0; y < 4; ++y) wall.Row(y)[4] = BlackPixel;
    Open(wall, 4);
    Tool("fill");
    editor->SetColour(BluePixel);
    QTest::mouseClick(editor->Canvas(), Qt::LeftButton, {}, At(1, 1));
    Bitmap filled = wall;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) filled.Row(y)[x] = BluePixel;
    EXPECT_EQ(editor->Picture().Pixels, filled.Pixels);
    QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->Picture().Pixels, wall.Pixels);
    QTest::keyClick(editor.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor->Picture().Pixels, filled.Pixels);
}

TEST_F(PictureEditorTest, TheEraserPaintsTheKeyColourWhichShowsAsACheckerboard) {
    Open(White(2, 1), 16);
    editor->SetColour(RedPixel);
    QTest::mouseClick(editor->Canvas(), Qt::LeftButton, {}, At(1, 0));
    Tool("eraser");
    QTest::mouseClick(editor->Canvas(), Qt::LeftButton, {}, At(0, 0));
    ASSERT_EQ(editor->Picture().At(0, 0), MagentaPixel);
    ASSERT_EQ(editor->Picture().At(1, 0), RedPixel);
    const QImage shown = editor->Canvas()->grab().toImage();
    QSet<QRgb> key, red;
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 15; ++x) {
            key << shown.pixel(x, y);
            red << shown.pixel(16 + x, y);
        }
    EXPECT_EQ(key, (QSet<QRgb>{PictureCanvas::CheckLight, PictureCanvas::CheckDark}));
    EXPECT_EQ(red, QSet<QRgb>{RedPixel});
}

TEST_F(PictureEditorTest, SavingKeepsTheFilesDepthWhereItCanAndReadsBackPixelForPixel) {
    Bitmap few = White(5, 3);
    few.Row(1)[2] = RedPixel;
    Bitmap many = White(20, 20);
    for (int i = 0; i < 400; ++i) many.Pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 40503);
    const struct {
        Bitmap picture;
        int fileBits;
        const char* said;
    } cases[] = {
        {few, 8, "saved picture.bmp at 8 bits"},
        {few, 24, "saved picture.bmp at 24 bits"},
        {many, 8, "saved picture.bmp at 24 bits: 8 bits cannot hold its colours"},
    };
    for (const auto& c : cases) {
        Open(c.picture, 4, c.fileBits);
        QTest::keyClick(editor.get(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(editor->StatusText().toStdString(), c.said);
        Bitmap read;
        LoadBmpFile("picture.bmp", read);
        EXPECT_EQ(read.Width, c.picture.Width);
        EXPECT_EQ(read.Pixels, c.picture.Pixels) << c.said;
    }
}

TEST_F(PictureEditorTest, FlipsTurnsAndTheCanvasSizeFromTheirButtonsAreEachOneUndo) {
    const Bitmap start = FromRows({"RWW", "WWB"});
    const auto savedAsk = AskCanvasSize;
    AskCanvasSize = [](QSize now) {
        EXPECT_EQ(now, QSize(3, 2));
        return std::optional<QSize>(QSize(4, 1));
    };
    const struct {
        const char* button;
        Bitmap after;
    } cases[] = {
        {"flip left-right", FromRows({"WWR", "BWW"})}, {"flip up-down", FromRows({"WWB", "RWW"})},
        {"turn right", FromRows({"WR", "WW", "BW"})},  {"turn left", FromRows({"WB", "WW", "RW"})},
        {"canvas size...", FromRows({"RWWK"})},  // what is added is the key colour
    };
    Open(start, 8);
    for (const auto& c : cases) {
        Tool(c.button);
        EXPECT_EQ(editor->Picture().Width, c.after.Width) << c.button;
        EXPECT_EQ(editor->Picture().Pixels, c.after.Pixels) << c.button;
        EXPECT_EQ(editor->Canvas()->size(), QSize(c.after.Width * 8, c.after.Height * 8)) << c.button;
        EXPECT_TRUE(editor->windowTitle().startsWith('*')) << c.button;
        QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editor->Picture().Pixels, start.Pixels) << c.button;
        EXPECT_EQ(editor->Canvas()->size(), QSize(24, 16)) << c.button;
    }
    AskCanvasSize = savedAsk;
}

TEST_F(PictureEditorTest, TheSelectionMovesAndGoesToAndFromTheClipboardEachStepOneUndo) {
    const Bitmap start = FromRows({"RBWW", "WWWW", "WWWW"});
    Open(start, 8);
    Tool("select");
    Drag(At(0, 0), At(1, 0));
    QTest::keyClick(editor.get(), Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(2, 1));
    EXPECT_EQ(copied.pixel(0, 0), RedPixel);
    EXPECT_EQ(copied.pixel(1, 0), BluePixel);

    Drag(At(0, 0), At(2, 1));  // a press inside the selection moves its pixels; their place is the key colour
    EXPECT_EQ(editor->Picture().Pixels, FromRows({"KKWW", "WWRB", "WWWW"}).Pixels);
    QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->Picture().Pixels, start.Pixels);

    // Transparent pixels of a pasted image are the key colour; the paste floats at the selection.
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0x00FFFFFFu);
    image.setPixel(1, 0, RedPixel);
    QGuiApplication::clipboard()->setImage(image);
    QTest::mouseClick(editor->Canvas(), Qt::LeftButton, {}, At(1, 2));
    QTest::keyClick(editor.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->Picture().Pixels, FromRows({"RBWW", "WWWW", "WKRW"}).Pixels);
    Drag(At(2, 2), At(2, 1));
    EXPECT_EQ(editor->Picture().Pixels, FromRows({"RBWW", "WKRW", "WWWW"}).Pixels);
    QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->Picture().Pixels, FromRows({"RBWW", "WWWW", "WKRW"}).Pixels);
    QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->Picture().Pixels, start.Pixels);
}

// Where each swatch (the palette's small buttons) lies, by its colour's name.
QMap<QString, QPoint> SwatchPlaces(const PictureEditor& editor) {
    QCoreApplication::processEvents();  // new swatches are laid out
    QMap<QString, QPoint> places;
    for (const QToolButton* b : editor.findChildren<QToolButton*>())
        if (b->size() == QSize(16, 16)) places[b->toolTip()] = b->pos();
    return places;
}

TEST_F(PictureEditorTest, ANewColourJoinsThePalettesEndAndNoSwatchMoves) {
    Open(FromRows({"WWWW", "WWRW"}), 8);
    const QMap<QString, QPoint> before = SwatchPlaces(*editor);
    ASSERT_EQ(before.size(), 16);  // white and red among the default 16
    editor->SetColour(0xFF123456u);
    QTest::mouseClick(editor->Canvas(), Qt::LeftButton, {}, At(0, 0));  // first in the picture's rows
    const QMap<QString, QPoint> after = SwatchPlaces(*editor);
    ASSERT_EQ(after.size(), 17);
    for (auto [colour, place] : before.asKeyValueRange()) EXPECT_EQ(after.value(colour), place) << colour.toStdString();
    QPoint last;
    for (const QPoint& place : before)
        last =
            std::max(last, place, [](QPoint a, QPoint b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); });
    const QPoint added = after.value(QString::fromStdString(DescribeColour(ColourFromPixel(0xFF123456u))));
    EXPECT_TRUE(added.y() > last.y() || (added.y() == last.y() && added.x() > last.x()))
        << added.x() << "," << added.y();
}

// The pixel under the pointer: black around it, white around that, itself unchanged; its position
// and colour in the status line.
TEST_F(PictureEditorTest, ThePixelUnderThePointerIsOutlinedAndNamed) {
    Open(FromRows({"RRRR", "RRRR", "RRRR"}), 8);
    QTest::mouseMove(editor->Canvas(), At(2, 1));
    EXPECT_TRUE(editor->StatusText().startsWith("2, 1: red")) << editor->StatusText().toStdString();
    const QImage shown = editor->Canvas()->grab().toImage();
    const int left = 2 * 8, top = 1 * 8;
    EXPECT_EQ(shown.pixel(left - 1, top + 4), BlackPixel);
    EXPECT_EQ(shown.pixel(left + 8, top + 4), BlackPixel);
    EXPECT_EQ(shown.pixel(left + 4, top - 1), BlackPixel);
    EXPECT_EQ(shown.pixel(left + 4, top + 8), BlackPixel);
    EXPECT_EQ(shown.pixel(left - 2, top + 4), WhitePixel);
    EXPECT_EQ(shown.pixel(left + 9, top + 4), WhitePixel);
    EXPECT_EQ(shown.pixel(left + 4, top + 4), RedPixel);
    // Elsewhere, no outline.
    EXPECT_EQ(shown.pixel(0 * 8 + 4, 2 * 8 + 7), RedPixel);
}

}  // namespace

// The editor keeps the key colour that scripts had when it opened: a script run afterwards with
// another one changes neither what the eraser paints nor what is shown as transparent.
TEST_F(PictureEditorTest, TheKeyColourIsTheOneOfTheOpening) {
    AskNewPictureSize = [](const QString&) { return std::optional<QSize>(QSize(2, 1)); };
    Registers[9] = 0x00FF00;  // green
    editor.reset(OpenPicture(nullptr, "green.bmp"));
    ASSERT_TRUE(editor);
    editor->SetZoom(16);
    EXPECT_EQ(editor->Picture().At(0, 0), 0xFF00FF00u);
    Registers[9] = 16711935;  // a later run's magenta
    editor->SetColour(RedPixel);
    Drag(At(0, 0), At(1, 0));
    Tool("eraser");
    QTest::mouseClick(editor->Canvas(), Qt::LeftButton, {}, At(1, 0));
    EXPECT_EQ(editor->Picture().At(1, 0), 0xFF00FF00u);
    QTest::mouseMove(editor->Canvas(), At(1, 0));
    EXPECT_EQ(editor->StatusText(), "1, 0: the key colour (drawn as transparent)");
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
}

// The keys are those of the page too: Ctrl+Shift+Z redoes.
TEST_F(PictureEditorTest, CtrlShiftZRedoes) {
    Open(White(2, 1), 16);
    editor->SetColour(RedPixel);
    QTest::mouseClick(editor->Canvas(), Qt::LeftButton, {}, At(1, 0));
    QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(editor->Picture().At(1, 0), WhitePixel);
    QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor->Picture().At(1, 0), RedPixel);
}
