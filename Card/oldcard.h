// The older card model: games that keep each card as an actor on the table
// (PellorCard subclasses) gather them in decks (PellorDeck) and piles (Hand);
// games with cards of their own deal from the plain list deck (Deck) and move
// cards with CardMotion, which lifts a moving card over all others.
#pragma once

#include <cstdint>

#include "Card/oldcardcode.h"
#include "kivlib/kivlist.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivprop.h"

class kivScript;

// A card on the table. Only ever the base of a game's own card class.
class PellorCard : public kivActor {
 public:
  PellorCard();
  ~PellorCard() override;

  void Init() override;

  void SetRank(int rank) { m_nRank = rank; }
  int GetRank() const { return m_nRank; }
  // The old suit, 0 spades to 3 hearts.
  void SetSuit(int oldSuit) { m_nSuit = oldSuit; }
  int GetSuit() const { return m_nSuit; }
  void SetHandIndex(int index) { m_nHandIndex = index; }
  int GetHandIndex() const { return m_nHandIndex; }
  void SetFaceView(int32_t view) { m_nFaceView = view; }
  int32_t GetFaceView() const { return m_nFaceView; }
  void SetBackView(int32_t view) { m_nBackView = view; }
  int32_t GetBackView() const { return m_nBackView; }
  void SetDesign(int design) { m_nDesign = design; }
  int GetDesign() const { return m_nDesign; }
  // The game's own mark (the solitaires set it on a card laid on a pile).
  void SetMark(bool mark) { m_bMark = mark; }
  bool IsMarked() const { return m_bMark; }

  bool IsFaceUp() const { return m_bFaceUp; }
  // Clears face up and the mark.
  PellorCard* ClearFlags();

  void SavePosition();
  int GetSavedX() const { return m_nSavedX; }
  int GetSavedY() const { return m_nSavedY; }
  void SavePriority() { m_nSavedPriority = GetPriority(); }
  int GetSavedPriority() const { return m_nSavedPriority; }

  // Turns the card face up, in the room's card faces and the card's design.
  void ShowFace();
  // Turns it face down (face up all the same while every hand is shown).
  void ShowBack();

  PackedCardCode GetPackedCode() const { return PackCard(m_nRank, m_nSuit); }
  // Takes rank and suit from the code; the picture changes at the next
  // ShowFace.
  void SetPackedCode(PackedCardCode code);

  // The picture a card keeps when turned face up (a game's own face).
  static constexpr int32_t KEPT_FACE_VIEW = 27760;

 protected:
  bool m_bMark = false;
  int m_nSavedX = 0;
  int m_nSavedY = 0;
  int m_nSavedPriority = 0;
  int m_nDesign = 0;
  int32_t m_nFaceView = 0;
  int32_t m_nBackView = 0;
  int m_nRank = 0;
  int m_nSuit = 0;
  int m_nHandIndex = 0;
  bool m_bFaceUp = false;
};

// A move that draws the card above all others and gives it its priority
// back on arrival.
class CardMotion : public kivMotion {
 public:
  static constexpr int MOVING_PRIORITY = 1000;

  explicit CardMotion(kivScript* caller = nullptr);
  ~CardMotion() override;

  void Init(kivActor* actor) override;
  void MotionDone() override;

  // Whether the caller is cued on arrival (on at first).
  void SetCueAtEnd(bool cue) { m_bCueAtEnd = cue; }
  bool GetCueAtEnd() const { return m_bCueAtEnd; }

 private:
  bool m_bCueAtEnd = true;
  int m_nSavedPriority = 0;
};

// Pile kinds.
enum HandKind { HAND_TABLEAU = 0, HAND_FOUNDATION = 1, HAND_WASTE = 2, HAND_GAME = 3, HAND_FREE_CELL = 4 };
// Fan directions.
enum HandFan { FAN_NONE = -1, FAN_DOWN = 0, FAN_RIGHT = 1 };

// One pile: the list of its PellorCard objects (not owned) and where the
// next card goes. The plain fields are the games' to set.
class Hand : public kivList {
 public:
  static constexpr int FAN_DOWN_STEP = 17;
  static constexpr int FAN_DOWN_STEP_ALL_SHOWN = 20;
  static constexpr int FAN_RIGHT_STEP = 20;

  Hand();
  ~Hand() override;

  void SetIndex(int index) { m_nIndex = index; }
  int GetIndex() const { return m_nIndex; }
  void SetKind(int kind) { m_nKind = kind; }
  int GetKind() const { return m_nKind; }
  // The pile's base position.
  void SetX(int x) { m_nBaseX = x; }
  int GetX() const { return m_nBaseX; }
  void SetY(int y) { m_nBaseY = y; }
  int GetY() const { return m_nBaseY; }
  void SetFanDirection(int direction) { m_nFanDirection = direction; }
  int GetFanDirection() const { return m_nFanDirection; }
  void SetSpread(bool spread) { m_bSpread = spread; }
  bool IsSpread() const { return m_bSpread; }

  // The drawing priority of the next card laid on the pile.
  int GetTopPriority() const { return Size() + 5; }
  // Moves the next-card place one fan step on, or back.
  void AdvanceFan();
  void BackUpFan();

  int m_nNextX = 0;
  int m_nNextY = 0;
  int m_nFaceDownCount = 0;
  int m_nFaceDownCounter = 0;
  // The cards the pile receives face up in the deal.
  int m_nDealCount = 0;
  int m_nBaseX = 0;
  int m_nBaseY = 0;
  int m_nFanDirection = FAN_DOWN;
  int m_nKind = HAND_TABLEAU;
  bool m_bSpread = false;
  int m_nIndex = 0;
};

// The plain deck: a list of a game's card objects (not owned) and the index
// of the next card to deal.
class Deck : public kivList {
 public:
  Deck();
  ~Deck() override;

  // Five Fisher-Yates passes over the whole list.
  virtual void Shuffle();

  void SetTop(int top) { m_nTop = top; }
  int GetTop() const { return m_nTop; }
  // The card at top, then top goes down; null once the deck is dealt out.
  kivObject* DealCard();

 protected:
  int m_nTop = 0;
};

// The deck of PellorCard objects (not owned).
class PellorDeck : public kivList {
 public:
  PellorDeck();
  ~PellorDeck() override;

  virtual void Shuffle();

  void SetTop(int top) { m_nTop = top; }
  int GetTop() const { return m_nTop; }
  PellorCard* DealCard();

  // Puts the card at the front of the list with its rank (1 counts 14 when
  // aces are high), suit, pictures and initialisation; a deck built in order
  // deals the first card added first.
  void AddCard(PellorCard* card, int rank, int oldSuit, bool acesHigh);

 protected:
  int m_nTop = 0;
};
