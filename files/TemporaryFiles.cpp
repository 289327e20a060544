// The list of temporary files: atomic pointers, which a signal handler reads without a lock.
#include "files/TemporaryFiles.h"

#include <unistd.h>
#include <atomic>
#include <iterator>

namespace {
std::atomic<const char*> temporaryFiles[64];
static_assert(std::atomic<const char*>::is_always_lock_free);
}  // namespace

int KeepTemporaryFile(const char* path) {
    for (int place = 0; place < static_cast<int>(std::size(temporaryFiles)); ++place) {
        const char* empty = nullptr;
        if (temporaryFiles[place].compare_exchange_strong(empty, path)) return place;
    }
    return -1;
}

void ForgetTemporaryFile(int place) {
    if (place >= 0) temporaryFiles[place].store(nullptr);
}

void RemoveTemporaryFiles() {
    for (const std::atomic<const char*>& file : temporaryFiles)
        if (const char* path = file.load()) ::unlink(path);
}
