// Why a file could not be written, in the terms a player is told: the disk
// is full, the folder may not be written to, a folder stands where the file
// belongs, or something else went wrong.
#pragma once

namespace host {

enum class WriteFailure { NONE = 0, NO_ROOM, NOT_ALLOWED, FOLDER_IN_THE_WAY, OTHER };

// The failure an errno value of a write, a sync, a close or a rename stands
// for (0 is NONE).
WriteFailure WriteFailureOf(int error);

}  // namespace host
