// Watches the window's show and hide; a close that was accepted hides the window before
// WA_DeleteOnClose deletes it.
#include "app/FocusReturn.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {
class FocusReturn : public QObject {
public:
    explicit FocusReturn(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != &window_ || !window_.parentWidget()) return false;
        // The opener's window remembers its focus widget even while a dialog asked something first.
        if (e->type() == QEvent::Show) to_ = window_.parentWidget()->window()->focusWidget();
        // A spontaneous hide is the window system's (minimising), not a close.
        if (e->type() == QEvent::Hide && !e->spontaneous() && window_.isActiveWindow()) GiveBack();
        return false;
    }

private:
    void GiveBack() {
        if (!to_ || !to_->isVisible()) return;
        // The widget becomes its window's focus widget first, so that the activation restores it.
        to_->setFocus(Qt::ActiveWindowFocusReason);
        to_->window()->activateWindow();
    }
    QWidget& window_;
    QPointer<QWidget> to_;
};
}  // namespace

void ReturnFocusOnClose(QWidget& window) { new FocusReturn(window); }
