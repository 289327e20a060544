// Byte-path file reading and crash-safe writing over POSIX calls.
#include "app/SafeFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    // Takes a negative number too, as a failed open returns it; the destructor then closes
    // nothing.
    explicit Descriptor(int d) : fd(d) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    // A copy would close the same number twice, and the second close could hit a file opened in
    // between.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

// One write may take only part of the bytes: if 4096 of 10000 are taken, the loop goes on with the
// other 5904. An interrupted call is repeated; a result of 0 counts as failure, so the loop cannot
// spin.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// "a.fnt" gives ".", "/a.fnt" gives "/", and "/home/a.fnt" gives "/home".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A link is written through, to the file it names, as editors do: the link itself stays.
std::string WriteTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return path;
    std::string target(resolved);
    std::free(resolved);
    return target;
}

// The new file gets the old one's permissions, or those of a newly created file.
void TakeMode(int fd, const std::string& path) {
    struct stat st {};
    mode_t mode;
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
        // mode 0644, where mkostemp alone would leave 0600.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
}

// Makes the rename itself survive a crash of the system.
void SyncFolder(const std::string& folder) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A failure here is ignored: the new file is already in place under its name.
    if (dir.fd >= 0) ::fsync(dir.fd);
}
}  // namespace

ReadResult ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::NotReadable;
    if (!S_ISREG(st.st_mode)) return ReadResult::NotReadable;
    // O_NONBLOCK keeps the open from waiting should a pipe have taken the path since the stat; the
    // fstat below then checks what was really opened.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.fd < 0) return ReadResult::NotReadable;
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return ReadResult::NotReadable;
    std::string out;
    // One byte more than needed: a file of 100 bytes gets 101, so the read that finds its end has
    // room without growing the buffer. For a file over the limit, that extra byte is what shows
    // it.
    out.resize(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), limit) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == out.size()) {
            if (used > limit) return ReadResult::TooLarge;
            // Reached when the file holds more than its stated size, for instance because it grew
            // meanwhile. A full buffer of 101 becomes 4298, but never more than limit + 1.
            out.resize(std::min(limit + 1, used * 2 + 4096));
        }
        const ssize_t n = ::read(file.fd, out.data() + used, out.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadResult::NotReadable;
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    if (used > limit) return ReadResult::TooLarge;
    out.resize(used);
    // The caller's string is touched only on success.
    bytes = std::move(out);
    return ReadResult::Read;
}

bool WriteFileSafely(const std::string& path, const std::function<bool(const ByteSink&)>& fill) {
    const std::string target = WriteTarget(path);
    std::string temporary = target + ".XXXXXX";
    // mkostemp writes the name it chose over the X's in `temporary`, which the rename and the
    // unlink then use. Being beside the target keeps the rename within one folder.
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.fd < 0) return false;
    TakeMode(file.fd, target);
    const ByteSink sink = [&](std::string_view bytes) { return WriteAll(file.fd, bytes); };
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on an incomplete file.
    const bool written = fill(sink) && ::fdatasync(file.fd) == 0;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool PathExists(const std::string& path) {
    struct stat st {};
    // lstat does not follow a link, so one that leads nowhere still counts.
    return ::lstat(path.c_str(), &st) == 0;
}

std::optional<std::string> ExecutableFolderBytes() {
    std::string path(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long path without saying so, hence a completely filled buffer is taken as a
    // cut one.
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return std::nullopt;
    path.resize(static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    return path.substr(0, slash + 1);
}
