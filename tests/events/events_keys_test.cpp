// Key presses on the window: register 2, the key section, the start before the first run, the keys
// after the return to the editor, the editor's focus, and Tab.
#include "EventsTestSupport.h"

using KeyTest = EventsTest;

namespace {
// Sends key presses to the form and reads their effects from the shared Registers: 2 holds the key
// code, 41 counts runs of the key section, and 40 shows how far the main program got. Most tests
// call Run first, which sets the hook through "kpress", and then Key. The section is appended
// after the main program's "end", so the main program does not fall into it and a count in 41
// comes from an event.
const char* const CountingKeySection = "@keypr\nadd #41 1\nend\n";
}

TEST_F(KeyTest, KeyPressSetsRegister2AndRunsTheKeySection) {
    Run(QString("kpress on\nend\n") + CountingKeySection);
    Key(Qt::Key_B);
    EXPECT_EQ(Registers[2], 66);
    EXPECT_EQ(Registers[41], 1);
    Key(Qt::Key_A, Qt::ShiftModifier);  // Shift itself is a key press too
    EXPECT_EQ(Registers[2], 65) << "a letter has one code whatever the shift state";
    Key(Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(Registers[2], 101) << "keypad 5";
    Key(Qt::Key_5);
    EXPECT_EQ(Registers[2], 53);
    Key(Qt::Key_Left);
    EXPECT_EQ(Registers[2], 37);
    // Five Key calls give six runs, because the Shift press before the A ran the section too.
    EXPECT_EQ(Registers[41], 6);
}

TEST_F(KeyTest, WithTheHookOffAKeySetsRegister2AndRunsNothing) {
    Run(QString("kpress off\nend\n") + CountingKeySection);
    Key(Qt::Key_F2);
    EXPECT_EQ(Registers[2], 113);
    EXPECT_EQ(Registers[41], 0);
}

TEST_F(KeyTest, HookOnWithoutSectionSetsRegister2AndResumes) {
    Run("kpress on\nstop\nlet #40 2\nend\n");
    Key(Qt::Key_Escape);
    EXPECT_EQ(Registers[2], 27);
    // The let stands after "stop", so 2 here proves that the press resumed the program even
    // without a section to run.
    EXPECT_EQ(Registers[40], 2);
}

TEST_F(KeyTest, KeysBeforeTheFirstRunStartTheMainProgramFromLine0) {
    // The text is set without Run, so the key press itself has to start the program.
    form->Fonte->setPlainText("add #40 1\nend\n@keypr\nadd #41 1\nend\n");
    Key(Qt::Key_K);
    EXPECT_EQ(Registers[2], 75);
    EXPECT_EQ(Registers[40], 1);
    EXPECT_EQ(Registers[41], 0) << "no label scan: the key section has no entry yet";
    EXPECT_TRUE(Running);
    EXPECT_TRUE(form->Fonte->isVisible());
    EXPECT_EQ(form->Rodar->text(), "run");
    EXPECT_EQ(form->Fonte->toPlainText(), "add #40 1\nend\n@keypr\nadd #41 1\nend\n");

    Key(Qt::Key_K);  // the program ended with Running true: nothing starts again
    EXPECT_EQ(Registers[40], 1);
}

TEST_F(KeyTest, AfterTheReturnToTheEditorKeysRunTheSectionButResumeNothing) {
    Run(QString("kpress on\nstop\nlet #40 1\nend\n") + CountingKeySection);
    ASSERT_FALSE(Running);
    form->Rodar->click();
    ASSERT_TRUE(form->Fonte->isVisible());
    const QString text = form->Fonte->toPlainText();
    Key(Qt::Key_J);
    EXPECT_EQ(Registers[2], 74);
    EXPECT_EQ(Registers[41], 1);
    // The let after "stop" would have set this to 1 had the press resumed the program.
    EXPECT_EQ(Registers[40], 0);
    EXPECT_EQ(form->Fonte->toPlainText(), text) << "the key went to the window, not the editor";
}

TEST_F(KeyTest, AfterAClickIntoTheEditorKeysGoToTheEditorOnly) {
    Run(QString("kpress on\nend\n") + CountingKeySection);
    form->Rodar->click();
    // This click moves the focus into the editor; the return to the editor alone leaves keys going
    // to the window.
    Click(Qt::LeftButton, {40, 40});
    ASSERT_TRUE(form->Fonte->hasFocus());
    Key(Qt::Key_X);
    EXPECT_TRUE(form->Fonte->toPlainText().contains('x'));
    EXPECT_EQ(Registers[2], 0);
    EXPECT_EQ(Registers[41], 0);
}

TEST_F(KeyTest, TabWithoutCtrlOrAltNeverReachesTheKeyHandler) {
    Run(QString("kpress on\nend\n") + CountingKeySection);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Registers[2], 0);
    EXPECT_EQ(Registers[41], 0);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Registers[2], 16) << "only the Shift key itself arrives";
    EXPECT_EQ(Registers[41], 1);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Registers[2], 9) << "Ctrl+Tab is an ordinary key press";
    // A running total: one from Shift above, then two more.
    EXPECT_EQ(Registers[41], 3) << "Ctrl, then Ctrl+Tab";
}
