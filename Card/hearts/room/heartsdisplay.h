// The Hearts table: the four hands, the card each seat has on the table, the
// cards put aside for passing, the person's pass panel, the hearts-broken
// sign, the dealer marker, the scores on the plaques and the two table
// buttons, all drawn from the live record. It turns the person's clicks and
// drags on cards into passes and plays and owns the table's animations (deal,
// play a card, sweep a trick, the pass exchange), which run as children of
// the room script and cue it when they end.
#pragma once

#include "Card/card.h"
#include "Card/cardtrickdeal.h"
#include "Card/carddisplay.h"
#include "Card/cardtabledisplay.h"
#include "Card/cardtricktable.h"
#include "kivlib/kivobject.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/geometry.h"

class HeartsReviewTricksDialog;
class HeartsStandingsDialog;
class kivButton;
class kivPlane;
class kivRect;
class kivText;
class kivView;

constexpr int HEARTS_TABLE_SEATS = 4;

// The table's buttons (DoCommand).
constexpr int HEARTS_COMMAND_REVIEW = 1;
constexpr int HEARTS_COMMAND_PASS_OK = 3;
constexpr int HEARTS_COMMAND_END_REPLAY = 5;

// The lesson's own reasons for refusing a card (after the rules' 1-5).
constexpr int HEARTS_TUTORIAL_WRONG_CARD = 6;
constexpr int HEARTS_TUTORIAL_WRONG_PASS = 7;

// Pictures and sounds of the table.
constexpr int32_t HEARTS_BROKEN_SIGN_VIEW = 3103000;
constexpr int32_t HEARTS_PASS_PANEL_VIEW = 3100013;
constexpr int HEARTS_SOUND_SHUFFLE = 4001;
constexpr int HEARTS_SOUND_CARD = 4002;
constexpr int HEARTS_SOUND_PASS = 4014;
constexpr int HEARTS_SOUND_SWEEP = 4016;
constexpr int HEARTS_SOUND_PLAY = 4020;
constexpr int HEARTS_SOUND_QUEEN = 4026;
constexpr int HEARTS_SOUND_BROKEN = 3100000;

class HeartsCardDisplay : public CardDisplay {
 public:
  // On the given plane, or on the shell's main plane.
  explicit HeartsCardDisplay(int owner, kivPlane* plane = nullptr) : CardDisplay(owner, plane) {}

  bool CanPlay() override;
  void OnClick() override;
  // A release where the press was is a click; otherwise the card was dragged.
  void OnDrop() override;

  // Whether a card at (x, y) lies wholly inside the drop area.
  bool IsInsideDropArea(int x, int y) const;
};

class HeartsPlayerDisplay : public kivObject {
 public:
  ~HeartsPlayerDisplay() override;
  void Init(int seat);
  void Refresh();

  HeartsCardDisplay* GetHandCard(int k) const { return m_oCards.GetHandCard(k); }
  HeartsCardDisplay* GetTrickCard() const { return m_oCards.trick; }
  HeartsCardDisplay* GetPassCard(int j) const { return j >= 0 && j < 3 ? m_apPassCards[j] : nullptr; }
  // The hand display showing the card, or null.
  HeartsCardDisplay* FindHandCard(CardCode card) const { return m_oCards.FindHandCard(card); }
  void StopMotions();

 private:
  // The seat's figure at its place, the person's below the cards.
  void PlaceCharacter();

  int m_nSeat = 0;
  TrickSeatCards<HeartsCardDisplay> m_oCards;
  HeartsCardDisplay* m_apPassCards[3] = {};
};

class HeartsPassDisplay : public kivObject {
 public:
  ~HeartsPassDisplay() override;
  void Init();
  void Show();
  void UpdateTitle();
  void Hide();
  void StopMotions();

  kivButton* GetOkButton() const { return m_poOkButton; }
  bool IsShown() const { return m_bShown; }

 private:
  kivView* m_poPanel = nullptr;
  kivText* m_poTitle = nullptr;
  kivButton* m_poOkButton = nullptr;
  HeartsCardDisplay* m_apCards[3] = {};
  bool m_bShown = false;
};

class HeartsDisplay : public kivObject {
 public:
  ~HeartsDisplay() override;

