// The script check: each mistake it marks, where and with which words, and the scripts that work,
// which it must leave alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "interpreter/ScriptCheck.h"

namespace {
// The working folder of these cases holds two pictures.
bool InFolder(const std::string& file) { return std::set<std::string>{"ball.bmp", "kit/dot_red.bmp"}.contains(file); }

struct CheckCase {
    const char* script;
    std::vector<Finding> findings;
};

// clang-format off
const CheckCase Marked[] = {
    // Command words that are not in the table.
    {"Cls 255", {{0, 0, 3, "no command \"Cls\": case counts, write \"cls\""}}},
    {"END", {{0, 0, 3, "\"END\" is not \"end\": case counts, so this line ends nothing"}}},
    {"cls,255", {{0, 0, 7, "a comma after \"cls\" makes it part of the word, which is no command: use a blank"}}},
    {"cls\t255", {{0, 0, 7, "a tab after \"cls\" makes it part of the word, which is no command: use a blank"}}},
    {"\tcls 255", {{0, 0, 4, "a tab before \"cls\" makes it part of the word, which is no command: indent with blanks"}}},
    {"  frob 1", {{0, 2, 4, "no command \"frob\": the line does nothing"}}},
    {"@timer \nend",
     {{0, 0, 6, "a handler label must be the whole line: this \"@timer\" section is never found"}}},
    // Jumps and labels: found whole, byte for byte, the topmost first.
    {"goto nowhere", {{0, 5, 7, "no label \"nowhere\" in the script"}}},
    {"if# #1 0 Loop\n:loop", {{0, 9, 4, "no label \"Loop\" in the script (line 2 reads \":loop\": case counts)"}}},
    {"goto loop\n:loop ",
     {{0, 5, 4, "no label \"loop\" in the script (line 2 has blanks after \":loop\")"},
      {1, 5, 1, "blanks after the label: a jump to \"loop\" never finds this line"}}},
    {"goto loop\n :loop",
     {{0, 5, 4, "no label \"loop\" in the script (line 2 has blanks before \":loop\")"},
      {1, 1, 5, "blanks before \":\" make this no label line: a jump to \"loop\" never finds it"}}},
    // Of several lines that nearly define the label, the hint names the topmost, whatever its kind.
    {"goto loop\n:LOOP\n :loop\n:loop \n",
     {{0, 5, 4, "no label \"loop\" in the script (line 2 reads \":LOOP\": case counts)"},
      {2, 1, 5, "blanks before \":\" make this no label line: a jump to \"loop\" never finds it"},
      {3, 5, 1, "blanks after the label: a jump to \"loop\" never finds this line"}}},
    {"goto loop\n :loop\n:Loop\n", {{0, 5, 4, "no label \"loop\" in the script (line 2 has blanks before \":loop\")"},
      {1, 1, 5, "blanks before \":\" make this no label line: a jump to \"loop\" never finds it"}}},
    {":loop  \n:loop\ngoto loop", {{0, 5, 2, "blanks after the label: a jump to \"loop\" never finds this line"}}},
    {":top\nadd #1 1\n:top\ngoto top", {{2, 0, 4, "label \"top\" is on line 1 already: jumps go there, never here"}}},
    // Missing operands.
    {"if= #1 5", {{0, 0, 3, "\"if=\" needs a register, a value and a label: the label is missing, so the line does nothing"}}},
    {"let #1,,5",
     {{0, 0, 3,
       "\"let\" needs a register and a value: the value is missing, so the line does nothing (two separators in a "
       "row leave an empty operand)"}}},
    {"var", {{0, 0, 3, "\"var\" needs a register and a name: the register and the name are missing, so the line does nothing"}}},
    {"goto", {{0, 0, 4, "\"goto\" needs a label: the label is missing, so the line does nothing"}}},
    {"timer", {{0, 0, 5, "\"timer\" needs a mode: the mode is missing, so the line does nothing"}}},
    {"shape", {{0, 0, 5, "\"shape\" needs a slot: the slot is missing, so the line does nothing"}}},
    // What an operand quietly reads as: a name no "var" line gives, a number that is not whole, an
    // operand that two separators leave empty while a later one is given.
    {"add scroe 5\nvar #10 score", {{0, 4, 5, "no var line names scroe"}}},
    {"let scroe 5", {{0, 4, 5, "no var line names scroe"}}},
    {"let #11 1.5", {{0, 8, 3, "\"1.5\" is no whole number from -2147483648 to 2147483647: it reads as 0"}}},
    {"shp 1  10 20", {{0, 5, 2, "two blanks: operand 2 is empty and reads as 0"}}},
    {"cls  255", {{0, 3, 2, "two blanks: operand 1 is empty and reads as 0"}}},
    {"shp 1,,10", {{0, 5, 2, "two separators: operand 2 is empty and reads as 0"}}},
    // Pictures: the first and last characters are dropped, ".bmp" is added, the working folder holds the file.
    {"shape 1 ball",
     {{0, 8, 4, "a picture name goes in quote marks: its first and last characters are dropped, so this loads \"al.bmp\""}}},
    {"fig \"rock\" 0 0", {{0, 4, 6, "no picture file \"rock.bmp\" in the working folder, the script's folder or Kelvo's examples"}}},
    {"fig", {{0, 0, 3, "no picture file \"nome.bmp\" in the working folder, the script's folder or Kelvo's examples (a missing name stands for \"nome\")"}}},
    {"shape 2 \"ball.bmp\"",
     {{0, 8, 10, "no picture file \"ball.bmp.bmp\" in the working folder, the script's folder or Kelvo's examples (\".bmp\" is added to the name)"}}},
    // Slots: 1 to 20; a slot outside them touches no file.
    {"shape 21 \"rock\"", {{0, 6, 2, "slot 21 is outside 1 to 20, so the line does nothing"}}},
    {"shp 0 10 10", {{0, 4, 1, "slot 0 is outside 1 to 20, so the line does nothing"}}},
    {"shp -3", {{0, 4, 2, "slot -3 is outside 1 to 20, so the line does nothing"}}},
    {"shp", {{0, 0, 3, "\"shp\" needs a slot from 1 to 20: without one the line does nothing"}}},
    {"shp 1a 0 0", {{0, 4, 2, "\"1a\" is not a number: the slot reads as 0, so the line does nothing"}}},
    {"shp #100", {{0, 4, 4, "#100 is no register (1 to 99): the slot reads as 0, so the line does nothing"}}},
    {"shape #x \"ball\"", {{0, 6, 2, "\"#x\" is no register number: the slot reads as 0, so the line does nothing"}}},
    // Handler sections run at most the lines from their entry to the end of the script.
    {"end\n@timer\n:spin\nadd #10 1\nif< #10 1000 spin\n] last",
     {{4, 13, 4,
       "the \"@timer\" section runs at most 4 lines, from its label to the end of the script: after this jump it "
       "runs out before any \"end\""}}},
    {":top\ncls 255\nadd #1 1\nend\n@keypr\ngoto top\nend",
     {{5, 5, 3,
       "the \"@keypr\" section runs at most 2 lines, from its label to the end of the script: after this jump it "
       "runs out before any \"end\""}}},
    // Words of level 2 in a script that does not ask for it, or asks too late.
    {"box 1 2 3 4 255", {{0, 0, 3, "`box` is a word of Kelvo's level 2: add `] kelvo 2` as the first line"}}},
    {"cls\n] kelvo 2\n  pget #1 0 0",
     {{2, 2, 4, "`pget` is a word of Kelvo's level 2: add `] kelvo 2` as the first line"}}},
    {"] kelvo 3\ncircle 1 1 1", {{1, 0, 6, "`circle` is a word of Kelvo's level 2: add `] kelvo 2` as the first line"}}},
    {"] kelvo 2\nline 0 0 1 1 colr\nrect 0 0 1,,2",
     {{1, 13, 4, "no var line names colr"}, {2, 10, 2, "two separators: operand 4 is empty and reads as 0"}}},
    {"] kelvo 2\npget", {{1, 0, 4, "\"pget\" needs a register: the register is missing, so the line does nothing"}}},
    // Several findings come in the order of the text.
    {"goto x y\nCls\nshp 30",
     {{0, 5, 1, "no label \"x\" in the script"},
      {1, 0, 3, "no command \"Cls\": case counts, write \"cls\""},
      {2, 4, 2, "slot 30 is outside 1 to 20, so the line does nothing"}}},
};
// clang-format on

TEST(ScriptCheck, MarksEachMistakeWhereItStands) {
    for (const CheckCase& c : Marked) EXPECT_EQ(CheckScriptText(c.script, InFolder), c.findings) << c.script;
}

// Lines that do what they seem to, however they are written.
// clang-format off
const char* const Clean[] = {
    "cls 255\n  cls 255\nshp 1,10,20\nend x\n]comment\n  ] a comment after blanks\n\n   \n cls",
    ":loop\nadd #1 1\nif< #1 10 loop\nend",
    "goto last\n:last",
    "shape 1 \"ball\"\nshape 2 'ball'\nshape #5 \"ball\"\nshape speed \"ball\"\nfig \"kit/dot_red\" 0 0 1\nshp 20\nshp #3\n"
    "var #4 speed",
    // Names given by "var" anywhere, above or below their use, in any case; operands left out at the end.
    "add score 5\nvar #10 SCORE\nlet #1 -12\nlet #2 0xff\nshp 1 10",
    "cls\nbuffer\nstop\npause\nmouse\nkpress\ntimer off\ntela 10 10\nvar #10 speed\nrnd speed 6",
    // Labels that no jump could name, and a blank-ended label that no jump names.
    ":\n:\n: a heading\n: a heading\n:loop ",
    // Sections: a jump forward, a loop that fits, a jump back to a main program that reaches "end".
    "@btlft\nif= #5 0 skip\ncls 0\n:skip\nend",
    "@timer\n:again\nadd #1 1\nif< #1 5 again\nend\ncls 0\ncls 0\ncls 0\ncls 0",
    ":top\ncls 255\nend\n@keypr\ngoto top\nend",
    // A section without "end" runs to the last line, as written.
    "end\n@timer\nadd #1 1\ncls #1",
    "@timer",
    // Level 2, asked for before the first command line.
    "] kelvo 2\ndot 1 2 255\nline 0 0 5 5 #3\nbox 0 0 4 4\nrect 1 1 2 2 255\ndisc 5 5 3 0\ncircle 5 5 3\npget #10 1 1",
    "] a game\n:top\n\n] kelvo 2  \nbox 0 0 4 4",
};
// clang-format on

TEST(ScriptCheck, LeavesLinesThatWorkAlone) {
    for (const char* script : Clean) EXPECT_EQ(CheckScriptText(script, InFolder), std::vector<Finding>{}) << script;
}

TEST(ScriptCheck, FindsNothingInTheExamples) {
    const std::filesystem::path folder = KELVO_SOURCE_DIR "/examples";
    const auto exists = [&](const std::string& file) { return std::filesystem::is_regular_file(folder / file); };
    int scripts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".fnt") continue;
        ++scripts;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::erase(text, '\r');
        EXPECT_EQ(CheckScriptText(text, exists), std::vector<Finding>{}) << entry.path();
    }
    EXPECT_GE(scripts, 8);
}

