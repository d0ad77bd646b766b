/*
 * Holds a pile's cards, runs its event scripts and moves its record to and from a stream. Cards
 * are kept from bottom to top, so depth 0 is the last array element. Events go through Run, which
 * turns the analyser's answer into 0 or 1, or through Test, which first answers -1 for an empty
 * script. The analyser is only pointed to and is not part of the record, so it has to be set
 * before a script can answer 1.
 */
#include "bonus/game/pilebase.h"

#include <initializer_list>

#include "bonus/game/ganalyser.h"
#include "bonus/game/scriptstream.h"

void CPileBase::RemoveCard(const CCard& card) {
  for (int32_t i = 0; i < m_cards.GetCount(); ++i) {
    if (m_cards[i].GetId() == card.GetId()) {
      m_cards.RemoveAt(i);
      return;
    }
  }
}

void CPileBase::RemoveCardAt(int32_t index) {
  const int32_t n = m_cards.GetCount();
  if (index < 0 || index >= n) return;
  // Filling the gap with the top card changes the order, unlike RemoveCard: taking index 1 from A
  // B C D leaves A D C. For the top card itself the copy changes nothing.
  m_cards[index] = m_cards[n - 1];
  m_cards.RemoveAt(n - 1);
}

void CPileBase::AddCard(const CCard& card, int32_t onTop) {
  if (onTop) {
    m_cards.Add(card);
  } else {
    m_cards.InsertAtBottom(card);
  }
}

CCard* CPileBase::GetCardAt(int32_t index) {
  // The pointer leads into the pile's own array, so it may no longer mean the same card after one
  // is added or removed.
  return index >= 0 && index < m_cards.GetCount() ? &m_cards[index] : nullptr;
}

const CCard* CPileBase::GetCardAt(int32_t index) const {
  return index >= 0 && index < m_cards.GetCount() ? &m_cards[index] : nullptr;
}

CCard* CPileBase::FindCard(int32_t id) {
  for (int32_t i = 0; i < m_cards.GetCount(); ++i) {
    if (m_cards[i].GetId() == id) return &m_cards[i];
  }
  return nullptr;
}

int32_t CPileBase::GetDepthOf(int32_t id) const {
  // -1 stands for "no card", so negative ids are never looked up.
  if (id < 0) return -1;
  for (int32_t i = 0; i < m_cards.GetCount(); ++i) {
    // Converts the place from the bottom: index 3 of 5 cards is depth 1.
    if (m_cards[i].GetId() == id) return m_cards.GetCount() - 1 - i;
  }
  return -1;
}

int32_t CPileBase::Run(int32_t which, int32_t pile, int32_t card, int32_t onpile, int32_t test) {
  if (!m_pAnalyser) return 0;
  // The script number is not checked and must be below PILE_SCRIPT_COUNT.
  return m_pAnalyser->MakeEnterpretation(m_scripts[which].GetText(), pile, card, onpile, test) ? 1 : 0;
}

int32_t CPileBase::Test(int32_t which, int32_t pile, int32_t card, int32_t onpile) {
  // Checked before the analyser, so an empty script gives -1 even without one, while a filled
  // script then gives 0.
  if (m_scripts[which].GetLength() == 0) return -1;
  return Run(which, pile, card, onpile, 1);
}

int32_t CPileBase::CanAdd(const CCard* card, int32_t pile) {
  // A null card is refused without running the script.
  if (!card) return 0;
  return Run(SCRIPT_ONADD, pile, card->GetId(), SCRIPT_NO_TARGET, 0);
}

int32_t CPileBase::TestAdd(int32_t pile, int32_t card) { return Test(SCRIPT_ONADD, pile, card, SCRIPT_NO_TARGET); }

int32_t CPileBase::RunInit(int32_t pile) { return Run(SCRIPT_ONINIT, pile, -1, SCRIPT_NO_TARGET, 0); }

int32_t CPileBase::RunOpen(int32_t card, int32_t pile) { return Run(SCRIPT_ONOPEN, pile, card, SCRIPT_NO_TARGET, 0); }

// The source pile goes in as the script's pile and the target as onpile, so the arguments change
// order on the way to Run.
int32_t CPileBase::RunEndDrag(int32_t from, int32_t to, int32_t card) { return Run(SCRIPT_ONENDDRAG, from, card, to, 0); }

