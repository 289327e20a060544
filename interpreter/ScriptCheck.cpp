// The script check: every line parsed once, then each rule over the whole script.
#include "interpreter/ScriptCheck.h"

#include <algorithm>

#include "interpreter/CheckContext.h"
#include "interpreter/Cp1252.h"
#include "interpreter/LineWords.h"
#include "interpreter/ScriptLevel.h"

void CheckContext::Add(int32_t line, int start, int length, const std::string& message) {
    Findings.push_back({line, start, length, Cp1252ToUtf8(message)});
}

void CheckContext::AddAt(int32_t line, int index, const std::string& message) {
    for (const LineWord& w : LineWords(Lines[line]))
        if (w.Operand == index) return Add(line, w.Start, w.Length, message);
    const LineWord word = LineWords(Lines[line]).front();  // the operand is absent: the command word
    Add(line, word.Start, word.Length, message);
}

std::vector<Finding> CheckScript(const ScriptLines& script, const PictureExists& exists) {
    CheckContext c{script, exists, std::vector<DecodedLine>(static_cast<std::size_t>(script.Count())), {}};
    const int level = LevelOf(script);
    for (int32_t i = 0; i < script.Count(); ++i) {
        c.Lines[i].Text.assign(script.Line(i));
        ParseAtLevel(c.Lines[i], level);
    }
    CheckLines(c);
    CheckLabels(c);
    CheckSections(c);
    CheckOperands(c);
    std::stable_sort(c.Findings.begin(), c.Findings.end(), [](const Finding& a, const Finding& b) {
        return a.Line != b.Line ? a.Line < b.Line : a.Start < b.Start;
    });
    return c.Findings;
}

std::vector<Finding> CheckScriptText(std::string_view text, const PictureExists& exists) {
    ScriptLines script;
    script.SetText(text);
    return CheckScript(script, exists);
}
