// The status line's ranking of its messages and their words, kept once for every front end.
#include "run/StatusLineState.h"

namespace {
std::string OnLine(int line, const std::string& text) {
    return line < 0 ? text : "line " + std::to_string(line + 1) + ": " + text;
}

// "@keypr", "@btlft and @keypr", "@btlft, @btrgt and @keypr".
std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}
}  // namespace

void StatusLineState::ShowFinding(int line, const std::string& finding) {
    finding_ = finding.empty() ? std::string() : OnLine(line, finding);
}

// The error has the last word over what ran before it.
void StatusLineState::ShowError(int line, const std::string& text) {
    error_ = OnLine(line, text);
    boxUp_ = false;
    running_ = false;
    stopped_.clear();
    over_.clear();
}

// A new run replaces how the last one ended, its error too.
void StatusLineState::ShowRunning() {
    running_ = true;
    stopped_.clear();
    error_.clear();
    over_.clear();
}

void StatusLineState::ShowSections(std::vector<std::string> labels, bool thenMain) {
    sections_ = std::move(labels);
    thenMain_ = thenMain;
}

void StatusLineState::SectionOver() {
    sections_.clear();
    thenMain_ = false;
}

void StatusLineState::LinesOver() {
    SectionOver();
    running_ = false;
}

void StatusLineState::ScriptBoxShown() { boxUp_ = true; }

void StatusLineState::ShowStopped(const std::string& text) {
    stopped_ = text;
    running_ = false;
}

// An error keeps showing: it outranks how the main program stands.
void StatusLineState::MainOver(const std::string& text) {
    over_ = error_.empty() ? text : std::string();
    running_ = false;
    stopped_.clear();
}

void StatusLineState::RunOver() {
    running_ = false;
    stopped_.clear();
    over_.clear();
}

void StatusLineState::ScriptEdited() { error_.clear(); }

void StatusLineState::ShowFocus(bool editorShownWithoutFocus, bool keysToScript) {
    editorWithoutFocus_ = editorShownWithoutFocus;
    keysToScript_ = keysToScript;
}

std::string StatusLineState::SectionsText() const {
    const bool one = sections_.size() == 1 && !thenMain_;
    return "running the " + Listed(sections_) + (sections_.size() == 1 ? " section" : " sections") +
           (thenMain_ ? ", then the main program" : "") + (one ? ": Ctrl+C stops it" : ": Ctrl+C stops them");
}

// What outranks what: a box that is up, sections that run, the main program that runs, where the
// debugger holds it, keys that a key section would take instead of the editor, the error until the
// text changes, how the main program stands, where to click to type, and last the cursor line's
// finding, these two after the script's level.
std::string StatusLineState::Text() const {
    if (boxUp_) return "error: OK goes on; Ctrl+C in the box stops the script";
    if (!sections_.empty()) return SectionsText();
    if (running_) return "running: stop or Ctrl+C interrupts";
    if (!stopped_.empty()) return stopped_;
    if (editorWithoutFocus_ && keysToScript_) return "click into the text to type; keys go to the script";
    if (!error_.empty()) return error_;
    if (!over_.empty()) return over_;
    if (editorWithoutFocus_) return WithLevel("click into the text to type");
    return WithLevel(finding_);
}

void StatusLineState::ShowLevel(const std::string& level) { level_ = level; }

std::string StatusLineState::WithLevel(const std::string& text) const {
    return level_.empty() || text.empty() ? level_ + text : level_ + "  -  " + text;
}
