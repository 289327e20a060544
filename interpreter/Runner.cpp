// The general way of running a line: NextLine is advanced before the line runs, so that a jump made
// by the line replaces the advanced value. And the scan for the handler labels.
#include "interpreter/Runner.h"

#include "Unit5.h"
#include "interpreter/CommandTable.h"
#include "interpreter/ScriptLevel.h"

void ExecuteLine(const DecodedLine& d) {
    if (!d.Runs) return;
    // The lines are parsed with every word; a word of a level the script did not ask for does
    // nothing, as a word outside the table does.
    const CommandEntry& command = CommandOf(d.Cmd);
    if (command.Level == 1 || HasWord(RunningLevel(), d.Cmd)) command.Run(d);
}

bool RunLine() {
    const DecodedLine& d = Script.Decoded(NextLine);
    CurrentParsed = &d;
    ++NextLine;
    if (d.SetsArgs) ArgsParsed = &d;
    if (d.Cmd == CommandId::End) return true;
    ExecuteLine(d);
    return false;
}

void ScanHandlerLabels() {
    for (int h = 0; h < HandlerLabelCount; ++h) {
        int32_t line = Script.LastHandlerLabelLine(h);
        if (line >= 0) *HandlerEntries[h] = line + 1;
    }
}
