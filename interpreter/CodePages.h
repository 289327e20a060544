// Memory for machine code that is never writable and executable at once: pages are mapped for
// writing, filled, then sealed read-and-execute before anything runs from them.
#pragma once

#include <cstddef>
#include <cstdint>

class CodePages {
public:
    // At least `bytes` of fresh writable memory; Data() is null when the system has none to give.
    explicit CodePages(std::size_t bytes);
    ~CodePages();
    CodePages(const CodePages&) = delete;
    CodePages& operator=(const CodePages&) = delete;

    uint8_t* Data() const { return data_; }
    // From now on the pages can be run and read, never written. False when the system refuses.
    bool Seal();

private:
    uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    bool sealed_ = false;
};
