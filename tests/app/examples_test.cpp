// The example scripts of examples/: each is loaded and run in the window as a user would, with its
// mouse, key and timer events simulated, and its final screen compared with what it must show.
#include <QDir>
#include <map>
#include <set>
#include <vector>

#include "EventsTestSupport.h"
#include "NoWaitHost.h"
#include "app/ScriptFile.h"
#include "graphics/BmpReader.h"
#include "graphics/SpriteCommands.h"

namespace {
const QString ExamplesDir = QStringLiteral(KELVO_SOURCE_DIR "/examples");
const std::set<QString> TestedExamples = {"hello.fnt", "bounce.fnt",  "paint.fnt", "keys.fnt", "clock.fnt",
                                          "stars.fnt", "targets.fnt", "score.fnt", "game.fnt"};
constexpr int32_t Magenta = 0xFF00FF;

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The example's lines as the interpreter decodes them.
std::unique_ptr<ScriptLines> ExampleLines(const QString& name) {
    auto lines = std::make_unique<ScriptLines>();
    lines->SetText(InterpreterText(DecodeScript(FileBytes(ExamplesDir + "/" + name))));
    return lines;
}

Bitmap Picture(const std::string& name) {
    Bitmap b;
    LoadBmpFile((ExamplesDir + "/" + QString::fromStdString(name) + ".bmp").toStdString(), b);
    return b;
}

// The screen as an example should leave it: a background and pictures drawn over it in order.
struct Scene {
    Bitmap image;
    explicit Scene(int32_t background) {
        image.FillColour = PixelFromColour(background);
        image.SetSize(512, 320);
    }
    Scene& Keyed(const std::string& picture, int x, int y) {
        const Bitmap p = Picture(picture);
        DrawKeyed(image, x, y, p, 0, 0, p.Width, p.Height, PixelFromColour(Magenta));
        return *this;
    }
    Scene& Opaque(const std::string& picture, int x, int y) {
        CopyOpaque(image, x, y, Picture(picture));
        return *this;
    }
    // Text in the kit's font, its glyphs 12 pixels apart.
    Scene& Text(const std::string& text, int x, int y) {
        for (const char c : text) {
            Keyed("kit/font_" + std::string(1, c), x, y);
            x += 12;
        }
        return *this;
    }
};

::testing::AssertionResult SameImage(const Bitmap& got, const Bitmap& want) {
    if (got.Width != want.Width || got.Height != want.Height)
        return ::testing::AssertionFailure()
               << "size " << got.Width << "x" << got.Height << ", expected " << want.Width << "x" << want.Height;
    int differences = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < got.Height; ++y)
        for (int x = 0; x < got.Width; ++x)
            if (got.At(x, y) != want.At(x, y) && differences++ == 0) firstX = x, firstY = y;
    if (differences == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences << " pixels differ, the first at (" << firstX << ", " << firstY
                                         << "): " << std::hex << got.At(firstX, firstY) << " instead of "
                                         << want.At(firstX, firstY);
}

class ExamplesTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        previousDir_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(ExamplesDir));  // where "shape" finds the pictures
        host_ = std::make_unique<NoWaitHost>(form.get());
        Host = host_.get();
    }
    void TearDown() override {
        Host = form.get();
        QDir::setCurrent(previousDir_);
        EventsTest::TearDown();
    }
    // Loads the example into the editor as "load" does and presses "run".
    void RunExample(const QString& name) {
        form->Fonte->setPlainText(ReadScriptFile(name));
        if (form->Rodar->text() != "run") form->Rodar->click();
        form->Rodar->click();
        ASSERT_TRUE(form->Fonte->isHidden());
    }
    int64_t Slept() const { return host_->slept; }
    NoWaitHost& Waits() { return *host_; }

private:
    QString previousDir_;
    std::unique_ptr<NoWaitHost> host_;
};

