// The status line in the button strip: its texts, when each shows and goes, and that it leaves the
// buttons where they are.
#include <QTest>
#include <filesystem>

#include "EventsTestSupport.h"
#include "app/RunControl.h"
#include "app/StatusLine.h"
#include "graphics/PictureFolders.h"

namespace {
QString StatusText(TForm1& form) { return form.Status->FullText(); }

// Notes the status line's text whenever "pause" runs, so that a test sees it during a run.
class StatusAtPause : public WindowHost {
public:
    explicit StatusAtPause(TForm1& form) : form_(form) {}
    void ScreenChanged() override {}
    void ShowScreen() override {}
    void ResizeClient(int, int) override {}
    void Sleep(int32_t) override { seen << StatusText(form_); }
    void ApplyTimer(bool, uint32_t, bool) override {}
    QStringList seen;

private:
    TForm1& form_;
};

class StatusLineTest : public EditorFocusedTest {
protected:
    void Type(const QString& text) {
        form->Fonte->moveCursor(QTextCursor::End);
        form->Fonte->insertPlainText(text);
    }
};

TEST_F(StatusLineTest, SaysARunIsGoingOnFromBeforeItsFirstLineUntilTheEditorIsBack) {
    StatusAtPause host(*form);
    Host = &host;
    Run("pause 1\nlet #10 5\n");
    Host = form.get();
    EXPECT_EQ(host.seen, QStringList{"running: stop or Ctrl+C interrupts"});
    EXPECT_EQ(Registers[10], 5) << "the script ran as it does without a status line";
    form->Rodar->click();
    EXPECT_EQ(StatusText(*form), "click into the text to type") << "the editor comes back without the focus";
    ClickIntoTheText();
    EXPECT_EQ(StatusText(*form), "");
}

TEST_F(StatusLineTest, ShowsTheErrorWithItsLineUntilTheTextChanges) {
    Run("let #1 1\ndiv #1 0\nend\n");
    EXPECT_EQ(errorBox.texts, QStringList{"Division by zero."});
    EXPECT_EQ(StatusText(*form), "line 2: Division by zero.");
    form->Rodar->click();
    EXPECT_EQ(StatusText(*form), "line 2: Division by zero.") << "back in the editor, the error stays";
    form->Fonte->moveCursor(QTextCursor::Start);
    EXPECT_EQ(StatusText(*form), "line 2: Division by zero.") << "moving the cursor changes no text";
    Type("]");
    EXPECT_EQ(StatusText(*form), "click into the text to type");
}

TEST_F(StatusLineTest, ShowsAnErrorThatBelongsToNoLineWithoutOne) {
    form->Runs().Report(ScriptError("Cannot open file missing.fnt"));
    EXPECT_EQ(StatusText(*form), "Cannot open file missing.fnt.");
}

// A picture found nowhere: the box says what it always said; the status line adds where it looked.
TEST_F(StatusLineTest, NamesTheFoldersTriedForAPictureFoundNowhere) {
    const std::string working = std::filesystem::current_path().string() + "/";
    PictureFolders.ExamplesFolder = dir.filePath("examples/").toStdString();
    Run("shape 1 \"nowhere\"\n");
    PictureFolders = {};
    EXPECT_EQ(errorBox.texts, QStringList{"Cannot open file nowhere.bmp."});
    EXPECT_EQ(StatusText(*form), QString::fromStdString("line 1: Cannot open file nowhere.bmp. Looked in: " + working +
                                                        ", " + dir.filePath("examples/").toStdString()));
}

TEST_F(StatusLineTest, ShowsTheErrorAfterCtrlCInTheBoxTakesTheWindowBackToTheEditor) {
    errorBox.outcome = BoxOutcome::Interrupt;
    Run("div #1 0\n");
    EXPECT_EQ(form->Rodar->text(), "run");
    EXPECT_EQ(StatusText(*form), "line 1: Division by zero.");
}

TEST_F(StatusLineTest, ShowsTheCursorLinesFindingWhenNothingOutranksIt) {
    form->Status->ShowFinding(11, "no label \"loop\" in the script");
    EXPECT_EQ(StatusText(*form), "line 12: no label \"loop\" in the script");
    form->Status->ShowFinding(3, "");
    EXPECT_EQ(StatusText(*form), "") << "a line without a finding";

    form->Status->ShowFinding(0, "a finding");
    Run("div #1 0\n");
    EXPECT_EQ(StatusText(*form), "line 1: Division by zero.") << "the error outranks the finding";
    form->Rodar->click();
    ClickIntoTheText();
    Type("]");
    EXPECT_EQ(StatusText(*form), "line 1: a finding") << "and the finding is back once the text changes";
}

// While the script in the editor asks for level 2 before its first command line, and only then.
TEST_F(StatusLineTest, SaysLevelTwoWithTheCaptionWhileALevelTwoScriptIsInTheEditor) {
    const QString caption = form->windowTitle();
    form->Fonte->setPlainText("] a game\n\n] kelvo 2\nbox 0 0 5 5 255\n");
    EXPECT_EQ(StatusText(*form), "level 2");
    EXPECT_EQ(form->windowTitle(), caption + "  -  level 2");
    form->Status->ShowFinding(3, "a finding");
    EXPECT_EQ(StatusText(*form), "level 2  -  line 4: a finding");
    form->Fonte->moveCursor(QTextCursor::Start);
    form->Fonte->insertPlainText("cls\n");  // the line now stands after the first command
    form->Status->ShowFinding(3, "");
    EXPECT_EQ(StatusText(*form), "");
    EXPECT_EQ(form->windowTitle(), caption);
    form->Fonte->setPlainText("] kelvo 2  \n");
    EXPECT_EQ(StatusText(*form), "level 2");
    form->Fonte->setPlainText("] kelvo 20\n");
    EXPECT_EQ(form->windowTitle(), caption);
}

TEST_F(StatusLineTest, LeavesTheButtonsWhereTheyAreAndSitsBetweenLoadAndRun) {
    form->Status->ShowError(0, QString(400, u'x'));  // a text far wider than the strip
    for (const int width : {512, 900, 300, 512}) {
        SCOPED_TRACE(width);
        form->resize(width, form->height());
        QCoreApplication::processEvents();
        const int right = form->Panel1->width();
        EXPECT_EQ(form->Bsave->geometry(), QRect(5, 7, 36, 16));
        EXPECT_EQ(form->Bload->geometry(), QRect(45, 7, 36, 16));
        EXPECT_EQ(form->Rodar->geometry(), QRect(right - 57, 7, 51, 16));
        const QRect status = form->Status->geometry();
        EXPECT_GT(status.left(), form->Bload->geometry().right());
        EXPECT_LT(status.right(), form->Rodar->x());
        EXPECT_EQ(status.top(), 7);
        EXPECT_EQ(status.height(), 16);
    }
}
}  // namespace

