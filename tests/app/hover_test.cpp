// Hover texts: what the editor shows for the word under the mouse, from the registers, names and
// labels as they are, and the tooltip that carries it (never while a script runs).
#include <QTextBlock>
#include <QTextDocumentFragment>

#include "EventsTestSupport.h"
#include "app/HoverTips.h"
#include "app/RunControl.h"
#include "interpreter/HoverText.h"

namespace {
struct HoverCase {
    const char* line;
    int column;
    const char* text;
    int32_t colour = -1;  // the swatch's 0x00BBGGRR, or -1 for none
};

const HoverCase Cases[] = {
    // Registers, read and written, by number and by name.
    {"add #10 1", 5, "#10 speed = 42"},
    {"add #10 1", 4, "#10 speed = 42"},
    {"add speed 1", 8, "#10 speed = 42"},
    {"let #11 SPEED", 10, "#10 speed = 42"},
    {"let #11 #12", 4, "#11 = -7"},
    {"if> #11 #12 top", 9, "#12 = 0"},
    {"add nobody 1", 5, "no register is named nobody: it stands for #1"},
    {"let #11 nobody", 9, "no register is named nobody: it reads as 0"},
    {"add 5 1", 4, "no register is named 5: it stands for #1"},
    {"let #11 12abc", 9, "12abc is not a number: it reads as 0"},
    {"let #11 #x", 9, "#x is no register number: it reads as 0"},
    {"let #x 1", 4, "#x is no register number: it stands for #1"},
    {"shp 1 #100 0", 7, "#100 is no register (1 to 99): it reads as 0, and writing it does nothing"},
    {"var #10 speed", 5, "#10 speed = 42"},
    {"var x11 other", 4, "#11 = -7"},  // "var" drops the first character, whatever it is
    // Colours: 0x00BBGGRR, only the low 24 bits count.
    {"cls 0xFF0000", 4, "0xFF0000 is blue: red 0, green 0, blue 255 (colours are 0x00BBGGRR)", 0xFF0000},
    {"cls 255", 5, "255 is red: red 255, green 0, blue 0 (colours are 0x00BBGGRR)", 0x0000FF},
    {"cls -1", 4, "-1 is white: red 255, green 255, blue 255 (colours are 0x00BBGGRR)", 0xFFFFFF},
    {"cls 0x602810", 6, "0x602810 is red 16, green 40, blue 96 (colours are 0x00BBGGRR)", 0x602810},
    {"cls back", 4, "#34 back = 2637848, which is red 24, green 64, blue 40 (colours are 0x00BBGGRR)", 0x284018},
    {"cls 0xGG", 4, "0xGG is not a number: it reads as 0"},
    {"let #9 0", 7, "0 is black: red 0, green 0, blue 0 (colours are 0x00BBGGRR)", 0},
    {"let #3 0x00FF00", 7, "0x00FF00 is green: red 0, green 255, blue 0 (colours are 0x00BBGGRR)", 0x00FF00},
    {"let #12 255", 8, ""},  // not a colour register: a number explains itself
    // Jumps: the line a label sends the script to (lines counted from 1).
    {"goto loop", 5, "loop: goes to line 4, after \":loop\" on line 3"},
    {"if< #10 400 loop", 14, "loop: goes to line 4, after \":loop\" on line 3"},
    {"goto last", 6, "last: \":last\" on line 5 is the last line: the jump ends the script"},
    {"goto nowhere", 5, "no label \"nowhere\" in the script: the jump does nothing"},
    {"goto Loop", 5, "no label \"Loop\" in the script: the jump does nothing"},
    // Nothing: command words, plain numbers, pictures, switches, separators, lines without a command.
    {"add #10 1", 1, ""},
    {"add #10 1", 8, ""},
    {"add #10 1", 9, ""},
    {"add #10,1", 7, ""},
    {"shape 1 \"ball\"", 10, ""},
    {"timer on 50", 7, ""},
    {"Add #10 1", 5, ""},
    {"] add #10 1", 6, ""},
    {":loop", 2, ""},
    {"end #10", 5, ""},
};

class HoverText : public ::testing::Test {
protected:
    void SetUp() override {
        ResetModuleState();
        Registers[10] = 42;
        RegisterNames[10] = "SPEED";
        Registers[11] = -7;
        Registers[34] = 0x284018;
        RegisterNames[34] = "BACK";
        script.SetText("cls 0\n]\n:loop\nadd #10 1\n:last");
    }
    void TearDown() override { ResetModuleState(); }
    ScriptLines script;
};

TEST_F(HoverText, SaysWhatTheRunMakesOfTheWordUnderTheMouse) {
    for (const HoverCase& c : Cases) {
        SCOPED_TRACE(std::string(c.line) + " at " + std::to_string(c.column));
        const HoverInfo info = HoverAt(c.line, c.column, script);
        EXPECT_EQ(info.Text, c.text);
        EXPECT_EQ(info.HasColour, c.colour >= 0);
        if (c.colour >= 0) {
            EXPECT_EQ(info.Colour, static_cast<uint32_t>(c.colour));
        }
    }
}

TEST_F(HoverText, ReadsNothingButChangesNothing) {
    const auto registers = Registers;
    const auto names = RegisterNames;
    for (const HoverCase& c : Cases) HoverAt(c.line, c.column, script);
    EXPECT_EQ(Registers, registers);
    EXPECT_EQ(RegisterNames, names);
}

// The tooltip over the real editor.
class HoverTipsTest : public EventsTest {
protected:
    // The middle of character `column` of editor line `line`.
    QPoint CharacterPoint(int line, int column) {
        QTextCursor cursor(form->Fonte->document()->findBlockByNumber(line));
        cursor.setPosition(cursor.position() + column);
        const QRect left = form->Fonte->cursorRect(cursor);
        cursor.movePosition(QTextCursor::NextCharacter);
        return {(left.left() + form->Fonte->cursorRect(cursor).left()) / 2, left.center().y()};
    }
    // The tooltip as it reads on the screen.
    QString Tip(int line, int column) { return Shown(form->Hover->TipAt(CharacterPoint(line, column))); }
    static QString Shown(const QString& tip) {
        return QTextDocumentFragment::fromHtml(tip).toPlainText().replace(QChar(0xA0), u' ');
    }
};

TEST_F(HoverTipsTest, ShowsTheWordsTextAndAColourSwatch) {
    Registers[10] = 42;
    form->Fonte->setPlainText("let #10 1\ncls 0xFF0000\n:top\ngoto top\n");
    EXPECT_EQ(Tip(0, 5), "#10 = 42");
    EXPECT_EQ(Tip(0, 1), "") << "over the command word";
    const QString colour = form->Hover->TipAt(CharacterPoint(1, 6));
    EXPECT_TRUE(colour.contains("bgcolor=\"#0000ff\"")) << colour.toStdString();
    EXPECT_TRUE(Shown(colour).contains("0xFF0000 is blue: red 0, green 0, blue 255")) << colour.toStdString();
    EXPECT_EQ(Tip(3, 6), "top: goes to line 4, after \":top\" on line 3");
    const QRect last = form->Fonte->cursorRect(QTextCursor(form->Fonte->document()->lastBlock()));
    EXPECT_EQ(form->Hover->TipAt({CharacterPoint(0, 5).x(), last.bottom() + 40}), "") << "below the text";
}

TEST_F(HoverTipsTest, ShowsNothingWhileAScriptRuns) {
    form->Fonte->setPlainText("let #10 1\n");
    ASSERT_FALSE(Tip(0, 5).isEmpty());
    form->Runs().Run([&] { EXPECT_EQ(Tip(0, 5), ""); });
}
}  // namespace
