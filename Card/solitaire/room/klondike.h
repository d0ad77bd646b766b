// Klondike, solitaire variant 21: seven columns built down in alternating
// colours, four foundations built up in suit from the ace, and 24 cards in
// the stock turned onto one waste pile. Four game types (flip three, flip
// one, flip one with one reset, money), a running money amount, limited
// stock resets, and an offer to finish the game once every card lies face
// up.
#pragma once

#include <array>
#include <cstdint>

#include "Card/solitaire/room/solgame.h"
#include "Card/solitaire/room/solhand.h"

class kivView;
class kivText;

namespace sol {

class StockResetButton;

class KlonHand : public SolHand {
 public:
  void SetUpHand(int index) override;
  // Only the waste's top card leaves the waste.
  bool CanAccept(SolCard* card) override;
  void AdvanceFan() override;
  void BackUpFan() override;
  int GetNextPriority() override;
  // Turning three at a time, the waste shows its top three cards fanned to
  // the right, the last turned on top, the earlier ones stacked under them.
  void RefreshTop(int count) override;
};

class Klondike : public Solitaire_Game {
 public:
  static constexpr int TABLEAU = 7;
  static constexpr int FIRST_FOUNDATION = 7;
  static constexpr int WASTE = 11;
  static constexpr int PILES = 12;
  static constexpr int RECORD_SIZE = 1688;
  static constexpr int32_t MONEY_PICTURE_ID = 1000011;
  static constexpr int32_t MONEY_TEXT_ID = 1000012;
  static constexpr int32_t MONEY_VIEW = 3101000;
  static constexpr int32_t RESET_BUTTON_VIEW = 1030;
  // The stock and the waste beside it stand whole above the menu bar.
  static constexpr int STOCK_X = 316;
  static constexpr int STOCK_Y = 440;
  static constexpr int WASTE_Y = STOCK_Y - 4;
  enum GameType { FLIP_THREE = 0, FLIP_ONE = 1, FLIP_ONE_ONCE = 2, MONEY = 3 };

  Klondike();
  ~Klondike() override;

  void ApplyOptions() override;
  void CreateHands() override;
  SolHand* GetStockHand() override;
  int GetFirstDealHand() override;
  bool IsDealDone(SolHand* hand) override;
  int GetNextDealHand(int index) override;
  void StartPlay() override;
  void AfterMove() override;
  int GetSnapshotSize() override { return RECORD_SIZE; }
  // Writes the 1688-byte record.
  void SaveSnapshot(void* record) override;
  // Reads a record that has passed the record check; nothing else is
  // restored.
  void RestoreSnapshot(void* record) override;
  // A stock reset comes back in one step, its cards in their old order,
  // and gives the reset back.
  void Undo() override;
  SolHand* GetHand(int index) override;
  bool HasMovesLeft() override;
  void RefreshHands() override;
  bool IsWon() override { return score == 52; }
  bool CanUseStock() override;
  bool CanClaim() override;
  void ShowStockResetButton() override;
  void HideStockResetButton() override;
  SolSearchState* CreateSearchState() override;
  int GetSearchDifficulty() override { return GetGameType() == FLIP_ONE ? 1 : 0; }

  int GetGameType() const;
  int CountFoundationCards();
  // 5 a card on the foundations, less 52.
  int MoneyAmount();
  void UpdateMoneyText();
  bool IsUsefulMove(SolCard* card, SolHand* hand, int index);
  // Moves every remaining tableau card to the foundations at once.
  void FinishGame();
  // Cards left to turn from the stock.
  int StockCardsLeft() const;
  StockResetButton* GetResetButton() const { return resetButton; }
  kivText* GetMoneyText() const { return moneyText; }

  bool flipThree = false;
  bool flipOne = false;
  bool flipOneOnce = false;
  bool money = false;

 private:
  // The card fits the foundation: an ace on an empty one, else the next
  // rank of its suit.
  static bool FitsFoundation(const SolCard* card, const SolHand* foundation);
  bool FitsAnyFoundation(const SolCard* card);
  static bool FitsColumn(const SolCard* card, const SolHand* column);
  bool ColumnMoveLeft(int from, int to);
  void AskClaim();

  std::array<KlonHand*, PILES> hands{};
  int dealPass = 0;
  StockResetButton* resetButton = nullptr;
  kivView* moneyPicture = nullptr;
  kivText* moneyText = nullptr;
};

}  // namespace sol
