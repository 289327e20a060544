// The window's debugger: breakpoints set in the editor's margin or with F9 follow their lines and
// stay out of the text, and are kept beside "fonte.txt"; a run stops at one with the debug panel
// beside the screen, and the panel shows what a step or a step back changed; a changed script
// refuses the moves, and stop returns to the editor.
#include <gtest/gtest.h>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "TestSupport.h"
#include "app/DebugPanel.h"
#include "app/StatusLine.h"
#include "app/WindowDebugger.h"

namespace {
class Debugger : public FormTest {
protected:
    WindowDebugger& Debug() { return form->Debugger(); }
    DebugPanel& Panel() { return Debug().Panel(); }
    std::vector<int> Lines() {
        std::vector<int> lines;
        for (const auto& [line, condition] : Debug().Breakpoints().All()) lines.push_back(line);
        return lines;
    }
    // A left click in the margin beside line `line` (from 0).
    void ClickMargin(int line) {
        LineNumberMargin& margin = *form->Fonte->Margin();
        for (const LineNumberMargin::Label& label : margin.Labels())
            if (label.index == line) return QTest::mouseClick(&margin, Qt::LeftButton, {}, label.rect.center());
        FAIL() << "line " << line << " is not in view";
    }
    const DebugPanel::Row* RowOf(int reg) {
        for (const DebugPanel::Row& row : Panel().Rows())
            if (row.reg == reg) return &row;
        return nullptr;
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(form.get(), key, mods); }
};

TEST_F(Debugger, BreakpointsFollowTheirLinesAndStayOutOfTheText) {
    const QString script = "let #1 1\nlet #2 2\nlet #3 3\nlet #4 4\nend";
    form->Fonte->setPlainText(script);
    QCoreApplication::processEvents();
    ClickMargin(2);
    form->Fonte->setFocus();
    form->Fonte->setTextCursor(QTextCursor(form->Fonte->document()->findBlockByNumber(3)));
    QTest::keyClick(form->Fonte, Qt::Key_F9);
    EXPECT_EQ(Lines(), (std::vector<int>{2, 3}));
    EXPECT_EQ(form->Fonte->toPlainText(), script) << "the breakpoints are not part of the text";

    // clang-format off
    const struct { const char* edit; int at; const char* text; std::vector<int> lines; } cases[] = {
        {"two lines typed at the end of line 1", 8, "\nlet #7 7\nlet #8 8", {4, 5}},
        {"a line typed at the end of line 1", 8, "\ncls", {5, 6}},
        {"a line break typed at the start of a breakpoint's line", 40, "\n", {6, 7}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        QTextCursor cursor(form->Fonte->document());
        cursor.setPosition(c.at);
        cursor.insertText(c.text);
        EXPECT_EQ(Lines(), c.lines);
    }
    // Lines 2 to 4 deleted (the three typed first): the breakpoints move up with their lines.
    QTextCursor cursor(form->Fonte->document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 3);
    cursor.removeSelectedText();
    EXPECT_EQ(Lines(), (std::vector<int>{3, 4}));
    EXPECT_EQ(form->Fonte->document()->findBlockByNumber(3).text(), "let #3 3");
    // Deleting a breakpoint's line deletes it.
    cursor = QTextCursor(form->Fonte->document()->findBlockByNumber(3));
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    EXPECT_EQ(Lines(), (std::vector<int>{3}));
    EXPECT_EQ(form->Fonte->document()->findBlockByNumber(3).text(), "let #4 4");

    // A second click takes the breakpoint away; a condition rides on its line like the dot.
    QCoreApplication::processEvents();
    ClickMargin(3);
    EXPECT_TRUE(Lines().empty());
    Debug().Breakpoints().SetCondition(1, "#1 > 5");
    const QString text = form->Fonte->toPlainText();
    CloseWindow();
    EXPECT_EQ(ReadAutosave(), text.toUtf8().replace("\n", "\r\n")) << "fonte.txt holds the text alone";
    OpenWindow();
    EXPECT_EQ(Lines(), (std::vector<int>{1})) << "kept beside fonte.txt from one start to the next";
    EXPECT_EQ(Debug().Breakpoints().Condition(1), "#1 > 5");
}

TEST_F(Debugger, ARunStopsAtABreakpointAndThePanelShowsEachStep) {
    const int width = form->width();
    form->Fonte->setPlainText("var #10 score\nlet score 5\nlet #11 7\nadd score 1\nlet #12 0xFF\nend");
    Debug().Breakpoints().Toggle(2);
    form->Rodar->click();
    ASSERT_TRUE(Debug().Stopped());
    EXPECT_TRUE(Panel().isVisible());
    EXPECT_EQ(form->width(), width + DebugPanel::Width) << "the window widens for the panel";
    EXPECT_EQ(Panel().MarkedLine(), 2);
    EXPECT_TRUE(Panel().Listed().join('\n').contains("let #11 7"));
    ASSERT_TRUE(RowOf(10));
    EXPECT_EQ(RowOf(10)->name, "SCORE");
    EXPECT_EQ(RowOf(10)->decimal, "5");
    EXPECT_FALSE(RowOf(11)) << "0 and without a name: not listed";
    EXPECT_TRUE(form->Status->FullText().contains("line 3"));

    Key(Qt::Key_F10);
    ASSERT_TRUE(Debug().Stopped());
    EXPECT_EQ(Panel().MarkedLine(), 3);
    ASSERT_TRUE(RowOf(11));
    EXPECT_EQ(RowOf(11)->decimal, "7");
    EXPECT_TRUE(RowOf(11)->changed);
    EXPECT_FALSE(RowOf(10)->changed);

    Key(Qt::Key_F10);
    Key(Qt::Key_F10);
    ASSERT_TRUE(RowOf(12));
    EXPECT_EQ(RowOf(12)->hex, "0xFF");
    EXPECT_EQ(RowOf(12)->swatch, QColor(255, 0, 0)) << "0x00BBGGRR: 255 is red";
    EXPECT_EQ(RowOf(10)->decimal, "6");

    Key(Qt::Key_F10, Qt::ShiftModifier);
    Key(Qt::Key_F10, Qt::ShiftModifier);
    Key(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(Panel().MarkedLine(), 2) << "three steps back";
    EXPECT_FALSE(RowOf(11));
    EXPECT_FALSE(RowOf(12));
    EXPECT_EQ(RowOf(10)->decimal, "5");

    Key(Qt::Key_F5);
    EXPECT_FALSE(Debug().Stopped());
    EXPECT_FALSE(Panel().isVisible());
    EXPECT_EQ(form->width(), width) << "back to its size";
    EXPECT_EQ(Registers[10], 6);
    EXPECT_EQ(Registers[12], 255);
}

TEST_F(Debugger, AChangedScriptRefusesTheMovesAndStopReturnsToTheEditor) {
    form->Fonte->setPlainText("let #1 1\nlet #2 2\nlet #3 3\nend");
    Debug().Breakpoints().Toggle(1);
    form->Rodar->click();
    ASSERT_TRUE(Debug().Stopped());
    QTextCursor(form->Fonte->document()->findBlockByNumber(2)).insertText("] ");
    Key(Qt::Key_F10);
    EXPECT_TRUE(Debug().Stopped());
    EXPECT_EQ(Panel().MarkedLine(), 1) << "refused: the run stays where it stood";
    EXPECT_EQ(Registers[2], 0);
    EXPECT_TRUE(form->Status->FullText().contains("changed")) << form->Status->FullText().toStdString();

    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(Debug().Stopped());
    EXPECT_FALSE(form->Fonte->isHidden()) << "back to the editor";
    EXPECT_EQ(form->Rodar->text(), "run");
    EXPECT_FALSE(Panel().isVisible());
}

TEST_F(Debugger, AScriptWithoutBreakpointsRunsWithoutTheDebugger) {
    form->Fonte->setPlainText("let #1 1\nend");
    form->Rodar->click();
    EXPECT_EQ(Registers[1], 1);
    EXPECT_FALSE(Debug().Stopped());
    EXPECT_TRUE(Debug().Run().History().Empty()) << "no history kept";
}
}  // namespace
