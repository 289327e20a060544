// Reading and writing script files.
#include "app/ScriptFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "Unit5.h"
#include "interpreter/Cp1252.h"

#include <algorithm>
#include <string_view>
#include <unistd.h>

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
// a pair of surrogates included, becomes one '?'. Written straight into a buffer sized for the
// worst case (every character a break): this runs at every press of "run", on scripts of any size.
template <class Bytes>
Bytes Encode(const QString& text, std::string_view lineBreak) {
    const qsizetype n = text.size();
    Bytes bytes;
    bytes.resize(n * static_cast<qsizetype>(lineBreak.size()));
    char* out = bytes.data();
    const QChar* in = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = in[i];
        if (c.unicode() < 0x80 && c != u'\n') {
            *out++ = static_cast<char>(c.unicode());
            continue;
        }
        if (IsLineBreak(c)) {
            out = std::copy(lineBreak.begin(), lineBreak.end(), out);
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < n && in[i + 1].isLowSurrogate()) ++i;
        *out++ = static_cast<char>(UnicodeToCp1252(c.unicode()));
    }
    bytes.resize(out - bytes.data());
    return bytes;
}
}  // namespace

QByteArray EncodeScript(const QString& text) { return Encode<QByteArray>(text, "\r\n"); }

std::string InterpreterText(const QString& text) { return Encode<std::string>(text, "\n"); }

QByteArray FileBytes(std::string_view interpreterText) {
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(interpreterText.size() + interpreterText.size() / 8));
    for (std::size_t pos = 0; pos <= interpreterText.size();) {
        std::size_t end = interpreterText.find('\n', pos);
        if (end == std::string_view::npos) end = interpreterText.size();
        bytes.append(interpreterText.data() + pos, static_cast<qsizetype>(end - pos));
        if (end < interpreterText.size()) bytes.append("\r\n", 2);
        pos = end + 1;
    }
    return bytes;
}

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

void WriteScriptFile(const QString& path, const QString& text) { WriteScriptBytes(path, EncodeScript(text)); }

namespace {
// The new file's bytes reach the disk before the rename puts it in place of the old one, so that
// a crash of the system, too, leaves either file whole.
bool SyncToDisk(QSaveFile& file) { return file.flush() && ::fdatasync(file.handle()) == 0; }
}  // namespace

void WriteScriptBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !SyncToDisk(file) ||
        !file.commit())
        throw ScriptError("Cannot create file " + path.toStdString());
}
