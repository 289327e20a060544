// The window loses the keyboard to the editor before the click reaches the editor, so that loss
// is what drops the held press.
#include "app/CtrlClickHold.h"

#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

CtrlClickHold::CtrlClickHold(QWidget& window, QWidget& editor,
                             std::function<void(int key, Qt::KeyboardModifiers)> deliver)
    : QObject(&window), window_(window), editor_(editor), deliver_(std::move(deliver)) {
    window_.installEventFilter(this);
}

bool CtrlClickHold::PointerOverEditor() const {
    return editor_.isVisible() && editor_.rect().contains(editor_.mapFromGlobal(QCursor::pos()));
}

bool CtrlClickHold::Hold(const QKeyEvent& e) {
    if (e.key() == Qt::Key_Control && (held_ > 0 || PointerOverEditor())) {
        ++held_;
        modifiers_ = e.modifiers();
        return true;
    }
    Deliver();
    return false;
}

void CtrlClickHold::Released(const QKeyEvent& e) {
    if (e.key() == Qt::Key_Control && !e.isAutoRepeat()) Deliver();
}

// The count is taken first: a key replayed after the script's lines may come back here meanwhile.
void CtrlClickHold::Deliver() {
    for (int n = std::exchange(held_, 0); n > 0; --n) deliver_(Qt::Key_Control, modifiers_);
}

bool CtrlClickHold::eventFilter(QObject* watched, QEvent* e) {
    if (watched == &window_ && e->type() == QEvent::FocusOut) held_ = 0;
    return false;
}
