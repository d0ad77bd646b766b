// The pile record of a game pattern: the pile's kind and behaviour, its
// cards, its six event scripts and the piles that cover it or that it
// covers. Pile scripts are run through the game's script analyser.
#pragma once

#include <cstdint>

#include "bonus/engine/array.h"
#include "bonus/game/card.h"
#include "bonus/game/textbuffer.h"

class CScriptStream;
class GAnalyser;

enum PileType : int32_t {
  PILE_FOUNDATION = 0,
  PILE_JOKERS = 1,
  PILE_PLACEHOLDER = 2,
  PILE_STOCK = 3,
  PILE_TABLEAU = 4,
  PILE_WASTE = 5,
  PILE_REMOVERS = 6,
};
enum PileDisposition : int32_t { DISPOSITION_PILE = 0, DISPOSITION_CVU = 1, DISPOSITION_CVD = 2, DISPOSITION_CHL = 3, DISPOSITION_CHR = 4 };
enum PileNumberPos : int32_t { NUMBER_NONE = 0, NUMBER_TOP = 1, NUMBER_BOTTOM = 2, NUMBER_LEFT = 3, NUMBER_RIGHT = 4 };
enum PileNumberMode : int32_t { NUMBER_CARDSCOUNT = 0, NUMBER_CUSTOM = 1 };

// The six event scripts, in the order the compiled file stores them.
enum PileScript : int32_t { SCRIPT_ONADD, SCRIPT_ONBEGINDRAG, SCRIPT_ONCLICK, SCRIPT_ONENDDRAG, SCRIPT_ONINIT, SCRIPT_ONOPEN, PILE_SCRIPT_COUNT };

class CPileBase {
 public:
  CPileBase() = default;
  CPileBase(const CPileBase&) = default;
  CPileBase& operator=(const CPileBase&) = default;
  virtual ~CPileBase() = default;

  // Removes the lowest card with the card's id, keeping the others' order.
  virtual void RemoveCard(const CCard& card);
  // Puts the top card in the place of the card at that index from the
  // bottom; nothing for an index outside the pile.
  virtual void RemoveCardAt(int32_t index);
  virtual void RemoveAll() { m_cards.RemoveAll(); }
  virtual void AddCard(const CCard& card, int32_t onTop);
  virtual void SetVisible(int32_t flag) { m_nVisible = flag; }

  // Card access; null (or -1) for a place the pile does not have.
  int32_t GetCount() const { return m_cards.GetCount(); }
  CCard* GetCardAt(int32_t index);
  const CCard* GetCardAt(int32_t index) const;
  CCard* GetCardAtDepth(int32_t depth) { return GetCardAt(GetCount() - 1 - depth); }
  const CCard* GetCardAtDepth(int32_t depth) const { return GetCardAt(GetCount() - 1 - depth); }
  CCard* GetTopCard() { return GetCardAtDepth(0); }
  const CCard* GetTopCard() const { return GetCardAtDepth(0); }
  CCard* GetBottomCard() { return GetCardAt(0); }
  CCard* FindCard(int32_t id);
  int32_t GetDepthOf(int32_t id) const;
  const CCardArray& GetCards() const { return m_cards; }

  void Click() { ++m_nClicks; }
  int32_t CanClick() const { return m_nClicks <= m_nClickCount ? 1 : 0; }

  // The analyser that runs the scripts; without one every script answers 0.
  void SetAnalyser(GAnalyser* analyser) { m_pAnalyser = analyser; }
  GAnalyser* GetAnalyser() const { return m_pAnalyser; }

  // Pile events. Piles are 0-based here; "no card" and "no pile" are -1.
  int32_t CanAdd(const CCard* card, int32_t pile);
  int32_t TestAdd(int32_t pile, int32_t card);
  int32_t RunInit(int32_t pile);
  int32_t RunOpen(int32_t card, int32_t pile);
  int32_t RunEndDrag(int32_t from, int32_t to, int32_t card);
  int32_t TestEndDrag(int32_t from, int32_t to, int32_t card);
  int32_t TestBeginDrag(int32_t pile, int32_t card);
  int32_t TestClickTop();
  // The id of the card at that depth when onclick answers 1, else -1.
  int32_t ClickCardAt(int32_t pile, int32_t depth);
  // The id of the card at that depth when onbegindrag answers 1, else -1.
  int32_t BeginDragAt(int32_t depth, int32_t pile);

