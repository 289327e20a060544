// The script check in the editor: run a moment after the text last changed, each finding marked
// with a wavy underline, and the finding of the cursor's line handed on for the status line.
#pragma once

#include <QObject>
#include <QString>
#include <QTextCharFormat>
#include <QTimer>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "interpreter/ScriptCheck.h"

class EditorScript;
class QPlainTextEdit;

class FindingMarks : public QObject {
public:
    // What checks a script text: CheckScriptText unless a test puts its own.
    using Check = std::function<std::vector<Finding>(const std::string& text, const PictureExists& exists)>;

    // `show` receives the cursor's script line (0-based) and its finding, empty for none;
    // `scriptRunning` tells whether script lines run.
    FindingMarks(QPlainTextEdit& editor, EditorScript& script, std::function<void(int, const QString&)> show,
                 std::function<bool()> scriptRunning);
    // Waits for a check that is under way: it cannot be stopped halfway.
    ~FindingMarks() override;
    // Checks the editor's text now and here. Once typing pauses, the timer checks it on a thread of
    // its own instead, so that the window never waits for a check.
    void CheckNow();
    void SetCheck(Check check) { check_ = std::move(check); }
    const std::vector<Finding>& Findings() const { return findings_; }
    // The underline: wavy, in a colour that no syntax colour uses.
    static QTextCharFormat Underline();
    static constexpr int PauseMs = 250;

private:
    void CheckAside();
    // A check of the text at `revision` is over: its findings are shown unless the text has changed
    // since.
    void Take(int revision, std::vector<Finding> findings, std::vector<int> lineStarts);
    void Mark(std::vector<Finding> findings, std::vector<int> lineStarts);
    void ShowCursorFinding();
    QPlainTextEdit& editor_;
    EditorScript& script_;
    std::function<bool()> scriptRunning_;
    std::function<void(int, const QString&)> show_;
    Check check_;
    QTimer pause_, cursor_;
    std::vector<Finding> findings_;
    std::vector<int> lineStarts_;  // where each script line starts in the document, at the last check
    bool checked_ = false;         // before the first check there is nothing to say
    int revision_ = 0;             // bumped whenever the text changes
    std::thread aside_;            // the check under way, if any
    bool again_ = false;           // the text changed during that check: check again once it is over
};
