// Mouse presses and moves on the screen: registers 5 and 6, the left, right and move sections, the
// order of the two button sections, moves outside the screen, and coordinates as 16-bit values.
#include "EventsTestSupport.h"

#include <QMouseEvent>

namespace {
// Every section counts its runs in a register of its own: left 41, right 42, move 43.
const char* const CountingSections =
    "@btlft\nadd #41 1\nend\n"
    "@btrgt\nadd #42 1\nend\n"
    "@btmov\nadd #43 1\nend\n";
}  // namespace

using MouseTest = EventsTest;

TEST_F(MouseTest, PressesAndMovesRunTheirSectionsAndSetXAndY) {
    Run(QString("mouse on on on\nend\n") + CountingSections);
    Click(Qt::LeftButton, {11, 12});
    EXPECT_EQ(Registers[41], 1);
    EXPECT_EQ(Registers[5], 11);
    EXPECT_EQ(Registers[6], 12);
    Click(Qt::RightButton, {13, 14});
    EXPECT_EQ(Registers[42], 1);
    EXPECT_EQ(Registers[5], 13);
    EXPECT_EQ(Registers[6], 14);
    const int movesBefore = Registers[43];
    Move({15, 16});
    EXPECT_EQ(Registers[43], movesBefore + 1);
    EXPECT_EQ(Registers[5], 15);
    EXPECT_EQ(Registers[6], 16);
    // Each section ran only on its own event.
    EXPECT_EQ(Registers[41], 1);
    EXPECT_EQ(Registers[42], 1);
}

TEST_F(MouseTest, WithTheHooksOffPressesSetXAndYAndMovesNothing) {
    Run(QString("mouse\nend\n") + CountingSections);
    Click(Qt::LeftButton, {21, 22});
    EXPECT_EQ(Registers[5], 21);
    EXPECT_EQ(Registers[6], 22);
    Click(Qt::RightButton, {23, 24});
    EXPECT_EQ(Registers[5], 23);
    EXPECT_EQ(Registers[6], 24);
    Move({25, 26});
    EXPECT_EQ(Registers[5], 23);
    EXPECT_EQ(Registers[6], 24);
    EXPECT_EQ(Registers[41] + Registers[42] + Registers[43], 0);
}

TEST_F(MouseTest, HooksOnWithoutSectionsSetRegistersAndRunNothing) {
    Run("mouse on on on\nlet #40 1\nstop\nlet #40 2\nend\nadd #41 1\n");
    Move({31, 32});
    EXPECT_EQ(Registers[5], 31);
    EXPECT_EQ(Registers[6], 32);
    EXPECT_EQ(Registers[40], 1) << "a move never resumes the main program";
    Click(Qt::LeftButton, {33, 34});
    EXPECT_EQ(Registers[5], 33);
    EXPECT_EQ(Registers[40], 2) << "the press resumes the stopped main program";
    EXPECT_EQ(Registers[41], 0);
}

TEST_F(MouseTest, MouseWithOneOperandOrNoneSwitchesTheMissingHooksOff) {
    Run(QString("mouse on on on\nmouse on\nkpress on\nend\n@keypr\nmouse\nend\n") + CountingSections);
    EXPECT_TRUE(MouseLeftHook);
    EXPECT_FALSE(MouseRightHook);
    EXPECT_FALSE(MouseMoveHook);
    Click(Qt::LeftButton, {1, 1});
    Click(Qt::RightButton, {2, 2});
    Move({3, 3});
    EXPECT_EQ(Registers[41], 1);
    EXPECT_EQ(Registers[42], 0);
    EXPECT_EQ(Registers[43], 0);
    EXPECT_EQ(Registers[5], 2) << "with the move hook off a move leaves X alone";

    Key(Qt::Key_M);  // the key section runs "mouse" alone
    EXPECT_FALSE(MouseLeftHook);
    Click(Qt::LeftButton, {4, 4});
    EXPECT_EQ(Registers[41], 1);
}

