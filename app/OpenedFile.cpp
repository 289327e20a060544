// The script file that a window was opened on, and the recovery copy that keeps its text.
#include "app/OpenedFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTextDocument>
#include <cstdio>

#include "ScriptError.h"
#include "app/SaveQuestion.h"
#include "app/ScriptEditor.h"
#include "app/ScriptFile.h"
#include "files/Paths.h"
#include "files/UserData.h"
#include "graphics/PictureFolders.h"

namespace {
// Ties one script path to the editor's text and decides what loading, saving and closing do to
// both. Open fills the editor from the file or its recovery copy and sets the document's modified
// flag, which MayClose reads later to decide whether to ask. A failed load of an existing file
// sets unread_, and Save then refuses to write until SavedAs clears it with a new path. Paths are
// held as bytes and decoded where Qt needs a string.
QString FromBytes(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

CloseAnswer AskWithBox(const QString& file) { return AskInSaveBox("The script " + file); }

bool OfferWithBox(const QString& file, const QString& when) {
    QMessageBox box(QMessageBox::Question, "Kelvo",
                    "A recovery copy of " + file + " from " + when + " holds changes that were not saved.",
                    QMessageBox::Open | QMessageBox::Ignore);
    box.setObjectName("OfferRecovery");
    box.setInformativeText(
        "Open the recovery copy? Ignore opens the file as it was saved and keeps the copy beside "
        "it, named as it with \".declined\" added.");
    box.setDefaultButton(QMessageBox::Open);
    return box.exec() == QMessageBox::Open;
}
}  // namespace

std::function<CloseAnswer(const QString&)> AskToSaveChanges = AskWithBox;
std::function<bool(const QString&, const QString&)> AskToOpenRecovery = OfferWithBox;

std::string OpenedFile::RecoveryCopy() const { return RecoveryPath(path_); }

QString OpenedFile::Name() const { return QFileInfo(FromBytes(path_)).fileName(); }

void OpenedFile::Open() {
    const std::string recovery = RecoveryCopy();
    std::string from = path_;
    if (RecoveryWorthOffering(path_, recovery)) {
        if (AskToOpenRecovery(FromBytes(path_), QFileInfo(FromBytes(recovery)).lastModified().toString(Qt::ISODate)))
            from = recovery;
        else  // kept aside, since the next "run" or close writes the recovery copy again
            std::rename(recovery.c_str(), (recovery + ".declined").c_str());
    }
    try {
        editor_.setPlainText(ReadScriptFile(from));
    } catch (const ScriptError&) {
        editor_.clear();
        // An absent file leaves unread_ false, so a later save may create it. One that exists must
        // not be overwritten from the editor just cleared.
        unread_ = PathExists(path_);
        throw;
    }
    // The file's own text is the saved state; a recovery copy's text is a change not yet saved.
    editor_.document()->setModified(from != path_);
}

void OpenedFile::KeepRecovery(std::string_view interpreterText) const {
    const std::string recovery = RecoveryCopy();
    MakeFolders(FolderPart(recovery));
    WriteInterpreterText(recovery, interpreterText);
}

bool OpenedFile::MayClose(bool quiet) {
    // toRawText keeps no-break spaces, which toPlainText would turn into ordinary ones.
    const QString text = editor_.document()->toRawText();
    try {
        const std::string recovery = RecoveryCopy();
        MakeFolders(FolderPart(recovery));
        WriteScriptFile(recovery, text);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kelvo: %s\n", error.what());  // the question below still guards the text
    }
    // The recovery copy has been attempted by now, so a quiet or unchanged close refreshes it too.
    if (quiet || !editor_.document()->isModified()) return true;
    const CloseAnswer answer = AskToSaveChanges(FromBytes(path_));
    // An exception from Save goes on to the caller, so a failed write never yields true.
    if (answer == CloseAnswer::Save) Save();
    return answer != CloseAnswer::Cancel;
}

void OpenedFile::Save() {
    if (unread_)
        throw ScriptError("Cannot create file " + path_ +
                          ": it could not be read when it was opened and is kept; use \"save\" to keep the "
                          "editor's text in another file");
    // The modified flag is cleared after the write: if the write throws, the text still counts as
    // unsaved.
    WriteScriptFile(path_, editor_.document()->toRawText());
    editor_.document()->setModified(false);
}

void OpenedFile::SavedAs(std::string path) {
    path_ = std::move(path);
    // The refusal in Save was about the old path; the new one holds the editor's own text.
    unread_ = false;
    editor_.document()->setModified(false);
}
