// The editor's left margin: the number of each line in view, from 1, in the editor's font. It only
// shows; the text and what is saved never hold the numbers. Breakpoints will be set here too.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

class ScriptEditor;

class LineNumberMargin : public QWidget {
public:
    explicit LineNumberMargin(ScriptEditor& editor);
    // One number and where it is painted, in the margin's own coordinates.
    struct Label {
        QRect rect;
        QString text;
    };
    // The numbers of the lines in view, top to bottom, as the paint routine draws them.
    std::vector<Label> Labels() const;
    // The width that the number of the last line needs, with the gaps on either side.
    int NeededWidth() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    ScriptEditor& editor_;
};