namespace {
// Where typed keys go while the editor is shown without the focus, and which section runs.
TEST_F(StatusLineTest, SaysWhereKeysGoAndWhichSectionRuns) {
    StatusAtPause host(*form);
    Host = &host;
    Run("kpress on\nend\n@keypr\npause 1\nend\n");
    QTest::keyClick(form.get(), Qt::Key_A);
    Host = form.get();
    EXPECT_EQ(host.seen, QStringList{"running the @keypr section: Ctrl+C stops it"});
    EXPECT_EQ(StatusText(*form), "running: the key section; stop returns to the editor")
        << "after the section, that the game runs on in it";
    form->Rodar->click();
    EXPECT_EQ(StatusText(*form), "click into the text to type; keys go to the script");
    ClickIntoTheText();
    EXPECT_EQ(StatusText(*form), "");
}

// Once the main program gave control back, "running" would be untrue: the line says whether it
// ended or waits for a key, and a key that resumes it is followed through to its end.
TEST_F(StatusLineTest, SaysWhetherTheMainProgramEndedOrIsHalted) {
    Run("let #10 1\nstop\nlet #10 2\n");
    EXPECT_EQ(StatusText(*form),
              "main program halted: a key or a click on the screen resumes it; \"stop\" returns to the editor");
    QTest::keyClick(form.get(), Qt::Key_A);
    EXPECT_EQ(Registers[10], 2) << "the key resumed the main program";
    EXPECT_EQ(StatusText(*form), "main program ended: \"stop\" returns to the editor");
    form->Rodar->click();
    EXPECT_EQ(StatusText(*form), "click into the text to type");
}

// A text wider than the strip is cut there and whole in the tooltip.
TEST_F(StatusLineTest, ShowsALongTextWholeInItsTooltip) {
    const QString text = "line 1: " + QString(300, u'x');
    form->Status->ShowError(0, QString(300, u'x'));
    EXPECT_EQ(form->Status->FullText(), text);
    EXPECT_LT(form->Status->fontMetrics().horizontalAdvance(form->Status->text()), form->Status->width() + 1);
    EXPECT_TRUE(form->Status->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(form->Status->toolTip(), text);
    form->Status->ShowError(0, "short");
    EXPECT_EQ(form->Status->text(), "line 1: short");
    EXPECT_EQ(form->Status->toolTip(), "");
}
}  // namespace
