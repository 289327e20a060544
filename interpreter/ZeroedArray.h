// A fixed-size array that starts as all zero bytes, taken from calloc: the system hands out a large
// zeroed block as pages that are not touched until used, so the per-line tables of a long script
// cost nothing for the lines that never run.
#pragma once

#include <cstdlib>
#include <new>
#include <type_traits>

template <class T>
class ZeroedArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    ZeroedArray() = default;
    ZeroedArray(const ZeroedArray&) = delete;
    ZeroedArray& operator=(const ZeroedArray&) = delete;
    ~ZeroedArray() { std::free(data_); }

    // Replaces the contents with n elements of zero bytes.
    void Reset(std::size_t n) {
        std::free(data_);
        data_ = static_cast<T*>(std::calloc(n ? n : 1, sizeof(T)));
        if (!data_) throw std::bad_alloc();
    }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

private:
    T* data_ = nullptr;
};
