// Crash-safe writing of any file Kelvo writes (script files, "fonte.txt", pictures, recordings):
// the bytes go to a temporary file in the same folder, reach the disk, and only then is it renamed
// over the old file, so that a full disk, a crash or a kill at any moment leaves the old file whole;
// a second close signal, which ends the process at once, removes the temporary file as well. A write
// past the file-size limit fails as any other once IgnoreFileSizeSignal has run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Makes the process ignore SIGXFSZ, so that a write past the file-size limit fails instead of ending
// the program; the program's start calls it, before anything is written.
void IgnoreFileSizeSignal();

class SafeFile {
public:
    // Makes the temporary file beside `path` (the end of a chain of symbolic links is what gets
    // replaced). Throws ScriptError "Cannot create file %s".
    explicit SafeFile(std::string path);
    // Without Commit, the temporary file is removed and the old file stays as it was.
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // Appends bytes; false once anything failed (Commit then reports it). Never throws, so that C
    // libraries may call it back.
    bool Write(const void* data, std::size_t size);
    // Overwrites bytes already written, at `offset` from the start.
    bool WriteAt(uint64_t offset, const void* data, std::size_t size);
    // Something meant for the file went wrong elsewhere: Commit will report it.
    void MarkFailed() { failed_ = true; }
    // Syncs the file and renames it over `path`. Throws ScriptError "Cannot create file %s".
    void Commit();
    const std::string& Path() const { return path_; }

private:
    [[noreturn]] void Fail();
    std::string path_;    // as the caller named it, for the message
    std::string target_;  // what the rename replaces
    std::string temp_;
    int fd_ = -1;
    bool failed_ = false;
    int kept_ = -1;  // its place among the files that a second close signal removes
};

// Writes `bytes` as the whole of `path` through a SafeFile.
void WriteFileSafely(const std::string& path, std::string_view bytes);
