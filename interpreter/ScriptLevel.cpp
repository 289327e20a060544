// The script's level: read from its comment lines, and applied to its words.
#include "interpreter/ScriptLevel.h"

#include <cstdint>

#include "Unit5.h"
#include "interpreter/CommandTable.h"

LevelStep LevelStepOf(std::string_view line) {
    // A line of blanks decides nothing, so the request for level 2 may still follow it.
    if (KindOfLine(line) == LineKind::Command && line.find_first_not_of(' ') != std::string_view::npos)
        return LevelStep::FirstCommand;
    // Only blanks may follow the request; any other text after it makes the line an ordinary one.
    if (line.starts_with(LevelTwoLine) && line.find_first_not_of(' ', LevelTwoLine.size()) == std::string_view::npos)
        return LevelStep::AsksTwo;
    return LevelStep::Neither;
}

// The first line that decides wins: a request for level 2 below the first command has no effect,
// and a script without either is level 1.
int LevelOf(const ScriptLines& script) {
    for (int32_t i = 0; i < script.Count(); ++i) {
        const LevelStep step = LevelStepOf(script.Line(i));
        if (step != LevelStep::Neither) return step == LevelStep::AsksTwo ? 2 : 1;
    }
    return 1;
}

bool HasWord(int level, CommandId command) {
    return command != CommandId::Unknown && CommandOf(command).Level <= level;
}

// A word above the level loses only its command and its right to run. SetsArgs and the operands
// stay as ParseInto set them.
void ParseAtLevel(DecodedLine& line, int level) {
    ParseInto(line);
    if (HasWord(level, line.Cmd)) return;
    line.Cmd = CommandId::Unknown;
    line.Runs = false;
}

std::string LevelText(int level) { return level > 1 ? "level " + std::to_string(level) : std::string(); }

std::string HigherLevelWord(const std::string& word) {
    const CommandId command = LookupCommand(word);
    // LookupCommand knows the words of every level, so a higher level's word is told apart here
    // from one that is no command. Both an unknown word and a level 1 word give an empty text.
    if (command == CommandId::Unknown || CommandOf(command).Level < 2) return {};
    const std::string level = std::to_string(CommandOf(command).Level);
    return "`" + word + "` is a word of Kelvo's level " + level + ": add `] kelvo " + level + "` as the first line";
}
