// The editor's breakpoints as marks on text blocks: Qt moves a block's data with the block, and
// drops it with a deleted line. Only a line break typed at the very start of a marked line leaves
// the mark behind on the new empty line above; it is carried on to the line's text.
#include "app/EditorBreakpoints.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>

namespace {
struct Mark : QTextBlockUserData {
    explicit Mark(QString c) : condition(std::move(c)) {}
    QString condition;
};

const Mark* MarkOf(const QTextBlock& block) {
    return block.isValid() ? dynamic_cast<const Mark*>(block.userData()) : nullptr;
}
}  // namespace

EditorBreakpoints::EditorBreakpoints(QPlainTextEdit& editor) : QObject(&editor), editor_(editor) {
    connect(editor_.document(), &QTextDocument::contentsChange, this, [this](int at, int, int added) {
        QTextBlock first = editor_.document()->findBlock(at);
        const Mark* mark = MarkOf(first);
        if (!mark || first.position() != at) return;
        QTextBlock line = editor_.document()->findBlock(at + added);
        if (line == first || !line.isValid()) return;
        line.setUserData(new Mark(mark->condition));
        first.setUserData(nullptr);
    });
}

void EditorBreakpoints::Set(int line, bool on, const QString& condition) {
    QTextBlock block = editor_.document()->findBlockByNumber(line);
    if (!block.isValid()) return;
    block.setUserData(on ? new Mark(condition.trimmed()) : nullptr);
    editor_.viewport()->update();
    if (QWidget* margin = editor_.findChild<QWidget*>("LineNumberMargin")) margin->update();
    if (Changed) Changed();
}

void EditorBreakpoints::Toggle(int line) { Set(line, !Has(line), {}); }

bool EditorBreakpoints::Has(int line) const { return MarkOf(editor_.document()->findBlockByNumber(line)); }

void EditorBreakpoints::SetCondition(int line, const QString& condition) { Set(line, true, condition); }

QString EditorBreakpoints::Condition(int line) const {
    const Mark* mark = MarkOf(editor_.document()->findBlockByNumber(line));
    return mark ? mark->condition : QString();
}

std::map<int, QString> EditorBreakpoints::All() const {
    std::map<int, QString> all;
    for (QTextBlock b = editor_.document()->firstBlock(); b.isValid(); b = b.next())
        if (const Mark* mark = MarkOf(b)) all[b.blockNumber()] = mark->condition;
    return all;
}

QString EditorBreakpoints::Kept() const {
    QStringList lines;
    for (const auto& [line, condition] : All())
        lines << (condition.isEmpty() ? QString::number(line + 1) : QString::number(line + 1) + " " + condition);
    return lines.join('\n');
}

void EditorBreakpoints::Restore(const QString& kept) {
    for (const QString& entry : kept.split('\n', Qt::SkipEmptyParts)) {
        bool number = false;
        const int line = entry.section(' ', 0, 0).toInt(&number) - 1;
        if (number && line >= 0) Set(line, true, entry.section(' ', 1));
    }
}
