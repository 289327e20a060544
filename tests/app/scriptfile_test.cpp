// Script files and "fonte.txt": line breaks, the Windows-1252 code page, damaged or huge files, and
// a "fonte.txt" that cannot be written at close.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTextDocument>

#include <csignal>
#include <cstdio>

#include "QuietErrorBox.h"
#include "TestSupport.h"
#include "app/ScriptFile.h"

namespace {
QByteArray Bytes(const char* s) { return QByteArray(s); }

QByteArray HighBytes() {
    QByteArray bytes;
    for (int b = 0x80; b <= 0xFF; ++b) bytes.append(static_cast<char>(b));
    return bytes;
}

// Every byte but the two line breaks, then line breaks of each kind.
QByteArray AllCharacterBytes() {
    QByteArray bytes;
    for (int b = 1; b <= 0xFF; ++b)
        if (b != '\r' && b != '\n') bytes.append(static_cast<char>(b));
    return bytes + "\r\n" + HighBytes() + "\r\nend\r\n";
}

TEST(ScriptFileText, DecodesEveryKindOfLineBreak) {
    // clang-format off
    const std::pair<QByteArray, QString> cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},   {"a\nb\n", "a\nb\n"},     {"a\rb\r", "a\nb\n"},
        {"a\r\nb", "a\nb"},         {"a\r\r\nb", "a\n\nb"},   {"a\n\rb", "a\n\nb"},
        {"\r\n\r\n", "\n\n"},       {"\r", "\n"},             {"", ""},
        {"a\r\n\nb\r\rc", "a\n\nb\n\nc"},
    };
    // clang-format on
    for (const auto& [bytes, text] : cases) EXPECT_EQ(DecodeScript(bytes), text) << bytes.toStdString();
}

TEST(ScriptFileText, EncodesBreaksAsCrLfAndAddsNothing) {
    // clang-format off
    const std::pair<QString, QByteArray> cases[] = {
        {"", ""},          {"a", "a"},           {"a\n", "a\r\n"},       {"a\nb", "a\r\nb"},
        {"a\n\n", "a\r\n\r\n"}, {"\n", "\r\n"}, {"cls 255\nend", "cls 255\r\nend"},
        {QString::fromUtf16(u"a\u2029b"), "a\r\nb"},        // a paragraph break inside the editor's document
        {QString::fromUtf16(u"\u4E2D\u6587"), "??"},       // characters the code page lacks
        {QString::fromUtf8("\xF0\x9F\x98\x80!"), "?!"},  // one character outside the BMP, one '?'
        {QString::fromUtf16(u"\u20AC\u2122\u0178"), "\x80\x99\x9F"},
    };
    // clang-format on
    for (const auto& [text, bytes] : cases) EXPECT_EQ(EncodeScript(text), bytes) << text.toStdString();
}

TEST(ScriptFileText, RoundTripsKeepEveryByte) {
    for (const QByteArray& bytes :
         {Bytes("a\r\nb\r\n"), Bytes("a\r\nb"), Bytes("\r\n\r\n"), HighBytes(), AllCharacterBytes()}) {
        EXPECT_EQ(EncodeScript(DecodeScript(bytes)), bytes) << bytes.toStdString();
    }
    // LF and CR alone come back as CR LF.
    EXPECT_EQ(EncodeScript(DecodeScript("a\nb\rc\n")), "a\r\nb\r\nc\r\n");
    // The interpreter sees the same characters, one byte each.
    EXPECT_EQ(InterpreterText(DecodeScript(HighBytes() + "\r\nx")), (HighBytes() + "\nx").toStdString());
}

class ScriptFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(name); }
    QByteArray Contents(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
};

TEST_F(ScriptFiles, WriteAndReadBackThroughTheDisk) {
    // clang-format off
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"a\r\nb\r\n", "a\r\nb\r\n"}, {"a\nb\n", "a\r\nb\r\n"}, {"a\rb", "a\r\nb"},
        {"", ""},                     {HighBytes(), HighBytes()}, {AllCharacterBytes(), AllCharacterBytes()},
    };
    // clang-format on
    for (const auto& [input, written] : cases) {
        const QString in = Path("in.fnt"), out = Path("out.fnt");
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(input);
        f.close();
        const QString text = ReadScriptFile(in);
        WriteScriptFile(out, text);
        EXPECT_EQ(Contents(out), written) << input.toStdString();
        EXPECT_EQ(ReadScriptFile(out), text);
    }
}

TEST_F(ScriptFiles, ReplacesAnExistingFileWhole) {
    WriteScriptFile(Path("s.fnt"), "a much longer text than the next one\n");
    WriteScriptFile(Path("s.fnt"), "short");
    EXPECT_EQ(Contents(Path("s.fnt")), "short");
}

