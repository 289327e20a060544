// The run/stop button on a real window: starting, ending and stopping runs, the handler label
// scan, what carries over between runs, and the window's startup and shutdown.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QTest>

#include "TestSupport.h"

namespace {
class RunControl : public FormTest {
protected:
    bool EditorShown() const { return !form->Fonte->isHidden(); }
    QString Button() const { return form->Rodar->text(); }
    // Back to the editor through the button's stop branch.
    void Stop() {
        ASSERT_EQ(Button(), "stop");
        form->Rodar->click();
        ASSERT_EQ(Button(), "run");
    }
};

TEST_F(RunControl, StartupState) {
    EXPECT_EQ(Registers[9], 16711935);
    for (int n = 1; n <= RegisterCount; ++n) {
        if (n != 9) {
            EXPECT_EQ(Registers[n], 0) << n;
        }
        EXPECT_EQ(RegisterNames[n], "") << n;
    }
    EXPECT_FALSE(MouseLeftHook || MouseRightHook || KeyHook || MouseMoveHook);
    for (int32_t entry : {TimerEntry, KeyEntry, LeftClickEntry, RightClickEntry, MouseMoveEntry}) EXPECT_EQ(entry, 0);
    EXPECT_EQ(BackBuffer().Width, 512);
    EXPECT_EQ(BackBuffer().Height, 320);
    for (int slot = 1; slot <= SlotCount; ++slot) EXPECT_TRUE(Shapes[slot].Empty()) << slot;
    EXPECT_FALSE(Running);
    EXPECT_FALSE(BufferMode);
    EXPECT_EQ(NextLine, 0);
    EXPECT_EQ(ExeDir, dir.path().toStdString() + "/");
    EXPECT_EQ(Button(), "run");
    EXPECT_TRUE(EditorShown());
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 1000);
    EXPECT_EQ(form->Fonte->toPlainText(), "");  // no "fonte.txt" in the folder
}

TEST_F(RunControl, StartupSwitchesTheHooksOffAgain) {
    MouseLeftHook = MouseRightHook = KeyHook = MouseMoveHook = true;
    Registers[9] = 0;
    CloseWindow();
    form = std::make_unique<TForm1>();  // without resetting the module state
    EXPECT_FALSE(MouseLeftHook || MouseRightHook || KeyHook || MouseMoveHook);
    EXPECT_EQ(Registers[9], 16711935);
}

TEST_F(RunControl, EmptyEditorOnlyTurnsTheButton) {
    for (const char* text : {"", "\n"}) {
        Run(text);
        const bool empty = QString(text).isEmpty();
        EXPECT_EQ(Button(), "stop") << '"' << text << '"';
        EXPECT_EQ(EditorShown(), empty) << '"' << text << '"';  // "\n" is one empty line: a run
        EXPECT_EQ(Running, !empty) << '"' << text << '"';
        Stop();
        EXPECT_TRUE(EditorShown());
    }
}

// The interpreter reads the editor's own text: an empty last line is not counted.
TEST_F(RunControl, LineCountOfTheEditorsText) {
    const struct {
        const char* text;
        int count;
        const char* last;  // the last counted line
    } cases[] = {{"", 0, ""}, {"\n", 1, ""}, {"a", 1, "a"}, {"a\n", 1, "a"}, {"a\n\n", 2, ""}, {"\n\nb", 3, "b"}};
    for (const auto& c : cases) {
        form->Fonte->setPlainText(c.text);
        form->SyncScript();
        EXPECT_EQ(Script.Count(), c.count) << '"' << c.text << '"';
        EXPECT_EQ(Script.Line(c.count - 1), c.last) << '"' << c.text << '"';
        EXPECT_EQ(Script.Line(c.count), "");
    }
    // Typing into the editor reaches the interpreter too.
    form->Fonte->setPlainText("a");
    form->SyncScript();
    form->Fonte->moveCursor(QTextCursor::End);
    form->Fonte->insertPlainText("\nlet #10 3");
    form->SyncScript();
    EXPECT_EQ(Script.Count(), 2);
    EXPECT_EQ(Script.Line(1), "let #10 3");
}

