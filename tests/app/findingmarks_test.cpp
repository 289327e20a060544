// The script check in the window: the wavy underlines in the editor, the status line's text for the
// cursor's line, and that neither changes what runs or what is saved.
#include <QTest>
#include <QTextBlock>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "EventsTestSupport.h"
#include "app/FindingMarks.h"
#include "app/StatusLine.h"

namespace {
class FindingMarksTest : public EditorFocusedTest {
protected:
    // Puts the cursor in line `line` (0-based) at `column` and lets the status line follow it.
    void CursorAt(int line, int column) {
        QTextCursor c(form->Fonte->document()->findBlockByNumber(line));
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
        form->Fonte->setTextCursor(c);
        QCoreApplication::processEvents();
    }
    QString Status() const { return form->Status->text(); }
    QStringList Underlined() const {
        QStringList words;
        for (const QTextEdit::ExtraSelection& s : form->Fonte->extraSelections()) {
            EXPECT_EQ(s.format.underlineStyle(), QTextCharFormat::WaveUnderline);
            words << s.cursor.selectedText();
        }
        return words;
    }
};

TEST_F(FindingMarksTest, UnderlinesEachFindingAndTellsTheCursorLinesOne) {
    form->Fonte->setPlainText("cls 255\ngoto loop\nCls 0\nshp 21 0 0 \n");
    form->Marks->CheckNow();
    EXPECT_EQ(Underlined(), (QStringList{"loop", "Cls", "21"}));

    const struct {
        int line, column;
        const char* status;
    } cases[] = {
        {1, 0, "line 2: no label \"loop\" in the script"},
        {0, 3, ""},
        {2, 1, "line 3: no command \"Cls\": case counts, write \"cls\""},
        {3, 11, "line 4: slot 21 is outside 1 to 20, so the line does nothing"},
        {4, 0, ""},
    };
    for (const auto& c : cases) {
        CursorAt(c.line, c.column);
        EXPECT_EQ(Status(), c.status) << c.line;
    }
}

// A check that falls due while a script runs (here during its pause) waits for the run's end: the
// script's time is its own.
TEST_F(FindingMarksTest, WaitsForARunningScript) {
    Run("Cls 255\npause " + QString::number(FindingMarks::PauseMs + 400) + "\nend");
    EXPECT_EQ(Underlined(), QStringList{}) << "checked during the run";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->Fonte->extraSelections().isEmpty(); }, 5000));
    EXPECT_EQ(Underlined(), QStringList{"Cls"});
}

TEST_F(FindingMarksTest, ChecksOnceTypingPauses) {
    form->Fonte->setPlainText("goto end\n:end\n");
    form->Marks->CheckNow();
    EXPECT_EQ(Underlined(), QStringList{});
    form->Fonte->moveCursor(QTextCursor::Start);
    form->Fonte->moveCursor(QTextCursor::EndOfLine);
    form->Fonte->insertPlainText("s");  // "goto ends"
    EXPECT_EQ(Underlined(), QStringList{}) << "not at every key";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->Fonte->extraSelections().isEmpty(); }, 5000));
    EXPECT_EQ(Underlined(), QStringList{"ends"});
    EXPECT_EQ(Status(), "line 1: no label \"ends\" in the script");
}

// Once typing pauses, the check runs on a thread of its own, so the window goes on while it checks;
// when the text changes meanwhile, its findings are dropped and the new text is checked.
TEST_F(FindingMarksTest, ChecksAsideAndDropsTheCheckOfAnOlderText) {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> texts;        // the text of each check, in the order they started
    std::vector<std::thread::id> threads;  // where each ran
    std::size_t released = 0;              // how many checks the test has let finish
    form->Marks->SetCheck([&](const std::string& text, const PictureExists& exists) {
        std::unique_lock lock(mutex);
        texts.push_back(text);
        const std::size_t mine = texts.size();
        threads.push_back(std::this_thread::get_id());
        changed.notify_all();
        // On the window's thread the test could never release it: the wait ends on its own then.
        changed.wait_for(lock, std::chrono::seconds(3), [&] { return released >= mine; });
        return CheckScriptText(text, exists);
    });
    const auto started = [&](std::size_t n) {
        return QTest::qWaitFor(
            [&] {
                std::lock_guard lock(mutex);
                return texts.size() >= n;
            },
            5000);
    };
    const auto release = [&] {
        std::lock_guard lock(mutex);
        ++released;
        changed.notify_all();
    };

    form->Fonte->setPlainText("goto one\n");
    ASSERT_TRUE(started(1));
    EXPECT_NE(threads[0], std::this_thread::get_id()) << "the window waited for the check";
    form->Fonte->setPlainText("goto two\n");
    release();
    ASSERT_TRUE(started(2));
    EXPECT_EQ(texts, (std::vector<std::string>{"goto one\n", "goto two\n"}));
    EXPECT_EQ(Underlined(), QStringList{}) << "the findings of the older text were shown";
    release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->Fonte->extraSelections().isEmpty(); }, 5000));
    EXPECT_EQ(Underlined(), QStringList{"two"});
}

TEST_F(FindingMarksTest, AnErrorOutranksTheFindingUntilTheTextChanges) {
    Run("div #1 0\ngoto nowhere\n");
    EXPECT_EQ(Status(), "line 1: Division by zero.");
    form->Rodar->click();
    ClickIntoTheText();
    form->Marks->CheckNow();
    CursorAt(1, 0);
    EXPECT_EQ(Status(), "line 1: Division by zero.");
    form->Fonte->insertPlainText(" ");
    form->Marks->CheckNow();
    EXPECT_EQ(Status(), "line 2: no label \"nowhere\" in the script");
}

TEST_F(FindingMarksTest, ChangesNeitherTheRunNorTheSavedText) {
    const QString script = "Cls 255\nlet #10 5\ngoto nowhere\nadd #10 1\nend\n";
    form->Fonte->setPlainText(script);
    form->Marks->CheckNow();
    ASSERT_EQ(Underlined().size(), 2);
    form->Rodar->click();
    EXPECT_EQ(Registers[10], 6);
    form->Rodar->click();
    EXPECT_EQ(form->Fonte->toPlainText(), script);
    CloseWindow();
    EXPECT_EQ(ReadAutosave(), QByteArray("Cls 255\r\nlet #10 5\r\ngoto nowhere\r\nadd #10 1\r\nend\r\n"));
}
}  // namespace
