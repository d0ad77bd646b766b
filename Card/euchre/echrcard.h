// Euchre's cards and pack. A card is a rank 9 to 14 of one of the older
// model's suits (0 spades, 1 clubs, 2 diamonds, 3 hearts), with what the
// table shows of it: where it lies, how high it is drawn, which way up and
// whether it is shown at all. The room gives each card its picture from
// these fields; the rules never need a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Card/card.h"
#include "Card/oldcardcode.h"

class Euchre_Game;

constexpr int EUCHRE_DECK_SIZE = 24;
constexpr int EUCHRE_HAND_SIZE = 5;
constexpr int EUCHRE_NUM_PLAYERS = 4;
// A deck index that names no card in the game's records.
constexpr uint8_t EUCHRE_NO_CARD = 255;

struct EuchreRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class EuchreCard {
 public:
  static constexpr int WIDTH = 71;
  static constexpr int HEIGHT = 96;

  explicit EuchreCard(Euchre_Game* game = nullptr) : m_pGame(game) {}

  int GetRank() const { return m_nRank; }
  int GetSuit() const { return m_nSuit; }
  void SetRank(int rank) { m_nRank = rank; }
  void SetSuit(int suit) { m_nSuit = suit; }
  PackedCardCode GetPackedCode() const { return PackCard(m_nRank, m_nSuit); }
  void SetPackedCode(PackedCardCode code) {
    m_nRank = GetPackedRank(code);
    m_nSuit = GetPackedSuit(code);
  }
  // The card code of the newer model (for displays and the card notation).
  CardCode GetCardCode() const { return MakeCard(m_nRank, OldSuitToSuit(m_nSuit)); }

  // 16 the right bower, 15 the left bower, else the rank; the plain rank
  // without bowers or while either bower is not known yet.
  int GetTrickRank(bool withBowers) const;
  // The suit the card counts as: trump for the left bower.
  int GetEffectiveSuit() const;
  // 1 black (spades, clubs), 2 red.
  int GetColor() const { return m_nSuit > 1 ? 2 : 1; }
  void GetBounds(EuchreRect& out) const;
  // Out of the tray, not chosen, not moving.
  void ResetCard();

  int GetHolderSeat() const { return m_nHolderSeat; }
  void SetHolderSeat(int seat) { m_nHolderSeat = seat; }
  bool IsMarked() const { return m_bMarked; }
  void SetMarked(bool marked) { m_bMarked = marked; }

  // What the table shows.
  int GetX() const { return m_nX; }
  int GetY() const { return m_nY; }
  void MoveTo(int x, int y) {
    m_nX = x;
    m_nY = y;
  }
  int GetPriority() const { return m_nPriority; }
  void SetPriority(int priority) { m_nPriority = priority; }
  bool IsFaceUp() const { return m_bFaceUp; }
  bool IsShown() const { return m_bShown; }
  void ShowFace() {
    m_bFaceUp = true;
    m_bShown = true;
  }
  void ShowBack() {
    m_bFaceUp = false;
    m_bShown = true;
  }
  void Hide() { m_bShown = false; }
  // The back's design (the seat whose backs it wears).
  int GetDesign() const { return m_nDesign; }
  void SetDesign(int design) { m_nDesign = design; }
  int GetHandIndex() const { return m_nHandIndex; }
  void SetHandIndex(int index) { m_nHandIndex = index; }
  bool IsMoving() const { return m_bMoving; }
  void SetMoving(bool moving) { m_bMoving = moving; }
  // The place and priority a dragged card returns to.
  void SavePlace() {
    m_nSavedX = m_nX;
    m_nSavedY = m_nY;
    m_nSavedPriority = m_nPriority;
  }
  void RestorePlace() {
    m_nX = m_nSavedX;
    m_nY = m_nSavedY;
    m_nPriority = m_nSavedPriority;
  }

 private:
  Euchre_Game* m_pGame;
  int m_nRank = 0;
  int m_nSuit = 0;
  int m_nHolderSeat = -1;
  bool m_bMarked = false;
  int m_nX = 0, m_nY = 0;
  int m_nPriority = 0;
  bool m_bFaceUp = false;
  bool m_bShown = false;
  int m_nDesign = 0;
  int m_nHandIndex = 0;
  bool m_bMoving = false;
  int m_nSavedX = 0, m_nSavedY = 0, m_nSavedPriority = 0;
};

// The 24-card pack in a fixed list: index 0 the ace of hearts down to 23 the
// nine of spades until the first shuffle. The records name cards by index.
class Euchre_Deck {
 public:
  explicit Euchre_Deck(Euchre_Game* game = nullptr);
  ~Euchre_Deck();
  Euchre_Deck(const Euchre_Deck&) = delete;
  Euchre_Deck& operator=(const Euchre_Deck&) = delete;

  int Size() const { return static_cast<int>(m_aCards.size()); }
  EuchreCard* At(int index) const {
    return index >= 0 && index < Size() ? m_aCards[static_cast<size_t>(index)] : nullptr;
  }
  // The index of the card, or -1.
  int IndexOf(const EuchreCard* card) const;
  // Five Fisher-Yates passes with the program's generator.
  void Shuffle();
  void SetTop(int top) { m_nTop = top; }
  int GetTop() const { return m_nTop; }
  // The card at the deal position, which then moves down; none when dealt out.
  EuchreCard* DealCard();

 private:
  std::vector<EuchreCard*> m_aCards;
  int m_nTop = EUCHRE_DECK_SIZE - 1;
};
