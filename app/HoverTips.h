// Tooltips over the script editor: the hover text of the word under the mouse, with a colour swatch
// for colours. Nothing is shown while a script runs.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class EditorScript;
class QPlainTextEdit;

class HoverTips : public QObject {
public:
    // `scriptRunning` tells whether script lines run.
    HoverTips(QPlainTextEdit& editor, EditorScript& script, std::function<bool()> scriptRunning);
    // The tooltip for a point of the editor's viewport, as rich text; empty for none.
    QString TipAt(const QPoint& viewportPoint);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QPlainTextEdit& editor_;
    EditorScript& script_;
    std::function<bool()> scriptRunning_;
};
