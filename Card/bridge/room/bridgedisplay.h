// The bridge table: the four hands (the dummy's face up once the opening
// lead is down), the card each seat has played to the trick, the dealer's
// marker, the direction badges and the dummy's plaque line, the last-trick
// and end-replay buttons and the game's dialogs. Every Refresh redraws the
// whole table from bridgeState; the only input it turns into moves is the
// person's right click or drag on a card and the two table buttons. The
// deal, play and sweep animations live here too (bridgescripts.cpp).
#pragma once

#include "Card/card.h"
#include "Card/cardtrickdeal.h"
#include "Card/carddisplay.h"
#include "Card/cardtabledisplay.h"
#include "Card/cardtricktable.h"
#include "kivlib/kivobject.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/geometry.h"

class BridgeAuctionDialog;
class BridgeCallDialog;
class BridgePlaySummaryDialog;
class BridgeReviewTricksDialog;
class BridgeRubberScoreDialog;
class LogicalDeck;
class kivButton;
class kivPlane;
class kivRect;

// The table buttons (OnTableButton).
constexpr int BRIDGE_BUTTON_LAST_TRICK = 2;
constexpr int BRIDGE_BUTTON_END_REPLAY = 3;

// The direction badge on each plaque, and the table's sounds.
constexpr int32_t BRIDGE_BADGE_VIEW = 25241;
constexpr int BRIDGE_SOUND_SHUFFLE = 4001;
constexpr int BRIDGE_SOUND_DEAL = 4002;
constexpr int BRIDGE_SOUND_SWEEP = 4016;
constexpr int BRIDGE_SOUND_PLAY = 4020;

class BridgeCardDisplay : public CardDisplay {
 public:
  // On the given plane, or on the shell's main plane.
  explicit BridgeCardDisplay(int owner, kivPlane* plane = nullptr) : CardDisplay(owner, plane) {}

  bool CanPlay() override;
  void OnClick() override;
  void OnDrop() override;

  // Whether a card at (x, y) lies wholly inside the drop zone.
  bool IsInsideDropZone(int x, int y) const;

 private:
  // Plays the card; false when the lesson refuses it.
  bool Play();
};

class BridgePlayerDisplay : public kivObject {
 public:
  void Init(int seat);
  void Refresh();
  // The badge of the seat's direction on its plaque, then the figure.
  void ShowCharacter();

  BridgeCardDisplay* GetHandCard(int k) const { return m_oCards.GetHandCard(k); }
  BridgeCardDisplay* GetPlayedCard() const { return m_oCards.trick; }
  // The shown hand card with that face, or null.
  BridgeCardDisplay* FindHandCard(CardCode card) const { return m_oCards.FindHandCard(card); }
  void StopMotions() { m_oCards.StopMotions(); }

 private:
  int m_nSeat = 0;
  TrickSeatCards<BridgeCardDisplay> m_oCards;
};

class BridgeDisplay : public kivObject {
 public:
  BridgeDisplay() = default;
  ~BridgeDisplay() override;

  void Init();
  void Refresh();
  void ShowCharacters();
  void ShowRubberScore();
  void HideRubberScore();
  void ShowPlaySummary();
  void HidePlaySummary();
  void ShowCallDialog();
  void HideCallDialog();
  void ShowAuction(bool review);
  void HideAuctions();
  void UpdateAuctions();
  void StopAnimations();
  void OnTableButton(int id);
  // 1: the must-follow-suit message; 2: the tutorial's hint and the card
  // the lesson expects; 0 and anything else: nothing.
  void ShowPlayError(int code);

