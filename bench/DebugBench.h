// The debugger's rows of the benchmark, run on the core alone with no window:
//   debug count SCRIPT                 seconds of the run without the debugger, the same with the
//                                      native tier off, then with breakpoints on its first and last
//                                      lines, then the value of #10
//   debug history SCRIPT SECONDS       MiB of history that SECONDS of the script's clock leave (it
//                                      runs at full speed, "pause" moving the clock), frames kept
//   debug back SCRIPT LINE CONDITION   the slowest of 20 steps back and of 5 frames back, in ms,
//                                      from the first stop at LINE (from 1) where CONDITION holds
//   debug peak SCRIPT SECONDS          MiB of memory that SECONDS of the wall clock of the script
//                                      took at most above its start, then the history's budget
#pragma once

int DebugBench(int argc, char** argv);
