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

// `fill` writes the bytes and says whether all went out.
template <class Fill>
void SaveThrough(const QString& path, Fill fill) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !fill(file) || !SyncToDisk(file) || !file.commit())
        throw ScriptError("Cannot create file " + path.toStdString());
}
}  // namespace

void WriteScriptBytes(const QString& path, const QByteArray& bytes) {
    SaveThrough(path, [&](QSaveFile& file) { return file.write(bytes) == bytes.size(); });
}

void WriteInterpreterText(const QString& path, std::string_view text) {
    SaveThrough(path, [text](QSaveFile& file) {
        char chunk[1 << 16];
        qint64 used = 0;
        for (const char c : text) {
            if (used + 2 > qint64(sizeof chunk)) {
                if (file.write(chunk, used) != used) return false;
                used = 0;
            }
            if (c == '\n') chunk[used++] = '\r';
            chunk[used++] = c;
        }
        return file.write(chunk, used) == used;
    });
}
