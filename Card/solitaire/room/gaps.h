// Gaps (19): the deck in four rows of thirteen, each row led by a two, the
// aces shown as blank gaps. A card moves into a gap after the card one
// lower of its suit (or, without "play higher", before the card one
// higher), swapping places with the gap. With "two redeals" each row may
// keep its run from the two while the rest is dealt again, twice.
#pragma once

#include "Card/solitaire/room/solremoval.h"

namespace sol {

class GapsHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
  // An undo swaps cards back in place: nothing is laid on a row then.
  void AddCard(SolCard* card) override;
  int GetNextPriority() override { return Size() == 0 ? 5 : 2 * Size() + 5; }
};

class Gaps : public RemovalGame {
 public:
  static constexpr int ROWS = 4;
  static constexpr int COLUMNS = 13;
  static constexpr int GAP_MARK_PRIORITY = 5;
  static constexpr int BUTTON_X = 353;
  static constexpr int BUTTON_Y = 505;
  static constexpr int WON = 48;

  ~Gaps() override;

  void ApplyOptions() override;
  void CreateExtras() override;
  void PrepareDeck() override;
  bool IsDealDone(SolHand*) override { return GetHand(ROWS - 1)->Size() == COLUMNS; }
  int GetNextDealHand(int index) override { return index >= ROWS - 1 ? 0 : index + 1; }
  bool IsUndoUnavailable() override;
  bool HasMovesLeft() override;
  void Undo() override;
  void RefreshHands() override;
  bool IsWon() override;
  bool IsPlayable(SolCard* card) override;
  int GetScore() override;
  void Redeal() override;
  bool IsRedealButtonShown() override;
  void HideRedealButton() override;

  static bool IsGap(const SolCard* card) { return card && card->GetRank() == 1; }
  // Would the card fit the gap?
  bool CanPlace(const SolCard* card, const SolCard* gap);
  bool CanPlaceInGap(const SolCard* gap) { return CanPlace(selectedCard, gap); }
  // The chosen card and the gap change places: one undo step.
  void PlaceInGap(SolCard* gap);
  ReDealButton* GetRedealButton() const { return redealButton; }

  bool playHigher = false;
  bool twoRedeals = false;

 protected:
  std::vector<OpenPileSpec> Layout() override;
  OpenFan Fan() override { return {17, 50, true, true}; }
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new GapsHand(spec, fan); }
  std::vector<bool> DealOptions() override { return {}; }
  bool SelectCard(SolCard* card) override;
  void AfterSelect() override { UpdateHighlights(); }
  int ChoiceMarkPriority(SolCard* card) override { return card->GetPriority() + 1; }
  void SaveCounters(SolGameRecord& record) override;
  void RestoreCounters(const SolGameRecord& record) override;
  // Gaps has no discard pile.
  SolHand* Discarded() override { return nullptr; }

 private:
  // An ace shows the blank gap card, any other card its own face.
  static void ShowAsGapOrFace(SolCard* card);
  void ShowRedealButton(bool shown);

  ReDealButton* redealButton = nullptr;
};

}  // namespace sol
