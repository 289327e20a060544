// Converting between the editor's UTF-8 and the script's bytes, by the desktop editor's rules: the
// line and paragraph separators break lines as '\n' does (the page's code editor turns them into
// '\n' as they come in, so its line numbers are these).
#include "web/glue/EditorText.h"

#include <cstdint>

#include "files/ScriptBytes.h"
#include "interpreter/Cp1252.h"

namespace {
// The character at `i` (advanced past it); a malformed sequence counts as one unknown character.
char32_t NextCharacter(std::string_view s, std::size_t& i) {
    const unsigned char b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (extra == 0) return 0xFFFD;
    char32_t c = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return c;
}

bool IsLineBreak(char32_t c) { return c == u'\n' || c == 0x2028 || c == 0x2029; }

std::string Encode(std::string_view utf8, std::string_view lineBreak) {
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 16);
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = NextCharacter(utf8, i);
        if (IsLineBreak(c)) out += lineBreak;
        else out += static_cast<char>(UnicodeToCp1252(c));
    }
    return out;
}
}  // namespace

std::string InterpreterTextFromEditor(std::string_view utf8) { return Encode(utf8, "\n"); }

std::string FileBytesFromEditor(std::string_view utf8) { return Encode(utf8, "\r\n"); }

std::string EditorTextFromFileBytes(std::string_view bytes) { return Cp1252ToUtf8(ScriptTextFromFileBytes(bytes)); }
