// Two levels, so that a kit of pictures in a folder of its own is listed without walking a whole tree.
#include "files/PictureFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
bool IsBmp(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".bmp";
}
}  // namespace

std::vector<std::string> PictureFilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    const fs::path root = folder.empty() ? fs::path(".") : fs::path(folder);
    auto walk = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
    for (auto it = walk; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it.depth() >= 1) it.disable_recursion_pending();
        if (IsBmp(it->path()) && it->is_regular_file(error))
            names.push_back(it->path().lexically_relative(root).generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}
