// The picture lookup through the working folder, the script's folder and Kelvo's examples.
#include "graphics/PictureFolders.h"

#include <sys/stat.h>
#include <unistd.h>
#include <climits>
#include <cstdlib>
#include <memory>

// Resolves a picture's name to a path by testing for a regular file, first under the name as
// given, then under the script's folder and the examples folder. The two folders are shared
// through one global list, which FindPicture can be given a copy of instead. PicturePath turns a
// miss into an exception that carries the folders searched. Folder strings are joined to names
// directly, so each must end with '/' or be empty.
PictureFolderList PictureFolders;

namespace {
bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

std::string WorkingFolderPath() {
    // Allocated to the path's length, however deep the folder lies.
    const std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    if (!cwd) return "./";  // a folder that was removed: names stay relative to it
    std::string folder = cwd.get();
    if (folder.back() != '/') folder += '/';
    return folder;
}

PictureNotFound::PictureNotFound(const std::string& name, std::vector<std::string> tried)
    : ScriptError("Cannot open file " + name), Tried(std::move(tried)) {}

std::optional<std::string> FindPicture(const std::string& name, const PictureFolderList& folders) {
    if (IsFile(name)) return name;
    // Stops an empty name from being joined to a folder, and an absolute one from being looked for
    // below it.
    if (name.empty() || name.front() == '/') return std::nullopt;
    for (const std::string* folder : {&folders.ScriptFolder, &folders.ExamplesFolder})
        if (!folder->empty() && IsFile(*folder + name)) return *folder + name;
    return std::nullopt;
}

std::string PicturePath(const std::string& name) {
    if (auto path = FindPicture(name)) return *path;
    throw PictureNotFound(name,
                          name.empty() || name.front() == '/' ? std::vector<std::string>{} : PictureFoldersTried());
}

std::vector<std::string> PictureFoldersTried() {
    std::vector<std::string> tried{WorkingFolderPath()};
    // Comparing with the first and last entries is enough to avoid repeats, as the list never
    // exceeds three: working folder /a/, script folder /a/ and examples /b/ give /a/, /b/.
    for (const std::string* folder : {&PictureFolders.ScriptFolder, &PictureFolders.ExamplesFolder})
        if (!folder->empty() && *folder != tried.back() && *folder != tried.front()) tried.push_back(*folder);
    return tried;
}

std::string ExamplesFolderFor(const std::string& exeDir) {
    for (const char* relative : {"../share/kelvo/examples", "../examples"}) {
        char real[PATH_MAX];
        // The kit folder must be there too, so an unrelated folder called examples is passed over;
        // exeDir has to end with '/'.
        if (IsFolder(exeDir + relative + "/kit") && ::realpath((exeDir + relative).c_str(), real))
            return std::string(real) + "/";
    }
    return "";
}

std::string FolderPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}
