// The condition dialog: OK reads the condition first and stays open with the reason beside the
// field while it cannot be read; a new edit of the field takes the reason away.
#include "app/ConditionDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "run/BreakCondition.h"

ConditionDialog::ConditionDialog(QWidget* parent, int line, const QString& condition,
                                 std::function<QString(const QString&)> check)
    : QDialog(parent), check_(std::move(check)) {
    setObjectName("ConditionDialog");
    setWindowTitle("Breakpoint condition");
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QString::fromStdString(ConditionPromptText(line)), this));
    field_ = new QLineEdit(condition, this);
    field_->setObjectName("ConditionField");
    column->addWidget(field_);
    reason_ = new QLabel(this);
    reason_->setObjectName("ConditionReason");
    reason_->setWordWrap(true);
    reason_->setStyleSheet("color: #b00000");
    reason_->hide();
    column->addWidget(reason_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ConditionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ConditionDialog::reject);
    column->addWidget(buttons);
    connect(field_, &QLineEdit::textEdited, reason_, &QLabel::hide);
    setMinimumWidth(420);
}

QString ConditionDialog::Condition() const { return field_->text().trimmed(); }

QString ConditionDialog::Reason() const { return reason_->isHidden() ? QString() : reason_->text(); }

void ConditionDialog::accept() {
    const QString why = check_ ? check_(field_->text()) : QString();
    if (why.isEmpty()) return QDialog::accept();
    reason_->setText(why);
    reason_->show();
    adjustSize();  // room for the reason, which may take two lines
    field_->setFocus();
    field_->selectAll();
}
