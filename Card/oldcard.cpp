/*
 * Keeps cards as lists of objects that are shuffled, dealt from the end towards the front, fanned
 * out on piles and moved across the table. Both deck classes share one shuffle and one deal
 * routine, and a deck's top index has to be set once it is filled, since neither adding cards nor
 * shuffling moves it. The shell's show-all-hands switch reaches in at two places: it turns
 * ShowBack into ShowFace and can widen the downward fan step.
 */
#include "Card/oldcard.h"

#include <utility>

#include "Card/card.h"
#include "Card/carddisplay.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/shell.h"

namespace {

// The solitaire room, whose piles keep their fan step while every hand is
// shown.
constexpr int SOLITAIRE_ROOM = 16;

bool ShowsAllHands() {
  Shell* shell = GetShell();
  return shell && shell->GetShowAllHands();
}

// Five Fisher-Yates passes over the whole list.
void ShuffleList(kivList& list) {
  const int n = list.Size();
  for (int pass = 0; pass < 5; ++pass) {
    for (int i = n - 1; i >= 1; --i) {
      // The bound i + 1 takes in i itself, so a card may stay where it is; a list of fewer than
      // two cards never gets here.
      const int j = RandomNumber(i + 1);
      kivObject* a = list.At(i);
      list.SetAt(i, list.At(j));
      list.SetAt(j, a);
    }
  }
}

kivObject* DealFrom(kivList& list, int& top) {
  // An index of -1 marks a deck dealt out and stays there, so further calls keep answering null.
  // With top at 2, the cards at 2, 1 and 0 come out in turn.
  if (top < 0) return nullptr;
  return list.At(top--);
}

}  // namespace

// ---------------------------------------------------------------------------
PellorCard::PellorCard() = default;
PellorCard::~PellorCard() = default;

void PellorCard::Init() { kivProp::Init(); }

PellorCard* PellorCard::ClearFlags() {
  m_bFaceUp = false;
  m_bMark = false;
  return this;
}

void PellorCard::SavePosition() {
  m_nSavedX = GetX();
  m_nSavedY = GetY();
}

void PellorCard::ShowFace() {
  m_bFaceUp = true;
  const CardCode code = MakeCard(m_nRank, OldSuitToSuit(m_nSuit));
  const int32_t view = GetCardViewNumber(code, false, m_nDesign);
  const int32_t cel = GetCardCelNumber(code, m_nDesign, false);
  // A card wearing KEPT_FACE_VIEW keeps both its view and its cel; it is only marked face up and
  // shown.
  if (GetView() != KEPT_FACE_VIEW) {
    if (GetView() != view || m_nFaceView != view) {
      SetView(view);
      m_nFaceView = view;
    }
    if (GetCel() != cel) SetCel(cel);
  }
  Show();
}

void PellorCard::ShowBack() {
  // The card then counts as face up too, so IsFaceUp does not tell that the game asked for the
  // back.
  if (ShowsAllHands()) {
    ShowFace();
    return;
  }
  m_bFaceUp = false;
  if (GetView() != m_nBackView) SetView(m_nBackView);
  SetCel(m_nDesign);
  Show();
}

void PellorCard::SetPackedCode(PackedCardCode code) {
  m_nRank = GetPackedRank(code);
  m_nSuit = GetPackedSuit(code);
  m_nFaceView = GetCardViewNumber(MakeCard(m_nRank, OldSuitToSuit(m_nSuit)), false, m_nDesign);
}

// ---------------------------------------------------------------------------
CardMotion::CardMotion(kivScript* caller) : kivMotion(caller) {}
CardMotion::~CardMotion() = default;

void CardMotion::Init(kivActor* actor) {
  kivMotion::Init(actor);
  if (!actor) return;
  // Read before the next line overwrites it; MotionDone puts it back.
  m_nSavedPriority = actor->GetPriority();
  actor->SetPriority(MOVING_PRIORITY);
}

void CardMotion::MotionDone() {
  // Has to come before the base class runs, which cues whatever caller is left.
  if (!m_bCueAtEnd) m_poCaller = nullptr;
  if (m_poActor) m_poActor->SetPriority(m_nSavedPriority);
  // Lands on the target and cues the caller; the actor then deletes this
  // motion.
  kivMotion::MotionDone();
}

// ---------------------------------------------------------------------------
Hand::Hand() = default;
Hand::~Hand() = default;

void Hand::AdvanceFan() {
  if (m_nFanDirection == FAN_DOWN) {
    Shell* shell = GetShell();
    const bool wider = ShowsAllHands() && !(shell && shell->IsCurrentRoom(SOLITAIRE_ROOM));
    m_nNextY += wider ? FAN_DOWN_STEP_ALL_SHOWN : FAN_DOWN_STEP;
  } else if (m_nFanDirection == FAN_RIGHT) {
    m_nNextX += FAN_RIGHT_STEP;
  }
}

void Hand::BackUpFan() {
  if (m_nFanDirection == FAN_DOWN)
    m_nNextY -= FAN_DOWN_STEP;
  else if (m_nFanDirection == FAN_RIGHT)
    m_nNextX -= FAN_RIGHT_STEP;
}

// ---------------------------------------------------------------------------
Deck::Deck() = default;
Deck::~Deck() = default;
void Deck::Shuffle() { ShuffleList(*this); }
kivObject* Deck::DealCard() { return DealFrom(*this, m_nTop); }

PellorDeck::PellorDeck() = default;
PellorDeck::~PellorDeck() = default;
void PellorDeck::Shuffle() { ShuffleList(*this); }
PellorCard* PellorDeck::DealCard() { return static_cast<PellorCard*>(DealFrom(*this, m_nTop)); }

void PellorDeck::AddCard(PellorCard* card, int rank, int oldSuit, bool acesHigh) {
  if (!(rank >= 1 && rank <= 14)) Assert("newRank >= 1 && newRank <= 14", __FILE__, __LINE__);
  if (!(oldSuit >= 0 && oldSuit <= 3)) Assert("newSuit >= 0 && newSuit <= 3", __FILE__, __LINE__);
  if (!card) return;
  // After three cards the first one added sits at index 2, so a top of 2 deals it first.
  AddToFront(card);
  card->SetRank(acesHigh && rank == ACELOW ? ACEHIGH : rank);
  card->SetSuit(oldSuit);
  card->SetFaceView(GetCardViewNumber(MakeCard(rank, OldSuitToSuit(oldSuit)), false, card->GetDesign()));
  Shell* shell = GetShell();
  card->SetBackView(shell ? shell->GetCardBack() : 0);
  card->Init();
}
