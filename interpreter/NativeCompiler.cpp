// Machine code for x86-64 from the fast forms of a loop's lines, written with xbyak. Each line does
// what its step in the loop of Executor.cpp does, and counts one line: when the lines it may run
// are spent the code leaves right after that line, so that the loop calls the line hook or ends a
// section's budget exactly where it would have. Script registers live in machine registers while the
// code runs and go back to memory whenever it leaves.
#include "interpreter/NativeCode.h"

#if KELVO_NATIVE
#define XBYAK_NO_EXCEPTION
#include <xbyak/xbyak.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace {
// Where the code reads each field of the frame: fixed, since the code is written for this layout.
static_assert(offsetof(NativeFrame, Pc) == 8 && offsetof(NativeFrame, Current) == 12 &&
              offsetof(NativeFrame, Args) == 16 && offsetof(NativeFrame, Lines) == 20 &&
              offsetof(NativeFrame, Seed) == 24);

// Bytes of code that one line may need at most, and the entry and the exit.
constexpr std::size_t BytesPerLine = 96;
constexpr std::size_t BytesAround = 512;

// The lines are cut into blocks: straight runs that end at a jump, before a line that a jump goes
// to, or at the last line. A block takes all its lines from the count at once; when that would spend
// the count, the code leaves at the block's first line instead, and the interpreter runs the lines
// up to the hook's call itself. Each block notes in edx and r15d the line it ran last and the last
// that set operands, which a later leaving reports.
//
// rdi: the frame; rsi: the registers in memory; ebp: lines left; edx: the line last run; r15d: the
// line that last set operands; eax, ecx: scratch, and the next line as the code leaves (ecx).
class LoopWriter : public Xbyak::CodeGenerator {
public:
    LoopWriter(const FastOp* ops, const NativePlan& plan, uint8_t* buffer, std::size_t size)
        : CodeGenerator(size, buffer),
          ops_(ops),
          plan_(plan),
          lines_(plan.End - plan.First),
          leaveAt_(plan.End - plan.First),
          blockStart_(plan.End - plan.First) {
        for (int32_t i = plan.First; i < plan.End; ++i) {
            if (!IsJump(ops[i].Kind)) continue;
            if (Inside(ops[i].Target)) blockStart_[ops[i].Target - plan.First] = true;
            if (Inside(i + 1)) blockStart_[i + 1 - plan.First] = true;
        }
        blockStart_[0] = true;
    }

    bool Write() {
        PickCachedRegisters();
        Enter();
        for (int32_t b = plan_.First; b < plan_.End; b = BlockEnd(b)) Block(b);
        for (int32_t b = plan_.First; b < plan_.End; b = BlockEnd(b)) LeaveAtBlock(b);
        for (auto& [edge, label] : exits_) LeaveFrom(edge.first, edge.second, label);
        Leave();
        return Xbyak::GetError() == 0;
    }

private:
    bool Inside(int32_t line) const { return line >= plan_.First && line < plan_.End; }

    // One past the last line of the block that starts at b.
    int32_t BlockEnd(int32_t b) const {
        int32_t e = b + 1;
        while (e < plan_.End && !blockStart_[e - plan_.First] && !IsJump(ops_[e - 1].Kind)) ++e;
        return e;
    }

    // The script registers that the lines use most, up to one for each machine register to spare.
    void PickCachedRegisters() {
        int uses[RegisterSlots] = {};
        for (int32_t i = plan_.First; i < plan_.End; ++i)
            if (HasRegister(ops_[i].Kind)) ++uses[ops_[i].Reg];
        std::vector<int> used;
        for (int r = 1; r < RegisterSlots; ++r)
            if (uses[r]) used.push_back(r);
        std::stable_sort(used.begin(), used.end(), [&](int a, int b) { return uses[a] > uses[b]; });
        const Xbyak::Reg32 spare[] = {ebx, r8d, r9d, r10d, r11d, r12d, r13d, r14d};
        for (std::size_t k = 0; k < used.size() && k < std::size(spare); ++k) cached_.emplace_back(used[k], spare[k]);
    }

    // Calls `f` with where script register r is: a machine register or its place in memory.
    template <class F>
    void At(int r, F f) {
        for (const auto& [script, machine] : cached_)
            if (script == r) return f(machine);
        f(dword[rsi + 4 * r]);
    }

    void Enter() {
        for (const auto& r : {rbx, rbp, r12, r13, r14, r15}) push(r);
        mov(rsi, ptr[rdi]);
        for (const auto& [script, machine] : cached_) mov(machine, dword[rsi + 4 * script]);
        mov(edx, dword[rdi + 12]);
        mov(r15d, dword[rdi + 16]);
        mov(ebp, dword[rdi + 20]);
    }

    void Leave() {
        L(leave_);
        for (const auto& [script, machine] : cached_) mov(dword[rsi + 4 * script], machine);
        mov(dword[rdi + 8], ecx);
        mov(dword[rdi + 12], edx);
        mov(dword[rdi + 16], r15d);
        mov(dword[rdi + 20], ebp);
        for (const auto& r : {r15, r14, r13, r12, rbp, rbx}) pop(r);
        ret();
    }

