// The error box: its text and title rules, and a window that stays usable after a handler failed.
#include <gtest/gtest.h>
#include <QCloseEvent>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <vector>

#include "QuietErrorBox.h"
#include "TestSupport.h"
#include "app/ErrorBox.h"
#include "app/RunControl.h"
#include "app/StatusLine.h"

namespace {
// Closes each real message box as soon as it shows, noting what it showed: the test of the box's
// own look. Every other test replaces the box with QuietErrorBox.
class RealBoxCloser {
public:
    struct Box {
        QString text;
        QString title;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };

    RealBoxCloser() {
        // The box runs its own event loop, in which this timer keeps firing.
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

    std::vector<Box> boxes;

private:
    void Poll() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible()) continue;
            boxes.push_back({box->text(), box->windowTitle(), box->icon(), box->standardButtons()});
            box->done(QMessageBox::Ok);
        }
    }
    QTimer timer_;
};

TEST(ErrorBox, FullStopRule) {
    // clang-format off
    const std::pair<QString, QString> cases[] = {
        {"Division by zero", "Division by zero."},
        {"Cannot open file a.fnt", "Cannot open file a.fnt."},
        {"Ends with a full stop.", "Ends with a full stop."},
        {"digit 7", "digit 7."},
        {"colon:", "colon:."},      // ':' comes after '.'
        {"slash/", "slash/."},      // '/' is the code right after '.'
        {"question?", "question?."},
        {"dash-", "dash-"},         // '-' comes before '.'
        {"comma,", "comma,"},
        {"bang!", "bang!"},
        {"paren)", "paren)"},
        {"blank ", "blank "},
        {"", ""},
        {QString::fromUtf8("caf\xC3\xA9"), QString::fromUtf8("caf\xC3\xA9.")},
    };
    // clang-format on
    for (const auto& [message, shown] : cases) EXPECT_EQ(ErrorBoxText(message), shown) << message.toStdString();
}

TEST(ErrorBox, ProgramTitleRule) {
    const std::pair<QString, QString> cases[] = {
        {"/usr/bin/kelvo", "kelvo"},
        {"/opt/KELVO.EXE", "Kelvo"},
        {"/opt/kELVO", "kelvo"},
        {"C:/Programs/Kelvo.exe", "Kelvo"},
        {"/a.b/c.d/Prog.tar.gz", "Prog"},
        {"/x/My-App2", "My-app2"},
        {"/x/K", "K"},
        {"/x/.hidden", ""},
        {QString::fromUtf8("/x/\xC3\x89T\xC3\x89.exe"), QString::fromUtf8("\xC3\x89t\xC3\xA9")},
    };
    for (const auto& [path, title] : cases) EXPECT_EQ(ProgramTitle(path), title) << path.toStdString();
}

class GuardedHandler : public FormTest {};