TEST(ExampleFiles, AreAllTestedAndWrittenAsTheProgramWritesScripts) {
    const QStringList found = QDir(ExamplesDir).entryList({"*.fnt"}, QDir::Files);
    EXPECT_EQ(std::set<QString>(found.begin(), found.end()), TestedExamples);
    for (const QString& name : found) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = FileBytes(ExamplesDir + "/" + name);
        EXPECT_EQ(EncodeScript(DecodeScript(bytes)), bytes);  // CR LF breaks, Windows-1252
        EXPECT_TRUE(bytes.endsWith("\r\n")) << "a line break after the last line";
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "no line feed without its carriage return";
    }
}

// Names outlive a run, so an example that gave a name to another register than an earlier one did
// would find the earlier register (the lowest-numbered one with the name).
TEST(ExampleFiles, NameEachRegisterAlikeAndLoadOnlyPicturesThatExist) {
    std::map<std::string, std::pair<int, QString>> names;
    for (const QString& name : TestedExamples) {
        const auto lines = ExampleLines(name);
        for (int32_t i = 0; i < lines->Count(); ++i) {
            const DecodedLine& d = lines->Decoded(i);
            SCOPED_TRACE((name + ": " + QString::fromStdString(d.Text)).toStdString());
            if (d.Cmd == CommandId::Var && d.Args[0].kind == Operand::Ref) {
                const auto it = names.try_emplace(d.Args[1].Upper, d.Args[0].Value, name).first;
                EXPECT_EQ(it->second.first, d.Args[0].Value) << "named in " << it->second.second.toStdString();
            }
            const Operand* picture = d.Cmd == CommandId::Shape ? &d.Args[1]
                                     : d.Cmd == CommandId::Fig ? &d.Args[0]
                                                               : nullptr;
            if (!picture) continue;
            Bitmap b;
            EXPECT_NO_THROW(LoadBmpFile((ExamplesDir + "/").toStdString() + PictureFileName(picture->Text), b));
            EXPECT_FALSE(b.Empty());
        }
    }
    EXPECT_GT(names.size(), 10u);
}

TEST_F(ExamplesTest, HelloRollsTheBallToTheFarSide) {
    RunExample("hello.fnt");
    EXPECT_EQ(Registers[10], 484);
    EXPECT_EQ(Slept(), 121 * 15) << "one pause for each of the 121 frames";
    Scene want(0xF0C060);
    for (int x = 0; x <= 480; x += 32) want.Keyed("ground", x, 288);
    want.Keyed("ball", 480, 256);
    EXPECT_TRUE(SameImage(Screen, want.image));
}

TEST_F(ExamplesTest, BounceKeepsTheBallInsideForSixHundredFrames) {
    RunExample("bounce.fnt");
    // The same walk: each frame shows the ball, then it moves and turns round at the edges.
    int x = 40, y = 30, dx = 5, dy = 3, shownX = 0, shownY = 0;
    for (int frame = 0; frame < 600; ++frame) {
        shownX = x, shownY = y;
        x += dx, y += dy;
        if (x >= 480 || x <= 0) dx = -dx, x += dx;
        if (y >= 288 || y <= 0) dy = -dy, y += dy;
    }
    EXPECT_EQ(Registers[14], 600);
    EXPECT_EQ(Registers[10], x);
    EXPECT_EQ(Registers[11], y);
    EXPECT_EQ(Slept(), 600 * 20);
    EXPECT_TRUE(SameImage(Screen, Scene(0x602810).Keyed("ball", shownX, shownY).image));
    EXPECT_FALSE(BufferMode) << "the last frame was flipped onto the screen";
}