  // The record in the compiled pattern file.
  virtual void Write(CScriptStream& stream) const;
  virtual void Read(CScriptStream& stream);

  int32_t GetKind() const { return m_nKind; }
  void SetKind(int32_t kind) { m_nKind = kind; }
  int32_t IsVisible() const { return m_nVisible; }
  int32_t GetPriority() const { return m_nPriority; }
  void SetPriority(int32_t priority) { m_nPriority = priority; }
  int32_t GetIndex() const { return m_nIndex; }
  void SetIndex(int32_t index) { m_nIndex = index; }
  int32_t IsCascadeMoving() const { return m_nCascadeMoving; }
  void SetCascadeMoving(int32_t flag) { m_nCascadeMoving = flag; }
  int32_t IsDragging() const { return m_nDragging; }
  void SetDragging(int32_t flag) { m_nDragging = flag; }
  int32_t GetClickCount() const { return m_nClickCount; }
  void SetClickCount(int32_t count) { m_nClickCount = count; }
  int32_t GetClicks() const { return m_nClicks; }
  void SetClicks(int32_t clicks) { m_nClicks = clicks; }
  int32_t GetDisposition() const { return m_nDisposition; }
  void SetDisposition(int32_t disposition) { m_nDisposition = disposition; }
  int32_t GetCardsAtDeal() const { return m_nCardsAtDeal; }
  void SetCardsAtDeal(int32_t count) { m_nCardsAtDeal = count; }
  int32_t GetShuffleMode() const { return m_nShuffleMode; }
  void SetShuffleMode(int32_t mode) { m_nShuffleMode = mode; }
  int32_t IsShowDrag() const { return m_nShowDrag; }
  void SetShowDrag(int32_t flag) { m_nShowDrag = flag; }
  int32_t GetNumberPos() const { return m_nNumberPos; }
  void SetNumberPos(int32_t pos) { m_nNumberPos = pos; }
  int32_t GetNumberMode() const { return m_nNumberMode; }
  void SetNumberMode(int32_t mode) { m_nNumberMode = mode; }
  const CTextBuffer& GetScript(int32_t which) const { return m_scripts[which]; }
  void SetScript(int32_t which, const char* list) { m_scripts[which] = list; }
  CArray<int16_t>& GetCloses() { return m_closes; }
  const CArray<int16_t>& GetCloses() const { return m_closes; }
  CArray<int16_t>& GetClosedBy() { return m_closedBy; }
  const CArray<int16_t>& GetClosedBy() const { return m_closedBy; }

 protected:
  // Runs one script: 1 when it leaves result at 1, 0 otherwise (or when it
  // is empty or there is no analyser).
  int32_t Run(int32_t which, int32_t pile, int32_t card, int32_t onpile, int32_t test);
  // The same, or -1 when the script is empty.
  int32_t Test(int32_t which, int32_t pile, int32_t card, int32_t onpile);
  CCardArray m_cards;

 private:
  int32_t m_nKind = PILE_TABLEAU;
  int32_t m_nVisible = 1;
  int32_t m_nPriority = 0;
  int32_t m_nIndex = -1;
  int32_t m_nCascadeMoving = 0;
  int32_t m_nDragging = 0;
  int32_t m_nClickCount = 0;
  int32_t m_nClicks = 0;
  int32_t m_nDisposition = DISPOSITION_PILE;
  CTextBuffer m_scripts[PILE_SCRIPT_COUNT];
  int32_t m_nCardsAtDeal = 0;
  int32_t m_nShuffleMode = 0;
  CArray<int16_t> m_closes;
  CArray<int16_t> m_closedBy;
  int32_t m_nShowDrag = 1;
  int32_t m_nNumberPos = NUMBER_NONE;
  int32_t m_nNumberMode = NUMBER_CARDSCOUNT;
  GAnalyser* m_pAnalyser = nullptr;
};
