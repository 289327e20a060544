// Escaping control characters for the terminal.
#include "run/TerminalText.h"

#include <cstdio>

namespace {
// Copies text byte by byte, writing control characters as visible codes of at least four hex
// digits, so ESC becomes <U+001B>.
void AppendEscaped(std::string& out, unsigned code) {
    char escaped[16];
    std::snprintf(escaped, sizeof escaped, "<U+%04X>", code);
    out += escaped;
}
}  // namespace

std::string TerminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // 0 at the end of the text, so a final lone 0xC2 is copied unchanged.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
            AppendEscaped(out, byte);
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {  // U+0080 to U+009F in UTF-8
            // After 0xC2 the second byte equals the code point: C2 9B gives <U+009B>. Both bytes
            // are consumed.
            AppendEscaped(out, next);
            ++i;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}
