// The byte-level rules of script files, shared by the window and the command line: which bytes end
// a line, how large a script file may be, and the error that a file which cannot be read gives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The largest script file that is read (16 MiB): a larger one is refused with a clear error
// instead of filling the memory.
constexpr int64_t MaxScriptFileBytes = 16 * 1024 * 1024;

// The end of the message that refuses a script larger than MaxScriptFileBytes: "a script file may
// hold at most 16777216 bytes".
std::string ScriptSizeLimitText();
// The whole message for the file `path`: "Cannot open file PATH: ...", "Cannot create file" when writing.
std::string TooLargeScriptMessage(const std::string& path, bool writing);
// Whether the interpreter's text, written with CR LF, makes a script file within MaxScriptFileBytes.
bool FitsScriptFile(std::string_view text);

// File bytes to the interpreter's text: CR LF, LF and CR alone each become one '\n'; every other
// byte stays as it is (Windows-1252, one byte a character).
std::string ScriptTextFromFileBytes(std::string_view bytes);

// The bytes of a script file. Throws ScriptError "Cannot open file %s", for anything that is not a
// regular file as well; for a file larger than MaxScriptFileBytes the message goes on with the limit.
std::string ReadScriptFileBytes(const std::string& path);
