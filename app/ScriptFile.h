// Script files and "fonte.txt": 8-bit Windows-1252 text, CR LF between lines on writing, any of
// CR LF, LF or CR accepted on reading.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "files/ScriptBytes.h"

// File bytes to editor text, with '\n' at every line break.
QString DecodeScript(const QByteArray& bytes);
// Editor text to file bytes: CR LF at every break, '?' for characters the code page lacks.
QByteArray EncodeScript(const QString& text);
// Editor text (as QTextDocument::toRawText gives it) to the interpreter's 8-bit lines.
std::string InterpreterText(const QString& text);
// Whether a character of the editor's raw text ends a script line.
bool IsLineBreak(QChar c);

// Paths are given as the bytes the system uses, so that any file name works; the QString forms
// are for names that come from the dialogs. The size limit (MaxScriptFileBytes) holds for reading
// and writing alike: Kelvo never writes a script file that it would refuse to read.
// Throws ScriptError "Cannot open file %s", for a file that is not a regular file as well; for a
// file larger than MaxScriptFileBytes the message goes on with the limit.
QString ReadScriptFile(const std::string& path);
QString ReadScriptFile(const QString& path);
// Writes through a temporary file renamed over the old one, so that a failed write leaves the old
// file whole. Throws ScriptError "Cannot create file %s"; for a text that would make a file larger
// than MaxScriptFileBytes the message goes on with the limit, and nothing is written.
void WriteScriptFile(const std::string& path, const QString& text);
void WriteScriptFile(const QString& path, const QString& text);
// Writes the interpreter's text with CR LF at every break: the same file as WriteScriptFile of the
// editor text it came from, without reading the editor again or copying the whole text.
void WriteInterpreterText(const std::string& path, std::string_view text);
void WriteInterpreterText(const QString& path, std::string_view text);
