// Ctrl+C and Ctrl+Break stop a running script wherever it runs: in a loop, in a long "pause", in a
// handler section, in a resumed main program. The window then shows the editor as the stop branch
// of "run" does, with the cursor on the line where the script stopped; nothing is rolled back.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "InterruptSupport.h"
#include "QuietErrorBox.h"
#include "TestSupport.h"
#include "app/EventGate.h"
#include "app/KeyCodes.h"
#include "app/RunControl.h"

namespace {
TEST(InterruptKeys, CtrlCAndCtrlBreakOnly) {
    const struct {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 keysym;
        bool interrupts;
    } cases[] = {
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, 0x63, true},
        {"Ctrl+Shift+C", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, 0x43, true},
        {"Ctrl+Pause", Qt::Key_Pause, Qt::ControlModifier, 0, true},
        {"Ctrl+Break under X", 0, Qt::ControlModifier, 0xff6b, true},
        {"Ctrl+Cancel", Qt::Key_Cancel, Qt::ControlModifier, 0, true},
        {"C", Qt::Key_C, Qt::NoModifier, 0x63, false},
        {"Pause", Qt::Key_Pause, Qt::NoModifier, 0xff13, false},
        {"Ctrl+Alt+C", Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, 0x63, false},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, 0xff1b, false},
        {"Ctrl+Escape", Qt::Key_Escape, Qt::ControlModifier, 0xff1b, false},
        {"Ctrl+D", Qt::Key_D, Qt::ControlModifier, 0x64, false},
        {"an unknown key with Ctrl", 0, Qt::ControlModifier, 0x1234, false},
    };
    for (const auto& c : cases) {
        const QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers, 0, c.keysym, 0);
        EXPECT_EQ(IsInterruptKey(key), c.interrupts) << c.what;
    }
}

class InterruptRun : public FormTest {
protected:
    // Presses "run" and returns how long the press took, in milliseconds.
    qint64 TimedRun(const QString& script) {
        Deadline deadline("an interrupted run", 30);
        QElapsedTimer clock;
        clock.start();
        Run(script);
        return clock.elapsed();
    }
    int CursorLine() const { return form->Fonte->textCursor().blockNumber(); }
    void ExpectBackInTheEditor(const QString& script) {
        EXPECT_EQ(form->Rodar->text(), "run");
        EXPECT_TRUE(form->Fonte->isVisible());
        EXPECT_EQ(form->Fonte->toPlainText(), script);
        EXPECT_TRUE(Running);
        EXPECT_FALSE(form->Timer1->isActive());
        EXPECT_FALSE(form->Fonte->textCursor().hasSelection());
    }
};

