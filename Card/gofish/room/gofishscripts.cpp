// The Go Fish moves: each runs in the room script's place and applies the
// base table's move to the state at the moment it shows it.
#include <algorithm>

#include "Card/cardroomscript.h"
#include "Card/cardshellhooks.h"
#include "Card/gofish/gofishgame.h"
#include "Card/gofish/gofishstate.h"
#include "Card/gofish/room/gofishdisplay.h"
#include "Card/gofish/room/gofishroom.h"
#include "kivlib/kivcycle.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivprop.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int SOUND_DEALT = 4002;
constexpr int SOUND_BOOK = 4016;
constexpr int SOUND_BOOK_LANDS = 4017;
constexpr int SOUND_POOF = 4021;
constexpr int MOVING_PRIORITY = 100;
constexpr int BOOK_PRIORITY = 200;
constexpr int FISHED_PRIORITY = 500;
constexpr int HANDED_PRIORITY = 900;
// A move's end: the flow steps this much later.
constexpr int MOVE_PAUSE = 30;
// Where a card drawn with no fish in view comes up: the middle of the pond.
constexpr int POND_X = 365, POND_Y = 250;

// Both helpers use the display without testing it, which is why the moves' state methods return
// early when there is none.
GoFishGame& Game() { return goFishDisplay->Game(); }
GoFishState& State() { return Game().State(); }

int GameSpeed(int kind) { return cardshell::GetGameSpeed(kind); }
// The pace of the cards' motions and the cyclers.
int Pace() { return std::max(1, GameSpeed(4)); }

bool AnimationsOn() {
  Shell* shell = GetShell();
  return shell && shell->IsWinAnimationOn();
}

using cardtable::SeatCharacter;

// The seat's character's anchor, or its place at the table.
kivPoint AnchorOf(int seat) {
  if (Character* character = SeatCharacter(seat)) return {character->GetAnchorX(), character->GetAnchorY()};
  const GoFishSeatLayout layout = goFishDisplay->GetSeatLayout(seat);
  return {layout.characterX, layout.characterY};
}

// The computer player's line for the moment; the script is cued when it is
// said, or after the delay when nothing is.
void Say(int situation, int count, kivScript* cue, int delay) {
  const GoFishChat chat = Game().AI().Chat(situation, count);
  Shell* shell = GetShell();
  if (shell && chat.speak && cardshell::IsCharacterSpeechOn() && chat.remark.seat >= 0) {
    shell->DoLipSyncComplete(LipSyncRequestOf(chat.remark), cue, delay, true);
    return;
  }
  // A null cue means that nothing waits for this line; the caller has arranged its next step
  // another way.
  if (cue) cue->CueAfter(delay);
}

// The last act of a move: the room script steps after the ticks and drops
// the move, which deletes it; nothing may touch the move after.
void EndMove(int ticks) {
  if (goFishDisplay) goFishDisplay->Room().EndTurnScript(ticks);
}

// Along x for the top and bottom seats, along y for the sides.
kivPoint Along(int seat, kivPoint at, int distance) {
  // At a distance of 20, the point 100, 200 becomes 120, 200 for seat 2 and 100, 220 for seat 1.
  if (seat == 0 || seat == 2) return {at.x + distance, at.y};
  return {at.x, at.y + distance};
}

// How a face-up card lies when it travels from or to the seat.
int TurnedFor(int seat) { return seat == 1 ? 3 : seat == 3 ? 1 : 0; }

// A card picture of a script's own: face down, still, hidden.
GoFishCardDisplay* NewMovingCard(int owner) {
  // The caller takes the picture over: the refill deletes its own, and the deal hands its one to
  // CardDealScript.
  auto* card = new GoFishCardDisplay;
  card->SetCard(FACE_DOWN_CARD);
  card->SetOwner(owner);
  card->SetHandIndex(-1);
  card->SetPriority(MOVING_PRIORITY);
  card->SetTicksPerStep(GameSpeed(1));
  card->Hide();
  return card;
}

}  // namespace

// ---------------------------------------------------------------------------
// The deal.

GoFishDealScript::GoFishDealScript() : CardDealScript(DECK_STANDARD, &State().GetRandom(), NewMovingCard(0)) {}

