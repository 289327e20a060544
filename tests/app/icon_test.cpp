// The window's icon: drawn by the program at every usual size, a ball on a dark screen.
#include <QImage>
#include <QPixmap>

#include "TestSupport.h"
#include "app/Icon.h"

namespace {
TEST(IconTest, IsDrawnAtEveryUsualSize) {
    const QIcon icon = KelvoIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 32, 48, 256}) {
        SCOPED_TRACE(size);
        const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "rounded corners leave the desktop visible";
        // The dark screen near the top left and the red ball right of the middle.
        const QColor screen = image.pixelColor(size * 3 / 16, size / 2);
        EXPECT_LT(screen.lightness(), 80);
        const QColor ball = image.pixelColor(size * 41 / 64, size * 37 / 64);
        EXPECT_GT(ball.red(), 2 * ball.green());
        EXPECT_GT(ball.red(), 2 * ball.blue());
    }
}

using IconFormTest = FormTest;

TEST_F(IconFormTest, IsTheWindowsIcon) {
    const QImage shown = form->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = KelvoIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown, drawn);
}
}  // namespace
