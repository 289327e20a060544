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
#include <map>
#include <utility>
#include <vector>

namespace {
// Bytes of code that one line may need at most (its two versions, the cold half of a jump and its
// exits), and the entry and the exit.
constexpr std::size_t BytesPerLine = 256;
constexpr std::size_t BytesAround = 512;

// The lines are cut into blocks: straight runs that end at a jump, before a line that a jump goes
// to, or at the last line. A block first takes all its lines from the count at once; only when
// that would spend the count does it run a slower version of itself that counts line by line, and
// leaves right after the line that spends it.
//
// rdi: the frame; rsi: the registers in memory; ebp: lines left; r15d: the line that last set
// operands; eax, ecx, edx: scratch, and the exit's next line (ecx) and line last run (edx).
class LoopWriter : public Xbyak::CodeGenerator {
public:
    LoopWriter(const FastOp* ops, const NativePlan& plan, CodePages& pages)
        : CodeGenerator(pages.Size(), pages.Data()),
          ops_(ops),
          plan_(plan),
          lines_(plan.End - plan.First),
          counted_(plan.End - plan.First),
          blockStart_(plan.End - plan.First) {
        for (int32_t i = plan.First; i < plan.End; ++i) {
            if (ops[i].Kind == FastKind::Quiet) quietInside_ = true;
            if (IsJump(ops[i].Kind)) {
                if (Inside(ops[i].Target)) blockStart_[ops[i].Target - plan.First] = true;
                if (Inside(i + 1)) blockStart_[i + 1 - plan.First] = true;
            }
        }
        blockStart_[0] = true;
    }

    bool Write() {
        PickCachedRegisters();
        Enter();
        for (int32_t b = plan_.First; b < plan_.End; b = BlockEnd(b)) Block(b);
        for (int32_t b = plan_.First; b < plan_.End; b = BlockEnd(b)) CountedBlock(b);
        for (const int32_t i : coldIfs_) ColdIf(i);
        for (auto& [edge, label] : exits_) LeaveFrom(edge.first, edge.second, label);
        Leave();
        return Xbyak::GetError() == 0;
    }

private:
    static bool IsJump(FastKind kind) { return kind == FastKind::If || kind == FastKind::Goto; }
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

    static bool HasRegister(FastKind kind) {
        return kind != FastKind::Quiet && kind != FastKind::QuietArgs && kind != FastKind::Goto;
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
        mov(ebp, dword[rdi + 20]);
        mov(r15d, dword[rdi + 16]);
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

    // The block's lines, taken from the count at once while more than they remain.
    void Block(int32_t b) {
        const int32_t e = BlockEnd(b);
        L(lines_[b - plan_.First]);
        sub(ebp, e - b);
        jle(counted_[b - plan_.First], T_NEAR);
        for (int32_t i = b; i < e; ++i) {
            const FastOp& op = ops_[i];
            NoteArgs(i);
            if (op.Kind == FastKind::Goto) return jmp(Edge(i, op.Target), T_NEAR);
            if (op.Kind == FastKind::If) {
                Compare(op);
                JumpWhen(op.JumpOn, Edge(i, op.Target));
            } else {
                Work(op);
            }
        }
        if (e == plan_.End) jmp(Exit(e - 1, e), T_NEAR);  // else the next block follows
    }

    // The same block line by line, each line counted, for when the count runs out in it.
    void CountedBlock(int32_t b) {
        const int32_t e = BlockEnd(b);
        L(counted_[b - plan_.First]);
        add(ebp, e - b);
        for (int32_t i = b; i < e; ++i) {
            const FastOp& op = ops_[i];
            NoteArgs(i);
            if (op.Kind == FastKind::Goto) {
                CountLine(i, op.Target);
                return jmp(Edge(i, op.Target), T_NEAR);
            }
            if (op.Kind == FastKind::If) {
                dec(ebp);
                jz(coldLabels_[i], T_NEAR);
                coldIfs_.push_back(i);
                Compare(op);
                JumpWhen(op.JumpOn, Edge(i, op.Target));
            } else {
                Work(op);
                CountLine(i, i + 1);
            }
        }
        jmp(Edge(e - 1, e), T_NEAR);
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

    // The If line after which no line may run: it jumps or not, then the code leaves.
    void ColdIf(int32_t i) {
        const FastOp& op = ops_[i];
        L(coldLabels_[i]);
        Compare(op);
        JumpWhen(op.JumpOn, Exit(i, op.Target));
        jmp(Exit(i, i + 1), T_NEAR);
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

    // One more line run: leave towards `next` when none may follow.
    void CountLine(int32_t i, int32_t next) {
        dec(ebp);
        jz(Exit(i, next), T_NEAR);
    }

    // A line that runs nothing leaves the operands' line alone, which then depends on the way the
    // code came: only then is that line kept in r15d as the code goes.
    void NoteArgs(int32_t i) {
        if (ops_[i].Kind != FastKind::Quiet && quietInside_) mov(r15d, i);
    }

    // Where a jump from line i to `to` goes: that line's block, or out to the interpreter.
    const Xbyak::Label& Edge(int32_t i, int32_t to) { return Inside(to) ? lines_[to - plan_.First] : Exit(i, to); }

    const Xbyak::Label& Exit(int32_t from, int32_t to) { return exits_[{from, to}]; }

    void LeaveFrom(int32_t from, int32_t to, Xbyak::Label& label) {
        L(label);
        mov(ecx, to);
        mov(edx, from);
        if (ops_[from].Kind != FastKind::Quiet) mov(r15d, from);
        jmp(leave_, T_NEAR);
    }

    static constexpr int RegisterSlots = 100;
    const FastOp* ops_;
    const NativePlan& plan_;
    std::vector<Xbyak::Label> lines_;    // each block's start
    std::vector<Xbyak::Label> counted_;  // each block's counted version
    std::vector<bool> blockStart_;
    std::map<int32_t, Xbyak::Label> coldLabels_;
    std::vector<int32_t> coldIfs_;
    std::map<std::pair<int32_t, int32_t>, Xbyak::Label> exits_;
    Xbyak::Label leave_;
    std::vector<std::pair<int, Xbyak::Reg32>> cached_;
    bool quietInside_ = false;
};
}  // namespace

bool NativeCompilerBuiltIn() { return true; }

NativeLoop CompileNative(const FastOp* ops, const NativePlan& plan) {
    NativeLoop loop;
    if (!plan.Compiles || plan.End <= plan.First) return loop;
    auto pages =
        std::make_unique<CodePages>(BytesAround + BytesPerLine * static_cast<std::size_t>(plan.End - plan.First));
    if (!pages->Data()) return loop;
    Xbyak::ClearError();
    {
        LoopWriter writer(ops, plan, *pages);
        if (!writer.Write()) return loop;
    }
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