// This and the functions below are the answers the shared deal script asks for; they supply the Go
// Fish seats, places and limits, while the order of the steps belongs to the base.
bool GoFishDealScript::IsTableReady() { return goFishDisplay != nullptr; }

int GoFishDealScript::OpeningPause(bool) { return GameSpeed(2); }

int GoFishDealScript::Dealer() { return State().GetDealer(); }

int GoFishDealScript::NextSeat(int seat) { return GoFishState::NextPlayer(seat); }

void GoFishDealScript::ReadyFlight(CardDisplay& moving, int seat, int round) {
  // The cast holds because the constructor gave the base a picture made by NewMovingCard.
  auto& card = static_cast<GoFishCardDisplay&>(moving);
  card.SetOwner(seat);
  card.SetHandIndex(round);
}

// LandingPlace uses the same picture without a test, so a seat lacking one has to be reported
// here.
bool GoFishDealScript::HasSeatPicture(int seat) { return goFishDisplay->GetPlayer(seat) != nullptr; }

kivPoint GoFishDealScript::DealerPlace(int dealer) {
  const GoFishSeatLayout layout = goFishDisplay->GetSeatLayout(dealer);
  return {layout.characterX, layout.characterY};
}

kivPoint GoFishDealScript::LandingPlace(int seat, int round) {
  return goFishDisplay->GetPlayer(seat)->GetCardPosition(round);
}

// The card joins the hand in the state only when its picture lands, and the redraw then shows it
// there.
void GoFishDealScript::Land(int seat, CardCode card, bool) {
  AddCard(State().GetPlayerHand(seat), GOFISH_MAX_HAND_SIZE, card);
  goFishDisplay->Update();
}

// Counts the cards dealt to the whole table, not to one hand.
bool GoFishDealScript::IsDealt(int cards, int) { return cards >= GOFISH_NUM_PLAYERS * GOFISH_HAND_DEALT; }

void GoFishDealScript::FinishDeal(LogicalDeck& rest) {
  GoFishState& state = State();
  // What the deal left over becomes the stock in deck order, with the position set back to its
  // start.
  for (int i = 0; i < GOFISH_STOCK_SIZE; ++i) state.SetStockCard(i, rest.DealCard());
  state.SetStockPosition(0);
  // Runs once hands and stock are complete and before the redraw, so any change it makes is shown.
  Game().ApplyDebugDeal();
  goFishDisplay->Update();
  state.SetGoFishGameStage(GOFISH_GS_DEALT, true);
  EndMove(0);
}

// ---------------------------------------------------------------------------
// Refilling an empty hand.

GoFishRefillEmptyHandScript::GoFishRefillEmptyHandScript() {
  // Fixed for the whole move, so every card goes to the same hand.
  m_nPlayer = State().GetCurrentPlayer();
  m_poMoving = NewMovingCard(m_nPlayer);
}

GoFishRefillEmptyHandScript::~GoFishRefillEmptyHandScript() { delete m_poMoving; }

// State 0 marks the game busy, state 1 flies a card to the hand and state 2 adds it to the state.
// These two alternate until the hand has its full deal or the stock is empty; state 3 then closes
// the move.
void GoFishRefillEmptyHandScript::DoState() {
  if (!goFishDisplay) return;
  GoFishState& state = State();
  switch (GetState()) {
    case 0:
      Game().SetBusy(true);
      CueIn(1, GameSpeed(2));
      break;
    case 1: {
      // Tested before each card, because the stock can run out halfway; the hand then keeps what
      // it has.
      if (!state.HasStockCards()) {
        CueIn(3, 0);
        break;
      }
      cardtable::PlaySound(SOUND_DEALT);
      GoFishPlayerDisplay* player = goFishDisplay->GetPlayer(m_nPlayer);
      // Without a pace or a picture there is no flight, but state 2 still draws the card.
      if (m_poMoving->GetTicksPerStep() == 0 || !player) {
        CueIn(2, 0);
        break;
      }
      const kivPoint from = AnchorOf(m_nPlayer);
      m_poMoving->MoveTo(from.x, from.y);
      m_poMoving->Show();
      // The next state is set before the flight starts, since the flight's end is what cues this
      // script.
      SetNextState(2);
      cardtable::MoveCard(m_poMoving, player->GetCardPosition(m_nDrawn), m_poMoving->GetTicksPerStep(), this);
      break;
    }
    case 2:
      m_poMoving->Hide();
      state.AddCards(m_nPlayer, state.DrawFromStock());
      goFishDisplay->Update();
      CueIn(++m_nDrawn >= GOFISH_HAND_DEALT ? 3 : 1, 0);
      break;
    case 3: {
      goFishDisplay->Update();
      if (state.GetGoFishGameStage() != GOFISH_GS_REFILLING_HAND)
        state.SetGoFishGameStage(GOFISH_GS_HAND_REFILLED, true);
      // Rewards come before the stage changes again, while it still tells of the refill.
      Game().GiveRewards(GOFISH_REWARDS_REFILL, m_nPlayer);
      // The drawn cards may complete a book, so the flow goes back to looking for one.
      state.SetGoFishGameStage(GOFISH_GS_CHECKING_BOOKS, true);
      Game().SetBusy(false);
      EndMove(0);
      return;
    }
    default: Assert("false", __FILE__, __LINE__); break;
  }
}

