// Path questions over POSIX calls.
#include "files/Paths.h"

#include <sys/stat.h>
#include <unistd.h>
#include <climits>
#include <cstdlib>
#include <memory>

#include "graphics/PictureFolders.h"

namespace {
// The folder of `path` with every link and "." or ".." in it resolved, and the name in it; the path
// as it is when its folder does not exist.
std::string Resolved(const std::string& path) {
    // FolderPart keeps the trailing slash: "pics/a.bmp" splits into "pics/" and "a.bmp". Only the
    // folder goes through realpath, since the file itself may not exist yet.
    const std::string folder = FolderPart(path);
    // Given a null buffer, realpath allocates the result with malloc, hence the free.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.empty() ? "." : folder.c_str(), nullptr),
                                                           &std::free);
    return real ? std::string(real.get()) + "/" + path.substr(folder.size()) : path;
}
}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    // Inode numbers are unique only within one device, so both must match. A path that stat cannot
    // reach makes the answer false.
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::string LinkEnd(std::string path) {
    // The bound ends a circle of links, which would otherwise be followed forever.
    for (int depth = 0; depth < 128; ++depth) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        // One byte more than the link's reported length: if readlink fills even that, the link has
        // grown since lstat and the target may be cut short.
        std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return path;
        target.resize(static_cast<std::size_t>(n));
        // A relative target counts from the link's own folder: "a/b" pointing to "../c" becomes
        // "a/../c".
        path = target.front() == '/' ? target : FolderPart(path) + target;
    }
    return path;
}

bool SameDestination(const std::string& a, const std::string& b) {
    return SameFile(a, b) || Resolved(LinkEnd(a)) == Resolved(LinkEnd(b));
}

bool PathExists(const std::string& path) {
    struct stat st {};
    // lstat does not follow a link, so a dangling one still counts.
    return ::lstat(path.c_str(), &st) == 0;
}

std::optional<std::string> ExecutableFolderBytes() {
    std::string path(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long path silently, so a full buffer is taken as a failure.
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return std::nullopt;
    path.resize(static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    return path.substr(0, slash + 1);
}
