// The Qt side of the hover texts: which line and column the mouse is over, and the tooltip.
#include "app/HoverTips.h"

#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolTip>

#include "app/EditorScript.h"
#include "app/ScriptFile.h"
#include "interpreter/HoverText.h"

namespace {
QString Swatch(uint32_t bgr) {
    const QColor colour(static_cast<int>(bgr & 255), static_cast<int>(bgr >> 8 & 255),
                        static_cast<int>(bgr >> 16 & 255));
    return QStringLiteral(
               "<table cellspacing=0><tr><td bgcolor=\"%1\" width=16>&nbsp;</td><td>&nbsp;%2</td></tr></table>")
        .arg(colour.name());
}
}  // namespace

HoverTips::HoverTips(QPlainTextEdit& editor, EditorScript& script, std::function<bool()> scriptRunning)
    : QObject(&editor), editor_(editor), script_(script), scriptRunning_(std::move(scriptRunning)) {
    editor_.viewport()->installEventFilter(this);
}

bool TextUnder(const QPlainTextEdit& editor, const QPoint& viewportPoint, QString& line, int& column) {
    const QTextCursor cursor = editor.cursorForPosition(viewportPoint);
    const QRect at = editor.cursorRect(cursor);
    if (viewportPoint.y() < at.top() || viewportPoint.y() > at.bottom()) return false;  // below the text
    // The nearest position between characters: the character under the mouse may be the one before.
    column = cursor.positionInBlock();
    if (column > 0 && at.left() > viewportPoint.x()) --column;
    line = cursor.block().text();
    return true;
}

QString HoverTips::TipAt(const QPoint& viewportPoint) {
    if (scriptRunning_()) return {};
    QString line;
    int column;
    if (!TextUnder(editor_, viewportPoint, line, column)) return {};
    const HoverInfo info = HoverAt(InterpreterText(line), column, script_.Lines());
    if (info.Text.empty()) return {};
    // Rich text, so that escaped characters show as themselves; non-breaking spaces keep the
    // tooltip, which would wrap rich text, on one line.
    const QString text = QString::fromStdString(info.Text).toHtmlEscaped().replace(u' ', QStringLiteral("&nbsp;"));
    return info.HasColour ? Swatch(info.Colour).arg(text) : QStringLiteral("<p>%1</p>").arg(text);
}

bool HoverTips::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::ToolTip) return QObject::eventFilter(watched, e);
    auto* help = static_cast<QHelpEvent*>(e);
    const QString tip = TipAt(help->pos());
    if (tip.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(help->globalPos(), tip, editor_.viewport());
    return true;
}
