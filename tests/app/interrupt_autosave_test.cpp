// The script is never lost: "run" writes "fonte.txt" before the script can loop, a write that fails
// is shown while the text can still be saved elsewhere and leaves the old file whole, script files
// beyond the size limit, pipes and devices are refused without a hang, and a "fonte.txt" that
// could not be read is never written over.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cerrno>
#include <cstring>

#include "EventsTestSupport.h"
#include "InterruptSupport.h"
#include "TestSupport.h"
#include "app/ScriptFile.h"

namespace {
class Autosave : public FormTest {};

TEST_F(Autosave, RunWritesTheScriptBeforeItRuns) {
    const struct {
        const char* what;
        QString script;
        bool endless;  // read the file while the script runs, then stop it
    } cases[] = {
        {"a script that ends", "cls 255\nend\n", false},
        {"an empty editor", "", false},
        {"an endless loop", "let #1 0\n:a\nadd #1 1\ngoto a", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QuietErrorBox catcher;
        WriteAutosave("old text");
        QByteArray duringRun = "not read";
        if (c.endless)
            QTimer::singleShot(0, form.get(), [&] {
                duringRun = ReadAutosave();
                PostCtrlC(form.get());
            });
        {
            Deadline deadline(c.what, 30);
            Run(c.script);
        }
        EXPECT_EQ(ReadAutosave(), EncodeScript(c.script));
        if (c.endless) {
            EXPECT_EQ(duringRun, EncodeScript(c.script));
        }
        EXPECT_TRUE(catcher.texts.isEmpty());
        if (form->Rodar->text() == "stop") form->Rodar->click();
    }
}

// A failed write of "fonte.txt" is shown while it can be acted on: at "run", before the first line
// runs (the run goes on after the box); at close, with the window still open; closing again quits.
TEST_F(Autosave, AFailedAutosaveIsReportedWhileTheTextCanBeSaved) {
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    CloseWindow();
    // No file can be made in a regular file: neither beside the program nor in the user's folder.
    TForm1::ExecutableFolder = dir.filePath("plain");
    ScopedEnv userData("XDG_DATA_HOME", dir.filePath("plain").toUtf8());
    OpenWindow();
    const QString message = "Cannot create file " + dir.filePath("plain/kelvo/fonte.txt") + ".";
    {
        QuietErrorBox box;
        int32_t registerWhileShown = -1;
        box.whileShown = [&] { registerWhileShown = Registers[3]; };
        Run("let #3 7\nend");
        EXPECT_EQ(box.texts, QStringList{message});
        EXPECT_EQ(registerWhileShown, 0) << "the box comes before the first line";
        EXPECT_EQ(Registers[3], 7) << "the run goes on once the box is closed";
        form->Rodar->click();
    }
    {
        QuietErrorBox catcher;
        form->close();
        ASSERT_EQ(catcher.texts.size(), 1);
        EXPECT_EQ(catcher.texts[0], message);
        EXPECT_TRUE(form->isVisible()) << "the window stays open so that the text can be saved elsewhere";
        form->close();
        EXPECT_FALSE(form->isVisible());
        CloseWindow();
        EXPECT_EQ(catcher.texts.size(), 1) << "closing again quits without a second box";
    }
    TForm1::ExecutableFolder = dir.path();
    OpenWindow();
}

// A tmpfs of 64 KiB of its own, mounted over a folder: a real full or read-only file system.
// Only root may mount; elsewhere the test is skipped.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const QString& folder) : path_(folder.toStdString()) {
        QDir().mkpath(folder);
        mounted_ = ::mount("kelvo-test", path_.c_str(), "tmpfs", 0, "size=64k,mode=0755") == 0;
        if (!mounted_) error_ = std::strerror(errno);
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }
    bool MakeReadOnly() {
        return ::mount("kelvo-test", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
    }
    // Writes a filler file until the file system refuses more.
    bool Fill() {
        const int fd = ::open((path_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return false;
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {}
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }

private:
    std::string path_;
    std::string error_;
    bool mounted_ = false;
};

// Writes that fail on a read-only and on a full file system: the old "fonte.txt" stays whole and
// no temporary file is left, whether the script file is saved directly, by "run" or at close.
TEST_F(Autosave, FailedWritesLeaveTheOldFileWhole) {
    const QByteArray old = "old script\r\nend\r\n";
    const QString longText = QString("add #1 1\n").repeated(20'000);  // 180 KB: more than fits
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only file system" : "full file system");
        CloseWindow();
        const QString folder = dir.filePath(readOnly ? "readonly" : "full");
        SmallFileSystem fs(folder);
        if (!fs.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << fs.Error();
        const QString path = folder + "/fonte.txt";
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(old), old.size());
        }
        ASSERT_TRUE(readOnly ? fs.MakeReadOnly() : fs.Fill());
        const QStringList before = QDir(folder).entryList(QDir::Files);
        // A read-only program folder sends "fonte.txt" to the user's folder: there it fails too.
        ScopedEnv userData("XDG_DATA_HOME", folder.toUtf8());
        const QString autosave = readOnly ? folder + "/kelvo/fonte.txt" : path;

        try {
            WriteScriptFile(path, longText);
            ADD_FAILURE() << "the write did not fail";
        } catch (const ScriptError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), "Cannot create file " + path);
        }
        TForm1::ExecutableFolder = folder;
        OpenWindow();
        EXPECT_EQ(form->Fonte->toPlainText(), "old script\nend\n");
        form->Fonte->setPlainText(longText);
        QuietErrorBox catcher;
        form->Rodar->click();
        EXPECT_EQ(Registers[1], 20'000);
        CloseWindow();
        ASSERT_EQ(catcher.texts.size(), 2) << "at run and at close";
        EXPECT_EQ(catcher.texts[0], "Cannot create file " + autosave + ".");
        EXPECT_EQ(catcher.texts[1], "Cannot create file " + autosave + ".");

        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), old);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), before);
        TForm1::ExecutableFolder = dir.path();
        OpenWindow();
    }
}

