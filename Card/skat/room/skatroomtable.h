// The Skat table as the animations see it: the table's card pictures fly,
// the table display gives the places, the shell plays the sounds and tells
// the game speed, the characters give where the deal starts and where a
// trick goes, and the room script takes back the step.
#pragma once

#include <map>
#include <memory>

#include "Card/skat/room/skatscripts.h"

class SkatRoom;
class kivActor;

class SkatRoomTable : public SkatScriptTable {
 public:
  explicit SkatRoomTable(SkatRoom& room);
  ~SkatRoomTable() override;

  SkatState& GetState() override;
  SkatGame& GetGame() override;
  int GetGameSpeed(int kind) override;
  void PlaySound(int sound, kivScript* cue) override;
  void Refresh() override;
  bool ShowsAllHands() override;
  bool IsWinAnimationOn() override;
  void BeginAnimation() override;
  void UpdateDeclarerPlaque() override;
  void PlayWinAnimation(kivScript* cue) override;
  void SetBannerAlpha(int alpha) override;
  int GetBannerAlpha() override;
  void ShowContractValue() override;
  void HandBack(kivScript* script) override;
  void Replace(kivScript* script, kivScript* next) override;
  std::unique_ptr<CardMover> MakeCard() override;
  bool IsFlying(CardMover* card) override;
  CardMover* GetHandCard(int seat, int slot) override;
  CardMover* FindHandCard(int seat, CardCode card) override;
  CardMover* GetSkatCard(int i) override;
  CardMover* FindSkatCard(CardCode card) override;
  CardMover* GetTrickCard(int seat) override;
  kivPoint GetDealerAnchor(int seat) override;
  kivPoint GetCharacterPoint(int seat) override;

 private:
  // The lasting mover of a picture of the table.
  CardMover* Borrow(kivActor* card);

  SkatRoom& m_rRoom;
  std::map<kivActor*, std::unique_ptr<CardMover>> m_aBorrowed;
};
