// The trick review every four-seat trick game shares: during play the last
// complete trick; after a hand the whole hand trick by trick, every seat's
// cards as dealt with a shade over those played before the shown trick, a
// hand card that jumps to its trick, previous and next, and Replay from the
// shown trick. A game derives its dialog from CardReviewDialog and answers
// the questions below from its own state (seats, tricks, cards, winners);
// what is its own (Hearts' passed cards, Euchre's discard, Bridge's auction
// button) it adds through the extras hooks and, per seat, a CardReviewSeat
// of its own.
#pragma once

#include <string>
#include <vector>

#include "Card/card.h"
#include "Card/carddisplay.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivobject.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/geometry.h"

class CardReviewDialog;
class kivRect;
class kivView;

// Each seat's card of the shown trick and its name plate, in the review's
// own pixels, by seat (South, West, North, East). Index 0 is the whole
// hand's review, 1 the last trick's.
inline constexpr kivPoint REVIEW_TRICK_POINTS[2][4] = {{{250, 312}, {169, 267}, {250, 186}, {295, 267}},
                                                       {{152, 199}, {71, 154}, {152, 73}, {197, 154}}};
inline constexpr kivPoint REVIEW_PLATE_POINTS[2][4] = {{{249, 523}, {18, 284}, {249, 100}, {495, 284}},
                                                       {{157, 313}, {4, 180}, {157, 49}, {312, 180}}};
// The markers beside a trick card; the winner's moves when it led too, so
// that both show.
inline constexpr kivPoint REVIEW_MARKER_OFFSETS[4] = {{0, 90}, {0, 0}, {55, 0}, {90, 55}};
inline constexpr kivPoint REVIEW_BELOW_LEADER_OFFSETS[4] = {{0, 68}, {0, 22}, {55, 22}, {90, 33}};
// The distance between two cards of a hand.
inline constexpr int REVIEW_HAND_STEP = 17;

// What differs between the games' reviews besides their data.
struct CardReviewLayout {
  int handSize = 13;    // the cards a seat holds when the play starts
  int trickCount = 13;  // the tricks of a hand
  // Each seat's first hand card in the whole-hand review; thirteen cards
  // fit from these.
  kivPoint handPoints[4] = {{149, 458}, {23, 164}, {149, 38}, {443, 164}};
  int titleJustification = JUSTIFY_CENTER | JUSTIFY_VCENTER;
  int namePlateView = 3100104;
  int namePlateWidth = 60, namePlateHeight = 18;
  // The words for replaying from the first trick ("from trick 1, passing
  // included").
  const char* firstTrickFormat = "SID_CARD_REPLAYTRICKBIDDING_FORMAT";
  // A hand nobody bid: the title of its review and the help beside Replay.
  const char* passedOutTitle = "SID_CARD_REVIEWTRICKS";
  const char* passedOutInstructions = "SID_CARD_REPLAYINSTRUCTIONS";
};

// A card of the review: one of a seat's hand (a click, or a press and
// release) moves the review to the trick in which it was played; a card
// without an owner (a trick card) does nothing.
class CardReviewCardDisplay : public CardDisplay {
 public:
  CardReviewCardDisplay(int owner, CardReviewDialog* review);
  bool CanPlay() override { return true; }
  void OnClick() override;
  void OnDrop() override;

 private:
  CardReviewDialog* m_poReview;
};

// Shows the game's extra view of the hand (the passed cards, the discard)
// only while it is held down.
class CardReviewHoldButton : public kivButton {
 public:
  explicit CardReviewHoldButton(CardReviewDialog* review) : m_poReview(review) {}
  void LeftMouseDown(kivEvent& event) override;
  void LeftMouseUp(kivEvent& event) override;

 private:
  CardReviewDialog* m_poReview;
};

// One seat of the review: its hand with the shades, its card of the shown
// trick and its name on a plate. A game derives from it for cards of its
// own.
class CardReviewSeat : public kivObject {
 public:
  ~CardReviewSeat() override;
  void Init(int seat, CardReviewDialog* review);
  void Update(bool lastTrickOnly, int t, bool held);

  int GetSeat() const { return m_nSeat; }
  CardReviewCardDisplay* GetHandCard(int i) const;
  kivView* GetShade(int i) const;
  CardReviewCardDisplay* GetTrickCard() const { return m_poTrickCard; }
  kivView* GetNamePlate() const { return m_poNamePlate; }
  kivText* GetNameText() const { return m_poName; }
  // The shown hand card with that face, or null.
  CardReviewCardDisplay* FindHandCard(CardCode card) const;
  // The shade shown over the hand card with that face, or null.
  kivView* FindShade(CardCode card) const;

  static kivPoint GetTrickPoint(int seat, bool lastTrickOnly);

