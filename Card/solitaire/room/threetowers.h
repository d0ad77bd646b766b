// Three Towers: 28 cards in three overlapping towers; a free tower card one
// rank above or below the base pile's top card (the king next to the ace)
// is played onto it, and the stock turns a new base card when nothing
// plays. Plays between two draws make a chain, and longer chains score
// more; each tower top cleared pays a growing bonus.
#pragma once

#include <array>
#include <vector>

#include "Card/solitaire/room/solarcade.h"

class kivView;

namespace sol {

class Tritowers : public ArcadeGame {
 public:
  static constexpr int TOWERS = 0;
  static constexpr int BASE = 1;
  static constexpr int CHAINS = 26;
  static constexpr int32_t BONUS_VIEW = 1011;

  ~Tritowers() override;
  void CreateExtras() override;
  SolHand* GetStockHand() override { return GetHand(BASE); }
  bool IsDealtFaceUp(SolHand* hand, SolCard* card) override;
  bool IsDealDone(SolHand* hand) override;
  int GetNextDealHand(int index) override;
  void StartPlay() override;
  void OnCardClick(SolCard* card, int x, int y) override;
  void OnCardDoubleClick(SolCard*, int, int) override {}
  void OnCardDrop(SolCard* card) override;
  void AfterMove() override;
  int GetArcadeScore() override;
  bool IsPlayable(SolCard* card) override;

  // Plays the card onto the base pile when the rules let it; true when it
  // was played.
  bool PlayToBase(SolCard* card);
  bool CanPlayToBase(SolCard* card);
  int GetCurrentChain() const;
  int CountClearedPeaks();
  void CheckRoundEnd();
  void UpdateDisplays();
  const std::array<int32_t, CHAINS>& Chains() const { return chains; }
  kivView* BonusPicture(int cel) const { return bonus[static_cast<size_t>(cel)]; }
  const ArcadeCounter& ChainCounter() const { return chainCounter; }

  std::array<int32_t, CHAINS> chains{};

 protected:
  std::vector<ArcadePileSpec> Layout() override;
  void ClearRoundCounters() override;
  void SaveCounters(SolGameRecord& record) override;
  void RestoreCounters(const SolGameRecord& record) override;

 private:
  void UpdateFaces();
  void OnPeakPlayed(SolCard* card);
  void ShowPeakBonus(int x, int y);
  bool IsFreeTowerCard(const SolCard* card) const;

  std::array<kivView*, 3> bonus{};
  ArcadeCounter chainCounter;
};

}  // namespace sol
