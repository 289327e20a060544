// What a headless run writes is what the window shows: each example run in the window (pauses
// added up, no input) and headless to a PNG give the same pixels; and --record in the window makes
// a GIF of the frames that the screen showed, its time in the editor left out.
#include <QDir>
#include <QTest>
#include <sstream>
#include <thread>

#include "ImageFiles.h"
#include "NoWaitHost.h"
#include "TestSupport.h"
#include "WorkingFolder.h"
#include "app/WindowRecorder.h"
#include "cli/HeadlessRun.h"

namespace {
const QString ExamplesDir = QStringLiteral(KELVO_SOURCE_DIR "/examples");

class HeadlessAndWindow : public FormTest {
protected:
    // The example in the window as "load" and "run" give it, with `ticks` ticks of its timer.
    Bitmap WindowScreen(const QString& name, int ticks) {
        const QString previous = QDir::currentPath();
        QDir::setCurrent(ExamplesDir);
        NoWaitHost host(form.get());
        Host = &host;
        form->OpenScript(name);
        form->Rodar->click();
        for (int i = 0; i < ticks; ++i) form->Timer1Timer();
        Host = form.get();
        QDir::setCurrent(previous);
        return Screen;
    }
};

TEST_F(HeadlessAndWindow, ThePngIsTheScreenThatTheWindowShows) {
    const struct {
        const char* name;
        int64_t seconds;  // the headless length; the window runs as many timer ticks
        int ticks;
    } examples[] = {{"hello.fnt", 20, 0}, {"bounce.fnt", 20, 0},  {"stars.fnt", 20, 0}, {"paint.fnt", 20, 0},
                    {"keys.fnt", 20, 0},  {"targets.fnt", 20, 0}, {"clock.fnt", 3, 3}};
    for (const auto& e : examples) {
        SCOPED_TRACE(e.name);
        CloseWindow();  // a fresh process for each example
        OpenWindow();
        const Bitmap shown = WindowScreen(e.name, e.ticks);
        const WorkingFolder folder;
        Options o;
        o.mode = Options::Mode::Headless;
        o.script = (ExamplesDir + "/" + e.name).toStdString();
        o.milliseconds = e.seconds * 1000;
        o.png = "out.png";
        std::ostringstream out, err;
        ASSERT_EQ(RunHeadless(o, out, err), 0) << err.str();
        const Bitmap written = ReadPng("out.png");
        EXPECT_EQ(written.Width, shown.Width);
        EXPECT_EQ(written.Height, shown.Height);
        EXPECT_TRUE(written.Pixels == shown.Pixels) << "the pixels differ";
    }
}

// Real time: each frame of the script is shown for 120 ms.
TEST_F(HeadlessAndWindow, RecordingInTheWindowKeepsTheFramesShownAndLeavesTheEditorOut) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const WorkingFolder folder;
    const std::string path = (QDir::currentPath() + "/rec.gif").toStdString();
    auto recorder = std::make_unique<WindowRecorder>(*form, path);
    Run("cls 255\npause 120\ncls 0xFF00\npause 120\nend\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    QApplication::processEvents();
    form->Rodar->click();  // back to the editor, which hides the screen for a while
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    QApplication::processEvents();
    Run("cls 0xFF0000\npause 120\nend\n");
    QApplication::processEvents();
    ASSERT_EQ(recorder->Finish(), 3);
    const GifFile gif = ReadGif(path);
    ASSERT_EQ(gif.frames.size(), 3u);
    const uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gif.frames[i].shown.At(300, 200), colours[i]) << "frame " << i;
    // Red is shown for its pause; green for its pause and the time before the editor came back,
    // but not the time in the editor.
    EXPECT_GE(gif.frames[0].delay, 12);
    EXPECT_LT(gif.frames[0].delay, 30);
    EXPECT_GE(gif.frames[1].delay, 32);
    EXPECT_LT(gif.frames[1].delay, 60);
}
}  // namespace
