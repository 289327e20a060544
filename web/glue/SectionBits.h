// The bits by which the page names handler sections and a halted main program.
#pragma once

enum SectionBits { LeftClick = 1, RightClick = 2, Key = 4, MouseMove = 8, Timer = 16, MainHalted = 32 };
