/*
 * Plays the card turns, the end of a turn and the openings of a two-player board as small state
 * machines, each DoState doing one step and cueing the next. The card scripts act on their client
 * card and detach themselves when the turn is done. The match and miss scripts take the turned
 * cards from the shared game, show the result, clear those cards and then send the room script on.
 * The peek and blackout scripts show the banner with their own screen and hand control back by
 * leaving the room script.
 */
#include "Card/memory/room/memscripts.h"

#include "Card/cardshellhooks.h"
#include "Card/memory/room/memcard.h"
#include "Card/memory/room/memgame.h"
#include "Card/memory/room/memroom.h"
#include "kivlib/kivcycle.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "shell/shell.h"

namespace {

constexpr int SOUND_TURN_BACK = 4002;
constexpr int CURTAIN_PRIORITY = 500;
constexpr int PEEK_PRIORITY = 9000;

int Speed() { return cardshell::GetGameSpeed(0); }

bool IsAnimationOn() {
  Shell* shell = GetShell();
  return shell && shell->IsWinAnimationOn();
}

// The plaque of the seat that played the turn.
void ShowTurnOnPlaque() {
  MemoryGame* game = memoryGame;
  if (!game) return;
  const MemoryState& state = game->State();
  if (state.IsSolo()) {
    if (MemoryPlayer* player = game->GetMemoryPlayer(0))
      player->ShowMatchesForTotal(state.GetMatches(0), state.GetMisses());
  } else if (MemoryPlayer* player = game->GetCurrentMemoryPlayer()) {
    // Runs in the first state of a match or a miss, before the room script moves on, so the
    // current player is still the one who turned the cards.
    player->ShowMatches(state.GetMatches(state.GetCurrentPlayer()));
  }
}

// The child's last act: the room script goes on in the state at the next
// doit, and drops the child, which deletes it.
void EndChild(kivScript* child, int state) {
  // The client is read and cued before SetChild, because that call deletes the child. Callers must
  // do nothing after EndChild but leave DoState.
  auto* room = static_cast<kivScript*>(child->GetClient());
  if (!room) return;
  room->CueIn(state, 0);
  room->SetChild(nullptr);
}

}  // namespace

void BackToFrontScript::DoState() {
  auto* card = static_cast<MemoryCard*>(GetClient());
  switch (GetState()) {
    case 0:
      card->ShowTurning();
      CueIn(1, Speed());
      break;
    case 1:
      card->ShowFace();
      // Stays last: it detaches this script from the card, and nothing of the script is used
      // afterwards.
      card->SetScript(nullptr);
      break;
    default: Assert("0", __FILE__, __LINE__); break;
  }
}

void FrontToBackScript::DoState() {
  auto* card = static_cast<MemoryCard*>(GetClient());
  switch (GetState()) {
    case 0:
      card->ShowBackView();
      card->ShowTurning();
      CueIn(1, Speed());
      break;
    case 1:
      card->TurnFaceDown();
      card->SetScript(nullptr);
      break;
    default: Assert("0", __FILE__, __LINE__); break;
  }
}

void MatchScript::DoState() {
  MemoryGame* game = memoryGame;
  if (!game) return;
  // A slot can be null, so each loop below tests its card. The pointers are fetched anew in every
  // state and must be used before ClearTurnedCards.
  MemoryCard* cards[3] = {game->GetFirst(), game->GetSecond(), game->GetThird()};
  switch (GetState()) {
    case 0:
      SetNextState(IsAnimationOn() ? 1 : 2);
      ShowTurnOnPlaque();
      // A higher Speed() means a longer look at the cards: at 5 the wait is 75 ticks.
      CueAfter(Speed() * 9 + 30);
      break;
    // At speed 5 the alpha falls by 10 a step, from 255 to 5 in 25 steps; the next would give -5,
    // so state 2 follows. Speed() has to stay below 15, or the alpha would not fall and the state
    // would repeat.
    case 1: {
      // The fade: the first card's alpha down a step a doit.
      const int alpha = (cards[0] ? cards[0]->GetAlpha() : 0) - (15 - Speed());
      SetNextState(2);
      if (alpha > 0) {
        SetNextState(1);
        for (MemoryCard* card : cards)
          if (card) card->SetAlpha(alpha);
      }
      CueAfter(0);
      break;
    }
    // Alpha goes back to 255 after hiding, so that a card shown again is opaque. The cards are
    // removed from the board while the game still knows which were turned, and only then cleared.
    case 2:
      for (MemoryCard* card : cards)
        if (card) {
          card->Hide();
          card->SetAlpha(255);
        }
      game->RemoveTurnedCards();
      game->ClearTurnedCards();
      EndChild(this, MemoryRoom::STATE_CHECK_WINNER);
      break;
    default: Assert("0", __FILE__, __LINE__); break;
  }
}

