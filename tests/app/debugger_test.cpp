// The window's debugger: breakpoints set in the editor's margin or with F9 follow their lines and
// stay out of the text, and are kept beside "fonte.txt"; a condition is set in a dialog that stays
// open while it cannot be read, and a conditional breakpoint looks different and tells its
// condition; a run stops at one with the debug panel beside the screen, and the panel shows what a
// step or a step back changed (the named and changed registers first); "script" shows the stopped
// line; F5 waits for a stop while the run goes on; a changed script refuses the moves, and stop
// returns to the editor.
#include <gtest/gtest.h>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

#include "TestSupport.h"
#include "app/ConditionDialog.h"
#include "app/DebugPanel.h"
#include "app/ScriptEditor.h"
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

// OK with a condition that cannot be read keeps the dialog open with the reason beside the field;
// one that reads closes it and sets the condition, which the margin then shows.
TEST_F(Debugger, TheConditionDialogStaysOpenUntilTheConditionReads) {
    form->Fonte->setPlainText("let #1 1\nlet #2 2\nlet #3 3\nend");
    QCoreApplication::processEvents();
    Debug().Breakpoints().Toggle(0);
    ConditionDialog* dialog = Debug().AskCondition(1);
    ASSERT_TRUE(dialog->isVisible());
    QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // clang-format off
    const struct { const char* text; bool reads; } cases[] = {
        {"bx >", false}, {"#1 => 5", false}, {"#1 >= 5", true},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        dialog->Field().setText(c.text);
        ok->click();
        if (c.reads) break;
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
        EXPECT_TRUE(dialog->Reason().startsWith("A condition reads like")) << dialog->Reason().toStdString();
        EXPECT_FALSE(Debug().Breakpoints().Has(1));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(Debug().Breakpoints().Condition(1), "#1 >= 5");

    // The margin: a red dot for a plain breakpoint, an orange ring for one with a condition, and
    // the condition in the tooltip.
    LineNumberMargin& margin = *form->Fonte->Margin();
    const QImage shot = margin.grab().toImage();
    std::vector<QRect> dots;
    for (const LineNumberMargin::Label& label : margin.Labels()) dots.push_back(margin.DotRect(label.rect));
    ASSERT_GE(dots.size(), 3u);
    const qreal scale = shot.devicePixelRatio();
    const auto centre = [&](int line) { return shot.pixelColor((dots[line].center() * scale)); };
    const auto edge = [&](int line) {
        return shot.pixelColor(QPoint(dots[line].center().x(), dots[line].top() + 1) * scale);
    };
    EXPECT_EQ(centre(0), QColor(220, 30, 30)) << "a plain breakpoint: a red dot";
    EXPECT_EQ(centre(1), QColor(240, 240, 240)) << "a condition: a ring";
    EXPECT_GT(edge(1).red(), 200) << "orange";
    EXPECT_GT(edge(1).green(), 60);
    EXPECT_LT(edge(1).blue(), 120);
    EXPECT_EQ(margin.TipAt(dots[0].center().y()), "breakpoint");
    EXPECT_EQ(margin.TipAt(dots[1].center().y()), "breakpoint when #1 >= 5");
    EXPECT_EQ(margin.TipAt(dots[2].center().y()), "");
}

// "script" shows the editor at the stopped line, which is marked, also when it lies far below.
TEST_F(Debugger, ScriptShowsTheStoppedLineMarked) {
    QString script;
    for (int i = 0; i < 200; ++i) script += QString("let #1 %1\n").arg(i);
    form->Fonte->setPlainText(script + "end");
    Debug().Breakpoints().Toggle(150);
    form->Rodar->click();
    ASSERT_TRUE(Debug().Stopped());
    ASSERT_TRUE(form->Fonte->isHidden());
    QToolButton* scriptButton = nullptr;
    for (QToolButton* b : Panel().findChildren<QToolButton*>())
        if (b->text() == "script") scriptButton = b;
    ASSERT_TRUE(scriptButton);
    scriptButton->click();
    ASSERT_FALSE(form->Fonte->isHidden());
    EXPECT_EQ(form->Fonte->StopLine(), 150);
    EXPECT_EQ(form->Fonte->textCursor().blockNumber(), 150);
    bool inView = false;
    for (const ScriptEditor::ShownLine& line : form->Fonte->ShownLines())
        inView |= line.index == 150 && line.top >= 0 && line.top + line.height <= form->Fonte->viewport()->height();
    EXPECT_TRUE(inView) << "scrolled to the stopped line";
    QTest::keyClick(form->Fonte, Qt::Key_F10);
    EXPECT_EQ(form->Fonte->StopLine(), 151) << "a step moves the mark along";
    QTest::keyClick(form->Fonte, Qt::Key_F5);
    EXPECT_FALSE(Debug().Stopped());
    EXPECT_TRUE(form->Fonte->isHidden()) << "the run went on: the screen is shown again";
    EXPECT_EQ(form->Fonte->StopLine(), -1) << "no stop: no mark";
}

// The registers that the script names and those that changed come first; hex and colour on request.
TEST_F(Debugger, TheRegisterTableListsNamedAndChangedRegistersFirst) {
    form->Fonte->setPlainText("let #2 2\nlet #3 3\nlet #4 4\nvar #40 bx\nlet #5 5\nlet #6 6\nend");
    Debug().Breakpoints().Toggle(5);
    form->Rodar->click();
    ASSERT_TRUE(Debug().Stopped());
    std::vector<int> order;
    for (const DebugPanel::Row& row : Panel().Rows()) order.push_back(row.reg);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 5, 40, 9})) << "every change is new at the first stop";
    Key(Qt::Key_F10);
    order.clear();
    for (const DebugPanel::Row& row : Panel().Rows()) order.push_back(row.reg);
    EXPECT_EQ(order, (std::vector<int>{6, 40, 2, 3, 4, 5, 9}));
    EXPECT_FALSE(Panel().HexShown());
    Panel().findChild<QCheckBox*>("DebugHex")->click();
    EXPECT_TRUE(Panel().HexShown());
}

