// Questions about paths, asked with the bytes of the path as the system has them, so that a name
// that is not valid text works as well as any other.
#pragma once

#include <optional>
#include <string>

// Whether two paths name the same existing file (the same device and inode).
bool SameFile(const std::string& a, const std::string& b);

// The end of a chain of symbolic links from `path`, even when the file that it names does not exist
// yet: where a write through `path` puts its bytes.
std::string LinkEnd(std::string path);

// Whether a file written at `a` and one at `b` would be the same file: the same existing file (also
// through links or as hard links), or the same name in the same folder once links and the folder
// are resolved, for files that do not exist yet.
bool SameDestination(const std::string& a, const std::string& b);

// Whether anything at all (a file, a folder, a dangling link) is at `path`.
bool PathExists(const std::string& path);

// The folder of the running program, from the bytes of its path, with a trailing '/';
// nullopt when the system does not tell.
std::optional<std::string> ExecutableFolderBytes();
