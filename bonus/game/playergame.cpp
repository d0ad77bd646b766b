/*
 * Turns presses, releases, undo, hints and frame ticks into moves on the piles of a deal, and runs
 * the deal's ending. A press may start a drag; the release either weighs the piles for a drop or
 * offers the point to them as a click. What a move recorded sits in the open step until it is
 * committed to the history, which undo and the sequence list read. Once a result is known,
 * EndFlights plays the remaining cards to their targets or clears the table, and Update repeats
 * those two phases frame by frame. The game state decides which of these paths may run.
 */
#include "bonus/game/playergame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bonus/engine/vector2.h"
#include "bonus/game/gamesettings.h"
#include "bonus/game/subtractiverandom.h"

namespace {

// A drop counts on a pile within this share of the card's width.
constexpr float kCatchShare = 0.7f;
constexpr int32_t kFinishFrames = 40;
constexpr int32_t kFinishPoints = 50;
constexpr int32_t kWinSound = 22;

// Piles that fade while the table is cleared.
bool Fades(int32_t kind) {
  // The same test picks the piles that Update fades frame by frame and those that ClearTable
  // finally sets to alpha 0, so a kind added here joins both.
  return kind == PILE_FOUNDATION || kind == PILE_PLACEHOLDER || kind == PILE_STOCK || kind == PILE_TABLEAU ||
         kind == PILE_WASTE;
}

}  // namespace

void CPlayerGame::OnButtonDown(int32_t x, int32_t y) {
  const int32_t state = GetState();
  // These states leave before the clock is touched: FinishingMoves and ClearTable have stopped it,
  // and a press during the ending must not start it again. A flight that follows finishing counts
  // as part of the ending.
  if (state == GAME_FINISHING || state == GAME_CLEARING ||
      (state == GAME_FLYING && GetPreviousState() == GAME_FINISHING)) {
    CCardGame::OnButtonDown(x, y);
    return;
  }
  GetLevelState().SetClockRunning(1);
  if (state != GAME_IDLE) return;
  // Front to back: the pile whose top card lies in front first, empty
  // piles last.
  std::vector<int32_t> order;
  for (int32_t i = 0; i < GetPileCount(); ++i) order.push_back(i);
  // A smaller depth lies further in front. A top card without a sprite counts as depth 0.
  auto frontDepth = [this](int32_t i) {
    const CCard* top = GetPile(i)->GetTopCard();
    const CCardSprite* sprite = top ? GetCardSprite(top->GetId()) : nullptr;
    return sprite ? sprite->GetDepth() : 0;
  };
  // Swaps only on a strict difference, so piles of equal depth keep their table order and the
  // passes come to an end. Depths 5, empty, 2 become 5, 2, empty in the first pass and 2, 5, empty
  // in the second.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (size_t k = 0; k + 1 < order.size(); ++k) {
      CTablePile *a = GetPile(order[k]), *b = GetPile(order[k + 1]);
      const bool aEmpty = a->GetCount() == 0, bEmpty = b->GetCount() == 0;
      if ((aEmpty && !bEmpty) || (!aEmpty && !bEmpty && frontDepth(order[k + 1]) < frontDepth(order[k]))) {
        std::swap(order[k], order[k + 1]);
        swapped = true;
      }
    }
  }
  const CPoint point(static_cast<int16_t>(x), static_cast<int16_t>(y));
  for (int32_t index : order) {
    CTablePile* pile = GetPile(index);
    if (!pile->IsDragging()) continue;
    const int32_t id = pile->BeginDragAtPoint(point, index);
    if (id < 0) continue;
    // Where a cascade may not move, only the top card can be dragged. A press on a lower card ends
    // the search, so that a pile lying behind does not get it.
    if (!pile->IsCascadeMoving() && pile->GetTopCard()->GetId() != id) break;
    int32_t cx = 0, cy = 0;
    pile->GetCardPosition(id, cx, cy);
    StartDrag(id);
    // The offset from the card's corner to the press keeps the card under the cursor at the point
    // where it was taken: a press at 130, 95 on a card at 100, 80 gives 30, 15.
    SetGrabOffset(x - cx, y - cy);
    break;
  }
  CommitStep();
}

