// Tooltips over the script editor: the hover text of the word under the mouse, with a colour swatch
// for colours. Nothing is shown while a script runs.
#pragma once

#include <QObject>
#include <QString>

class EditorScript;
class QPlainTextEdit;

class HoverTips : public QObject {
public:
    HoverTips(QPlainTextEdit& editor, EditorScript& script);
    // The tooltip for a point of the editor's viewport, as rich text; empty for none.
    QString TipAt(const QPoint& viewportPoint);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QPlainTextEdit& editor_;
    EditorScript& script_;
};