// ---------------------------------------------------------------------------
// A book.

GoFishRemoveFourOfAKindScript::GoFishRemoveFourOfAKindScript(int i0, int i1, int i2, int i3)
    : m_anIndex{i0, i1, i2, i3} {
  GoFishState& state = State();
  const int player = state.GetCurrentPlayer();
  GoFishPlayerDisplay* display = goFishDisplay->GetPlayer(player);
  for (int j = 0; j < 4; ++j) {
    // A computer's cards lie face down in no telling order: its first four
    // pictures serve.
    GoFishCardDisplay* card =
        state.IsCurrentPlayerHuman() ? display->FindCard(m_anIndex[j]) : display->GetLentCard(j);
    // The spare picture may be missing too, so every later use of a slot tests it.
    if (!card) card = goFishDisplay->TakeCard();
    m_apCards[j] = card;
    if (!card) continue;
    // Shows the real face, which also turns up a computer's cards for everyone to see.
    card->SetCard(state.GetHandCard(player, m_anIndex[j]));
    card->SetPriority(BOOK_PRIORITY);
    card->SetOrientation(0);
  }
  // Read while the four cards are still in the hand; state 4 needs the rank to lay the book down.
  m_nRank = GetRank(state.GetHandCard(player, i0));
  DebugPrintf("Removing four cards whose ranks are %i.\n", m_nRank);
}

