/*
 * Turns the rules' answers into what the player sees and hears. A clicked card goes to the rules
 * by its deck position, and their answer picks the sound, the lamp and the animation script that
 * runs as the room script's child. The rules own the counts, the turns and the layout, the deck
 * turns a position into a card, and the table list holds the cards still on the board. Whenever
 * the rules build or load a board, the deck has to be laid from them again before cards are dealt
 * or looked up.
 */
#include "Card/memory/room/memgame.h"

#include <cstdio>

#include "Card/cardroomscript.h"
#include "Card/cardtutorial.h"
#include "Card/memory/room/memcard.h"
#include "Card/memory/room/memroom.h"
#include "Card/memory/room/memscripts.h"
#include "Card/memory/room/memshellhooks.h"
#include "Card/memory/room/memstandings.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "shell/character.h"
#include "shell/plaque.h"
#include "shell/player.h"
#include "shell/shell.h"
#include "shell/util.h"

MemoryGame* memoryGame = nullptr;

namespace {

constexpr int SOUND_LAMP = 4018;
constexpr int SOUND_WILD = 4021;
constexpr int SOUND_TWO_PLAYER_END = 993113000;
constexpr int LAMP_VIEW = 2527;
constexpr int SEAT_X[2] = {15, 685};
constexpr int SEAT_Y = 250;

bool IsAnimationOn() {
  Shell* shell = GetShell();
  return shell && shell->IsWinAnimationOn();
}

using cardtable::SeatCharacter;

}  // namespace

void MemoryPlaySound(int sound) {
  cardtable::PlaySound(sound);
}

// ---------------------------------------------------------------------------
// The seats.

void MemoryPlayer::SetSeat(int seat) {
  // The seat is stored first because SetScoreLine and HideCharacter look the figure up through
  // m_nSeat.
  m_nSeat = static_cast<int16_t>(seat);
  if (Character* character = SeatCharacter(seat)) character->MoveTo(SEAT_X[seat == 1 ? 1 : 0], SEAT_Y);
  SetScoreLine("");
  HideCharacter();
}

void MemoryPlayer::ShowCharacter() {
  if (Character* character = SeatCharacter(m_nSeat)) character->Show(false, 0);
}

void MemoryPlayer::HideCharacter() {
  if (Character* character = SeatCharacter(m_nSeat)) character->Hide(true);
}

void MemoryPlayer::SetScoreLine(const char* text) {
  Character* character = SeatCharacter(m_nSeat);
  Plaque* plaque = character ? character->GetPlaque() : nullptr;
  if (kivText* line = plaque ? plaque->GetScoreText() : nullptr) line->SetText(text);
}

void MemoryPlayer::ShowMatches(int matches) {
  char text[64];
  std::snprintf(text, sizeof text, GetString("SID_MEMORY_MATCHES_FORMAT"), matches);
  SetScoreLine(text);
}

// The total is matches plus misses: 3 matches and 5 misses fill the format with 3 and 8, and 0
// with 0 empties the line.
void MemoryPlayer::ShowMatchesForTotal(int matches, int misses) {
  if (matches + misses < 1) {
    SetScoreLine("");
    return;
  }
  char text[64];
  std::snprintf(text, sizeof text, GetString("SID_MEMORY_MATCHESFORTOTAL_FORMAT"), matches, matches + misses);
  SetScoreLine(text);
}

// ---------------------------------------------------------------------------
// The triplet lamps.

MemoryIndicator::MemoryIndicator(int x, int y) {
  // The lamps step 15 to the right: with x at 15 they stand at 15, 30 and so on to 90. They start
  // hidden, since a lit lamp is simply a shown one.
  for (int i = 0; i < LAMPS; ++i) {
    auto* lamp = new kivView;
    lamp->SetViewAndInit(LAMP_VIEW, x + 15 * i, y + 25, 2000 - i, -1);
    lamp->SetCel(0);
    lamp->Hide();
    m_apLamps[i] = lamp;
  }
}

MemoryIndicator::~MemoryIndicator() {
  for (kivView*& lamp : m_apLamps) {
    delete lamp;
    lamp = nullptr;
  }
}

