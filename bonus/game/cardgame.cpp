/*
 * Runs the table of one deal: it moves cards between the pack and the piles, animates a sprite per
 * card and keeps records for undo. The pack is loaded first, then piles and special cards are
 * added, and FinishSetup shuffles. Card operations append records to the open step; CommitStep
 * stores that step with the script globals, and ReplayStepBackwards undoes its records from last
 * to first. Update drives sprites, piles and flights or a drag each frame, and EndFlights tests
 * the result. A card's id is also the index of its sprite, so sprites have to be added in id
 * order.
 */
#include "bonus/game/cardgame.h"

#include <cstdio>

#include "bonus/engine/sound.h"
#include "bonus/engine/spritegroup.h"
#include "bonus/game/gamecontrols.h"
#include "bonus/game/gamelist.h"
#include "bonus/game/gamesettings.h"
#include "bonus/game/gamesprites.h"

namespace {

// The game the script built-ins reach; the game keeps it up to date.
CCardGame* g_pCurrentGame = nullptr;

// Piles that fade while the table is cleared.
bool FadesAtEnd(int32_t kind) {
  return kind == PILE_FOUNDATION || kind == PILE_PLACEHOLDER || kind == PILE_STOCK || kind == PILE_TABLEAU ||
         kind == PILE_WASTE;
}

// When undo finds a label's recorded previous number below this, it clears the label's number
// instead of setting one.
constexpr int32_t kNoLabelNumber = -6399;
constexpr int32_t kOpaque = 255;

}  // namespace

CCardGame::CCardGame(CSpriteGroup* group, CSubtractiveRandom* random, CGameSettings* settings, CGameList* gameList)
    : m_pRandom(random),
      m_pGameList(gameList),
      m_pGroup(group),
      m_pSettings(settings),
      m_analyser(std::make_unique<GAnalyser>()),
      m_pack(random) {
  m_pack.SetAnalyser(m_analyser.get());
  m_analyser->SetHandlers(&m_builtins);
  m_levelState.SetGame(this);
  m_openStep.Restart();
  g_pCurrentGame = this;
}

CCardGame::~CCardGame() {
  // The group holds the sprites of the cards and piles: it lets go of them
  // before they go.
  if (m_pGroup) m_pGroup->Clear();
  // Without ownership the pointers are released undeleted, so clearing the vector destroys no
  // pile. Reset sets this flag.
  if (!m_nOwnsPiles) {
    for (auto& pile : m_piles) (void)pile.release();
  }
  m_piles.clear();
  m_cardSprites.clear();
  m_pack.GetCards().RemoveAll();
  // A newer game may have taken over the pointer already, and then it must stay.
  if (g_pCurrentGame == this) g_pCurrentGame = nullptr;
}

CCardGame* CCardGame::Current() { return g_pCurrentGame; }

void CCardGame::SetView(CGameSprites* sprites) {
  m_pSprites = sprites;
  m_nFinishCountdown = 0;
  SetState(GAME_IDLE);
}

void CCardGame::Undo() { LayOutPiles(); }

int32_t CCardGame::Reset(int32_t ownsPiles) {
  m_nOwnsPiles = ownsPiles;
  m_nTopPriorityCards = 0;
  m_fLaunchDelay = 0;
  m_nStockState = 0;
  m_nFadeStep = 10;
  return 1;
}

void CCardGame::SetState(int32_t state) {
  // The previous state tells flights apart: going from FINISHING to FLYING leaves FINISHING here,
  // and OnButtonDown then lets a press skip the rest.
  m_nPreviousState = m_nState;
  m_nState = state;
  if (state != GAME_CLEARING) return;
  for (auto& pile : m_piles) {
    if (FadesAtEnd(pile->GetKind()) && pile->IsBaseVisible()) pile->SetAlpha(kOpaque);
  }
}

// Set-up.

void CCardGame::LoadPack(CGameSprites* sprites, const char* packScript, int32_t x, int32_t y) {
  m_analyser->SetByName("Gj", 0, SCRIPT_GLOBAL);
  m_pack.SetInitScript(packScript ? packScript : "");
  m_pack.SetPosition(x, y);
  m_pack.RunInitScript();
  if (sprites) m_pSprites = sprites;
  for (int32_t i = 0; i < m_pack.GetCardCount(); ++i) AddCardSprite(m_pack.GetCardImage(i), CCardSprite::FADE_NONE);
  m_nFlightDepthBase = kFlightDepthBase;
}