void CPlayerGame::OnButtonUp(int32_t x, int32_t y) {
  GetLevelState().SetClockRunning(1);
  // Taken before anything moves, so that EndStillStep can tell whether this release added a step.
  const int32_t steps = GetHistory().GetCount();
  if (GetState() == GAME_DRAGGING) {
    Drop();
  } else if (GetState() == GAME_IDLE) {
    const CPoint point(static_cast<int16_t>(x), static_cast<int16_t>(y));
    // Clicks are offered in index order, not front to back as for a press; the first pile that
    // answers zero or more ends the search.
    for (int32_t i = 0; i < GetPileCount(); ++i) {
      if (GetPile(i)->ClickAt(point, i) >= 0) break;
    }
  } else {
    return;
  }
  CommitStep();
  EndStillStep(steps);
}

void CPlayerGame::EndStillStep(int32_t stepsBefore) {
  if (GetState() == GAME_IDLE && GetHistory().GetCount() != stepsBefore) EndFlights();
}

// Picks the one pile the drop is meant for and lets the source's end-drag script make the move.
// Success is read from the open step: if it is still empty, the cards go back.
void CPlayerGame::Drop() {
  const int32_t id = GetDraggedCard();
  const int32_t home = PileOfCard(id);
  CTablePile* source = GetPile(home);
  CCardSprite* dragged = GetCardSprite(id);
  if (!source || !dragged) {
    EndDrag();
    return;
  }
  const float reach = kCatchShare * static_cast<float>(dragged->GetFace().width);
  // The card, in the frame of the piles' extents (its place as its
  // top-left corner), and what it covers of its own pile without the cards
  // it carries.
  const int32_t cardX = static_cast<int32_t>(std::lround(dragged->GetX()));
  const int32_t cardY = static_cast<int32_t>(std::lround(dragged->GetY()));
  // Depth counts from the top, so this is the number of cards below the dragged one. In a pile of
  // 7 with 2 cards on top of the dragged one, 7 - 1 - 2 = 4 stay, at indices 0 to 3.
  const int32_t staying = source->GetCount() - 1 - source->GetDepthOf(id);
  const int64_t homeCover = source->CoveredBy(cardX, cardY, staying);
  int32_t nearHome = 0, best = -1;
  int64_t bestCover = 0;
  float bestDist = 0;
  bool anyNear = false;
  for (int32_t r = 0; r < GetPileCount(); ++r) {
    CTablePile* pile = GetPile(r);
    // For the home pile the distance is taken to the last card that stays, because its top card is
    // the dragged one or one carried with it. A pile with no card to measure from uses its own
    // position.
    const CCard* reference = r == home ? source->GetCardAt(staying - 1) : pile->GetTopCard();
    const CCardSprite* sprite = reference ? GetCardSprite(reference->GetId()) : nullptr;
    const float rx = sprite ? sprite->GetX() : static_cast<float>(pile->GetX());
    const float ry = sprite ? sprite->GetY() : static_cast<float>(pile->GetY());
    const float dist = std::hypot(dragged->GetX() - rx, dragged->GetY() - ry);
    // The home pile is no target of a drop; its distance only chooses between the two sounds
    // below.
    if (r == home) {
      if (dist < reach) nearHome = 1;
      continue;
    }
    if (source->TestEndDrag(home, r, id) != 1 || pile->TestAdd(r, id) != 1) continue;
    // A pile that takes the card is meant when the card lies over it, and
    // of two such piles the one it covers more; a card let go close to a
    // pile's top card counts even where it covers little of it.
    const int64_t cover = pile->CoveredBy(cardX, cardY);
    const bool near = dist < reach;
    if (cover <= 0 && !near) continue;
    anyNear = anyNear || near;
    // Cover decides first and distance only breaks a tie: a pile covered by 1200 beats a nearer
    // one covered by 900.
    if (best < 0 || cover > bestCover || (cover == bestCover && dist < bestDist)) {
      best = r;
      bestCover = cover;
      bestDist = dist;
    }
  }
  // A card that lies more over its own pile than over any other, and close
  // to none, goes home.
  if (best >= 0 && !anyNear && homeCover >= bestCover) best = -1;
  if (best >= 0) source->RunEndDrag(home, best, id);
  // Tests the recorded moves and not best, since a chosen pile's script may also end without
  // moving anything.
  if (GetOpenStep().GetCount() == 0) {
    ReturnDrag();
    PlaySound(nearHome ? kSoundBackHome : kSoundRefused);
  }
  EndDrag();
}

