// The line is parsed as the run parses it and the operand's role comes from the command table, so
// the name is the one the run would open ("shape" and "fig" are the commands that read pictures).
#include "graphics/PictureAt.h"

#include "graphics/SpriteCommands.h"
#include "interpreter/Cp1252.h"
#include "interpreter/LineWords.h"
#include "interpreter/ScriptLines.h"

std::optional<std::string> PictureAt(std::string_view line, int column) {
    DecodedLine d;
    d.Text.assign(line.substr(0, MaxLineLength));
    ParseInto(d);
    if (d.Cmd == CommandId::Unknown) return std::nullopt;  // no entry in the command table
    for (const LineWord& w : LineWords(d))
        if (w.Operand >= 0 && column >= w.Start && column < w.Start + w.Length &&
            RoleOf(d.Cmd, w.Operand) == OperandRole::Picture)
            return Cp1252ToUtf8(PictureFileName(d.Args[w.Operand].Text));
    return std::nullopt;
}