void CCardGame::AddCardSprite(int32_t picture, int32_t fadeMode) {
  // With no sprite made, GetCardSprite answers null for the card's id, so users of the sprite must
  // test for it.
  if (!m_pSprites || !m_pSettings) return;
  auto sprite = std::make_unique<CCardSprite>(*m_pSettings, *m_pSprites, m_pGroup, m_pSettings->cardsScale, picture);
  sprite->SetFadeMode(fadeMode);
  // A card not dealt yet waits where the pack lies.
  sprite->JumpTo(static_cast<float>(m_pack.GetX()), static_cast<float>(m_pack.GetY()));
  m_cardSprites.push_back(std::move(sprite));
}

void CCardGame::AddPile(CGameSprites* sprites, const CPile& record, CSoundEngine* sound) {
  if (!m_pSettings) return;
  std::unique_ptr<CTablePile> pile = m_pPileMaker->MakePile(record, *m_pSettings, sprites, m_pGroup, sound);
  pile->SetAnalyser(m_analyser.get());
  pile->SetIndex(GetPileCount());
  if (pile->GetKind() == PILE_STOCK) m_pStock = pile.get();
  m_piles.push_back(std::move(pile));
}

// The pack and the sprite list grow together here. Adding to just one of them would shift the ids
// away from their sprites.
void CCardGame::AddJokerCard() {
  m_pack.AddJoker();
  AddCardSprite(CCardSprite::kJokerPicture, CCardSprite::FADE_GROW_SHRINK);
}

void CCardGame::AddRemoverCard() {
  m_pack.AddRemover();
  AddCardSprite(CCardSprite::kRemoverPicture, CCardSprite::FADE_GROW_SHRINK);
}

void CCardGame::FinishSetup() {
  m_pack.Shuffle();
  // If no pile has a priority above zero this stays 0, which turns off the counting of
  // top-priority cards in MoveCard.
  m_nTopPriority = 0;
  for (auto& pile : m_piles) {
    if (pile->GetPriority() > m_nTopPriority) m_nTopPriority = pile->GetPriority();
  }
}

void CCardGame::SetScoreLabel(CGameControl* label) {
  m_pScoreLabel = label;
  ShowScore(m_levelState.GetTotalScore());
}

// Access.

CTablePile* CCardGame::GetPile(int32_t index) {
  return index >= 0 && index < GetPileCount() ? m_piles[static_cast<size_t>(index)].get() : nullptr;
}

const CTablePile* CCardGame::GetPile(int32_t index) const {
  return index >= 0 && index < GetPileCount() ? m_piles[static_cast<size_t>(index)].get() : nullptr;
}

CCardSprite* CCardGame::GetCardSprite(int32_t id) {
  return id >= 0 && id < GetCardSpriteCount() ? m_cardSprites[static_cast<size_t>(id)].get() : nullptr;
}

void CCardGame::GetPileEffectPoint(int32_t index, int32_t& x, int32_t& y, int32_t& depth) const {
  depth = -300;
  const CTablePile* pile = GetPile(index);
  if (!pile) return;
  x = pile->GetX();
  y = pile->GetY();
  const int32_t disposition = pile->GetDisposition();
  if (disposition == DISPOSITION_CVU) return;
  const CCard* top = pile->GetTopCard();
  const CCardSprite* sprite = top ? const_cast<CCardGame*>(this)->GetCardSprite(top->GetId()) : nullptr;
  if (sprite) {
    x = static_cast<int32_t>(sprite->GetX());
    y = static_cast<int32_t>(sprite->GetY());
  }
  const int32_t halfWidth = pile->CardWidth() / 2, halfHeight = pile->CardHeight() / 2;
  // For a card 70 wide and 90 high at (100, 50), DISPOSITION_PILE gives its middle, (135, 95).
  // DISPOSITION_CVD stays near the top edge at (135, 55), and the default stays near the left edge
  // at (105, 95).
  switch (disposition) {
    case DISPOSITION_PILE: x += halfWidth, y += halfHeight; break;
    case DISPOSITION_CVD: x += halfWidth, y += 5; break;
    default: x += 5, y += halfHeight; break;  // CHL and CHR
  }
}

int32_t CCardGame::PileAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < GetPileCount(); ++i) {
    if (m_piles[static_cast<size_t>(i)]->HitTest(x, y)) return i;
  }
  return -1;
}