TEST_F(ScriptFiles, FailuresNameTheFile) {
    QFile plain(Path("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QDir(dir.path()).mkdir("folder");
    const struct {
        QString path;
        bool write;
        QString message;
    } cases[] = {
        {Path("missing.fnt"), false, "Cannot open file " + Path("missing.fnt")},
        {Path("folder"), false, "Cannot open file " + Path("folder")},
        {Path("plain/x.fnt"), false, "Cannot open file " + Path("plain/x.fnt")},
        {Path("plain/x.fnt"), true, "Cannot create file " + Path("plain/x.fnt")},
        {Path("folder"), true, "Cannot create file " + Path("folder")},
        {Path("no/such/x.fnt"), true, "Cannot create file " + Path("no/such/x.fnt")},
    };
    for (const auto& c : cases) {
        try {
            if (c.write) WriteScriptFile(c.path, "text");
            else ReadScriptFile(c.path);
            ADD_FAILURE() << "no error for " << c.path.toStdString();
        } catch (const ScriptError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), c.message);
        }
    }
    EXPECT_TRUE(QFileInfo(Path("folder")).isDir());
}

// One limit for reading and writing: a file of exactly MaxScriptFileBytes bytes goes to the disk and
// comes back; one byte more is refused before anything is written, so the old file stays whole.
// Each line break costs two bytes in the file.
TEST_F(ScriptFiles, TheSizeLimitHoldsForWritingAsForReading) {
    const qint64 limit = MaxScriptFileBytes;
    const QString tooLarge =
        "Cannot create file " + Path("s.fnt") + ": a script file may hold at most " + QString::number(limit) + " bytes";
    const struct {
        const char* what;
        QString text;
        bool fits;
    } cases[] = {
        {"just under", QString(limit - 1, u'x'), true},
        {"at the limit", QString(limit, u'x'), true},
        {"at the limit with breaks", QString(limit - 4, u'x') + "\n\n", true},
        {"one over", QString(limit + 1, u'x'), false},
        {"one over by a break", QString(limit - 1, u'x') + "\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool interpreterText : {false, true}) {
            QFile old(Path("s.fnt"));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("old");
            old.close();
            try {
                if (interpreterText) WriteInterpreterText(Path("s.fnt"), InterpreterText(c.text));
                else WriteScriptFile(Path("s.fnt"), c.text);
                EXPECT_TRUE(c.fits) << "written";
                EXPECT_EQ(ReadScriptFile(Path("s.fnt")), c.text);
            } catch (const ScriptError& e) {
                EXPECT_FALSE(c.fits) << e.what();
                EXPECT_EQ(QString::fromUtf8(e.what()), tooLarge);
                EXPECT_EQ(Contents(Path("s.fnt")), "old");
            }
        }
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"s.fnt"})) << "no temporary file left";
}

// The autosave file through the real window: loaded by FormCreate, written by FormDestroy.
class AutosaveFile : public FormTest {
protected:
    // Closes the window, puts `bytes` into "fonte.txt" and starts again.
    void RestartWith(const QByteArray& bytes) {
        CloseWindow();
        WriteAutosave(bytes);
        OpenWindow();
    }
    QByteArray EditorBytes() const { return EncodeScript(form->Fonte->document()->toRawText()); }
};

TEST_F(AutosaveFile, Windows1252BytesSurviveLoadAndSave) {
    const QByteArray bytes = AllCharacterBytes();
    RestartWith(bytes);
    EXPECT_EQ(EditorBytes(), bytes);
    CloseWindow();
    EXPECT_EQ(ReadAutosave(), bytes);
}

TEST_F(AutosaveFile, TheEditorKeepsEveryCharacterOfTheCodePage) {
    // 0xA0 (no-break space) and the others must not be turned into something else by the editor.
    for (const QByteArray& bytes : {HighBytes(), Bytes("\xA0\xA0 \xA0"), AllCharacterBytes()}) {
        form->Fonte->setPlainText(DecodeScript(bytes));
        EXPECT_EQ(EncodeScript(form->Fonte->document()->toRawText()), bytes) << bytes.toHex().toStdString();
    }
}

TEST_F(AutosaveFile, LineBreaksOfAnyKindAreWrittenAsCrLf) {
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"cls 255\r\nend\r\n", "cls 255\r\nend\r\n"},
        {"cls 255\nend\n", "cls 255\r\nend\r\n"},
        {"cls 255\rend", "cls 255\r\nend"},
        {"a\n\n\n", "a\r\n\r\n\r\n"},
    };
    for (const auto& [input, output] : cases) {
        RestartWith(input);
        CloseWindow();
        EXPECT_EQ(ReadAutosave(), output) << input.toStdString();
        OpenWindow();
    }
}

