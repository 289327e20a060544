// Reading and writing script files.
#include "app/ScriptFile.h"

#include "Unit5.h"
#include "files/SafeFile.h"
#include "interpreter/Cp1252.h"

#include <algorithm>
#include <string_view>

bool IsLineBreak(QChar c) { return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == u'\n'; }

QString DecodeScript(const QByteArray& bytes) {
    const std::string lines = ScriptTextFromFileBytes(std::string_view(bytes.data(), bytes.size()));
    QString text(static_cast<qsizetype>(lines.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : lines) *out++ = QChar(Cp1252ToUnicode(static_cast<unsigned char>(b)));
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
    const std::string bytes = ReadScriptFileBytes(path.toStdString());
    return DecodeScript(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

void WriteScriptFile(const QString& path, const QString& text) { WriteScriptBytes(path, EncodeScript(text)); }

void WriteScriptBytes(const QString& path, const QByteArray& bytes) {
    WriteFileSafely(path.toStdString(), std::string_view(bytes.data(), bytes.size()));
}

void WriteInterpreterText(const QString& path, std::string_view text) {
    SafeFile file(path.toStdString());
    char chunk[1 << 16];
    std::size_t used = 0;
    for (const char c : text) {
        if (used + 2 > sizeof chunk) {
            if (!file.Write(chunk, used)) break;
            used = 0;
        }
        if (c == '\n') chunk[used++] = '\r';
        chunk[used++] = c;
    }
    file.Write(chunk, used);
    file.Commit();
}
