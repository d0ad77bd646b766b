// The table's part in the Canasta lesson: it rebuilds the table for any
// step, starts the scripted moves, accepts only the moves the lesson asks
// for and points at what to do next.
#include <initializer_list>

#include "Card/canasta/room/canastascripts.h"
#include "Card/canasta/canastatutorial.h"
#include "Card/canasta/room/canastadisplay.h"
#include "Card/canasta/room/canastaroom.h"
#include "Card/cardroom.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "shell/player.h"
#include "shell/shell.h"

namespace {

constexpr int SOUTH = 0;
// The output buffer needs room for this many pointers of three values each, so 96 int32_t values.
constexpr int MAX_POINTERS = 32;
constexpr int POINT_CARD = 1, POINT_PLACE = 2, POINT_PILE = 3;

// Packs pointers into the caller's flat array as x, y, kind: pointer 2 fills elements 6, 7 and 8.
// A null array or a full one drops further pointers silently. The count is not handed back and
// unused elements are left untouched, so the caller must prepare the array beforehand.
class Pointers {
 public:
  explicit Pointers(int32_t* out) : m_pOut(out) {}
  void Add(int x, int y, int kind) {
    if (!m_pOut || m_nCount >= MAX_POINTERS) return;
    m_pOut[3 * m_nCount] = x;
    m_pOut[3 * m_nCount + 1] = y;
    m_pOut[3 * m_nCount + 2] = kind;
    ++m_nCount;
  }
  // The offsets shift the point from the centre: a feature at x 100, 70 wide, with dx 30 gives 100
  // + 35 + 30 = 165. A null feature adds nothing.
  void AddCentre(kivFeature* feature, int dx, int dy, int kind) {
    if (feature) Add(feature->GetX() + feature->GetWidth() / 2 + dx, feature->GetY() + feature->GetHeight() / 2 + dy, kind);
  }

 private:
  int32_t* m_pOut;
  int m_nCount = 0;
};

}  // namespace

void CanastaDisplay::SetUpTutorialStep(int topic, int step) {
  StopAnimations();
  for (kivFeature* part : {static_cast<kivFeature*>(m_poUndo), static_cast<kivFeature*>(m_poAsk),
                           static_cast<kivFeature*>(m_poEndHand), static_cast<kivFeature*>(m_poFrozen)})
    if (part) part->Hide();
  HideStandings();
  // Forgets the awaited step. SetTutorialStep has to be called after this function, or its value
  // is lost here.
  m_nTutorialStep = 0;
  if (canastaRoom) canastaRoom->SeatLessonCharacters();
  PlaceCharacters();
  if (!canastaState) return;
  // The rules record must be rebuilt before the steps below, since the turn marker takes its
  // dealer from it.
  SetUpCanastaTutorialState(*canastaState, topic, step);
  for (CanastaMeldRackDisplay* rack : m_apRacks)
    if (rack) rack->Show();
  if (CardRoom* room = CurrentCardRoom()) room->ShowTurnMarker(canastaState->GetDealer());
  if (topic != CANASTA_TUTORIAL_INTRODUCTION)
    for (kivView* base : m_apPileBases)
      if (base) base->Show();
  if (topic == CANASTA_TUTORIAL_SCORING) ShowStandings(false);
}

// Starts every row of the move table that carries this step, in table order; a row with step 0
// ends the table. Only the playing topic has moves, so other topics just cue the turn.
void CanastaDisplay::PlayTutorialStep(int topic, int step) {
  if (!canastaRoom || !canastaGame || !canastaState) return;
  bool started = false;
  if (topic == CANASTA_TUTORIAL_PLAYING) {
    for (const CanastaTutorialMove* move = GetCanastaTutorialMoves(); move->step; ++move) {
      if (move->step != step) continue;
      const CardCode card = CardOf(*move);
      CanastaScriptTable* table = canastaRoom->GetScriptTable();
      switch (move->kind) {
        case CANASTA_TUTORIAL_DRAW:
        case CANASTA_TUTORIAL_DRAW_SOUTH:
          if (table) canastaRoom->RunTurnScript(new CanastaDrawCardScript(*table, move->seat, card));
          break;
        case CANASTA_TUTORIAL_TAKE_TOP:
          canastaGame->PlayDiscardPileCard(move->seat);
          break;
        case CANASTA_TUTORIAL_DISCARD:
          // The meld plan is empty, so the row's card is the only one handed to the sequence.
          if (table)
            canastaRoom->RunTurnScript(
                new CanastaPlaySequenceScript(*table, move->seat, CanastaMeldPlan(), card, true));
          break;
        case CANASTA_TUTORIAL_MELD:
        case CANASTA_TUTORIAL_MELD_SCRIPTED:
          canastaGame->PlayCard(move->seat, card, move->row);
          break;
        case CANASTA_TUTORIAL_TAKE_PILE:
          canastaGame->TakeDiscardPile(move->seat);
          break;
        default:
          // Continues the row loop, not the switch, so a row of unknown kind does not count as a
          // started move.
          continue;
      }
      started = true;
    }
  }
  // A step without a move of its own goes straight on.
  if (!started) canastaRoom->CueTurn(0);
}