TEST_F(ExamplesTest, PaintDrawsWithThePenDownInThePickedColour) {
    RunExample("paint.fnt");
    Scene want(0xFFFFFF);
    want.Opaque("palette", 0, 0);
    EXPECT_TRUE(SameImage(Screen, want.image)) << "a white canvas under the colour strip";

    Click(Qt::LeftButton, {2 * 64 + 30, 12});  // the third colour, red
    EXPECT_EQ(Registers[21], 3);
    Click(Qt::LeftButton, {100, 100});  // pen down: a dot at once
    want.Keyed("brush3", 94, 94);
    for (int x = 104; x <= 200; x += 4) {
        Move({x, 100});
        want.Keyed("brush3", x - 6, 94);
    }
    Click(Qt::LeftButton, {200, 100});  // pen up
    EXPECT_EQ(Registers[20], 0);
    for (int y = 104; y <= 200; y += 4) Move({200, y});
    Move({200, 10});                    // over the strip
    Click(Qt::LeftButton, {150, 150});  // pen down again, then up over the strip: nothing drawn there
    want.Keyed("brush3", 144, 144);
    Move({150, 20});
    EXPECT_TRUE(SameImage(Screen, want.image));

    Click(Qt::RightButton, {300, 200});
    Scene cleared(0xFFFFFF);
    EXPECT_TRUE(SameImage(Screen, cleared.Opaque("palette", 0, 0).image)) << "the right button clears";
}

TEST_F(ExamplesTest, KeysSteerTheShipAndStopItAtTheEdges) {
    RunExample("keys.fnt");
    struct Step {
        Qt::Key key;
        int times, x, y, slot;
    };
    // clang-format off
    const Step steps[] = {
        {Qt::Key_Right, 5, 280, 144, 3}, {Qt::Key_Down, 3, 280, 168, 4}, {Qt::Key_A, 1, 280, 168, 4},
        {Qt::Key_Left, 40, 0, 168, 1},   {Qt::Key_Up, 25, 0, 0, 2},     {Qt::Key_Right, 70, 480, 0, 3},
        {Qt::Key_Down, 50, 480, 288, 4}, {Qt::Key_Space, 1, 480, 288, 4}, {Qt::Key_Left, 2, 464, 288, 1},
    };
    // clang-format on
    for (const Step& s : steps) {
        for (int i = 0; i < s.times; ++i) Key(s.key);
        EXPECT_EQ(Registers[10], s.x) << "after key " << s.key;
        EXPECT_EQ(Registers[11], s.y) << "after key " << s.key;
        EXPECT_EQ(Registers[22], s.slot) << "after key " << s.key;
    }
    Scene want(0x401C10);
    want.Keyed("rock", 60, 50).Keyed("rock", 400, 80).Keyed("rock", 130, 250).Keyed("rock", 330, 220);
    EXPECT_TRUE(SameImage(Screen, want.Keyed("ship_left", 464, 288).image));
}

// The clock face for a time written "mm:ss".
Bitmap ClockFace(const std::string& time) {
    Scene face(0x201810);
    const int xs[] = {194, 222, 250, 266, 294};
    for (int i = 0; i < 5; ++i) face.Keyed(i == 2 ? "colon" : "digit" + time.substr(i, 1), xs[i], 140);
    return face.image;
}

TEST_F(ExamplesTest, ClockCountsTheTimerTicksAsMinutesAndSeconds) {
    RunExample("clock.fnt");
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 1000);
    const std::pair<int, const char*> times[] = {
        {0, "00:00"}, {1, "00:01"}, {75, "01:15"}, {3599, "59:59"}, {3600, "00:00"}};
    int ticks = 0;
    for (const auto& [total, shown] : times) {
        for (; ticks < total; ++ticks) form->Timer1Timer();
        EXPECT_TRUE(SameImage(Screen, ClockFace(shown))) << "after " << total << " ticks";
    }
}

TEST_F(ExamplesTest, StarsDriftLeftAndComeBackOnTheRight) {
    RunExample("stars.fnt");
    EXPECT_EQ(Registers[14], 500);
    EXPECT_EQ(Slept(), 500 * 20);
    // Every star register holds y * 1024 + x; its row gives its speed and so its picture.
    Scene want(0);
    std::set<int32_t> places;
    for (int r = 50; r <= 97; ++r) {
        const int x = Registers[r] % 1024, y = Registers[r] / 1024;
        ASSERT_TRUE(x >= 0 && x < 512 && y >= 0 && y < 320) << "star " << r << " at " << x << ", " << y;
        want.Keyed("star" + std::to_string(y % 3 + 1), x, y);
        places.insert(Registers[r]);
    }
    EXPECT_GT(places.size(), 40u) << "scattered at random";
    EXPECT_TRUE(SameImage(Screen, want.image));
}

