// The general way of running a line: NextLine is advanced before the line runs, so that a jump made
// by the line replaces the advanced value. And the scan for the handler labels.
#include "interpreter/Runner.h"

#include "Unit5.h"
#include "interpreter/CommandTable.h"

void ExecuteLine(const DecodedLine& d) {
    if (d.Runs) CommandOf(d.Cmd).Run(d);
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
