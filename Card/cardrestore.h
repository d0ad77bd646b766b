// The checks of a card room's saved state when it is one record with its own
// IsValid: the saver's soundness check of a saved game before it restores,
// and the room's restore, which refuses a damaged state whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "kivlib/platform/recordcheck.h"
#include "shell/gamesaver.h"
#include "shell/room.h"

// Whether the saved game's state reads whole as the record and passes its
// check (the record is a blank of the room's state type).
template <class Record>
bool SavedStateReads(const SavedGame& game, Record&& record) {
  return ReadValidRecord(game.state.data(), game.state.size(), record);
}

// Reads the first `size` bytes a restore hands over into the record. A state
// that does not read whole or that the record's check refuses is refused
// whole: the player is told under the game's caption, and false comes back
// so that the game under way goes on untouched.
template <class Record>
bool ReadRestoredRecord(const uint8_t* buffer, size_t size, Record& record, const char* captionSid) {
  if (ReadValidRecord(buffer, size, record)) return true;
  Room::TellRestoreRefused(captionSid);
  return false;
}