int32_t CCardGame::PileOfCard(int32_t id) const {
  if (id < 0) return -1;
  for (int32_t i = 0; i < GetPileCount(); ++i) {
    if (m_piles[static_cast<size_t>(i)]->GetDepthOf(id) >= 0) return i;
  }
  return -1;
}

int32_t CCardGame::GetDraggedPile() const { return m_nDragging ? PileOfCard(m_nDraggedCard) : -1; }

// A pile is open when no pile in its closed-by list holds a card. A listed index without a pile
// counts as empty, and a missing pile is not open.
int32_t CCardGame::IsPileOpen(int32_t index) const {
  const CTablePile* pile = GetPile(index);
  if (!pile) return 0;
  const CArray<int16_t>& closedBy = pile->GetClosedBy();
  for (int32_t i = 0; i < closedBy.GetCount(); ++i) {
    const CTablePile* closer = GetPile(closedBy[i]);
    if (closer && closer->GetCount() > 0) return 0;
  }
  return 1;
}

CCard* CCardGame::FindCardInPile(int32_t pile, int32_t id) {
  CTablePile* p = GetPile(pile);
  return p ? p->FindCard(id) : nullptr;
}

// Card operations.

void CCardGame::Record(int32_t kind, int32_t card, int32_t source, int32_t target, int32_t extra) {
  CMoveRecord record;
  record.kind = kind;
  record.card = card;
  record.source = source;
  record.target = target;
  record.extra = extra;
  // A card move also stores the place and the side of every card in the piles. MoveCard records
  // after its call of MoveCards, so the snapshot is taken at that point and not before the move.
  if (kind == MOVE_CARD) {
    for (int32_t p = 0; p < GetPileCount(); ++p) {
      const CCardArray& cards = m_piles[static_cast<size_t>(p)]->GetCards();
      for (int32_t k = 0; k < cards.GetCount(); ++k) record.SetPosition(cards[k].GetId(), p, k, cards[k].IsFaceUp());
    }
  }
  m_openStep.Add(record);
  m_buttons.EnableUndo(1);
}

// Keeps the level state, the priority count, the undo records and the opened piles in step with
// the move. A nonzero check asks the target's rule first; undo passes 0, so that rule cannot block
// a card going back.
void CCardGame::MoveCard(int32_t from, int32_t to, int32_t id, int32_t check, int32_t extra) {
  (void)extra;
  if (from < 0 || id < 0 || from == to) return;
  CTablePile* source = GetPile(from);
  CCard* found = FindCardInPile(from, id);
  CTablePile* target = GetPile(to);
  if (check && (!target || !target->CanAdd(found, to))) return;
  if (!source || !found) return;
  // The copy stays valid even if the move changes the array that the found pointer refers to.
  const CCard card = *found;
  if (m_nState != GAME_CLEARING) m_levelState.OnCardMoved(source, target, &card);
  // A move between two top-priority piles adds one and takes one away, so the count changes only
  // when a card enters or leaves the group.
  if (m_nTopPriority > 0) {
    if (target && target->GetPriority() == m_nTopPriority) ++m_nTopPriorityCards;
    if (source->GetPriority() == m_nTopPriority) --m_nTopPriorityCards;
  }
  MoveCards(from, to, id, 1, &card);
  // Negative targets lie off the screen: such a move leaves no record and opens no pile.
  if (to < 0) return;
  Record(MOVE_CARD, id, from, to, 0);
  OpenCheck(from, id);
}

// If pile 5 is closed by piles 2 and 3, emptying 2 while 3 still holds cards runs nothing;
// emptying 3 as well runs the script of pile 5, provided that pile 5 has cards.
void CCardGame::OpenCheck(int32_t index, int32_t card) {
  CTablePile* pile = GetPile(index);
  if (!pile || pile->GetCount() > 0) return;
  const CArray<int16_t> closes = pile->GetCloses();
  for (int32_t i = 0; i < closes.GetCount(); ++i) {
    CTablePile* opened = GetPile(closes[i]);
    if (opened && opened->GetCount() > 0 && IsPileOpen(closes[i])) opened->RunOpen(card, closes[i]);
  }
}

void CCardGame::RotateCard(int32_t id) {
  if (id == -1) return;
  const int32_t pile = PileOfCard(id);
  // A card in no pile is flipped in the pack, without a record. The undo of PutPileToPack depends
  // on this path.
  if (pile < 0) {
    m_pack.FlipCard(id);
    return;
  }
  // A flip is its own inverse, so undo calls this method again with the same id.
  Record(MOVE_FLIP, id, pile, -1, 0);
  CCard* card = FindCardInPile(pile, id);
  card->Flip();
  if (CCardSprite* sprite = GetCardSprite(id)) sprite->SetFaceUp(card->IsFaceUp());
}

