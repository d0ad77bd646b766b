// La Belle Lucie (22) and Shamrocks (29): the deck laid out in small fans
// of three; only a fan's top card moves and an empty fan stays empty. La
// Belle Lucie starts with the aces on the foundations, builds its fans down
// in suit and may gather and redeal the fans; Shamrocks' fans take one rank
// up or down in any suit, three cards at most.
#pragma once

#include "Card/solitaire/room/solopen.h"

namespace sol {

class LaBelleHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
};
class ShamrockHand : public BaseRankHand {
 public:
  using BaseRankHand::BaseRankHand;
};

class LaBelleLucie : public OpenGame {
 public:
  static constexpr int FANS = 16;
  static constexpr int FIRST_FOUNDATION = 16;
  static constexpr int BUTTON_X = 358;
  static constexpr int BUTTON_Y = 547;

  ~LaBelleLucie() override;
  void ApplyOptions() override { onlyTwoRedeals = IsOptionSet(0); }
  void CreateHands() override;
  // Nothing before a redeal can be undone.
  bool IsUndoUnavailable() override;
  void PrepareDeck() override;
  int GetFirstDealHand() override { return FIRST_FOUNDATION; }
  int GetNextDealHand(int index) override;
  bool IsDealDone(SolHand* hand) override;
  bool HasMovesLeft() override;
  // Gathers the fans, shuffles them and deals them again in threes.
  void Redeal() override;
  bool IsRedealButtonShown() override;
  void HideRedealButton() override;
  void SuspendRedealButton() override;
  void ResumeRedealButton() override;

  int RedealsAllowed() const { return onlyTwoRedeals ? 2 : 3; }
  ReDealButton* GetRedealButton() const { return redealButton; }

  bool onlyTwoRedeals = false;

 protected:
  std::vector<OpenPileSpec> Layout() override;
  OpenFan Fan() override { return {20, 20}; }
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new LaBelleHand(spec, fan); }
  void SaveCounters(SolGameRecord& record) override;
  void RestoreCounters(const SolGameRecord& record) override;

 private:
  ReDealButton* redealButton = nullptr;
  bool redealWasShown = false;
  bool redealWasEnabled = false;
};

class Shamrock : public OpenGame {
 public:
  static constexpr int FANS = 18;
  static constexpr int FIRST_FOUNDATION = 18;

  void ApplyOptions() override { onlyAces = IsOptionSet(0); }
  int GetNextDealHand(int index) override;
  bool IsDealDone(SolHand* hand) override;
  void Undo() override { UndoFreeingBaseRank(); }

  bool onlyAces = false;

 protected:
  std::vector<OpenPileSpec> Layout() override;
  OpenFan Fan() override { return {0, 20, true}; }
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new ShamrockHand(spec, fan); }
  void ApplyRuleOptions() override;
  void SaveCounters(SolGameRecord& record) override;
  void RestoreCounters(const SolGameRecord& record) override;
};

}  // namespace sol