struct BadFile {
    const char* name;
    QByteArray bytes;
};

std::vector<BadFile> BadFiles() {
    QByteArray nul("cls 255\r\nab\0cd\r\n\0\0\0\r\nend\r\n", 26);
    QByteArray noise;
    uint32_t x = 12345;
    for (int i = 0; i < 200'000; ++i) {
        x = x * 1103515245u + 12345u;
        noise.append(static_cast<char>(x >> 24));
    }
    QByteArray manyLines;
    for (int i = 0; i < 100'000; ++i) manyLines += "add #10 1\r\n";
    QByteArray longLine(1'000'000, 'x');
    longLine += "\r\nend\r\n";
    QByteArray invalidUtf8("\xC3\x28\xE2\x82\xFF\xFE\xC0\xAF\xED\xA0\x80\x81\x8D\x8F\x90\x9D\r\n", 18);
    return {{"NUL bytes", nul},
            {"random bytes", noise},
            {"invalid UTF-8 and undefined code points", invalidUtf8},
            {"100,000 lines", manyLines},
            {"a 1 MB line", longLine}};
}

// The bytes a file should be saved as once loaded: every break as CR LF, every other byte kept.
QByteArray WithCrLf(const QByteArray& bytes) { return EncodeScript(DecodeScript(bytes)); }

// Damaged or huge files load, run and save without a crash or hang; the times are printed.
TEST_F(AutosaveFile, DamagedAndHugeFilesLoadRunAndSave) {
    for (const BadFile& f : BadFiles()) {
        SCOPED_TRACE(f.name);
        CloseWindow();
        WriteAutosave(f.bytes);
        QElapsedTimer clock;
        clock.start();
        OpenWindow();
        const qint64 load = clock.restart();
        {
            QuietErrorBox catcher;  // a random script may fail somewhere; that must not block
            form->Rodar->click();
        }
        const qint64 run = clock.restart();
        form->Rodar->click();
        const QByteArray inEditor = EditorBytes();
        CloseWindow();
        const qint64 save = clock.restart();
        std::printf("[ timing ] %-40s %8lld bytes: load %lld ms, run %lld ms, save %lld ms\n", f.name,
                    static_cast<long long>(f.bytes.size()), static_cast<long long>(load), static_cast<long long>(run),
                    static_cast<long long>(save));
        RecordProperty(std::string(f.name) + " load ms", static_cast<int>(load));
        EXPECT_EQ(ReadAutosave(), inEditor);
        EXPECT_EQ(inEditor, WithCrLf(f.bytes));
        OpenWindow();
    }
}

TEST_F(AutosaveFile, TheHundredThousandLinesRunAsAScript) {
    QByteArray manyLines;
    for (int i = 0; i < 100'000; ++i) manyLines += "add #10 1\r\n";
    RestartWith(manyLines);
    form->Rodar->click();
    EXPECT_EQ(Registers[10], 100'000);
    EXPECT_EQ(NextLine, 100'001);
}

// Writing "fonte.txt" fails at close: the error box names the file, and an old file stays whole.
TEST_F(AutosaveFile, UnwritableAutosaveReportsAndKeepsTheOldFile) {
    // An old "fonte.txt" and a write that fails part way: a file size limit stops even root.
    CloseWindow();
    WriteAutosave("old script\r\nend\r\n");
    OpenWindow();
    ASSERT_EQ(form->Fonte->toPlainText(), "old script\nend\n");
    form->Fonte->setPlainText(QString(100'000, u'x'));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QStringList boxes;
    {
        QuietErrorBox catcher;
        CloseWindow();
        boxes = catcher.texts;
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], "Cannot create file " + dir.filePath("fonte.txt") + ".");
    EXPECT_EQ(ReadAutosave(), "old script\r\nend\r\n");
    // No half-written file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"fonte.txt"}));
    // The next start loads the old file.
    OpenWindow();
    EXPECT_EQ(form->Fonte->toPlainText(), "old script\nend\n");
}

// "load" replaces the editor's text as one step of its undo: Ctrl+Z brings the old text back whole.
TEST_F(AutosaveFile, LoadCanBeUndoneInOneStep) {
    const QString name = dir.filePath("other.fnt");
    WriteScriptFile(name, "cls 0\nend\n");
    form->Fonte->setPlainText("first line");
    form->Fonte->appendPlainText("typed, not saved");
    const QString before = form->Fonte->toPlainText();
    ChooseInDialog(form->Bload, "Carreg", name);
    ASSERT_EQ(form->Fonte->toPlainText(), "cls 0\nend\n");
    QTest::keyClick(form->Fonte, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->Fonte->toPlainText(), before);
    QTest::keyClick(form->Fonte, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(form->Fonte->toPlainText(), "cls 0\nend\n");
}
}  // namespace
