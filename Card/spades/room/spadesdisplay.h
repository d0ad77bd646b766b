// The Spades table: the four seats with their figures, plaques and hands,
// the card each seat has on the trick, the score panel of the two teams, the
// dealer marker, the spades-broken sign, the review and end-replay buttons
// and the area a card is dropped into, all drawn from the live record. It
// turns the person's clicks and drops on a hand card into plays, owns the
// bid controls and the two standings dialogs, and the animations of
// spadesscripts.cpp move its cards.
#pragma once

#include <cstdint>

#include "Card/card.h"
#include "Card/cardtrickdeal.h"
#include "Card/carddisplay.h"
#include "Card/cardtabledisplay.h"
#include "Card/cardtricktable.h"
#include "kivlib/kivobject.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/geometry.h"

class SpadesReviewTricksDialog;
class SpadesStandingsDialog;
class kivButton;
class kivRect;
class kivText;
class kivView;

// The table's buttons (OnButton): 0 nil or double nil, 1 to 13 the number
// bids, then show hand, review the last trick and end the replay.
constexpr int SPADES_BUTTON_NIL = 0;
constexpr int SPADES_BUTTON_SHOW_HAND = 100;
constexpr int SPADES_BUTTON_REVIEW = 103;
constexpr int SPADES_BUTTON_END_REPLAY = 104;

// ShowInvalidPlay's reason for a move the lesson does not ask for.
constexpr int SPADES_INVALID_TUTORIAL = 3;

// Pictures of the table.
constexpr int32_t SPADES_BROKEN_VIEW = 3104000;
constexpr int32_t SPADES_NUMBER_BUTTON_VIEW = 3100010;
constexpr int32_t SPADES_BID_PANEL_VIEW = 3100262;
constexpr int32_t SPADES_BID_BUTTON_VIEW = 3300223;
constexpr int32_t SPADES_SCORE_PANEL_VIEW = 3100020;

class SpadesCardDisplay : public CardDisplay {
 public:
  explicit SpadesCardDisplay(int owner) : CardDisplay(owner) {}

  // Only the person's card, on the person's turn to play, while nothing
  // moves.
  bool CanPlay() override;
  void OnClick() override;
  void OnDrop() override;
  static bool IsInsideDropArea(int x, int y, int width, int height);

 private:
  // A legal card: played, unless the lesson asks for another.
  void Play();
};

class SpadesPlayerDisplay : public kivObject {
 public:
  void Init(int seat);
  void Refresh();
  // The bid and tricks on the seat's plaque.
  void RefreshPlaque();
  void StopMotions() { m_oCards.StopMotions(); }

  SpadesCardDisplay* GetHandCard(int k) const { return m_oCards.GetHandCard(k); }
  SpadesCardDisplay* GetTrickCard() const { return m_oCards.trick; }
  // The shown hand card of the card, or null.
  SpadesCardDisplay* FindHandCard(CardCode card) const { return m_oCards.FindHandCard(card); }
  bool IsFaceUp() const { return m_bFaceUp; }

 private:
  void PlaceCharacter();

  int m_nSeat = 0;
  bool m_bFaceUp = false;
  TrickSeatCards<SpadesCardDisplay> m_oCards;
};

// The names and scores of the two teams in the top left corner.
class SpadesScoreDisplay : public kivObject {
 public:
  void Init();
  void Refresh();
  kivText* GetNames(int team) const { return team == 0 || team == 1 ? m_apNames[team] : nullptr; }
  kivText* GetScore(int team) const { return team == 0 || team == 1 ? m_apScores[team] : nullptr; }

 private:
  kivView* m_poPanel = nullptr;
  kivText* m_apNames[2] = {};
  kivText* m_apScores[2] = {};
};

// The person's bid controls on the main plane.
class SpadesBidDisplay : public kivObject {
 public:
  void Init();
  // For the current bidder: double nil and show hand while it has not
  // looked at its hand, nil and the numbers once it has.
  void Show();
  void Hide();
  bool IsShown() const { return m_bShown; }
  kivView* GetPanel() const { return m_poPanel; }
  kivButton* GetNumberButton(int bid) const { return bid >= 1 && bid <= 13 ? m_apNumbers[bid - 1] : nullptr; }
  kivButton* GetShowHandButton() const { return m_poShowHand; }
  kivButton* GetNilButton() const { return m_poNil; }

 private:
  kivView* m_poPanel = nullptr;
  kivButton* m_apNumbers[13] = {};
  kivButton* m_poShowHand = nullptr;
  kivButton* m_poNil = nullptr;
  kivText* m_poTitle = nullptr;
  bool m_bShown = false;
};

class SpadesDisplay : public kivObject {
 public:
  ~SpadesDisplay() override;