void NoMatchScript::DoState() {
  MemoryGame* game = memoryGame;
  if (!game) return;
  MemoryCard* first = game->GetFirst();
  MemoryCard* second = game->GetSecond();
  switch (GetState()) {
    case 0:
      SetNextState(1);
      ShowTurnOnPlaque();
      CueAfter(Speed() * 10 + 60);
      break;
    case 1:
      SetNextState(2);
      // Both ways end in TurnFaceDown. With animation each card gets its own script, and the ten
      // ticks give those time to play before state 2 makes the cards selectable.
      if (IsAnimationOn()) {
        if (first) first->SetScript(new FrontToBackScript);
        if (second) second->SetScript(new FrontToBackScript);
        CueAfter(10);
      } else {
        if (first) first->TurnFaceDown();
        if (second) second->TurnFaceDown();
        CueAfter(0);
      }
      MemoryPlaySound(SOUND_TURN_BACK);
      break;
    case 2:
      if (first) first->SetSelectable();
      if (second) second->SetSelectable();
      game->ClearTurnedCards();
      EndChild(this, MemoryRoom::STATE_NEXT_PLAYER);
      break;
    default: Assert("0", __FILE__, __LINE__); break;
  }
}

// The script owns the screen, which is made hidden and waits for state 0 to show it.
PeekScreenScript::PeekScreenScript() {
  m_pScreen = new kivView;
  m_pScreen->SetViewAndInit(VIEW, 0, 0, PEEK_PRIORITY, -1);
  m_pScreen->Hide();
}

PeekScreenScript::~PeekScreenScript() { delete m_pScreen; }

void PeekScreenScript::DoState() {
  MemoryRoom* room = memoryRoom;
  MemoryGame* game = memoryGame;
  switch (GetState()) {
    case 0:
      SetNextState(1);
      m_pScreen->Show();
      if (room && game) room->GetBanner()->Show(game->GetCurrentMemoryPlayer(), false);
      CueAfter(180);
      break;
    case 1:
      SetNextState(2);
      m_pScreen->Hide();
      if (room) room->GetBanner()->Hide();
      CueAfter(20);
      break;
    case 2:
      // The room script enters the state it scheduled (the peek).
      if (auto* client = static_cast<kivScript*>(GetClient())) client->SetChild(nullptr);
      break;
    default: Assert("0", __FILE__, __LINE__); break;
  }
}

// The curtain is made in state 0, so it is still null if the script is dropped before that.
// Dropped halfway, a running cycle is stopped first.
BlackOutScript::~BlackOutScript() {
  if (m_pCurtain) {
    m_pCurtain->SetCycle(nullptr);
    m_pCurtain->Hide();
    delete m_pCurtain;
  }
}

void BlackOutScript::DoState() {
  MemoryRoom* room = memoryRoom;
  MemoryGame* game = memoryGame;
  switch (GetState()) {
    case 0:
      SetNextState(1);
      if (room && game) room->GetBanner()->Show(game->GetCurrentMemoryPlayer(), true);
      m_pCurtain = new kivProp;
      m_pCurtain->SetView(VIEW);
      m_pCurtain->Init();
      m_pCurtain->SetPriority(CURTAIN_PRIORITY);
      m_pCurtain->MoveTo(80, 60);
      m_pCurtain->Show();
      // Animated, the curtain starts invisible and state 1 fades it in. Otherwise it stands at
      // full strength for 180 ticks and state 1 is skipped.
      if (IsAnimationOn()) {
        m_pCurtain->SetAlpha(0);
        CueAfter(0);
      } else {
        CueIn(2, 180);
      }
      break;
    case 1:
      SetNextState(2);
      // The alpha climbs by 25 from 0; 225 is not enough, so the cels start moving at 250.
      if (m_pCurtain->GetAlpha() > 230) {
        m_pCurtain->SetTicksPerCel(7);
        m_pCurtain->SetCycle(new kivCycleForwardToEnd);
      } else {
        m_pCurtain->SetAlpha(m_pCurtain->GetAlpha() + 25);
        SetNextState(1);
      }
      CueAfter(0);
      break;
    case 2:
      // Asks again at each cue until the cycle is finished. Without animation there is none, and
      // the code goes straight on.
      if (m_pCurtain->GetCycle()) {
        CueIn(2, 0);
        break;
      }
      if (room) {
        room->GetBanner()->Hide();
        // The clock starts only now, so the time behind the curtain is not counted.
        room->StartTimer();
      }
      if (auto* client = static_cast<kivScript*>(GetClient())) client->SetChild(nullptr);
      break;
    default: Assert("0", __FILE__, __LINE__); break;
  }
}
