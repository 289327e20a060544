// The page's editor text and the window's agree: the same file bytes give the same editor text, and
// the same editor text the same script lines and the same file.
#include <gtest/gtest.h>

#include <string>

#include "app/ScriptFile.h"
#include "web/glue/EditorText.h"

namespace {
std::string EveryByte() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

TEST(PageEditorText, FileBytesOpenAsInTheWindow) {
    const std::string cases[] = {
        EveryByte(), "a\r\nb\r\n", "a\rb\n\rc", "", "\x80\x81\x8D\x8F\x90\x9D\xFF", "] \xE9t\xE9 \x80 5\r\n",
    };
    for (const std::string& bytes : cases)
        EXPECT_EQ(EditorTextFromFileBytes(bytes), DecodeScript(QByteArray::fromStdString(bytes)).toStdString());
}

TEST(PageEditorText, EditorTextRunsAndSavesAsInTheWindow) {
    const std::string cases[] = {
        "cls 255\nend",
        "] caf\u00e9 \u20ac \u0160\n",  // in the code page, above 0x7F
        "a\u2028b\u2029c\r\nd",         // the line and paragraph separators break lines
        "\U0001F600 \u4E2D \u0100",     // outside the code page: one '?' each
        "\u0081\u008D\u009D",           // the code page's undefined bytes round-trip
        std::string("x\0y", 3),
        "",
    };
    for (const std::string& text : cases) {
        const QString window = QString::fromStdString(text);
        EXPECT_EQ(InterpreterTextFromEditor(text), InterpreterText(window)) << text;
        EXPECT_EQ(FileBytesFromEditor(text), EncodeScript(window).toStdString()) << text;
    }
    // Malformed UTF-8 never stops the conversion: each bad sequence is one unknown character.
    EXPECT_EQ(InterpreterTextFromEditor("a\xC3z\xFF\n"), "a?z?\n");
}
}  // namespace
