// The shared copy of the editor's script, taken again only when the document's revision moved.
#include "app/EditorScript.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include "app/ScriptFile.h"

void EditorScript::Refresh() {
    const QTextDocument& document = *editor_.document();
    if (document.revision() == revision_) return;
    revision_ = document.revision();
    raw_ = document.toRawText();
    lines_.TakeText(InterpreterText(raw_));
}

const QString& EditorScript::Raw() {
    Refresh();
    return raw_;
}

const ScriptLines& EditorScript::Lines() {
    Refresh();
    return lines_;
}