TEST_F(MouseTest, RightPressWithLeftHeldRunsLeftThenRightSection) {
    // Each section appends its digit to register 44.
    Run("mouse on on\nend\n@btlft\nmul #44 10\nadd #44 1\nend\n@btrgt\nmul #44 10\nadd #44 2\nend\n");
    Press(Qt::LeftButton, {5, 5});
    EXPECT_EQ(Registers[44], 1);
    Press(Qt::RightButton, {5, 5});
    EXPECT_EQ(Registers[44], 112);
    Release(Qt::RightButton, {5, 5});
    Release(Qt::LeftButton, {5, 5});
}

TEST_F(MouseTest, RightHookAndEntryAreReadAfterTheLeftSection) {
    // The left section switches the right hook on only on its second run.
    Run("mouse on off\nend\n"
        "@btlft\nadd #41 1\nif= #41 2 second\nmouse on off\nend\n:second\nmouse on on\nend\n"
        "@btrgt\nadd #42 1\nend\n");
    Press(Qt::LeftButton, {5, 5});
    ASSERT_EQ(Registers[41], 1);
    EXPECT_FALSE(MouseRightHook);
    Press(Qt::RightButton, {5, 5});
    EXPECT_EQ(Registers[41], 2);
    EXPECT_EQ(Registers[42], 1) << "the right section ran in the same press that switched its hook on";
    Release(Qt::RightButton, {5, 5});
    Release(Qt::LeftButton, {5, 5});
}

TEST_F(MouseTest, EachPressOfADoubleClickRunsTheSection) {
    Run(QString("mouse on\nend\n") + CountingSections);
    QTest::mouseDClick(Window(), Qt::LeftButton, {}, QPoint(6, 7));
    EXPECT_EQ(Registers[41], 2);
}

TEST_F(MouseTest, MovesOutsideTheScreenAreReportedWhileAButtonIsHeld) {
    Run(QString("mouse off off on\nend\n") + CountingSections);
    Move({100, 300});
    ASSERT_EQ(Registers[43], 1);
    Move({100, 340});  // over the button strip, with no button held: not the screen's move
    EXPECT_EQ(Registers[6], 300);
    EXPECT_EQ(Registers[43], 1);

    Press(Qt::LeftButton, {100, 300});
    const struct {
        QPoint at;
        int x, y;
        // clang-format off
    } moves[] = {
        {{100, 340}, 100, 340},    // over the button strip
        {{600, 5}, 600, 5},        // right of the window
        {{-20, -30}, -20, -30},    // above and left of it
        {{40000, -40000}, -25536, 25536},  // X and Y are signed 16-bit values
    };
    // clang-format on
    int runs = Registers[43];
    for (const auto& m : moves) {
        Move(m.at);
        EXPECT_EQ(Registers[5], m.x) << m.at.x();
        EXPECT_EQ(Registers[6], m.y) << m.at.y();
        EXPECT_EQ(Registers[43], ++runs) << "the move section runs for every move";
    }
    Release(Qt::LeftButton, {-20, -30});
}

// On a scaled display a press falls inside a screen pixel: X and Y are the pixel under the pointer,
// cut toward the top-left, so the right and lower half of a pixel are still that pixel and the last
// column and row are reached.
TEST_F(MouseTest, PositionsInsideAPixelAreThatPixel) {
    Run(QString("mouse on\nend\n") + CountingSections);
    const struct {
        QPointF at;
        int x, y;
    } cases[] = {
        {{100.5, 20.5}, 100, 20},
        {{100.99, 20.01}, 100, 20},
        {{511.75, 319.5}, 511, 319},
        {{0.5, 0.5}, 0, 0},
    };
    int presses = 0;
    for (const auto& c : cases) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, c.at, form->Tela->mapToGlobal(c.at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(form->Tela, &e);
        }
        EXPECT_EQ(Registers[5], c.x) << c.at.x();
        EXPECT_EQ(Registers[6], c.y) << c.at.y();
        EXPECT_EQ(Registers[41], ++presses) << "the section ran for " << c.at.x() << "," << c.at.y();
    }
}