void MemoryIndicator::Reset() {
  for (kivView* lamp : m_apLamps) lamp->SetCel(0);
  m_nLit = 0;
}

void MemoryIndicator::HideAll() {
  for (kivView* lamp : m_apLamps) lamp->Hide();
}

// m_nLit is both the count and the index of the next lamp, so after six calls a seventh does
// nothing and makes no sound.
void MemoryIndicator::LightNext(bool withSound) {
  if (m_nLit >= LAMPS) return;
  if (withSound) MemoryPlaySound(SOUND_LAMP);
  m_apLamps[m_nLit++]->Show();
}

// ---------------------------------------------------------------------------
// The game.

MemoryGame::MemoryGame(MemoryRoom& room, Random& random)
    : m_rRoom(room),
      m_pHooks(std::make_unique<ShellMemoryHooks>()),
      m_oState(*m_pHooks, random),
      m_pDeck(std::make_unique<MemoryDeck>()) {
  // m_oState is built on *m_pHooks, so m_pHooks must stay declared before it in the class: members
  // are constructed in declaration order, whatever the order of this list.
  memoryGame = this;
}

MemoryGame::~MemoryGame() {
  m_oTable.Release();
  m_pStandings.reset();
  m_pIndicator.reset();
  for (MemoryPlayer*& player : m_apPlayers) {
    delete player;
    player = nullptr;
  }
  m_pDeck.reset();
  if (memoryGame == this) memoryGame = nullptr;
}

MemoryCard* MemoryGame::GetFirst() const { return m_pDeck->GetCard(m_oState.GetFirst()); }
MemoryCard* MemoryGame::GetSecond() const { return m_pDeck->GetCard(m_oState.GetSecond()); }
MemoryCard* MemoryGame::GetThird() const { return m_pDeck->GetCard(m_oState.GetThird()); }

// A cell is a place on the grid, a position a place in the deck; the rules translate one into the
// other. The range check comes first, so PositionOfCell gets only cells of the current board.
MemoryCard* MemoryGame::GetCardAtCell(int cell) const {
  if (cell < 0 || cell >= m_oState.GetCardCount()) return nullptr;
  return m_pDeck->GetCard(m_oState.PositionOfCell(cell));
}

MemoryPlayer* MemoryGame::GetCurrentMemoryPlayer() const { return GetMemoryPlayer(m_oState.GetCurrentPlayer()); }

// The rules come first: the deck is laid from their new board, and the seats and plaques show
// their new counts. No card is dealt here; the room script does that later through LayOutCards.
void MemoryGame::NewGame() {
  m_oState.NewGame();
  m_pDeck->LayFromRules(m_oState);
  m_oTable.Release();
  SetUpPlayers();
  m_rRoom.EnableSaveMenuItem(false);
  if (cardTutorialDialog) {
    const CardTutorialRecord record = MakeCardTutorialRecord(0, "SID_MEMORY_MEMORYMATCH", "SID_MEMORY");
    cardTutorialDialog->LoadTopics(4, &record);
  }
}

void MemoryGame::Restart() {
  SetBusy(true);
  NewGame();
}

void MemoryGame::BuildDeck() {
  m_oState.BuildDeck();
  m_pDeck->LayFromRules(m_oState);
}

// Relies on LayFromRules having put the deck in board order, since cards are dealt one after
// another, row by row. Row 1, column 2 lands 180 right of and 90 below the grid's corner.
void MemoryGame::LayOutCards() {
  m_pDeck->MakeAllSelectable();
  const MemoryGrid& grid = m_oState.GetGrid();
  m_oTable.Release();
  for (int r = 0; r < grid.rows; ++r) {
    for (int c = 0; c < grid.columns; ++c) {
      auto* card = static_cast<MemoryCard*>(m_pDeck->DealCard());
      if (!ASSERT_HELD(card)) continue;
      card->MoveTo(grid.x + c * SPACING, grid.y + r * SPACING);
      card->SetAlpha(255);
      card->TurnFaceDown();
      m_oTable.AddToEnd(card);
      DebugPrintf("%d  ", card->GetId());
    }
    DebugPrintf("\n");
  }
}