// Shows the four cards, moves them together, lets them vanish and lays the book down. Most states
// name their successor first and then start something that cues the script when it ends, be it a
// motion, a sound, an animation or a spoken line. Where nothing was started, the script has to cue
// itself or the move would hang with the game still busy.
void GoFishRemoveFourOfAKindScript::ChangeState(int newState) {
  kivScript::ChangeState(newState);
  if (!goFishDisplay) return;
  GoFishState& state = State();
  const int u = Pace();
  switch (newState) {
    case 0:
      Game().SetBusy(true);
      SetNextState(1);
      for (GoFishCardDisplay* card : m_apCards)
        if (card) card->Show();
      cardtable::PlaySound(SOUND_BOOK);
      CueAfter(GameSpeed(2));
      break;
    case 1:
      SetNextState(2);
      // The cards line up at x 265, 340, 415 and 490. Only the first one cues the script, so that
      // four arrivals do not step it four times.
      for (int j = 0; j < 4; ++j)
        if (m_apCards[j]) cardtable::MoveCard(m_apCards[j], {265 + 75 * j, 240}, u, j == 0 ? this : nullptr);
      if (!m_apCards[0]) CueAfter(0);
      break;
    case 2: {
      // The first card may land before the others, so this looks again every 10 ticks until all
      // are still.
      const bool moving = std::any_of(m_apCards, m_apCards + 4, [](GoFishCardDisplay* card) {
        return card && card->GetMotion() != nullptr;
      });
      if (moving) {
        CueIn(2, 10);
        break;
      }
      SetNextState(3);
      cardtable::PlaySound(SOUND_BOOK_LANDS, this);
      break;
    }
    case 3:
      SetNextState(4);
      if (AnimationsOn()) {
        bool cued = false;
        for (int j = 0; j < 4; ++j) {
          GoFishCardDisplay* card = m_apCards[j];
          kivProp* poof = goFishDisplay->GetPoof(j);
          if (!card || !poof) continue;
          poof->MoveTo(card->GetX() - 35, card->GetY() - 27);
          poof->SetCel(0);
          poof->SetTicksPerCel(std::max(u, 5));
          // One poof's end steps the script: they all end together.
          poof->SetCycle(new kivCycleForwardToEnd(cued ? nullptr : this));
          cued = true;
          poof->Show();
          card->StartFade(nullptr);
        }
        cardtable::PlaySound(SOUND_POOF);
        // No poof was started, so no animation will cue the script.
        if (!cued) CueAfter(0);
      } else {
        for (GoFishCardDisplay* card : m_apCards)
          if (card) card->Hide();
        CueAfter(0);
      }
      break;
    case 4: {
      SetNextState(5);
      // Kept as a flag so that CountBook runs before the refill becomes the child. On that path
      // state 5 is not reached, and the refill clears the busy mark.
      bool refill = false;
      for (int j = 0; j < 4; ++j)
        if (kivProp* poof = goFishDisplay->GetPoof(j)) {
          poof->SetCycle(nullptr);
          poof->Hide();
        }
      if (goFishDisplay->LayDownBook(m_nRank, m_anIndex[0], m_anIndex[1], m_anIndex[2], m_anIndex[3]))
        Say(GOFISH_CHAT_BOOK, 0, this, GameSpeed(3));
      else if (state.IsOpeningRound())
        CueAfter(0);
      else
        refill = true;
      goFishDisplay->CountBook();
      // The refill ends the move: it steps the flow and drops this script.
      if (refill) SetChild(new GoFishRefillEmptyHandScript);
      break;
    }
    case 5:
      // The busy mark is cleared first, because the script may be gone once EndMove returns.
      Game().SetBusy(false);
      EndMove(MOVE_PAUSE);
      return;
    default: Assert("false", __FILE__, __LINE__); break;
  }
}

// ---------------------------------------------------------------------------
// An ask.

GoFishAskForCardsScript::GoFishAskForCardsScript() {
  GoFishState& state = State();
  // The asked seat and the rank are kept in the script, so later states need not read them from
  // the game state. With no card chosen the rank is 0.
  m_nAsked = state.GetAskedPlayer();
  m_nRank = state.GetChosenCardIndex() >= 0 ? state.GetAskedRank() : 0;
}

// The common end of the ask; callers return straight after it, since the script may no longer
// exist.
void GoFishAskForCardsScript::End() {
  Game().SetBusy(false);
  EndMove(MOVE_PAUSE);
}

