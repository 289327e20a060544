// The page's editor holds Unicode text; the interpreter and script files hold Windows-1252 bytes.
#pragma once

#include <string>
#include <string_view>

// Editor text (UTF-8) to the interpreter's lines, '\n' at every break.
std::string InterpreterTextFromEditor(std::string_view utf8);
// Editor text (UTF-8) to the bytes of a script file: CR LF at every break, '?' for a character
// that the code page lacks.
std::string FileBytesFromEditor(std::string_view utf8);
// The bytes of a script file (any of CR LF, LF or CR) to editor text (UTF-8).
std::string EditorTextFromFileBytes(std::string_view bytes);
