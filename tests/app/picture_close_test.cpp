// Closing the picture editor with changes that are not saved asks whether to save them, and each
// answer does what it says; a picture with no changes, or undone back to the one saved, closes
// without a question; Escape closes it the same way; and the main window's close asks for its open
// pictures first.
#include <QPointer>
#include <QTest>
#include <filesystem>

#include "PixelSupport.h"
#include "TestSupport.h"
#include "WorkingFolder.h"
#include "app/PictureCanvas.h"
#include "app/PictureEditor.h"
#include "app/PictureLinks.h"
#include "app/TForm1.h"
#include "graphics/BmpReader.h"
#include "media/BmpFile.h"

namespace {

// Answers the close question with `answer`, counting the questions.
class Answering {
public:
    explicit Answering(CloseAnswer answer) : saved_(AskToSavePicture) {
        AskToSavePicture = [this, answer](const QString& file) {
            asked << file;
            return answer;
        };
    }
    ~Answering() { AskToSavePicture = saved_; }
    QStringList asked;

private:
    decltype(AskToSavePicture) saved_;
};

Bitmap White(int w, int h) {
    Bitmap b;
    b.SetSize(w, h);
    b.Fill(WhitePixel);
    return b;
}

// A red pixel at (1, 1) of the editor's picture, as a click of the pencil at 8x.
void DrawRedDot(PictureEditor& editor) {
    editor.SetZoom(8);
    editor.SetColour(RedPixel);
    QTest::mouseClick(editor.Canvas(), Qt::LeftButton, {}, QPoint(12, 12));
    ASSERT_EQ(editor.Picture().At(1, 1), RedPixel);
}

// Lets the editors that closed (deleted later) go.
void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class PictureCloseTest : public ::testing::Test {
protected:
    void SetUp() override { LoadScript(""); }
    WorkingFolder folder;
};

TEST_F(PictureCloseTest, EachAnswerToTheQuestionDoesWhatItSays) {
    const struct {
        bool draw;
        CloseAnswer answer;
        bool asked, closes, written;
    } cases[] = {
        {false, CloseAnswer::Cancel, false, true, false},  // nothing to save: no question
        {true, CloseAnswer::Cancel, true, false, false},
        {true, CloseAnswer::Discard, true, true, false},
        {true, CloseAnswer::Save, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "draw " << c.draw << ", answer " << static_cast<int>(c.answer));
        std::filesystem::remove("dot.bmp");
        Answering answering(c.answer);
        QPointer<PictureEditor> editor = new PictureEditor(nullptr, "dot.bmp", White(4, 4), 24, MagentaPixel);
        editor->show();
        if (c.draw) DrawRedDot(*editor);
        EXPECT_EQ(editor->close(), c.closes);
        Settle();
        EXPECT_EQ(answering.asked, c.asked ? QStringList{"dot.bmp"} : QStringList{});
        EXPECT_EQ(editor.isNull(), c.closes);
        ASSERT_EQ(std::filesystem::exists("dot.bmp"), c.written);
        if (c.written) {
            Bitmap read;
            LoadBmpFile("dot.bmp", read);
            EXPECT_EQ(read.At(1, 1), RedPixel);
            EXPECT_EQ(CountOther(read, WhitePixel), 1);
        }
        delete editor;
    }
}

TEST_F(PictureCloseTest, UndoingBackToTheSavedPictureLeavesNothingToSave) {
    Answering answering(CloseAnswer::Cancel);
    QPointer<PictureEditor> editor = new PictureEditor(nullptr, "dot.bmp", White(4, 4), 24, MagentaPixel);
    editor->show();
    DrawRedDot(*editor);
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    QTest::mouseClick(editor->Canvas(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(editor->windowTitle().startsWith('*'));
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(editor->windowTitle().startsWith('*')) << editor->windowTitle().toStdString();
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);  // before the saved picture
    EXPECT_TRUE(editor->windowTitle().startsWith('*'));
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(editor->close());
    Settle();
    EXPECT_EQ(answering.asked, QStringList{});
    EXPECT_TRUE(editor.isNull());
    delete editor;
}

TEST_F(PictureCloseTest, EscapeClosesAsTheWindowsCloseDoes) {
    for (const bool draw : {false, true}) {
        SCOPED_TRACE(draw ? "with a change" : "unchanged");
        Answering answering(CloseAnswer::Cancel);
        QPointer<PictureEditor> editor = new PictureEditor(nullptr, "dot.bmp", White(4, 4), 24, MagentaPixel);
        editor->show();
        if (draw) DrawRedDot(*editor);
        QTest::keyClick(editor, Qt::Key_Escape);
        Settle();
        EXPECT_EQ(answering.asked, draw ? QStringList{"dot.bmp"} : QStringList{});
        EXPECT_EQ(editor.isNull(), !draw);  // the question cancelled keeps it open
        delete editor;
    }
}

class PictureCloseFormTest : public FormTest {
protected:
    WorkingFolder folder;
};

TEST_F(PictureCloseFormTest, TheMainWindowsCloseAsksForItsPicturesFirst) {
    SaveBmpFile("dot.bmp", White(4, 4), 24);
    QPointer<PictureEditor> editor = form->Pictures->Open("dot.bmp");
    ASSERT_TRUE(editor);
    DrawRedDot(*editor);
    {
        Answering answering(CloseAnswer::Cancel);
        EXPECT_FALSE(form->close());
        EXPECT_EQ(answering.asked.size(), 1);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(editor);
    }
    Answering answering(CloseAnswer::Save);
    EXPECT_TRUE(form->close());
    Settle();
    EXPECT_FALSE(editor);
    Bitmap read;
    LoadBmpFile("dot.bmp", read);
    EXPECT_EQ(read.At(1, 1), RedPixel);
}

}  // namespace
