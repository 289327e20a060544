// The one-line status text in the button strip, between "load" and "run": the finding of the
// cursor's line, the last error with its line until the script is edited, or that a run is going on.
#pragma once

#include <QLabel>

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
    // An error box that a running script raised is up: Ctrl+C in it stops the script.
    void ScriptBoxShown();
    void RunOver();       // back to the editor
    void ScriptEdited();  // the error's text stays until the script's text changes

private:
    void Refresh();
    enum class Showing { Finding, Error, Running } showing_ = Showing::Finding;
    QString finding_, error_;
};
