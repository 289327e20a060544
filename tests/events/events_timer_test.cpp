// The timer: its section on ticks, the rules of "timer", the stop branch, ticks missed while a script
// runs, errors in the timer section, and events that arrive while the error box is shown.
#include "EventsTestSupport.h"

#include <QElapsedTimer>
#include <functional>

namespace {
// The timer section counts its ticks in register 30.
const char* const CountingTimerSection = "@timer\nadd #30 1\nend\n";

// Processes events until `done` holds or `ms` milliseconds have passed; whether it held.
bool WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QTest::qWait(5);
    }
    return true;
}
}  // namespace

using TimerTest = EventsTest;

TEST_F(TimerTest, TicksRunTheTimerSectionButNeverResumeOrSetRegisters) {
    Run(QString("timer on 20\nlet #40 1\nstop\nlet #40 2\nend\n") + CountingTimerSection);
    ASSERT_TRUE(WaitFor([] { return Registers[30] >= 3; }, 2000));
    EXPECT_EQ(Registers[40], 1);
    EXPECT_FALSE(Running);
    EXPECT_EQ(NextLine, 3) << "the section ended at end and put NextLine back";
    EXPECT_EQ(Registers[2] | Registers[5] | Registers[6], 0);
}

TEST_F(TimerTest, StopInTheTimerSectionHaltsAndOnlyAPressResumes) {
    Run("timer on 20\nkpress on\nlet #40 1\nend\nlet #40 2\nend\n@timer\nstop\ntimer off\nend\n");
    ASSERT_TRUE(WaitFor([] { return !Running; }, 2000));
    EXPECT_EQ(Registers[40], 1);
    Key(Qt::Key_Z);
    EXPECT_EQ(Registers[40], 2) << "resumed at the line after the main program's end";
    EXPECT_TRUE(Running);
}

TEST_F(TimerTest, TimerCommandRules) {
    const struct {
        const char* lines;
        bool enabled;
        uint32_t interval;
        bool ticking;
        // clang-format off
    } cases[] = {
        {"timer on 70", true, 70, true},
        {"timer on 0", true, 0, false},          // enabled, but no ticks
        {"timer on 70\ntimer off", false, 70, false},  // "off" keeps the interval
        {"timer OFF 70", true, 70, true},        // only "off" itself stops it
        {"timer on 70\ntimer on", true, 1000, true},
        {"timer on 70\ntimer off\ntimer x", true, 1000, true},
        {"timer on 70\ntimer", true, 70, true},  // no mode: nothing changes
        {"timer on 70\ntimer on 0", true, 0, false},
        {"timer on 0\ntimer on 40", true, 40, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        if (form->Rodar->text() == "stop") form->Rodar->click();  // back to the editor: timer off
        ASSERT_FALSE(form->Timer1->isActive());
        Run(QString(c.lines) + "\nend\n");
        EXPECT_EQ(Timer1State.Enabled, c.enabled);
        EXPECT_EQ(Timer1State.Interval, c.interval);
        EXPECT_EQ(form->Timer1->isActive(), c.ticking);
        if (c.ticking) {
            EXPECT_EQ(form->Timer1->interval(), static_cast<int>(c.interval));
        }
    }
}

TEST_F(TimerTest, IntervalZeroTicksNeverUntilItChanges) {
    Run(QString("timer on 0\nkpress on\nend\n@keypr\ntimer on 20\nend\n") + CountingTimerSection);
    QTest::qWait(150);
    EXPECT_EQ(Registers[30], 0);
    Key(Qt::Key_T);
    EXPECT_TRUE(WaitFor([] { return Registers[30] >= 2; }, 2000));
}

TEST_F(TimerTest, AnUnchangedIntervalDoesNotRestartThePeriodAChangedOneDoes) {
    // Key presses come far more often than the period and give the timer an interval each time.
    const struct {
        const char* keySection;
        bool ticks;
    } cases[] = {
        {"timer on 300", true},
        {"timer on #21\nadd #21 1", false},  // 300, 301, 302...: every press restarts the period
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keySection);
        if (form->Rodar->text() == "stop") form->Rodar->click();
        Registers[30] = 0;
        Run(QString("let #21 300\ntimer on 300\nkpress on\nend\n@keypr\n") + c.keySection + "\nend\n" +
            CountingTimerSection);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1300) {
            Key(Qt::Key_R);
            QTest::qWait(25);
        }
        if (c.ticks) EXPECT_GE(Registers[30], 2);
        else EXPECT_EQ(Registers[30], 0);
    }
}

