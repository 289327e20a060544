// Files named by the bytes of their path, whatever those bytes are: read whole with a size limit,
// and written crash-safely through a temporary file that replaces the old one only when complete.
// Plain C++, so that every front end shares one set of rules.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Outcome of reading a file whole.
enum class ReadResult { Read, Missing, NotReadable, TooLarge };

// Reads the regular file at `path` into `bytes` if it holds at most `limit` bytes. A pipe, a device
// or a folder is NotReadable without being opened for reading (either could block or never end).
ReadResult ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes);

// Writes a new file beside `path` with what `fill` puts into it, forces it to the disk and renames
// it over `path`: a failure at any step leaves the old file whole and no temporary file behind.
// `fill` gets a sink that takes bytes and returns false once a write has failed.
using ByteSink = std::function<bool(std::string_view)>;
bool WriteFileSafely(const std::string& path, const std::function<bool(const ByteSink&)>& fill);

// Whether two paths name the same existing file (the same device and inode).
bool SameFile(const std::string& a, const std::string& b);

// Whether anything at all (a file, a folder, a dangling link) is at `path`.
bool PathExists(const std::string& path);

// The folder of the running program, from the bytes of its path, with a trailing '/';
// nullopt when the system does not tell.
std::optional<std::string> ExecutableFolderBytes();
