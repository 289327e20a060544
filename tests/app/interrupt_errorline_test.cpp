// After an error box, the return to the editor shows the line that failed selected; the box's text
// is the error's message as before. Errors that no script line raised leave the editor alone.
#include <QTest>
#include <QTextCursor>

#include "EventsTestSupport.h"
#include "TestSupport.h"
#include "app/ErrorBox.h"
#include "app/RunControl.h"
#include "app/ScriptFile.h"

namespace {
class ErrorLine : public FormTest {};

TEST_F(ErrorLine, TheFailedLineIsSelectedWhenTheEditorComesBack) {
    const QChar softBreak = QChar::LineSeparator;  // Shift+Enter: a line break inside a paragraph
    const struct {
        const char* what;
        QString script;
        bool keyPress;  // the failing line is in the key section
        QString box;
        QString selected;
        // clang-format off
    } cases[] = {
        {"a division in the main program", "let #1 0\ndiv #2 #1\nend", false, "Division by zero.", "div #2 #1"},
        {"a missing picture after a jump", "goto b\nend\n:b\nshape 1 \"nofile\"\nend", false,
         "Cannot open file nofile.bmp.", "shape 1 \"nofile\""},
        {"a division in the key section", "kpress on\nend\n@keypr\nlet #1 5\ndiv #1 0\nend", true,
         "Division by zero.", "div #1 0"},
        {"a line after a soft line break", QString("let #1 0") + softBreak + "div #1 0\nend", false,
         "Division by zero.", "div #1 0"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QuietErrorBox catcher;
        Run(c.script);
        if (c.keyPress) QTest::keyClick(form.get(), Qt::Key_K);
        ASSERT_EQ(catcher.texts.size(), 1);
        EXPECT_EQ(catcher.texts[0], c.box);
        EXPECT_EQ(form->Rodar->text(), "stop");
        form->Rodar->click();
        ASSERT_TRUE(form->Fonte->isVisible());
        EXPECT_EQ(form->Fonte->textCursor().selectedText(), c.selected);
        EXPECT_EQ(form->Fonte->toPlainText(), QString(c.script).replace(softBreak, u'\n'));
    }
}

// An error that leaves a handler outside any script line moves nothing, and neither does a run
// that ends without an error after an earlier run failed.
TEST_F(ErrorLine, OtherErrorsAndGoodRunsLeaveTheCursorWhereItWas) {
    QuietErrorBox catcher;
    Run("add #1 1\nif= #1 1 bad\nend\n:bad\ndiv #2 0\nend");  // fails on the first run only
    form->Rodar->click();
    ASSERT_EQ(form->Fonte->textCursor().selectedText(), "div #2 0");
    QTextCursor cursor = form->Fonte->textCursor();
    cursor.setPosition(3);
    form->Fonte->setTextCursor(cursor);

    form->Runs().Guarded([] { throw ScriptError("Cannot create file x.fnt"); });
    form->Rodar->click();
    ASSERT_EQ(Registers[1], 2);
    form->Rodar->click();
    EXPECT_EQ(catcher.texts.size(), 2);
    EXPECT_EQ(form->Fonte->textCursor().position(), 3);
    EXPECT_FALSE(form->Fonte->textCursor().hasSelection());
}

// A section that fails at every tick must not trap the user: Ctrl+C in the error box closes it and
// goes back to the editor as the stop button does, the timer off and the failing line selected; a
// request to close the program from the box closes the window, with the script in "fonte.txt".
TEST_F(ErrorLine, TheErrorBoxLetsTheUserStopOrClose) {
    const QString script = "timer on 20\nend\n@timer\nadd #30 1\ndiv #30 0\nend";
    {
        QuietErrorBox box;
        box.outcome = BoxOutcome::Interrupt;
        Run(script);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !box.texts.isEmpty(); }));
        EXPECT_EQ(box.texts, QStringList{"Division by zero."});
        EXPECT_EQ(form->Rodar->text(), "run");
        EXPECT_FALSE(form->Timer1->isActive());
        EXPECT_TRUE(form->Fonte->isVisible());
        EXPECT_EQ(form->Fonte->textCursor().selectedText(), "div #30 0");
        const int32_t ticks = Registers[30];
        QTest::qWait(100);
        EXPECT_EQ(Registers[30], ticks) << "no tick runs the section any more";
        EXPECT_EQ(box.texts.size(), 1);
    }
    {
        QuietErrorBox box;
        box.outcome = BoxOutcome::CloseProgram;
        Run(script);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }));
        EXPECT_EQ(box.texts.size(), 1);
        EXPECT_EQ(ReadAutosave(), EncodeScript(script));
    }
}
}  // namespace