    void Block(int32_t b) {
        const int32_t e = BlockEnd(b);
        L(lines_[b - plan_.First]);
        sub(ebp, e - b);
        jle(leaveAt_[b - plan_.First], T_NEAR);
        for (int32_t i = b; i + 1 < e; ++i) Work(ops_[i]);
        const FastOp& last = ops_[e - 1];
        if (!IsJump(last.Kind)) Work(last);
        NoteLinesRun(b, e);
        if (last.Kind == FastKind::Goto) return jmp(Edge(e - 1, last.Target), T_NEAR);
        if (last.Kind == FastKind::If) {
            Compare(last);
            JumpWhen(last.JumpOn, Edge(e - 1, last.Target));
        }
        if (e == plan_.End) jmp(Exit(e - 1, e), T_NEAR);  // else the next block follows
    }

    // After the lines b to e-1: the last of them, and the last that set operands, if any did.
    void NoteLinesRun(int32_t b, int32_t e) {
        mov(edx, e - 1);
        for (int32_t i = e - 1; i >= b; --i) {
            if (ops_[i].Kind == FastKind::Quiet) continue;
            mov(r15d, i);
            break;
        }
    }

    // The count would be spent inside the block: give its lines back, and leave at its first.
    void LeaveAtBlock(int32_t b) {
        L(leaveAt_[b - plan_.First]);
        add(ebp, BlockEnd(b) - b);
        mov(ecx, b);
        jmp(leave_, T_NEAR);
    }

    // What a line that does not jump does to the registers.
    void Work(const FastOp& op) {
        switch (op.Kind) {
        case FastKind::Let: return At(op.Reg, [&](const auto& r) { mov(r, static_cast<uint32_t>(op.Value)); });
        case FastKind::Add:
        case FastKind::AddIf: return At(op.Reg, [&](const auto& r) { add(r, static_cast<uint32_t>(op.Value)); });
        case FastKind::Sub:
        case FastKind::SubIf: return At(op.Reg, [&](const auto& r) { sub(r, static_cast<uint32_t>(op.Value)); });
        case FastKind::Rnd: return Random(op);
        default: return;  // Quiet and QuietArgs run nothing
        }
    }

    // seed = seed * 134775813 + 1; the register becomes the top half of bound * seed (unsigned).
    void Random(const FastOp& op) {
        mov(eax, dword[rdi + 24]);
        imul(eax, eax, 134775813);
        add(eax, 1);
        mov(dword[rdi + 24], eax);
        mov(ecx, static_cast<uint32_t>(op.Value));
        imul(rax, rcx);
        shr(rax, 32);
        At(op.Reg, [&](const auto& r) { mov(r, eax); });
    }

    void Compare(const FastOp& op) {
        At(op.Reg, [&](const auto& r) { cmp(r, static_cast<uint32_t>(op.Value)); });
    }

    // The jump taken on the outcomes in `when` (less 1, equal 2, greater 4) of the last compare.
    void JumpWhen(uint8_t when, const Xbyak::Label& to) {
        switch (when & 7) {
        case 1: jl(to, T_NEAR); break;
        case 2: je(to, T_NEAR); break;
        case 3: jle(to, T_NEAR); break;
        case 4: jg(to, T_NEAR); break;
        case 5: jne(to, T_NEAR); break;
        case 6: jge(to, T_NEAR); break;
        case 7: jmp(to, T_NEAR); break;
        default: break;  // never
        }
    }

    // Where a jump from line i to `to` goes: that line's block, or out to the interpreter.
    const Xbyak::Label& Edge(int32_t i, int32_t to) { return Inside(to) ? lines_[to - plan_.First] : Exit(i, to); }

    const Xbyak::Label& Exit(int32_t from, int32_t to) { return exits_[{from, to}]; }

    // Leaving from line `from` (run, and so noted in edx and r15d already) towards line `to`.
    void LeaveFrom(int32_t, int32_t to, Xbyak::Label& label) {
        L(label);
        mov(ecx, to);
        jmp(leave_, T_NEAR);
    }

    static constexpr int RegisterSlots = 100;
    const FastOp* ops_;
    const NativePlan& plan_;
    std::vector<Xbyak::Label> lines_;    // each block's start
    std::vector<Xbyak::Label> leaveAt_;  // leaving at each block's start
    std::vector<bool> blockStart_;
    std::map<std::pair<int32_t, int32_t>, Xbyak::Label> exits_;
    Xbyak::Label leave_;
    std::vector<std::pair<int, Xbyak::Reg32>> cached_;
};
}  // namespace

bool NativeCompilerBuiltIn() { return true; }

NativeLoop CompileNative(const FastOp* ops, const NativePlan& plan) {
    NativeLoop loop;
    if (!plan.Compiles || plan.End <= plan.First) return loop;
    // Written into memory kept from one compile to the next, then copied into pages of its size:
    // the code jumps only within itself, so it runs wherever it lies.
    static std::vector<uint8_t> scratch;
    scratch.resize(
        std::max(scratch.size(), BytesAround + BytesPerLine * static_cast<std::size_t>(plan.End - plan.First)));
    Xbyak::ClearError();
    LoopWriter writer(ops, plan, scratch.data(), scratch.size());
    if (!writer.Write()) return loop;
    auto pages = std::make_unique<CodePages>(writer.getSize());
    if (!pages->Data()) return loop;
    std::memcpy(pages->Data(), writer.getCode(), writer.getSize());
    if (!pages->Seal()) return loop;
    loop.Entry = reinterpret_cast<NativeEntry>(pages->Data());
    loop.Pages = std::move(pages);
    return loop;
}
#else
// Other processors, the page and builds without the assembler: the interpreter runs every line.
bool NativeCompilerBuiltIn() { return false; }

NativeLoop CompileNative(const FastOp*, const NativePlan&) { return {}; }
#endif