void CanastaDisplay::SetTutorialStep(int, int step) { m_nTutorialStep = step; }

// Null means that the step has no row or that its row is another seat's. Both cases assert, and
// the callers treat null as a refusal.
const CanastaTutorialMove* CanastaDisplay::TutorialRow() const {
  const CanastaTutorialMove* move = FindCanastaTutorialMove(m_nTutorialStep);
  if (!move) {
    Assert("false", "canastatutorial", __LINE__);
    return nullptr;
  }
  if (move->seat != SOUTH) {
    Assert("canastaTutorialPlayCardStates[i][1] == SOUTH", "canastatutorial", __LINE__);
    return nullptr;
  }
  return move;
}

bool CanastaDisplay::TutorialAllowsDraw(int seat) const {
  if (seat != SOUTH) {
    Assert("false", "canastatutorial", __LINE__);
    return false;
  }
  return m_nTutorialStep == CANASTA_TUTORIAL_STEP_FIRST_DRAW || m_nTutorialStep == CANASTA_TUTORIAL_STEP_SECOND_DRAW;
}

bool CanastaDisplay::TutorialAllowsPileTake(int seat) const {
  return seat == SOUTH && m_nTutorialStep == CANASTA_TUTORIAL_STEP_PILE_TAKE;
}

// A click is enough only for a plain meld row; for other kinds, such as a discard, the card is
// accepted only when byClick is false. The seat is not checked here because TutorialRow already
// insists on South.
bool CanastaDisplay::TutorialAllowsCard(int, CardCode card, bool byClick) const {
  const CanastaTutorialMove* move = TutorialRow();
  if (!move) return false;
  if (byClick && move->kind != CANASTA_TUTORIAL_MELD) return false;
  return card == CardOf(*move);
}

// The card alone is not enough: the meld row must also match, so the right wild card on the wrong
// meld is refused.
bool CanastaDisplay::TutorialAllowsWildMeld(int, CardCode card, int row) const {
  const CanastaTutorialMove* move = TutorialRow();
  return move && card == CardOf(*move) && row == move->row;
}

// TutorialAllowsCard without a click compares only the card, so the kind is tested first.
// Otherwise a meld step's card could be discarded.
bool CanastaDisplay::TutorialAllowsDiscard(int seat, CardCode card) const {
  const CanastaTutorialMove* move = TutorialRow();
  return move && move->kind == CANASTA_TUTORIAL_DISCARD && TutorialAllowsCard(seat, card, false);
}

// The rack and score pointers depend on the current step, the move pointers on the next one, so a
// single call can yield both.
void CanastaDisplay::GetTutorialPointers(int, int step, int nextStep, int32_t* out) {
  Pointers pointers(out);
  if (step == CANASTA_TUTORIAL_STEP_RACKS)
    for (CanastaMeldRackDisplay* rack : m_apRacks)
      if (rack) pointers.AddCentre(rack->GetBackground(), 0, 0, POINT_PILE);
  if (step == CANASTA_TUTORIAL_STEP_SCORES && m_poScore)
    for (int team = 0; team < 2; ++team) pointers.AddCentre(m_poScore->GetScoreText(team), 0, 0, POINT_PLACE);
  const CanastaTutorialMove* move = FindCanastaTutorialMove(nextStep);
  // Another seat's move gets no pointers, but those already added stay.
  if (!move || move->seat != SOUTH) return;
  const CardCode card = CardOf(*move);
  auto pointAtCard = [&] {
    CanastaPlayerDisplay* south = GetPlayer(SOUTH);
    // If South shows no such card face up, only this pointer is left out; the target is still
    // marked.
    if (CanastaCardDisplay* display = south ? south->FindCard(card) : nullptr) {
      const kivPoint at = CardRoom::GetPointerPosition(display);
      pointers.Add(at.x, at.y, POINT_CARD);
    }
  };
  switch (move->kind) {
    case CANASTA_TUTORIAL_DRAW:
    case CANASTA_TUTORIAL_DRAW_SOUTH:
      pointers.AddCentre(m_poStock, 30, 35, POINT_PILE);
      break;
    case CANASTA_TUTORIAL_TAKE_TOP:
      pointers.AddCentre(m_poDiscardPile, 35, 50, POINT_PILE);
      break;
    case CANASTA_TUTORIAL_DISCARD:
      pointAtCard();
      pointers.AddCentre(m_poDiscardPile, 35, 50, POINT_PILE);
      break;
    case CANASTA_TUTORIAL_MELD:
    case CANASTA_TUTORIAL_MELD_SCRIPTED: {
      pointAtCard();
      CanastaMeldRackDisplay* rack = GetRack(0);
      // South's melds go to the rack of team 0. A missing rack or meld is passed on as null, which
      // AddCentre ignores.
      pointers.AddCentre(rack ? rack->GetMeld(move->row) : nullptr, 0, 0, POINT_PLACE);
      break;
    }
    default:
      break;
  }
}
