// Painting converts only the exposed part of the picture, so that a stroke on a large picture
// repaints quickly; the key colour becomes transparent over the checkerboard drawn beneath.
#include "app/PictureCanvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "graphics/KeyAlpha.h"

// Draws the session's picture enlarged by a whole factor and turns mouse positions into pixel
// coordinates for the session. The canvas keeps just the zoom and the hovered pixel; picture,
// selection and stroke state are read from the session, which must outlive it. Mouse handlers pass
// a step to the session, then repaint the area it reports as touched, and paintEvent rebuilds that
// area from the picture. SetZoom must run again after the picture changes size, since the widget's
// fixed size is computed there.
PictureCanvas::PictureCanvas(PictureSession& session, QWidget* parent) : QWidget(parent), session_(session) {
    setMouseTracking(true);
    SetZoom(1);
}

void PictureCanvas::SetZoom(int zoom) {
    zoom_ = std::clamp(zoom, 1, 32);
    setFixedSize(session_.Picture().Width * zoom_, session_.Picture().Height * zoom_);
    update();
}

QRect PictureCanvas::ViewOf(const PictureArea& area) const {
    return {area.X * zoom_, area.Y * zoom_, area.W * zoom_, area.H * zoom_};
}

QPoint PictureCanvas::PixelUnder(const QPoint& at) const {
    // Rounds down on both sides of zero, where plain division rounds towards it. At zoom 4, -1
    // gives (-1 - 4 + 1) / 4 = -1 and -5 gives -2; plain division would make -1 pixel 0, inside
    // the picture.
    auto cell = [this](int v) { return v >= 0 ? v / zoom_ : (v - zoom_ + 1) / zoom_; };
    return {cell(at.x()), cell(at.y())};
}

void PictureCanvas::PaintCheckerboard(QPainter& painter, const QRect& area) const {
    const int side = std::max(4, zoom_ / 2);
    // Starting at a multiple of side ties the pattern to the widget, so partial repaints join up:
    // with side 4, an area whose top is 13 starts at 12.
    for (int y = area.top() / side * side; y <= area.bottom(); y += side)
        for (int x = area.left() / side * side; x <= area.right(); x += side)
            painter.fillRect(x, y, side, side, QColor::fromRgb(((x / side + y / side) & 1) ? CheckDark : CheckLight));
}

void PictureCanvas::paintEvent(QPaintEvent* e) {
    const Bitmap& picture = session_.Picture();
    if (picture.Empty()) return;
    QPainter painter(this);
    const QRect area = e->rect() & rect();
    PaintCheckerboard(painter, area);
    // The picture pixels the exposed area touches, key-colour pixels made transparent.
    const QPoint first = PixelUnder(area.topLeft()), last = PixelUnder(area.bottomRight());
    const int x0 = std::max(0, first.x()), y0 = std::max(0, first.y());
    const int x1 = std::min(picture.Width - 1, last.x()), y1 = std::min(picture.Height - 1, last.y());
    if (x1 < x0 || y1 < y0) return;
    // Only the touched pixels are converted, at one image pixel each; drawImage enlarges them. At
    // zoom 4, exposed columns 5 to 10 touch pixels 1 and 2, drawn over columns 4 to 11.
    QImage part(x1 - x0 + 1, y1 - y0 + 1, QImage::Format_ARGB32);
    for (int y = y0; y <= y1; ++y)
        KeyToAlpha(picture.Row(y) + x0, reinterpret_cast<uint32_t*>(part.scanLine(y - y0)), part.width(),
                   session_.Key());
    painter.drawImage(QRect(x0 * zoom_, y0 * zoom_, part.width() * zoom_, part.height() * zoom_), part);
    if (zoom_ >= 4) {
        painter.setPen(QColor(128, 128, 128, 96));
        // Runs one past the last pixel to close its far edge: pixels 1 to 2 at zoom 4 get lines at
        // 4, 8 and 12.
        for (int x = x0; x <= x1 + 1; ++x) painter.drawLine(x * zoom_, y0 * zoom_, x * zoom_, (y1 + 1) * zoom_);
        for (int y = y0; y <= y1 + 1; ++y) painter.drawLine(x0 * zoom_, y * zoom_, (x1 + 1) * zoom_, y * zoom_);
    }
    PaintSelection(painter);
    PaintHovered(painter);
}

// Black dashes over white, seen on any colour.
void PictureCanvas::PaintSelection(QPainter& painter) const {
    const PictureArea& a = session_.Selection().Area();
    if (a.Empty()) return;
    // A one-pixel pen makes drawRect cover one more column and row than the rectangle's size,
    // hence the -1: 3 pixels at zoom 4 give width 11, which paints exactly 12 columns.
    const QRect box(a.X * zoom_, a.Y * zoom_, a.W * zoom_ - 1, a.H * zoom_ - 1);
    painter.setPen(Qt::white);
    painter.drawRect(box);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawRect(box);
}

// White around black, seen on any colour, leaving the pixel itself to be seen.
void PictureCanvas::PaintHovered(QPainter& painter) const {
    if (!hovered_) return;
    const QRect box = OutlineOf(*hovered_);
    painter.setPen(Qt::white);
    painter.drawRect(box.adjusted(-1, -1, 1, 1));
    painter.setPen(Qt::black);
    painter.drawRect(box);
}

QRect PictureCanvas::OutlineOf(const QPoint& pixel) const {
    return {pixel.x() * zoom_ - 1, pixel.y() * zoom_ - 1, zoom_ + 1, zoom_ + 1};
}

// The status line is told on every move: a stroke may have changed the colour under the pointer.
void PictureCanvas::Hover(std::optional<QPoint> pixel) {
    if (pixel != hovered_) {
        // Both the old and the new outline need repainting. The extra 2 on the far sides takes in
        // the white frame, which drawRect paints one past its width.
        for (const std::optional<QPoint>& p : {hovered_, pixel})
            if (p) update(OutlineOf(*p).adjusted(-1, -1, 2, 2));
        hovered_ = pixel;
    }
    if (OnPointer) OnPointer(pixel);
}

void PictureCanvas::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint at = PixelUnder(e->position().toPoint());
    // True means a colour was picked, so there is nothing to repaint.
    if (session_.Press(at.x(), at.y())) {
        if (OnPicked) OnPicked();
        return;
    }
    if (session_.Pressed()) update(ViewOf(session_.Touched()));
}

void PictureCanvas::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = PixelUnder(e->position().toPoint());
    const Bitmap& picture = session_.Picture();
    const bool inside = at.x() >= 0 && at.y() >= 0 && at.x() < picture.Width && at.y() < picture.Height;
    Hover(inside ? std::optional<QPoint>(at) : std::nullopt);
    // Mouse tracking delivers moves with no button held; those only update the hover.
    if (!session_.Pressed()) return;
    session_.MoveTo(at.x(), at.y());
    update(ViewOf(session_.Touched()));
}

void PictureCanvas::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && session_.Release() && OnChanged) OnChanged();
}

void PictureCanvas::leaveEvent(QEvent*) { Hover(std::nullopt); }
