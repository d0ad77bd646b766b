// Memory Match's cards on the table: each card of the board is an actor of
// the older card model that shows its picture face or the back of the
// player's colour and reports a click to the game; the deck owns the cards
// of the current board. The rules shuffle the board by deck position, and
// the deck lays its actors in the rules' order (the actors themselves are
// never shuffled): card i of the deck is position i of the rules.
#pragma once

#include <cstdint>

#include "Card/oldcard.h"

class MemoryGame;

class MemoryCard : public PellorCard {
 public:
  MemoryCard() = default;

  // A left button press on a card the game takes: the card turns face up
  // and the game is told. Anything else, or while the game is busy or the
  // card already turned, does nothing and plays nothing.
  void HandleEvent(kivEvent& event) override;

  void SetSelectable() { m_bSelectable = true; }
  void SetUnselectable() { m_bSelectable = false; }
  bool IsSelectable() const { return m_bSelectable; }
  bool IsWild() const;
  int GetId() const { return GetRank(); }
  // The rules' deck position of the card.
  int GetPosition() const { return m_nPosition; }
  void SetPosition(int position) { m_nPosition = position; }
  void SetFaceCel(int cel) { m_nFaceCel = cel; }
  int GetFaceCel() const { return m_nFaceCel; }
  int GetBackCel() const { return m_nBackCel; }

  void ShowFace();
  void TurnFaceDown();
  void ShowBackView();
  // The in-between picture of a card turning over.
  void ShowTurning();

 private:
  bool m_bSelectable = true;
  int m_nFaceCel = 0;
  int m_nBackCel = 0;
  int m_nPosition = -1;
};

class MemoryDeck : public PellorDeck {
 public:
  MemoryDeck() = default;
  // The deck owns its cards.
  ~MemoryDeck() override;

  // The cards of the rules' board, card i at position i with its id.
  void LayFromRules(const class MemoryState& state);
  // A new card with the id at the front of the deck, in the pictures of the
  // current options.
  MemoryCard* AddNewCard(int id, int wildPicture);
  MemoryCard* GetCard(int position) const;
  static int32_t GetBackView(int deckColor);
  static int32_t GetFaceView(int deckDifficulty);
  void MakeAllSelectable();
  // Takes every card out, hides and deletes it.
  void Clear();
};
