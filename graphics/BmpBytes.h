// Little-endian numbers as BMP files store them. Callers make sure that the bytes are there.
#pragma once

#include <cstdint>
#include <string_view>

// Written out rather than as a loop, which GCC leaves unrolled only for some counts: the compiler
// turns each of these into one load.
template <int Count>
inline uint32_t LittleEndian(const uint8_t* at) {
    static_assert(Count >= 2 && Count <= 4);
    uint32_t value = at[0] | uint32_t{at[1]} << 8;
    if constexpr (Count > 2) value |= uint32_t{at[2]} << 16;
    if constexpr (Count > 3) value |= uint32_t{at[3]} << 24;
    return value;
}

inline const uint8_t* BytesAt(std::string_view bytes, std::size_t offset) {
    return reinterpret_cast<const uint8_t*>(bytes.data()) + offset;
}