TEST(ScriptCheck, LooksForNoPictureWithoutAWayToAsk) {
    EXPECT_EQ(
        CheckScriptText("fig \"rock\"\nshape 1 ball", nullptr),
        (std::vector<Finding>{{1, 8, 4,
                               "a picture name goes in quote marks: its first and last characters are dropped, so "
                               "this loads \"al.bmp\""}}));
}

TEST(ScriptCheck, GivesTheScriptsOwnCharactersAsUtf8) {
    const std::vector<Finding> found = CheckScriptText("goto caf\xE9", nullptr);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Message, "no label \"caf\xC3\xA9\" in the script");
}

// A script of mistakes keeps the first MaxFindings findings by line, whichever rule made them, and
// counts the rest, so that its findings never cost more than the limit.
TEST(ScriptCheck, KeepsTheFirstFindingsAndCountsTheRest) {
    const std::size_t lines = 6 * MaxFindings;
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) text += i % 2 ? "goto nowhere\n" : "x\n";
    int64_t more = -1;
    const std::vector<Finding> found = CheckScriptTextCounting(text, nullptr, more);
    ASSERT_EQ(found.size(), MaxFindings);
    EXPECT_EQ(more, static_cast<int64_t>(lines - MaxFindings));
    for (std::size_t i = 0; i < found.size(); ++i) {
        ASSERT_EQ(found[i].Line, static_cast<int32_t>(i));
        ASSERT_EQ(found[i].Message,
                  i % 2 ? "no label \"nowhere\" in the script" : "no command \"x\": the line does nothing");
    }
    EXPECT_EQ(CheckScriptText(text, nullptr), found);
}
}  // namespace
