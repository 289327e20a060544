// Asks the size of a new picture in a dialog; which file is opened, and how, is PictureToEdit's.
#include "app/PictureOpening.h"

#include <QMessageBox>

#include "ScriptError.h"
#include "app/FocusReturn.h"
#include "app/PictureEditor.h"
#include "app/PictureSizeDialog.h"
#include "graphics/PictureToEdit.h"

std::function<std::optional<QSize>(const QString& file)> AskNewPictureSize = [](const QString& file) {
    return AskPictureSize(QStringLiteral("new picture"),
                          QStringLiteral("%1 does not exist: make a new picture?").arg(file), QSize(32, 32));
};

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
    auto* editor = new PictureEditor(owner, picture->Path, std::move(picture->Picture), picture->Bits, picture->Key);
    ReturnFocusOnClose(*editor);  // to the script editor, where the picture's name was clicked
    editor->show();
    return editor;
}
