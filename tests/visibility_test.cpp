// What the window shows while a script runs: drawing reaches the window only through "pause",
// "buffer" and the return to the event loop. What the window last painted is read back from the
// offscreen platform's copy of the window, which only a paint changes.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <utility>
#include <vector>

#include "PixelSupport.h"
#include "TestSupport.h"
#include "interpreter/Runner.h"

namespace {
// The pixel at (x, y) of the screen control as the window last painted it.
uint32_t Shown(TForm1& form, int x, int y) {
    const QImage shot = form.screen()->grabWindow(form.winId()).toImage();
    const QPoint at = form.Tela->mapTo(&form, QPoint(x, y));
    return shot.valid(at) ? shot.pixel(at) | 0xFF000000u : 0;
}

// Between every two lines of a script: NextLine and what the window showed at (5, 5).
class VisibilityTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QTest::qWait(20);  // the first paint
        watched = form.get();
        seen.clear();
        AttentionHandler = [] { seen.emplace_back(NextLine, Shown(*watched, 5, 5)); };
        Attention = true;
    }
    void TearDown() override {
        Attention = false;
        AttentionHandler = nullptr;
        FormTest::TearDown();
    }
    // Every colour that the window showed while NextLine was `line`.
    static std::vector<uint32_t> ShownAt(int32_t line) {
        std::vector<uint32_t> out;
        for (const auto& [next, pixel] : seen)
            if (next == line) out.push_back(pixel);
        return out;
    }
    bool ShowsAfterEvents(uint32_t pixel) {
        return QTest::qWaitFor([&] { return Shown(*form, 5, 5) == pixel; }, 2000);
    }
    static inline std::vector<std::pair<int32_t, uint32_t>> seen;
    static inline TForm1* watched = nullptr;
};

TEST_F(VisibilityTest, ALoopWithoutPauseShowsNothingUntilItEnds) {
    Run("cls 16711680\npause\nlet #10 0\n:top\ncls 255\ncls 65280\nadd #10 1\nif< #10 5 top\ncls 255\nend");
    ASSERT_FALSE(ShownAt(2).empty());
    for (const auto& [next, pixel] : seen) {
        if (next < 2) {
            EXPECT_NE(pixel, BluePixel) << "before the pause, line " << next;
        } else {
            EXPECT_EQ(pixel, BluePixel) << "line " << next;
        }
    }
    EXPECT_EQ(Shown(*form, 5, 5), BluePixel);  // the run is over, but no event has been handled yet
    EXPECT_TRUE(ShowsAfterEvents(RedPixel));
}

TEST_F(VisibilityTest, PauseShowsTheDrawingAtOnce) {
    // 0 let, 1 label, 2 cls red, 3 pause, 4 cls green, 5 pause 1, 6 add, 7 if<, 8 end
    Run("let #10 0\n:top\ncls 255\npause\ncls 65280\npause 1\nadd #10 1\nif< #10 2 top\nend");
    for (uint32_t pixel : ShownAt(4)) EXPECT_EQ(pixel, RedPixel);
    for (uint32_t pixel : ShownAt(5)) EXPECT_EQ(pixel, RedPixel);
    for (uint32_t pixel : ShownAt(6)) EXPECT_EQ(pixel, GreenPixel);
    for (uint32_t pixel : ShownAt(7)) EXPECT_EQ(pixel, GreenPixel);
    EXPECT_EQ(ShownAt(4).size(), 3u);
    EXPECT_EQ(ShownAt(3).back(), GreenPixel);  // the second time round, before its pause
}

TEST_F(VisibilityTest, BufferShowsTheFlipAndPauseNotTheBackBuffer) {
    // 0 cls blue, 1 pause, 2 buffer on, 3 cls red, 4 pause, 5 buffer ON, 6 cls green, 7 buffer on
    Run("cls 16711680\npause\nbuffer on\ncls 255\npause\nbuffer ON\ncls 65280\nbuffer on\nend");
    const std::pair<int32_t, uint32_t> expected[] = {{2, BluePixel}, {3, BluePixel}, {4, BluePixel},
                                                     {5, BluePixel}, {6, RedPixel},  {7, RedPixel},
                                                     {8, RedPixel}};
    for (const auto& [line, pixel] : expected) {
        ASSERT_EQ(ShownAt(line).size(), 1u) << line;
        EXPECT_EQ(ShownAt(line)[0], pixel) << line;
    }
    EXPECT_TRUE(ShowsAfterEvents(GreenPixel));
}

TEST_F(VisibilityTest, PauseHandlesNoEventWhileItWaits) {
    bool handled = false;
    QTimer::singleShot(0, form.get(), [&] { handled = true; });
    QElapsedTimer clock;
    clock.start();
    Run("cls 255\npause 80\nend");
    EXPECT_GE(clock.elapsed(), 80);
    EXPECT_FALSE(handled);
    EXPECT_EQ(Shown(*form, 5, 5), RedPixel);
    QTest::qWait(10);
    EXPECT_TRUE(handled);
}

TEST_F(VisibilityTest, NegativePauseDoesNotWait) {
    QElapsedTimer clock;
    clock.start();
    Run("cls 255\npause -100000\nend");
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(Shown(*form, 5, 5), RedPixel);
}

TEST_F(FormTest, ScreenHasNoPictureUntilTheFirstDrawing) {
    EXPECT_TRUE(Screen.Empty());
    EXPECT_EQ(form->Tela->geometry(), QRect(0, 0, 512, 320));
    EXPECT_EQ(BackBuffer.Width, 512);
    EXPECT_EQ(BackBuffer.Height, 320);
    EXPECT_EQ(CountOther(BackBuffer, WhitePixel), 0);
}

TEST_F(FormTest, TelaSetsTheClientAreaAndTheScreenControl) {
    Run("tela 640 480\nend");
    EXPECT_EQ(form->width(), 640);
    EXPECT_EQ(form->height(), 510);
    EXPECT_EQ(form->Tela->geometry(), QRect(0, 0, 640, 480));
    EXPECT_EQ(form->Panel1->geometry().bottom(), 509);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Shown(*form, 639, 479) == WhitePixel && Shown(*form, 0, 0) == WhitePixel; }, 2000));

    const QSize before = form->size();
    form->Rodar->click();  // back to the editor
    Run("tela 300\ntela 0 200\nend");
    EXPECT_EQ(form->size(), before);
    EXPECT_EQ(form->Tela->geometry(), QRect(0, 0, 640, 480));
}
}  // namespace
