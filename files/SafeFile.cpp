// The temporary file, the sync and the rename of a crash-safe write.
#include "files/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <random>

#include "ScriptError.h"
#include "files/Paths.h"
#include "files/TemporaryFiles.h"

namespace {
bool WriteAll(int fd, const char* data, std::size_t size, int64_t offset) {
    while (size > 0) {
        const ssize_t n = offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
        if (offset >= 0) offset += n;
    }
    return true;
}
}  // namespace

// Past the file-size limit (ulimit -f) the system ends the writing process with SIGXFSZ, which
// would leave a temporary file behind and lose all else; ignored, the write fails with EFBIG
// instead, as on a full disk. Any write, to a file or to a redirected stdout, can meet the limit.
void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

SafeFile::SafeFile(std::string path) : path_(std::move(path)), target_(LinkEnd(path_)) {
    struct stat info {};
    const bool exists = ::stat(target_.c_str(), &info) == 0;
    if (exists && (!S_ISREG(info.st_mode) || ::access(target_.c_str(), W_OK) != 0)) Fail();
    // The new file gets the old one's permissions; a new one the usual ones, less the umask.
    const mode_t mode = exists ? (info.st_mode & 07777) : 0666;
    std::random_device seed;
    std::mt19937 pick(seed());
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = target_ + ".kelvo-" + std::to_string(pick() % 1000000000u);
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) Fail();
    kept_ = KeepTemporaryFile(temp_.c_str());
    if (exists) ::fchmod(fd_, mode);  // the umask narrowed what open gave it
}

SafeFile::~SafeFile() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(temp_.c_str());
    ForgetTemporaryFile(kept_);
}

bool SafeFile::Write(const void* data, std::size_t size) {
    if (!failed_ && !WriteAll(fd_, static_cast<const char*>(data), size, -1)) failed_ = true;
    return !failed_;
}

bool SafeFile::WriteAt(uint64_t offset, const void* data, std::size_t size) {
    if (!failed_ && !WriteAll(fd_, static_cast<const char*>(data), size, static_cast<int64_t>(offset))) failed_ = true;
    return !failed_;
}

void SafeFile::Commit() {
    // The new bytes reach the disk before the rename puts the file in place of the old one, so that
    // a crash of the system, too, leaves either file whole.
    const bool synced = !failed_ && ::fdatasync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    const bool renamed = synced && closed && ::rename(temp_.c_str(), target_.c_str()) == 0;
    if (!renamed) ::unlink(temp_.c_str());
    ForgetTemporaryFile(kept_);  // only now: until the rename, a second signal still removes it
    if (!renamed) Fail();
}

void SafeFile::Fail() { throw ScriptError("Cannot create file " + path_); }

void WriteFileSafely(const std::string& path, std::string_view bytes) {
    SafeFile file(path);
    file.Write(bytes.data(), bytes.size());
    file.Commit();
}
