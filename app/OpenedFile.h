// A window opened on a script file edits that file instead of "fonte.txt": its text is kept in a
// recovery copy in the user's data folder, a close with changes not saved asks what to do, and a
// recovery copy newer than the file is offered when the file is opened again.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "app/SaveQuestion.h"

class ScriptEditor;

// Asks whether to save the changes to `file` before closing; tests replace it.
extern std::function<CloseAnswer(const QString& file)> AskToSaveChanges;
// Asks whether to open the recovery copy of `file`, written at `when`, instead of the file.
extern std::function<bool(const QString& file, const QString& when)> AskToOpenRecovery;

class OpenedFile {
public:
    // `path`: the bytes of the file's absolute path.
    OpenedFile(ScriptEditor& editor, std::string path) : editor_(editor), path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    std::string RecoveryCopy() const;
    // The file's name, for the caption.
    QString Name() const;
    // Reads the file into the editor, or the newer recovery copy when the user takes it. Throws
    // ScriptError when the file cannot be read; the editor is then empty and a later save over the
    // file is refused, since it holds something Kelvo could not read.
    void Open();
    // Keeps the editor's text in the recovery copy; throws ScriptError when that cannot be written.
    void KeepRecovery(std::string_view interpreterText) const;
    // A close: the recovery copy, then the question when there are changes; false to stay open.
    // `quiet` (a signal ends the program) keeps the recovery copy and asks nothing. Throws
    // ScriptError when the answer was to save and the file could not be written.
    bool MayClose(bool quiet);
    // The editor's text was written to the file at `path`, which the window now edits.
    void SavedAs(std::string path);

private:
    void Save();
    ScriptEditor& editor_;
    std::string path_;
    bool unread_ = false;  // the file is there but could not be read
};