TEST_F(InterruptRun, InterruptKeysStopEndlessScriptsAndShowWhereTheyStopped) {
    const struct {
        const char* what;
        QString script;
        int key;
        bool throughWindowSystem;  // posted to the platform window instead of the widget
        int firstLine, lastLine;   // where the cursor may be
    } cases[] = {
        {"Ctrl+C in a jump loop", ":a\ngoto a\n", Qt::Key_C, false, 0, 1},
        {"Ctrl+C from the window system", ":a\ngoto a\n", Qt::Key_C, true, 0, 1},
        {"Ctrl+Break in a counting loop", "let 1 0\n:a\nadd #1 1\ngoto a\n", Qt::Key_Pause, false, 1, 3},
        {"Ctrl+C in a long pause", "cls 255\npause 100000\nend\n", Qt::Key_C, false, 1, 1},
        {"Ctrl+C in a loop of pauses", ":top\npause 1\nlet 2 2\ngoto top", Qt::Key_C, true, 0, 3},
        {"Ctrl+C in a loop that calls the command table", ":a\nvar #7 seven\ncls #7\ngoto a", Qt::Key_C, false, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QuietErrorBox catcher;
        Registers[1] = 0;
        QObject* receiver = c.throughWindowSystem ? static_cast<QObject*>(form->windowHandle()) : form.get();
        ASSERT_NE(receiver, nullptr);
        PostKey(receiver, c.key, Qt::ControlModifier);
        const qint64 ms = TimedRun(c.script);
        std::printf("[ timing ] %-45s stopped after %lld ms\n", c.what, static_cast<long long>(ms));
        EXPECT_LT(ms, 1000);
        ExpectBackInTheEditor(c.script);
        EXPECT_GE(CursorLine(), c.firstLine);
        EXPECT_LE(CursorLine(), c.lastLine);
        EXPECT_TRUE(catcher.texts.isEmpty());
        HandleEventsFor(50);
        EXPECT_EQ(form->Rodar->text(), "run");  // the released keys ran nothing
    }
}

TEST_F(InterruptRun, NothingIsRolledBack) {
    QuietErrorBox catcher;
    PostCtrlC(form.get());
    Run("let 1 0\nvar #5 count\ncls 255\nbuffer on\n:a\nadd count 1\ngoto a\n");
    EXPECT_GT(Registers[5], 0);
    EXPECT_EQ(RegisterNames[5], "COUNT");
    EXPECT_TRUE(BufferMode);  // the run was abandoned in buffer mode, which stays on
    EXPECT_EQ(Screen.At(10, 10), PixelFromColour(255));
    EXPECT_TRUE(catcher.texts.isEmpty());
}

// A handler section that resumes an endless main program, and one stuck in a long pause.
TEST_F(InterruptRun, InterruptsReachSectionsAndResumedPrograms) {
    const struct {
        const char* what;
        QString script;
        int firstLine, lastLine;
    } cases[] = {
        {"a resumed main program", "kpress on\nstop\n:a\nadd #1 1\ngoto a\n@keypr\nend", 2, 4},
        {"a section in a pause", "kpress on\nend\n@keypr\nlet 3 3\npause 100000\nend", 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QuietErrorBox catcher;
        Run(c.script);
        ASSERT_EQ(form->Rodar->text(), "stop");
        ASSERT_FALSE(form->Fonte->isVisible());
        PostCtrlC(form.get());
        {
            Deadline deadline(c.what, 30);
            QTest::keyClick(form.get(), Qt::Key_K);  // runs the key section, then resumes
        }
        EXPECT_EQ(Registers[2], 'K');
        ExpectBackInTheEditor(c.script);
        EXPECT_GE(CursorLine(), c.firstLine);
        EXPECT_LE(CursorLine(), c.lastLine);
        EXPECT_TRUE(catcher.texts.isEmpty());
        // The keys released after the interrupt are replayed before the next case's key.
        EXPECT_TRUE(QTest::qWaitFor([this] { return form->Runs().Gate().HeldCount() == 0; }));
    }
}

// Escape is a key like any other: it reaches the script, after the run.
TEST_F(InterruptRun, EscapeIsAnOrdinaryKeyForScripts) {
    PostKey(form.get(), Qt::Key_Escape);
    Run("kpress on\nlet #10 0\npause 200\nlet #10 1\nend\n@keypr\nlet #11 #10\nend");
    EXPECT_EQ(Registers[10], 1);  // the main program ran to its end
    EXPECT_EQ(form->Rodar->text(), "stop");
    EXPECT_TRUE(QTest::qWaitFor([] { return Registers[2] == 27; }));
    EXPECT_EQ(Registers[11], 1);  // the key section ran after the run
}

// Outside a run, Ctrl+C is an ordinary key press too.
TEST_F(InterruptRun, CtrlCBetweenRunsReachesTheKeySection) {
    Run("kpress on\nend\n@keypr\nadd #12 1\nend");
    QKeyEvent ctrlC(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
    QCoreApplication::sendEvent(form.get(), &ctrlC);
    EXPECT_EQ(Registers[2], 'C');
    EXPECT_EQ(Registers[12], 1);
    EXPECT_EQ(form->Rodar->text(), "stop");
}

// A press on the run button, which reads "stop" during a run, interrupts the run as Ctrl+C does;
// the press is the interrupt's own and reaches nothing afterwards.
TEST_F(InterruptRun, TheStopButtonInterruptsARunningScript) {
    QuietErrorBox catcher;
    const QPointF stop = QPointF(form->Rodar->mapTo(form.get(), form->Rodar->rect().center()));
    // Well past the double-click time of the run's start, which a loaded machine may begin late.
    QTimer::singleShot(QApplication::doubleClickInterval() + 1000, form.get(),
                       [&] { PostClick(form->windowHandle(), stop); });
    {
        Deadline deadline("stopping an endless loop with the stop button", 30);
        Run("let #1 0\n:a\nadd #1 1\ngoto a");
    }
    EXPECT_NE(Registers[1], 0) << "the loop ran (compiled, it may wrap past the largest number within the wait)";
    EXPECT_EQ(form->Rodar->text(), "run");
    EXPECT_TRUE(form->Fonte->isVisible());
    HandleEventsFor(100);
    EXPECT_EQ(form->Rodar->text(), "run") << "the press did not reach the button again";
    EXPECT_TRUE(catcher.texts.isEmpty());
}
}  // namespace
