// The temporary files being written, which a process ended at once by a signal removes: a fixed
// list that a signal handler may read, since it may neither lock nor allocate.
#pragma once

// A temporary file to remove should the process be ended at once; `path` must stay valid until
// ForgetTemporaryFile. Returns its place in the list, or -1 when the list is full.
int KeepTemporaryFile(const char* path);
// The file is renamed or removed by its writer: an end at once leaves it alone.
void ForgetTemporaryFile(int place);
// Removes every temporary file kept. Async-signal-safe: a signal handler calls it.
void RemoveTemporaryFiles();