void MemoryGame::SetUpPlayers() {
  Shell* shell = GetShell();
  for (int seat = 0; seat < 2; ++seat) {
    Player* player = shell ? shell->GetPlayer(seat) : nullptr;
    // With no shell, a seat below the player count is taken as occupied; with one, its player must
    // also exist and not be empty.
    const bool occupied = seat < GetNumPlayers() && (!shell || (player && !player->IsEmpty()));
    if (occupied) {
      if (!m_apPlayers[seat]) m_apPlayers[seat] = new MemoryPlayer;
      m_apPlayers[seat]->SetSeat(seat);
    } else if (m_apPlayers[seat]) {
      m_apPlayers[seat]->HideCharacter();
      delete m_apPlayers[seat];
      m_apPlayers[seat] = nullptr;
    }
  }
  m_pIndicator.reset();
  if (m_oState.IsSolo()) {
    Character* character = SeatCharacter(0);
    m_pIndicator = std::make_unique<MemoryIndicator>(character ? character->GetX() : SEAT_X[0],
                                                     character ? character->GetY() : SEAT_Y);
    m_pIndicator->Reset();
    m_pIndicator->HideAll();
    // The lamps stand for the triplets already made.
    for (int i = 0; i < m_oState.GetTriplets(); ++i) m_pIndicator->LightNext(false);
  }
  ShowPlaques();
  // SetSeat hid the figures and cleared their score lines, so they appear only after the plaques
  // are filled.
  for (int seat = 0; seat < GetNumPlayers(); ++seat)
    if (m_apPlayers[seat]) m_apPlayers[seat]->ShowCharacter();
}

void MemoryGame::ShowPlaques() {
  if (m_oState.IsSolo()) {
    if (m_apPlayers[0]) m_apPlayers[0]->ShowMatchesForTotal(m_oState.GetMatches(0), m_oState.GetMisses());
    return;
  }
  for (int seat = 0; seat < 2; ++seat)
    if (m_apPlayers[seat]) m_apPlayers[seat]->ShowMatches(m_oState.GetMatches(seat));
}

void MemoryGame::CardTurned(MemoryCard* card) {
  if (!card) return;
  // Kept from before the turn: TurnCard may raise the count, and the comparison further down finds
  // a new triplet by it.
  const int triplets = m_oState.GetTriplets();
  const MemoryTurnResult result = m_oState.TurnCard(card->GetPosition());
  if (result.startedGame) m_rRoom.StartTimer();
  switch (result.kind) {
    case MemoryTurn::Ignored:
      card->TurnFaceDown();
      card->SetSelectable();
      return;
    case MemoryTurn::First:
    case MemoryTurn::LoneCleared:
      m_rRoom.EnableSaveMenuItem(false);
      if (card->IsWild()) MemoryPlaySound(SOUND_WILD);
      if (result.kind == MemoryTurn::LoneCleared) m_rRoom.RunChild(new MatchScript);
      return;
    case MemoryTurn::Match:
    case MemoryTurn::Miss:
      break;
  }
  MemoryCard* first = GetFirst();
  // A wild first card had its sound when it was turned, so a wild second card sounds only after a
  // plain first one.
  if (card->IsWild() && first && !first->IsWild()) MemoryPlaySound(SOUND_WILD);
  if (result.kind == MemoryTurn::Miss) {
    m_rRoom.RunChild(new NoMatchScript);
    return;
  }
  if (MemoryCard* twin = GetThird()) {
    if (IsAnimationOn())
      twin->SetScript(new WildCardBackToFrontScript);
    else
      twin->ShowFace();
  }
  if (m_oState.GetTriplets() > triplets && m_pIndicator) m_pIndicator->LightNext(true);
  m_rRoom.RunChild(new MatchScript);
}

void MemoryGame::RemoveTurnedCards() {
  // The lookups read the rules' turned cards, so they must run before m_oState.RemoveTurnedCards()
  // changes them.
  for (MemoryCard* card : {GetFirst(), GetSecond(), GetThird()})
    if (card) m_oTable.Delete(card);
  m_oState.RemoveTurnedCards();
}

