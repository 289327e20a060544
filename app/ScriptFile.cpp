// Reading and writing script files.
#include "app/ScriptFile.h"

#include <QFile>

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

namespace {
std::string Bytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Refuses a file that the reader would refuse, before anything is written.
void RefuseUnlessFits(const std::string& path, bool fits) {
    if (!fits) throw ScriptError(TooLargeScriptMessage(path, true));
}
}  // namespace

QString ReadScriptFile(const std::string& path) {
    const std::string bytes = ReadScriptFileBytes(path);
    return DecodeScript(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QString ReadScriptFile(const QString& path) { return ReadScriptFile(Bytes(path)); }

void WriteScriptFile(const std::string& path, const QString& text) {
    const QByteArray bytes = EncodeScript(text);
    RefuseUnlessFits(path, bytes.size() <= MaxScriptFileBytes);
    WriteFileSafely(path, std::string_view(bytes.data(), bytes.size()));
}

void WriteScriptFile(const QString& path, const QString& text) { WriteScriptFile(Bytes(path), text); }

void WriteInterpreterText(const std::string& path, std::string_view text) {
    RefuseUnlessFits(path, FitsScriptFile(text));
    SafeFile file(path);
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

void WriteInterpreterText(const QString& path, std::string_view text) { WriteInterpreterText(Bytes(path), text); }