 protected:
  // The seat's own features, made after the shared ones and laid out after
  // them.
  virtual void InitExtras() {}
  virtual void UpdateExtras(bool /*lastTrickOnly*/, int /*t*/, bool /*held*/) {}
  // A card display of this seat (owner -1: none) on the review.
  CardReviewCardDisplay* MakeCard(int owner);
  void HideNamePlate();

  CardReviewDialog* m_poReview = nullptr;
  int m_nSeat = 0;

 private:
  std::vector<CardReviewCardDisplay*> m_apHand;
  std::vector<kivView*> m_apShades;
  std::vector<CardReviewCardDisplay*> m_apOwned;
  CardReviewCardDisplay* m_poTrickCard = nullptr;
  kivView* m_poNamePlate = nullptr;
  kivText* m_poName = nullptr;
};

// A seat with a plate beside its trick card that tells the card's points;
// a game may show other points on it at a place of its own.
class CardReviewPointsSeat : public CardReviewSeat {
 public:
  kivView* GetPointsPlate() const { return m_poPointsPlate; }
  kivText* GetPointsText() const { return m_poPointsText; }

 protected:
  // The words for one point and for more, and the plate's picture and size.
  CardReviewPointsSeat(const char* oneFormat, const char* manyFormat, int plateView = 3100105, int plateWidth = 96,
                       int plateHeight = 20);
  void InitExtras() override;
  void ShowPoints(int points, kivPoint at);
  // The points beside the trick card, which must be shown.
  void ShowTrickCardPoints(int points);
  void HidePoints();

 private:
  const char* m_pszOneFormat;
  const char* m_pszManyFormat;
  int m_nPlateView, m_nPlateWidth, m_nPlateHeight;
  kivView* m_poPointsPlate = nullptr;
  kivText* m_poPointsText = nullptr;
};

class CardReviewDialog : public kivDialogBox {
 public:
  static constexpr int ID_DONE = 1;
  static constexpr int ID_PREVIOUS = 2;
  static constexpr int ID_NEXT = 3;
  static constexpr int ID_REPLAY = 4;
  static constexpr int ID_PANEL = 10;
  static constexpr int ID_LEADER_MARKER = 11;
  static constexpr int ID_WINNER_MARKER = 12;

  explicit CardReviewDialog(const CardReviewLayout& layout);
  ~CardReviewDialog() override;

  void Init() override;
  // The last trick (the table's button and the menu) or the whole hand,
  // from its first trick or, with keepTrick, at the trick shown last.
  void Open(bool lastTrickOnly, bool keepTrick);
  // Lays the shown trick out; held while the hold button is down.
  void Update(bool held = false);
  void ButtonClicked(int id) override;
  void HandleEvent(kivEvent& event) override;
  // A hand card was clicked: the whole hand's review goes to its trick.
  void CardClicked(CardCode card);
  // The display of a hand card was clicked; a game whose hands hold a card
  // twice tells the copies apart by their place.
  virtual void HandCardClicked(CardReviewCardDisplay* display) { CardClicked(display->GetCard()); }
  // Where the seat is drawn: South, West, North, East (0..3); a game of two
  // seats puts its second at North.
  virtual int GetTablePosition(int seat) const { return seat; }

  const CardReviewLayout& GetLayout() const { return m_oLayout; }
  int GetShownTrick() const { return m_bLastTrickOnly ? m_nLastTrick : m_nReviewTrick; }
  int GetReviewTrick() const { return m_nReviewTrick; }
  void SetReviewTrick(int t) { m_nReviewTrick = t; }
  void JumpToTrick(int t);
  bool IsLastTrickOnly() const { return m_bLastTrickOnly; }
  // Whether the hold button is down for the update under way.
  bool IsHeld() const { return m_bHeld; }
  CardReviewSeat* GetPlayer(int seat) const { return seat >= 0 && seat < 4 ? m_apSeats[seat] : nullptr; }
  kivButton* GetDoneButton() const { return m_poDone; }
  kivButton* GetReplayButton() const { return m_poReplay; }
  kivButton* GetPreviousButton() const { return m_poPrevious; }
  kivButton* GetNextButton() const { return m_poNext; }
  kivText* GetTitleText() const { return m_poTitle; }
  kivText* GetTrickLabel() const { return m_poTrickLabel; }
  kivText* GetHistoryText() const { return m_poHistory; }
  kivText* GetInstructions() const { return m_poInstructions; }
  kivView* GetLeaderMarker() const { return m_poLeader; }
  kivView* GetWinnerMarker() const { return m_poWinner; }

  // Cards of a hand in the order of the table: reversed when the player
  // sorts descending, East's the other way round.
  static void OrderAlongHand(CardCode* cards, int count, int seat, bool ascending);
  // Asks whether a replay from the first trick passes or bids again.
  static bool AskToReplayAgain(const char* question);

