// Ctrl+click on a picture's name in the script editor: a missing picture becomes a new one of the
// key colour; drawn on and saved, the script check sees it at once and the script shows it.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "PixelSupport.h"
#include "TestSupport.h"
#include "WorkingFolder.h"
#include "app/FindingMarks.h"
#include "app/PictureCanvas.h"
#include "app/PictureEditor.h"
#include "app/PictureLinks.h"
#include "app/PictureList.h"
#include "app/PictureOpening.h"
#include "media/BmpFile.h"

namespace {

// Drives the script window from a click in its text to the picture editor that opens as its child,
// and on to the file saved in the working folder. Two global hooks stand where dialogs would ask
// the user: one answers with a new picture's size, the other with a name from the list. Both are
// replaced during a test and put back after it.
class PictureLinksTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        AskNewPictureSize = [this](const QString& file) {
            asked << file;
            return std::optional<QSize>(QSize(32, 32));
        };
    }
    void TearDown() override {
        AskNewPictureSize = saved;
        FormTest::TearDown();
    }
    // Ctrl+click on column `column` of line `line`.
    void CtrlClick(int line, int column) {
        QTextCursor c(form->Fonte->document()->findBlockByNumber(line));
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
        const QRect at = form->Fonte->cursorRect(c);
        // Two pixels right of the cursor's left edge puts the click on the character that follows
        // the column, not on the boundary before it.
        QTest::mouseClick(form->Fonte->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          QPoint(at.left() + 2, at.center().y()));
    }
    // Searches direct children only and gives null while no editor is open, which the tests use to
    // tell that a click opened nothing.
    PictureEditor* Editor() const {
        for (QObject* child : form->children())
            if (auto* editor = dynamic_cast<PictureEditor*>(child)) return editor;
        return nullptr;
    }
    WorkingFolder folder;
    QStringList asked;
    // Initialised when the fixture is constructed, before SetUp replaces the hook, so it holds the
    // original.
    std::function<std::optional<QSize>(const QString&)> saved = AskNewPictureSize;
};

TEST_F(PictureLinksTest, AMissingPictureIsMadeDrawnSavedAndShownByTheScript) {
    form->Fonte->setPlainText("cls 16777215\nfig \"dot\" 10 20 0\n");
    form->Marks->CheckNow();
    ASSERT_EQ(form->Marks->Findings().size(), 1u);  // no dot.bmp yet

    CtrlClick(1, 0);  // the command word opens nothing
    EXPECT_EQ(Editor(), nullptr);
    // Column 6 is the "o" of "dot": fig takes 0 to 2, the space 3, the quote 4.
    CtrlClick(1, 6);
    EXPECT_EQ(asked, QStringList{"dot.bmp"});
    PictureEditor* editor = Editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->Picture().Width, 32);
    EXPECT_EQ(CountOther(editor->Picture(), MagentaPixel), 0);

    editor->SetZoom(8);
    editor->SetColour(RedPixel);
    // At zoom 8 the stroke runs from (12, 20) to (28, 20), the middles of pixels (1, 2) and (3,
    // 2).
    QTest::mousePress(editor->Canvas(), Qt::LeftButton, {}, QPoint(1 * 8 + 4, 2 * 8 + 4));
    QTest::mouseMove(editor->Canvas(), QPoint(3 * 8 + 4, 2 * 8 + 4));
    QTest::mouseRelease(editor->Canvas(), Qt::LeftButton, {}, QPoint(3 * 8 + 4, 2 * 8 + 4));
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(form->Marks->Findings().empty()) << "the check sees the new file";

    form->Rodar->click();
    // The picture is shown at (10, 20), so its row 2 lands on screen row 22 and its red pixels 1
    // to 3 on columns 11 to 13.
    for (int x = 0; x < 5; ++x) EXPECT_EQ(Screen.At(10 + x, 22), x >= 1 && x <= 3 ? RedPixel : WhitePixel) << x;
    EXPECT_EQ(Screen.At(10, 20), WhitePixel) << "the key colour is transparent";
}

TEST_F(PictureLinksTest, TheContextMenuListsTheWorkingFoldersPicturesAndOpensTheOneChosen) {
    Bitmap dot;
    dot.SetSize(3, 2);
    dot.Fill(RedPixel);
    SaveBmpFile("dot.bmp", dot, 24);
    SaveBmpFile("ball.bmp", dot, 24);
    folder.Write("notes.txt", "x");
    std::vector<std::string> listed;
    const auto savedChoose = ChoosePicture;
    ChoosePicture = [&](QWidget*, const std::vector<std::string>& names) {
        listed = names;
        return std::optional<std::string>("dot.bmp");
    };
    form->Fonte->setPlainText("cls 0\n");
    // The menu anywhere in the editor (here not over a picture's name) offers the list.
    QTimer::singleShot(0, form.get(), [] {
        // Queued before the menu event is sent, this runs once an event loop turns, when the menu
        // must already be the active popup.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* open = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == "open a picture...") open = a;
        ASSERT_NE(open, nullptr);
        menu->setActiveAction(open);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint at(5, 5);
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, form->Fonte->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(form->Fonte->viewport(), &e);
    // Put back before the checks, since a failed ASSERT leaves the test early and the replacement
    // refers to the local list.
    ChoosePicture = savedChoose;
    EXPECT_EQ(listed, (std::vector<std::string>{"ball.bmp", "dot.bmp"}));
    PictureEditor* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Path(), "dot.bmp");
    EXPECT_EQ(editor->Picture().Pixels, dot.Pixels);
    // The chosen file exists, so no size was asked for.
    EXPECT_TRUE(asked.isEmpty());
}

}  // namespace
