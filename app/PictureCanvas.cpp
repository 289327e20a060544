// Painting converts only the exposed part of the picture, so that a stroke on a large picture
// repaints quickly; the key colour becomes transparent over the checkerboard drawn beneath.
#include "app/PictureCanvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "graphics/KeyAlpha.h"

PictureCanvas::PictureCanvas(Bitmap& picture, PictureHistory& history, QWidget* parent)
    : QWidget(parent), picture_(picture), history_(history) {
    setMouseTracking(true);
    SetZoom(1);
}

void PictureCanvas::SetZoom(int zoom) {
    zoom_ = std::clamp(zoom, 1, 32);
    setFixedSize(picture_.Width * zoom_, picture_.Height * zoom_);
    update();
}

QRect PictureCanvas::ViewOf(const PictureArea& area) const {
    return {area.X * zoom_, area.Y * zoom_, area.W * zoom_, area.H * zoom_};
}

QPoint PictureCanvas::PixelUnder(const QPoint& at) const {
    auto cell = [this](int v) { return v >= 0 ? v / zoom_ : (v - zoom_ + 1) / zoom_; };
    return {cell(at.x()), cell(at.y())};
}

void PictureCanvas::PaintCheckerboard(QPainter& painter, const QRect& area) const {
    const int side = std::max(4, zoom_ / 2);
    for (int y = area.top() / side * side; y <= area.bottom(); y += side)
        for (int x = area.left() / side * side; x <= area.right(); x += side)
            painter.fillRect(x, y, side, side, QColor::fromRgb(((x / side + y / side) & 1) ? CheckDark : CheckLight));
}

void PictureCanvas::paintEvent(QPaintEvent* e) {
    if (picture_.Empty()) return;
    QPainter painter(this);
    const QRect area = e->rect() & rect();
    PaintCheckerboard(painter, area);
    // The picture pixels the exposed area touches, key-colour pixels made transparent.
    const QPoint first = PixelUnder(area.topLeft()), last = PixelUnder(area.bottomRight());
    const int x0 = std::max(0, first.x()), y0 = std::max(0, first.y());
    const int x1 = std::min(picture_.Width - 1, last.x()), y1 = std::min(picture_.Height - 1, last.y());
    if (x1 < x0 || y1 < y0) return;
    QImage part(x1 - x0 + 1, y1 - y0 + 1, QImage::Format_ARGB32);
    const uint32_t key = KeyPixel ? KeyPixel() : 0;
    for (int y = y0; y <= y1; ++y)
        KeyToAlpha(picture_.Row(y) + x0, reinterpret_cast<uint32_t*>(part.scanLine(y - y0)), part.width(), key);
    painter.drawImage(QRect(x0 * zoom_, y0 * zoom_, part.width() * zoom_, part.height() * zoom_), part);
    if (zoom_ >= 4) {
        painter.setPen(QColor(128, 128, 128, 96));
        for (int x = x0; x <= x1 + 1; ++x) painter.drawLine(x * zoom_, y0 * zoom_, x * zoom_, (y1 + 1) * zoom_);
        for (int y = y0; y <= y1 + 1; ++y) painter.drawLine(x0 * zoom_, y * zoom_, (x1 + 1) * zoom_, y * zoom_);
    }
    PaintSelection(painter);
}

// Black dashes over white, seen on any colour.
void PictureCanvas::PaintSelection(QPainter& painter) const {
    const PictureArea& a = Selection.Area();
    if (a.Empty()) return;
    const QRect box(a.X * zoom_, a.Y * zoom_, a.W * zoom_ - 1, a.H * zoom_ - 1);
    painter.setPen(Qt::white);
    painter.drawRect(box);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawRect(box);
}

void PictureCanvas::PressToSelect(const QPoint& at) {
    if (Selection.Area().Holds(at.x(), at.y())) {
        moving_ = picture_;
        Selection.Lift(picture_, KeyPixel ? KeyPixel() : WhitePixel);
        grab_ = at - QPoint(Selection.Area().X, Selection.Area().Y);
        return;
    }
    anchor_ = at;
    Selection.Select(picture_, at.x(), at.y(), at.x(), at.y());
    update();
}

void PictureCanvas::DragSelection(const QPoint& at) {
    if (anchor_) Selection.Select(picture_, anchor_->x(), anchor_->y(), at.x(), at.y());
    else if (moving_) Selection.MoveTo(picture_, at.x() - grab_.x(), at.y() - grab_.y());
    update();
}

void PictureCanvas::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || stroke_ || anchor_ || moving_) return;
    const QPoint at = PixelUnder(e->position().toPoint());
    if (Tool == PictureTool::Picker) {
        uint32_t picked;
        if (PixelAt(picture_, at.x(), at.y(), picked) && OnPicked) OnPicked(picked);
        return;
    }
    if (Tool == PictureTool::Select) return PressToSelect(at);
    const uint32_t paint = Tool == PictureTool::Eraser && KeyPixel ? KeyPixel() : Pixel;
    stroke_.emplace(picture_, Tool, paint, Filled, at.x(), at.y());
    update(ViewOf(stroke_->Touched()));
}

void PictureCanvas::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = PixelUnder(e->position().toPoint());
    if (OnPointer) {
        const bool inside = at.x() >= 0 && at.y() >= 0 && at.x() < picture_.Width && at.y() < picture_.Height;
        OnPointer(inside ? std::optional<QPoint>(at) : std::nullopt);
    }
    if (anchor_ || moving_) return DragSelection(at);
    if (!stroke_) return;
    stroke_->MoveTo(at.x(), at.y());
    update(ViewOf(stroke_->Touched()));
}

void PictureCanvas::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    anchor_.reset();
    if (moving_) {
        const bool moved = moving_->Pixels != picture_.Pixels;
        if (moved) history_.Changing(*moving_);
        moving_.reset();
        if (moved && OnChanged) OnChanged();
    }
    if (!stroke_) return;
    if (stroke_->Changed()) history_.Changing(stroke_->Before());
    const bool changed = stroke_->Changed();
    stroke_.reset();
    if (changed && OnChanged) OnChanged();
}

void PictureCanvas::leaveEvent(QEvent*) {
    if (OnPointer) OnPointer(std::nullopt);
}
