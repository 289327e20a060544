// Reading and writing script files.
#include "app/ScriptFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "Unit5.h"
#include "interpreter/Cp1252.h"

#include <string_view>

bool IsLineBreak(QChar c) { return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == u'\n'; }

QString DecodeScript(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    const int n = static_cast<int>(bytes.size());
    for (int i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r') {
            text += u'\n';
            if (i + 1 < n && bytes[i + 1] == '\n') ++i;
        } else {
            text += QChar(Cp1252ToUnicode(b));
        }
    }
    return text;
}

namespace {
// One byte for each character, `lineBreak` for each break; a character outside the code page,
// a pair of surrogates included, becomes one '?'.
template <class Bytes>
Bytes Encode(const QString& text, std::string_view lineBreak) {
    Bytes bytes;
    bytes.reserve(text.size() + text.size() / 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (IsLineBreak(c)) {
            bytes.append(lineBreak.data(), lineBreak.size());
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) ++i;
        bytes.push_back(static_cast<char>(UnicodeToCp1252(c.unicode())));
    }
    return bytes;
}
}  // namespace

QByteArray EncodeScript(const QString& text) { return Encode<QByteArray>(text, "\r\n"); }

std::string InterpreterText(const QString& text) { return Encode<std::string>(text, "\n"); }

QString ReadScriptFile(const QString& path) {
    QFile file(path);
    // Only regular files: a pipe or a device could block or never end.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw ScriptError("Cannot open file " + path.toStdString());
    const QByteArray bytes = file.read(MaxScriptFileBytes + 1);
    if (bytes.size() > MaxScriptFileBytes)
        throw ScriptError("Cannot open file " + path.toStdString() + ": a script file may hold at most " +
                          std::to_string(MaxScriptFileBytes) + " bytes");
    return DecodeScript(bytes);
}

void WriteScriptFile(const QString& path, const QString& text) {
    QSaveFile file(path);
    const QByteArray bytes = EncodeScript(text);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ScriptError("Cannot create file " + path.toStdString());
}
