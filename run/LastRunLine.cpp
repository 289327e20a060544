// The line where a run stopped, from the parse state that the runner leaves behind.
#include "run/LastRunLine.h"

#include <algorithm>

#include "Unit5.h"

int32_t LastRunLine() {
    const int32_t i = Script.IndexOf(CurrentParsed);
    if (i >= 0) return i;
    return std::clamp(NextLine - 1, 0, std::max(0, Script.Count() - 1));
}
