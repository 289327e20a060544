// The tests' one stand-in for the error box: while it lives, a box notes its text and returns at once
// instead of waiting for a user, closed as `outcome` says.
#pragma once

#include <QStringList>
#include <functional>

#include "app/ErrorBox.h"

class QuietErrorBox {
public:
    QuietErrorBox() : saved_(PresentErrorBox) {
        PresentErrorBox = [this](const QString& title, const QString& text) {
            titles << title;
            texts << text;
            if (whileShown) whileShown();  // runs with the box counted as shown
            return outcome;
        };
    }
    ~QuietErrorBox() { PresentErrorBox = saved_; }
    QuietErrorBox(const QuietErrorBox&) = delete;
    QuietErrorBox& operator=(const QuietErrorBox&) = delete;

    QStringList titles, texts;
    std::function<void()> whileShown;
    BoxOutcome outcome = BoxOutcome::Dismissed;

private:
    std::function<BoxOutcome(const QString&, const QString&)> saved_;
};
