// The editor's line-number margin: which numbers and dots stand where, their painting, and the
// presses on them.
#include "app/LineNumberMargin.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolTip>
#include <algorithm>

#include "run/BreakCondition.h"

namespace {
// GapLeft also sets where the dot starts, so changing it moves the dots along with the labels.
constexpr int GapLeft = 4, GapRight = 6;  // the right gap keeps the numbers off the text
const QColor Background(240, 240, 240);
const QColor Numbers(128, 128, 128);
const QColor Dot(220, 30, 30);
const QColor ConditionalDot(255, 112, 0);
}  // namespace

// No line positions are kept here: each paint, press and tooltip calls `shownLines` again, so all
// of them use the editor's current layout. The callback must therefore stay usable as long as the
// margin lives.
LineNumberMargin::LineNumberMargin(QPlainTextEdit& editor, std::function<std::vector<ShownLine>()> shownLines)
    : QWidget(&editor), editor_(editor), shownLines_(std::move(shownLines)) {
    setObjectName("LineNumberMargin");
    setFocusPolicy(Qt::NoFocus);
}

int LineNumberMargin::NeededWidth() const {
    // Counts all lines, not just those in view, so scrolling leaves the width alone: 99 lines need
    // two digits, 100 need three.
    const int digits = static_cast<int>(QString::number(std::max(1, editor_.blockCount())).size());
    return GapLeft + fontMetrics().height() + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits + GapRight;
}

int LineNumberMargin::LineAt(int y) const {
    for (const ShownLine& line : shownLines_())
        if (y >= line.top && y < line.top + line.height) return line.index;
    return -1;
}

QRect LineNumberMargin::DotRect(const QRect& label) const {
    // A font height of 18 gives a dot of 12; in a label with top 36 and height 18 it starts at y =
    // 39.
    const int size = std::max(4, fontMetrics().height() * 2 / 3);
    return {GapLeft, label.top() + (label.height() - size) / 2, size, size};
}

void LineNumberMargin::mousePressEvent(QMouseEvent* e) {
    const int line = LineAt(qRound(e->position().y()));
    if (e->button() == Qt::LeftButton && line >= 0 && Clicked) Clicked(line);
    // Accepted even when nothing was called, so that the press does not go on to the editor, the
    // parent widget.
    e->accept();
}

void LineNumberMargin::contextMenuEvent(QContextMenuEvent* e) {
    const int line = LineAt(e->pos().y());
    if (line >= 0 && MenuAsked) MenuAsked(line, e->globalPos());
    e->accept();
}

std::vector<LineNumberMargin::Label> LineNumberMargin::Labels() const {
    std::vector<Label> labels;
    const int textWidth = width() - GapLeft - GapRight;
    for (const ShownLine& line : shownLines_())
        labels.push_back(
            {QRect(GapLeft, line.top, textWidth, line.height), QString::number(line.index + 1), line.index});
    return labels;
}

// A breakpoint with a condition differs in shape as well as colour: a ring rather than a dot.
void LineNumberMargin::PaintDot(QPainter& painter, const Label& label) const {
    const bool conditional = ConditionOf && !ConditionOf(label.index).isEmpty();
    const QRect dot = DotRect(label.rect);
    painter.setPen(Qt::NoPen);
    painter.setBrush(conditional ? ConditionalDot : Dot);
    painter.drawEllipse(dot);
    if (conditional) {
        painter.setBrush(Background);
        // The ring is a dot with its centre painted over: a width of 12 gives an inset of 3 and a
        // hole 6 wide.
        const int inset = std::max(1, dot.width() / 4);
        painter.drawEllipse(dot.adjusted(inset, inset, -inset, -inset));
    }
    // paintEvent sets the pen once before its loop; without this, the numbers after a dot would be
    // drawn with no pen.
    painter.setPen(Numbers);
}

QString LineNumberMargin::TipAt(int y) const {
    const int line = LineAt(y);
    // The line is tested first, so the callbacks never get -1.
    if (line < 0 || !HasBreakpoint || !HasBreakpoint(line)) return {};
    const QString condition = ConditionOf ? ConditionOf(line) : QString();
    return QString::fromStdString(BreakpointTipText(condition.toStdString()));
}

bool LineNumberMargin::event(QEvent* e) {
    if (e->type() != QEvent::ToolTip) return QWidget::event(e);
    const auto* help = static_cast<QHelpEvent*>(e);
    const QString tip = TipAt(help->pos().y());
    // Takes away a tip still showing from another line.
    if (tip.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(help->globalPos(), tip, this);
    return true;
}

void LineNumberMargin::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    painter.fillRect(e->rect(), Background);
    painter.setPen(Numbers);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Label& label : Labels()) {
        // Labels outside the area to repaint are skipped, along with their breakpoint lookups.
        if (!label.rect.intersects(e->rect())) continue;
        painter.drawText(label.rect, Qt::AlignRight | Qt::AlignTop, label.text);
        if (HasBreakpoint && HasBreakpoint(label.index)) PaintDot(painter, label);
    }
}
