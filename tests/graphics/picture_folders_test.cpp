// Pictures not in the working folder are looked for in the script's folder, then in Kelvo's
// examples; the working folder still comes first, and a picture found nowhere gives the same error
// text as always, with the folders that were tried beside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "BmpWriter.h"
#include "TestSupport.h"
#include "WorkingFolder.h"
#include "graphics/PictureFolders.h"

namespace {

// One pixel of the given colour.
std::string Pixel(uint32_t rgb) {
    BmpSpec s;
    s.width = s.height = 1;
    s.pixels = {rgb};
    return WriteBmp(s);
}

struct SavedFolders {
    ~SavedFolders() { PictureFolders = saved; }
    PictureFolderList saved = PictureFolders;
};

TEST(PictureFolders, WorkingFolderThenScriptFolderThenExamples) {
    WorkingFolder folder;
    SavedFolders keep;
    const std::string root = std::filesystem::current_path().string() + "/";
    folder.Write("here/both.bmp", Pixel(0x0000FF));
    folder.Write("game/both.bmp", Pixel(0xFF0000));
    folder.Write("game/own.bmp", Pixel(0x00FF00));
    folder.Write("examples/kit/dot.bmp", Pixel(0xFFFF00));
    folder.Write("examples/own.bmp", Pixel(0x000000));
    std::filesystem::current_path(root + "here");
    PictureFolders = {root + "game/", root + "examples/"};
    const struct {
        const char* script;
        int32_t colour;  // of the pixel drawn at 0,0
    } cases[] = {
        {"both", 0xFF0000},     // the working folder wins (blue, as 0x00BBGGRR)
        {"own", 0x00FF00},      // the script's folder before the examples
        {"kit/dot", 0x00FFFF},  // the kit, from the examples
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        RunScript(std::string("fig \"") + c.script + "\" 0 0 1\nend");
        EXPECT_EQ(ColourFromPixel(Screen.At(0, 0)), c.colour);
    }
    try {
        RunScript("shape 1 \"nowhere\"\nend");
        ADD_FAILURE() << "no error";
    } catch (const PictureNotFound& e) {
        EXPECT_STREQ(e.what(), "Cannot open file nowhere.bmp");
        EXPECT_EQ(e.Tried, (std::vector<std::string>{root + "here/", root + "game/", root + "examples/"}));
    }
    std::filesystem::current_path(root);
}

TEST(PictureFolders, ExamplesFolderBesideAnInstalledOrABuiltProgram) {
    WorkingFolder folder;
    const std::string root = std::filesystem::current_path().string() + "/";
    folder.Write("usr/share/kelvo/examples/kit/dot.bmp", Pixel(0));
    folder.Write("src/examples/kit/dot.bmp", Pixel(0));
    std::filesystem::create_directories(root + "usr/bin");
    std::filesystem::create_directories(root + "src/build");
    EXPECT_EQ(ExamplesFolderFor(root + "usr/bin/"), root + "usr/share/kelvo/examples/");
    EXPECT_EQ(ExamplesFolderFor(root + "src/build/"), root + "src/examples/");
    EXPECT_EQ(ExamplesFolderFor(root + "usr/"), "");
}
}  // namespace
