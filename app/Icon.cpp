// The program's main icon, drawn with QPainter at the sizes window systems ask for.
#include "app/Icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

namespace {
// Drawn on a 64 by 64 grid and scaled, so that every size shows the same picture.
QPixmap DrawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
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
    return pixmap;
}
}  // namespace

QIcon KelvoIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(DrawIcon(size));
    return icon;
}
