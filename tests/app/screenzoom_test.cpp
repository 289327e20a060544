// The view of the screen: the zoom in whole steps and the button strip at any screen size. Both
// change what the window shows, never what a script sees.
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include "EventsTestSupport.h"
#include "PixelSupport.h"
#include "graphics/ScreenCommands.h"

namespace {
using ScreenZoomTest = EventsTest;

// The pixel at (x, y) of the window's client area as the window last painted it.
uint32_t Shown(TForm1& form, int x, int y) {
    const QImage shot = form.screen()->grabWindow(form.winId()).toImage();
    return shot.valid(x, y) ? shot.pixel(x, y) | 0xFF000000u : 0;
}

TEST_F(ScreenZoomTest, ZoomsInWholeStepsAndAPressReachesThePixelUnderIt) {
    Run("tela 128 128\ncls 255\nend\n");
    const QSize at1 = form->size();
    Key(Qt::Key_Plus, Qt::ControlModifier);
    Key(Qt::Key_Equal, Qt::ControlModifier);  // the same key without Shift
    EXPECT_EQ(form->Tela->geometry(), QRect(0, 0, 384, 384));
    EXPECT_EQ(form->size(), QSize(384, 384 + 30)) << "the window follows the screen, as after \"tela\"";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(*form, 383, 383) == RedPixel; }, 2000))
        << "the screen's last pixel is shown 3 by 3";

    for (const auto& [at, pixel] :
         {std::pair{QPoint(301, 200), QPoint(100, 66)}, std::pair{QPoint(383, 383), QPoint(127, 127)},
          std::pair{QPoint(2, 0), QPoint(0, 0)}}) {
        SCOPED_TRACE(pixel.x());
        Click(Qt::LeftButton, at);
        EXPECT_EQ(Registers[5], pixel.x());
        EXPECT_EQ(Registers[6], pixel.y());
    }
    EXPECT_EQ(TelaWidth, 128) << "what a script sees keeps its size";
    EXPECT_EQ(Screen.Width, 128);
    EXPECT_EQ(Registers[2], 17) << "only the Ctrl key itself reached the script";

    Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(form->Tela->geometry(), QRect(0, 0, 256, 256));
    Key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(form->Tela->geometry(), QRect(0, 0, 128, 128));
    EXPECT_EQ(form->size(), at1) << "Ctrl+0 brings back the window of 1x";
    Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(form->Tela->geometry(), QRect(0, 0, 128, 128)) << "1x is the smallest step";
}

// A zoom key acts while the editor holds the focus or no key section is on; a key that the
// script's key section would receive always reaches it.
TEST_F(ScreenZoomTest, AZoomKeyNeverTakesAKeyThatTheKeySectionWouldReceive) {
    const QString keySection = "@keypr\nadd #41 1\nend\n";
    struct Case {
        const char* name;
        QString script;
        bool editorFocus;
        bool zooms;
    };
    // Hooks and entries carry over from run to run: the cases go from none to both.
    for (const Case& c : {Case{"the hook on without a section", "kpress on\ntela 128 128\nend\n", false, true},
                          Case{"the hook off", "kpress off\ntela 128 128\nend\n" + keySection, false, true},
                          Case{"a key section on", "kpress on\ntela 128 128\nend\n" + keySection, false, false},
                          Case{"a key section on, the editor holds the focus",
                               "kpress on\ntela 128 128\nend\n" + keySection, true, true}}) {
        SCOPED_TRACE(c.name);
        Registers[41] = 0;
        Run(c.script);
        if (c.editorFocus) {
            form->Rodar->click();  // back to the editor
            form->Fonte->setFocus();
            ASSERT_TRUE(form->Fonte->hasFocus());
        }
        Key(Qt::Key_Plus, Qt::ControlModifier);
        EXPECT_EQ(form->Tela->width(), c.zooms ? 256 : 128);
        EXPECT_EQ(Registers[41], c.zooms ? 0 : 2) << "the Ctrl key and the plus key run the key section";
        EXPECT_EQ(form->Fonte->toPlainText(), c.script) << "the editor's text is untouched";
        Key(Qt::Key_0, Qt::ControlModifier);
        if (form->Rodar->text() != "run") form->Rodar->click();
        Key(Qt::Key_0, Qt::ControlModifier);  // the key section may have held this one
    }
}

TEST_F(ScreenZoomTest, AMaximisedWindowShowsTheScreenAtTheLargestWholeStepThatFits) {
    Run("tela 128 100\nend\n");
    form->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->isMaximized() && form->size() != QSize(142, 130); }, 2000));
    QCoreApplication::processEvents();
    const int fit = std::min(form->width() / 128, (form->height() - 30) / 100);
    ASSERT_GT(fit, 1);
    EXPECT_EQ(form->Tela->geometry(), QRect(0, 0, 128 * fit, 100 * fit));
    Click(Qt::LeftButton, {fit * 50 + fit - 1, fit * 20});
    EXPECT_EQ(Registers[5], 50);
    EXPECT_EQ(Registers[6], 20);
}

// After "tela 128 128" the screen keeps its 128 pixels and the strip keeps its buttons apart: the
// window is no narrower than the strip needs.
TEST_F(ScreenZoomTest, TheButtonStripKeepsItsButtonsApartOnANarrowScreen) {
    for (const char* script : {"tela 128 128\nend\n", "tela 20 50\nend\n"}) {
        SCOPED_TRACE(script);
        Run(script);
        EXPECT_EQ(form->Tela->size(), QSize(TelaWidth, TelaHeight)) << "the screen keeps its size";
        form->resize(40, form->height());  // as narrow as the user can make it
        QCoreApplication::processEvents();
        const QToolButton* buttons[] = {form->Bsave, form->Bload, form->Rodar};
        for (const QToolButton* b : buttons) {
            SCOPED_TRACE(b->text().toStdString());
            EXPECT_TRUE(b->isVisible());
            EXPECT_TRUE(form->Panel1->rect().contains(b->geometry())) << "wholly inside the strip";
            EXPECT_EQ(b->width(), b == form->Rodar ? 51 : 36);
        }
        EXPECT_LT(form->Bsave->geometry().right(), form->Bload->x());
        EXPECT_LT(form->Bload->geometry().right() + 3, form->Rodar->x()) << "a gap of 4 at least";
        EXPECT_EQ(form->Panel1->width(), form->width());
        form->Rodar->click();
    }
}
}  // namespace
