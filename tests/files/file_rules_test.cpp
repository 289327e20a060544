// The file rules without a toolkit: the command line reads a script file into exactly the text that
// the window's editor gives the interpreter, and crash-safe writes keep links, permissions and the
// old file whole.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "ScriptError.h"
#include "app/ScriptFile.h"
#include "files/SafeFile.h"
#include "files/ScriptBytes.h"
#include "files/TemporaryFiles.h"
#include "graphics/Bitmap.h"
#include "media/BmpFile.h"

namespace {
namespace fs = std::filesystem;

// What the window makes of a file's bytes: decoded for the editor, then encoded for the interpreter.
std::string ThroughTheWindow(const std::string& bytes) {
    return InterpreterText(DecodeScript(QByteArray::fromStdString(bytes)));
}

TEST(ScriptBytes, TheCommandLineReadsWhatTheWindowRuns) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    // clang-format off
    const std::pair<std::string, std::string> cases[] = {
        {"a\r\nb\r\n", "a\nb\n"}, {"a\nb", "a\nb"},     {"a\rb\r", "a\nb\n"},    {"a\r\r\nb", "a\n\nb"},
        {"a\n\rb", "a\n\nb"},     {"\r", "\n"},        {"", ""},                {std::string("x\0y", 3), std::string("x\0y", 3)},
        {"\x80\x81\x9F\xFF", "\x80\x81\x9F\xFF"},
    };
    // clang-format on
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(ScriptTextFromFileBytes(bytes), text);
        EXPECT_EQ(ThroughTheWindow(bytes), text);
    }
    // Every byte, and every byte after a carriage return.
    std::string mixed = everyByte;
    for (int b = 0; b < 256; ++b) mixed += std::string("\r") + static_cast<char>(b);
    EXPECT_EQ(ScriptTextFromFileBytes(mixed), ThroughTheWindow(mixed));
}

class SafeFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string Path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::size_t Entries() const { return std::distance(fs::directory_iterator(dir.path().toStdString()), {}); }
};

TEST_F(SafeFiles, WritingThroughALinkReplacesItsTargetAndKeepsTheLink) {
    fs::create_directory(Path("real"));
    WriteFileSafely(Path("real/t.txt"), "old");
    fs::create_symlink("real/t.txt", Path("link"));
    fs::create_symlink("link", Path("link2"));
    WriteFileSafely(Path("link2"), "new");
    EXPECT_TRUE(fs::is_symlink(Path("link2")));
    EXPECT_TRUE(fs::is_symlink(Path("link")));
    EXPECT_EQ(Contents(Path("real/t.txt")), "new");
    // A link to a file not made yet makes it.
    fs::create_symlink("real/later.txt", Path("dangling"));
    WriteFileSafely(Path("dangling"), "made");
    EXPECT_EQ(Contents(Path("real/later.txt")), "made");
}

TEST_F(SafeFiles, AReplacedFileKeepsItsPermissionsANewOneTheUmasks) {
    WriteFileSafely(Path("p"), "1");
    fs::permissions(Path("p"), fs::perms(0640));
    WriteFileSafely(Path("p"), "2");
    EXPECT_EQ(fs::status(Path("p")).permissions(), fs::perms(0640));
    const mode_t old = ::umask(027);
    WriteFileSafely(Path("q"), "1");
    ::umask(old);
    EXPECT_EQ(fs::status(Path("q")).permissions(), fs::perms(0640));
}

TEST_F(SafeFiles, NothingReachesTheFileBeforeCommit) {
    WriteFileSafely(Path("f"), "whole old text");
    {
        SafeFile file(Path("f"));
        ASSERT_TRUE(file.Write("new", 3));
        EXPECT_EQ(Contents(Path("f")), "whole old text");
        EXPECT_EQ(Entries(), 2u) << "the temporary file beside it";
    }
    EXPECT_EQ(Contents(Path("f")), "whole old text") << "no commit: the old file stays";
    EXPECT_EQ(Entries(), 1u) << "and the temporary file is gone";
    SafeFile file(Path("f"));
    file.Write("GIF89a\1\0\1\0rest", 14);
    file.WriteAt(6, "\x10\x02", 2);
    file.Commit();
    EXPECT_EQ(Contents(Path("f")), std::string("GIF89a\x10\x02\1\0rest", 14));
}

TEST_F(SafeFiles, AFailureAnywhereIsReportedAtCommitAndLeavesTheOldFile) {
    WriteFileSafely(Path("f"), "old");
    SafeFile file(Path("f"));
    file.Write("new", 3);
    file.MarkFailed();
    EXPECT_FALSE(file.Write("more", 4));
    try {
        file.Commit();
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + Path("f"));
    }
    EXPECT_EQ(Contents(Path("f")), "old");
    EXPECT_EQ(Entries(), 1u);
}

// An end at once (a second close signal) removes the temporary files of the writes under way, and
// neither a file already written nor the old file that a write would replace.
TEST_F(SafeFiles, AnEndAtOnceRemovesOnlyTheTemporaryFilesOfWritesUnderWay) {
    WriteFileSafely(Path("f"), "old");
    SafeFile written(Path("g"));
    written.Write("g", 1);
    written.Commit();
    SafeFile underWay(Path("f"));
    underWay.Write("new", 3);
    ASSERT_EQ(Entries(), 3u);
    RemoveTemporaryFiles();
    EXPECT_EQ(Entries(), 2u);
    EXPECT_EQ(Contents(Path("f")), "old");
    EXPECT_EQ(Contents(Path("g")), "g");
}

// Past the file-size limit (ulimit -f) a write fails as on a full disk: the process lives on, the
// error names the file, the old file stays whole and no temporary file is left. In a child process,
// which alone has the limit.
TEST_F(SafeFiles, AWritePastTheFileSizeLimitFailsLikeAnyOther) {
    Bitmap picture;
    picture.SetSize(256, 256);  // 192 KiB and more as a BMP
    const struct {
        const char* what;
        std::function<void(const std::string&)> write;
    } cases[] = {
        {"one block", [](const std::string& p) { WriteFileSafely(p, std::string(100'000, 'x')); }},
        {"piece by piece",
         [](const std::string& p) {
             SafeFile file(p);
             for (int i = 0; i < 100 && file.Write("0123456789012345678901234567890123456789", 40); ++i) {}
             file.Commit();
         }},
        {"a picture", [&picture](const std::string& p) { SaveBmpFile(p, picture, 24); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileSafely(Path("f"), "old");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            IgnoreFileSizeSignal();  // as the program's start does
            const rlimit noCore{0, 0}, small{1024, 1024};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::setrlimit(RLIMIT_FSIZE, &small);
            try {
                c.write(Path("f"));
            } catch (const ScriptError& e) {
                ::_exit(std::string(e.what()) == "Cannot create file " + Path("f") ? 0 : 2);
            }
            ::_exit(1);  // no error
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error; 2: another error";
        EXPECT_EQ(Contents(Path("f")), "old");
        EXPECT_EQ(Entries(), 1u) << "a temporary file is left";
    }
}
}  // namespace
