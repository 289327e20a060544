// Pictures and recordings as files: PNG pixels read back exactly; GIF frames timed on the
// hundredth-of-a-second grid, bursts collapsed to their last picture, repeats merged, only the
// changed rectangle stored, colours exact up to 256; failures named like script files'.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <tuple>

#include "ImageFiles.h"
#include "ScriptError.h"
#include "media/GifRecording.h"
#include "media/ImageWriter.h"
#include "run/CloseSignals.h"

namespace {
// FillColour is set before SetSize, because it is SetSize that gives the new pixels this colour.
// Tests that name no size get 64 by 40.
Bitmap Plain(uint32_t pixel, int w = 64, int h = 40) {
    Bitmap b;
    b.FillColour = pixel;
    b.SetSize(w, h);
    return b;
}

// The picture is taken by value and returned, so the caller's own stays as it was and calls can be
// nested to add several squares. Nothing is clipped: x + side and y + side must not exceed the
// picture's width and height.
Bitmap WithSquare(Bitmap b, int x, int y, int side, uint32_t pixel) {
    for (int j = y; j < y + side; ++j)
        for (int i = x; i < x + side; ++i) b.Row(j)[i] = pixel;
    return b;
}

// Every pixel a colour of its own: more than a GIF frame can hold.
Bitmap Gradient(int w, int h) {
    Bitmap b = Plain(0, w, h);
    // Red is x * 4 and green is y * 4, so pixels differ while both coordinates are below 64. From
    // y = 64 on, green would spill into the red byte, and from x = 64 on, red would start again at
    // 0. At 61 by 47 this gives 2867 colours.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.Row(y)[x] = 0xFF000000u | (x * 4) << 16 | (y * 4) << 8 | ((x + y) * 2 & 0xFF);
    return b;
}

// The sizes are compared too, since the pixels lie in one flat row: a plain 2 by 3 picture holds
// the same six values as a plain 3 by 2 one.
bool Same(const Bitmap& a, const Bitmap& b) {
    return a.Width == b.Width && a.Height == b.Height && a.Pixels == b.Pixels;
}

class ImageFiles : public ::testing::Test {
protected:
    // Each test has a fixture object of its own and so an empty folder of its own, removed with
    // everything in it when the object is destroyed. Tests that count the folder's entries depend
    // on this.
    QTemporaryDir dir;
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
};

TEST_F(ImageFiles, PngHoldsEveryPixelExactly) {
    for (const Bitmap& picture : {Plain(0xFF123456, 1, 1),
                                  WithSquare(Plain(WhitePixel, 512, 320), 100, 50, 32, 0xFFFF0000), Gradient(61, 47)}) {
        // The same name serves all three pictures, so from the second round on the writer must
        // also replace an existing file.
        WritePng(Path("p.png"), picture);
        EXPECT_TRUE(Same(ReadPng(Path("p.png")), picture)) << picture.Width << "x" << picture.Height;
    }
}

const uint32_t Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF, Black = 0xFF000000;

// The time is in milliseconds on the caller's clock. Only the distance from the first picture
// counts, as the case starting at 5000 shows.
struct Shown {
    Bitmap picture;
    int64_t ms;
};

// Records the pictures at their times, finishes at `end` and reads the file back.
GifFile Record(const std::string& path, const std::vector<Shown>& shows, int64_t end, int* count = nullptr) {
    GifRecording gif(path);
    for (const Shown& s : shows) gif.Show(s.picture, s.ms);
    // Finish has to come before ReadGif: until then there is no file at the path.
    const int frames = gif.Finish(end);
    if (count) *count = frames;
    return ReadGif(path);
}

TEST_F(ImageFiles, GifFramesLastUntilTheNextPictureOnTheHundredthsGrid) {
    const Bitmap r = Plain(Red), g = Plain(Green), b = Plain(Blue), k = Plain(Black);
    // Times round to hundredths with halves going up, and a picture less than two hundredths after
    // the current frame's start replaces that frame's picture. With one every 15 ms the starts are
    // 0, 2, 3, 5 and 6, and the end is 8: green starts at 2, blue at 3 replaces it, black starts
    // at 5, red at 6 replaces it. That leaves delays 2, 3, 3 with red, blue, red.
    const struct {
        const char* what;
        std::vector<Shown> shows;
        int64_t end;
        std::vector<int> delays;
        std::vector<uint32_t> colours;  // of each frame
        // clang-format off
    } cases[] = {
        {"each for its time", {{r, 0}, {g, 100}, {b, 250}}, 400, {10, 15, 15}, {Red, Green, Blue}},
        {"times start at the first frame", {{r, 5000}, {g, 5020}}, 5100, {2, 8}, {Red, Green}},
        {"a repeat extends the frame", {{r, 0}, {r, 100}, {g, 200}, {g, 250}}, 300, {20, 10}, {Red, Green}},
        {"a burst leaves its last picture at its first time", {{r, 0}, {g, 4}, {b, 8}, {k, 12}}, 1015, {102}, {Black}},
        {"frames of 15 ms alternate with the grid", {{r, 0}, {g, 15}, {b, 30}, {k, 45}, {r, 60}}, 75, {2, 3, 3},
         {Red, Blue, Red}},
        {"the last frame lasts at least two hundredths", {{r, 0}, {g, 40}}, 40, {4, 2}, {Red, Green}},
        {"a burst back to the first picture is no frame", {{r, 0}, {g, 5}, {r, 10}, {b, 30}}, 50, {3, 2}, {Red, Blue}},
        {"one picture", {{g, 0}}, 0, {2}, {Green}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int count = 0;
        const GifFile file = Record(Path("t.gif"), c.shows, c.end, &count);
        ASSERT_TRUE(file.read);
        EXPECT_TRUE(file.loops);
        EXPECT_EQ(file.Delays(), c.delays);
        // Finish returns the frames written, not the calls of Show: the burst of four pictures
        // counts as 1.
        EXPECT_EQ(count, static_cast<int>(c.delays.size()));
        // Both lengths bound the loop, because a wrong frame count above is only an EXPECT and the
        // test goes on.
        for (std::size_t i = 0; i < file.frames.size() && i < c.colours.size(); ++i)
            EXPECT_TRUE(Same(file.frames[i].shown, Plain(c.colours[i]))) << "frame " << i;
    }
}

TEST_F(ImageFiles, GifFramesStoreOnlyTheChangedRectangleAndExactColours) {
    const Bitmap field = Plain(0xFF203040, 512, 320);
    // The gradient is copied row by row into x 300 to 360 and y 200 to 246, which is exactly the
    // fifth rectangle expected below.
    const Bitmap gradientField = [&] {
        Bitmap b = field;
        const Bitmap g = Gradient(61, 47);
        for (int y = 0; y < g.Height; ++y) std::copy_n(g.Row(y), g.Width, b.Row(200 + y) + 300);
        return b;
    }();
    const std::vector<Shown> shows = {
        {field, 0},
        {WithSquare(field, 100, 50, 32, Red), 100},
        {WithSquare(WithSquare(field, 100, 50, 32, Red), 10, 300, 8, Green), 200},
        {field, 300},
        {gradientField, 400},
    };
    const GifFile file = Record(Path("r.gif"), shows, 500);
    // This is an ASSERT because the loop and the checks after it index the frames without looking
    // at their number.
    ASSERT_EQ(file.frames.size(), shows.size());
    EXPECT_EQ(file.width, 512);
    EXPECT_EQ(file.height, 320);
    // The fourth picture takes both squares away at once, so its rectangle must enclose both: x
    // from 10 to 131 is 122 wide, y from 50 to 307 is 258 high.
    const Area areas[] = {{0, 0, 512, 320}, {100, 50, 32, 32}, {10, 300, 8, 8}, {10, 50, 122, 258}, {300, 200, 61, 47}};
    for (std::size_t i = 0; i < shows.size(); ++i) {
        SCOPED_TRACE(i);
        const Area& a = file.frames[i].area;
        EXPECT_EQ(std::tie(a.X, a.Y, a.W, a.H), std::tie(areas[i].X, areas[i].Y, areas[i].W, areas[i].H));
        if (i < 4) {
            EXPECT_TRUE(Same(file.frames[i].shown, shows[i].picture)) << "at most 256 colours: exact";
        }
    }
    // 2867 colours in the last rectangle: 256 kept, each pixel near its own.
    EXPECT_EQ(file.frames[4].colours, 256);
    int worst = 0;
    double total = 0;
    // The whole screen is compared, not just the last rectangle, so damage to the field around it
    // would count as well.
    for (int i = 0; i < 512 * 320; ++i)
        for (int shift : {0, 8, 16}) {
            // The shift binds tighter than the mask, so this takes one channel of each pixel. The
            // casts to int let the difference go below zero before abs.
            const int d = std::abs(int(file.frames[4].shown.Pixels[i] >> shift & 0xFF) -
                                   int(gradientField.Pixels[i] >> shift & 0xFF));
            worst = std::max(worst, d);
            total += d;
        }
    EXPECT_LE(worst, 40);
    // The sum is divided by the channels of the gradient alone, 61 * 47 * 3 = 8601. Dividing by
    // the whole screen would hide a bad gradient among the exact pixels of the field.
    EXPECT_LT(total / (61 * 47 * 3), 8.0) << "on average within a few levels";
}

TEST_F(ImageFiles, GifScreenGrowsWithTheLargestFrame) {
    // A script's "tela" makes the screen larger or smaller during a recording.
    const GifFile file =
        Record(Path("g.gif"), {{Plain(Red, 64, 40), 0}, {Plain(Green, 100, 30), 100}, {Plain(Blue, 20, 50), 200}}, 300);
    ASSERT_EQ(file.frames.size(), 3u);
    EXPECT_EQ(file.width, 100);
    EXPECT_EQ(file.height, 50);
    // The width comes from the second picture and the height from the third. Each point lies where
    // one picture is on top: (10, 10) is inside the 20 by 50 blue, (90, 10) is right of it in the
    // green, and (50, 35) is below the green's 30 rows but within the red's 40.
    const Bitmap& last = file.frames[2].shown;
    EXPECT_EQ(last.At(10, 10), Blue);
    EXPECT_EQ(last.At(90, 10), Green) << "what a smaller frame does not cover stays";
    EXPECT_EQ(last.At(50, 35), Red);
}

// Screens that are each allowed, but whose widest width times highest height is more than a bitmap
// may hold: each frame is stored at its own size within the logical screen.
TEST_F(ImageFiles, GifHoldsScreensWhoseLargestSidesTogetherExceedABitmap) {
    // The test means something only while 67,108,864 pixels are over the limit. If the limit is
    // raised past that, this stops the test instead of letting it pass for nothing.
    ASSERT_GT(int64_t{16384} * 4096, MaxBitmapPixels);
    GifRecording gif(Path("big.gif"));
    gif.Show(Plain(Red, 4096, 4096), 0);
    gif.Show(Plain(Green, 16384, 1024), 100);
    ASSERT_EQ(gif.Finish(200), 2);

    int error = 0;
    // The file is read with giflib directly, so the frames are checked as stored and no picture of
    // the whole logical screen has to be built.
    GifFileType* file = DGifOpenFileName(Path("big.gif").c_str(), &error);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(DGifSlurp(file), GIF_OK);
    EXPECT_EQ(file->SWidth, 16384);
    EXPECT_EQ(file->SHeight, 4096);
    ASSERT_EQ(file->ImageCount, 2);
    const struct {
        GifWord w, h;
        uint32_t colour;
    } frames[] = {{4096, 4096, Red}, {16384, 1024, Green}};
    for (int i = 0; i < 2; ++i) {
        const SavedImage& frame = file->SavedImages[i];
        const GifImageDesc& at = frame.ImageDesc;
        // The extra parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        EXPECT_EQ((std::tuple{at.Left, at.Top, at.Width, at.Height}), (std::tuple{0, 0, frames[i].w, frames[i].h}));
        // A frame's own colour map, where it has one, takes precedence over the one shared by the
        // file.
        const ColorMapObject* colours = at.ColorMap ? at.ColorMap : file->SColorMap;
        const GifColorType c = colours->Colors[frame.RasterBits[0]];
        EXPECT_EQ(0xFF000000u | c.Red << 16 | c.Green << 8 | c.Blue, frames[i].colour) << "frame " << i;
    }
    DGifCloseFile(file, &error);
}

TEST_F(ImageFiles, WithoutFramesOrFinishNoFileIsWritten) {
    std::filesystem::path path = Path("n.gif");
    // The recording is a temporary, gone at the end of this statement. With no picture shown,
    // Finish reports 0 frames.
    EXPECT_EQ(GifRecording(path).Finish(100), 0);
    {
        // The inner scope destroys the recording without Finish, before the folder is looked at.
        GifRecording abandoned(path);
        abandoned.Show(Plain(Red), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path().toStdString()), {}), 0)
        << "no temporary file is left";
}

// A second close signal ends the process at once, whatever it was doing (such as writing the GIF
// after the first signal): the temporary file goes with it. In a child process, which it ends.
TEST_F(ImageFiles, ASecondSignalLeavesNoTemporaryFile) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must end inside this block. If it returned from the test, its copy of the
        // fixture would delete the folder that the parent still uses.
        if (child == 0) {
            InstallCloseSignals();
            GifRecording gif(Path("s.gif"));
            gif.Show(Plain(Red), 0);
            std::raise(sig);                               // the first closes the normal way: a flag
            std::this_thread::sleep_for(SignalBurst * 2);  // not part of the first one's burst
            std::raise(sig);
            ::_exit(0);  // not reached
        }
        int status = 0;
        // Waiting comes before counting the entries, since the child may still have its temporary
        // file until it has ended.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The status must show death by this very signal. Reaching _exit(0) would give a normal
        // exit and fail here.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path().toStdString()), {}), 0)
            << "a temporary file is left";
    }
}

TEST_F(ImageFiles, FailuresNameTheFile) {
    // A directory already has this name, so no file can be created under it. The other cases fail
    // because the parent folders do not exist.
    std::filesystem::create_directory(Path("folder"));
    const struct {
        std::string path;
        std::function<void(const std::string&)> write;
    } cases[] = {
        {Path("folder"), [](const std::string& p) { WritePng(p, Plain(Red)); }},
        {Path("no/such/p.png"), [](const std::string& p) { WritePng(p, Plain(Red)); }},
        {Path("folder"), [](const std::string& p) { GifRecording gif(p); }},
        {Path("no/such/g.gif"), [](const std::string& p) { GifRecording gif(p); }},
    };
    // For a recording the constructor alone must throw, before any picture is shown. The message
    // carries the path just as it was passed in.
    for (const auto& c : cases) {
        try {
            c.write(c.path);
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot create file " + c.path);
        }
    }
}
}  // namespace
