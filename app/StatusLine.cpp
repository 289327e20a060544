// The status line. It only shows the text that the status line's rules give: it never touches the
// script or the run.
#include "app/StatusLine.h"

#include <QFontMetrics>

namespace {
// Passes each event the window reports to the matching StatusLineState member, then shows whatever
// text that state gives back, so the choice between competing messages is made there and not here.
// The label keeps the whole text beside the cut one it displays. Text goes into the state as UTF-8
// and comes back as UTF-8.
std::string Utf8(const QString& text) { return text.toStdString(); }
}  // namespace

StatusLine::StatusLine(QWidget* strip) : QLabel(strip) {
    setObjectName("StatusLine");
    setTextFormat(Qt::PlainText);  // error texts may hold anything
    setFocusPolicy(Qt::NoFocus);
}

void StatusLine::ShowFinding(int line, const QString& finding) {
    Refresh(&StatusLineState::ShowFinding, line, Utf8(finding));
}
void StatusLine::ShowError(int line, const QString& text) { Refresh(&StatusLineState::ShowError, line, Utf8(text)); }
void StatusLine::ShowRunning() { Refresh(&StatusLineState::ShowRunning); }
void StatusLine::ShowSection(const QString& label) {
    Refresh(&StatusLineState::ShowSections, std::vector<std::string>{Utf8(label)}, false);
}
void StatusLine::SectionOver() { Refresh(&StatusLineState::SectionOver); }
void StatusLine::ScriptBoxShown() { Refresh(&StatusLineState::ScriptBoxShown); }
void StatusLine::ShowStopped(const QString& text) { Refresh(&StatusLineState::ShowStopped, Utf8(text)); }
void StatusLine::MainOver(const QString& text) { Refresh(&StatusLineState::MainOver, Utf8(text)); }
void StatusLine::RunOver() { Refresh(&StatusLineState::RunOver); }
void StatusLine::ScriptEdited() { Refresh(&StatusLineState::ScriptEdited); }
void StatusLine::ShowFocus(bool editorShownWithoutFocus, bool keysToScript) {
    Refresh(&StatusLineState::ShowFocus, editorShownWithoutFocus, keysToScript);
}
void StatusLine::ShowLevel(const QString& level) { Refresh(&StatusLineState::ShowLevel, Utf8(level)); }

void StatusLine::Show(const QString& text) {
    // On a resize `text` is full_ itself; the self-assignment leaves it unchanged for the lines
    // below.
    full_ = text;
    const QString shown = fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, width()));
    setText(shown);
    // An empty tooltip shows none, so one appears only when the text was cut.
    setToolTip(shown == text ? QString() : text);
}

void StatusLine::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    // Cuts again from the whole text, since text() may have lost its end: a widened strip regains
    // the dropped words.
    Show(full_);
}
