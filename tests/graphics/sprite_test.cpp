// "shape", "shp" and "fig" on the screen's pixels: the key colour left out, opaque drawing,
// clipping, 16-bit coordinates, picture names and the errors of picture files.
#include <gtest/gtest.h>

#include <vector>

#include "BmpWriter.h"
#include "PixelSupport.h"
#include "TestSupport.h"
#include "WorkingFolder.h"
#include "graphics/BmpReader.h"
#include "graphics/SpriteCommands.h"

namespace {
// Magenta (the start key colour), black, white in a row; the same as a picture with a colour table;
// a green square.
BmpSpec KeyedRow() {
    BmpSpec s;
    s.width = 3;
    s.height = 1;
    s.pixels = {0xFF00FF, 0x000000, 0xFFFFFF};
    return s;
}
BmpSpec KeyedRowWithTable() {
    BmpSpec s = KeyedRow();
    s.bits = 8;
    s.palette = {0xFFFFFF, 0xFF00FF, 0x000000};
    // An 8-bit picture could have 256 table entries; the count says that this table ends after
    // three.
    s.coloursUsed = 3;
    // With 8 bits these are indices into the table above: 1 is magenta, 2 is black and 0 is white,
    // so the decoded row equals that of KeyedRow.
    s.pixels = {1, 2, 0};
    return s;
}
BmpSpec GreenSquare() {
    BmpSpec s;
    s.width = s.height = 2;
    s.pixels.assign(4, 0x00FF00);
    return s;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own folder holding
// just these files and may add broken ones without disturbing the others.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("k.bmp", WriteBmp(KeyedRow()));
        // The picture read when the name operand is absent, as in a bare "fig" or "shape 3".
        folder.Write("nome.bmp", WriteBmp(KeyedRow()));
        folder.Write("t.bmp", WriteBmp(KeyedRowWithTable()));
        // Found by the unquoted operand ball, which loses its first and last letter like a quoted
        // one loses its quotes. The green square tells it apart from the keyed row.
        folder.Write("al.bmp", WriteBmp(GreenSquare()));
        folder.Write("sub/pic.bmp", WriteBmp(GreenSquare()));
        // Both "" in quotes and the single letter x leave nothing of the name but the extension.
        folder.Write(".bmp", WriteBmp(GreenSquare()));
        // A file of no bytes is not an error: it loads as a picture with nothing to draw,
        // replacing what the slot held before.
        folder.Write("empty.bmp", "");
    }
    WorkingFolder folder;
};

struct Spot {
    int x, y;
    uint32_t pixel;
};
// The spots sample single pixels, while the count catches strays anywhere else. For "shp 1 510
// 319" the magenta pixel at 510 is left out, black lands on 511 and white would fall on 512, past
// the edge, so one pixel changes. For x 65546 keyed drawing keeps 65546 - 65536 = 10, while opaque
// "fig" uses the full number and misses the screen.
struct DrawCase {
    const char* script;  // runs after "cls 255" and a "shape" of k.bmp into slot 1
    std::vector<Spot> spots;
    int64_t changed;  // pixels of the screen that are no longer red
};

