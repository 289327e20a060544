// A double-click on a name, or OK, chooses it.
#include "app/PictureList.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
// Runs a modal dialog in which OK and a double-click both end in accept, then reads the row that
// is current. The layout hands the widgets to the dialog on the stack, so the name is copied out
// before the return destroys them.
std::optional<std::string> ChooseInDialog(QWidget* owner, const std::vector<std::string>& names) {
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("pictures"));
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(new QLabel(names.empty() ? QStringLiteral("The working folder holds no pictures.")
                                               : QStringLiteral("The pictures of the working folder:")));
    auto* list = new QListWidget;
    for (const std::string& name : names) list->addItem(QString::fromStdString(name));
    // Makes the first name current, so OK without a click chooses it.
    list->setCurrentRow(0);
    column->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    column->addWidget(buttons);
    // With no names OK can still be pressed: the dialog is accepted but no item is current, which
    // counts as no choice.
    if (dialog.exec() != QDialog::Accepted || !list->currentItem()) return std::nullopt;
    return list->currentItem()->text().toStdString();
}
}  // namespace

std::function<std::optional<std::string>(QWidget*, const std::vector<std::string>&)> ChoosePicture = ChooseInDialog;
