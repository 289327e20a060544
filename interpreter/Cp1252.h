// The 8-bit code page of script files and picture names (Windows-1252). Every byte maps to one
// character and back, the five bytes the code page leaves undefined included, so files round-trip.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

char16_t Cp1252ToUnicode(unsigned char byte);
// The byte for a character, or '?' when the code page lacks it.
unsigned char UnicodeToCp1252(char32_t c);
// A script byte string as UTF-8 (for file names given to the system and for messages).
std::string Cp1252ToUtf8(std::string_view bytes);