// clang-format off
const DrawCase DrawCases[] = {
    {"shp 1 10 10", {{10, 10, RedPixel}, {11, 10, BlackPixel}, {12, 10, WhitePixel}}, 2},
    {"fig \"k\" 10 10", {{10, 10, RedPixel}, {11, 10, BlackPixel}, {12, 10, WhitePixel}}, 2},
    {"fig \"k\" 10 10 0", {{10, 10, RedPixel}, {11, 10, BlackPixel}, {12, 10, WhitePixel}}, 2},
    {"fig \"k\" 10 10 -1", {{10, 10, MagentaPixel}, {11, 10, BlackPixel}, {12, 10, WhitePixel}}, 3},
    {"fig \"k\" 10 10 1", {{10, 10, MagentaPixel}, {11, 10, BlackPixel}, {12, 10, WhitePixel}}, 3},
    // The key colour is register 9 at the moment of drawing.
    {"let #9 0\nshp 1 10 10", {{10, 10, MagentaPixel}, {11, 10, RedPixel}, {12, 10, WhitePixel}}, 2},
    {"let #9 16777215\nfig \"k\" 10 10", {{10, 10, MagentaPixel}, {11, 10, BlackPixel}, {12, 10, RedPixel}}, 2},
    {"shp 1 1 1\nlet #9 0\nshp 1 1 2", {{1, 1, RedPixel}, {2, 1, BlackPixel}, {1, 2, MagentaPixel}, {2, 2, RedPixel}}, 4},
    {"let #9 -65281\nshp 1 10 10", {{10, 10, RedPixel}, {11, 10, BlackPixel}}, 2},  // only the low 24 bits count
    {"shape 2 \"t\"\nshp 2 10 10", {{10, 10, RedPixel}, {11, 10, BlackPixel}, {12, 10, WhitePixel}}, 2},
    // Clipping.
    {"shp 1 -1 0", {{0, 0, BlackPixel}, {1, 0, WhitePixel}}, 2},
    {"shp 1 -2 5", {{0, 5, WhitePixel}}, 1},
    {"shp 1 510 319", {{510, 319, RedPixel}, {511, 319, BlackPixel}}, 1},
    {"shp 1 0 -1", {}, 0},
    {"shp 1 512 0", {}, 0},
    {"shp 1 600 400", {}, 0},
    {"fig \"k\" -1 0 1", {{0, 0, BlackPixel}, {1, 0, WhitePixel}}, 2},
    {"fig \"k\" 510 319 1", {{510, 319, MagentaPixel}, {511, 319, BlackPixel}}, 2},
    {"fig \"k\" 0 -1 1", {}, 0},
    // Keyed drawing takes the low 16 bits of x and y as a signed number; opaque "fig" all 32.
    {"shp 1 65546 65546", {{10, 10, RedPixel}, {11, 10, BlackPixel}, {12, 10, WhitePixel}}, 2},
    {"shp 1 40000 0", {}, 0},
    {"shp 1 0 40000", {}, 0},
    {"shp 1 -65526 0", {{11, 0, BlackPixel}}, 2},
    {"fig \"k\" 65546 0", {{11, 0, BlackPixel}, {12, 0, WhitePixel}}, 2},
    {"fig \"k\" 65546 0 1", {}, 0},
    // Nothing to draw.
    {"shp 2 0 0", {}, 0},
    {"shp", {}, 0},
    {"shp 0 0 0", {}, 0},
    {"shp 21 0 0", {}, 0},
    {"shp -1 0 0", {}, 0},
    {"shape 1 \"empty\"\nshp 1 0 0", {}, 0},
    {"fig \"empty\" 0 0 1", {}, 0},
    // Picture names.
    {"fig", {{0, 0, RedPixel}, {1, 0, BlackPixel}, {2, 0, WhitePixel}}, 2},
    {"shape 3\nshp 3 5 5", {{5, 5, RedPixel}, {6, 5, BlackPixel}}, 2},
    {"shape 4 ball\nshp 4 0 0", {{0, 0, GreenPixel}, {1, 1, GreenPixel}}, 4},
    {"shape 5 'sub/pic'\nshp 5 0 0", {{0, 0, GreenPixel}, {1, 1, GreenPixel}}, 4},
    {"shape 6 \"\"\nshp 6 0 0", {{0, 0, GreenPixel}}, 4},
    {"fig x 0 0 1", {{0, 0, GreenPixel}}, 4},
};
// clang-format on

TEST_F(SpriteTest, DrawsOnTheScreen) {
    for (const DrawCase& c : DrawCases) {
        SCOPED_TRACE(c.script);
        ASSERT_NO_THROW(RunScript(std::string("cls 255\nshape 1 \"k\"\n") + c.script));
        // The spots reach up to column 511, so a wrong size has to stop the test before At is
        // called.
        ASSERT_EQ(Screen.Width, 512);
        for (const Spot& s : c.spots) EXPECT_EQ(Screen.At(s.x, s.y), s.pixel) << s.x << "," << s.y;
        EXPECT_EQ(CountOther(Screen, RedPixel), c.changed);
    }
}

// The screen is green and the back buffer red, so a pixel drawn on the wrong one shows up in the
// counts. The keyed "shp" changes two pixels and the opaque "fig" three, which makes five.
TEST_F(SpriteTest, BufferModeDrawsOnlyOnTheBackBuffer) {
    RunScript("cls 65280\nbuffer on\ncls 255\nshape 1 \"k\"\nshp 1 0 0\nfig \"k\" 5 0 1");
    EXPECT_EQ(CountOther(Screen, GreenPixel), 0);
    EXPECT_EQ(BackBuffer().At(0, 0), RedPixel);
    EXPECT_EQ(BackBuffer().At(1, 0), BlackPixel);
    EXPECT_EQ(BackBuffer().At(5, 0), MagentaPixel);
    EXPECT_EQ(CountOther(BackBuffer(), RedPixel), 5);
    // The closing "buffer" copies the drawing to the screen, where the two pixels of the keyed row
    // can then be counted.
    RunScript("buffer on\ncls 255\nshape 1 \"k\"\nshp 1 0 0\nbuffer");
    EXPECT_EQ(Screen.At(1, 0), BlackPixel);
    EXPECT_EQ(CountOther(Screen, RedPixel), 2);
}