// While a run with breakpoints goes on, F5 (continue at a stop) does not end it; Shift+F5 stops a
// game, even one whose key section takes the keys.
TEST_F(Debugger, F5WaitsForAStopAndShiftF5StopsAGame) {
    form->Fonte->setPlainText("timer on 1000\nend\n@timer\nlet #1 1\nend");
    Debug().Breakpoints().Toggle(3);
    form->Rodar->click();
    ASSERT_EQ(form->Rodar->text(), "stop");
    EXPECT_EQ(form->Status->FullText(), "running: the timer section; stop returns to the editor");
    Key(Qt::Key_F5);
    EXPECT_EQ(form->Rodar->text(), "stop") << "F5 did not end the run";
    EXPECT_TRUE(form->Fonte->isHidden());
    EXPECT_EQ(form->Status->FullText(), "F5 continues only at a stop; \"stop\" or Shift+F5 ends the run");
    Key(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(form->Rodar->text(), "run") << "Shift+F5 stopped the run";
    EXPECT_FALSE(form->Fonte->isHidden());

    // A key section gets F5 as any key.
    form->Fonte->setPlainText("kpress on\ntimer on 1000\nend\n@keypr\nlet #20 #2\nend\n@timer\nlet #1 1\nend");
    Debug().Breakpoints().Toggle(7);
    form->Rodar->click();
    ASSERT_FALSE(Debug().Stopped());
    EXPECT_EQ(form->Status->FullText(), "running: the timer and key sections; stop returns to the editor");
    Key(Qt::Key_F5);
    EXPECT_EQ(Registers[20], 116) << "the key section takes F5";
    EXPECT_EQ(form->Rodar->text(), "stop");
}

TEST_F(Debugger, ShiftF5StopsAGameWhoseKeySectionTakesTheKeys) {
    Run("kpress on\nend\n@keypr\nlet #20 #2\nend");
    ASSERT_EQ(form->Rodar->text(), "stop");
    Key(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(form->Rodar->text(), "run");
    EXPECT_TRUE(form->Fonte->isVisible());
    EXPECT_NE(Registers[20], 116) << "F5 went to no section (the Shift before it did)";
}
}  // namespace
