// The editor's left margin: the number of each line in view, from 1, in the editor's font, and a
// red dot beside each line with a breakpoint (an orange ring when it has a condition, which its
// tooltip tells). The text and what is saved never hold either; a click on a line's
// number, or its context menu, is passed on.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QPainter;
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
        int index;  // the line, from 0
    };
    // The numbers of the lines in view, top to bottom, as the paint routine draws them.
    std::vector<Label> Labels() const;
    // The width that the number of the last line needs, with the gaps on either side and the dot.
    int NeededWidth() const;
    // The line (from 0) shown at `y` in the margin's coordinates, or -1.
    int LineAt(int y) const;
    // Where the dot of a line is painted, given the line's label.
    QRect DotRect(const QRect& label) const;
    // What the tooltip says at `y`: the breakpoint of the line there and its condition, or nothing.
    QString TipAt(int y) const;

    std::function<bool(int)> HasBreakpoint;
    std::function<QString(int)> ConditionOf;            // a breakpoint's condition, empty for none
    std::function<void(int)> Clicked;                   // a left press beside a line
    std::function<void(int, const QPoint&)> MenuAsked;  // the context menu of a line, at a global point

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool event(QEvent* e) override;

private:
    void PaintDot(QPainter& painter, const Label& label) const;
    QPlainTextEdit& editor_;
    std::function<std::vector<ShownLine>()> shownLines_;
};
