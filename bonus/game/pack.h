// The pack of one game: the cards not yet on the table, made by the
// pattern's set-up script, shuffled with the game's random numbers and dealt
// out by the pile scripts.
#pragma once

#include <cstdint>

#include "bonus/game/card.h"
#include "bonus/game/textbuffer.h"

class CSubtractiveRandom;
class GAnalyser;

class CPack {
 public:
  // Kinds for TakeCardOfKind.
  enum { KIND_PLAIN = 0, KIND_JOKER = 1, KIND_REMOVER = 2 };

  explicit CPack(CSubtractiveRandom* random = nullptr, GAnalyser* analyser = nullptr)
      : m_pRandom(random), m_pAnalyser(analyser) {}
  virtual ~CPack() = default;

  void SetRandom(CSubtractiveRandom* random) { m_pRandom = random; }
  void SetAnalyser(GAnalyser* analyser) { m_pAnalyser = analyser; }

  // Empties the pack and makes count cards by the selector: below 0 one or
  // two whole decks, 0 to 3 one suit eight times, 4 to 9 two suits four
  // times; a selector above 9 changes nothing.
  void SetCardInGame(int32_t count, int32_t selector);
  void AddJoker();
  void AddRemover();
  void Shuffle();
  void SetAceValue(int32_t value);
  int32_t GetAceValue() const { return m_nAceValue; }

  // Removes the topmost card of the kind into card; false when none.
  bool TakeCardOfKind(int32_t kind, CCard& card);
  // Removes the lowest card with that id (in a two-deck pack, its twin of
  // the second deck too) into card; false when none.
  bool TakeCardById(int32_t id, CCard& card);
  void ReturnCard(const CCard& card) { m_cards.Add(card); }
  bool FlipCard(int32_t id);
  // The face picture number of the card at that index of the pack.
  int32_t GetCardImage(int32_t index) const;

  void SetInitScript(const char* list) { m_initScript = list; }
  const CTextBuffer& GetInitScript() const { return m_initScript; }
  void SetPosition(int32_t x, int32_t y) {
    m_nX = x;
    m_nY = y;
  }
  int32_t GetX() const { return m_nX; }
  int32_t GetY() const { return m_nY; }
  // Runs the set-up script as a pile event of no pile; its answer.
  bool RunInitScript();

  int32_t GetCardCount() const { return m_nCardCount; }
  int32_t GetNextId() const { return m_nNextId; }
  const CCardArray& GetCards() const { return m_cards; }
  CCardArray& GetCards() { return m_cards; }

 private:
  CSubtractiveRandom* m_pRandom;
  GAnalyser* m_pAnalyser;
  CCardArray m_cards;
  CTextBuffer m_initScript;
  int32_t m_nAceValue = 1;
  int32_t m_nX = 0, m_nY = 0;
  int32_t m_nCardCount = 0;
  int32_t m_nNextId = 0;
};
