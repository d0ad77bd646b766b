// The trick review: either only the last complete trick (the table's
// last-trick button and the menu) or the whole hand, every seat's cards as
// dealt with a mark on the ones already played, one trick at a time, with a
// button that replays the hand from the shown trick.
#pragma once

#include "Card/bridge/room/bridgedisplay.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivobject.h"

class BridgeReviewTricksDialog;
class kivButton;
class kivRect;
class kivText;
class kivView;

// A card of the review: a click (or a press and release) on a hand card
// moves the review to the trick in which it was played.
class BridgeReviewTricksCardDisplay : public BridgeCardDisplay {
 public:
  BridgeReviewTricksCardDisplay(int owner, kivPlane* plane) : BridgeCardDisplay(owner, plane) {}
  bool CanPlay() override { return true; }
  void OnClick() override;
  void OnDrop() override;
};

// One seat of the review: its hand as dealt with a mark over each card
// played before the shown trick, its card of that trick and its name.
class BridgeReviewTricksPlayer : public kivObject {
 public:
  ~BridgeReviewTricksPlayer() override;
  void Init(int seat, BridgeReviewTricksDialog* dialog);
  void Update(bool lastTrickOnly, int t);

  BridgeReviewTricksCardDisplay* GetHandCard(int i) const { return i >= 0 && i < 13 ? m_apCards[i] : nullptr; }
  BridgeReviewTricksCardDisplay* GetTrickCard() const { return m_poTrickCard; }
  kivView* GetPlayedMark(int i) const { return i >= 0 && i < 13 ? m_apMarks[i] : nullptr; }
  // The shown hand card with that face, or null.
  BridgeReviewTricksCardDisplay* FindHandCard(CardCode card) const;

  static kivPoint GetTrickPoint(int seat, bool lastTrickOnly);

 private:
  BridgeReviewTricksCardDisplay* m_apCards[13] = {};
  kivView* m_apMarks[13] = {};
  BridgeReviewTricksCardDisplay* m_poTrickCard = nullptr;
  kivView* m_poNamePlate = nullptr;
  kivText* m_poName = nullptr;
  int m_nSeat = 0;
};

class BridgeReviewTricksDialog : public kivDialogBox {
 public:
  static constexpr int ID_DONE = 1;
  static constexpr int ID_PREVIOUS = 2;
  static constexpr int ID_NEXT = 3;
  static constexpr int ID_REPLAY = 4;
  static constexpr int ID_REVIEW_AUCTION = 5;

  BridgeReviewTricksDialog() : kivDialogBox(true, nullptr) {}
  ~BridgeReviewTricksDialog() override;

  void Init() override;
  void Open(bool lastTrickOnly, bool keepTrick);
  void Update();
  void ButtonClicked(int id) override;
  void HandleEvent(kivEvent& event) override;

  int GetShownTrick() const { return m_bLastTrickOnly ? m_nLastTrick : m_nReviewTrick; }
  void SetReviewTrick(int t) { m_nReviewTrick = t; }
  bool IsLastTrickOnly() const { return m_bLastTrickOnly; }
  BridgeReviewTricksPlayer* GetPlayer(int seat) const { return seat >= 0 && seat < 4 ? m_apPlayers[seat] : nullptr; }
  kivButton* GetPreviousButton() const { return m_poPrevious; }
  kivButton* GetNextButton() const { return m_poNext; }
  kivButton* GetReplayButton() const { return m_poReplay; }
  kivText* GetTitleText() const { return m_poTitle; }
  kivText* GetInstructions() const { return m_poInstructions; }
  kivView* GetLeaderMark() const { return m_poLeaderMark; }
  kivView* GetWinnerMark() const { return m_poWinnerMark; }

 private:
  void PlaceMark(kivView* mark, int seat, bool belowLeader);

  kivButton* m_poDone = nullptr;
  kivButton* m_poReplay = nullptr;
  kivButton* m_poReviewAuction = nullptr;
  kivText* m_poInstructions = nullptr;
  kivRect* m_poInstructionsFrame = nullptr;
  kivButton* m_poPrevious = nullptr;
  kivButton* m_poNext = nullptr;
  kivText* m_poTitle = nullptr;
  kivText* m_poTrickLabel = nullptr;
  kivText* m_poTrickText = nullptr;
  kivView* m_poPanel = nullptr;
  kivView* m_poLeaderMark = nullptr;
  kivView* m_poWinnerMark = nullptr;
  kivRect* m_apRules[4] = {};  // a horizontal pair, then a vertical pair
  BridgeReviewTricksPlayer* m_apPlayers[4] = {};
  bool m_bLastTrickOnly = false;
  int m_nReviewTrick = 1;
  int m_nLastTrick = 1;
};
