// The dialog that sets a breakpoint's condition: the field, and the reason beside it when the
// condition cannot be read, the dialog staying open until it can be or is cancelled.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;

class ConditionDialog : public QDialog {
public:
    // `check(text)` gives the reason that `text` is no condition, or an empty string.
    ConditionDialog(QWidget* parent, int line, const QString& condition, std::function<QString(const QString&)> check);
    QString Condition() const;
    QLineEdit& Field() { return *field_; }
    QString Reason() const;
    void accept() override;

private:
    std::function<QString(const QString&)> check_;
    QLineEdit* field_;
    QLabel* reason_;
};
