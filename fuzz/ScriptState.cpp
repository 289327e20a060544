// Taking and comparing the state that a script leaves.
#include "fuzz/ScriptState.h"

#include <sstream>

namespace {
// FNV-1a over the pixels: a picture that differs in one pixel gets another hash.
uint64_t PixelHash(const Bitmap& b) {
    uint64_t h = 14695981039346656037ull;
    // For a given pixel, both the xor and the multiplication by an odd number modulo 2^64 map
    // different hashes to different hashes, so a single changed pixel cannot be cancelled by the
    // equal ones after it.
    for (uint32_t p : b.Pixels) h = (h ^ p) * 1099511628211ull;
    return h;
}

void AddBitmap(std::vector<uint64_t>& out, const Bitmap& b) {
    // Width goes in the upper half and height in the lower: 2 by 3 gives 0x0000000200000003. The
    // hash alone would not tell it from 3 by 2 with the same pixels.
    out.push_back(static_cast<uint64_t>(static_cast<uint32_t>(b.Width)) << 32 | static_cast<uint32_t>(b.Height));
    out.push_back(PixelHash(b));
}

// Writes to `out` only on a difference, so the stream stays empty until the one mismatch that
// FirstDifference returns.
template <class T>
bool Differ(std::ostringstream& out, const char* what, const T& a, const T& b) {
    if (a == b) return false;
    out << what << ": " << a << " against " << b;
    return true;
}
}  // namespace

ScriptState TakeScriptState() {
    ScriptState s;
    s.registers = Registers;
    s.names = RegisterNames;
    s.nextLine = NextLine;
    s.running = Running;
    s.seed = RandomSeed;
    s.currentLine = CurrentLine();
    s.command = Command();
    for (int i = 1; i <= 5; ++i) s.args[i - 1] = Arg(i);
    s.bufferMode = BufferMode;
    s.hooks = {MouseLeftHook, MouseRightHook, KeyHook, MouseMoveHook};
    s.timerEnabled = Timer1State.Enabled;
    s.timerInterval = Timer1State.Interval;
    AddBitmap(s.bitmaps, Screen);
    // BackBuffer() first copies in the pixels still owed after a flip; hashing the memory without
    // that would record the screen's old picture.
    AddBitmap(s.bitmaps, BackBuffer());
    for (const Bitmap& slot : Shapes) AddBitmap(s.bitmaps, slot);
    return s;
}

std::string FirstDifference(const ScriptState& a, const ScriptState& b) {
    std::ostringstream out;
    for (int n = 0; n <= RegisterCount; ++n) {
        const std::string reg = "register " + std::to_string(n);
        if (Differ(out, reg.c_str(), a.registers[n], b.registers[n])) return out.str();
        if (Differ(out, ("name of " + reg).c_str(), a.names[n], b.names[n])) return out.str();
    }
    for (int i = 0; i < 5; ++i)
        if (Differ(out, ("Arg" + std::to_string(i + 1)).c_str(), a.args[i], b.args[i])) return out.str();
    // Two words per bitmap: 0 and 1 are the screen's size and hash, 2 and 3 the back buffer's, 4
    // and 5 the first slot's. Extra words in the longer list are left to the whole comparison at
    // the end.
    for (std::size_t i = 0; i < a.bitmaps.size() && i < b.bitmaps.size(); ++i)
        if (Differ(out, ("bitmap word " + std::to_string(i)).c_str(), a.bitmaps[i], b.bitmaps[i])) return out.str();
    for (std::size_t i = 0; i < a.errors.size() && i < b.errors.size(); ++i)
        if (Differ(out, ("error of part " + std::to_string(i + 1)).c_str(), a.errors[i], b.errors[i])) return out.str();
    if (Differ(out, "NextLine", a.nextLine, b.nextLine) || Differ(out, "Running", a.running, b.running) ||
        Differ(out, "RandomSeed", a.seed, b.seed) || Differ(out, "CurrentLine", a.currentLine, b.currentLine) ||
        Differ(out, "Command", a.command, b.command) || Differ(out, "BufferMode", a.bufferMode, b.bufferMode) ||
        Differ(out, "timer", a.timerEnabled, b.timerEnabled) ||
        Differ(out, "timer interval", a.timerInterval, b.timerInterval) ||
        Differ(out, "number of parts", a.errors.size(), b.errors.size()))
        return out.str();
    // Catches what no check above names. A field added to ScriptState needs its own Differ call,
    // or its difference is reported in these words.
    if (a != b) return "the hooks or the number of bitmaps";
    return {};
}
