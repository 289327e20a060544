// The line parser: command words, operands and the kinds of line.
#include <gtest/gtest.h>

#include "interpreter/ScriptLines.h"

namespace {
// Leading blanks are skipped and the next blank ends the command, so a comma before it belongs to
// the word, as in "cls,255". After the command each blank or comma ends one operand, and two in a
// row leave an empty one: "shp 1, 10, 20" gives "1", "", "10", "", "20".
struct ParseCase {
    const char* line;
    const char* command;
    // There are five operands at most, and what follows is dropped: "g" in the line of seven
    // letters.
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

// Every '.' becomes a blank, so no case can hold a real full stop.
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
        EXPECT_TRUE(line.SetsArgs);
        // All five are compared, so operands that the line does not give must come out empty.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(line.Args[i].Text, c.args[i]) << "operand " << i + 1;
    }
}

// The ']' or ':' has to be the very first character. With a blank before it, "]x" is a command
// word in the table above.
TEST(Parser, EmptyCommentAndLabelLinesHaveNoCommandAndKeepOperands) {
    for (const char* text : {"", "]cls 255", ":loop", ":a b"}) {
        DecodedLine line;
        line.Text = text;
        ParseInto(line);
        EXPECT_EQ(line.Command, "") << text;
        // None means that there is no word at all, which differs from the Unknown of a word that
        // matches no command.
        EXPECT_EQ(line.Cmd, CommandId::None) << text;
        EXPECT_FALSE(line.SetsArgs) << text;
    }
}

TEST(Parser, RecognisesCommandWordsExactly) {
    // Case and length both count, so "END" and "ends" are unknown. "if>" and "if<" map to IfGe and
    // IfLe, as both hold on equality too.
    const std::pair<const char*, CommandId> words[] = {
        {"if=", CommandId::IfEq},  {"if>", CommandId::IfGe},     {"if<", CommandId::IfLe},
        {"if#", CommandId::IfNe},  {"let", CommandId::Let},      {"add", CommandId::Add},
        {"sub", CommandId::Sub},   {"mul", CommandId::Mul},      {"div", CommandId::Div},
        {"rnd", CommandId::Rnd},   {"goto", CommandId::Goto},    {"cls", CommandId::Cls},
        {"shp", CommandId::Shp},   {"fig", CommandId::Fig},      {"buffer", CommandId::Buffer},
        {"stop", CommandId::Stop}, {"pause", CommandId::Pause},  {"shape", CommandId::Shape},
        {"var", CommandId::Var},   {"mouse", CommandId::Mouse},  {"kpress", CommandId::Kpress},
        {"timer", CommandId::Timer}, {"tela", CommandId::Tela},  {"end", CommandId::End},
        {"END", CommandId::Unknown}, {"Cls", CommandId::Unknown}, {"@timer", CommandId::Unknown},
        {"cls,", CommandId::Unknown}, {"ends", CommandId::Unknown},
    };
    for (auto [word, id] : words) EXPECT_EQ(LookupCommand(word), id) << word;
}

TEST(ScriptLinesTest, CountsLinesWithoutAnEmptyLastLine) {
    // A line feed ends a line, and what follows the last one counts only if it is not empty:
    // "a\n\n" is "a" and an empty line, so 2.
    const std::pair<const char*, int> cases[] = {{"", 0}, {"\n", 1}, {"a", 1}, {"a\n", 1}, {"a\n\n", 2}, {"a\nb", 2}};
    for (auto [text, count] : cases) {
        ScriptLines s;
        s.SetText(text);
        EXPECT_EQ(s.Count(), count) << '"' << text << '"';
        // The index one past the last line and the index -1 give an empty line instead of failing.
        EXPECT_EQ(s.Line(count), "");
        EXPECT_EQ(s.Line(-1), "");
    }
}

TEST(ScriptLinesTest, CutsVeryLongLines) {
    ScriptLines s;
    s.SetText(std::string(1'000'000, 'x') + "\nend");
    EXPECT_EQ(s.Count(), 2);
    EXPECT_EQ(s.Line(0).size(), MaxLineLength);
    EXPECT_EQ(s.Line(1), "end");
}
}  // namespace
