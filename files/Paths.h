// Questions about paths, asked with the bytes of the path as the system has them, so that a name
// that is not valid text works as well as any other.
#pragma once

#include <optional>
#include <string>

// Whether two paths name the same existing file (the same device and inode).
bool SameFile(const std::string& a, const std::string& b);

// Whether anything at all (a file, a folder, a dangling link) is at `path`.
bool PathExists(const std::string& path);

// The folder of the running program, from the bytes of its path, with a trailing '/';
// nullopt when the system does not tell.
std::optional<std::string> ExecutableFolderBytes();
