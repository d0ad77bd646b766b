// The Pitch table as the move scripts see it: the seats' card pictures fly,
// the table display gives the places, the shell plays the sounds and tells
// the game speed, the characters give where the deal starts and where a
// trick goes, and the room script takes back the step.
#pragma once

#include "Card/cardroomscripttable.h"
#include "Card/pitch/room/pitchdisplay.h"
#include "Card/pitch/room/pitchroom.h"
#include "Card/pitch/room/pitchscripts.h"

class PitchRoomTable : public CardRoomScriptTable<PitchScriptTable, PitchRoom, PitchCardDisplay> {
 public:
  using CardRoomScriptTable::CardRoomScriptTable;

  void Refresh() override;
  void HandBack(kivScript* script) override;

 protected:
  PitchCardDisplay* NewPicture() override { return new PitchCardDisplay(0); }
  kivPoint GetSeatPoint(int seat) override { return PitchDisplay::GetSeatPosition(seat); }
};
