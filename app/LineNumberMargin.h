// The editor's left margin: the number of each line in view, from 1, in the editor's font. It only
// shows; the text and what is saved never hold the numbers. Breakpoints will be set here too.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QPlainTextEdit;

class LineNumberMargin : public QWidget {
public:
    // A line in view: its 0-based index, and its top and height in the viewport's coordinates.
    struct ShownLine {
        int index;
        int top;
        int height;
    };
    // `shownLines` gives the editor's lines in view, top to bottom.
    LineNumberMargin(QPlainTextEdit& editor, std::function<std::vector<ShownLine>()> shownLines);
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
    QPlainTextEdit& editor_;
    std::function<std::vector<ShownLine>()> shownLines_;
};
