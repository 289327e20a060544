// Asks the size of a new picture in a dialog; which file is opened, and how, is PictureToEdit's.
#include "app/PictureOpening.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>

#include "ScriptError.h"
#include "app/PictureEditor.h"
#include "graphics/PictureToEdit.h"

namespace {
std::optional<QSize> AskSize(const QString& file) {
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("new picture"));
    auto* form = new QFormLayout(&dialog);
    form->addRow(new QLabel(QStringLiteral("%1 does not exist: make a new picture?").arg(file)));
    auto side = [&](const QString& label) {
        auto* box = new QSpinBox;
        box->setRange(1, MaxBitmapSide);
        box->setValue(32);
        form->addRow(label, box);
        return box;
    };
    QSpinBox* width = side(QStringLiteral("width"));
    QSpinBox* height = side(QStringLiteral("height"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return QSize(width->value(), height->value());
}
}  // namespace

std::function<std::optional<QSize>(const QString& file)> AskNewPictureSize = AskSize;

PictureEditor* OpenPicture(QWidget* owner, const std::string& file) {
    std::optional<PictureToEdit> picture;
    try {
        picture = OpenPictureToEdit(file);
        if (!picture) {
            const std::optional<QSize> size = AskNewPictureSize(QString::fromStdString(file));
            if (!size) return nullptr;
            picture = NewPictureToEdit(file, size->width(), size->height());
        }
    } catch (const ScriptError& error) {
        QMessageBox::warning(owner, QStringLiteral("picture editor"), QString::fromStdString(error.what()));
        return nullptr;
    }
    auto* editor = new PictureEditor(owner, picture->Path, std::move(picture->Picture), picture->Bits);
    editor->show();
    return editor;
}
