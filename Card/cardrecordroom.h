// The room of a game whose saved state is one record of a fixed size, kept
// by the game as it stood at the start of its last step. A save writes that
// record; a saved game is listed only when its state reads whole as the
// record and passes the record's check; a restore reads it so or is refused
// with a message under the game's name, the game under way going on
// untouched. The game's room answers only where its record is and what a
// sound one does to the table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Card/cardgameroom.h"
#include "Card/cardrestore.h"
#include "kivlib/platform/recordstream.h"

template <class Record, class Hooks, class State, class Game, class AI, class Display>
class CardRecordRoom : public CardGameRoom<Hooks, State, Game, AI, Display> {
 public:
  // captionSid: the game's name, the caption of a refused restore's
  // message.
  CardRecordRoom(const CardGameRoomIds& ids, const char* captionSid)
      : CardGameRoom<Hooks, State, Game, AI, Display>(ids), m_pCaptionSid(captionSid) {}

  void SyncState(RecordStream& stream) override {
    if (Record* record = SavedRecord()) record->Sync(stream);
  }
  // What the record's Sync writes, asked of a blank record so that it is
  // known before the parts are made and can never differ from what a save
  // writes into a buffer of this size.
  int GetSaveStateSize() override {
    Record blank;
    RecordStream out;
    blank.Sync(out);
    return static_cast<int>(out.GetSize());
  }
  // Nothing before the game's parts are made.
  void RestoreState(const uint8_t* buffer) override {
    Record record;
    if (!this->m_pState || !this->m_pGame ||
        !ReadRestoredRecord(buffer, static_cast<size_t>(GetSaveStateSize()), record, m_pCaptionSid))
      return;
    PutBack(record);
  }
  bool IsSavedGameSound(const SavedGame& game) override { return SavedStateReads(game, Record()); }

 protected:
  // The record a save writes; none before the parts are made.
  virtual Record* SavedRecord() = 0;
  // The game goes on from a record that read whole and passed its check.
  virtual void PutBack(const Record& record) = 0;

 private:
  const char* m_pCaptionSid;
};
