// The picture file named under a column of a script line: the name a run opens for the operand of
// "shape" or "fig" under it, and nothing off those operands.
#include <gtest/gtest.h>

#include "graphics/PictureAt.h"

namespace {

TEST(PictureAt, TheFileARunOpensForThePictureOperandUnderTheColumn) {
    const struct {
        const char* line;
        int column;
        std::optional<std::string> file;
    } cases[] = {
        {"shape 1 \"ball\"", 8, "ball.bmp"},              // on the opening quote
        {"shape 1 \"ball\"", 13, "ball.bmp"},             // on the closing quote
        {"shape 1 \"ball\"", 14, std::nullopt},           // past the end
        {"shape 1 \"ball\"", 6, std::nullopt},            // on the slot
        {"shape 1 \"ball\"", 2, std::nullopt},            // on the command word
        {"fig \"ground\" 0 300 0", 4, "ground.bmp"},      // the first operand of "fig"
        {"fig \"ground\" 0 300 0", 13, std::nullopt},     // a coordinate
        {"  fig \"kit/wall\" 0 0 0", 9, "kit/wall.bmp"},  // blanks before the command word
        {"shape 2 'x'", 9, "x.bmp"},                      // any first and last characters are dropped
        {"shape 1 \"b\xE9\"", 9, "b\xC3\xA9.bmp"},        // the script's 8-bit text, the name in UTF-8
        {"shp 1 \"ball\"", 7, std::nullopt},              // "shp" names a slot, not a file
        {"goto \"ball\"", 6, std::nullopt},               // a label
        {"] shape 1 \"ball\"", 11, std::nullopt},         // a comment
        {"Shape 1 \"ball\"", 9, std::nullopt},            // case counts: no such command
        {"", 0, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(PictureAt(c.line, c.column), c.file) << c.line << " at " << c.column;
}

}  // namespace
