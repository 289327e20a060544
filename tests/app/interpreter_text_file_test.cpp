// The save at "run" writes the interpreter's copy of the script: the file must be byte for byte
// what writing the editor's text gives, also across the chunks in which it is written.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/ScriptFile.h"

namespace {
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
}

TEST(InterpreterTextFile, SameBytesAsWritingTheEditorText) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString longText;
    for (int i = 0; longText.size() < 200000; ++i) longText += QString("line %1 \u20ac\u00e9\n").arg(i);
    const QString texts[] = {
        "",
        "end",
        "cls 255\nend\n",
        "\n\n\n",
        QString("caf\u00e9 \u201cquoted\u201d\u2029next\u2028last"),
        QString(32767, QChar('a')) + "\n" + QString(32767, QChar('b')) + "\n\n",  // breaks at a chunk's edge
        longText,
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(40).toStdString());
        const QString expected = dir.filePath("expected"), written = dir.filePath("written");
        WriteScriptFile(expected, text);
        WriteInterpreterText(written, InterpreterText(text));
        EXPECT_EQ(ReadAll(written), ReadAll(expected));
    }
}
}  // namespace
