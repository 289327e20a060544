// Text from a script (or a file name) as the command line prints it: a terminal acts on control
// characters, so that a script could retitle or clear it; they are shown escaped instead, as
// compilers show them in their diagnostics.
#pragma once

#include <string>
#include <string_view>

// `text` (UTF-8, or any bytes) with every control character but the tab written as <U+001B>: the
// C0 controls, DEL and the C1 controls (U+0080 to U+009F, which a script's undefined Windows-1252
// bytes become). Everything else is left as it is.
std::string TerminalText(std::string_view text);
