// The texts of a stopped run that the window's and the page's panels show alike: where and why it
// stopped, which registers are listed and in what hexadecimal, and the state line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Unit5.h"
#include "run/StartValues.h"
#include "run/StopText.h"

namespace {
StopView ViewOf(int32_t line, StopView::Reason reason, int section = -1, int32_t watched = 0) {
    StopView view;
    view.line = line;
    view.reason = reason;
    view.section = section;
    view.watched = watched;
    return view;
}

TEST(StopText, WhereTellsTheLineFromOneTheReasonAndTheSection) {
    using Reason = StopView::Reason;
    const struct {
        StopView view;
        const char* where;
    } cases[] = {
        {ViewOf(0, Reason::Breakpoint), "stopped before line 1 (breakpoint)"},
        {ViewOf(4, Reason::Watch, -1, 12), "stopped before line 5 (#12 changed)"},
        {ViewOf(9, Reason::Step, TimerLabel), "stopped before line 10 (step) in @timer"},
        {ViewOf(2, Reason::Frame, KeyLabel), "stopped before line 3 (frame shown) in @keypr"},
        {ViewOf(7, Reason::RunTo), "stopped before line 8 (run to line)"},
        {ViewOf(1, Reason::Back, LeftClickLabel), "stopped before line 2 (stepped back) in @btlft"},
    };
    for (const auto& c : cases) EXPECT_EQ(StopWhereText(c.view), c.where);
    EXPECT_EQ(StopStatusText(ViewOf(6, Reason::Step)),
              "stopped before line 7: F5 continues, F10 steps, F11 a frame, Shift steps back");
}

TEST(StopText, RegistersListedAreThoseNotZeroOrNamedAndTheirHexIsUnsigned) {
    WindowStartValues();
    for (int r = 1; r <= RegisterCount; ++r) Registers[r] = 0, RegisterNames[r].clear();
    Registers[10] = 500;
    RegisterNames[11] = "SCORE";
    Registers[12] = -1;
    for (int r = 1; r <= RegisterCount; ++r) EXPECT_EQ(RegisterListed(r), r >= 10 && r <= 12) << "#" << r;
    const struct {
        int32_t value;
        const char* hex;
    } hexes[] = {{0, "0x0"}, {500, "0x1F4"}, {-1, "0xFFFFFFFF"}, {255, "0xFF"}, {INT32_MIN, "0x80000000"}};
    for (const auto& h : hexes) EXPECT_EQ(HexText(h.value), h.hex) << h.value;
}

TEST(StopText, StateLineNamesTheHooksTheTimerAndTheBufferMode) {
    WindowStartValues();
    MouseLeftHook = MouseRightHook = KeyHook = MouseMoveHook = false;
    Timer1State = {false, 1000};
    BufferMode = false;
    EXPECT_EQ(StopStateText(), "hooks: none; timer off, every 1000 ms; buffer off");
    MouseLeftHook = KeyHook = true;
    Timer1State = {true, 20};
    BufferMode = true;
    EXPECT_EQ(StopStateText(), "hooks: left click, keys; timer on, every 20 ms; buffer on");
    MouseLeftHook = KeyHook = false;
    MouseRightHook = MouseMoveHook = true;
    EXPECT_EQ(StopStateText(), "hooks: right click, mouse moves; timer on, every 20 ms; buffer on");
    WindowStartValues();
}
}  // namespace

namespace {
// The registers that the script names, and those that the last move changed, come first: in a
// script with many registers in use, the ones the user thinks in are at the top of the table.
TEST(StopText, RegistersNamedOrChangedAreListedFirst) {
    WindowStartValues();
    for (int r = 1; r <= RegisterCount; ++r) Registers[r] = 0, RegisterNames[r].clear();
    for (int r : {2, 3, 5, 8, 40, 41}) Registers[r] = r * 10;
    RegisterNames[41] = "BX";
    RegisterNames[60] = "SCORE";  // named, and 0
    StopView view;
    // clang-format off
    const struct { std::vector<int32_t> changed; std::vector<int> listed; } cases[] = {
        {{8, 70}, {8, 41, 60, 2, 3, 5, 40}},  // #70 changed back to 0: not listed
        {{},      {41, 60, 2, 3, 5, 8, 40}},
        {{41, 2}, {2, 41, 60, 3, 5, 8, 40}},
    };
    // clang-format on
    for (const auto& c : cases) {
        view.changed = c.changed;
        EXPECT_EQ(ListedRegisters(view), c.listed);
    }
    WindowStartValues();
}
}  // namespace
