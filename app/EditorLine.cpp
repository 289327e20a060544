// Finding a script line in the editor's text: the interpreter's line breaks are the script file's
// (paragraph ends and soft line breaks alike), so the editor's blocks are not used.
#include "app/EditorLine.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include "app/ScriptFile.h"

void ShowScriptLine(QPlainTextEdit& editor, int line, bool select) {
    const QString text = editor.document()->toRawText();  // positions equal document positions
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (int i = 0; i < line && start < n; ++start)
        if (IsLineBreak(text[start])) ++i;
    qsizetype end = start;
    while (end < n && !IsLineBreak(text[end])) ++end;
    QTextCursor cursor(editor.document());
    cursor.setPosition(static_cast<int>(start));
    if (select) cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    editor.ensureCursorVisible();
}
