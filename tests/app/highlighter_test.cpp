// The editor's colouring: what each stretch of a line is coloured as, and that colouring changes
// nothing of the text that is read, run or saved.
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>

#include "TestSupport.h"
#include "app/ScriptFile.h"
#include "app/ScriptHighlighter.h"

namespace {
using H = ScriptHighlighter;

struct ClassifyCase {
    const char* line;
    std::vector<H::Span> spans;
};

// clang-format off
const ClassifyCase Cases[] = {
    {"", {}},
    {"] a comment: cls 255", {{0, 20, H::Comment}}},
    {":loop", {{0, 5, H::Label}}},
    {"@timer", {{0, 6, H::HandlerLabel}}},
    {"@btmov", {{0, 6, H::HandlerLabel}}},
    {"@timer ", {}},  // not the label: a word that is no command
    {"@Timer", {}},
    {"cls 255", {{0, 3, H::CommandWord}}},
    {"  shp 1,#10,20", {{2, 3, H::CommandWord}, {8, 3, H::RegisterRef}}},
    {"shp 1, #10", {{0, 3, H::CommandWord}, {7, 3, H::RegisterRef}}},  // an empty operand between
    {"shape 1 \"ball\"", {{0, 5, H::CommandWord}, {8, 6, H::PictureName}}},
    {"fig \"sky\" 0 0 1", {{0, 3, H::CommandWord}, {4, 5, H::PictureName}}},
    {"if< #10 400 loop", {{0, 3, H::CommandWord}, {4, 3, H::RegisterRef}, {12, 4, H::JumpTarget}}},
    {"if= x #5 #5", {{0, 3, H::CommandWord}, {6, 2, H::RegisterRef}, {9, 2, H::JumpTarget}}},
    {"goto top", {{0, 4, H::CommandWord}, {5, 3, H::JumpTarget}}},
    {"var #5 speed", {{0, 3, H::CommandWord}, {4, 2, H::RegisterRef}}},
    {"end", {{0, 3, H::EndWord}}},
    {"  end #1", {{2, 3, H::EndWord}}},
    {"END", {}},
    {"Cls #3", {}},     // misspelt: nothing is coloured, which shows it
    {"cls,255", {}},    // the comma belongs to the word
    {"cls\t255", {}},   // so does a tab
    {" ]not a comment", {}},
    {" :notalabel", {}},
    {"   ", {}},
    {"shp 1 \"\" #", {{0, 3, H::CommandWord}, {6, 2, H::PictureName}, {9, 1, H::RegisterRef}}},
    {"cls 255 #1 #2 #3 #4 #5 #6", {{0, 3, H::CommandWord}, {8, 2, H::RegisterRef}, {11, 2, H::RegisterRef},
                                   {14, 2, H::RegisterRef}, {17, 2, H::RegisterRef}}},  // five operands only
};
// clang-format on

TEST(ScriptHighlighterTest, ColoursLinesTheWayTheyAreRead) {
    for (const ClassifyCase& c : Cases)
        EXPECT_EQ(H::Classify(QString::fromUtf8(c.line)), c.spans) << '"' << c.line << '"';
}

TEST(ScriptHighlighterTest, KeepsPositionsPastCharactersOutsideTheCodePage) {
    // The emoji is two UTF-16 units, and the editor counts it so.
    const QString line = QString::fromUtf8("shp \xF0\x9F\x98\x80 #7");
    EXPECT_EQ(H::Classify(line), (std::vector<H::Span>{{0, 3, H::CommandWord}, {7, 2, H::RegisterRef}}));
    EXPECT_EQ(H::Classify(QString::fromUtf8("] \xC3\xA9t\xC3\xA9")), (std::vector<H::Span>{{0, 5, H::Comment}}));
}

TEST(ScriptHighlighterTest, ColoursAVeryLongLineOnlyAsFarAsItIsRead) {
    const QString comment = "]" + QString(100000, u'x');
    EXPECT_EQ(H::Classify(comment), (std::vector<H::Span>{{0, 100001, H::Comment}}));
    const QString far = "cls" + QString(5000, u' ') + "#5";  // beyond what the interpreter reads
    EXPECT_EQ(H::Classify(far), (std::vector<H::Span>{{0, 3, H::CommandWord}}));
}

using HighlighterFormTest = FormTest;

ScriptHighlighter* HighlighterOf(TForm1& form) { return form.Fonte->document()->findChild<ScriptHighlighter*>(); }

TEST_F(HighlighterFormTest, ColoursTheEditorAndSavesTheFileByteForByte) {
    const QByteArray bytes =
        "] demo\r\nshape 1 \"ball\"\r\n:top\r\nshp 1 #10 20\r\nif< #10 400 top\r\nend\r\n"
        "@timer\r\nadd #10 1\r\nend\r\n\xe9t\xe9\r\n";
    form.reset();
    WriteAutosave(bytes);
    form = std::make_unique<TForm1>();
    form->show();
    ASSERT_NE(HighlighterOf(*form), nullptr);

    QTextDocument* doc = form->Fonte->document();
    EXPECT_EQ(doc->toPlainText(), DecodeScript(bytes));
    EXPECT_EQ(InterpreterText(doc->toRawText()), InterpreterText(DecodeScript(bytes))) << "what the script runs";
    EXPECT_FALSE(doc->isUndoAvailable()) << "colouring is no edit";
    // Each block carries the colours of its line, in its layout.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const auto spans = H::Classify(b.text());
        EXPECT_EQ(b.layout()->formats().size(), spans.size()) << b.text().toStdString();
    }
    form.reset();  // closing writes "fonte.txt"
    EXPECT_EQ(ReadAutosave(), bytes);
}

TEST_F(HighlighterFormTest, RecolouringNeitherEditsTheTextNorMakesTheScriptStale) {
    Run("let #10 1\n:loop\nadd #10 1\nif< #10 5 loop\nend\n");
    EXPECT_EQ(Registers[10], 6);
    const uint32_t generation = Script.Generation();
    form->Rodar->click();  // back to the editor

    QSignalSpy changes(form->Fonte->document(), &QTextDocument::contentsChange);
    HighlighterOf(*form)->rehighlight();
    for (const QList<QVariant>& change : changes) {
        EXPECT_EQ(change.at(1).toInt(), 0) << "characters removed";
        EXPECT_EQ(change.at(2).toInt(), 0) << "characters added";
    }
    form->Rodar->click();  // run again: the script was not rebuilt
    EXPECT_EQ(Script.Generation(), generation);
    EXPECT_EQ(Registers[10], 6);

    form->Rodar->click();
    form->Fonte->appendPlainText("let #10 9");  // a real edit is seen
    form->Rodar->click();
    EXPECT_NE(Script.Generation(), generation);
    EXPECT_EQ(Registers[10], 6) << "the appended line comes after \"end\"";
}
}  // namespace