 protected:
  friend class CardReviewSeat;

  // What the review asks of its game.
  virtual bool HasGame() const = 0;
  // The trick in play (1-based; one past the last when the hand is over).
  virtual int GetTrickInPlay() const = 0;
  // The seat that led trick t, or -1 when the trick has no record.
  virtual int GetTrickLeader(int t) const = 0;
  // The seat's card of trick t; EMPTY_CARD shows none, FACE_DOWN_CARD a back.
  virtual CardCode GetTrickCard(int t, int seat) const = 0;
  // The winner of trick t, and its line of history in text.
  virtual int DescribeTrick(int t, std::string& text) = 0;
  // The trick (1 up) in which the card was played, or something outside
  // the tricks; reportMissing when a person clicked it.
  virtual int GetTrickOfCard(CardCode card, bool reportMissing) const = 0;
  // The seat's hand as dealt, in the order shown (at most handSize cards;
  // EMPTY_CARD leaves a place empty), for trick t (0: nothing played).
  virtual int GetHand(int seat, int t, CardCode* cards) const = 0;
  virtual const char* GetPlayerName(int seat) const;
  // A hand nobody bid: its hands as dealt and Replay bids them again.
  virtual bool IsPassedOut() const { return false; }
  // The last trick the whole hand's review steps to (and replays from): a
  // hand that can end early stops at its last complete trick.
  virtual int GetLastReviewTrick() const { return m_oLayout.trickCount; }
  // Replays the hand from trick t (0: the bidding of a hand nobody bid),
  // the review already hidden.
  virtual void ReplayFrom(int t) = 0;

  // The game's own part of the review.
  virtual CardReviewSeat* MakeSeat() { return new CardReviewSeat; }
  virtual void InitExtras() {}
  // Shows or hides the game's own features after the shared layout.
  virtual void UpdateExtras(int /*t*/, bool /*held*/) {}
  // Where a hand card stands off its place while held, and whether it is
  // shaded then.
  virtual kivPoint GetHeldShift(int /*seat*/, CardCode /*card*/) const { return {0, 0}; }
  virtual bool IsShadedWhileHeld(int /*seat*/, CardCode /*card*/) const { return false; }

 private:
  void PlaceMarker(kivView* marker, int seat, bool belowLeader);
  void ShowRules(int pair, bool show);

  CardReviewLayout m_oLayout;
  kivButton* m_poDone = nullptr;
  kivButton* m_poReplay = nullptr;
  kivText* m_poInstructions = nullptr;
  kivRect* m_poInstructionsFrame = nullptr;
  kivButton* m_poPrevious = nullptr;
  kivButton* m_poNext = nullptr;
  kivText* m_poTitle = nullptr;
  kivText* m_poTrickLabel = nullptr;
  kivText* m_poHistory = nullptr;
  kivView* m_poPanel = nullptr;
  kivView* m_poLeader = nullptr;
  kivView* m_poWinner = nullptr;
  // The horizontal rule and its shadow, the vertical rule and its shadow.
  kivRect* m_apRules[2][2] = {};
  CardReviewSeat* m_apSeats[4] = {};
  bool m_bLastTrickOnly = true;
  bool m_bHeld = false;
  int m_nReviewTrick = 1;
  int m_nLastTrick = 1;
};

// A review over a hand kept as trick records, each with its leader (-1 for a
// trick not played) and the four cards by seat, as Hearts, Bridge and
// Spades keep it: the records answer the trick questions.
template <class Trick>
class CardReviewOfRecords : public CardReviewDialog {
 public:
  using CardReviewDialog::CardReviewDialog;

 protected:
  // The hand's trickCount records, or null.
  virtual const Trick* GetTricks() const = 0;

  const Trick* GetRecord(int t) const {
    const Trick* tricks = GetTricks();
    return tricks && t >= 1 && t <= GetLayout().trickCount ? &tricks[t - 1] : nullptr;
  }
  int GetTrickLeader(int t) const override {
    const Trick* trick = GetRecord(t);
    return trick ? trick->leader : -1;
  }
  CardCode GetTrickCard(int t, int seat) const override {
    const Trick* trick = GetRecord(t);
    return trick && trick->leader >= 0 && trick->leader < 4 ? trick->cards[seat] : EMPTY_CARD;
  }
  // The seat's card of every trick played: its hand as dealt.
  int GetPlayedCards(int seat, CardCode* cards) const {
    int count = 0;
    for (int t = 1; t <= GetLayout().trickCount && count < GetLayout().handSize; ++t)
      if (GetTrickLeader(t) >= 0 && GetTrickCard(t, seat) != EMPTY_CARD) cards[count++] = GetTrickCard(t, seat);
    return count;
  }
};
