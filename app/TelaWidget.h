// The screen control: paints the screen's picture at its own top-left corner, each pixel as a
// square of the view zoom's size, and reports mouse presses and moves (mouse tracking on).
#pragma once

#include <QSize>
#include <QWidget>
#include <functional>

class TelaWidget : public QWidget {
public:
    explicit TelaWidget(QWidget* parent);
    std::function<void(QMouseEvent*)> OnMouseDown;
    std::function<void(QMouseEvent*)> OnMouseMove;
    // Shows a screen of `pixels` at `zoom` window pixels per screen pixel, and takes that size.
    void SetView(QSize pixels, int zoom);
    QSize PixelSize() const { return size() / zoom_; }
    int Zoom() const { return zoom_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    int zoom_ = 1;
};
