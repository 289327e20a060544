// The pictures of the working folder that the picture editor's list offers: BMP files in any case
// of the extension, one level of folders down, sorted; no folders, no other files.
#include <gtest/gtest.h>

#include <filesystem>

#include "WorkingFolder.h"
#include "files/PictureFiles.h"

namespace {

TEST(PictureFiles, TheBmpFilesOfTheFolderAndOneLevelDown) {
    WorkingFolder folder;
    for (const char* name : {"b.bmp", "A.BMP", "notes.txt", "bmp", "kit/dot.bmp", "kit/deep/far.bmp", "zz/c.Bmp"})
        folder.Write(name, "x");
    std::filesystem::create_directory("folder.bmp");
    const std::vector<std::string> expected{"A.BMP", "b.bmp", "kit/dot.bmp", "zz/c.Bmp"};
    EXPECT_EQ(PictureFilesIn(""), expected);
    EXPECT_EQ(PictureFilesIn(std::filesystem::current_path().string()), expected);
    EXPECT_EQ(PictureFilesIn("kit"), (std::vector<std::string>{"deep/far.bmp", "dot.bmp"}));
    EXPECT_TRUE(PictureFilesIn("no such folder").empty());
}

}  // namespace
