// Closes each message box as soon as it shows, noting what it said, so that a test of a failing
// handler sees the real error box without blocking on it.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <vector>

class BoxCatcher {
public:
    struct Box {
        QString text;
        QString title;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };

    BoxCatcher() {
        // The box runs its own event loop, in which this timer keeps firing.
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

    std::vector<Box> boxes;

private:
    void Poll() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible()) continue;
            boxes.push_back({box->text(), box->windowTitle(), box->icon(), box->standardButtons()});
            box->done(QMessageBox::Ok);
        }
    }
    QTimer timer_;
};
