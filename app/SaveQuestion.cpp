// The box of the close question.
#include "app/SaveQuestion.h"

#include <QMessageBox>

// Shows a modal box and turns the button pressed into a CloseAnswer. `what` starts the sentence,
// so it comes capitalised and without a full stop.
CloseAnswer AskInSaveBox(const QString& what) {
    QMessageBox box(QMessageBox::Warning, "Kelvo", what + " has changes that are not saved.",
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setObjectName("SaveChanges");
    box.setInformativeText("Save them before closing?");
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save: return CloseAnswer::Save;
    case QMessageBox::Discard: return CloseAnswer::Discard;
    // Whatever is neither Save nor Discard keeps the window open.
    default: return CloseAnswer::Cancel;
    }
}