TEST_F(TimerTest, TheReturnToTheEditorStopsTheTimer) {
    Run(QString("timer on 20\nend\n") + CountingTimerSection);
    ASSERT_TRUE(WaitFor([] { return Registers[30] >= 1; }, 2000));
    form->Rodar->click();
    EXPECT_FALSE(Timer1State.Enabled);
    EXPECT_EQ(Timer1State.Interval, 20u);
    const int ticks = Registers[30];
    QTest::qWait(150);
    EXPECT_EQ(Registers[30], ticks);
}

TEST_F(TimerTest, TicksMissedWhileAScriptRunsAreNotQueued) {
    // Five periods pass inside "pause"; afterwards one tick comes at once, the next a period later.
    Run(QString("timer on 100\npause 500\nend\n") + CountingTimerSection);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(WaitFor([] { return Registers[30] >= 1; }, 1000));
    QTest::qWait(40);
    EXPECT_LE(Registers[30], 1 + clock.elapsed() / 100);
}

TEST_F(TimerTest, AnErrorInTheTimerSectionLeavesTheTimerGoing) {
    // The failing line is line 5; the section is abandoned there and NextLine is left after it.
    const struct {
        const char* mainEnd;
        bool running;
    } cases[] = {{"end", true}, {"stop", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mainEnd);
        if (form->Rodar->text() == "stop") form->Rodar->click();
        errorBox.texts.clear();
        Registers[30] = 0;
        Run(QString("timer on 20\n") + c.mainEnd + "\nend\n@timer\nadd #30 1\ndiv #31 0\nend\n");
        ASSERT_TRUE(WaitFor([this] { return errorBox.texts.size() >= 2; }, 2000));
        EXPECT_EQ(errorBox.texts.first(), "Division by zero.");
        EXPECT_EQ(Registers[30], errorBox.texts.size()) << "every tick ran the section again from its entry";
        EXPECT_EQ(NextLine, 6);
        EXPECT_EQ(Running, c.running);
        EXPECT_TRUE(form->Timer1->isActive());
    }
}

TEST_F(TimerTest, WhileTheErrorBoxIsShownNoEventRunsASection) {
    Run(QString("timer on 20\nmouse on on on\nkpress on\nend\n") + CountingTimerSection +
        "@keypr\nadd #31 1\ndiv #31 0\nend\n@btlft\nadd #32 1\nend\n@btrgt\nadd #33 1\nend\n"
        "@btmov\nadd #34 1\nend\n");
    ASSERT_TRUE(WaitFor([] { return Registers[30] >= 1; }, 2000));
    std::array<int32_t, RegisterCount + 1> during{};
    std::array<int32_t, RegisterCount + 1> before{};
    errorBox.whileShown = [&] {
        before = Registers;
        Move({50, 60});
        Click(Qt::LeftButton, {51, 61});
        Click(Qt::RightButton, {52, 62});
        Key(Qt::Key_Q);     // would fail again and stack a second box
        QTest::qWait(120);  // several ticks are due meanwhile
        during = Registers;
    };
    Key(Qt::Key_E);
    ASSERT_EQ(errorBox.texts.size(), 1);
    EXPECT_EQ(before, during) << "no section ran and no register changed while the box was up";
    errorBox.whileShown = nullptr;
    const int ticks = Registers[30];
    EXPECT_TRUE(WaitFor([&] { return Registers[30] > ticks; }, 2000)) << "ticks run again afterwards";
    Click(Qt::LeftButton, {53, 63});
    EXPECT_EQ(Registers[32], 1);
}

// A tick that falls due while a script runs is handled right after the run, as a window system
// queues one for a busy window; never more than one for all that were missed.
TEST_F(TimerTest, OneTickMissedDuringARunIsHandledRightAfterIt) {
    const struct {
        const char* script;
        const char* what;
    } cases[] = {
        {"timer on 1000\npause 1500\nend\n", "one tick missed, the next due 500 ms after the run"},
        {"timer on 300\npause 1000\nend\n", "three ticks missed, the next due 200 ms after the run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (form->Rodar->text() == "stop") form->Rodar->click();
        Registers[30] = 0;
        Run(QString(c.script) + CountingTimerSection);
        EXPECT_EQ(Registers[30], 0) << "no section ran during the run";
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(Registers[30], 1);
    }
}
