// The level of the language that a script asks for: a comment line "] kelvo 2" before the first
// command line switches it to level 2, whose words do nothing in any other script.
#pragma once

#include <string>
#include <string_view>

#include "interpreter/CommandIds.h"

class ScriptLines;
struct DecodedLine;

// The comment line that asks for level 2.
constexpr std::string_view LevelTwoLine = "] kelvo 2";

// What a line says of the level, the lines read in order from the first: a line that asks for
// level 2 (LevelTwoLine, blanks after it allowed), the first command line, after which no line asks
// for anything, or neither.
enum class LevelStep { Neither, AsksTwo, FirstCommand };
LevelStep LevelStepOf(std::string_view line);
// 1, or 2 when a line before the first command line asks for level 2.
int LevelOf(const ScriptLines& script);
// Whether a script of `level` has the word of `command`; a word outside the table never.
bool HasWord(int level, CommandId command);
// ParseInto, reading a word that a script of `level` does not have as a word outside the table.
void ParseAtLevel(DecodedLine& line, int level);
// What a front end shows of the level, in the status line and the caption: "level 2", or nothing
// for level 1.
std::string LevelText(int level);
// Why `word` does nothing in this script, when it is a word of a higher level; empty otherwise.
std::string HigherLevelWord(const std::string& word);
