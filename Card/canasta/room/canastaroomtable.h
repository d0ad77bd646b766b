// The Canasta table as the move scripts see it: the room's card pictures
// and piles fly, the table display gives the places, the shell plays the
// sounds and tells the game speed, and the room script takes back the step.
#pragma once

#include <map>
#include <memory>

#include "Card/canasta/room/canastascripts.h"

class CanastaRoom;
class kivActor;

class CanastaRoomTable : public CanastaScriptTable {
 public:
  explicit CanastaRoomTable(CanastaRoom& room);
  ~CanastaRoomTable() override;

  CanastaState& GetState() override;
  CanastaGame& GetGame() override;
  int GetGameSpeed(int kind) override;
  void PlaySound(int sound, kivScript* cue) override;
  void Refresh() override;
  bool ShowsAllHands() override;
  void HandBack(kivScript* script) override;
  std::unique_ptr<CardMover> MakeCard(int owner) override;
  CardMover* FindHandCard(int seat, CardCode card) override;
  CardMover* GetHandCard(int seat) override;
  CardMover* GetDiscardPile() override;
  void ShowPileBases() override;
  CanastaPoint GetDealerAnchor(int seat) override;
  CanastaPoint GetTopCard(int seat) override;
  CanastaPoint GetStockNextCard() override;
  CanastaPoint GetDiscardNextCard() override;
  CanastaPoint GetMeldSlot(int team, int row) override;
  void HighlightMeld(int team, int row, bool on) override;

 private:
  class PileMover;
  // The lasting mover of a picture of the table.
  CardMover* Borrow(kivActor* actor);

  CanastaRoom& m_rRoom;
  std::map<kivActor*, std::unique_ptr<CardMover>> m_aBorrowed;
};