// Plays the ten rounds of targets.fnt, clicking each target at the given offset from its corner
// (at its middle where that would be off the screen); returns the number of hits.
struct Offset {
    int dx, dy;
};
class TargetsTest : public ExamplesTest {
protected:
    int Play(const std::vector<Offset>& shots) {
        int hits = 0;
        for (const Offset& shot : shots) {
            const int tx = Registers[32], ty = Registers[33];
            EXPECT_TRUE(tx >= 0 && tx <= 471 && ty >= 48 && ty <= 279) << tx << ", " << ty;
            Bitmap board = Scene(0x284018).Keyed("target", tx, ty).image;
            EXPECT_TRUE(SameImage(Screen, ScoreOn(board, hits)));
            Offset o = shot;
            if (tx + o.dx < 0 || tx + o.dx > 511) o = {20, 20};
            hits += o.dx >= 0 && o.dx < 40 && o.dy >= 0 && o.dy < 40;
            Click(Qt::LeftButton, {tx + o.dx, ty + o.dy});
        }
        return hits;
    }
    static Bitmap ScoreOn(Bitmap board, int score) {
        const Bitmap tens = Picture("digit" + std::to_string(score / 10));
        const Bitmap units = Picture("digit" + std::to_string(score % 10));
        DrawKeyed(board, 8, 4, tens, 0, 0, tens.Width, tens.Height, PixelFromColour(Magenta));
        DrawKeyed(board, 36, 4, units, 0, 0, units.Width, units.Height, PixelFromColour(Magenta));
        return board;
    }
};

TEST_F(TargetsTest, EachClickResumesTheGameAndHitsScore) {
    const std::vector<Offset> games[] = {
        {{20, 20}, {39, 39}, {40, 20}, {0, 0}, {20, 40}, {-1, 20}, {20, -1}, {10, 30}, {39, 0}, {0, 39}},
        std::vector<Offset>(10, {20, 20}),
    };
    for (const auto& shots : games) {
        RunExample("targets.fnt");
        const int hits = Play(shots);
        EXPECT_EQ(Registers[30], hits);
        EXPECT_EQ(Registers[31], 11) << "the game is over";
        EXPECT_TRUE(Running) << "ended at \"end\", not waiting at \"stop\"";
        EXPECT_TRUE(SameImage(Screen, ScoreOn(Scene(hits == 10 ? 0x20C0F0 : 0x284018).image, hits)));
    }
}

// Hooks and section entries outlive a run: the painter's mouse sections must not play along.
TEST_F(TargetsTest, RunAfterThePainterInTheSameWindow) {
    RunExample("paint.fnt");
    Click(Qt::LeftButton, {100, 100});
    RunExample("targets.fnt");
    const int hits = Play(std::vector<Offset>(10, {5, 5}));
    EXPECT_EQ(hits, 10);
    EXPECT_EQ(Registers[30], 10);
    EXPECT_TRUE(SameImage(Screen, ScoreOn(Scene(0x20C0F0).image, 10)));
}
}  // namespace