  void Init();
  void Refresh();
  void ShowPassPanel();
  void HidePassPanel();
  // The standings of the hand: those of the replayed hand while a replay
  // runs, else those of the live game.
  void ShowStandings();
  void HideStandings();
  // The live record is back after a replay: its standings again, and the
  // whole hand's review at the trick the replay started from.
  void ShowHandResultsAfterReplay();
  // Closes the standings and the review (a new or restored game).
  void HideDialogs();
  void StopAnimations();
  void DoCommand(int id);
  // The message of a card that may not be played (the rules' reason, 1-5;
  // 6 not the card the lesson wants, 7 not a card the lesson passes),
  // closed with its OK button.
  void ShowInvalidPlay(int reason);

  // The tutorial (heartsdisplaytutorial.cpp). Rebuilds the table as the
  // lesson shows it at the step, whatever was shown before.
  void SetUpTutorialStep(int topic, int step);
  // Runs the step's action on the table: a play, a sweep, the deal, the
  // exchange; its end moves the lesson on.
  void RunTutorialAction(int topic, int step);
  // The player is to make the step's move.
  void SetTutorialInput(int topic, int step);
  // Whether the lesson accepts the card from the seat now.
  bool IsTutorialCard(int seat, CardCode card);
  // Up to 32 pointers {x, y, kind} for the step.
  void GetTutorialPointers(int topic, int step, int nextStep, int32_t* out);
  // The seat's character says a line of the situation; the room script
  // goes on when it ends.
  void SpeakLine(int seat, int situation);
  void EndTutorial();

  static kivPoint GetSeatPosition(int position);
  // Where a seat's figure stands: the person at the bottom beside the hand,
  // everyone else at their seat's place.
  static kivPoint GetFigurePosition(int seat);
  static kivPoint GetTrickCardPosition(int position);
  static kivPoint GetPassedCardPosition(int position, int j);
  static kivPoint GetHandCardPosition(int position, int n, int handSize, bool faceUp, bool flip);
  static int GetHandCardPriority(int position, int n, int handSize, bool faceUp);

  HeartsPlayerDisplay* GetPlayer(int seat) const { return seat >= 0 && seat < 4 ? m_apPlayers[seat] : nullptr; }
  HeartsPassDisplay* GetPassDisplay() const { return m_poPassDisplay; }
  kivView* GetHeartsBrokenView() const { return m_poHeartsBrokenView; }
  kivButton* GetReviewButton() const { return m_oControls.GetReviewButton(); }
  kivButton* GetEndReplayButton() const { return m_oControls.GetEndReplayButton(); }
  HeartsStandingsDialog* GetHandResults() const { return m_poHandResults; }
  HeartsStandingsDialog* GetReplayResults() const { return m_poReplayResults; }
  HeartsReviewTricksDialog* GetReviewDialog() const { return m_poReviewDialog; }
  bool GetShowAllHands() const { return m_bShowAllHands; }
  int GetTutorialInput() const { return m_nTutorialInput; }
  const CardTablePreload& GetPreload() const { return m_oPreload; }

 private:
  HeartsPlayerDisplay* m_apPlayers[4] = {};
  HeartsPassDisplay* m_poPassDisplay = nullptr;
  kivView* m_poHeartsBrokenView = nullptr;
  HeartsStandingsDialog* m_poHandResults = nullptr;
  HeartsStandingsDialog* m_poReplayResults = nullptr;
  HeartsReviewTricksDialog* m_poReviewDialog = nullptr;
  TrickTableControls m_oControls;
  int m_nTutorialInput = 0;
  bool m_bShowAllHands = false;
  CardTablePreload m_oPreload;
};

// The deal: a card flies from the dealer to each seat in turn (at a deal
// speed above 0), then the game deals the shuffled pack.
class HeartsDealScript : public TrickDealScript<HeartsCardDisplay> {
 public:
  void DoState() override;
};

class HeartsPlayCardScript : public CardPlayScript<HeartsCardDisplay> {
 public:
  using CardPlayScript::CardPlayScript;
  void DoState() override;
};

class HeartsSweepCardsScript : public CardSweepScript {
 public:
  using CardSweepScript::CardSweepScript;
  void DoState() override;
};

// The exchange of the passed cards: the put-aside cards fly to the seat they
// go to, then the game hands them over.
class HeartsPassScript : public kivScript {
 public:
  void DoState() override;
};

extern HeartsDisplay* heartsDisplay;
