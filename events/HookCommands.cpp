// Hook switches. "on" is compared whole and case-sensitively; anything else switches a hook off.
#include "events/HookCommands.h"

#include "Unit5.h"
#include "interpreter/Operands.h"

void CmdMouse(const DecodedLine& d) {
    MouseLeftHook = d.Args[0].Text == "on";
    MouseRightHook = d.Args[1].Text == "on";
    MouseMoveHook = d.Args[2].Text == "on";
}

void CmdKpress(const DecodedLine& d) { KeyHook = d.Args[0].Text == "on"; }

void CmdTimer(const DecodedLine& d) {
    const Operand& mode = d.Args[0];  // present: the command table requires it
    if (mode.Text == "off") {
        Timer1State.Enabled = false;
        if (Host) Host->ApplyTimer(false, Timer1State.Interval, false);
        return;
    }
    const uint32_t interval = d.Args[1].Present() ? static_cast<uint32_t>(EvalOperand(d.Args[1])) : 1000u;
    // An enabled timer given its current interval again keeps its period undisturbed.
    const bool restart = !Timer1State.Enabled || interval != Timer1State.Interval;
    Timer1State.Enabled = true;
    Timer1State.Interval = interval;
    if (Host) Host->ApplyTimer(true, interval, restart);
}
