// Each side from 1 to the largest that Kelvo makes.
#include "app/PictureSizeDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

#include "graphics/Bitmap.h"

// Runs a modal form with two spin boxes and returns their values only when it is accepted. The
// boxes limit what can be entered, so the result needs no range check.
std::optional<QSize> AskPictureSize(const QString& title, const QString& question, QSize start) {
    QDialog dialog;
    dialog.setWindowTitle(title);
    auto* form = new QFormLayout(&dialog);
    form->addRow(new QLabel(question));
    auto side = [&](const QString& label, int value) {
        auto* box = new QSpinBox;
        // The range comes before the value: a new spin box ends at 99, so a start of 200 set first
        // would be cut to 99.
        box->setRange(1, MaxBitmapSide);
        box->setValue(value);
        form->addRow(label, box);
        return box;
    };
    QSpinBox* width = side(QStringLiteral("width"), start.width());
    QSpinBox* height = side(QStringLiteral("height"), start.height());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return QSize(width->value(), height->value());
}
