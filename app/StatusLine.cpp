// The status line. It only shows text: it never touches the script or the run.
#include "app/StatusLine.h"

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
    Refresh();
}

void StatusLine::ShowRunning() {
    showing_ = Showing::Running;
    Refresh();
}

void StatusLine::ScriptBoxShown() { setText(QStringLiteral("error: OK goes on; Ctrl+C in the box stops the script")); }

void StatusLine::RunOver() {
    if (showing_ == Showing::Running) showing_ = Showing::Finding;
    Refresh();
}

void StatusLine::ScriptEdited() {
    if (showing_ == Showing::Error) showing_ = Showing::Finding;
    Refresh();
}

void StatusLine::Refresh() {
    switch (showing_) {
    case Showing::Finding: setText(finding_); break;
    case Showing::Error: setText(error_); break;
    case Showing::Running: setText(QStringLiteral("running: stop or Ctrl+C interrupts")); break;
    }
}
