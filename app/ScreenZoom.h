// The view zoom of the screen: whole steps chosen with Ctrl+plus, Ctrl+minus and Ctrl+0, and the
// largest step that fits while the window is maximised. Only the size at which the screen is shown
// changes, with the window around it: the screen's pixels and what a script reads stay the same.
#pragma once

#include <QSize>
#include <Qt>

class QWidget;
class TelaWidget;

enum class ZoomKey { None, In, Out, Actual };
// Ctrl with plus (or the equals key that carries it), minus or 0, from the keypad as well.
ZoomKey ZoomKeyOf(int key, Qt::KeyboardModifiers modifiers);
// The largest whole step at which `screen` fits into `room`; 1 when not even 1x fits.
int FitZoom(QSize screen, QSize room);

class ScreenZoom {
public:
    // `below`: the height of the client area under the screen when the window follows "tela".
    ScreenZoom(QWidget& window, TelaWidget& tela, int below);
    // A zoom key: one step in or out, or back to 1x, never larger than the desktop holds.
    void Step(ZoomKey key);
    // The screen is now w by h pixels ("tela").
    void ScreenResized(int w, int h);
    // The window's size or state changed: maximised, it shows the screen at the largest step that
    // fits; back from maximised, at the step it had before.
    void WindowChanged();

private:
    // The screen at `zoom`; a window that is not maximised follows it, with `below` under it.
    void Show(QSize pixels, int zoom, int below);
    int DesktopFit(QSize pixels, int below) const;
    int MaximisedFit(QSize pixels) const;
    QWidget& window_;
    TelaWidget& tela_;
    const int below_;
    int normal_ = 1;       // the step of the window when it is not maximised
    bool fitted_ = false;  // maximised, the screen fitted to it
};