// A valid slot without a picture, or an empty file, still turns the empty screen into a white one.
// A slot outside 1 to 20, an absent slot or a mere load does not. The cases that give a picture
// come first, so the later ones also need RunScript to start from an empty screen.
TEST_F(SpriteTest, DrawingNothingStillGivesTheScreenItsPicture) {
    const std::pair<const char*, bool> cases[] = {
        {"shp 2 0 0", true},   {"fig \"empty\"", true}, {"fig \"empty\" 0 0 1", true},
        {"shp 21 0 0", false}, {"shp", false},          {"shape 1 \"k\"", false},
    };
    for (const auto& [script, pictured] : cases) {
        SCOPED_TRACE(script);
        RunScript(script);
        EXPECT_EQ(Screen.Empty(), !pictured);
        if (pictured) {
            EXPECT_EQ(CountOther(Screen, WhitePixel), 0);
        }
    }
    // The file is opened before the screen gets its picture, so the error leaves the screen empty.
    EXPECT_THROW(RunScript("fig \"missing\""), ScriptError);
    EXPECT_TRUE(Screen.Empty());
}

TEST_F(SpriteTest, ShapeLoadsWithoutDrawing) {
    RunScript("shape 1 \"k\"");
    EXPECT_TRUE(Screen.Empty());
    EXPECT_EQ(CountOther(BackBuffer(), WhitePixel), 0);
    EXPECT_EQ(Shapes[1].Width, 3);
    // The slot keeps the key colour as an ordinary pixel; it is left out only when drawn, which is
    // why a later change of register 9 affects shapes already loaded.
    EXPECT_EQ(Shapes[1].At(0, 0), MagentaPixel);
}

// Opening the missing file would raise, so the absence of an error shows that the slot is checked
// before the name is used.
TEST_F(SpriteTest, SlotOutsideOneToTwentyTouchesNoFile) {
    for (const char* script : {"shape 0 \"missing\"", "shape 21 \"missing\"", "shape -1 \"missing\"",
                               "shape zz \"missing\"", "shape #50 \"missing\"", "shape"}) {
        SCOPED_TRACE(script);
        EXPECT_NO_THROW(RunScript(script));
    }
    // A "shape" without a name would read nome.bmp, which the fixture's folder has. Only a folder
    // without it can show that no file was opened.
    WorkingFolder bare;  // no nome.bmp here
    EXPECT_NO_THROW(RunScript("shape"));
    EXPECT_NO_THROW(RunScript("shape 0"));
}

struct ErrorCase {
    const char* script;  // runs after "cls 255" and a "shape" of k.bmp into slot 1
    // Only the beginning of the error text is compared, so a message may go on with further
    // details.
    const char* message;
};

const ErrorCase ErrorCases[] = {
    {"shape 1 \"missing\"", "Cannot open file missing.bmp"},
    {"shape 1 'sub/none'", "Cannot open file sub/none.bmp"},
    {"shape 1 \"adir\"", "Cannot open file adir.bmp"},
    {"shape 1 \"bad\"", "Bitmap image is not valid"},
    {"shape 1 \"short\"", "Stream read error"},
    {"shape 1 \"huge\"", "Cannot make a bitmap of 60000 by 60000 pixels"},
    {"fig \"missing\" 0 0 1", "Cannot open file missing.bmp"},
    {"fig \"bad\"", "Bitmap image is not valid"},
};

