// The picture editor's view: the picture zoomed, key-colour pixels over a checkerboard, a pixel
// grid from 4x up, the pixel under the pointer outlined; pointer positions become pixels handed to
// the picture's PictureSession.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "graphics/PictureSession.h"

class PictureCanvas : public QWidget {
public:
    PictureCanvas(PictureSession& session, QWidget* parent);
    // 1 to 32 screen pixels a picture pixel.
    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }
    // The picker took a colour.
    std::function<void()> OnPicked;
    // The pointer is over pixel (x, y), or has left the picture (nullopt).
    std::function<void(std::optional<QPoint>)> OnPointer;
    // A press changed the picture (it is in the history already).
    std::function<void()> OnChanged;
    // The picture pixel under a point of the widget (possibly outside the picture).
    QPoint PixelUnder(const QPoint& at) const;
    // The picture pixel under the pointer, outlined; nullopt when the pointer is not over one.
    std::optional<QPoint> Hovered() const { return hovered_; }
    static constexpr QRgb CheckLight = 0xFFFFFFFF, CheckDark = 0xFFCCCCCC;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    // Where picture pixels lie in the view: a stroke repaints only what its step touched.
    QRect ViewOf(const PictureArea& area) const;
    void PaintCheckerboard(QPainter& painter, const QRect& area) const;
    void PaintSelection(QPainter& painter) const;
    void PaintHovered(QPainter& painter) const;
    // The outline of pixel (x, y), which reaches one screen pixel past its edges.
    QRect OutlineOf(const QPoint& pixel) const;
    void Hover(std::optional<QPoint> pixel);
    PictureSession& session_;
    std::optional<QPoint> hovered_;
    int zoom_ = 1;
};