TEST_F(RunControl, LineBreaksOnlyHideTheEditorAndEndAtOnce) {
    Run("\n\n\n");
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(Button(), "stop");
    EXPECT_TRUE(Running);
    EXPECT_EQ(NextLine, 4);
}

TEST_F(RunControl, EndsOfAMainProgram) {
    const struct {
        const char* script;
        int32_t reg10;
        int32_t nextLine;
        // clang-format off
    } cases[] = {
        {"end\nlet #10 1", 0, 1},
        {" end\nlet #10 1", 0, 1},
        {"end 5 6\nlet #10 1", 0, 1},
        {"END\nlet #10 1\nend\nlet #10 2", 1, 3},  // not "end": a word the table lacks
        {"End\nlet #10 1", 1, 3},
        {"let #10 1\nlet #10 2", 2, 3},            // past the last line: one empty line more
        {"let #10 1\nlet #10 2\n", 2, 3},
        {"let #10 1\n@keypr\nlet #10 3\nend\nlet #10 4", 3, 4},  // into a section's lines
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Registers[10] = 0;
        Run(c.script);
        EXPECT_EQ(Registers[10], c.reg10);
        EXPECT_EQ(NextLine, c.nextLine);
        EXPECT_TRUE(Running);
        EXPECT_FALSE(EditorShown());
        EXPECT_EQ(Button(), "stop");
        Stop();
    }
}

TEST_F(RunControl, LabelScanTakesTheLastOfEqualLabels) {
    Run("end\n"
        "@timer\n@keypr\n@btlft\n@btrgt\n@btmov\n"
        "end\n"
        "@btmov\n@btrgt\n@btlft\n@keypr\n@timer\n"
        "end");
    EXPECT_EQ(TimerEntry, 12);
    EXPECT_EQ(KeyEntry, 11);
    EXPECT_EQ(LeftClickEntry, 10);
    EXPECT_EQ(RightClickEntry, 9);
    EXPECT_EQ(MouseMoveEntry, 8);
}

TEST_F(RunControl, LabelScanKeepsEntriesOfLabelsNotFound) {
    Run("end\n@keypr\nend\n@btlft\nend");
    EXPECT_EQ(KeyEntry, 2);
    EXPECT_EQ(LeftClickEntry, 4);
    Stop();
    // Labels that are not exact do not count; the entries found before stay.
    Run("end\n\n\n\n\n\n@keypr\nend\n@btlft \n@Btlft\n@TIMER\n");
    EXPECT_EQ(KeyEntry, 7);
    EXPECT_EQ(LeftClickEntry, 4);
    EXPECT_EQ(TimerEntry, 0);
    Stop();
    Run("end");
    EXPECT_EQ(KeyEntry, 7);
    EXPECT_EQ(LeftClickEntry, 4);
}

TEST_F(RunControl, StopHaltsAndTheButtonEndsTheHalt) {
    Run("kpress on\nlet #10 1\nstop\nlet #10 2\nend");
    EXPECT_FALSE(Running);
    EXPECT_EQ(NextLine, 3);
    EXPECT_EQ(Registers[10], 1);
    EXPECT_EQ(Button(), "stop");
    EXPECT_FALSE(EditorShown());
    Stop();
    EXPECT_TRUE(Running);
    EXPECT_TRUE(EditorShown());
    EXPECT_TRUE(KeyHook);  // the stop branch leaves the hooks alone
    // A key press no longer resumes the halted program.
    QTest::keyClick(form.get(), Qt::Key_A);
    EXPECT_EQ(Registers[10], 1);
    EXPECT_EQ(Registers[2], 65);
}

