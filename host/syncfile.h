// Putting an append on the disk, as WriteFileSafely does a whole file.
#pragma once

#include <cstdio>

namespace host {

// Puts what was written to an open file (an append to a log) on the disk:
// flushed, then synced. False when either fails.
bool SyncOpenFile(std::FILE* file);

}  // namespace host
