// Where the editor's text is kept: a window opened on a script file edits that file and leaves
// "fonte.txt" alone, keeping its text in a recovery copy; a program whose folder cannot be written
// keeps "fonte.txt" in the user's data folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTextCursor>
#include <utility>

#include "QuietErrorBox.h"
#include "TestSupport.h"
#include "app/OpenedFile.h"
#include "app/ScriptFile.h"
#include "files/UserData.h"

namespace {
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// Answers the window's questions as a test says, noting what was asked.
struct Answers {
    Answers() : savedAsk_(AskToSaveChanges), savedOffer_(AskToOpenRecovery) {
        AskToSaveChanges = [this](const QString& file) {
            asked << file;
            return close;
        };
        AskToOpenRecovery = [this](const QString& file, const QString&) {
            offered << file;
            return takeRecovery;
        };
    }
    ~Answers() {
        AskToSaveChanges = savedAsk_;
        AskToOpenRecovery = savedOffer_;
    }
    CloseAnswer close = CloseAnswer::Cancel;
    bool takeRecovery = false;
    QStringList asked, offered;

private:
    decltype(AskToSaveChanges) savedAsk_;
    decltype(AskToOpenRecovery) savedOffer_;
};

class OpenedFileTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        CloseWindow();
        script = dir.filePath("game/game.fnt");
        QDir().mkpath(dir.filePath("game"));
        WriteScriptFile(script, "cls 255\nend");
        WriteAutosave("] the earlier script\r\n");
    }
    // The program started as "kelvo SCRIPT".
    void OpenOn(const QString& path) {
        CloseWindow();
        ResetModuleState();
        form = std::make_unique<TForm1>(QFile::encodeName(path).toStdString());
        form->show();
        form->OpenScriptFile();
    }
    void Type(const QString& text) {
        QTextCursor end(form->Fonte->document());
        end.movePosition(QTextCursor::End);
        end.insertText(text);
    }
    // A close of the window; true when it closed.
    bool Close() {
        const bool closed = form->close();
        if (closed) form.reset();
        return closed;
    }
    QString Recovery() const {
        return QFile::decodeName(RecoveryPath(QFile::encodeName(script).toStdString()).c_str());
    }
    QString script;
};

TEST_F(OpenedFileTest, EditsTheFileAndLeavesFonteTxtAlone) {
    Answers answers;
    OpenOn(script);
    EXPECT_EQ(form->Fonte->toPlainText(), "cls 255\nend");
    EXPECT_TRUE(form->windowTitle().endsWith("game.fnt")) << form->windowTitle().toStdString();
    form->Rodar->click();
    EXPECT_EQ(Registers[3], 0);
    EXPECT_EQ(FileBytes(Recovery()), "cls 255\r\nend") << "run keeps the text in the recovery copy";
    form->Rodar->click();
    EXPECT_TRUE(Close()) << "nothing changed: no question";
    EXPECT_TRUE(answers.asked.isEmpty());
    EXPECT_EQ(ReadAutosave(), "] the earlier script\r\n");
    EXPECT_EQ(FileBytes(script), "cls 255\r\nend");
}