namespace {
// The frame of score.fnt for a score.
Bitmap ScoreFrame(int score) {
    const std::string number = std::to_string(score);
    Scene frame(0x402010);
    frame.Text("SCORE", 20, 20);
    return frame.Text(number, 200 - 12 * static_cast<int>(number.size()), 20).image;
}

TEST_F(ExamplesTest, ScoreDrawsTheNumberRightAlignedWithoutLeadingZeros) {
    Waits().keepFrames = true;
    RunExample("score.fnt");
    EXPECT_EQ(Registers[30], 1001);
    ASSERT_EQ(Waits().frames.size(), 143u) << "one frame for each score from 0 to 994, 7 apart";
    for (const int frame : {0, 1, 2, 14, 15, 142}) {
        SCOPED_TRACE(frame);
        EXPECT_TRUE(SameImage(Waits().frames[frame], ScoreFrame(7 * frame)));
    }
    EXPECT_TRUE(SameImage(Screen, ScoreFrame(994)));
}

// game.fnt: a paddle at the bottom steered by the arrow keys, a dot that falls at each tick.
class GameTest : public ExamplesTest {
protected:
    static Bitmap Frame(int paddleX, int dotX, int dotY, int score) {
        Scene frame(0x301808);
        frame.Keyed("kit/circle16_red", dotX, dotY).Keyed("kit/square16_yellow", paddleX, 304);
        return frame.Text(std::to_string(score / 10) + std::to_string(score % 10), 8, 8).image;
    }
    // Steers the paddle, 16 pixels a key press, until it is within 8 pixels of `x` or at an edge.
    void SteerTo(int x) {
        for (int i = 0; i < 40 && Registers[10] + 8 < x && Registers[10] < 496; ++i) Key(Qt::Key_Right);
        for (int i = 0; i < 40 && Registers[10] - 8 > x && Registers[10] > 0; ++i) Key(Qt::Key_Left);
    }
    // Starts the game with its timer ticking at 50 ms; the test then makes every tick itself.
    void Start() {
        RunExample("game.fnt");
        EXPECT_TRUE(form->Timer1->isActive());
        EXPECT_EQ(form->Timer1->interval(), 50);
        form->Timer1->stop();
    }
    // Lets the dot fall from the top to the paddle's row: 36 ticks.
    void Fall() {
        for (int i = 0; i < 36; ++i) form->Timer1Timer();
    }
};

TEST_F(GameTest, KeysChangeTheStateAndTheTimerMovesAndDraws) {
    Start();
    EXPECT_TRUE(SameImage(Screen, Frame(248, 248, 0, 0)));

    for (int i = 0; i < 3; ++i) Key(Qt::Key_Right);
    EXPECT_EQ(Registers[10], 296);
    EXPECT_TRUE(SameImage(Screen, Frame(248, 248, 0, 0))) << "a key only changes the state";
    form->Timer1Timer();
    EXPECT_TRUE(SameImage(Screen, Frame(296, 248, 8, 0))) << "the tick moves the dot and draws";

    for (int i = 0; i < 40; ++i) Key(Qt::Key_Right);
    EXPECT_EQ(Registers[10], 496) << "stopped at the right edge";
    for (int i = 0; i < 40; ++i) Key(Qt::Key_Left);
    EXPECT_EQ(Registers[10], 0) << "stopped at the left edge";
    Key(Qt::Key_A);
    EXPECT_EQ(Registers[10], 0) << "other keys do nothing";
}

TEST_F(GameTest, ADotOnThePaddleScoresAndOneBesideItDoesNot) {
    Start();
    SteerTo(248);
    Fall();
    EXPECT_EQ(Registers[30], 1) << "caught";
    EXPECT_EQ(Registers[39], 0) << "a new dot at the top";
    const int dotX = Registers[38];
    ASSERT_TRUE(dotX >= 0 && dotX <= 496) << dotX;
    EXPECT_TRUE(SameImage(Screen, Frame(248, dotX, 0, 1)));

    SteerTo(dotX < 248 ? 496 : 0);
    Fall();
    EXPECT_EQ(Registers[30], 1) << "missed";

    Registers[30] = 99;
    const int next = Registers[38];
    SteerTo(next);
    Fall();
    EXPECT_EQ(Registers[30], 0) << "after 99 the score starts again";
    EXPECT_TRUE(SameImage(Screen, Frame(Registers[10], Registers[38], 0, 0)));
}
}  // namespace
