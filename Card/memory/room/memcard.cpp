/*
 * Shows the cards of the board as clickable actors and passes clicks on to the game. The deck lays
 * one actor for each position of the rules' board, with pictures picked from the current options.
 * A click turns a card face up, locks it and calls the game's CardTurned, which is where the
 * rules' side takes over. A locked card ignores clicks until it is made selectable again.
 */
#include "Card/memory/room/memcard.h"

#include "Card/memory/memorystate.h"
#include "Card/memory/room/memgame.h"
#include "Card/memory/room/memscripts.h"
#include "kivlib/kivevent.h"
#include "kivlib/platform/osutil.h"
#include "shell/shell.h"

namespace {

constexpr int SOUND_CARD = 4016;
constexpr int CARD_PRIORITY = 100;

// Without a shell the animation counts as off, and the card shows its face directly.
bool IsAnimationOn() {
  Shell* shell = GetShell();
  return shell && shell->IsWinAnimationOn();
}

}  // namespace

bool MemoryCard::IsWild() const { return GetRank() == MEMORY_WILD_ID; }

void MemoryCard::HandleEvent(kivEvent& event) {
  // A claimed event is ignored, so one press turns a single card even where cards overlap.
  if (IsHidden() || event.m_bClaimed || event.m_nType != EVT_MOUSE_DOWN || !event.HasModifier(MOD_LEFT_BUTTON) ||
      !ContainsEvent(event))
    return;
  MemoryGame* game = memoryGame;
  if (!game || game->IsBusy() || !m_bSelectable) return;
  if (IsFaceUp()) {
    TurnFaceDown();
  } else {
    if (IsAnimationOn())
      SetScript(new BackToFrontScript);
    else
      ShowFace();
    // Locked before the game is told, so any change CardTurned makes to the card's state is not
    // overwritten afterwards.
    m_bSelectable = false;
    game->CardTurned(this);
  }
  MemoryPlaySound(SOUND_CARD);
  event.m_bClaimed = true;
}

void MemoryCard::ShowFace() {
  m_bFaceUp = true;
  if (GetView() != m_nFaceView) SetView(m_nFaceView);
  SetCel(m_nFaceCel);
  Show();
}

void MemoryCard::TurnFaceDown() {
  m_bFaceUp = false;
  ShowBackView();
  Show();
}

void MemoryCard::ShowBackView() {
  if (GetView() != m_nBackView) SetView(m_nBackView);
  SetCel(m_nBackCel);
}

// Uses the other cel of the back view: with back cel 0, that is cel 1.
void MemoryCard::ShowTurning() {
  if (GetView() != m_nBackView) SetView(m_nBackView);
  SetCel(1 - m_nBackCel);
}

// ---------------------------------------------------------------------------

MemoryDeck::~MemoryDeck() { Clear(); }

int32_t MemoryDeck::GetBackView(int deckColor) {
  static constexpr int32_t kBacks[4] = {3113002, 3113001, 3113006, 3113004};
  return kBacks[deckColor >= 0 && deckColor < 4 ? deckColor : 0];
}

// An unknown difficulty falls back to entry 1, medium, which is also the default in the settings.
int32_t MemoryDeck::GetFaceView(int deckDifficulty) {
  static constexpr int32_t kFaces[4] = {2465, 2466, 2467, 2524};
  return kFaces[deckDifficulty >= 0 && deckDifficulty < 4 ? deckDifficulty : 1];
}

MemoryCard* MemoryDeck::AddNewCard(int id, int wildPicture) {
  auto* card = new MemoryCard;
  card->SetRank(id);
  card->SetHandIndex(-1);
  const MemoryGame* game = memoryGame;
  card->SetFaceView(GetFaceView(game ? game->GetDeckDifficultyOption() : 1));
  // Pair ids start at 2 and cels at 0, so id 2 shows cel 0 and id 19 shows cel 17.
  card->SetFaceCel(id == MEMORY_WILD_ID ? wildPicture : id - MEMORY_FIRST_PAIR_ID);
  card->SetBackView(GetBackView(game ? game->GetDeckColorOption() : 0));
  card->SetPriority(CARD_PRIORITY);
  card->SetView(card->GetBackView());
  card->Init();
  card->Hide();
  AddToFront(card);
  return card;
}

// With 16 cards, position 15 goes in first and is pushed back by the rest, until position 0 stands
// at the front and deck index equals rules position.
void MemoryDeck::LayFromRules(const MemoryState& state) {
  Clear();
  // Each card goes in at the front: the last position first.
  for (int position = state.GetCardCount() - 1; position >= 0; --position)
    AddNewCard(state.GetId(position), state.GetWildPicture())->SetPosition(position);
  SetTop(Size() - 1);
}

MemoryCard* MemoryDeck::GetCard(int position) const {
  if (position < 0 || position >= Size()) return nullptr;
  return static_cast<MemoryCard*>(At(position));
}

void MemoryDeck::MakeAllSelectable() {
  for (int i = 0; i < Size(); ++i)
    if (MemoryCard* card = GetCard(i); ASSERT_HELD(card)) card->SetSelectable();
}

void MemoryDeck::Clear() {
  while (Size() > 0) {
    auto* card = static_cast<MemoryCard*>(At(0));
    // Taken out of the deck before it is freed, so the deck never holds a pointer to a deleted
    // card.
    Delete(card);
    if (card) {
      card->Hide();
      delete card;
    }
  }
  SetTop(0);
}
