// What the status line shows, for the window and the page alike: the facts that front ends pass
// in as they happen, which of them outranks which, and the words of each message.
#pragma once

#include <string>
#include <vector>

class StatusLineState {
public:
    // The finding of the line that holds the cursor (0-based `line`); an empty `finding` for none.
    void ShowFinding(int line, const std::string& finding);
    // After an error box: its text, with the failing line (0-based; -1 when no script line failed).
    // It stays until the script's text changes or a run starts.
    void ShowError(int line, const std::string& text);
    // The main program runs, from its start or resumed by an event.
    void ShowRunning();
    // Handler sections (such as "@keypr") run, and then the main program when `thenMain`.
    void ShowSections(std::vector<std::string> labels, bool thenMain = false);
    void SectionOver();
    // Lines that an event or a move ran gave control back.
    void LinesOver();
    // An error box that a running script raised is up: Ctrl+C in it stops the script.
    void ScriptBoxShown();
    // The debugger holds the run: where, and the keys; or why a move was refused; "" once it goes on.
    void ShowStopped(const std::string& text);
    // The main program gave control back and the screen stays shown: `text` says how it stands.
    void MainOver(const std::string& text);
    void RunOver();       // back to the editor
    void ScriptEdited();  // the error is over
    // Whether the editor is shown without the keyboard focus, and whether a key section is on.
    void ShowFocus(bool editorShownWithoutFocus, bool keysToScript);
    // The level of the script in the editor ("level 2", or empty for level 1): shown before where to
    // click to type and the cursor line's finding.
    void ShowLevel(const std::string& level);

    // The one text that shows now.
    std::string Text() const;

private:
    std::string SectionsText() const;
    std::string WithLevel(const std::string& text) const;
    bool boxUp_ = false;
    std::vector<std::string> sections_;
    bool thenMain_ = false;
    bool running_ = false;
    std::string stopped_, error_, over_, finding_, level_;
    bool editorWithoutFocus_ = false;
    bool keysToScript_ = false;
};
