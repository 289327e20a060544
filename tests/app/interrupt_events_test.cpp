// While a script runs the window looks at its events only to find an interrupt: every other input
// is handled after the run, in order of arrival; no timer tick runs a section during the run, and
// the screen is repainted during the run only by "pause" and "buffer".
#include <QTest>
#include <QWindow>
#include <vector>

#include "EventsTestSupport.h"
#include "InterruptSupport.h"
#include "TestSupport.h"

namespace {
class InterruptEvents : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

// Key A, a left click on the screen and key B, made during a run, are handled after it in that
// order: the sections leave the digits 1, 2 and 1 in register 20.
TEST_F(InterruptEvents, InputMadeDuringARunIsHandledAfterItInOrder) {
    const QString script =
        "kpress on\nmouse on\nlet #20 0\npause 300\nend\n"
        "@keypr\nmul #20 10\nadd #20 1\nend\n"
        "@btlft\nmul #20 10\nadd #20 2\nend";
    for (const bool throughWindowSystem : {false, true}) {
        SCOPED_TRACE(throughWindowSystem ? "through the window system" : "straight to the widgets");
        QObject* keys = throughWindowSystem ? static_cast<QObject*>(form->windowHandle()) : form.get();
        QObject* mouse = throughWindowSystem ? static_cast<QObject*>(form->windowHandle()) : form->Tela;
        Registers[2] = Registers[5] = 0;
        PostKey(keys, Qt::Key_A, Qt::NoModifier, "a");
        PostClick(mouse, QPointF(30, 40));
        PostKey(keys, Qt::Key_B, Qt::NoModifier, "b");
        {
            Deadline deadline("a finite run", 30);
            Run(script);
        }
        EXPECT_EQ(Registers[20], 0);  // nothing was handled during the run
        EXPECT_EQ(Registers[2], 0);
        EXPECT_TRUE(QTest::qWaitFor([] { return Registers[20] == 121; })) << Registers[20];
        EXPECT_EQ(Registers[2], 'B');
        EXPECT_EQ(Registers[5], 30);
        EXPECT_EQ(Registers[6], 40);
        form->Rodar->click();
    }
}

// A held key press that resumes an endless main program is stopped by the Ctrl+C held behind it;
// the Ctrl press that began Ctrl+C never reaches the script.
TEST_F(InterruptEvents, HeldCtrlCStopsTheRunThatAHeldKeyStarted) {
    QuietErrorBox catcher;
    PostKey(form.get(), Qt::Key_K, Qt::NoModifier, "k");
    Run("kpress on\npause 200\nstop\n:a\ngoto a\n@keypr\nend");
    ASSERT_EQ(form->Rodar->text(), "stop");
    ASSERT_FALSE(Running);
    QKeyEvent control(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QKeyEvent ctrlC(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
    QCoreApplication::sendEvent(form.get(), &control);  // held behind the key press
    QCoreApplication::sendEvent(form.get(), &ctrlC);
    EXPECT_EQ(Registers[2], 0);
    {
        Deadline deadline("the resumed loop", 30);
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->Rodar->text() == "run"; }));
    }
    EXPECT_TRUE(form->Fonte->isVisible());
    EXPECT_TRUE(Running);
    HandleEventsFor(50);
    EXPECT_EQ(Registers[2], 'K');
    EXPECT_TRUE(catcher.texts.isEmpty());
}

// Ticks of an enabled timer that fall inside a run are dropped: the section runs again only once
// control is back, at the timer's own pace.
TEST_F(InterruptEvents, NoTimerTickRunsASectionDuringARun) {
    Run("timer on 10\nlet #12 0\npause 300\nend\n@timer\nadd #12 1\nend");
    EXPECT_EQ(Registers[12], 0);
    QCoreApplication::processEvents();
    EXPECT_LE(Registers[12], 1);
    EXPECT_TRUE(QTest::qWaitFor([] { return Registers[12] >= 3; }));
}

// Counts the paints of the screen and notes register 1 at each.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* w) { w->installEventFilter(this); }
    std::vector<int32_t> atPaint;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) atPaint.push_back(Registers[1]);
        return false;
    }
};

// Drawing in a loop is shown only by "pause" (when register 1 is 1001) and "buffer" (2001) while
// the script runs, however often it looks at the window's events; the rest once the run is over.
TEST_F(InterruptEvents, OnlyPauseAndBufferRepaintDuringARun) {
    HandleEventsFor(50);
    PaintWatch watch(form->Tela);
    QElapsedTimer clock;
    clock.start();
    Run("let #1 0\n:a\ncls #1\nadd #1 1\nif< #1 1000 a\npause\n"
        ":b\ncls #1\nadd #1 1\nif< #1 2000 b\nbuffer on\nbuffer\n"
        ":c\ncls #1\nadd #1 1\nif< #1 3000 c\nend");
    const qint64 ms = clock.elapsed();
    ASSERT_GT(ms, 150) << "too short a run to poll the window's events";
    EXPECT_EQ(watch.atPaint, (std::vector<int32_t>{1001, 2001}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.atPaint.size() >= 3; }));
    EXPECT_EQ(watch.atPaint.back(), 3001);
}

// A click into the editor, made just after Ctrl+C, is handled once the editor is back: it gives
// the editor the keyboard focus as a click does.
TEST_F(InterruptEvents, AClickAfterCtrlCReachesTheEditorShownAgain) {
    ASSERT_FALSE(form->Fonte->hasFocus());
    PostCtrlC(form->windowHandle());
    PostClick(form->windowHandle(), QPointF(100, 100));
    {
        Deadline deadline("an interrupted run", 30);
        Run(":a\ngoto a\n");
    }
    EXPECT_TRUE(form->Fonte->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->Fonte->hasFocus(); }));
}

// Input made during a run that ends in an error waits for the error box to close, then is handled
// in order; a box that runs its own event loop must not swallow it.
TEST_F(InterruptEvents, InputHeldByARunThatFailsIsHandledAfterTheErrorBox) {
    QuietErrorBox box;
    int32_t whileShown = -1;
    box.whileShown = [&] {
        HandleEventsFor(150);  // what a real box's own event loop does meanwhile
        whileShown = Registers[20];
    };
    PostKey(form.get(), Qt::Key_A, Qt::NoModifier, "a");
    PostClick(form->Tela, QPointF(30, 40));
    {
        Deadline deadline("a run that fails", 30);
        Run("kpress on\nmouse on\nlet #20 0\npause 300\ndiv #1 0\nend\n"
            "@keypr\nmul #20 10\nadd #20 1\nend\n"
            "@btlft\nmul #20 10\nadd #20 2\nend");
    }
    EXPECT_EQ(box.texts, QStringList{"Division by zero."});
    EXPECT_EQ(whileShown, 0) << "nothing was handled while the box was up";
    EXPECT_TRUE(QTest::qWaitFor([] { return Registers[20] == 12; })) << Registers[20];
}
}  // namespace
