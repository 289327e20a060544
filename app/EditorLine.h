// Points the editor at a script line: where an interrupted script stopped, or the line that failed.
#pragma once

class QPlainTextEdit;

// Puts the editor's cursor at the start of line `line` (0-based, the lines as the interpreter
// counts them) and scrolls it into view; with `select`, the line's text is selected. A line past
// the end of the text puts the cursor at the end. The keyboard focus does not move.
void ShowScriptLine(QPlainTextEdit& editor, int line, bool select);
