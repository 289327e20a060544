// The editor's line-number margin: which numbers and dots stand where, their painting, and the
// presses on them.
#include "app/LineNumberMargin.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <algorithm>

namespace {
constexpr int GapLeft = 4, GapRight = 6;  // the right gap keeps the numbers off the text
const QColor Background(240, 240, 240);
const QColor Numbers(128, 128, 128);
const QColor Dot(220, 30, 30);
}  // namespace

LineNumberMargin::LineNumberMargin(QPlainTextEdit& editor, std::function<std::vector<ShownLine>()> shownLines)
    : QWidget(&editor), editor_(editor), shownLines_(std::move(shownLines)) {
    setObjectName("LineNumberMargin");
    setFocusPolicy(Qt::NoFocus);
}

int LineNumberMargin::NeededWidth() const {
    const int digits = static_cast<int>(QString::number(std::max(1, editor_.blockCount())).size());
    return GapLeft + fontMetrics().height() + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits + GapRight;
}

int LineNumberMargin::LineAt(int y) const {
    for (const ShownLine& line : shownLines_())
        if (y >= line.top && y < line.top + line.height) return line.index;
    return -1;
}

QRect LineNumberMargin::DotRect(const QRect& label) const {
    const int size = std::max(4, fontMetrics().height() * 2 / 3);
    return {GapLeft, label.top() + (label.height() - size) / 2, size, size};
}

void LineNumberMargin::mousePressEvent(QMouseEvent* e) {
    const int line = LineAt(qRound(e->position().y()));
    if (e->button() == Qt::LeftButton && line >= 0 && Clicked) Clicked(line);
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

void LineNumberMargin::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    painter.fillRect(e->rect(), Background);
    painter.setPen(Numbers);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Label& label : Labels()) {
        if (!label.rect.intersects(e->rect())) continue;
        painter.drawText(label.rect, Qt::AlignRight | Qt::AlignTop, label.text);
        if (HasBreakpoint && HasBreakpoint(label.index)) {
            painter.setBrush(Dot);
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(DotRect(label.rect));
            painter.setPen(Numbers);
        }
    }
}
