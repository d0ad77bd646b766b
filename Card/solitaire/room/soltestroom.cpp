/*
 * Sets up a small test table and steers its deal. The room puts its game into the global solGame
 * and installs a script; that script runs NewGame, moves on to the deal state and there attaches
 * the deal script as its child. GetNextDealHand and IsDealDone settle where cards go and when
 * dealing ends, with the dealt counter that CreateHands resets.
 */
#include "Card/solitaire/room/soltestroom.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/solrules.h"
#include "Card/solitaire/solvariants.h"

namespace sol {

namespace {

constexpr int kColumnX = 40;
constexpr int kColumnStep = 105;
constexpr int kColumnY = 170;
constexpr int kTopRowY = 30;

}  // namespace

void SolTestHand::SetUpHand(int index) {
  SetIndex(index);
  m_nFaceDownCounter = 0;
  if (index < SolTestGame::COLUMNS) {
    SetKind(SOL_TABLEAU);
    // Columns 0 to 6 stand at x 40 to 670. In the top row, foundation 7 gets 40 + 3 * 105 = 355,
    // above column 3, and the waste gets 145, above column 1.
    SetX(kColumnX + index * kColumnStep);
    SetY(kColumnY);
    SetFanDirection(FAN_DOWN);
    SetSpread(true);
    // Index cards face down plus one face up: column 6 takes 7, and the seven columns together
    // take the 28 of DEALT.
    m_nFaceDownCount = index;
    m_nDealCount = 1;
    capacity = 52;
    sequenceRule = SEQ_DOWN_OTHER_COLOUR;
    emptyRule = EMPTY_KING;
    pickUpRule = PICKUP_ANY_RUN;
    leaveRule = LEAVE_ANYWHERE;
  } else if (index < SolTestGame::WASTE) {
    SetKind(SOL_FOUNDATION);
    SetX(kColumnX + (index - SolTestGame::FIRST_FOUNDATION + 3) * kColumnStep);
    SetY(kTopRowY);
    SetFanDirection(FAN_NONE);
    SetSpread(false);
    capacity = 13;
    sequenceRule = SEQ_UP_SAME_SUIT;
    emptyRule = EMPTY_ACE;
    leaveRule = LEAVE_ANYWHERE;
  } else {
    SetKind(SOL_WASTE);
    SetX(kColumnX + kColumnStep);
    SetY(kTopRowY);
    SetFanDirection(FAN_NONE);
    SetSpread(false);
    capacity = 52;
    sequenceRule = SEQ_NEVER;
    emptyRule = EMPTY_NOTHING;
    leaveRule = LEAVE_ANYWHERE;
  }
  CreateOutlineViews(true, true);
}

SolTestGame::~SolTestGame() {
  for (SolTestHand*& hand : hands) {
    delete hand;
    hand = nullptr;
  }
}

void SolTestGame::CreateHands() {
  for (int i = 0; i < PILES; ++i) {
    SolTestHand*& hand = hands[static_cast<size_t>(i)];
    // Hands are reused from game to game, so Release must empty them before they are set up again.
    if (!hand) hand = new SolTestHand;
    hand->Release();
    hand->SetUpHand(i);
  }
  dealt = 0;
}

void SolTestGame::PrepareDeck() {
  kivScript* room = GetSolRoomScript();
  if (VariantDealsInPrepare(GameId()) && room && room->GetChild()) room->GetChild()->SetNextState(1);
}

SolHand* SolTestGame::GetHand(int index) {
  return index >= 0 && index < PILES ? hands[static_cast<size_t>(index)] : nullptr;
}

// After the first round each column holds one card: column 0 is full, so the search from the left
// stops at column 1, where 1 < 2. The final 0 is reached once no column wants a card.
int SolTestGame::GetNextDealHand(int index) {
  // The next column to the right that still wants a card, else the first
  // column of the next round.
  auto wants = [this](int column) { return GetHand(column)->Size() < column + 1; };
  for (int column = index + 1; column < COLUMNS; ++column)
    if (wants(column)) return column;
  for (int column = 0; column < COLUMNS; ++column)
    if (wants(column)) return column;
  return 0;
}

// Counts its own calls, so it must be asked exactly once per dealt card; the 28th call returns
// true.
bool SolTestGame::IsDealDone(SolHand*) { return ++dealt >= DEALT; }

// ---------------------------------------------------------------------------
void SolTestRoomScript::ChangeState(int state) {
  kivScript::ChangeState(state);
  if (!solGame) return;
  switch (state) {
    case SOL_ROOM_QUICK_GAME:
    case SOL_ROOM_NEW_GAME:
      solGame->NewGame(state == SOL_ROOM_QUICK_GAME);
      SetNextState(SOL_ROOM_DEAL);
      CueAfter(0);
      break;
    case SOL_ROOM_DEAL:
      SetChild(new SolDealScript);
      break;
    default:
      break;
  }
}

void SolTestRoom::Init() {
  // The test game and script stand in for the room's own.
  CardRoom::Init();
  delete solGame;
  solGame = new SolTestGame;
  SetScript(new SolTestRoomScript);
}

SolTestRoom::~SolTestRoom() {
  // The script goes first because its ChangeState works on solGame. Clearing the pointer
  // afterwards lets code that tests solGame see that no game is left.
  SetScript(nullptr);
  delete solGame;
  solGame = nullptr;
}

}  // namespace sol
