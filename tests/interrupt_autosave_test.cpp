// The script is never lost: "run" writes "fonte.txt" before the script can loop (silently), a
// write that fails on a read-only or a full file system leaves the old file whole, and script
// files beyond the size limit, pipes and devices are refused without a hang.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BoxCatcher.h"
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
        BoxCatcher catcher;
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
        if (c.endless) EXPECT_EQ(duringRun, EncodeScript(c.script));
        EXPECT_TRUE(catcher.boxes.empty());
        if (form->Rodar->text() == "stop") form->Rodar->click();
    }
}

// The write at "run" fails without a word; the write at close reports as it always did.
TEST_F(Autosave, AFailedWriteAtRunIsReportedOnlyAtClose) {
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    CloseWindow();
    TForm1::ExecutableFolder = dir.filePath("plain");  // no file can be made in a regular file
    OpenWindow();
    BoxCatcher catcher;
    Run("let #3 7\nend");
    EXPECT_EQ(Registers[3], 7);
    EXPECT_TRUE(catcher.boxes.empty());
    CloseWindow();
    ASSERT_EQ(catcher.boxes.size(), 1u);
    EXPECT_EQ(catcher.boxes[0].text, "Cannot create file " + dir.filePath("plain/fonte.txt") + ".");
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
        while (::write(fd, block.data(), block.size()) > 0) {
        }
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
        BoxCatcher catcher;
        form->Rodar->click();
        EXPECT_EQ(Registers[1], 20'000);
        EXPECT_TRUE(catcher.boxes.empty());
        CloseWindow();
        ASSERT_EQ(catcher.boxes.size(), 1u);
        EXPECT_EQ(catcher.boxes[0].text, "Cannot create file " + path + ".");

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
    // At startup an oversized "fonte.txt" gives an empty editor, like any file that cannot be read.
    CloseWindow();
    ASSERT_TRUE(QFile::remove(dir.filePath("fonte.txt")) || !QFile::exists(dir.filePath("fonte.txt")));
    ASSERT_TRUE(QFile::copy(over, dir.filePath("fonte.txt")));
    BoxCatcher catcher;
    OpenWindow();
    EXPECT_EQ(form->Fonte->toPlainText(), "");
    EXPECT_TRUE(catcher.boxes.empty());
}
// A "fonte.txt" that could not be loaded is not replaced by the empty editor, neither at "run" nor
// at close; once the user puts text in the editor, that text is written as usual.
TEST_F(Autosave, AnUnloadableAutosaveIsKeptUntilTheEditorGetsText) {
    const QString path = dir.filePath("fonte.txt");
    CloseWindow();
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(f.resize(MaxScriptFileBytes + 1));
    }
    OpenWindow();
    ASSERT_EQ(form->Fonte->toPlainText(), "");
    form->Rodar->click();  // an empty editor: the button only turns
    form->Rodar->click();
    CloseWindow();
    EXPECT_EQ(QFileInfo(path).size(), MaxScriptFileBytes + 1) << "the old file is whole";

    OpenWindow();
    form->Fonte->setPlainText("cls 255\nend");
    CloseWindow();
    EXPECT_EQ(ReadAutosave(), "cls 255\r\nend");
}
}  // namespace
