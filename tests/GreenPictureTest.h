// A test whose working folder holds "g.bmp", a green 2 by 2 picture: drawn on the screen or the back
// buffer, it tells the pixels a line drew from those a fill left.
#pragma once

#include <gtest/gtest.h>

#include "BmpWriter.h"
#include "WorkingFolder.h"

class GreenPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        BmpSpec s;
        s.width = s.height = 2;
        s.pixels.assign(4, 0x00FF00);
        folder.Write("g.bmp", WriteBmp(s));
    }
    WorkingFolder folder;
};