// The order matters: the parameters give the numbers of jokers and removers, those cards must
// exist before the init scripts deal, and the start values are saved from the finished deal. The
// open step starts over last, so that the player's first step does not carry the dealing.
void CPlayerGame::StartGame(CGameSettings& settings, int32_t jokers, int32_t removers) {
  CLevelState& level = GetLevelState();
  level.LoadParameters(settings.tune, jokers, removers);
  for (int32_t i = 0; i < level.GetMaxJokers(); ++i) AddJokerCard();
  for (int32_t i = 0; i < level.GetMaxRemovers(); ++i) AddRemoverCard();
  for (int32_t i = 0; i < GetPileCount(); ++i) {
    CTablePile* pile = GetPile(i);
    if (pile->GetKind() == PILE_STOCK) {
      // Only a negative number closes the stock: -1 gives 1, while 0, a positive number or a
      // missing entry (read as 1) gives 0.
      const int32_t closed = settings.tune.GetI("RedealsNumber", 1) < 0 ? 1 : 0;
      pile->SetStockState(closed);
      SetStockState(closed);
    }
    pile->RunInit(i);
  }
  ArrangeDeal();
  ClearTopPriorityCards();
  SaveStartValues();
  RestartOpenStep();
}

void CPlayerGame::Undo() {
  if (!GetButtons().UseUndo()) return;
  GetLevelState().EmptyBar();
  if (GetHistory().GetCount() == 0) return;
  // A step that only brought a card from the pack or granted hints came
  // with the step before it, and goes with it.
  const CMoveStep newest = GetHistory().Last();
  // The replay takes the step out of the history, which is why its copy is examined afterwards.
  ReplayStepBackwards();
  if (newest.GetCount() == 1) {
    const CMoveRecord& only = newest.At(0);
    if (only.kind == MOVE_FROM_PACK || (only.kind == MOVE_GRANT && only.card == 1)) {
      // The step just undone may have been the first one, so there need not be another.
      if (GetHistory().GetCount() > 0) ReplayStepBackwards();
    }
  }
  RestartOpenStep();
  UpdateStockStates();
  if (GetHistory().GetCount() == 0) GetButtons().EnableUndo(0);
}

int32_t CPlayerGame::AddScore(int32_t points, int32_t record) {
  // The step records the change of the total and not the points asked for, because the base call
  // may add a different amount: if 50 points lift the total from 500 to 650, the step earned 150.
  const int32_t before = GetLevelState().GetTotalScore();
  const int32_t answer = CCardGame::AddScore(points, record);
  if (record) GetOpenStep().AddEarnedScore(GetLevelState().GetTotalScore() - before);
  return answer;
}

// The running sequence and the history must be told together: GetSequenceList rebuilds its numbers
// from the steps alone, so that they follow an undo.
void CPlayerGame::AddToSequence(int32_t n) {
  CCardGame::AddToSequence(n);
  GetHistory().AddToSequence(n);
}

void CPlayerGame::CutSequence() {
  CCardGame::CutSequence();
  GetHistory().CutSequence();
}