TEST_F(GuardedHandler, StopsEveryException) {
    RealBoxCloser catcher;
    bool ran = false;
    EXPECT_NO_THROW(form->Runs().Guarded([&] {
        ran = true;
        throw ScriptError("Broken here");
    }));
    EXPECT_NO_THROW(form->Runs().Guarded([] { throw 42; }));
    EXPECT_TRUE(ran);
    ASSERT_EQ(catcher.boxes.size(), 1u);
    EXPECT_EQ(catcher.boxes[0].text, "Broken here.");
    EXPECT_EQ(catcher.boxes[0].title, ProgramTitle(QApplication::applicationFilePath()));
    EXPECT_EQ(catcher.boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(catcher.boxes[0].buttons, QMessageBox::Ok);
    EXPECT_FALSE(ErrorBoxShown());
}

class FailingHandler : public FormTest {};

TEST_F(FailingHandler, LeavesTheWindowUsable) {
    const struct {
        int32_t start;
        const char* line;
        const char* arg2;
        const char* message;
    } cases[] = {
        {7, "div #10 0", "0", "Division by zero."},
        {INT32_MIN, "div #10 -1", "-1", "Integer overflow."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        QuietErrorBox catcher;
        Run(QString("let #10 %1\n%2\nlet #10 9\nend").arg(c.start).arg(c.line));
        ASSERT_EQ(catcher.texts.size(), 1);
        EXPECT_EQ(catcher.texts[0], c.message);
        // The ended state: the run is abandoned at the failing line and nothing is rolled back.
        EXPECT_EQ(form->Rodar->text(), "stop");
        EXPECT_TRUE(form->Fonte->isHidden());
        EXPECT_TRUE(Running);
        EXPECT_EQ(NextLine, 2);
        EXPECT_EQ(CurrentLine(), c.line);
        EXPECT_EQ(Command(), "div");
        EXPECT_EQ(Arg(1), "#10");
        EXPECT_EQ(Arg(2), c.arg2);
        EXPECT_EQ(Registers[10], c.start);
        // A key press does not resume the main program.
        QTest::keyClick(form.get(), Qt::Key_A);
        EXPECT_EQ(Registers[10], c.start);
        EXPECT_EQ(NextLine, 2);
        // The button returns to the editor, and the next run works.
        form->Rodar->click();
        EXPECT_EQ(form->Rodar->text(), "run");
        EXPECT_FALSE(form->Fonte->isHidden());
        Run("let #10 5\nend");
        EXPECT_EQ(Registers[10], 5);
        EXPECT_EQ(catcher.texts.size(), 1);
        form->Rodar->click();
    }
}

TEST_F(FailingHandler, SectionErrorsReachTheBoxToo) {
    QuietErrorBox catcher;
    Run("kpress on\nlet #10 1\nend\n@keypr\nlet #10 2\ndiv #10 0\nlet #10 3\nend");
    ASSERT_EQ(KeyEntry, 4);
    QTest::keyClick(form.get(), Qt::Key_A);
    ASSERT_EQ(catcher.texts.size(), 1);
    EXPECT_EQ(catcher.texts[0], "Division by zero.");
    EXPECT_EQ(Registers[10], 2);
    EXPECT_EQ(Registers[2], 65);  // the key code reached register 2 before the section ran
    // The section goes on running on the next key press.
    QTest::keyClick(form.get(), Qt::Key_B);
    EXPECT_EQ(catcher.texts.size(), 2);
}

// The real box, driven as a user would: `act` runs once the box is up.
void WhenTheBoxShows(QObject* context, const std::function<void(QMessageBox&)>& act) {
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                poll->deleteLater();
                poll->stop();
                act(*box);
                return;
            }
    });
    poll->start(5);
}

// The box holds the rest of the window back, but not Ctrl+C, which stops the script as the stop
// button does, nor the main window's close request, which closes the program: a timer section that
// fails at every tick cannot trap the user.
TEST_F(FailingHandler, TheBoxLetsCtrlCAndTheCloseButtonThrough) {
    const QString script = "timer on 20\nend\n@timer\ndiv #30 0\nend";
    WhenTheBoxShows(form.get(), [this](QMessageBox& box) {
        QTest::mouseClick(form->Bload, Qt::LeftButton);  // held back: no dialog opens
        EXPECT_TRUE(box.isVisible());
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    });
    Run(script);
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->Rodar->text() == "run"; }));
    EXPECT_TRUE(form->Fonte->isVisible());
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->Fonte->textCursor().selectedText(), "div #30 0");
    EXPECT_FALSE(form->findChild<QDialog*>("Carreg"));

    WhenTheBoxShows(form.get(), [this](QMessageBox&) {
        QCoreApplication::postEvent(form->windowHandle(), new QCloseEvent);  // the title bar's close button
    });
    Run(script);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }));
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<QMessageBox*>(w) && w->isVisible());
    QFile autosave(dir.filePath("fonte.txt"));
    ASSERT_TRUE(autosave.open(QIODevice::ReadOnly));
    EXPECT_EQ(autosave.readAll(), "timer on 20\r\nend\r\n@timer\r\ndiv #30 0\r\nend");
}
}  // namespace

namespace {
// A close request on the box itself (its title bar's close button, Alt+F4 on it) and Escape are
// its OK: the program goes on, and the status line said meanwhile how to stop the script.
TEST_F(FailingHandler, ClosingTheBoxItselfIsItsOk) {
    const struct {
        const char* how;
        std::function<void(QMessageBox&)> close;
    } cases[] = {
        {"close request", [](QMessageBox& box) { QCoreApplication::postEvent(box.windowHandle(), new QCloseEvent); }},
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QString statusWhileShown;
        WhenTheBoxShows(form.get(), [&](QMessageBox& box) {
            statusWhileShown = form->Status->text();
            c.close(box);
        });
        Run("let #10 1\ndiv #10 0\nend");
        EXPECT_TRUE(statusWhileShown.contains("Ctrl+C")) << statusWhileShown.toStdString();
        EXPECT_FALSE(ErrorBoxShown());
        EXPECT_TRUE(form->isVisible()) << "the program goes on";
        EXPECT_EQ(form->Rodar->text(), "stop");
        EXPECT_EQ(form->Status->text(), "line 2: Division by zero.");
        form->Rodar->click();
    }
}
}  // namespace
