// The program's main icon, drawn with QPainter at the sizes window systems ask for.
#include "app/Icon.h"

#include <QIconEngine>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

// Drawn on a 64 by 64 grid and scaled, so that every size shows the same picture. An image, not a
// pixmap, so that the installed icon files can be drawn without a display.
QImage DrawKelvoIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);

    // The screen: a dark rounded square with a light rim.
    p.setPen(QPen(QColor("#8fa3c7"), 3));
    p.setBrush(QColor("#182440"));
    p.drawRoundedRect(QRectF(3.5, 3.5, 57, 57), 10, 10);

    // The ground and the ball's path: a hop from the left edge down onto the ground.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#3ca03c"));
    p.drawRect(QRectF(5, 49, 54, 6));
    QPainterPath path;
    path.moveTo(10, 22);
    path.quadTo(22, 10, 30, 44);
    p.setPen(QPen(QColor(255, 255, 255, 140), 2.5, Qt::DotLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);

    // The ball, lit from the top left.
    QRadialGradient shade(QPointF(37, 30), 16);
    shade.setColorAt(0, QColor("#ffb0a0"));
    shade.setColorAt(0.35, QColor("#e03030"));
    shade.setColorAt(1, QColor("#701010"));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(QPointF(41, 35), 13, 13);
    return image;
}

namespace {
const QList<QSize> IconSizes = {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};

// Draws each size only when something asks for it (a window system that shows window icons, a
// test), and keeps it: drawing them all took a noticeable part of the startup.
class DrawnIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = qMin(size.width(), size.height());
        QPixmap& drawn = drawn_[side];
        if (drawn.isNull()) drawn = QPixmap::fromImage(DrawKelvoIcon(side));
        return drawn;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return IconSizes; }
    QIconEngine* clone() const override { return new DrawnIconEngine(*this); }

private:
    QMap<int, QPixmap> drawn_;
};
}  // namespace

QIcon KelvoIcon() { return QIcon(new DrawnIconEngine); }
