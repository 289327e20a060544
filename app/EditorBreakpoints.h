// The breakpoints of the script editor: each one rides on its line's text block, so that it
// follows the line when lines are inserted or deleted above it, and is never part of the text.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QPlainTextEdit;

class EditorBreakpoints : public QObject {
public:
    explicit EditorBreakpoints(QPlainTextEdit& editor);
    // Sets a breakpoint with no condition on `line` (from 0), or removes the one there.
    void Toggle(int line);
    bool Has(int line) const;
    // Sets the breakpoint on `line` with `condition` (empty: none), in the language's own terms.
    void SetCondition(int line, const QString& condition);
    QString Condition(int line) const;
    // Every breakpoint by line, with its condition.
    std::map<int, QString> All() const;
    bool Empty() const { return All().empty(); }
    // As kept between starts: one breakpoint a line, "LINE" or "LINE CONDITION" (lines from 1).
    QString Kept() const;
    void Restore(const QString& kept);
    // Told after every change that the user made.
    std::function<void()> Changed;

private:
    void Set(int line, bool on, const QString& condition);
    QPlainTextEdit& editor_;
};
