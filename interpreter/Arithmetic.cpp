// Register arithmetic with 32-bit wrap-around, truncating division and the "rnd" generator.
#include "interpreter/Arithmetic.h"

#include "ScriptError.h"
#include "interpreter/Operands.h"

namespace {
int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }
}  // namespace

int32_t Arithmetic(ArithOp op, int32_t old, int32_t v) {
    const uint32_t a = static_cast<uint32_t>(old), b = static_cast<uint32_t>(v);
    switch (op) {
    case ArithOp::Let: return v;
    case ArithOp::Add: return WrappingAdd(old, v);
    case ArithOp::Sub: return WrappingSub(old, v);
    // Multiplied as unsigned, since signed overflow is undefined; only the low 32 bits stay, so
    // 65536 * 65536 gives 0.
    case ArithOp::Mul: return Wrap(a * b);
    case ArithOp::Div:
        if (v == 0) throw ScriptError("Division by zero");
        // The quotient, 2147483648, is one more than an int32_t holds.
        if (old == INT32_MIN && v == -1) throw ScriptError("Integer overflow");
        return old / v;
    case ArithOp::Rnd: return NextRandom(v);
    }
    return old;
}

void RunArithmetic(const DecodedLine& d, ArithOp op) {
    int32_t* const r = RegisterOf(d.Args[0]);
    const int32_t v = EvalOperand(d.Args[1]);
    // Worked out even when r is null, so a division by zero still throws and "rnd" still advances
    // the seed; only the store is skipped.
    const int32_t result = Arithmetic(op, ValueAt(r), v);
    if (r) *r = result;
}