// Replays the tallies of the committed steps and lists each finished sequence, then one closing
// entry for the sequence still open. If one step finishes 4 and 2 are running at the end, the list
// is 4, 2; if the last step made the cut, the closing entry is 0.
std::unique_ptr<CIntList> CPlayerGame::GetSequenceList() {
  auto list = std::make_unique<CIntList>();
  CSequenceTally running;
  bool lastFinished = false;
  for (int32_t i = 0; i < GetHistory().GetCount(); ++i) {
    const CSequenceTally& step = GetHistory().At(i)->tally;
    const int32_t finished = running.Close(step.amount, step.cutMark);
    lastFinished = step.cutMark >= 0;
    if (finished > 0) list->Add(finished);
  }
  list->Add(lastFinished ? 0 : running.amount);
  return list;
}

void CPlayerGame::PlayDealSounds() {
  const CCardSprite* falling = GetCardSprite(GetDealSoundCard(0));
  if (falling && falling->GetY() > 0) PlaySound(kSoundDealFall, 0);
  const CCardSprite* flying = GetCardSprite(GetDealSoundCard(1));
  if (flying && flying->GetX() > 0 && flying->GetX() < 800 && flying->GetY() > 0 && flying->GetY() < 600 &&
      !(GetTypeName() == CString("Best 21"))) {
    PlaySound(kSoundDealFly, 0);
  }
}

int32_t CPlayerGame::Update(int32_t step, int32_t x, int32_t y) {
  // Runs before the base step, so the sounds go by where the cards stood after the previous frame.
  PlayDealSounds();
  const int32_t code = CCardGame::Update(step, x, y);
  if (GetState() == GAME_FINISHING) {
    FinishingStep();
  } else if (GetState() == GAME_CLEARING) {
    for (int32_t i = 0; i < GetPileCount(); ++i) {
      CTablePile* pile = GetPile(i);
      // The lower bound keeps alpha from going negative: 20 less a step of 30 gives 0.
      if (Fades(pile->GetKind())) pile->SetAlpha(std::max(0, pile->GetAlpha() - GetFadeStep()));
    }
    ClearTable(1);
  }
  if (IsResortNeeded()) SortSprites();
  return code;
}

void CPlayerGame::EndFlights() {
  // Read before the base call, which may change the state. While finishing, FinishingStep starts
  // the rounds itself, so the result is not acted on here.
  const int32_t state = GetState();
  CCardGame::EndFlights();
  if (state == GAME_FINISHING) return;
  if (GetResult() == RESULT_CAN_FINISH) {
    FinishingMoves();
    if (GetState() == GAME_IDLE) ClearTable(1);
  } else if (GetResult() == RESULT_WON) {
    ClearTable(1);
  }
}

// Plays one round, at most one card to each target, and arms the countdown to the next. When no
// source is left it sets the state to idle, which its callers take as the sign to clear the table.
void CPlayerGame::FinishingMoves() {
  CommitStep();
  GetLevelState().StopClock();
  SetState(GAME_FINISHING);
  ResetLaunchDelay();
  std::vector<int32_t> targets, sources;
  for (int32_t i = 0; i < GetPileCount(); ++i) {
    CTablePile* pile = GetPile(i);
    if (pile->GetPriority() == 4) targets.push_back(i);
    if ((pile->GetPriority() == 1 || pile->GetPriority() == 2) && pile->GetKind() != PILE_JOKERS) {
      bool plain = false;
      // A pile that holds nothing but jokers is no source; otherwise leftover jokers would keep
      // the rounds going without end.
      for (int32_t k = 0; k < pile->GetCount() && !plain; ++k) plain = !pile->GetCardAt(k)->IsJoker();
      if (plain) sources.push_back(i);
    }
  }
  if (sources.empty()) {
    SetState(GAME_IDLE);
    return;
  }
  for (int32_t target : targets) {
    const CCard* top = GetPile(target)->GetTopCard();
    // A target asks for the next card of its suit: a top card of suit 2 and value 7 wants suit 2,
    // value 8.
    const int32_t suit = top ? top->GetSuit() : 0, value = top ? top->GetValue() + 1 : 1;
    for (size_t k = 0; k < sources.size(); ++k) {
      CTablePile* source = GetPile(sources[k]);
      const CCard* card = source->GetTopCard();
      if (!card || card->GetSuit() != suit || card->GetValue() != value) continue;
      GetLevelState().EmptyBar();
      GetLevelState().AddScore(kFinishPoints);
      // A copy, because the pointer leads into the source pile, which the move may change.
      const CCard moving = *card;
      const int32_t before = source->GetCount();
      MoveCards(sources[k], target, moving.GetId(), 1, &moving);
      if (source->GetCount() < before) AddLaunchDelay(3);
      // Erasing shifts the later entries, so the loop has to be left right after it.
      if (source->GetCount() == 0) sources.erase(sources.begin() + static_cast<std::ptrdiff_t>(k));
      break;
    }
  }
  FinishCountdown() = kFinishFrames;
}

