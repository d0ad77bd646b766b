// The Pinochle table as the person sees it: a picture for each card of the
// pack (80 at most), kept in step with the game's cards (place, height, face,
// turn, the selection frame), the flying cards whose arrival cues the room
// script, the score board with the bid frames, the trump indicator and its
// caption, the two-hand stock, the review and replay buttons and the hidden
// play areas. The person's mouse on a card goes to the game's card input.
#pragma once

#include <string>

#include "Card/carddisplay.h"
#include "Card/pinochle/pinochlegame.h"
#include "kivlib/kivobject.h"

class PinHumanBiddingDialog;
class PinMeldDialog;
class PinTrumpDialog;
class PinochleCard;
class PinochleGame;
class kivButton;
class kivRect;
class kivText;
class kivView;

constexpr int PINOCHLE_MAX_CARDS = 80;
constexpr int32_t PINOCHLE_SELECTION_VIEW = 3112001;
// The suits' buttons, the trump dialog's and the trump indicator: clubs,
// diamonds, hearts, spades (+ suit - 1), the red suits drawn in red.
constexpr int32_t PINOCHLE_TRUMP_VIEW = 3112010;
constexpr int32_t PINOCHLE_TRUMP_CAPTION_VIEW = 3112004;
constexpr int32_t PINOCHLE_SCORE_VIEW = 3100020;
constexpr int PINOCHLE_REVIEW_BUTTON = 100;
constexpr int PINOCHLE_REPLAY_BUTTON = 101;
// The menu item that reviews the last trick, offered with the review button.
constexpr int PINOCHLE_REVIEW_MENU_ITEM = 100054;

class PinochleCardDisplay : public CardDisplay {
 public:
  explicit PinochleCardDisplay(int index);
  ~PinochleCardDisplay() override;

  bool CanPlay() override;
  void LeftMouseDown(kivEvent& event) override;
  void RightMouseDown(kivEvent& event) override;
  void LeftMouseUp(kivEvent& event) override;
  void MouseMove(kivEvent& event) override;

  // The game's card this picture shows (the deck's card of its index).
  PinochleCard* GetGameCard() const;
  int GetIndex() const { return m_nIndex; }
  // The selection frame over the picture, turned for the side seats.
  void ShowSelection(bool on, int cel, int priority);
  kivView* GetSelection() const { return m_poSelection; }

 private:
  bool Send(kivEvent& event, int kind);

  int m_nIndex;
  kivView* m_poSelection = nullptr;
};

class PinochleTable : public kivObject {
 public:
  PinochleTable();
  ~PinochleTable() override;
  PinochleTable(const PinochleTable&) = delete;
  PinochleTable& operator=(const PinochleTable&) = delete;

  // Every picture follows its card and the game's table flags. A card the
  // game set moving flies to its place; when it arrives the card is no
  // longer moving and the room script is cued.
  void Sync();
  void StopMotions();
  // Where a card's picture stands: at the card's place, or, chosen for a
  // meld (or shown as part of one) in its owner's hand, raised out of the
  // hand toward the middle of the table, as the meld box's words say.
  static PinochleSpot GetShownPlace(const PinochleCard& card);
  // After new card fronts or backs.
  void RefreshCards();
  void ShowButton(int id, bool show);

  // The person's dialogs: the bidding dialog is made once and hidden
  // between turns; a trump dialog is made for each decision and disposed
  // once a suit is accepted; the meld box is made once.
  void OpenBidding();
  void HideBidding();
  void OpenTrump(const char* promptSid);
  void CloseTrump();
  void ShowMeldBox(bool shown);
  PinHumanBiddingDialog* GetBiddingDialog() const { return m_poBidding; }
  PinTrumpDialog* GetTrumpDialog() const { return m_poTrumpDialog; }
  PinMeldDialog* GetMeldBox() const { return m_poMeldBox; }

  PinochleCardDisplay* GetCardDisplay(int index) const {
    return index >= 0 && index < PINOCHLE_MAX_CARDS ? m_apCards[index] : nullptr;
  }
  PinochleCardDisplay* FindCardDisplay(const PinochleCard* card) const;
  StockDisplay* GetStock() const { return m_poStock; }
  kivView* GetTrumpIndicator() const { return m_poTrump; }
  kivView* GetTrumpCaption() const { return m_poCaption; }
  kivView* GetScoreBoard() const { return m_poScore; }
  kivText* GetTeamName(int team) const { return team == 0 || team == 1 ? m_apNames[team] : nullptr; }
  kivText* GetTeamTotal(int team) const { return team == 0 || team == 1 ? m_apTotals[team] : nullptr; }
  kivRect* GetNameFrame() const { return m_poNameFrame; }
  kivRect* GetTotalFrame() const { return m_poTotalFrame; }
  kivText* GetBidAmount() const { return m_poBidAmount; }
  kivButton* GetReviewButton() const { return m_poReviewButton; }
  kivButton* GetReplayButton() const { return m_poReplayButton; }

 private:
  void SyncCards(PinochleGame& game);
  void SyncScoreBoard(PinochleGame& game);
  void SyncTrumpAndStock(PinochleGame& game);

  PinochleCardDisplay* m_apCards[PINOCHLE_MAX_CARDS] = {};
  StockDisplay* m_poStock = nullptr;
  int m_nStockCount = -1;
  kivView* m_poTrump = nullptr;
  kivView* m_poCaption = nullptr;
  kivView* m_poScore = nullptr;
  kivText* m_apNames[2] = {};
  // The partners' names the labels were last given.
  std::string m_aShownNames[2][2];
  kivText* m_apTotals[2] = {};
  kivRect* m_poNameFrame = nullptr;
  kivRect* m_poTotalFrame = nullptr;
  kivText* m_poBidAmount = nullptr;
  kivButton* m_poReviewButton = nullptr;
  kivButton* m_poReplayButton = nullptr;
  PinHumanBiddingDialog* m_poBidding = nullptr;
  PinTrumpDialog* m_poTrumpDialog = nullptr;
  PinMeldDialog* m_poMeldBox = nullptr;
};
