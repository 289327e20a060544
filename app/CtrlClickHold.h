// A Ctrl press that reaches the main window while the pointer is over the shown editor is held back
// from the script: it may begin a Ctrl+click on the editor (a picture's name), which is no key for
// the script. It reaches the script after all when another key follows or Ctrl is let go while the
// window still holds the keyboard; a click into the editor takes the keyboard, and drops it.
#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

class CtrlClickHold : public QObject {
public:
    // `deliver` hands a key press to the script as the window's key handler does.
    CtrlClickHold(QWidget& window, QWidget& editor, std::function<void(int key, Qt::KeyboardModifiers)> deliver);
    // A key press that reached the window: true when it is held back. Any other key first delivers
    // the presses held.
    bool Hold(const QKeyEvent& e);
    // A key release that reached the window: Ctrl's delivers the presses held.
    void Released(const QKeyEvent& e);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;  // the window's loss of the keyboard

private:
    bool PointerOverEditor() const;
    void Deliver();
    QWidget& window_;
    QWidget& editor_;
    std::function<void(int, Qt::KeyboardModifiers)> deliver_;
    int held_ = 0;  // Ctrl's presses, its repeats included
    Qt::KeyboardModifiers modifiers_;
};
