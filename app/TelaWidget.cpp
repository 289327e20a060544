// The screen control.
#include "app/TelaWidget.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "Unit5.h"

TelaWidget::TelaWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("Tela");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TelaWidget::paintEvent(QPaintEvent*) {
    if (Screen.Empty()) return;  // no picture yet: the window's background shows through
    // A picture that covers the control hides the window's background: Qt need not paint that first.
    setAttribute(Qt::WA_OpaquePaintEvent, Screen.Width * zoom_ >= width() && Screen.Height * zoom_ >= height());
    const QImage image(reinterpret_cast<const uchar*>(Screen.Pixels.data()), Screen.Width, Screen.Height,
                       static_cast<qsizetype>(Screen.Width) * 4, QImage::Format_RGB32);
    QPainter painter(this);
    painter.scale(zoom_, zoom_);  // without smoothing: each pixel a sharp square
    painter.drawImage(0, 0, image);
}

void TelaWidget::SetView(QSize pixels, int zoom) {
    zoom_ = zoom;
    resize(pixels * zoom);
    update();
}

void TelaWidget::mousePressEvent(QMouseEvent* e) {
    if (OnMouseDown) OnMouseDown(e);
}

// Each press of a double click is a press of its own.
void TelaWidget::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void TelaWidget::mouseMoveEvent(QMouseEvent* e) {
    if (OnMouseMove) OnMouseMove(e);
}
