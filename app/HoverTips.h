// Tooltips over the script editor: the hover text of the word under the mouse, with a colour swatch
// for colours. Nothing is shown while a script runs.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class EditorScript;
class QPlainTextEdit;
class QPoint;

// The script line under a point of the editor's viewport and the column of the character under it;
// false below the text. The hover texts and the picture links both read words this way.
bool TextUnder(const QPlainTextEdit& editor, const QPoint& viewportPoint, QString& line, int& column);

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
