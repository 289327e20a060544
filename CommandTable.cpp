// The command table: the lines of CommandList.h with their routines. The only file that sees the
// commands of graphics/ and events/; the interpreter reaches every command through this table.
#include "interpreter/CommandTable.h"

#include <iterator>

#include "events/HookCommands.h"
#include "graphics/ScreenCommands.h"
#include "graphics/ShapeCommands.h"
#include "graphics/SpriteCommands.h"
#include "interpreter/Arithmetic.h"
#include "interpreter/Flow.h"
#include "interpreter/Operands.h"
#include "interpreter/Relation.h"

// The roles' names as the column "operands" writes them.
using enum OperandRole;

const CommandEntry CommandTable[] = {
    {},  // None
#define COMMAND(id, word, run, needs, roles, when, fast, level) \
    {word, run, needs, LabelOperand(roles), JumpWhen::when, FastKind::fast, roles, level},
#include "CommandList.h"
#undef COMMAND
    {},  // Unknown
};
static_assert(std::size(CommandTable) == static_cast<std::size_t>(CommandId::Unknown) + 1);
