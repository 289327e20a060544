// kelvo --check: every finding as SCRIPT:LINE:COLUMN: text, pictures looked up in the script's own
// folder as a run would, and the exit status that linters give.
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "WorkingFolder.h"
#include "cli/CheckRun.h"

namespace {
void Write(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(CheckCommand, PrintsEachFindingAndExitsAsLintersDo) {
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString() + "/";
    Write(root + "game/bad.fnt", "cls 255\r\ngoto nowhere\r\nshape 1 \"ball\"\r\nshape 2 \"rock\"\r\n");
    Write(root + "game/ball.bmp", "BM");  // there, whatever it holds: the check asks only that
    Write(root + "good.fnt", "cls 255\r\nend\r\n");
    const struct {
        std::vector<std::string> scripts;
        int status;
        std::string out, err;
    } cases[] = {
        {{root + "good.fnt"}, 0, "", ""},
        {{root + "game/bad.fnt", root + "good.fnt"},
         1,
         root + "game/bad.fnt:2:6: no label \"nowhere\" in the script\n" + root +
             "game/bad.fnt:4:9: no picture file \"rock.bmp\" in the working folder, the script's folder or Kelvo's "
             "examples\n",
         ""},
        {{root + "missing.fnt", root + "good.fnt"}, 2, "", "kelvo: Cannot open file " + root + "missing.fnt.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scripts.front());
        Options options;
        options.mode = Options::Mode::Check;
        options.checked = c.scripts;
        std::ostringstream out, err;
        EXPECT_EQ(RunCheck(options, out, err), c.status);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), c.err);
    }
}

// A working folder deeper than the system lets a path name: the script's folder is entered by the
// path as given, so that its pictures are looked up beside it, not in the working folder.
TEST(CheckCommand, FindsPicturesBesideAScriptBelowAFolderTooDeepToName) {
    const WorkingFolder top;
    // Folders made and entered one by one, and removed the same way: their paths are too long to name.
    struct Deep {
        const std::string step = std::string(250, 'd');
        int depth = 0;
        ~Deep() {
            std::filesystem::remove_all("game");
            std::filesystem::remove("above.bmp");
            for (; depth > 0; --depth)
                if (::chdir("..") != 0 || ::rmdir(step.c_str()) != 0) return;
        }
    } deep;
    while (deep.depth * (deep.step.size() + 1) <= PATH_MAX) {
        ASSERT_EQ(::mkdir(deep.step.c_str(), 0700), 0);
        ASSERT_EQ(::chdir(deep.step.c_str()), 0);
        ++deep.depth;
    }
    Write("game/s.fnt", "shape 1 \"beside\"\r\nshape 2 \"above\"\r\n");
    Write("game/beside.bmp", "BM");
    std::ofstream("above.bmp") << "BM";  // in the working folder, not the script's
    Options options;
    options.mode = Options::Mode::Check;
    options.checked = {"game/s.fnt"};
    std::ostringstream out, err;
    EXPECT_EQ(RunCheck(options, out, err), 1);
    EXPECT_EQ(out.str(),
              "game/s.fnt:2:9: no picture file \"above.bmp\" in the working folder, the script's folder or Kelvo's "
              "examples\n");
    EXPECT_EQ(err.str(), "");
}
// Makes the system call `call` fail with EACCES for the rest of this process.
bool Refuse(long call) {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(call), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EACCES),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// A script's folder that cannot be entered is named as such, and the other scripts are checked; a
// working folder that cannot be returned to stops the check, as later scripts would be looked at
// from the wrong folder. Each in a child process, where the system call is made to fail.
TEST(CheckCommand, AFolderThatCannotBeEnteredOrLeftIsReported) {
    const WorkingFolder top;
    Write("game/bad.fnt", "goto nowhere\r\n");
    Write("./good.fnt", "cls 255\r\nend\r\n");
    const struct {
        long refused;
        std::vector<std::string> scripts;
        int status;
        std::string err;
    } cases[] = {
        {SYS_chdir,
         {"game/bad.fnt", "good.fnt"},
         2,
         "kelvo: Cannot enter folder game/.\nkelvo: Cannot enter folder .\n"},
        {SYS_fchdir, {"game/bad.fnt", "good.fnt"}, 2, "kelvo: Cannot return to the working folder.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (!Refuse(c.refused)) ::_exit(3);
            Options options;
            options.mode = Options::Mode::Check;
            options.checked = c.scripts;
            std::ostringstream out, err;
            const int status = RunCheck(options, out, err);
            if (status != c.status || out.str() != "" || err.str() != c.err) {
                std::fprintf(stderr, "status %d\nstdout: %s\nstderr: %s", status, out.str().c_str(), err.str().c_str());
                ::_exit(1);
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's status: " << status;
    }
}
}  // namespace
