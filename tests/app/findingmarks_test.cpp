// The script check in the window: the wavy underlines in the editor, the status line's text for the
// cursor's line, and that neither changes what runs or what is saved.
#include <QTest>
#include <QTextBlock>

#include "EventsTestSupport.h"
#include "app/FindingMarks.h"
#include "app/StatusLine.h"

namespace {
class FindingMarksTest : public EventsTest {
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

TEST_F(FindingMarksTest, AnErrorOutranksTheFindingUntilTheTextChanges) {
    Run("div #1 0\ngoto nowhere\n");
    EXPECT_EQ(Status(), "line 1: Division by zero.");
    form->Rodar->click();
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