// States 0 and 1 speak the question, and state 2 looks into the asked hand. If it holds the rank,
// state 3 flies the cards over one by one and state 4 adds them to the asker's hand. If not, a
// person is left to answer with his bottle, while a computer goes through states 5 to 8, which say
// Go Fish and play the bottle's gesture.
void GoFishAskForCardsScript::ChangeState(int newState) {
  kivScript::ChangeState(newState);
  if (!goFishDisplay) return;
  GoFishState& state = State();
  const int asker = state.GetCurrentPlayer();
  const int u = Pace();
  GoFishPlayerDisplay* asked = goFishDisplay->GetPlayer(m_nAsked);
  switch (newState) {
    case 0:
      Game().SetBusy(true);
      goFishDisplay->Update();
      SetNextState(1);
      if (state.GetPlayerHandSize(asker) == 0) {
        // Nothing to ask with: the hand is refilled instead (this script
        // goes).
        goFishDisplay->Room().RunTurnScript(new GoFishRefillEmptyHandScript);
        return;
      }
      // An asker who cannot speak goes straight to the result, without a question.
      if (!state.CanPlayerSpeak(asker)) {
        CueIn(2, 0);
        break;
      }
      // A computer's question stands in its balloon while it is asked, spoken
      // or not: without sound the person still reads whom it asks and for
      // which rank.
      if (!state.IsPlayerHuman(asker)) {
        if (GoFishPlayerDisplay* me = goFishDisplay->GetPlayer(asker)) me->GetBalloon()->ShowAsk();
      } else if (!cardshell::IsCharacterSpeechOn()) {
        // For a person without speech the line naming the rank is skipped as well.
        SetNextState(2);
      }
      Say(GOFISH_CHAT_ASK, 0, this, 0);
      break;
    case 1:
      SetNextState(2);
      // The wait of at least 180 ticks leaves a computer's balloon up long enough to be read when
      // nothing is spoken.
      Say(GOFISH_CHAT_RANK, 0, this, std::max(180, GameSpeed(3)));
      DebugPrintf("Player %d asking for cards of rank: %d\n", asker, m_nRank);
      break;
    case 2: {
      goFishDisplay->HideBalloons();
      const int n = state.FindCardsOfRank(m_nAsked, m_nRank, m_anIndex[0], m_anIndex[1], m_anIndex[2]);
      // Noted before the result is looked at, so the computers remember the rank asked for whether
      // or not cards change hands.
      Game().AI().RememberAsk(m_nAsked, asker, m_nRank);
      if (n > 0) {
        if (n >= 4) Assert("numCards >= 0 && numCards < 4", __FILE__, __LINE__);
        // The script has room for three cards, as many as can be handed over when the asker holds
        // the fourth.
        m_nCards = std::min(n, 3);
        // The card codes are copied before the removal, because the indices no longer point to
        // these cards afterwards.
        for (int j = 0; j < m_nCards; ++j) m_anTaken[j] = state.GetHandCard(m_nAsked, m_anIndex[j]);
        state.SetCardsReceived(asker, m_nAsked, m_nCards);
        // From here until state 4 the cards are in no hand; only m_anTaken holds them. Leaving
        // between the two would lose them from the state.
        state.RemoveCards(m_nAsked, m_anIndex[0], m_anIndex[1], m_anIndex[2], -1);
        goFishDisplay->Update();
        const kivPoint from = asked ? asked->GetArrivalPosition(m_nCards) : kivPoint{0, 0};
        for (int j = 0; j < m_nCards; ++j) {
          GoFishCardDisplay* card = goFishDisplay->TakeCard();
          m_apCards[j] = card;
          if (!card) continue;
          card->SetCard(m_anTaken[j]);
          card->SetOwner(-1);
          card->SetHandIndex(-1);
          card->SetOrientation(TurnedFor(m_nAsked));
          // The pictures are laid out 20 pixels apart, in the direction of the asked seat's hand.
          const kivPoint at = Along(m_nAsked, from, 20 * j);
          card->MoveTo(at.x, at.y);
          card->SetPriority(HANDED_PRIORITY + j);
          card->Show();
        }
        SetNextState(3);
        m_nMoved = 0;
        Say(GOFISH_CHAT_HAND_OVER, m_nCards, this, GameSpeed(3));
        break;
      }
      m_nCards = 0;
      if (state.IsPlayerHuman(m_nAsked)) {
        // The asked person says Go Fish himself, by pressing his bottle.
        state.SetGoFishGameStage(GOFISH_GS_WAITING_FOR_GO_FISH, true);
        // The blinking shows the person what to press. The move ends here, so the game is not busy
        // while it waits for him.
        if (asked) asked->GetBottle()->SetBlinking(true);
        End();
        return;
      }
      CueIn(5, 0);
      break;
    }
    case 3: {
      goFishDisplay->HideBalloons();
      if (m_nMoved > 0) cardtable::PlaySound(GOFISH_SOUND_ARRIVES);
      // This state runs once more than there are cards. With two, the first run sends one, the
      // second sounds its arrival and sends the other, and the third sounds that arrival and goes
      // on to state 4.
      if (m_nMoved >= m_nCards) {
        SetNextState(4);
        CueAfter(GameSpeed(2));
        break;
      }
      SetNextState(3);
      GoFishCardDisplay* card = m_apCards[m_nMoved];
      GoFishPlayerDisplay* me = goFishDisplay->GetPlayer(asker);
      const kivPoint to = Along(asker, me ? me->GetArrivalPosition(m_nCards) : kivPoint{0, 0}, 20 * m_nMoved);
      ++m_nMoved;
      // With no picture there is no flight to cue the script, so it cues itself; the card is still
      // added in state 4.
      if (!card) {
        CueAfter(0);
        break;
      }
      card->SetOrientation(TurnedFor(asker));
      card->Show();
      cardtable::MoveCard(card, to, u, this);
      break;
    }
    case 4:
      state.AddCards(asker, m_anTaken[0], m_anTaken[1], m_anTaken[2]);
      // The ask is settled, so its seat and card are cleared before the flow looks for books.
      state.SetAskedPlayer(-1);
      state.SetChosenCardIndex(-1);
      goFishDisplay->Update();
      state.SetGoFishGameStage(GOFISH_GS_CHECKING_BOOKS, true);
      End();
      return;
    case 5: {
      SetNextState(6);
      // The pond follows this stage: when a person has to fish, the fish shy away from the pointer
      // and, while there is stock, the crab digs in.
      state.SetGoFishGameStage(GOFISH_GS_GO_FISH, true);
      goFishDisplay->Update();
      const bool stock = state.HasStockCards();
      int delay = 0;
      // With speech off and nothing left to fish, the balloon stands in for the spoken line, and
      // the delay gives time to read it.
      if (asked && !state.IsPlayerHuman(m_nAsked) && !cardshell::IsCharacterSpeechOn() && !stock) {
        asked->GetBalloon()->SetText(GetString("SID_GOFISH_IMSORRY"));
        asked->GetBalloon()->Show();
        delay = GameSpeed(3);
      }
      m_bGesturePending = true;
      const int n = std::max(m_nCards, 0);
      if (!stock) {
        // An empty stock skips the bottle's gesture: the line, or its delay, leads directly to the
        // end.
        SetNextState(8);
        Say(GOFISH_CHAT_GO_FISH, n, this, delay);
        break;
      }
      GoFishBottle* bottle = asked ? asked->GetBottle() : nullptr;
      if (AnimationsOn() && bottle) {
        bottle->SetBlinking(false);
        bottle->SetTicksPerCel(u);
        // The bottle's return to its first cel cues state 6. The line below therefore gets no cue,
        // or the script would be stepped twice.
        bottle->SetCycle(new kivCycleReverseToZero(this));
        cardtable::PlaySound(GOFISH_SOUND_GESTURE_BACK);
      } else {
        if (bottle) {
          bottle->SetBlinking(false);
          bottle->SetCel(0);
        }
        m_bGesturePending = false;
        CueAfter(60);
      }
      Say(GOFISH_CHAT_GO_FISH, n, nullptr, 0);
      break;
    }
    case 6: {
      Shell* shell = GetShell();
      // Looks again every 15 ticks until all characters have finished talking.
      if (shell && shell->IsAnyCharacterTalking()) {
        CueIn(6, 15);
        break;
      }
      // Without speech there is no talking to wait for, so a reading pause takes its place.
      // Clearing the flag limits it to one pause.
      if (m_bGesturePending && !cardshell::IsCharacterSpeechOn()) {
        m_bGesturePending = false;
        CueIn(6, std::max(0, GameSpeed(3) - 10));
        break;
      }
      // State 7 only plays the bottle forward, so it is left out when animations are off.
      CueIn(AnimationsOn() ? 7 : 8, 60);
      break;
    }
    case 7:
      SetNextState(8);
      cardtable::PlaySound(GOFISH_SOUND_GESTURE);
      if (GoFishBottle* bottle = asked ? asked->GetBottle() : nullptr) {
        bottle->SetTicksPerCel(u);
        bottle->SetCycle(new kivCycleForwardToEnd(this));
      } else {
        CueAfter(0);
      }
      break;
    case 8: End(); return;
    default: Assert("false", __FILE__, __LINE__); break;
  }
}

