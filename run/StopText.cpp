// The texts of a stopped run, read from the StopView and the module state as they stand.
#include "run/StopText.h"

#include <algorithm>
#include <cstdio>

#include "Unit5.h"
#include "interpreter/Cp1252.h"

// Words a stopped run for the front ends, from two sources. Why and where it stopped comes from
// the StopView alone, and the register list adds the view's changed registers to the values and
// names in the globals. The hooks, timer and buffer line reads only globals, so it tells how they
// stand at the call. Lines count from 0 in the view and from 1 in the texts.
std::string StopReasonText(const StopView& view) {
    switch (view.reason) {
    case StopView::Reason::Breakpoint: return "breakpoint";
    case StopView::Reason::Watch: return "#" + std::to_string(view.watched) + " changed";
    case StopView::Reason::Step: return "step";
    case StopView::Reason::Frame: return "frame shown";
    case StopView::Reason::RunTo: return "run to line";
    case StopView::Reason::Back: return "stepped back";
    }
    // Reached only by a value outside the enumeration, as each enumerator returns above.
    return {};
}

std::string StopWhereText(const StopView& view) {
    std::string where = "stopped before line " + std::to_string(view.line + 1) + " (" + StopReasonText(view) + ")";
    // Section -1, the main program, fails this test and adds nothing; the upper bound keeps the
    // index inside the table.
    if (view.section >= 0 && view.section < HandlerLabelCount)
        where += " in " + Cp1252ToUtf8(HandlerLabelTexts[view.section]);
    return where;
}

std::string StopStatusText(const StopView& view) {
    return "stopped before line " + std::to_string(view.line + 1) +
           ": F5 continues, F10 steps, F11 a frame, Shift steps back";
}

std::string ContinueWhileRunningText() { return "F5 continues only at a stop; \"stop\" or Shift+F5 ends the run"; }

bool RegisterListed(int reg) { return Registers[reg] != 0 || !RegisterNames[reg].empty(); }

std::vector<int> ListedRegisters(const StopView& view) {
    const auto changed = [&](int r) {
        return std::find(view.changed.begin(), view.changed.end(), r) != view.changed.end();
    };
    std::vector<int> first, then;
    for (int r = 1; r <= RegisterCount; ++r) {
        // Comes before the grouping, so an unnamed register that changed back to 0 is left out.
        // With 3 named, 5 unchanged at 7 and 9 just changed to 4, the list is 3, 9, 5.
        if (!RegisterListed(r)) continue;
        (!RegisterNames[r].empty() || changed(r) ? first : then).push_back(r);
    }
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

std::string HexText(int32_t value) {
    char digits[12];
    // %X takes an unsigned value; the longest result, "0xFFFFFFFF", needs 11 bytes with its
    // terminator.
    std::snprintf(digits, sizeof digits, "0x%X", static_cast<uint32_t>(value));
    return digits;
}

std::string StopStateText() {
    std::vector<const char*> hooks;
    if (MouseLeftHook) hooks.push_back("left click");
    if (MouseRightHook) hooks.push_back("right click");
    if (KeyHook) hooks.push_back("keys");
    if (MouseMoveHook) hooks.push_back("mouse moves");
    std::string text = "hooks: ";
    for (std::size_t i = 0; i < hooks.size(); ++i) text += (i ? ", " : "") + std::string(hooks[i]);
    if (hooks.empty()) text += "none";
    return text + "; timer " + (Timer1State.Enabled ? "on" : "off") + ", every " +
           std::to_string(Timer1State.Interval) + " ms; buffer " + (BufferMode ? "on" : "off");
}
