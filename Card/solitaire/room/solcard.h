// The card actor of the solitaire table and the deck that owns a game's
// cards. A card knows the pile it lies in, the cards it carries while it is
// dragged, an overlay picture some games draw over it and its own history
// of moves for the undo.
#pragma once

#include <array>
#include <cstdint>

#include "Card/oldcard.h"
#include "Card/solitaire/solrules.h"

class kivView;

namespace sol {

class SolHand;

// One step of a card's history; record 0 is the newest. An empty record has
// move number -1, source pile -1 and no flags.
struct SolUndoRecord {
  int32_t moveNumber = -1;
  int32_t sourcePile = -1;  // -1: the card came from the deck or the stock
  bool belowFaceDown = false;
  bool wasFaceDown = false;
  bool hadCarried = false;
  bool runRemoved = false;
};

class SolCard : public PellorCard {
 public:
  static constexpr int UNDO_RECORDS = 500;
  static constexpr int32_t OVERLAY_VIEW = 3100014;

  SolCard();
  ~SolCard() override;

  // The card's picture, then its overlay (made once).
  void Init() override;
  // A press picks the card up (with the cards above it) or, doubled, sends
  // it on; moves drag it; the release drops it; Ctrl+Z undoes.
  void HandleEvent(kivEvent& event) override;

  // Back to the deck: no flags, no motion, no pile, hidden, out of play,
  // with an empty history.
  void ResetForDeal();
  // 1 black, 2 red.
  int GetColour() const { return sol::GetColour(m_nSuit); }
  SolCardFace Face() const { return {m_nRank, m_nSuit, m_bFaceUp}; }

  // A held card takes the pointer: the moves and the release come to it
  // first wherever the pointer goes, over another plane's button too, and
  // nothing else answers the pointer until the card lets go.
  void HoldPointer();
  void LetGoOfPointer();

  void RememberPriority() { dragPriority = GetPriority(); }
  void RememberOrigin() {
    dragOriginX = GetX();
    dragOriginY = GetY();
  }
  void ShowOverlay();
  void HideOverlay();
  kivView* GetOverlay() const { return overlay; }

  // Records the card's coming move under the deck's move counter; a move
  // between piles opens a step of its own.
  void PushUndoRecord();
  // The newest record marks a completed run carried off the table.
  void MarkRunRemoved() { undoRecords[0].runRemoved = true; }
  // Takes the newest step of the card's history back: the card returns to
  // its source pile or to the stock.
  void PopUndoRecord();
  void ClearUndoRecords() { undoRecords.fill(SolUndoRecord{}); }
  const SolUndoRecord& GetUndoRecord(int index) const { return undoRecords[static_cast<size_t>(index)]; }

  int32_t dragOriginX = 0;
  int32_t dragOriginY = 0;
  int32_t dragPriority = 0;
  bool dragged = false;  // held by the pointer
  bool inPlay = false;
  SolHand* pile = nullptr;
  kivList* carried = nullptr;  // owned while it exists
  std::array<SolCard*, 2> coverers{};
  std::array<SolCard*, 2> dealtCoverers{};
  int32_t keepX = 0;
  int32_t keepY = 0;
  int32_t keepPriority = 0;

 private:
  kivView* overlay = nullptr;
  std::array<SolUndoRecord, UNDO_RECORDS> undoRecords{};
};

// Owns every card of a game, in deck order, and counts the undoable moves
// of the current deal.
class Solitaire_Deck : public PellorDeck {
 public:
  // The game's cards as the id's deck composition lists them.
  explicit Solitaire_Deck(int gameId);
  ~Solitaire_Deck() override;

  SolCard* GetCard(int index) const { return index >= 0 && index < Size() ? AtAs<SolCard>(index) : nullptr; }

  int32_t moveCounter = 0;
};

}  // namespace sol