int32_t CPileBase::TestEndDrag(int32_t from, int32_t to, int32_t card) { return Test(SCRIPT_ONENDDRAG, from, card, to); }

int32_t CPileBase::TestBeginDrag(int32_t pile, int32_t card) { return Test(SCRIPT_ONBEGINDRAG, pile, card, SCRIPT_NO_TARGET); }

int32_t CPileBase::TestClickTop() {
  const CCard* top = GetTopCard();
  // Uses the stored index as the pile number, so SetIndex must have been called. An empty pile is
  // still tested, with -1 as the card.
  return Test(SCRIPT_ONCLICK, m_nIndex, top ? top->GetId() : -1, SCRIPT_NO_TARGET);
}

int32_t CPileBase::ClickCardAt(int32_t pile, int32_t depth) {
  const CCard* card = GetCardAtDepth(depth);
  if (!card) return -1;
  // The id is taken before the script runs, so the answer does not depend on the card pointer if
  // the script changes the pile.
  const int32_t id = card->GetId();
  return Run(SCRIPT_ONCLICK, pile, id, SCRIPT_NO_TARGET, 0) ? id : -1;
}

int32_t CPileBase::BeginDragAt(int32_t depth, int32_t pile) {
  if (depth < 0) return -1;
  const CCard* card = GetCardAtDepth(depth);
  if (!card) return -1;
  const int32_t id = card->GetId();
  return Run(SCRIPT_ONBEGINDRAG, pile, id, SCRIPT_NO_TARGET, 0) ? id : -1;
}

namespace {

void WriteIndices(CScriptStream& stream, const CArray<int16_t>& list) {
  // The count goes first so that ReadIndices knows how many entries follow.
  stream.WriteInt(list.GetCount());
  for (int32_t i = 0; i < list.GetCount(); ++i) stream.WriteInt(list[i]);
}

void ReadIndices(CScriptStream& stream, CArray<int16_t>& list) {
  list.RemoveAll();
  const int32_t n = stream.ReadCount(4);
  for (int32_t i = 0; i < n; ++i) list.Add(static_cast<int16_t>(stream.ReadInt()));
}

}  // namespace

void CPileBase::Write(CScriptStream& stream) const {
  // This order is the record's layout and Read must follow it exactly. The cards and the clicks
  // made so far are left out.
  for (int32_t value : {m_nIndex, m_nKind, m_nCascadeMoving, m_nClickCount, m_nDisposition, m_nDragging, m_nCardsAtDeal,
                        m_nNumberMode, m_nNumberPos, m_nPriority, m_nShowDrag, m_nShuffleMode, m_nVisible}) {
    stream.WriteInt(value);
  }
  for (const CTextBuffer& script : m_scripts) stream.WriteString(script.GetText());
  WriteIndices(stream, m_closes);
  WriteIndices(stream, m_closedBy);
}

void CPileBase::Read(CScriptStream& stream) {
  m_nIndex = stream.ReadInt();
  m_nKind = stream.ReadInt();
  // Flags read this way become 1 only for a stored 1; a 7 would load as 0.
  m_nCascadeMoving = stream.ReadInt() == 1 ? 1 : 0;
  m_nClickCount = stream.ReadInt();
  m_nDisposition = stream.ReadInt();
  m_nDragging = stream.ReadInt() == 1 ? 1 : 0;
  m_nCardsAtDeal = stream.ReadInt();
  m_nNumberMode = stream.ReadInt();
  m_nNumberPos = stream.ReadInt();
  m_nPriority = stream.ReadInt();
  m_nShowDrag = stream.ReadInt() == 1 ? 1 : 0;
  m_nShuffleMode = stream.ReadInt();
  const int32_t visible = stream.ReadInt();
  // Goes through the virtual setter, and keeps the stored number as it is instead of reducing it
  // to 0 or 1.
  SetVisible(visible);
  // The same size as the buffer CompileScriptKey compiles into.
  char list[1024];
  for (CTextBuffer& script : m_scripts) {
    stream.ReadString(list, sizeof list);
    script = list;
  }
  ReadIndices(stream, m_closes);
  ReadIndices(stream, m_closedBy);
}