void CPlayerGame::FinishingStep() {
  FlightStep();
  // The old value is tested: set to 40, the countdown lets 40 calls pass and the 41st starts the
  // next round, unless the game falls idle sooner.
  const int32_t was = FinishCountdown()--;
  if (was != 0 && GetState() != GAME_IDLE) return;
  FinishingMoves();
  if (GetState() == GAME_IDLE) ClearTable(1);
  FinishCountdown() = kFinishFrames;
}

// Meant to be called again in each frame of the ending. The first pass sends the cards off the
// screen, later ones wait while flights remain, and the pass that finds nothing to sweep lays out
// the piles and returns to idle.
void CPlayerGame::ClearTable(int32_t up) {
  if (GetResult() == RESULT_CAN_FINISH || GetResult() == RESULT_WON) {
    // Asked for in every frame of the ending: a sound that plays goes on.
    PlaySound(kWinSound + (m_pRandom ? m_pRandom->Range(0, 2) : 0), 0);
  }
  if (DropRestingFlights() > 0) return;
  bool swept = false;
  for (int32_t i = 0; i < GetPileCount(); ++i) {
    CTablePile* pile = GetPile(i);
    // Piles well outside the screen keep their cards and do not count as swept, so they cannot
    // hold up the ending.
    if (pile->GetCount() == 0 || pile->GetX() < -100 || pile->GetX() > 900 || pile->GetY() < -100 ||
        pile->GetY() > 700) {
      continue;
    }
    while (pile->GetCount() > 0) {
      // Copied because the card is still needed for the removal after the move. Each turn takes
      // the bottom card out, which is what ends the loop.
      const CCard card = *pile->GetBottomCard();
      MoveCards(i, up ? kOffTop : kOffBottom, card.GetId(), 1, &card);
      pile->RemoveCard(card);
    }
    swept = true;
  }
  if (swept) {
    CommitStep();
    SetState(GAME_CLEARING);
    GetLevelState().StopClock();
    return;
  }
  LayOutPiles();
  for (int32_t i = 0; i < GetPileCount(); ++i) {
    if (Fades(GetPile(i)->GetKind())) GetPile(i)->SetAlpha(0);
  }
  SetState(GAME_IDLE);
}

int32_t CPlayerGame::Reset(int32_t ownsPiles) {
  CCardGame::Reset(ownsPiles);
  m_advisor.Bind(this, &GetHistory(), m_pGameList);
  return 1;
}

int32_t CPlayerGame::Hint(int32_t checkOnly, int32_t second) {
  if (!CCardGame::Hint(checkOnly, second)) return 0;
  CLevelState& level = GetLevelState();
  const int32_t steps = GetHistory().GetCount();
  // Marks moves as the advisor's only for the length of this call; it must be cleared on the way
  // out, or the player's next moves would count as such.
  level.SetAdvisorMoving(1);
  const int32_t answer = m_advisor.FindMove(checkOnly);
  level.SetAdvisorMoving(0);
  // A hint may commit a step in which no card flies, and that step still has to have the deal
  // tested.
  if (!checkOnly) EndStillStep(steps);
  if (!answer && !checkOnly && !second) {
    level.ReturnHint();
    GetButtons().EnableHint(level.GetHints() > 0 ? 1 : 0);
  }
  return answer;
}