TEST_F(Autosave, ScriptFilesBeyondTheLimitPipesAndDevicesAreRefused) {
    const QString atLimit = dir.filePath("limit.fnt"), over = dir.filePath("over.fnt");
    const QString fifo = dir.filePath("pipe.fnt");
    {
        QFile f(atLimit);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(MaxScriptFileBytes));  // NUL bytes
        QFile g(over);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        ASSERT_TRUE(g.resize(MaxScriptFileBytes + 1));
    }
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0644), 0);
    EXPECT_EQ(ReadScriptFile(atLimit).size(), MaxScriptFileBytes);
    const struct {
        QString path;
        QString message;
    } refused[] = {
        {over, "Cannot open file " + over + ": a script file may hold at most 16777216 bytes"},
        {fifo, "Cannot open file " + fifo},
        {"/dev/zero", "Cannot open file /dev/zero"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.path.toStdString());
        Deadline deadline("reading a file that must be refused", 30);
        try {
            ReadScriptFile(r.path);
            ADD_FAILURE() << "read";
        } catch (const ScriptError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), r.message);
        }
    }
}

// A "fonte.txt" that is there but cannot be read holds someone's script: the user is told at
// startup, and neither "run" nor a close writes the editor over it; with text in the editor, the
// first close is refused with a box (so the text can be saved elsewhere) and the second quits.
// Only a save over the file on purpose replaces it.
TEST_F(Autosave, AnUnreadableAutosaveIsKeptUntilTheUserSavesOverIt) {
    const QString path = dir.filePath("fonte.txt");
    const auto startWithUnreadable = [&] {
        CloseWindow();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(f.resize(MaxScriptFileBytes + 1));
        f.close();
        QuietErrorBox catcher;
        OpenWindow();
        HandleEventsFor(100);
        ASSERT_EQ(catcher.texts.size(), 1);
        EXPECT_EQ(catcher.texts[0],
                  "Cannot open file " + path +
                      ": a script file may hold at most 16777216 bytes. "
                      "The file is kept: Kelvo will not write over it until you save over it yourself.");
        EXPECT_EQ(form->Fonte->toPlainText(), "");
    };
    startWithUnreadable();
    {
        QuietErrorBox catcher;
        form->Rodar->click();  // an empty editor: the button only turns
        form->Rodar->click();
        Run("let #3 7\nend");
        EXPECT_EQ(Registers[3], 7);
        EXPECT_TRUE(catcher.texts.isEmpty()) << "told once, at startup";
        form->Rodar->click();
        form->close();
        ASSERT_EQ(catcher.texts.size(), 1);
        EXPECT_EQ(catcher.texts[0], "Cannot create file " + path +
                                        ": it could not be read at startup and is kept; use \"save\" to keep the "
                                        "editor's text.");
        EXPECT_TRUE(form->isVisible()) << "the first close is refused";
        form->close();
        EXPECT_FALSE(form->isVisible()) << "the second quits";
        CloseWindow();
        EXPECT_EQ(catcher.texts.size(), 1);
    }
    EXPECT_EQ(QFileInfo(path).size(), MaxScriptFileBytes + 1) << "the old file is whole";

    // An empty editor closes without a word, the file still kept.
    startWithUnreadable();
    form->close();
    EXPECT_FALSE(form->isVisible());
    CloseWindow();
    EXPECT_EQ(QFileInfo(path).size(), MaxScriptFileBytes + 1);

    // Saving over it on purpose replaces it, and from then on the autosave writes as usual.
    startWithUnreadable();
    form->Fonte->setPlainText("cls 255\nend");
    ChooseInDialog(form->Bsave, "Gravar", path);
    EXPECT_EQ(ReadAutosave(), "cls 255\r\nend");
    form->Fonte->setPlainText("cls 0\nend");
    CloseWindow();
    EXPECT_EQ(ReadAutosave(), "cls 0\r\nend");
}
}  // namespace
