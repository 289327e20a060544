// The user's data folder, after the XDG base directories, and the files Kelvo keeps there.
#include "files/UserData.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "graphics/PictureFolders.h"

namespace {
std::string WithSlash(std::string folder) {
    // An empty folder stays empty; a slash added to it would name the root.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// FNV-1a: stable from one start to the next, which std::hash is not required to be.
uint64_t PathHash(const std::string& path) {
    uint64_t hash = 14695981039346656037ull;
    // The bytes are taken as unsigned: a signed char above 127 would extend its sign into the
    // upper bits and give another hash.
    for (const unsigned char c : path) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

std::string UserDataFolder() {
    const std::string xdg = Env("XDG_DATA_HOME");
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (!xdg.empty() && xdg.front() == '/') return WithSlash(xdg) + "kelvo/";
    const std::string home = Env("HOME");
    if (home.empty()) return "";
    return WithSlash(home) + ".local/share/kelvo/";
}

bool MakeFolders(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    // Trailing slashes go first, or the parent of "/a/b/" would come out as "/a/b", the same
    // folder again, instead of "/a".
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const std::size_t slash = path.rfind('/');
    // Parents are made from the outside in. The recursion stops at a path that exists, at a
    // relative name without a slash, or just below the root.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash))) return false;
    // EEXIST counts as success, since another process may make the folder between the stat and
    // this call.
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string AutosaveFolder(const std::string& exeDir) {
    if (::access(exeDir.c_str(), W_OK) == 0) return exeDir;
    const std::string data = UserDataFolder();
    // With no data folder known, the answer is exeDir even though it cannot be written.
    return data.empty() ? exeDir : data;
}

std::string RecoveryPath(const std::string& scriptPath) {
    // A relative name is made absolute before hashing, so "a.txt" and its full path lead to one
    // recovery copy.
    const std::string absolute = scriptPath.starts_with('/') ? scriptPath : WorkingFolderPath() + scriptPath;
    const std::string name = absolute.substr(FolderPart(absolute).size());
    // Sixteen hex digits and the closing null.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(PathHash(absolute)));
    return UserDataFolder() + "recovery/" + hash + "-" + name;
}

bool RecoveryWorthOffering(const std::string& script, const std::string& recovery) {
    struct stat s {
    }, r{};
    if (::stat(recovery.c_str(), &r) != 0 || !S_ISREG(r.st_mode)) return false;
    if (::stat(script.c_str(), &s) != 0) return true;
    // Nanoseconds decide only when the seconds are equal; identical times do not count as newer.
    const bool newer = r.st_mtim.tv_sec != s.st_mtim.tv_sec ? r.st_mtim.tv_sec > s.st_mtim.tv_sec
                                                            : r.st_mtim.tv_nsec > s.st_mtim.tv_nsec;
    // Both files are read whole only once the recovery copy has proved newer.
    return newer && FileBytes(script) != FileBytes(recovery);
}