void MemoryGame::ClearTurnedCards() { m_oState.ClearTurnedCards(); }

void MemoryGame::NextRound() {
  m_oState.NextRound();
  m_pDeck->LayFromRules(m_oState);
  m_oTable.Release();
}

void MemoryGame::ShowAllCards(bool faceUp) {
  for (int i = 0; i < m_oTable.Size(); ++i) {
    auto* card = static_cast<MemoryCard*>(m_oTable.At(i));
    if (!ASSERT_HELD(card)) continue;
    if (faceUp)
      card->ShowFace();
    else
      card->TurnFaceDown();
  }
}

void MemoryGame::EndGame() {
  const bool solo = m_oState.IsSolo();
  if (!solo) MemoryPlaySound(SOUND_TWO_PLAYER_END);
  m_oState.EndGame();
  if (!m_pStandings) m_pStandings = std::make_unique<MemoryStandingsDialog>();
  m_pStandings->SetPicture(solo ? MemoryStandingsDialog::SOLO_VIEW : MemoryStandingsDialog::TWO_PLAYER_VIEW, 0);
  m_pStandings->Init();
  m_pStandings->Center(0, 0);
  m_pStandings->Open();
}

void MemoryGame::SaveState(MemorySavedGame& out) const { m_oState.Save(out, m_rRoom.GetTimerTicks()); }

bool MemoryGame::RestoreState(const MemorySavedGame& in) {
  // A refused record returns here, before the script, the table or the figures are touched.
  if (!m_oState.Restore(in)) return false;
  // An animation still running belongs to the old board and may act on its cards, so it is dropped
  // first.
  if (kivScript* script = m_rRoom.GetScript(); script && script->GetChild()) script->SetChild(nullptr);
  m_oTable.Release();
  m_pDeck->LayFromRules(m_oState);
  const MemoryGrid& grid = m_oState.GetGrid();
  for (int cell = 0; cell < grid.Cards(); ++cell) {
    MemoryCard* card = GetCardAtCell(cell);
    if (!ASSERT_HELD(card)) continue;
    // Cells count row by row: cell 8 with 6 columns is column 2, row 1, so 180 right and 90 down.
    card->MoveTo(grid.x + (cell % grid.columns) * SPACING, grid.y + (cell / grid.columns) * SPACING);
  }
  for (int position = 0; position < m_pDeck->Size(); ++position) {
    MemoryCard* card = m_pDeck->GetCard(position);
    if (!ASSERT_HELD(card) || !m_oState.IsOnBoard(position)) continue;
    card->TurnFaceDown();
    m_oTable.AddToEnd(card);
  }
  // Both figures are hidden, as the record may seat fewer players than before; SetUpPlayers shows
  // the occupied ones again.
  if (Shell* shell = GetShell()) {
    for (int seat = 0; seat < 2; ++seat)
      if (Character* character = shell->GetCharacter(seat)) character->Hide(true);
  }
  SetUpPlayers();
  if (Shell* shell = GetShell())
    if (Player* user = shell->GetUser()) {
      // The restored player count replaces the one in the user's settings, so that the two agree.
      user->GetSettings().m_aNumPlayers[MEMORY_GAME_INDEX] = static_cast<uint8_t>(GetNumPlayers());
      shell->SaveUser();
    }
  m_rRoom.RestoreTimer(in.elapsedTicks, !m_oState.IsFreshGame());
  // STATE_READY clears busy and allows saving, without dealing the board again.
  m_rRoom.CueScript(MemoryRoom::STATE_READY, 0);
  m_rRoom.UpdateGameMenu();
  return true;
}

void MemoryGame::RecolourBacks() {
  const int32_t back = MemoryDeck::GetBackView(GetDeckColorOption());
  for (int i = 0; i < m_pDeck->Size(); ++i) {
    MemoryCard* card = m_pDeck->GetCard(i);
    if (!card) continue;
    // Cards not laid out yet take the colour too; only those shown redraw.
    card->SetBackView(back);
    if (card->IsHidden()) continue;
    if (card->IsFaceUp())
      card->ShowFace();
    else
      card->TurnFaceDown();
  }
}
