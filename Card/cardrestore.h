// The checks of a card room's saved state: the saver's soundness check of a
// saved game before it restores, and the room's restore, which refuses a
// damaged state whole. A room whose state is one record with its own IsValid
// hands over a blank of that record; any other room hands over its own
// check of the bytes.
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
// whole: the player is told under the game's caption (the shell's "damaged"
// text unless another is named), and false comes back so that the game under
// way goes on untouched.
template <class Record>
bool ReadRestoredRecord(const uint8_t* buffer, size_t size, Record& record, const char* captionSid,
                        const char* textSid = "SID_SHELL_RESTOREDAMAGED") {
  if (ReadValidRecord(buffer, size, record)) return true;
  Room::TellRestoreRefused(captionSid, textSid);
  return false;
}

// Whether the saved game's state passes the room's own check, called as
// sound(bytes, size) with the whole state; no bytes never pass.
template <class Sound>
bool SavedStatePasses(const SavedGame& game, Sound&& sound) {
  return !game.state.empty() && sound(game.state.data(), game.state.size());
}

// The same over the first `length` bytes of the state: a shorter one never
// passes.
template <class Sound>
bool SavedStatePasses(const SavedGame& game, size_t length, Sound&& sound) {
  return length > 0 && game.state.size() >= length && sound(game.state.data(), length);
}

// The first `size` bytes a restore hands over, judged by the room's own
// check: refused whole as ReadRestoredRecord refuses, before the room
// changes anything.
template <class Sound>
bool RestoredStatePasses(const uint8_t* buffer, size_t size, Sound&& sound, const char* captionSid,
                         const char* textSid = "SID_SHELL_RESTOREDAMAGED") {
  if (buffer && sound(buffer, size)) return true;
  Room::TellRestoreRefused(captionSid, textSid);
  return false;
}
