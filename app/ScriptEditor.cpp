// The script editor.
#include "app/ScriptEditor.h"

#include <QFontDatabase>
#include <QKeyEvent>

namespace {
QFont EditorFont() {
    QFont font = QFontDatabase::families().contains("Courier New")
                     ? QFont("Courier New")
                     : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(9);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

bool IsPlainTab(const QKeyEvent* e) {
    return (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) &&
           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}
}  // namespace

ScriptEditor::ScriptEditor(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName("Fonte");
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::ClickFocus);
    setTabChangesFocus(false);
    setFont(EditorFont());
}

void ScriptEditor::keyPressEvent(QKeyEvent* e) {
    if (!IsPlainTab(e)) QPlainTextEdit::keyPressEvent(e);
    e->accept();  // the window never sees keys meant for the editor
}

void ScriptEditor::keyReleaseEvent(QKeyEvent* e) {
    QPlainTextEdit::keyReleaseEvent(e);
    if (OnKeyUp) OnKeyUp(e);
    e->accept();
}
