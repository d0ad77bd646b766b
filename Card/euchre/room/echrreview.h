// The Euchre trick review: during play the last complete trick; after a hand
// the whole hand trick by trick, with every seat's five cards (a shade over
// those played before the shown trick), the dealer's discard or the turned
// card while a button is held, and Replay from the shown trick (or the
// bidding again). The hand's history comes from the game's checkpoints.
#pragma once

#include "Card/card.h"
#include "Card/carddisplay.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivobject.h"

class kivRect;
class kivText;
class kivView;

// A card of the review; one of a seat's hand jumps to the trick in which it
// was played.
class EuchreReviewTricksCardDisplay : public CardDisplay {
 public:
  EuchreReviewTricksCardDisplay(int owner, kivPlane* plane) : CardDisplay(owner, plane) {}
  bool CanPlay() override { return true; }
  void OnClick() override;
  void OnDrop() override;
};

// Shows the discard (or the turned card) while it is held down.
class EuchreShowDiscardTopCardButton : public kivButton {
 public:
  void LeftMouseDown(kivEvent& event) override;
  void LeftMouseUp(kivEvent& event) override;
};

// One seat of the review: its five cards with their shades, its card of the
// shown trick, its discard, and its name on a plate.
class EuchreReviewTricksPlayer : public kivObject {
 public:
  ~EuchreReviewTricksPlayer() override;
  void Setup(int seat, kivPlane* plane);
  void Refresh(bool lastTrickOnly, int t, bool showDiscard, bool showTopCard);

  EuchreReviewTricksCardDisplay* GetHandCard(int i) const { return i >= 0 && i < 5 ? m_apHand[i] : nullptr; }
  kivView* GetOverlay(int i) const { return i >= 0 && i < 5 ? m_apOverlays[i] : nullptr; }
  EuchreReviewTricksCardDisplay* GetTrickCard() const { return m_poTrickCard; }
  EuchreReviewTricksCardDisplay* GetDiscardCard() const { return m_poDiscardCard; }
  kivText* GetNameText() const { return m_poName; }
  // The hand display showing the card, or null.
  EuchreReviewTricksCardDisplay* FindHandCard(CardCode card) const;

  // Where the seat's cards stand in the review.
  static kivPoint GetTrickPoint(int seat, bool lastTrickOnly);

 private:
  EuchreReviewTricksCardDisplay* m_apHand[5] = {};
  kivView* m_apOverlays[5] = {};
  EuchreReviewTricksCardDisplay* m_poTrickCard = nullptr;
  EuchreReviewTricksCardDisplay* m_poDiscardCard = nullptr;
  kivView* m_poPlate = nullptr;
  kivText* m_poName = nullptr;
  int m_nSeat = 0;
};

class EuchreReviewTricksDialog : public kivDialogBox {
 public:
  static constexpr int ID_DONE = 1;
  static constexpr int ID_PREVIOUS = 2;
  static constexpr int ID_NEXT = 3;
  static constexpr int ID_REPLAY = 4;

  EuchreReviewTricksDialog() : kivDialogBox(true, nullptr) {}
  ~EuchreReviewTricksDialog() override;

  void Init() override;
  void Open(bool lastTrickOnly, bool keepTrick);
  void Refresh(bool showDiscard, bool showTopCard);
  void ButtonClicked(int id) override;
  void HandleEvent(kivEvent& event) override;

  int GetShownTrick() const { return m_bLastTrickOnly ? m_nLastTrick : m_nReviewTrick; }
  void JumpToTrick(int t);
  bool IsLastTrickOnly() const { return m_bLastTrickOnly; }
  EuchreReviewTricksPlayer* GetPlayer(int seat) const { return seat >= 0 && seat < 4 ? m_apPlayers[seat] : nullptr; }
  kivButton* GetDoneButton() const { return m_poDone; }
  kivButton* GetReplayButton() const { return m_poReplay; }
  kivButton* GetPreviousButton() const { return m_poPrevious; }
  kivButton* GetNextButton() const { return m_poNext; }
  EuchreShowDiscardTopCardButton* GetShowDiscardButton() const { return m_poShowDiscard; }
  kivText* GetDiscardLabel() const { return m_poDiscardLabel; }
  kivText* GetInstructions() const { return m_poInstructions; }
  kivText* GetHistoryText() const { return m_poHistory; }
  EuchreReviewTricksCardDisplay* GetCentreCard() const { return m_poCentreCard; }
  kivView* GetLeaderMarker() const { return m_poLeader; }
  kivView* GetWinnerMarker() const { return m_poWinner; }

 private:
  void PlaceMarker(kivView* marker, int seat, bool belowLeader);
  void ShowRules(int pair, bool show);

  kivButton* m_poDone = nullptr;
  kivButton* m_poReplay = nullptr;
  kivText* m_poInstructions = nullptr;
  kivRect* m_poInstructionsFrame = nullptr;
  kivButton* m_poPrevious = nullptr;
  kivButton* m_poNext = nullptr;
  EuchreShowDiscardTopCardButton* m_poShowDiscard = nullptr;
  kivText* m_poDiscardLabel = nullptr;
  kivText* m_poTitleText = nullptr;
  kivText* m_poTrickLabel = nullptr;
  kivText* m_poHistory = nullptr;
  kivView* m_poPanel = nullptr;
  kivView* m_poLeader = nullptr;
  kivView* m_poWinner = nullptr;
  // The horizontal rule and its shadow, the vertical rule and its shadow.
  kivRect* m_apRules[2][2] = {};
  EuchreReviewTricksCardDisplay* m_poCentreCard = nullptr;
  EuchreReviewTricksPlayer* m_apPlayers[4] = {};
  bool m_bLastTrickOnly = true;
  int m_nReviewTrick = 1;
  int m_nLastTrick = 1;
};