  // The tutorial (bridgedisplaytutorial.cpp). Its start places the dialogs
  // where the lesson wants them and its end puts them back.
  void ArrangeForTutorial();
  void RestoreAfterTutorial();
  // Rebuilds the table for the step from nothing: the lesson's characters,
  // deal, auction and cards played up to it.
  void SetUpTutorialStep(int lesson, int step);
  // The step's scripted action: a call, a card, a sweep, a remark or the
  // deal; each cues the tutorial on when it ends.
  void DoTutorialStep(int lesson, int step);
  // The step whose move the person may make now (0: none).
  void SetTutorialStep(int step) { m_nTutorialStep = step; }
  // Up to six (x, y, kind) pointers for the step; key is the next row's step.
  void GetTutorialPointers(int lesson, int step, int key, int32_t* out);
  // Whether the lesson lets the seat make the call or play the card now.
  bool IsTutorialMoveAllowed(int seat, int move);

  // The layout; a seat outside 0..3 is reported and taken as South.
  static kivPoint GetCharacterPosition(int seat);
  // Where a seat's figure stands: the person at South beside the fan,
  // everyone else at their seat's place.
  static kivPoint GetFigurePosition(int seat);
  static kivPoint GetPlayedCardPosition(int seat);
  static kivPoint GetHandCardPosition(int seat, int n, int handSize, bool faceUp, bool facingTable);
  static int GetHandCardLayer(int seat, int n, int handSize, bool faceUp, bool facingTable);
  static kivPoint GetDummyCardPosition(int seat, int n, int handSize, bool facingTable);

  // Whether the tutorial shows every hand (lesson 2, spades trumps).
  bool IsTutorialShowAllHands() const;
  bool GetShowAllHands() const { return m_bShowAllHands; }
  int GetTutorialStep() const { return m_nTutorialStep; }

  BridgePlayerDisplay* GetPlayer(int seat) const { return seat >= 0 && seat < 4 ? m_apPlayers[seat] : nullptr; }
  kivButton* GetLastTrickButton() const { return m_oControls.GetReviewButton(); }
  kivButton* GetEndReplayButton() const { return m_oControls.GetEndReplayButton(); }
  BridgeCallDialog* GetCallDialog() const { return m_poCallDialog; }
  BridgeAuctionDialog* GetBiddingAuction() const { return m_poBiddingAuction; }
  BridgeAuctionDialog* GetReviewAuction() const { return m_poReviewAuction; }
  BridgePlaySummaryDialog* GetPlaySummary() const { return m_poPlaySummary; }
  BridgeRubberScoreDialog* GetRubberScore() const { return m_poRubberScore; }
  BridgeReviewTricksDialog* GetReviewTricks() const { return m_poReviewTricks; }

 private:
  BridgePlayerDisplay* m_apPlayers[4] = {};
  BridgePlaySummaryDialog* m_poPlaySummary = nullptr;
  BridgeCallDialog* m_poCallDialog = nullptr;
  BridgeAuctionDialog* m_poBiddingAuction = nullptr;
  BridgeAuctionDialog* m_poReviewAuction = nullptr;
  BridgeRubberScoreDialog* m_poRubberScore = nullptr;
  BridgeReviewTricksDialog* m_poReviewTricks = nullptr;
  TrickTableControls m_oControls;
  int m_nTutorialStep = 0;
  bool m_bShowAllHands = false;
};

// The deal: after a second's pause and the shuffle sound, 52 cards one by
// one from the dealer's left round to the dealer.
class BridgeDealScript : public TrickDealScript<BridgeCardDisplay> {
 public:
  BridgeDealScript();
  ~BridgeDealScript() override;
  void DoState() override;

 private:
  LogicalDeck* m_poDeck = nullptr;
};

// One card from a hand to the trick; after the opening lead, the dummy goes
// face up a moment later.
class BridgePlayCardScript : public CardPlayScript<BridgeCardDisplay> {
 public:
  using CardPlayScript::CardPlayScript;
  void DoState() override;
};

// A finished trick to its winner.
class BridgeSweepCardsScript : public CardSweepScript {
 public:
  using CardSweepScript::CardSweepScript;
  void DoState() override;
};

extern BridgeDisplay* bridgeDisplay;