int32_t CCardGame::TakeFromPack(int32_t pile, int32_t kind) {
  if (pile < 0 || !GetPile(pile)) return 0;
  CCard card;
  if (!m_pack.TakeCardOfKind(kind, card)) return 0;
  PackToPile(card.GetId(), pile, card);
  return 1;
}

void CCardGame::TakeCardFromPack(int32_t pile, int32_t suit, int32_t value) {
  if (pile == -1 || suit == -1 || value == -1 || !GetPile(pile)) return;
  CCard card;
  if (m_pack.TakeCardById(CCard::CardNumber(suit, value), card)) PackToPile(card.GetId(), pile, card);
}

void CCardGame::PackToPile(int32_t id, int32_t pile, const CCard& card) {
  if (!GetPile(pile)) return;
  Record(MOVE_FROM_PACK, id, -1, pile, 0);
  MoveCards(-1, pile, id, 1, &card);
}

// Goes from the last card to the first so that the backward replay rebuilds the pile from its
// bottom. With A face down and B face up on top, the records are B to pack, flip B, A to pack.
// Undo returns A, flips B while it is still in the pack, then returns B face up.
void CCardGame::PutPileToPack(int32_t index) {
  CTablePile* pile = GetPile(index);
  if (!pile) return;
  for (int32_t k = pile->GetCount() - 1; k >= 0; --k) {
    CCard card = *pile->GetCardAt(k);
    Record(MOVE_TO_PACK, card.GetId(), index, -1, 0);
    if (card.IsFaceUp()) Record(MOVE_FLIP, card.GetId(), index, -1, 0);
    card.SetFaceUp(0);
    m_pack.ReturnCard(card);
  }
  pile->RemoveAll();
}

void CCardGame::ReturnToPack(int32_t index, int32_t id) {
  CCard* card = FindCardInPile(index, id);
  if (!card) return;
  Record(MOVE_TO_PACK, id, index, -1, 0);
  // The copy is still whole after the card has been removed from its pile.
  const CCard copy = *card;
  m_pack.ReturnCard(copy);
  GetPile(index)->RemoveCard(copy);
}

// State 0 means that the stock can be clicked and 1 that it cannot; OnMouseMove uses 2 for the
// pointer over an empty stock. The pile and the game each hold the state, so both are set
// together.
void CCardGame::SetStockStateOf(CTablePile& pile, int32_t state) {
  pile.SetStockState(state);
  m_nStockState = state;
}

void CCardGame::ClickPile(int32_t index) {
  CTablePile* pile = GetPile(index);
  if (!pile) return;
  pile->Click();
  Record(MOVE_CLICK, -1, index, -1, 0);
  if (pile->GetKind() == PILE_STOCK) SetStockStateOf(*pile, pile->CanClick() ? 0 : 1);
}

// Not a plain query: asking about a stock pile also refreshes its state.
int32_t CCardGame::CanClickPile(int32_t index) {
  CTablePile* pile = GetPile(index);
  if (!pile) return 0;
  const int32_t can = pile->CanClick();
  if (pile->GetKind() == PILE_STOCK) SetStockStateOf(*pile, can ? 0 : 1);
  return can;
}

void CCardGame::UpdateStockStates() {
  for (auto& pile : m_piles) {
    if (pile->GetKind() == PILE_STOCK) SetStockStateOf(*pile, pile->CanClick() ? 0 : 1);
  }
}

void CCardGame::ResetStockStates() {
  for (auto& pile : m_piles) {
    if (pile->GetKind() == PILE_STOCK) SetStockStateOf(*pile, 0);
  }
}

void CCardGame::RecordPileNumber(int32_t pile, int32_t previous) { Record(MOVE_PILE_NUMBER, -1, pile, -1, previous); }

void CCardGame::RecordShowNumber(int32_t label, int32_t previous) {
  Record(MOVE_LABEL_NUMBER, label, -1, -1, previous);
}

void CCardGame::RecordLevelBonus(int32_t what, int32_t amount) { Record(MOVE_GRANT, what, -1, -1, amount); }

