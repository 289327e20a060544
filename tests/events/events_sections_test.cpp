// Handler sections and the resumption of a stopped main program: the line limit, where NextLine is
// left, "stop" inside a section, and which presses resume.
#include "EventsTestSupport.h"

#include <functional>

using SectionTest = EventsTest;

TEST_F(SectionTest, PressesResumeAStoppedProgramAfterTheirSection) {
    // Each section copies the main program's progress (register 40) before the resumption.
    const char* script =
        "mouse on on\nkpress on\nlet #40 1\nstop\nlet #40 2\nend\n"
        "@keypr\nlet #41 #40\nend\n@btlft\nlet #41 #40\nend\n@btrgt\nlet #41 #40\nend\n";
    const struct {
        const char* name;
        std::function<void()> press;
        int section;  // what the section saw in register 40, or 0 when none ran
        // clang-format off
    } cases[] = {
        {"key", [this] { Key(Qt::Key_Space); }, 1},
        {"left", [this] { Click(Qt::LeftButton, {3, 4}); }, 1},
        {"right", [this] { Click(Qt::RightButton, {3, 4}); }, 1},
        {"middle", [this] { Click(Qt::MiddleButton, {3, 4}); }, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Registers[41] = 0;
        if (form->Rodar->text() == "stop") form->Rodar->click();  // back to the editor
        Run(script);
        ASSERT_FALSE(Running);
        ASSERT_EQ(Registers[40], 1);
        c.press();
        EXPECT_EQ(Registers[41], c.section);
        EXPECT_EQ(Registers[40], 2);
        EXPECT_TRUE(Running);
        Registers[40] = 5;
        c.press();  // the program ended at "end": nothing resumes it
        EXPECT_EQ(Registers[40], 5);
    }
}

TEST_F(SectionTest, StopInsideASectionLetsTheSameEventResumeAfterIt) {
    Run("mouse on\nlet #40 1\nstop\nlet #40 2\nend\nlet #40 9\nend\n"
        "@btlft\nstop\nadd #41 1\nend\n");
    Click(Qt::LeftButton, {1, 1});
    EXPECT_EQ(Registers[41], 1) << "the section goes on past its stop";
    EXPECT_EQ(Registers[40], 2) << "resumed after the main program's stop";
    ASSERT_TRUE(Running);
    Click(Qt::LeftButton, {1, 1});  // the stop inside the section halts, the same press resumes
    EXPECT_EQ(Registers[41], 2);
    EXPECT_EQ(Registers[40], 9) << "resumed at the line after the main program's end";
    EXPECT_TRUE(Running);
}

TEST_F(SectionTest, ASectionWithoutEndRunsToTheLastLineAndKeepsNextLine) {
    Run("mouse on\nstop\nlet #40 2\nend\n@btlft\nadd #41 1\nadd #41 1\n");
    Click(Qt::LeftButton, {1, 1});
    EXPECT_EQ(Registers[41], 2);
    EXPECT_EQ(NextLine, 8) << "one past the last line, and one more for the resumed step";
    EXPECT_EQ(Registers[40], 0) << "the resumed program went on from the end of the script";
    EXPECT_TRUE(Running);
}

TEST_F(SectionTest, ASectionJumpingBackRunsExactlyTheLinesUpToTheEnd) {
    // N = 10, entry 3: seven lines run (the label line counts), three of them the add.
    Run("mouse on\nend\n@btlft\n:loop\nadd #41 1\ngoto loop\nlet #42 1\nlet #42 2\nlet #42 3\nlet #42 4\n");
    Click(Qt::LeftButton, {1, 1});
    EXPECT_EQ(Registers[41], 3);
    EXPECT_EQ(Registers[42], 0);
    EXPECT_EQ(NextLine, 4) << "left where the last goto put it";
}

TEST_F(SectionTest, ALabelOnTheLastLineRunsNothing) {
    Run("mouse on\nstop\nadd #40 1\nend\n@btlft");
    Click(Qt::LeftButton, {1, 1});
    EXPECT_EQ(Registers[40], 0) << "resumed from the line count, past the add";
    EXPECT_EQ(NextLine, 6);
    EXPECT_TRUE(Running);
}

TEST_F(SectionTest, AMoveSectionEndingAtEndRestoresNextLine) {
    Run("mouse off off on\nlet #40 1\nstop\nlet #40 2\nend\n@btmov\nadd #41 1\nend\n");
    Move({9, 9});
    EXPECT_EQ(Registers[41], 1);
    EXPECT_EQ(NextLine, 3);
    EXPECT_FALSE(Running) << "a move never resumes";
    EXPECT_EQ(Registers[40], 1);
}

TEST_F(SectionTest, AnErrorAbandonsTheWholePressWhereTheFailingLineLeftNextLine) {
    Run("mouse on on\nstop\nlet #40 2\nend\n"
        "@btlft\nadd #41 1\ndiv #41 0\nadd #41 1\nend\n"
        "@btrgt\nadd #42 1\nend\n");
    Press(Qt::LeftButton, {1, 1});
    Press(Qt::RightButton, {1, 1});  // the left section fails again: no right section, no resumption
    Release(Qt::RightButton, {1, 1});
    Release(Qt::LeftButton, {1, 1});
    EXPECT_EQ(errorBox.texts, QStringList({"Division by zero.", "Division by zero."}));
    EXPECT_EQ(Registers[41], 2);
    EXPECT_EQ(Registers[42], 0);
    EXPECT_EQ(NextLine, 7) << "after the failing line; the saved index is not put back";
    EXPECT_FALSE(Running);

    Click(Qt::RightButton, {1, 1});  // resumes from where the failure left NextLine
    EXPECT_EQ(Registers[42], 1);
    EXPECT_EQ(Registers[41], 3);
    EXPECT_EQ(Registers[40], 0);
    EXPECT_TRUE(Running);
}
