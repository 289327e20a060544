// The editor's line-number margin: which numbers stand where, and their painting.
#include "app/LineNumberMargin.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <algorithm>

namespace {
constexpr int GapLeft = 4, GapRight = 6;  // the right gap keeps the numbers off the text
const QColor Background(240, 240, 240);
const QColor Numbers(128, 128, 128);
}  // namespace

LineNumberMargin::LineNumberMargin(QPlainTextEdit& editor, std::function<std::vector<ShownLine>()> shownLines)
    : QWidget(&editor), editor_(editor), shownLines_(std::move(shownLines)) {
    setObjectName("LineNumberMargin");
    setFocusPolicy(Qt::NoFocus);
}

int LineNumberMargin::NeededWidth() const {
    const int digits = static_cast<int>(QString::number(std::max(1, editor_.blockCount())).size());
    return GapLeft + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits + GapRight;
}

std::vector<LineNumberMargin::Label> LineNumberMargin::Labels() const {
    std::vector<Label> labels;
    const int textWidth = width() - GapLeft - GapRight;
    for (const ShownLine& line : shownLines_())
        labels.push_back({QRect(GapLeft, line.top, textWidth, line.height), QString::number(line.index + 1)});
    return labels;
}

void LineNumberMargin::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    painter.fillRect(e->rect(), Background);
    painter.setPen(Numbers);
    for (const Label& label : Labels())
        if (label.rect.intersects(e->rect())) painter.drawText(label.rect, Qt::AlignRight | Qt::AlignTop, label.text);
}