// ---------------------------------------------------------------------------
// Fishing.

GoFishFishForCardsScript::GoFishFishForCardsScript(GoFishFish* fish) : m_poFish(fish) {}

// State 0 draws the card and places its picture where the fish is, state 1 fades one into the
// other, state 2 flies the card to the player, state 3 tests for luck and state 4 puts it into the
// hand. Between the draw and state 4 the card is in neither stock nor hand. The fish may be null,
// and then only the card is animated.
void GoFishFishForCardsScript::ChangeState(int newState) {
  kivScript::ChangeState(newState);
  if (!goFishDisplay) return;
  GoFishState& state = State();
  const int player = state.GetCurrentPlayer();
  const int u = Pace();
  switch (newState) {
    case 0: {
      CueIn(1, 0);
      goFishDisplay->HideBalloons();
      m_poCard = goFishDisplay->TakeCard();
      if (!m_poCard) {
        Assert("card", __FILE__, __LINE__);
        // Without a picture the move replaces its first cue and jumps over the states that need
        // one. The card is drawn all the same, so the hand still grows.
        CueIn(4, 0);
        m_nCard = state.DrawFromStock();
        break;
      }
      // With no fish in view the card comes up in the middle of the pond.
      m_poCard->MoveTo(m_poFish ? m_poFish->GetX() : POND_X, m_poFish ? m_poFish->GetY() : POND_Y);
      m_poCard->SetPriority(FISHED_PRIORITY);
      m_poCard->SetAlpha(0);
      m_nCard = state.DrawFromStock();
      // A person sees his card at once; a computer's stays face down unless it proves lucky.
      m_poCard->SetCard(state.IsCurrentPlayerHuman() ? m_nCard : FACE_DOWN_CARD);
      m_poCard->SetOwner(-1);
      m_poCard->SetHandIndex(-1);
      m_poCard->SetOrientation(TurnedFor(player));
      m_poCard->Show();
      if (m_poFish) {
        // Inactive, the fish's own script only waits, so it does not swim off during the fade. Not
        // swimming, it is left out when other fish count the speed classes.
        m_poFish->active = false;
        m_poFish->swimming = false;
      }
      cardtable::PlaySound(GOFISH_SOUND_SPLASH);
      break;
    }
    case 1:
      // The fish gets the remainder of 255, so it fades as the card appears. From 0 this takes
      // thirteen steps: twelve reach 240, and the last is held at 255.
      m_nAlpha = std::min(255, m_nAlpha + 20);
      m_poCard->SetAlpha(m_nAlpha);
      m_poCard->Show();
      if (m_poFish) {
        m_poFish->SetAlpha(255 - m_nAlpha);
        m_poFish->Show();
      }
      CueIn(m_nAlpha >= 255 ? 2 : 1, u);
      break;
    case 2: {
      if (m_poFish) {
        // Made opaque again only as it is hidden, so it does not flash up at the end of the fade.
        m_poFish->SetAlpha(255);
        m_poFish->Hide();
      }
      SetNextState(3);
      GoFishPlayerDisplay* me = goFishDisplay->GetPlayer(player);
      cardtable::MoveCard(m_poCard, Along(player, me ? me->GetArrivalPosition(1) : kivPoint{0, 0}, 20), u, this);
      break;
    }
    case 3:
      SetNextState(4);
      cardtable::PlaySound(GOFISH_SOUND_ARRIVES);
      // The asked rank has to be read here, before state 4 clears the chosen card and the asked
      // seat.
      if (GetRank(m_nCard) == state.GetAskedRank()) {
        state.SetLuckyDraw(true);
        // A lucky draw is shown to everyone.
        m_poCard->SetCard(m_nCard);
        m_poCard->Show();
        Say(GOFISH_CHAT_LUCKY, 0, this, 120);
        Game().GiveRewards(GOFISH_REWARDS_LUCKY, player);
      } else {
        // Set in both cases, so that luck from an earlier draw does not linger.
        state.SetLuckyDraw(false);
        CueAfter(0);
      }
      break;
    case 4:
      state.SetChosenCardIndex(-1);
      state.SetAskedPlayer(-1);
      state.AddCards(player, m_nCard);
      goFishDisplay->Update();
      // The memory ages once per fishing move, after the drawn card has joined the hand.
      Game().AI().AgeMemory(player);
      if (m_poFish) {
        // Released before the cue, or its script would only go on waiting. The fish then returns
        // as a newly chosen kind, provided there is still stock.
        m_poFish->active = true;
        if (m_poFish->FishScript()) m_poFish->FishScript()->CueIn(GoFishFishScript::CROSSING, 15);
      }
      // The drawn card may complete a book, so the flow looks for one next.
      state.SetGoFishGameStage(GOFISH_GS_CHECKING_BOOKS, true);
      Game().SetBusy(false);
      EndMove(MOVE_PAUSE);
      return;
    default: Assert("false", __FILE__, __LINE__); break;
  }
}
