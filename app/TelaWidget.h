// The screen control: paints the screen's picture at its own top-left corner, at the picture's
// size, and reports mouse presses and moves (mouse tracking on).
#pragma once

#include <QWidget>
#include <functional>

class TelaWidget : public QWidget {
public:
    explicit TelaWidget(QWidget* parent);
    std::function<void(QMouseEvent*)> OnMouseDown;
    std::function<void(QMouseEvent*)> OnMouseMove;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};