  void Init();
  void Refresh();
  void RefreshPlaques();
  void ShowBidControls();
  void HideBidControls();
  // The standings of the hand (of the replayed hand during a replay).
  void ShowStandings();
  void HideStandings();
  // Stops every animation and speech: the table stands still at once.
  void StopActivity();
  void OnButton(int id);
  // The end of a replay: the real hand back with its standings and the
  // review at the trick it showed.
  void ShowHandAfterReplay();
  void OnTutorialButton(int id);
  // The message of a move refused: by the rules (1 spades not broken, 2
  // must follow suit) or by the lesson (SPADES_INVALID_TUTORIAL: what it
  // awaits).
  void ShowInvalidPlay(int reason);

  // The lesson (spadesdisplaytutorial.cpp). Each row rebuilds the table for
  // its step from nothing: the lesson's characters, the deal, the bids and
  // the cards up to the step; lesson 5 shows the standings, which take no
  // input while the tutor speaks of them.
  void SetUpTutorialStep(int lesson, int step);
  // The step's action: the deal, a bid with its remark, a card, a sweep, a
  // line of a player; each cues the tutorial on when it ends.
  void RunTutorialAction(int lesson, int step);
  // The person's move the lesson waits for now (0: none).
  void SetTutorialWaitStep(int lesson, int step) { (void)lesson, m_nTutorialWaitStep = step; }
  int GetTutorialWaitStep() const { return m_nTutorialWaitStep; }
  void GetTutorialPointers(int lesson, int step, int nextStep, int32_t* out);
  // Whether the lesson lets South bid value (a bid) or play value (a card)
  // now.
  bool IsTutorialPlayAllowed(int seat, int value);
  bool IsTutorialTricksLesson() const;
  // The lesson's deal is being dealt: it deals the prepared hands.
  bool IsTutorialDealing() const;
  // The standings take input again once the lesson is over.
  void ClearTutorialMark();

  static kivPoint GetCharacterPosition(int position);
  // Where a seat's figure stands: the person at the bottom beside the hand,
  // everyone else at their position's place.
  static kivPoint GetFigurePosition(int seat, int position);
  static kivPoint GetPlayedCardPosition(int position);
  static kivPoint GetHandCardPosition(int position, int n, int handSize, bool faceUp, bool reverse);
  static int GetHandCardOrder(int position, int n, int handSize, bool faceUp, bool reverse);

  SpadesPlayerDisplay* GetPlayer(int seat) const { return seat >= 0 && seat < 4 ? m_apPlayers[seat] : nullptr; }
  SpadesScoreDisplay* GetScoreDisplay() const { return m_poScore; }
  SpadesBidDisplay* GetBidDisplay() const { return m_poBid; }
  SpadesStandingsDialog* GetStandings() const { return m_poStandings; }
  SpadesStandingsDialog* GetReplayStandings() const { return m_poReplayStandings; }
  SpadesReviewTricksDialog* GetReviewDialog() const { return m_poReview; }
  kivView* GetBrokenView() const { return m_poBrokenView; }
  kivButton* GetReviewButton() const { return m_oControls.GetReviewButton(); }
  kivButton* GetEndReplayButton() const { return m_oControls.GetEndReplayButton(); }
  bool GetShowAllHands() const { return m_bShowAllHands; }

 private:
  SpadesPlayerDisplay* m_apPlayers[4] = {};
  SpadesScoreDisplay* m_poScore = nullptr;
  SpadesBidDisplay* m_poBid = nullptr;
  kivView* m_poBrokenView = nullptr;
  SpadesStandingsDialog* m_poStandings = nullptr;
  SpadesStandingsDialog* m_poReplayStandings = nullptr;
  SpadesReviewTricksDialog* m_poReview = nullptr;
  TrickTableControls m_oControls;
  bool m_bShowAllHands = false;
  int m_nTutorialWaitStep = 0;
};

// The deal: a fresh deck, a card at a time from the dealer's left, flying
// above game speed 4; the hands sorted and the long suits marked at its end.
class SpadesDealScript : public TrickDealScript<SpadesCardDisplay> {
 public:
  SpadesDealScript();
  ~SpadesDealScript() override;
  void DoState() override;

 private:
  LogicalDeck* m_poDeck = nullptr;
};

// A card moves from the hand to the trick, then is played into the state.
class SpadesPlayCardScript : public CardPlayScript<SpadesCardDisplay> {
 public:
  using CardPlayScript::CardPlayScript;
  void DoState() override;
};

// The trick's four cards move to the winner.
class SpadesSweepCardsScript : public CardSweepScript {
 public:
  using CardSweepScript::CardSweepScript;
  void DoState() override;
};
