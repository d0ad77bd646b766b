// The trick review: the tricks of the hand one at a time, either only the
// last complete trick (the table's review button and the menu) or the whole
// hand with every seat's cards, the passed cards and a button that replays
// the hand from the shown trick.
#pragma once

#include "Card/hearts/room/heartsdisplay.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivobject.h"

class HeartsReviewTricksDialog;
class kivRect;
class kivText;
class kivView;

// A card of the review: a click (or a press and release) on a hand card
// moves the review to the trick in which it was played.
class HeartsReviewTricksCardDisplay : public HeartsCardDisplay {
 public:
  HeartsReviewTricksCardDisplay(int owner, kivPlane* plane) : HeartsCardDisplay(owner, plane) {}
  bool CanPlay() override { return true; }
  void OnClick() override;
  void OnDrop() override;
};

// Shows the passed cards while it is held down.
class HeartsShowPassButton : public kivButton {
 public:
  void LeftMouseDown(kivEvent& event) override;
  void LeftMouseUp(kivEvent& event) override;
};

// One seat of the review: its passed cards, its hand with a shade over each
// card already played, its card of the shown trick, its name and the points
// of that card.
class HeartsReviewTricksPlayer : public kivObject {
 public:
  ~HeartsReviewTricksPlayer() override;
  void Init(int seat, HeartsReviewTricksDialog* dialog);
  void Update(bool lastTrickOnly, int t, bool showPass);
  void ShowPassedCards();
  void HidePassedCards();

  HeartsReviewTricksCardDisplay* GetHandCard(int i) const { return i >= 0 && i < 13 ? m_apHand[i] : nullptr; }
  HeartsReviewTricksCardDisplay* GetPassedCard(int i) const { return i >= 0 && i < 3 ? m_apPassed[i] : nullptr; }
  HeartsReviewTricksCardDisplay* GetTrickCard() const { return m_poTrickCard; }
  kivView* GetShade(int i) const { return i >= 0 && i < 13 ? m_apShades[i] : nullptr; }
  kivText* GetNameText() const { return m_poNameText; }
  kivText* GetPointsText() const { return m_poPointsText; }
  // The shade over the hand card showing the card, or null.
  kivView* FindShade(CardCode card) const;

  // Where the seat's items stand in the dialog.
  static kivPoint GetHandPoint(int seat);
  static kivPoint GetTrickPoint(int seat, bool lastTrickOnly);
  static kivPoint GetNamePoint(int seat, bool lastTrickOnly);
  static kivPoint GetPassedPoint(int seat);
  // The step from one card to the next along the seat's hand.
  static kivPoint GetStep(int seat);

 private:
  // Cards in the order they are laid out from the seat's base.
  void OrderForDisplay(CardCode* cards, int count) const;

  HeartsReviewTricksCardDisplay* m_apPassed[3] = {};
  HeartsReviewTricksCardDisplay* m_apHand[13] = {};
  kivView* m_apShades[13] = {};
  HeartsReviewTricksCardDisplay* m_poTrickCard = nullptr;
  kivView* m_poNamePlate = nullptr;
  kivText* m_poNameText = nullptr;
  kivView* m_poPointsPlate = nullptr;
  kivText* m_poPointsText = nullptr;
  int m_nSeat = 0;
};

class HeartsReviewTricksDialog : public kivDialogBox {
 public:
  static constexpr int ID_DONE = 1;
  static constexpr int ID_PREVIOUS = 2;
  static constexpr int ID_NEXT = 3;
  static constexpr int ID_REPLAY = 4;
  static constexpr int ID_TABLE = 10;
  static constexpr int ID_LEADER_SIGN = 11;
  static constexpr int ID_WINNER_SIGN = 12;

  HeartsReviewTricksDialog();
  ~HeartsReviewTricksDialog() override;

  void Init() override;
  void Open(bool lastTrickOnly, bool keepTrick);
  void Update(bool showPass);
  void ButtonClicked(int id) override;
  void HandleEvent(kivEvent& event) override;

  // The trick shown now.
  int GetShownTrick() const { return m_bLastTrickOnly ? m_nLastTrick : m_nReviewTrick; }
  void SetReviewTrick(int t) { m_nReviewTrick = t; }
  int GetReviewTrick() const { return m_nReviewTrick; }
  bool IsLastTrickOnly() const { return m_bLastTrickOnly; }
  HeartsReviewTricksPlayer* GetPlayer(int seat) const { return seat >= 0 && seat < 4 ? m_apPlayers[seat] : nullptr; }
  HeartsShowPassButton* GetShowPassButton() const { return m_poShowPass; }
  kivText* GetTrickNumberText() const { return m_poTrickNumber; }
  kivText* GetHistoryText() const { return m_poHistory; }
  kivText* GetPassText() const { return m_poPassText; }
  kivText* GetBalloon() const { return m_poBalloon; }

 private:
  void PlaceSign(kivView* sign, int seat, bool belowLeader);

  kivButton* m_poDone = nullptr;
  kivButton* m_poReplay = nullptr;
  kivText* m_poBalloon = nullptr;
  kivRect* m_poBalloonFrame = nullptr;
  kivButton* m_poPrevious = nullptr;
  kivButton* m_poNext = nullptr;
  HeartsShowPassButton* m_poShowPass = nullptr;
  kivText* m_poTitleText = nullptr;
  kivText* m_poTrickNumber = nullptr;
  kivText* m_poHistory = nullptr;
  kivText* m_poPassText = nullptr;
  kivView* m_poTable = nullptr;
  kivView* m_poLeaderSign = nullptr;
  kivView* m_poWinnerSign = nullptr;
  kivRect* m_apRules[2][2] = {};
  HeartsReviewTricksPlayer* m_apPlayers[4] = {};
  bool m_bLastTrickOnly = true;
  int m_nReviewTrick = 1;
  int m_nLastTrick = 1;
};
