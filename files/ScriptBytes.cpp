// Reading script files without any toolkit: the line breaks and the size limit.
#include "files/ScriptBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

#include "ScriptError.h"

// Script files are read from disk under a size limit, and their bytes become text with one kind of
// line end. ReadScriptFileBytes hands back the raw bytes, so CR and LF still have to go through
// ScriptTextFromFileBytes afterwards. FitsScriptFile measures the other direction, text that will
// grow again when its line ends become CR LF. Both size errors share the sentence built here.
std::string ScriptSizeLimitText() {
    return "a script file may hold at most " + std::to_string(MaxScriptFileBytes) + " bytes";
}

std::string TooLargeScriptMessage(const std::string& path, bool writing) {
    return (writing ? "Cannot create file " : "Cannot open file ") + path + ": " + ScriptSizeLimitText();
}

bool FitsScriptFile(std::string_view text) {
    // Each '\n' counts twice, for the CR it gains: 16777215 bytes with one break just fit, with
    // two they do not.
    const auto breaks = static_cast<int64_t>(std::count(text.begin(), text.end(), '\n'));
    return static_cast<int64_t>(text.size()) + breaks <= MaxScriptFileBytes;
}

std::string ScriptTextFromFileBytes(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (bytes[i] != '\r') {
            text += bytes[i];
            continue;
        }
        text += '\n';
        // Steps over the LF of a CR LF pair, so "\r\r\n" gives two breaks and not three.
        if (i + 1 < n && bytes[i + 1] == '\n') ++i;
    }
    return text;
}

namespace {
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads up to `limit` bytes; false on a read error.
bool ReadUpTo(int fd, std::string& into, std::size_t limit) {
    char chunk[1 << 16];
    while (into.size() < limit) {
        const ssize_t got = ::read(fd, chunk, std::min(sizeof chunk, limit - into.size()));
        if (got == 0) return true;
        if (got < 0) {
            // A signal that interrupts the read is no error: the same read is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        into.append(chunk, static_cast<std::size_t>(got));
    }
    return true;
}
}  // namespace

std::string ReadScriptFileBytes(const std::string& path) {
    const std::string cannot = "Cannot open file " + path;
    // Only regular files: a pipe or a device could block or never end.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) throw ScriptError(cannot);
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    std::string bytes;
    // One byte more than the limit is asked for, which tells a file of exactly 16777216 bytes from
    // a larger one without reading the rest.
    if (file.get() < 0 || !ReadUpTo(file.get(), bytes, MaxScriptFileBytes + 1)) throw ScriptError(cannot);
    if (static_cast<int64_t>(bytes.size()) > MaxScriptFileBytes) throw ScriptError(TooLargeScriptMessage(path, false));
    return bytes;
}
