// The editor's check of a whole script: the lines that do nothing, or something other than they
// seem to, found without running anything. Every front end shows the same findings.
#pragma once

#include <cstddef>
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

// At most this many findings are kept, the first by line and column, as compilers stop after so
// many errors: a long script of mistakes would otherwise cost more than the script many times over.
constexpr std::size_t MaxFindings = 10'000;

// The findings of a script as a run reads its lines, ordered by line and column, the first
// MaxFindings of them. Without `exists`, picture files are not looked for. `more`, when given, is
// set to how many were left out.
std::vector<Finding> CheckScript(const ScriptLines& script, const PictureExists& exists, int64_t* more = nullptr);
// The same for a script text with '\n' between its lines.
std::vector<Finding> CheckScriptText(std::string_view text, const PictureExists& exists);
std::vector<Finding> CheckScriptTextCounting(std::string_view text, const PictureExists& exists, int64_t& more);
