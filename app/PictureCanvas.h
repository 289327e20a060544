// The picture editor's view: the picture zoomed, key-colour pixels over a checkerboard, a pixel
// grid from 4x up; pointer positions become pixels handed to a PictureStroke.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "graphics/Bitmap.h"
#include "graphics/PictureHistory.h"
#include "graphics/PictureSelection.h"
#include "graphics/PictureStroke.h"

class PictureCanvas : public QWidget {
public:
    PictureCanvas(Bitmap& picture, PictureHistory& history, QWidget* parent);
    // 1 to 32 screen pixels a picture pixel.
    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }
    PictureTool Tool = PictureTool::Pencil;
    bool Filled = false;
    uint32_t Pixel = BlackPixel;  // the colour the tools paint
    // The key colour as a pixel: shown as a checkerboard, painted by the eraser.
    std::function<uint32_t()> KeyPixel;
    // The picker took a colour.
    std::function<void(uint32_t)> OnPicked;
    // The pointer is over pixel (x, y), or has left the picture (nullopt).
    std::function<void(std::optional<QPoint>)> OnPointer;
    // A stroke changed the picture (it is in the history already).
    std::function<void()> OnChanged;
    // The rectangle that the select tool chose, or the pasted pixels: drawn with a dashed outline.
    PictureSelection Selection;
    // The picture pixel under a point of the widget (possibly outside the picture).
    QPoint PixelUnder(const QPoint& at) const;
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
    // The select tool: a press inside the selection starts to move its pixels, elsewhere a new area.
    void PressToSelect(const QPoint& at);
    void DragSelection(const QPoint& at);
    Bitmap& picture_;
    PictureHistory& history_;
    std::optional<PictureStroke> stroke_;
    std::optional<QPoint> anchor_;  // the first corner of an area being chosen
    std::optional<Bitmap> moving_;  // the picture before a move of the selection, for undo
    QPoint grab_;                   // where the moving pixels were taken, from their corner
    int zoom_ = 1;
};
