// The script editor.
#include "app/ScriptEditor.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>

#include "app/LineNumberMargin.h"

namespace {
QFont EditorFont() {
    QFont font = QFontDatabase::families().contains("Courier New")
                     ? QFont("Courier New")
                     : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(9);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

const QColor StopBand(120, 170, 255, 90);  // over the text, which shows through

// Shift+Tab arrives as Key_Backtab, hence the two keys; with Ctrl or Alt held it is not a plain
// Tab.
bool IsPlainTab(const QKeyEvent* e) {
    return (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) &&
           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}
}  // namespace

ScriptEditor::ScriptEditor(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName("Fonte");
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::ClickFocus);
    setTabChangesFocus(false);
    setFont(EditorFont());
    // Made after setFont, whose font change event already reaches FitMargin; the null check there
    // covers that time.
    margin_ = new LineNumberMargin(*this, [this] { return ShownLines(); });
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { FitMargin(); });
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& area, int dy) {
        // A nonzero dy means the text was scrolled, so the margin's pixels move along with it;
        // otherwise just the strip beside the changed area is redrawn.
        if (dy) margin_->scroll(0, dy);
        else margin_->update(0, area.y(), margin_->width(), area.height());
    });
    FitMargin();
}

// Walks from the first visible block down to the first that starts below the viewport. Tops are in
// viewport coordinates, and the first may be negative when its line is partly scrolled out. Hidden
// blocks are left out, but the numbers of the others still count them.
std::vector<ScriptEditor::ShownLine> ScriptEditor::ShownLines() const {
    std::vector<ShownLine> lines;
    const int bottom = viewport()->height();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
        if (box.top() > bottom) break;
        if (block.isVisible()) lines.push_back({block.blockNumber(), qRound(box.top()), qRound(box.height())});
    }
    return lines;
}

void ScriptEditor::MarkStopLine(int line) {
    const QTextBlock block = document()->findBlockByNumber(line);
    stopMark_ = line >= 0 && block.isValid() ? QTextCursor(block) : QTextCursor();
    if (!stopMark_.isNull()) {
        // centerCursor scrolls to the editor's own cursor, so that is moved to the line first.
        setTextCursor(QTextCursor(block));
        centerCursor();
    }
    viewport()->update();
}

int ScriptEditor::StopLine() const { return stopMark_.isNull() ? -1 : stopMark_.block().blockNumber(); }

void ScriptEditor::paintEvent(QPaintEvent* e) {
    // The text is painted first, as the translucent band goes over it.
    QPlainTextEdit::paintEvent(e);
    if (stopMark_.isNull()) return;
    const QRectF box = blockBoundingGeometry(stopMark_.block()).translated(contentOffset());
    QPainter(viewport()).fillRect(QRectF(0, box.top(), viewport()->width(), box.height()), StopBand);
}

void ScriptEditor::FitMargin() {
    if (!margin_) return;
    const int width = margin_->NeededWidth();
    // Setting the margins resizes the viewport, which leads back here through resizeEvent; setting
    // them only when the width differs ends that circle.
    if (viewportMargins().left() != width) setViewportMargins(width, 0, 0, 0);
    const QRect area = contentsRect();
    margin_->setGeometry(area.left(), area.top(), width, area.height());
}

void ScriptEditor::resizeEvent(QResizeEvent* e) {
    QPlainTextEdit::resizeEvent(e);
    FitMargin();
}

void ScriptEditor::changeEvent(QEvent* e) {
    QPlainTextEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange) FitMargin();
}

void ScriptEditor::keyPressEvent(QKeyEvent* e) {
    // TakeKey, when set, sees each key first, and returning true keeps it from the editor.
    if (TakeKey && TakeKey(e)) {
        e->accept();
        return;
    }
    // A plain Tab or Shift+Tab that TakeKey left is swallowed: it neither enters a character nor
    // moves the focus.
    if (!IsPlainTab(e)) QPlainTextEdit::keyPressEvent(e);
    e->accept();  // the window never sees keys meant for the editor
}
