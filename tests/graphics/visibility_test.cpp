// What the window shows while a script runs: drawing reaches the window only through "pause",
// "buffer" and the return to the event loop. What the window last painted is read back from the
// offscreen platform's copy of the window, which only a paint changes.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include "PixelSupport.h"
#include "TestSupport.h"

namespace {
// The pixel at (x, y) of the screen control as the window last painted it.
uint32_t Shown(TForm1& form, int x, int y) {
    const QImage shot = form.screen()->grabWindow(form.winId()).toImage();
    const QPoint at = form.Tela->mapTo(&form, QPoint(x, y));
    return shot.valid(at) ? shot.pixel(at) | 0xFF000000u : 0;
}

// One request of the interpreter to the window: the line after the one that made it, which request
// ('c' screen changed, 's' show screen, 'z' sleep), and what the window showed at (5, 5) after it.
struct Seen {
    int32_t next;
    char call;
    uint32_t pixel;
    bool operator==(const Seen&) const = default;
};
void PrintTo(const Seen& s, std::ostream* os) {
    *os << "{" << s.next << ", '" << s.call << "', " << std::hex << s.pixel << std::dec << "}";
}

// Stands between the interpreter and the window: passes every request on, then notes what the
// window shows.
class WatchingHost : public WindowHost {
public:
    explicit WatchingHost(TForm1& form) : form_(form) {}
    void ScreenChanged() override {
        form_.ScreenChanged();
        Note('c');
    }
    void ShowScreen() override {
        form_.ShowScreen();
        Note('s');
    }
    void ResizeClient(int w, int h) override { form_.ResizeClient(w, h); }
    void Sleep(int32_t ms) override {
        form_.Sleep(ms);
        Note('z');
    }
    void ApplyTimer(bool enabled, uint32_t interval, bool restart) override {
        form_.ApplyTimer(enabled, interval, restart);
    }
    std::vector<Seen> seen;

private:
    void Note(char call) { seen.push_back({NextLine, call, Shown(form_, 5, 5)}); }
    TForm1& form_;
};

class VisibilityTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QTest::qWait(20);  // the first paint
        watcher = std::make_unique<WatchingHost>(*form);
        Host = watcher.get();
    }
    void TearDown() override {
        Host = form.get();
        FormTest::TearDown();
    }
    bool ShowsAfterEvents(uint32_t pixel) {
        return QTest::qWaitFor([&] { return Shown(*form, 5, 5) == pixel; }, 2000);
    }
    // What the window showed after each request but the first, which shows the editor's last paint.
    std::vector<Seen> SeenAfterFirst() const {
        EXPECT_FALSE(watcher->seen.empty());
        return watcher->seen.empty() ? watcher->seen
                                     : std::vector<Seen>(watcher->seen.begin() + 1, watcher->seen.end());
    }
    std::unique_ptr<WatchingHost> watcher;
};

TEST_F(VisibilityTest, ALoopWithoutPauseShowsNothingUntilItEnds) {
    // 0 cls blue, 1 pause, 2 let, 3 label, 4 cls red, 5 cls green, 6 add, 7 if<, 8 cls red, 9 end
    Run("cls 16711680\npause\nlet #10 0\n:top\ncls 255\ncls 65280\nadd #10 1\nif< #10 2 top\ncls 255\nend");
    ASSERT_FALSE(watcher->seen.empty());
    EXPECT_NE(watcher->seen[0].pixel, BluePixel);
    const std::vector<Seen> expected = {{2, 's', BluePixel}, {5, 'c', BluePixel}, {6, 'c', BluePixel},
                                        {5, 'c', BluePixel}, {6, 'c', BluePixel}, {5, 'c', BluePixel},
                                        {6, 'c', BluePixel}, {9, 'c', BluePixel}};
    EXPECT_EQ(SeenAfterFirst(), expected);
    EXPECT_EQ(Shown(*form, 5, 5), BluePixel);  // the run is over, but no event has been handled yet
    EXPECT_TRUE(ShowsAfterEvents(RedPixel));
}

TEST_F(VisibilityTest, PauseShowsTheDrawingAtOnce) {
    // 0 let, 1 label, 2 cls red, 3 pause, 4 cls green, 5 pause 1, 6 add, 7 if<, 8 end
    Run("let #10 0\n:top\ncls 255\npause\ncls 65280\npause 1\nadd #10 1\nif< #10 1 top\nend");
    ASSERT_FALSE(watcher->seen.empty());
    EXPECT_NE(watcher->seen[0].pixel, RedPixel);
    const std::vector<Seen> expected = {{4, 's', RedPixel},   {5, 'c', RedPixel},   {6, 's', GreenPixel},
                                        {6, 'z', GreenPixel}, {3, 'c', GreenPixel}, {4, 's', RedPixel},
                                        {5, 'c', RedPixel},   {6, 's', GreenPixel}, {6, 'z', GreenPixel}};
    EXPECT_EQ(SeenAfterFirst(), expected);
}

TEST_F(VisibilityTest, BufferShowsTheFlipAndPauseNotTheBackBuffer) {
    // 0 cls blue, 1 pause, 2 buffer on, 3 cls red, 4 pause, 5 buffer ON, 6 cls green, 7 buffer on
    Run("cls 16711680\npause\nbuffer on\ncls 255\npause\nbuffer ON\ncls 65280\nbuffer on\nend");
    const std::vector<Seen> expected = {
        {2, 's', BluePixel}, {5, 's', BluePixel}, {6, 'c', BluePixel}, {6, 's', RedPixel}, {7, 'c', RedPixel}};
    EXPECT_EQ(SeenAfterFirst(), expected);
    EXPECT_TRUE(ShowsAfterEvents(GreenPixel));
}

TEST_F(VisibilityTest, PauseHandlesNoKeyPressWhileItWaits) {
    QCoreApplication::postEvent(form.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    QElapsedTimer clock;
    clock.start();
    Run("cls 255\npause 120\nlet #11 #2\nend");
    EXPECT_GE(clock.elapsed(), 120);
    EXPECT_EQ(Registers[11], 0);  // the key was not handled during the pause
    EXPECT_EQ(Shown(*form, 5, 5), RedPixel);
    EXPECT_TRUE(QTest::qWaitFor([] { return Registers[2] == 65; }, 2000));
}

TEST_F(VisibilityTest, NegativePauseDoesNotWait) {
    QElapsedTimer clock;
    clock.start();
    Run("cls 255\npause -100000\nend");
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(Shown(*form, 5, 5), RedPixel);
    EXPECT_TRUE(std::none_of(watcher->seen.begin(), watcher->seen.end(), [](const Seen& s) { return s.call == 'z'; }));
}

TEST_F(FormTest, ScreenHasNoPictureUntilTheFirstDrawing) {
    EXPECT_TRUE(Screen.Empty());
    EXPECT_EQ(form->Tela->geometry(), QRect(0, 0, 512, 320));
    EXPECT_EQ(BackBuffer().Width, 512);
    EXPECT_EQ(BackBuffer().Height, 320);
    EXPECT_EQ(CountOther(BackBuffer(), WhitePixel), 0);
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
