// The view zoom of the screen and the window's size around it.
#include "app/ScreenZoom.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "app/TelaWidget.h"

namespace {
constexpr int MostZoom = 16;
}

ZoomKey ZoomKeyOf(int key, Qt::KeyboardModifiers modifiers) {
    const auto others = modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (others != Qt::ControlModifier) return ZoomKey::None;
    switch (key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: return ZoomKey::In;
    case Qt::Key_Minus: return ZoomKey::Out;
    case Qt::Key_0: return ZoomKey::Actual;
    default: return ZoomKey::None;
    }
}

int FitZoom(QSize screen, QSize room) {
    if (screen.isEmpty()) return 1;
    return std::clamp(std::min(room.width() / screen.width(), room.height() / screen.height()), 1, MostZoom);
}

ScreenZoom::ScreenZoom(QWidget& window, TelaWidget& tela, int below) : window_(window), tela_(tela), below_(below) {}

// The window keeps the room that it has below the screen, so that Ctrl+0 brings back its size.
void ScreenZoom::Step(ZoomKey key) {
    const QSize pixels = tela_.PixelSize();
    const int below = std::max(0, window_.height() - tela_.height());
    const int most = fitted_ ? MaximisedFit(pixels) : DesktopFit(pixels, below);
    int zoom = tela_.Zoom();
    if (key == ZoomKey::In) zoom = std::min(zoom + 1, most);
    if (key == ZoomKey::Out) zoom = std::max(zoom - 1, 1);
    if (key == ZoomKey::Actual) zoom = 1;
    if (zoom != tela_.Zoom()) Show(pixels, zoom, below);
}

void ScreenZoom::ScreenResized(int w, int h) {
    const QSize pixels(w, h);
    Show(pixels, fitted_ ? MaximisedFit(pixels) : std::min(normal_, DesktopFit(pixels, below_)), below_);
}

void ScreenZoom::WindowChanged() {
    const QSize pixels = tela_.PixelSize();
    if (window_.isMaximized()) {
        fitted_ = true;
        tela_.SetView(pixels, MaximisedFit(pixels));
    } else if (fitted_) {
        fitted_ = false;
        tela_.SetView(pixels, normal_);
    }
}

void ScreenZoom::Show(QSize pixels, int zoom, int below) {
    tela_.SetView(pixels, zoom);
    if (fitted_) return;
    normal_ = zoom;
    window_.resize(pixels.width() * zoom, pixels.height() * zoom + below);
}

// The largest step at which the window, with its frame and the room below the screen, stays on
// the desktop: a larger one would hide part of the screen or of the strip.
int ScreenZoom::DesktopFit(QSize pixels, int below) const {
    const QSize frame = window_.frameGeometry().size() - window_.size();
    return FitZoom(pixels, window_.screen()->availableGeometry().size() - frame - QSize(0, below));
}

int ScreenZoom::MaximisedFit(QSize pixels) const { return FitZoom(pixels, window_.size() - QSize(0, below_)); }
