// The editor's line-number margin: a number from 1 beside each line in view, in the editor's font,
// as wide as the largest number needs; the text itself never changes.
#include <QCoreApplication>
#include <QScrollBar>
#include <QTextBlock>

#include "TestSupport.h"
#include "app/LineNumberMargin.h"

namespace {
// Loads scripts into the form's editor and reads back what its margin reports: the label texts,
// their rectangles and the margin's width. Pending events are processed after a whole text is set
// or the view is scrolled, before the margin is read.
class LineMarginTest : public FormTest {
protected:
    LineNumberMargin& Margin() { return *form->Fonte->Margin(); }
    QStringList Numbers() {
        QStringList numbers;
        for (const LineNumberMargin::Label& label : Margin().Labels()) numbers << label.text;
        return numbers;
    }
    // The margin's width for a script of `lines` lines.
    int WidthFor(int lines) {
        // The last line has no line break, so the count is exact: for 9, eight "cls" lines and
        // "end".
        form->Fonte->setPlainText(QString("cls\n").repeated(lines - 1) + "end");
        QCoreApplication::processEvents();
        return Margin().width();
    }
};

TEST_F(LineMarginTest, NumbersEachLineFrom1BesideItAndFollowsTheText) {
    const QString script = "cls 255\n\nend";
    form->Fonte->setPlainText(script);
    QCoreApplication::processEvents();
    EXPECT_EQ(Numbers(), (QStringList{"1", "2", "3"}));
    const auto labels = Margin().Labels();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The x tested below is the label's own, so only the vertical match with the text line
        // counts.
        const int lineMiddle =
            form->Fonte->cursorRect(QTextCursor(form->Fonte->document()->findBlockByNumber(i))).center().y();
        EXPECT_TRUE(labels[i].rect.contains(labels[i].rect.center().x(), lineMiddle)) << "beside its line";
        EXPECT_TRUE(Margin().rect().contains(labels[i].rect));
    }
    EXPECT_EQ(Margin().font(), form->Fonte->font());
    EXPECT_EQ(form->Fonte->toPlainText(), script) << "the numbers are not part of the text";

    QTextCursor end(form->Fonte->document());
    end.movePosition(QTextCursor::End);
    // No events are processed before the next check, so the labels must already include the new
    // line when the edit returns.
    end.insertText("\ncls");
    EXPECT_EQ(Numbers(), (QStringList{"1", "2", "3", "4"}));

    form->Fonte->setPlainText(QString("cls\n").repeated(300));
    QCoreApplication::processEvents();
    // The scroll bar counts lines from 0, so value 100 puts the line numbered 101 at the top.
    form->Fonte->verticalScrollBar()->setValue(100);
    QCoreApplication::processEvents();
    ASSERT_FALSE(Numbers().isEmpty());
    EXPECT_EQ(Numbers().first(), "101") << "scrolled: the first line in view";
}

TEST_F(LineMarginTest, GrowsWithTheDigitsOfTheLastLineAndKeepsTheTextBesideIt) {
    // 9 and 10 lie on either side of the step from one digit to two, as 99 and 100 do for three.
    const int one = WidthFor(9), two = WidthFor(10);
    EXPECT_EQ(WidthFor(99), two);
    const int three = WidthFor(100);
    EXPECT_GT(one, 0);
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
    EXPECT_GE(three, Margin().fontMetrics().horizontalAdvance("100"));
    // The 100-line script is still loaded here, so the margin still has the width held in three.
    EXPECT_EQ(form->Fonte->viewport()->x(), Margin().x() + three) << "the text starts right of the margin";
    EXPECT_EQ(form->Fonte->geometry(), QRect(0, 0, 512, 325)) << "the editor keeps its place";
}
}  // namespace