TEST_F(RunControl, StopBranchDisablesTheTimer) {
    Run("timer on 50\nend");
    EXPECT_TRUE(form->Timer1->isActive());
    Stop();
    EXPECT_FALSE(form->Timer1->isActive());
    // A new run does not start it again by itself.
    Run("end");
    EXPECT_FALSE(form->Timer1->isActive());
}

TEST_F(RunControl, TwoPressesRunThenReturnToTheEditor) {
    form->Fonte->setPlainText("add #10 1\nlet #11 #10\nend");
    // Two clicks queued while the window is busy: the second is handled after the run.
    QMetaObject::invokeMethod(form->Rodar, "click", Qt::QueuedConnection);
    QMetaObject::invokeMethod(form->Rodar, "click", Qt::QueuedConnection);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(Registers[10], 1);
    EXPECT_EQ(Registers[11], 1);
    EXPECT_EQ(Button(), "run");
    EXPECT_TRUE(EditorShown());
    EXPECT_TRUE(Running);
    // Real clicks on the button do the same.
    QTest::mouseClick(form->Rodar, Qt::LeftButton);
    EXPECT_EQ(Registers[10], 2);
    EXPECT_EQ(Button(), "stop");
    QTest::mouseClick(form->Rodar, Qt::LeftButton);
    EXPECT_EQ(Button(), "run");
    EXPECT_EQ(Registers[10], 2);
}

TEST_F(RunControl, RegistersNamesAndTheGeneratorCarryAcrossRuns) {
    const char* script = "add #10 5\nrnd #11 100\nvar #12 keep\nlet keep #10\nend";
    Run(script);
    EXPECT_EQ(Registers[10], 5);
    EXPECT_EQ(Registers[11], 0);
    Stop();
    Run(script);
    EXPECT_EQ(Registers[10], 10);
    EXPECT_EQ(Registers[11], 3);  // the second number of the sequence, not the first again
    EXPECT_EQ(Registers[12], 10);
    Stop();
    Run("let keep 7\nend");
    EXPECT_EQ(Registers[12], 7);
    EXPECT_EQ(RegisterNames[12], "KEEP");
}

TEST_F(RunControl, ARunStartsOutOfBufferMode) {
    Run("buffer on\nend");
    EXPECT_TRUE(BufferMode);
    Stop();
    EXPECT_TRUE(BufferMode);  // the stop branch leaves it
    Run("end");
    EXPECT_FALSE(BufferMode);
}

TEST_F(RunControl, AutosaveIsLoadedAtStartAndWrittenAtCloseWithCrLf) {
    CloseWindow();
    WriteAutosave("cls 255\nlet #10 4\nend\n");
    OpenWindow();
    EXPECT_EQ(form->Fonte->toPlainText(), "cls 255\nlet #10 4\nend\n");
    form->Fonte->setPlainText("let #10 1\n\nend");
    CloseWindow();
    EXPECT_EQ(ReadAutosave(), "let #10 1\r\n\r\nend");
    OpenWindow();
    EXPECT_EQ(form->Fonte->toPlainText(), "let #10 1\n\nend");
}

TEST_F(RunControl, MissingAutosaveGivesAnEmptyEditorAndAnEmptyFile) {
    EXPECT_FALSE(QFile::exists(dir.filePath("fonte.txt")));
    EXPECT_EQ(form->Fonte->toPlainText(), "");
    CloseWindow();
    ASSERT_TRUE(QFile::exists(dir.filePath("fonte.txt")));
    EXPECT_EQ(ReadAutosave(), "");
}

TEST_F(RunControl, UnreadableAutosaveGivesAnEmptyEditor) {
    CloseWindow();
    QFile::remove(dir.filePath("fonte.txt"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("fonte.txt"));  // a folder where the file should be
    OpenWindow();
    const QString text = form->Fonte->toPlainText();
    ASSERT_TRUE(QDir(dir.path()).rmdir("fonte.txt"));  // so that the close can write the file
    EXPECT_EQ(text, "");
}
}  // namespace
