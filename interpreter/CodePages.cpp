// Write, then execute: the pages of the native tier go from read-write to read-execute once.
#include "interpreter/CodePages.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>

CodePages::CodePages(std::size_t bytes) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t size = (bytes + page - 1) / page * page;
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return;
    data_ = static_cast<uint8_t*>(p);
    size_ = size;
}

CodePages::~CodePages() {
    if (data_) munmap(data_, size_);
}

bool CodePages::Seal() {
    if (!data_ || sealed_) return sealed_;
    sealed_ = mprotect(data_, size_, PROT_READ | PROT_EXEC) == 0;
    return sealed_;
}
#else
// Elsewhere nothing is ever mapped, and the tier stays off.
CodePages::CodePages(std::size_t) {}
CodePages::~CodePages() = default;
bool CodePages::Seal() { return false; }
#endif
