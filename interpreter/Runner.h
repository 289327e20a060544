// The line runner and the main-program loop, and the scan that finds the handler labels.
#pragma once

#include <atomic>

// Runs the line at NextLine; true when its command was "end" (and so it was not executed).
bool RunLine();
// Runs the main program from NextLine while Running stays true.
void RunMain();
// Sets the entry of each handler label found to the line after it; others keep their value.
void ScanHandlerLabels();

// Set from anywhere (a signal handler, a watchdog thread) to make the running script call
// AttentionHandler between two lines; the handler clears it and may throw to abandon the script.
extern std::atomic<bool> Attention;
extern void (*AttentionHandler)();
inline void CheckAttention() {
    if (Attention.load(std::memory_order_relaxed) && AttentionHandler) AttentionHandler();
}
