// The one-line status text in the button strip, between "load" and "run": the finding of the
// cursor's line, the last error with its line until the script is edited, what runs and how to stop
// it, how a main program that gave control back stands, or where typed keys go. A text too long for
// the strip is cut with "…" and shown whole as its tooltip.
#pragma once

#include <QLabel>
#include <utility>

#include "run/StatusLineState.h"

class StatusLine : public QLabel {
public:
    explicit StatusLine(QWidget* strip);
    // The finding of the line that holds the cursor (0-based `line`); an empty `finding` for none.
    void ShowFinding(int line, const QString& finding);
    // After an error box: its text, with the failing line (0-based; -1 when no script line failed).
    void ShowError(int line, const QString& text);
    // A run starts: set before its first line runs. It is painted with the "stop" caption, by the
    // first "pause" or "buffer" or when the run gives control back: painting it sooner would
    // repaint the screen too, which during a run only those commands do.
    void ShowRunning();
    // A handler section (`label`, such as "@keypr") runs; SectionOver puts back what was shown.
    void ShowSection(const QString& label);
    void SectionOver();
    // An error box that a running script raised is up: Ctrl+C in it stops the script.
    void ScriptBoxShown();
    // The debugger stopped the run: where, and the keys; or why a move was refused.
    void ShowStopped(const QString& text);
    // The main program gave control back and the screen stays shown: `text` says how it stands.
    // An error, or a return to the editor, has the last word.
    void MainOver(const QString& text);
    void RunOver();       // back to the editor
    void ScriptEdited();  // the error's text stays until the script's text changes
    // The editor is shown but does not have the keyboard focus; `keysToScript`: a key section is on.
    void ShowFocus(bool editorShownWithoutFocus, bool keysToScript);
    // The level of the script in the editor ("level 2", or empty for level 1): shown before the
    // cursor line's finding.
    void ShowLevel(const QString& level);
    // The whole text, of which text() may be cut.
    const QString& FullText() const { return full_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // Tells the rules what happened and shows the text they give.
    template <typename... Args, typename... Given>
    void Refresh(void (StatusLineState::*happened)(Args...), Given&&... given) {
        (state_.*happened)(std::forward<Given>(given)...);
        Show(QString::fromStdString(state_.Text()));
    }
    void Show(const QString& text);
    StatusLineState state_;
    QString full_;
};
