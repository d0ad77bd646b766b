// The Pitch table as the move scripts see it: the seats' card pictures fly,
// the table display gives the places, the shell plays the sounds and tells
// the game speed, the characters give where the deal starts and where a
// trick goes, and the room script takes back the step.
#pragma once

#include <map>
#include <memory>

#include "Card/pitch/room/pitchscripts.h"

class PitchRoom;
class kivActor;

class PitchRoomTable : public PitchScriptTable {
 public:
  explicit PitchRoomTable(PitchRoom& room);
  ~PitchRoomTable() override;

  PitchState& GetState() override;
  PitchGame& GetGame() override;
  int GetGameSpeed(int kind) override;
  void PlaySound(int sound, kivScript* cue) override;
  void Refresh() override;
  bool ShowsAllHands() override;
  void HandBack(kivScript* script) override;
  std::unique_ptr<CardMover> MakeCard() override;
  CardMover* GetHandCard(int seat, int slot) override;
  CardMover* GetTrickCard(int seat) override;
  kivPoint GetDealerAnchor(int seat) override;
  kivPoint GetCharacterPoint(int seat) override;

 private:
  // The lasting mover of a picture of the table.
  CardMover* Borrow(kivActor* card);

  PitchRoom& m_rRoom;
  std::map<kivActor*, std::unique_ptr<CardMover>> m_aBorrowed;
};
