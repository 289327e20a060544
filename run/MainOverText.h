// What the status line says once the main program has given control back while the screen stays
// shown, the same in the window and the page: nothing runs any more, though handler sections may.
#pragma once

#include <string>

// "main program ended: ..." after "end", past the last line; "running: the timer and mouse
// sections; ..." instead while sections that an event would run keep the game going; "main
// program halted: ..." after "stop", which a key or a click on the screen resumes.
std::string MainOverText();