TEST_F(OpenedFileTest, ACloseWithChangesAsks) {
    const struct {
        CloseAnswer answer;
        bool closes;
        QByteArray file;  // the script file afterwards
    } cases[] = {
        {CloseAnswer::Cancel, false, "cls 255\r\nend"},
        {CloseAnswer::Discard, true, "cls 255\r\nend"},
        {CloseAnswer::Save, true, "cls 255\r\nend\r\n] typed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        WriteScriptFile(script, "cls 255\nend");
        Answers answers;
        answers.close = c.answer;
        OpenOn(script);
        Type("\n] typed");
        EXPECT_EQ(Close(), c.closes);
        EXPECT_EQ(answers.asked, QStringList{script});
        EXPECT_EQ(FileBytes(script), c.file);
        EXPECT_EQ(FileBytes(Recovery()), "cls 255\r\nend\r\n] typed") << "the close keeps the text whatever the answer";
        EXPECT_EQ(ReadAutosave(), "] the earlier script\r\n");
        if (form) {
            answers.close = CloseAnswer::Discard;
            EXPECT_TRUE(Close());
        }
    }
}

// A recovery copy newer than the file, with other text, is offered at the next start on the file;
// one declined is kept aside.
TEST_F(OpenedFileTest, ANewerRecoveryCopyIsOffered) {
    for (const bool take : {false, true}) {
        SCOPED_TRACE(take ? "taken" : "declined");
        {
            Answers answers;
            answers.close = CloseAnswer::Discard;
            OpenOn(script);
            Type("\n] lost in a crash");
            form->Rodar->click();
            form->Rodar->click();
            ASSERT_TRUE(Close());
        }
        Answers answers;
        answers.takeRecovery = take;
        answers.close = CloseAnswer::Discard;
        OpenOn(script);
        EXPECT_EQ(answers.offered, QStringList{script});
        EXPECT_EQ(form->Fonte->toPlainText(), take ? "cls 255\nend\n] lost in a crash" : "cls 255\nend");
        EXPECT_EQ(form->Fonte->document()->isModified(), take) << "the copy's text is not saved in the file";
        EXPECT_TRUE(Close());
        EXPECT_EQ(answers.asked.size(), take ? 1 : 0);
        if (!take) EXPECT_EQ(FileBytes(Recovery() + ".declined"), "cls 255\r\nend\r\n] lost in a crash");
    }
    // Once the file holds the same text, there is nothing to offer.
    WriteScriptFile(script, "cls 255\nend\n] lost in a crash");
    Answers answers;
    OpenOn(script);
    EXPECT_TRUE(answers.offered.isEmpty());
}

// A program whose folder cannot be written (a regular file stands for it: not even root can make a
// file in it) keeps "fonte.txt" in the user's data folder, made when first needed, with no error.
TEST_F(OpenedFileTest, AnUnwritableProgramFolderKeepsFonteTxtInTheUserDataFolder) {
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ScopedEnv userData("XDG_DATA_HOME", dir.filePath("data").toUtf8());
    CloseWindow();
    TForm1::ExecutableFolder = dir.filePath("plain");
    OpenWindow();
    QuietErrorBox catcher;
    Run("let #3 7\nend");
    EXPECT_EQ(Registers[3], 7);
    const QString kept = dir.filePath("data/kelvo/fonte.txt");
    EXPECT_EQ(FileBytes(kept), "let #3 7\r\nend");
    form->Rodar->click();
    form->Fonte->setPlainText("] typed");
    EXPECT_TRUE(Close());
    EXPECT_TRUE(catcher.texts.isEmpty()) << catcher.texts.join('|').toStdString();
    EXPECT_EQ(FileBytes(kept), "] typed");
    OpenWindow();
    EXPECT_EQ(form->Fonte->toPlainText(), "] typed");
}

TEST(UserData, FolderFollowsTheXdgRules) {
    const struct {
        const char* xdg;
        const char* home;
        std::string folder;
    } cases[] = {
        {"/x/data", "/home/a", "/x/data/kelvo/"},
        {"/x/data/", "/home/a", "/x/data/kelvo/"},
        {"", "/home/a", "/home/a/.local/share/kelvo/"},
        {"relative/data", "/home/a", "/home/a/.local/share/kelvo/"},  // a relative one is ignored
    };
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(UserDataFolder(), c.folder) << c.xdg;
    }
}
}  // namespace

namespace {
// The caption names the script file last loaded or saved.
TEST_F(OpenedFileTest, TheCaptionNamesTheFileLastLoadedOrSaved) {
    OpenWindow();
    EXPECT_EQ(form->windowTitle(), "Kelvo  -  v1.4  -  scripting workbench");
    ChooseInDialog(form->Bload, "Carreg", script);
    EXPECT_EQ(form->windowTitle(), "Kelvo  -  v1.4  -  game.fnt");
    ChooseInDialog(form->Bsave, "Gravar", dir.filePath("copy.fnt"));
    EXPECT_EQ(form->windowTitle(), "Kelvo  -  v1.4  -  copy.fnt");
}

// An installed program's first start, with no "fonte.txt" anywhere yet, shows Kelvo's hello.fnt.
TEST_F(OpenedFileTest, AFirstStartShowsHelloFnt) {
    QDir().mkpath(dir.filePath("usr/bin"));
    QDir().mkpath(dir.filePath("usr/share/kelvo/examples/kit"));
    WriteScriptFile(dir.filePath("usr/share/kelvo/examples/hello.fnt"), "] hello\ncls 255");
    TForm1::ExecutableFolder = dir.filePath("usr/bin");
    OpenWindow();
    EXPECT_EQ(form->Fonte->toPlainText(), "] hello\ncls 255");
    form->Fonte->setPlainText("] mine");
    CloseWindow();
    OpenWindow();
    EXPECT_EQ(form->Fonte->toPlainText(), "] mine") << "once a script is kept, it is what the next start shows";
}
}  // namespace
