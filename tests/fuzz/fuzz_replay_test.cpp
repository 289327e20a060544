// Every input of the fuzzers' seed corpus, and every input that ever made a fuzzer fail, through
// the fuzzers' own entry points: a crash, a sanitizer report or a broken property fails the test.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <filesystem>

#include "fuzz/FuzzEntries.h"

namespace {
using Entry = void (*)(const uint8_t*, std::size_t);

// Runs the stored inputs of `target` through `entry`; returns how many there were.
int Replay(const char* target, Entry entry) {
    int count = 0;
    for (const char* kind : {"corpus", "crashes"}) {
        const QDir dir(QString(KELVO_SOURCE_DIR "/fuzz/%1/%2").arg(kind, target));
        for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name)) {
            SCOPED_TRACE(file.filePath().toStdString());
            QFile f(file.filePath());
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            entry(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
            ++count;
        }
    }
    return count;
}

TEST(FuzzReplay, ScriptFiles) { EXPECT_GT(Replay("script_file", FuzzScriptFile), 0); }

TEST(FuzzReplay, Pictures) { EXPECT_GT(Replay("bmp", FuzzBmp), 0); }

TEST(FuzzReplay, Scripts) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(FuzzPictureFolder());  // where the scripts' pictures are
    EXPECT_GT(Replay("run_script", FuzzRunScript), 0);
    std::filesystem::current_path(previous);
}
}  // namespace
