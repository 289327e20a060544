// The Qt side of the script check: when it runs, where its marks go, what the status line hears.
#include "app/FindingMarks.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>

#include "app/EditorScript.h"
#include "app/ScriptFile.h"
#include "graphics/PictureFolders.h"

namespace {
// Pictures are looked for as a run looks for them, in the folders as they were when the check began:
// the check may run on a thread of its own while the window changes them.
PictureExists PictureFileThere(PictureFolderList folders = PictureFolders) {
    return [folders = std::move(folders)](const std::string& file) { return FindPicture(file, folders).has_value(); };
}

// The document position where each script line starts: the script's line breaks are the file's.
std::vector<int> LineStarts(const QString& raw) {
    std::vector<int> starts{0};
    for (qsizetype i = 0; i < raw.size(); ++i)
        if (IsLineBreak(raw[i])) starts.push_back(static_cast<int>(i + 1));
    return starts;
}
}  // namespace

FindingMarks::FindingMarks(QPlainTextEdit& editor, EditorScript& script, std::function<void(int, const QString&)> show,
                           std::function<bool()> scriptRunning)
    : QObject(&editor),
      editor_(editor),
      script_(script),
      scriptRunning_(std::move(scriptRunning)),
      show_(std::move(show)),
      check_(CheckScriptText) {
    pause_.setSingleShot(true);
    pause_.setInterval(PauseMs);
    cursor_.setSingleShot(true);
    cursor_.setInterval(0);  // one update for all the moves of one edit
    connect(&pause_, &QTimer::timeout, this, [this] { CheckAside(); });
    connect(&cursor_, &QTimer::timeout, this, [this] { ShowCursorFinding(); });
    connect(editor_.document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (!removed && !added) return;
        ++revision_;
        pause_.start();
    });
    connect(&editor_, &QPlainTextEdit::cursorPositionChanged, this, [this] { cursor_.start(); });
}

FindingMarks::~FindingMarks() {
    if (aside_.joinable()) aside_.join();
}

QTextCharFormat FindingMarks::Underline() {
    QTextCharFormat f;
    f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    f.setUnderlineColor(QColor("#ff1493"));
    return f;
}

void FindingMarks::CheckNow() {
    if (scriptRunning_()) {  // a running script's time is its own: the check waits for its end
        pause_.start();
        return;
    }
    pause_.stop();
    Mark(check_(std::string(script_.Lines().Text()), PictureFileThere()), LineStarts(script_.Raw()));
}

// The thread gets copies of the text, so that typing goes on while it checks; its findings come back
// through the event loop.
void FindingMarks::CheckAside() {
    if (scriptRunning_()) {
        pause_.start();
        return;
    }
    if (aside_.joinable()) {
        again_ = true;
        return;
    }
    aside_ = std::thread([this, check = check_, revision = revision_, text = std::string(script_.Lines().Text()),
                          raw = script_.Raw(), exists = PictureFileThere()] {
        std::vector<Finding> findings = check(text, exists);
        std::vector<int> starts = LineStarts(raw);
        QMetaObject::invokeMethod(
            this,
            [this, revision, findings = std::move(findings), starts = std::move(starts)]() mutable {
                Take(revision, std::move(findings), std::move(starts));
            },
            Qt::QueuedConnection);
    });
}

void FindingMarks::Take(int revision, std::vector<Finding> findings, std::vector<int> lineStarts) {
    aside_.join();
    if (revision == revision_) Mark(std::move(findings), std::move(lineStarts));
    if (again_) {
        again_ = false;
        CheckAside();
    }
}

void FindingMarks::Mark(std::vector<Finding> findings, std::vector<int> lineStarts) {
    findings_ = std::move(findings);
    lineStarts_ = std::move(lineStarts);
    QList<QTextEdit::ExtraSelection> marks;
    for (const Finding& f : findings_) {
        QTextCursor at(editor_.document());
        at.setPosition(lineStarts_[f.Line] + f.Start);
        at.setPosition(lineStarts_[f.Line] + f.Start + f.Length, QTextCursor::KeepAnchor);
        marks.append({at, Underline()});
    }
    editor_.setExtraSelections(marks);
    checked_ = true;
    ShowCursorFinding();
}

void FindingMarks::ShowCursorFinding() {
    if (!checked_) return;
    const int position = editor_.textCursor().position();
    const int line =
        static_cast<int>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position) - lineStarts_.begin()) - 1;
    const int column = position - lineStarts_[line];
    const Finding* shown = nullptr;  // the finding under the cursor, or else the line's first
    for (const Finding& f : findings_) {
        if (f.Line != line) continue;
        if (!shown) shown = &f;
        if (column >= f.Start && column <= f.Start + f.Length) {
            shown = &f;
            break;
        }
    }
    show_(line, shown ? QString::fromStdString(shown->Message) : QString());
}
