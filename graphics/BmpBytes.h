// Little-endian numbers as BMP files store them. Callers make sure that the bytes are there.
#pragma once

#include <cstdint>
#include <string_view>

template <int Count>
inline uint32_t LittleEndian(const uint8_t* at) {
    uint32_t value = 0;
    for (int i = 0; i < Count; ++i) value |= static_cast<uint32_t>(at[i]) << (8 * i);
    return value;
}

inline const uint8_t* BytesAt(std::string_view bytes, std::size_t offset) {
    return reinterpret_cast<const uint8_t*>(bytes.data()) + offset;
}
