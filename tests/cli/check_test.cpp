// kelvo --check: every finding as SCRIPT:LINE:COLUMN: text, pictures looked up in the script's own
// folder as a run would, and the exit status that linters give.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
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
}  // namespace
