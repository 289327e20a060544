// Registers, register names and operand evaluation: what a number, "#n" or a name means.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "interpreter/ScriptLines.h"

// Reads the whole text as one signed 32-bit integer (decimal, or hexadecimal after "$", "x", "X"
// or "0x"); false when it does not fit that form or that range.
bool ConvertInteger(std::string_view text, int32_t& value);

// Upper-cases the letters a to z only; LowerAscii lower-cases A to Z only.
std::string UpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);

// Sets kind, Value and Upper from Text.
void DecodeOperand(Operand& op);

int32_t EvalOperand(const Operand& op);
int32_t ResolveRegister(const Operand& op);
int32_t EvalOperand(std::string_view text);
int32_t ResolveRegister(std::string_view text);

// Register numbers outside 1 to 99 read as 0; writes and names to them are ignored. An operand
// "#n" is sorted by this when it is decoded (Ref or RefOutside); numbers found while a line runs
// ("var") are checked where they are found.
inline bool ValidRegister(int32_t n) { return n >= 1 && n <= 99; }
int32_t ReadRegister(int32_t n);
// The register that an operand names as a destination, or null for "#n" outside 1 to 99.
int32_t* RegisterOf(const Operand& op);
// The value of a register that RegisterOf gave: 0 for none.
inline int32_t ValueAt(const int32_t* r) { return r ? *r : 0; }

// The lowest-numbered register whose name equals `upper`, or 0 when none does.
int32_t FindRegisterName(std::string_view upper);

struct DecodedLine;
void CmdVar(const DecodedLine& d);