void CCardGame::MarkCard(int32_t id, int32_t on) {
  if (CCardSprite* sprite = GetCardSprite(id)) sprite->Mark(on);
}

void CCardGame::PlaySound(int32_t n, int32_t restart) {
  if (CSoundEngine* sound = m_buttons.GetSoundEngine()) sound->PlaySound(n, restart);
}

// 0 stops the first deal sound, a positive value the second, and a negative value both.
void CCardGame::StopDealSounds(int32_t which) {
  CSoundEngine* sound = m_buttons.GetSoundEngine();
  if (which <= 0) {
    m_nDealSoundCards[0] = -1;
    if (sound) sound->Stop(5);
  }
  if (which != 0) {
    m_nDealSoundCards[1] = -1;
    if (sound) sound->Stop(4);
  }
}

// Score.

int32_t CCardGame::AddScore(int32_t points, int32_t record) {
  (void)record;
  const int32_t answer = m_levelState.AddScore(points);
  ShowScore(m_levelState.GetTotalScore());
  return answer;
}

int32_t CCardGame::AddBonus(int32_t points) {
  const int32_t answer = m_levelState.AddBonusScore(points);
  ShowScore(m_levelState.GetTotalScore());
  return answer;
}

void CCardGame::AddToSequence(int32_t n) {
  const std::unique_ptr<CIntList> list = GetSequenceList();
  // The list's length is added to n: an n of 1 with 4 entries gives 5. No list counts as 0.
  m_levelState.AddSequenceProgress(n + (list ? list->GetCount() : 0));
}

void CCardGame::CutSequence() { m_levelState.AddSequenceProgress(0); }

void CCardGame::ShowScore(int32_t value) {
  if (!m_pScoreLabel) return;
  char text[24];
  // The offset is in the shown text only: a value of 120 with an offset of 500 reads 620.
  std::snprintf(text, sizeof text, " %d ", value + m_nScoreOffset);
  m_pScoreLabel->SetCaption(text);
}

int32_t CCardGame::Hint(int32_t checkOnly, int32_t second) {
  // A query uses up no hint. The base answer is that one exists, so CheckResult finds a deal lost
  // for want of hints only if a derived game overrides this.
  if (checkOnly || second) return 1;
  const int32_t used = m_levelState.UseHint();
  m_buttons.EnableHint(m_levelState.GetHints() > 0 ? 1 : 0);
  return used;
}

// Input the game answers itself.

void CCardGame::OnMouseMove(int32_t x, int32_t y) {
  if (!m_pStock) return;
  if (m_pStock->GetCount() == 0 && m_pStock->OverlapsHalf(x, y)) {
    if (m_nStockState == 0) {
      m_nStockState = 2;
      m_pStock->SetStockState(2);
    }
  } else if (m_nStockState == 2) {
    // The pile's own state says whether it may still be clicked.
    m_nStockState = m_pStock->GetStockState() == 1 ? 1 : 0;
    m_pStock->SetStockState(m_nStockState);
  }
}

void CCardGame::OnButtonUp(int32_t x, int32_t y) {
  (void)x;
  (void)y;
  m_levelState.SetClockRunning(1);
}

void CCardGame::OnButtonDown(int32_t x, int32_t y) {
  (void)x;
  (void)y;
  // A press while the game finishes itself or clears the table skips the
  // rest of it.
  if (m_nState == GAME_FINISHING || m_nState == GAME_CLEARING ||
      (m_nState == GAME_FLYING && m_nPreviousState == GAME_FINISHING)) {
    HideTable();
    SetState(GAME_IDLE);
  }
}

int32_t CCardGame::Update(int32_t step, int32_t x, int32_t y) {
  (void)step;
  m_levelState.Update();
  ShowScore(m_levelState.GetTotalScore());
  const float t = m_pSettings ? m_pSettings->timeFactor : 1.0f;
  for (auto& sprite : m_cardSprites) sprite->Update(t);
  for (auto& pile : m_piles) pile->Update();
  if (m_nState == GAME_FLYING) FlightStep();
  else if (m_nState == GAME_DRAGGING) FollowDrag(x, y);
  // Sorting comes last, so it takes in the depths that sprites, piles and flights changed in this
  // frame.
  if (m_bResort) SortSprites();
  return m_levelState.PeekEventCode();
}

void CCardGame::SortSprites() {
  CGameDepthOrder byDepth;
  if (m_pGroup) m_pGroup->Sort(&byDepth);
  m_bResort = false;
}

