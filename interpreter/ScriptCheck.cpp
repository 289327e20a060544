// The script check: every line parsed once, then each rule over the whole script.
#include "interpreter/ScriptCheck.h"

#include <algorithm>

#include "interpreter/CheckContext.h"
#include "interpreter/Cp1252.h"
#include "interpreter/LineWords.h"
#include "interpreter/ScriptLevel.h"

CheckContext::CheckContext(const ScriptLines& script, const PictureExists& exists)
    : Script(script), Exists(exists), shapes_(static_cast<std::size_t>(script.Count())), level_(LevelOf(script)) {
    for (int32_t i = 0; i < Count(); ++i) {
        const std::string_view text = Script.Line(i);
        if (KindOfLine(text) != LineKind::Command) continue;
        // The command word tells a word that is no command; only a command's operands tell whether
        // it runs, and only then is the line parsed whole.
        const std::size_t word = std::min(text.find_first_not_of(' '), text.size());
        // With no blank after the word the count is huge, and substr cuts it to the end of the
        // text. A line of blanks gives an empty word, hence None.
        CommandId cmd = LookupCommand(text.substr(word, text.find(' ', word) - word));
        if (cmd != CommandId::None && !HasWord(level_, cmd)) cmd = CommandId::Unknown;  // a higher level's
        const bool known = cmd != CommandId::Unknown && cmd != CommandId::None;
        shapes_[i] = {cmd, known && Line(i).Runs};
    }
}

// Holds one parsed line at a time: asking for another index overwrites the line that an earlier
// reference points to.
const DecodedLine& CheckContext::Line(int32_t i) {
    if (i != parsedIndex_) {
        parsed_.Text.assign(Script.Line(i));
        ParseAtLevel(parsed_, level_);
        parsedIndex_ = i;
    }
    return parsed_;
}

void CheckContext::Add(int32_t line, int start, int length, const std::string& message) {
    // After a cut, a finding at or beyond the last one kept can only be counted. One at the same
    // position is left out too, since the stable sort would place it behind those already there.
    if (cut_ && std::pair(line, start) >= cutAt_) {
        ++more_;
        return;
    }
    Findings.push_back({line, start, length, Cp1252ToUtf8(message)});
    if (Findings.size() == 2 * MaxFindings) SortAndCut();  // keeps memory to twice the limit
}

// Findings at the same line and column keep the order in which they were added. The result is the
// running total left out, by earlier cuts and by Add as well as by this call.
int64_t CheckContext::SortAndCut() {
    std::stable_sort(Findings.begin(), Findings.end(), [](const Finding& a, const Finding& b) {
        return a.Line != b.Line ? a.Line < b.Line : a.Start < b.Start;
    });
    if (Findings.size() > MaxFindings) {
        // At 20,000 findings, 10,000 are kept and 10,000 are added to the count.
        more_ += static_cast<int64_t>(Findings.size() - MaxFindings);
        Findings.resize(MaxFindings);
        cut_ = true;
        // Later cuts can only move this position towards the start of the script, so what Add has
        // turned away would not have been kept.
        cutAt_ = {Findings.back().Line, Findings.back().Start};
    }
    return more_;
}

// Parses the line through Line, so a reference the caller holds to another line's parse then shows
// this one.
void CheckContext::AddAt(int32_t line, int index, const std::string& message) {
    const std::vector<LineWord> words = LineWords(Line(line));
    for (const LineWord& w : words)
        if (w.Operand == index) return Add(line, w.Start, w.Length, message);
    const LineWord word = words.front();  // the operand is absent: the command word
    Add(line, word.Start, word.Length, message);
}

// The order of the four checks decides the order of findings that share a position.
std::vector<Finding> CheckScript(const ScriptLines& script, const PictureExists& exists, int64_t* more) {
    CheckContext c(script, exists);
    CheckLines(c);
    CheckLabels(c);
    CheckSections(c);
    CheckOperands(c);
    // Needed even when no limit was reached, because up to here the findings stand in the order of
    // the rules.
    const int64_t leftOut = c.SortAndCut();
    if (more) *more = leftOut;
    // A member is not moved from by a plain return, so the move is spelled out to spare copying
    // the list.
    return std::move(c.Findings);
}

std::vector<Finding> CheckScriptText(std::string_view text, const PictureExists& exists) {
    int64_t more = 0;
    return CheckScriptTextCounting(text, exists, more);
}

std::vector<Finding> CheckScriptTextCounting(std::string_view text, const PictureExists& exists, int64_t& more) {
    ScriptLines script;
    script.SetText(text);
    // The findings own their messages, so they outlast the local script.
    return CheckScript(script, exists, &more);
}
