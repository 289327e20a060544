// What the page's code editor asks the core: how each stretch of a line is coloured, and what the
// word under the mouse shows. Lines come as the editor's UTF-16 units, so that every position is
// the editor's own.
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Unit5.h"
#include "interpreter/Cp1252.h"
#include "interpreter/HoverText.h"
#include "interpreter/LineColours.h"
#include "web/glue/GivenNumbers.h"

namespace {
std::vector<int> spans;  // of the last line coloured: start, length, kind, one after the other
HoverInfo hover;         // of the last word asked for

// One byte for each UTF-16 unit (a surrogate becomes the byte of a character outside the code page).
std::string LineBytes(const char16_t* units, int size) {
    std::string bytes(static_cast<std::size_t>(std::max(size, 0)), '?');
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(UnicodeToCp1252(units[i]));
    return bytes;
}
}  // namespace

extern "C" {

// Colours a line of `size` units; the number of stretches, read by KelvoColourSpans.
EMSCRIPTEN_KEEPALIVE int KelvoColourLine(const char16_t* units, int size) {
    spans.clear();
    for (const LineColours::Span& s : LineColours::Classify(LineBytes(units, size), std::max(size, 0)))
        spans.insert(spans.end(), {s.start, s.length, s.kind});
    return static_cast<int>(spans.size() / 3);
}

EMSCRIPTEN_KEEPALIVE const int* KelvoColourSpans() { return spans.data(); }

// The hover text for unit `column` of a line, as the registers and the script are now; "" for none.
EMSCRIPTEN_KEEPALIVE const char* KelvoHoverText(const char16_t* units, int size, int column) {
    hover = HoverAt(LineBytes(units, size), column, Script);
    return hover.Text.c_str();
}

// The colour of the last hover text, 0x00BBGGRR, or -1 when it names none.
EMSCRIPTEN_KEEPALIVE int KelvoHoverColour() { return hover.HasColour ? static_cast<int>(hover.Colour) : -1; }
}
