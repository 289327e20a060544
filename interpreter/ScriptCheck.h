// The editor's check of a whole script: the lines that do nothing, or something other than they
// seem to, found without running anything. Every front end shows the same findings.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class ScriptLines;

struct Finding {
    int32_t Line;           // 0-based index of the script line
    int32_t Start, Length;  // the bytes of the line it is about
    std::string Message;    // UTF-8
    bool operator==(const Finding&) const = default;
};

// Whether the working folder holds a file, by the name a run opens (UTF-8, relative to the working
// folder, e.g. "kit/dot_red.bmp").
using PictureExists = std::function<bool(const std::string& fileName)>;

// The findings of a script as a run reads its lines, ordered by line and column. Without
// `exists`, picture files are not looked for.
std::vector<Finding> CheckScript(const ScriptLines& script, const PictureExists& exists);
// The same for a script text with '\n' between its lines.
std::vector<Finding> CheckScriptText(std::string_view text, const PictureExists& exists);