void CCardGame::HideTable() {
  for (auto& sprite : m_cardSprites) sprite->Hide();
  for (auto& pile : m_piles) pile->SetVisible(0);
  m_buttons.HideControl("btnTakeScore");
}

void CCardGame::HideStockCounter() {
  for (auto& pile : m_piles) {
    if (pile->GetKind() == PILE_STOCK) {
      pile->HideNumber();
      return;
    }
  }
}

CString CCardGame::GetTypeName() const { return m_pGameList ? m_pGameList->GetTypeName() : CString(""); }

void CCardGame::ApplyCardBack(CGameSprites* sprites) {
  if (!sprites) return;
  const int32_t back = sprites->GetCardBack().frame.ToInt();
  for (auto& sprite : m_cardSprites) sprite->SetBack(back);
}

// Undo.

void CCardGame::RestartOpenStep() { m_openStep.Restart(); }

void CCardGame::CommitStep() {
  if (m_openStep.GetCount() == 0) return;
  m_analyser->SaveGlobals(m_openStep.values);
  m_history.Push(m_openStep);
  m_buttons.AddUndo();
  m_buttons.EnableUndo(1);
  RestartOpenStep();
}

void CCardGame::ReplayStepBackwards() {
  const CMoveStep step = m_history.Pop();
  // Each step holds the globals as they were after it. Undoing step 3 therefore restores those of
  // step 2, and undoing step 1 falls back to the start values.
  if (m_history.GetCount() > 0) {
    m_analyser->RestoreGlobals(m_history.At(m_history.GetCount() - 1)->values);
  } else {
    m_analyser->RestoreGlobals(m_startValues);
  }
  // A later record builds on the table that the earlier ones left, so the last goes first. The
  // operations called here add records to the open step again.
  for (int32_t i = step.GetCount() - 1; i >= 0; --i) {
    const CMoveRecord& r = step.At(i);
    switch (r.kind) {
      case MOVE_CARD: MoveCard(r.target, r.source, r.card, 0, 0); break;
      case MOVE_FLIP: RotateCard(r.card); break;
      case MOVE_TO_PACK: {
        CCard card;
        if (m_pack.TakeCardById(r.card, card)) PackToPile(r.card, r.source, card);
        break;
      }
      case MOVE_FROM_PACK:
        MoveCard(r.target, kOffTop, r.card, 0, 0);
        ReturnToPack(r.target, r.card);
        break;
      case MOVE_CLICK:
        if (CTablePile* pile = GetPile(r.source)) pile->SetClicks(pile->GetClicks() - 1);
        break;
      case MOVE_PILE_NUMBER:
        if (CTablePile* pile = GetPile(r.source)) pile->ShowCustomNumber(r.extra);
        break;
      case MOVE_GRANT:
        // For a grant the card field holds what was given, not a card id: 0 is time and 1 is
        // hints.
        if (r.card == 0) m_levelState.AddTime(-r.extra);
        else if (r.card == 1) m_levelState.PushHints(-r.extra);
        break;
      case MOVE_LABEL_NUMBER:
        if (r.extra < kNoLabelNumber) m_buttons.ClearViewTextNumber(r.card);
        else m_buttons.SetViewTextNumber(r.card, r.extra);
        break;
      default: break;
    }
  }
  AddScore(-step.GetEarnedScore(), 0);
}

// The win script answers -1 for lost, 1 for won and 0 for undecided. An undecided deal is lost
// when no hint can be found, but CanFinish is asked last and overrules that. Any other answer
// leaves the result as it was.
void CCardGame::CheckResult() {
  const int32_t answer = m_analyser->Run(m_winScript.GetText());
  if (answer == -1) {
    m_nResult = RESULT_LOST;
  } else if (answer == 1) {
    m_nResult = RESULT_WON;
  } else if (answer == 0) {
    if (!Hint(1, 0)) m_nResult = RESULT_LOST;
    if (CanFinish()) m_nResult = RESULT_CAN_FINISH;
  }
}

void CCardGame::EndFlights() {
  m_dragged.RemoveAll();
  m_fLaunchDelay = 0;
  if (m_nState == GAME_FINISHING) {
    SetState(GAME_IDLE);
    return;
  }
  CheckResult();
  // A won game, or one that can finish, keeps its state here, so that a derived class can go on
  // from the result.
  if (m_nResult == RESULT_UNTESTED || m_nResult == RESULT_LOST) SetState(GAME_IDLE);
}
