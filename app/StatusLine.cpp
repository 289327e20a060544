// The status line. It only shows text: it never touches the script or the run.
#include "app/StatusLine.h"

#include <QFontMetrics>

namespace {
QString OnLine(int line, const QString& text) {
    return line < 0 ? text : QStringLiteral("line %1: %2").arg(line + 1).arg(text);
}
}  // namespace

StatusLine::StatusLine(QWidget* strip) : QLabel(strip) {
    setObjectName("StatusLine");
    setTextFormat(Qt::PlainText);  // error texts may hold anything
    setFocusPolicy(Qt::NoFocus);
}

void StatusLine::ShowFinding(int line, const QString& finding) {
    finding_ = finding.isEmpty() ? QString() : OnLine(line, finding);
    Refresh();
}

void StatusLine::ShowError(int line, const QString& text) {
    error_ = OnLine(line, text);
    showing_ = Showing::Error;
    boxUp_ = false;
    Refresh();
}

void StatusLine::ShowRunning() {
    showing_ = Showing::Running;
    Refresh();
}

void StatusLine::ShowSection(const QString& label) {
    section_ = label;
    Refresh();
}

void StatusLine::SectionOver() {
    section_.clear();
    Refresh();
}

void StatusLine::ScriptBoxShown() {
    boxUp_ = true;
    Refresh();
}

void StatusLine::ShowStopped(const QString& text) {
    stopped_ = text;
    showing_ = Showing::Stopped;
    Refresh();
}

void StatusLine::MainOver(const QString& text) {
    if (showing_ == Showing::Error || showing_ == Showing::Finding) return;
    over_ = text;
    showing_ = Showing::Over;
    Refresh();
}

void StatusLine::RunOver() {
    if (showing_ != Showing::Error) showing_ = Showing::Finding;
    Refresh();
}

void StatusLine::ScriptEdited() {
    if (showing_ == Showing::Error) showing_ = Showing::Finding;
    Refresh();
}

void StatusLine::ShowLevel(const QString& level) {
    level_ = level;
    Refresh();
}

void StatusLine::ShowFocus(bool editorShownWithoutFocus, bool keysToScript) {
    keysToScript_ = keysToScript;
    focus_ = !editorShownWithoutFocus ? QString()
             : keysToScript           ? QStringLiteral("click into the text to type; keys go to the script")
                                      : QStringLiteral("click into the text to type");
    Refresh();
}

// What outranks what: a box that is up, a section that runs, keys that a key section would take
// instead of the editor, the error until the text changes, the main program that runs or how it
// stands, where keys go, and last the cursor line's finding, after the script's level.
void StatusLine::Refresh() {
    if (boxUp_) return Show(QStringLiteral("error: OK goes on; Ctrl+C in the box stops the script"));
    if (!section_.isEmpty()) return Show("running the " + section_ + " section: Ctrl+C stops it");
    if (keysToScript_ && !focus_.isEmpty()) return Show(focus_);
    switch (showing_) {
    case Showing::Error: return Show(error_);
    case Showing::Running: return Show(QStringLiteral("running: stop or Ctrl+C interrupts"));
    case Showing::Stopped: return Show(stopped_);
    case Showing::Over: return Show(over_);
    case Showing::Finding: {
        const QString& text = focus_.isEmpty() ? finding_ : focus_;
        return Show(level_.isEmpty() || text.isEmpty() ? level_ + text : level_ + "  -  " + text);
    }
    }
}

void StatusLine::Show(const QString& text) {
    full_ = text;
    const QString shown = fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, width()));
    setText(shown);
    setToolTip(shown == text ? QString() : text);
}

void StatusLine::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    Show(full_);
}
