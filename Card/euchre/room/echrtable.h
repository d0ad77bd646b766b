// The Euchre table as the person sees it: one picture for each of the 24
// cards, kept in step with the game's cards (place, height, face, shown),
// the kitty, the two table buttons and the moving cards. The person's mouse
// on a card goes to the game's own card input; while the dealer discards,
// a card dropped on the discard tray goes into it.
#pragma once

#include "Card/card.h"
#include "Card/carddisplay.h"
#include "Card/euchre/echrhooks.h"
#include "kivlib/kivobject.h"

class EuchreCard;
class DiscardTray;
class PassTakeOrAloneDialog;
class PickTrumpDialog;
class kivButton;
class EuchreScoreDisplay;
class ScoreBoard;
class EuchreStandingsDialog;
class EuchreReviewTricksDialog;

// The table's pictures are drawn this much higher than the game's card
// heights: over the table's own pictures and over every part of the person's
// figure (a made face reaches 48), under the opponents' figures (100).
constexpr int EUCHRE_CARD_PRIORITY_BASE = 50;

class EuchreCardDisplay : public CardDisplay {
 public:
  explicit EuchreCardDisplay(int index);

  bool CanPlay() override;
  void LeftMouseDown(kivEvent& event) override;
  void RightMouseDown(kivEvent& event) override;
  void LeftMouseUp(kivEvent& event) override;
  void MouseMove(kivEvent& event) override;

  // The game's card this picture shows.
  EuchreCard* GetGameCard() const;
  int GetIndex() const { return m_nIndex; }

 private:
  // Hands the event to the game, at a point inside the game's card (whose
  // box is a little smaller than the picture).
  bool Send(kivEvent& event, int type, bool right);

  int m_nIndex;
  bool m_bDragging = false;
};

class EuchreTable : public kivObject {
 public:
  EuchreTable();
  ~EuchreTable() override;
  EuchreTable(const EuchreTable&) = delete;
  EuchreTable& operator=(const EuchreTable&) = delete;

  // Every picture follows its card (a moving picture keeps its course).
  void Sync();
  // The card's picture flies to the point and cues the script on arrival.
  void MoveCard(EuchreCard* card, int x, int y, kivScript* cue);
  void StopMotions();
  // The person's card input has changed the tray: the marked card lies in
  // it, others go back to their hand places (the dragged one goes where
  // the game puts it).
  void SyncTray(const EuchreCard* dragged);

  void ShowKitty(CardCode top);
  void HideKitty();
  void ShowButton(int id, bool show);
  void OpenBidDialog(int kind);
  void CloseBidDialogs();
  void ShowTray(bool show);
  // After the new card fronts or backs: the pictures again.
  void RefreshCards();

  // The score: the corner panel, the board beside the makers (moved there
  // and refreshed), the standings after a hand and the trick review.
  void PlaceScoreBoard(int x, int y);
  void HideScoreBoard();
  // The corner panel, and the board while it shows.
  void RefreshScore();
  void ShowStandings();
  void DisposeStandings();
  void HideStandings();
  void OpenReview(bool lastTrickOnly, bool keepTrick);
  EuchreScoreDisplay* GetScoreDisplay() const { return m_poScoreDisplay; }
  ScoreBoard* GetScoreBoard() const { return m_poScoreBoard; }
  EuchreStandingsDialog* GetStandings() const { return m_poStandings; }
  EuchreReviewTricksDialog* GetReviewDialog() const { return m_poReview; }

  EuchreCardDisplay* GetCardDisplay(int index) const {
    return index >= 0 && index < 24 ? m_apCards[index] : nullptr;
  }
  EuchreCardDisplay* FindCardDisplay(const EuchreCard* card) const;
  StockDisplay* GetKitty() const { return m_poKitty; }
  kivButton* GetReviewButton() const { return m_poReviewButton; }
  kivButton* GetEndReplayButton() const { return m_poEndReplayButton; }
  DiscardTray* GetTray() const { return m_poTray; }
  PassTakeOrAloneDialog* GetPassTakeDialog() const { return m_poPassTake; }
  PickTrumpDialog* GetPickTrumpDialog() const { return m_poPickTrump; }
  // The buttons that close a dialog forget it here.
  void ForgetPassTakeDialog() { m_poPassTake = nullptr; }
  void ForgetPickTrumpDialog() { m_poPickTrump = nullptr; }

 private:
  EuchreCardDisplay* m_apCards[24] = {};
  StockDisplay* m_poKitty = nullptr;
  CardCode m_nKittyTop = EMPTY_CARD;
  kivButton* m_poReviewButton = nullptr;
  kivButton* m_poEndReplayButton = nullptr;
  DiscardTray* m_poTray = nullptr;
  PassTakeOrAloneDialog* m_poPassTake = nullptr;
  PickTrumpDialog* m_poPickTrump = nullptr;
  EuchreScoreDisplay* m_poScoreDisplay = nullptr;
  ScoreBoard* m_poScoreBoard = nullptr;
  EuchreStandingsDialog* m_poStandings = nullptr;
  EuchreReviewTricksDialog* m_poReview = nullptr;
};
