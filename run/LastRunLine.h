// The line that a stopped run names as the one where it stopped, found the same way by every front
// end: the window's error box and editor, the headless run's report and the page.
#pragma once

#include <cstdint>

// The script line that the runner last read; when that is no line of the script (the run had gone
// past its end), the line before NextLine, kept within the script.
int32_t LastRunLine();
