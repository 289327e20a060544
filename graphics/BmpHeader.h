// The headers of a BMP file: which variant it is, where its colour table and pixels lie, and the
// errors that a bad header gives.
#pragma once

#include <cstdint>
#include <string_view>

enum class BmpCoding : uint32_t { Plain = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

struct BmpHeader {
    int width = 0, height = 0;
    bool topDown = false;
    int bits = 0;  // 1, 4, 8, 16, 24 or 32 a pixel
    BmpCoding coding = BmpCoding::Plain;
    uint32_t masks[3] = {};  // red, green and blue of a 16-, 24- or 32-bit pixel, also when the file has none
    uint64_t tableStart = 0, tableEntries = 0, entrySize = 0;
    uint64_t dataStart = 0;  // the file header's offset, but never inside the headers or the table

    uint64_t TableEnd() const { return tableStart + tableEntries * entrySize; }
    // The bitmap row of the picture row stored `stored`-th in the file.
    int RowY(int stored) const { return topDown ? stored : height - 1 - stored; }
};

// Reads and checks the file and info headers, which must be there in full, and the size limit.
// Throws ScriptError ("Stream read error", "Bitmap image is not valid" or the size limit).
BmpHeader ReadBmpHeader(std::string_view file);
// Throws ScriptError unless the file holds the whole colour table and the start of the pixels.
void CheckBmpExtent(const BmpHeader& header, std::size_t fileSize);

[[noreturn]] void ThrowBmpNotValid();
