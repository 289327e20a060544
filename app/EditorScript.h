// The editor's text as the interpreter reads it, split into lines once per change of the text, so
// that the script check and the hover texts read one copy.
#pragma once

#include <QString>

#include "interpreter/ScriptLines.h"

class QPlainTextEdit;

class EditorScript {
public:
    explicit EditorScript(const QPlainTextEdit& editor) : editor_(editor) {}
    EditorScript(const EditorScript&) = delete;
    EditorScript& operator=(const EditorScript&) = delete;

    // The document's text with its own line breaks, up to date with the editor.
    const QString& Raw();
    // The same text as script lines, up to date with the editor.
    const ScriptLines& Lines();

private:
    void Refresh();
    const QPlainTextEdit& editor_;
    int revision_ = -1;
    QString raw_;
    ScriptLines lines_;
};
