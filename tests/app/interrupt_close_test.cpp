// A close request or SIGINT, SIGTERM or SIGHUP while a script loops: the script is abandoned, the
// window closes normally, and its shutdown writes the script to "fonte.txt".
#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <csignal>

#include "InterruptSupport.h"
#include "QuietErrorBox.h"
#include "TestSupport.h"
#include "run/CloseSignals.h"

namespace {
const QString Loop = "let #1 0\n:a\nadd #1 1\ngoto a\n";
const QByteArray LoopFile = "let #1 0\r\n:a\r\nadd #1 1\r\ngoto a\r\n";

class InterruptClose : public FormTest {
protected:
    // Runs the loop until `stop` ends it, from within the run; the window must close.
    void RunUntilClosed(const std::function<void()>& stop) {
        QuietErrorBox catcher;
        QTimer::singleShot(0, form.get(), stop);  // fires when the running script polls
        {
            Deadline deadline("a loop that should be closed", 30);
            Run(Loop);
        }
        EXPECT_FALSE(form->isVisible());
        EXPECT_GT(Registers[1], 0);
        const int32_t count = Registers[1];
        {
            Deadline deadline("the events after the close", 30);
            HandleEventsFor(100);
        }
        EXPECT_EQ(form->Rodar->text(), "run");  // back to the editor, and no run since
        EXPECT_EQ(Registers[1], count);
        EXPECT_TRUE(catcher.texts.isEmpty());
        CloseWindow();
        EXPECT_EQ(ReadAutosave(), LoopFile);
    }
};

TEST_F(InterruptClose, CloseRequestsEndTheLoopAndCloseTheWindow) {
    const struct {
        const char* what;
        std::function<void(TForm1&)> close;
    } cases[] = {
        {"the window's close()", [](TForm1& f) { f.close(); }},
        {"a close request of the window system",
         [](TForm1& f) { QCoreApplication::postEvent(f.windowHandle(), new QCloseEvent); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAutosave("old");
        TForm1& f = *form;
        RunUntilClosed([&] { c.close(f); });
        OpenWindow();
    }
}

// Input held before the close is dropped: the click on "run" would start the loop again.
TEST_F(InterruptClose, HeldInputIsForgottenWhenTheWindowCloses) {
    const QPoint button = form->Rodar->mapTo(form.get(), form->Rodar->rect().center());
    PostClick(form->windowHandle(), button);
    TForm1& f = *form;
    RunUntilClosed([&] { QCoreApplication::postEvent(f.windowHandle(), new QCloseEvent); });
}

TEST_F(InterruptClose, SignalsDuringARunCloseTheWindow) {
    CloseWindow();
    InstallCloseSignals();
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig);
        OpenWindow();
        RunUntilClosed([sig] { std::raise(sig); });
    }
    OpenWindow();
}

TEST_F(InterruptClose, ASignalBetweenRunsClosesTheWindow) {
    CloseWindow();
    InstallCloseSignals();
    OpenWindow();
    Run("cls 255\nend");
    ASSERT_TRUE(form->isVisible());
    std::raise(SIGHUP);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }));
    form->Fonte->setPlainText("edited after the run");
    CloseWindow();
    EXPECT_EQ(ReadAutosave(), "edited after the run");
}
}  // namespace
