// The state that the loop shares with a line trap.
#include "interpreter/LineTrap.h"

LineTrap* ActiveLineTrap = nullptr;
int64_t LinesRun = 0;
int64_t TrapAtCount = NoTrapCount;
std::vector<uint8_t> TrappedLines;
int64_t SectionLinesLeft = 0;
