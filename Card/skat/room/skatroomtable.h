// The Skat table as the animations see it: the table's card pictures fly,
// the table display gives the places, the shell plays the sounds and tells
// the game speed, the characters give where the deal starts and where a
// trick goes, and the room script takes back the step.
#pragma once

#include "Card/cardroomscripttable.h"
#include "Card/skat/room/skatdisplay.h"
#include "Card/skat/room/skatroom.h"
#include "Card/skat/room/skatscripts.h"

class SkatRoomTable : public CardRoomScriptTable<SkatScriptTable, SkatRoom, SkatCardDisplay> {
 public:
  using CardRoomScriptTable::CardRoomScriptTable;

  void Refresh() override;
  bool IsWinAnimationOn() override;
  void BeginAnimation() override;
  void UpdateDeclarerPlaque() override;
  void PlayWinAnimation(kivScript* cue) override;
  void SetBannerAlpha(int alpha) override;
  int GetBannerAlpha() override;
  void ShowContractValue() override;
  void HandBack(kivScript* script) override;
  void Replace(kivScript* script, kivScript* next) override;
  bool IsFlying(CardMover* card) override;
  CardMover* FindHandCard(int seat, CardCode card) override;
  CardMover* GetSkatCard(int i) override;
  CardMover* FindSkatCard(CardCode card) override;

 protected:
  SkatCardDisplay* NewPicture() override { return new SkatCardDisplay; }
  kivPoint GetSeatPoint(int seat) override {
    return SkatDisplay::GetSeatPosition(SkatState::GetDisplayPosition(seat));
  }
};
