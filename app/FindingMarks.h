// The script check in the editor: run a moment after the text last changed, each finding marked
// with a wavy underline, and the finding of the cursor's line handed on for the status line.
#pragma once

#include <QObject>
#include <QTextCharFormat>
#include <QTimer>
#include <functional>
#include <vector>

#include "interpreter/ScriptCheck.h"

class EditorScript;
class QPlainTextEdit;

class FindingMarks : public QObject {
public:
    // `show` receives the cursor's script line (0-based) and its finding, empty for none.
    FindingMarks(QPlainTextEdit& editor, EditorScript& script, std::function<void(int, const QString&)> show);
    // Checks the editor's text now, as the timer does once typing pauses.
    void CheckNow();
    const std::vector<Finding>& Findings() const { return findings_; }
    // The underline: wavy, in a colour that no syntax colour uses.
    static QTextCharFormat Underline();
    static constexpr int PauseMs = 250;

private:
    void ShowCursorFinding();
    QPlainTextEdit& editor_;
    EditorScript& script_;
    std::function<void(int, const QString&)> show_;
    QTimer check_, cursor_;
    std::vector<Finding> findings_;
    std::vector<int> lineStarts_;  // where each script line starts in the document, at the last check
    bool checked_ = false;         // before the first check there is nothing to say
};