TEST_F(SpriteTest, BadPictureFilesRaiseAndChangeNothing) {
    std::string bad = WriteBmp(KeyedRow());
    // The signature must be a capital "BM", so changing one letter's case makes the file invalid.
    bad[0] = 'b';
    folder.Write("bad.bmp", bad);
    folder.Write("short.bmp", "BM\x06\0\0\0");
    BmpSpec huge = KeyedRow();
    // 60000 by 60000 is 3,600,000,000 pixels, more than a signed 32-bit number holds. The list is
    // emptied because the size alone must cause the error.
    huge.width = huge.height = 60000;
    huge.pixels.clear();
    folder.Write("huge.bmp", WriteBmp(huge));
    // Writing a file below adir.bmp makes that name a folder, which cannot be opened as a picture.
    folder.Write("adir.bmp/x", "");
    for (const ErrorCase& c : ErrorCases) {
        SCOPED_TRACE(c.script);
        try {
            RunScript(std::string("cls 255\nshape 1 \"k\"\n") + c.script);
            ADD_FAILURE() << "no error";
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.message).size()), c.message) << e.what();
        }
        // The red screen and the keyed row in slot 1 come from the first two script lines. Both
        // must outlive the error, so a failed load may not clear the slot first.
        EXPECT_EQ(CountOther(Screen, RedPixel), 0);
        ASSERT_EQ(Shapes[1].Width, 3);
        EXPECT_EQ(Shapes[1].At(1, 0), BlackPixel);
    }
}

TEST_F(SpriteTest, NamesAreRelativeToTheWorkingFolder) {
    EXPECT_NO_THROW(RunScript("shape 1 \"k\""));
    // Creating a second WorkingFolder moves the run to another folder, where the same name no
    // longer finds k.bmp.
    WorkingFolder elsewhere;
    try {
        RunScript("shape 1 \"k\"");
        ADD_FAILURE() << "k.bmp found outside the working folder";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "Cannot open file k.bmp");
    }
}

// The outer characters are dropped whatever they are, without checking for quotes. Only an empty
// operand gets the default name.
TEST(PictureFileName, DropsFirstAndLastCharacterAndAddsBmp) {
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"\"ball\"", "ball.bmp"}, {"ball", "al.bmp"},       {"\"\"", ".bmp"},
        {"x", ".bmp"},            {"", "nome.bmp"},         {"'sub/pic'", "sub/pic.bmp"},
        {"\"my", "m.bmp"},        {"<../up>", "../up.bmp"},
    };
    // clang-format on
    for (const auto& [operand, file] : cases) EXPECT_EQ(PictureFileName(operand), file) << operand;
}

struct PartCase {
    // The target column x, then the left column, top row, width and height of the part taken from
    // the picture.
    int16_t x, sx, sy, w, h;
    std::vector<uint32_t> row;  // the target row after the drawing
};

TEST(DrawTransparent, DrawsThePartAskedFor) {
    BmpSpec s = KeyedRow();
    s.height = 2;
    // The second row is all green, so a part with sy 1 can be told from one with sy 0.
    s.pixels = {0xFF00FF, 0x000000, 0xFFFFFF, 0x00FF00, 0x00FF00, 0x00FF00};
    Bitmap picture;
    DecodeBmp(WriteBmp(s), picture);
    // Part columns outside the picture draw nothing but keep their place: with sx -1, target
    // column 0 stays red, column 1 meets the key colour and column 2 gets black. A width or height
    // of 0 or less draws nothing.
    const PartCase cases[] = {
        {0, 0, 0, 3, 1, {RedPixel, BlackPixel, WhitePixel, RedPixel}},
        {0, 1, 0, 2, 1, {BlackPixel, WhitePixel, RedPixel, RedPixel}},
        {1, 0, 1, 2, 1, {RedPixel, GreenPixel, GreenPixel, RedPixel}},
        {0, 2, 0, 5, 1, {WhitePixel, RedPixel, RedPixel, RedPixel}},
        {0, -1, 0, 3, 1, {RedPixel, RedPixel, BlackPixel, RedPixel}},
        {0, 0, 0, 0, 1, {RedPixel, RedPixel, RedPixel, RedPixel}},
        {0, 0, 0, 3, 0, {RedPixel, RedPixel, RedPixel, RedPixel}},
        {0, 0, 0, -3, 1, {RedPixel, RedPixel, RedPixel, RedPixel}},
    };
    for (const PartCase& c : cases) {
        Bitmap target;
        // Set before SetSize, which fills the new pixels with this colour; red then marks what the
        // drawing left alone.
        target.FillColour = RedPixel;
        target.SetSize(4, 1);
        // The key 16711935 is 0xFF00FF, the magenta of the first pixel.
        DrawTransparent(target, c.x, 0, picture, c.sx, c.sy, c.w, c.h, 16711935);
        EXPECT_EQ(target.Pixels, c.row) << "x " << c.x << " part " << c.sx << "," << c.sy << " " << c.w << "x" << c.h;
    }
}
}  // namespace
