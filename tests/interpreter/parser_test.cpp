// The line parser: command words, operands and the kinds of line.
#include <gtest/gtest.h>

#include <set>

#include "interpreter/CommandTable.h"
#include "interpreter/Operands.h"
#include "interpreter/ScriptLines.h"

namespace {
// Gives ParseInto one line at a time in a fresh DecodedLine and compares the command word, the
// operands and the flags SetsArgs and Runs with tables. Text has to be set before ParseInto is
// called, since that is where the parser reads the line. The remaining tests hold LookupCommand
// against the command table and check how ScriptLines splits, counts and cuts a text.
struct ParseCase {
    const char* line;
    const char* command;
    // An operand that is absent and one left empty between two separators both appear as "". In
    // "shp.1,.10,.20" the comma and the blank each separate, which gives "1", "", "10", "", "20";
    // anything after the fifth operand is dropped, like the "g" of the seven-letter case.
    const char* args[5];
};

// A '.' in these lines stands for one blank.
const ParseCase Cases[] = {
    {"cls.255", "cls", {"255", "", "", "", ""}},
    {"..cls.255", "cls", {"255", "", "", "", ""}},
    {"cls..255", "cls", {"", "255", "", "", ""}},
    {"shp.1,10,20", "shp", {"1", "10", "20", "", ""}},
    {"shp.1,.10,.20", "shp", {"1", "", "10", "", "20"}},
    {"shp.1.,2", "shp", {"1", "", "2", "", ""}},
    {"cls,255", "cls,255", {"", "", "", "", ""}},
    {"a.b.c.d.e.f.g", "a", {"b", "c", "d", "e", "f"}},
    {".end", "end", {"", "", "", "", ""}},
    {"...", "", {"", "", "", "", ""}},
    {"shape.3.\"ball\"", "shape", {"3", "\"ball\"", "", "", ""}},
    {"cls.255.", "cls", {"255", "", "", "", ""}},
    {"cls.255,", "cls", {"255", "", "", "", ""}},
    {"cls\t255", "cls\t255", {"", "", "", "", ""}},
    {".]x", "]x", {"", "", "", "", ""}},
    {".:x", ":x", {"", "", "", "", ""}},
};

// Every dot is replaced, so a case in the table cannot hold a literal ".", such as the number 1.5.
std::string Blanks(const char* s) {
    std::string out(s);
    for (char& c : out)
        if (c == '.') c = ' ';
    return out;
}

TEST(Parser, SplitsLinesIntoCommandAndOperands) {
    for (const ParseCase& c : Cases) {
        DecodedLine line;
        line.Text = Blanks(c.line);
        ParseInto(line);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(line.Command, c.command);
        // Holds even for the line of three blanks, which has no command but still sets its
        // operands, all to "".
        EXPECT_TRUE(line.SetsArgs);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(line.Args[i].Text, c.args[i]) << "operand " << i + 1;
    }
}

TEST(Parser, EmptyCommentAndLabelLinesHaveNoCommandAndKeepOperands) {
    // The marker counts only as the very first character: with a blank before it, as in the table
    // above, "]x" and ":x" become command words.
    for (const char* text : {"", "]cls 255", ":loop", ":a b"}) {
        DecodedLine line;
        line.Text = text;
        ParseInto(line);
        EXPECT_EQ(line.Command, "") << text;
        EXPECT_EQ(line.Cmd, CommandId::None) << text;
        EXPECT_FALSE(line.SetsArgs) << text;
    }
}

// Every word of the command table is found whole and case-sensitively, and nothing near it is.
TEST(Parser, RecognisesCommandWordsExactly) {
    std::set<std::string> words;
    int levelOne = 0;
    // Relies on Unknown being numbered after every real command, so a word added before it is
    // covered here, while the totals below must be raised by hand.
    for (int i = 1; i < static_cast<int>(CommandId::Unknown); ++i) {
        const auto id = static_cast<CommandId>(i);
        const std::string word(CommandOf(id).Word);
        levelOne += CommandOf(id).Level == 1;
        SCOPED_TRACE(word);
        EXPECT_TRUE(words.insert(word).second) << "a word of its own";
        EXPECT_EQ(LookupCommand(word), id);
        // For "cls" these are "CLS", "cls,", "cls" with a tab, "clss", "ls", "cl" and " cls". A
        // new command that is another one plus a final "s", or that has a single letter, would
        // fail here; the latter because its shortened forms are empty and look up as None.
        for (const std::string& near : {UpperAscii(word), word + ",", word + "\t", word + "s", word.substr(1),
                                        word.substr(0, word.size() - 1), " " + word})
            EXPECT_EQ(LookupCommand(near), CommandId::Unknown) << '"' << near << '"';
    }
    EXPECT_EQ(levelOne, 24) << "23 command words and \"end\"";
    EXPECT_EQ(words.size(), 31u) << "and 7 of level 2";
    EXPECT_EQ(LookupCommand(""), CommandId::None);
    EXPECT_EQ(LookupCommand("@timer"), CommandId::Unknown);
}

// A line runs its command only with every operand that the command needs; optional operands may be
// absent, and "end", blank lines and unknown words run nothing.
TEST(Parser, DecidesWhetherALineHasWhatItsCommandNeeds) {
    // clang-format off
    const std::pair<const char*, bool> cases[] = {
        {"let #1 2", true},   {"let #1", false},       {"let  2", false},      {"div #1,,2", false},
        {"if= #1 2 x", true}, {"if= #1 2", false},     {"if=  2 x", false},    {"if< #1 2,x", true},
        {"goto x", true},     {"goto", false},         {"goto  x", false},     {"stop", true},
        {"cls", true},        {"pause", true},         {"buffer", true},       {"tela", true},
        {"shp", true},        {"fig", true},           {"shape 1", true},      {"shape", false},
        {"var #1 a", true},   {"var #1", false},       {"var  a", false},      {"timer on", true},
        {"timer", false},     {"timer  500", false},   {"mouse", true},        {"kpress", true},
        {"end", false},       {"END x", false},        {"   ", false},        {"] let #1 2", false},
    };
    // clang-format on
    for (auto [text, runs] : cases) {
        DecodedLine line;
        line.Text = text;
        ParseInto(line);
        EXPECT_EQ(line.Runs, runs) << '"' << text << '"';
    }
}

TEST(ScriptLinesTest, CountsLinesWithoutAnEmptyLastLine) {
    const std::pair<const char*, int> cases[] = {{"", 0}, {"\n", 1}, {"a", 1}, {"a\n", 1}, {"a\n\n", 2}, {"a\nb", 2}};
    for (auto [text, count] : cases) {
        ScriptLines s;
        s.SetText(text);
        EXPECT_EQ(s.Count(), count) << '"' << text << '"';
        // The index one past the last line and a negative index both read as an empty line.
        EXPECT_EQ(s.Line(count), "");
        EXPECT_EQ(s.Line(-1), "");
    }
}

TEST(ScriptLinesTest, CutsVeryLongLines) {
    ScriptLines s;
    s.SetText(std::string(1'000'000, 'x') + "\nend");
    // The part cut off does not become a further line: the next one still starts after the
    // newline.
    EXPECT_EQ(s.Count(), 2);
    EXPECT_EQ(s.Line(0).size(), MaxLineLength);
    EXPECT_EQ(s.Line(1), "end");
}
}  // namespace
