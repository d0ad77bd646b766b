// The Old Maid animations: each runs in the room script's place (the troll's
// change in the end-of-game script's) and applies the base table's move to
// the state at the moment it shows it.
#include <algorithm>

#include "Card/cardroomscript.h"
#include "Card/cardshellhooks.h"
#include "Card/oldmaid/oldmaidgame.h"
#include "Card/oldmaid/oldmaidstate.h"
#include "Card/oldmaid/room/oldmaiddisplay.h"
#include "Card/oldmaid/room/oldmaidroom.h"
#include "kivlib/kivcycle.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/plaque.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int SOUND_TAKE = 4009;
constexpr int SOUND_PAIR = 4016;
constexpr int SOUND_PAIR_LANDS = 4017;
constexpr int SOUND_PUFF = 4021;
constexpr int FLYING_PRIORITY = 100;
constexpr int TAKEN_PRIORITY = 650;
constexpr int SMOKE_PRIORITY = 1002;
// A move's end: the flow steps this much later.
constexpr int MOVE_PAUSE = 30;

// Where the two cards of a pair fly, by the seat that lays it down.
constexpr int PAIR_TARGETS[OLDMAID_NUM_PLAYERS][2][2] = {
    {{310, 292}, {413, 292}},
    {{230, 156}, {230, 292}},
    {{310, 156}, {413, 156}},
    {{493, 292}, {493, 156}},
};

// Follows the global display pointer without a test. The ChangeState methods that use it therefore
// first return when the display is gone.
OldMaidGame& Game() { return oldMaidDisplay->Game(); }
OldMaidState& State() { return Game().State(); }

int GameSpeed(int kind) { return cardshell::GetGameSpeed(kind); }


using cardtable::SeatCharacter;

// Has the seat say the event's line and cues the script when it is said; a
// seat without a line cues it at once.
void SpeakOrCue(int event, int seat, kivScript* script) {
  // The tests run left to right, so the computer player is not asked for a line when there is no
  // shell or the event is negative. In those cases, and when it has no line, the script is cued at
  // once; without that cue the animation would stop in its present state.
  CardRemark chat;
  Shell* shell = GetShell();
  if (shell && event >= 0 && Game().AI().ChooseChatLine(event, chat, seat))
    shell->DoLipSyncComplete(LipSyncRequestOf(chat), script, GameSpeed(2), true);
  else
    script->CueAfter(0);
}

// The last act of a move: the room script steps after the ticks and drops
// the animation, which deletes it; nothing may touch the animation after.
void EndMove(int ticks) {
  if (oldMaidDisplay) oldMaidDisplay->Room().EndTurnScript(ticks);
}

// Cue is the script to wake when the card arrives. With null the card flies without waking
// anything, which lets two cards fly while only one of them moves the script on.
void Fly(kivActor* card, int x, int y, int ticksPerStep, kivScript* cue) {
  card->SetTicksPerStep(ticksPerStep);
  card->SetMotion(new kivMotionTo(cue, x, y, false));
}

}  // namespace

// ---------------------------------------------------------------------------
// The deal.

OldMaidDealScript::OldMaidDealScript()
    : CardDealScript(DECK_OLD_MAID, &State().GetRandom(), new OldMaidCardDisplay(0)) {
  Moving().SetPriority(FLYING_PRIORITY);
}

// The other overrides use the display without a test, so this one answers whether it is there.
bool OldMaidDealScript::IsTableReady() { return oldMaidDisplay != nullptr; }

int OldMaidDealScript::OpeningPause(bool) { return GameSpeed(2); }

int OldMaidDealScript::Dealer() { return State().GetDealer(); }

int OldMaidDealScript::NextSeat(int seat) { return OldMaidState::NextSeat(seat); }

bool OldMaidDealScript::HasSeatPicture(int seat) { return oldMaidDisplay->GetPlayer(seat) != nullptr; }

kivPoint OldMaidDealScript::DealerPlace(int dealer) {
  const OldMaidSeatLayout layout = OldMaidGetSeatLayout(OldMaidState::GetSeatPosition(dealer));
  return {layout.characterX, layout.characterY};
}

void OldMaidDealScript::ReadyFlight(CardDisplay& moving, int seat, int) {
  const int position = oldMaidDisplay->GetPlayer(seat)->GetPosition();
  // Seats at positions 1 and 3 get orientation 1, the others 0. The position belongs to the seat's
  // picture and need not equal the seat number.
  static_cast<OldMaidCardDisplay&>(moving).SetOrientation(position == 1 || position == 3 ? 1 : 0);
}

kivPoint OldMaidDealScript::LandingPlace(int seat, int round) {
  return oldMaidDisplay->GetPlayer(seat)->GetDealTarget(round);
}

void OldMaidDealScript::Land(int seat, CardCode card, bool) {
  // The card enters the hand in the game state only when its flight ends, and the redraw then
  // shows it from there. The state and the picture thus grow together, one card at a time.
  AddCard(State().GetHand(seat), OLDMAID_HAND_SLOTS, card);
  oldMaidDisplay->RefreshAll();
}

// The deal ends by the count of cards and not by rounds: it goes on until the whole deck has been
// handed out.
bool OldMaidDealScript::IsDealt(int cards, int) { return cards >= OLDMAID_DECK_SIZE; }

void OldMaidDealScript::FinishDeal(LogicalDeck&) {
  oldMaidDisplay->FinishDeal();
  oldMaidDisplay->RefreshAll();
  EndMove(0);
}

// ---------------------------------------------------------------------------
// The end of a game.

void OldMaidHandDoneScript::DoState() {
  if (!oldMaidDisplay) return;
  switch (GetState()) {
    case 0:
      // Every hand face up: the end-of-game sequence has begun.
      oldMaidDisplay->RefreshAll();
      // The next state is set before the speech starts, because SpeakOrCue may cue this script at
      // once and the cue has to find state 1 waiting.
      SetNextState(1);
      SpeakOrCue(OLDMAID_CHAT_BECAME_TROLL, State().FindTrollHolder(), this);
      break;
    case 1: CueIn(2, GameSpeed(2)); break;
    case 2: {
      SetNextState(3);
      OldMaidPlayerDisplay* loser = oldMaidDisplay->GetPlayer(State().FindTrollHolder());
      // The change runs with this script as its client and cues it from its last state, which
      // leads to state 3. A seat without a picture has no change to show, so the script cues
      // itself.
      if (loser)
        loser->StartTrollChange(this);
      else
        CueAfter(0);
      break;
    }
    case 3: EndMove(0); return;
    default: Assert("false", __FILE__, __LINE__); break;
  }
}

// ---------------------------------------------------------------------------
// The change to the troll.

OldMaidChangeToTrollScript::OldMaidChangeToTrollScript(int seat) : m_nSeat(seat) {
  Character* character = SeatCharacter(seat);
  // The view follows the side of the table the character sits on. A seat without a character gets
  // the left view.
  m_nView = character && character->IsOnRightSide() ? OLDMAID_TROLL_RIGHT_VIEW : OLDMAID_TROLL_LEFT_VIEW;
  m_poSmoke = new kivView;
  m_poTroll = new kivView;
  if (Shell* shell = GetShell()) shell->InterruptSpeech();
  // The room's comments stay off for as long as this object lives. The destructor turns them on
  // again, so they also come back when the change is cut short.
  if (oldMaidDisplay) oldMaidDisplay->Room().SetSuppressComments(true);
}

OldMaidChangeToTrollScript::~OldMaidChangeToTrollScript() {
  delete m_poSmoke;
  delete m_poTroll;
  if (oldMaidDisplay) oldMaidDisplay->Room().SetSuppressComments(false);
}

// Runs the change as a chain of timed states. State 1 steps the smoke and swaps the character for
// the troll, states 2 and 3 play the troll's cels up to 8 and back to 6, state 4 brings the smoke
// again and swaps the character back, and state 5 wakes the client script.
void OldMaidChangeToTrollScript::ChangeState(int state) {
  kivScript::ChangeState(state);
  Character* character = SeatCharacter(m_nSeat);
  switch (state) {
    case 0: {
      const int x = character ? character->GetX() : 0, y = character ? character->GetY() : 0;
      // The troll stands where the character stands, 50 above its priority. Without a character it
      // is placed at 0, 0 with priority 150.
      m_poTroll->SetViewAndInit(m_nView, x, y, (character ? character->GetPriority() : 100) + 50, -1);
      m_poTroll->SetCel(m_nTrollCel);
      m_poTroll->Hide();
      m_poSmoke->SetViewAndInit(m_nView, x, y, SMOKE_PRIORITY, -1);
      m_poSmoke->SetCel(m_nSmokeCel);
      m_poSmoke->Show();
      cardtable::PlaySound(OLDMAID_SOUND_SMOKE);
      SetNextState(1);
      CueAfter(9);
      break;
    }
    case 1:
      m_poSmoke->SetCel(++m_nSmokeCel);
      if (m_nSmokeCel == 1) {
        // Under the smoke the character becomes the troll.
        if (character) {
          character->Hide(true);
          if (Plaque* plaque = character->GetPlaque()) plaque->Update(0);
        }
        m_poTroll->Show();
      }
      // State 1 repeats until smoke cel 5 has been shown, nine ticks for each cel.
      SetNextState(m_nSmokeCel < 5 ? 1 : 2);
      CueAfter(9);
      break;
    case 2:
      m_poSmoke->Hide();
      // The smoke count goes back to 0 at each pass, so that state 4 starts the second puff from
      // its first cel.
      m_nSmokeCel = 0;
      m_poTroll->SetCel(++m_nTrollCel);
      if (m_nTrollCel == 8) {
        SetNextState(3);
        CueAfter(15);
      } else {
        SetNextState(2);
        CueAfter(6);
      }
      break;
    case 3:
      m_poTroll->SetCel(--m_nTrollCel);
      // From cel 8 the first pass shows 7 and repeats after 6 ticks. The second shows 6 and holds
      // it for 120 ticks before the smoke returns.
      if (m_nTrollCel > 6) {
        SetNextState(3);
        CueAfter(6);
      } else {
        SetNextState(4);
        CueAfter(120);
      }
      break;
    case 4:
      m_poSmoke->SetCel(m_nSmokeCel);
      m_poSmoke->Show();
      // The count is raised after the cel is shown. The first pass shows cel 0 and swaps troll and
      // character; the sixth shows cel 5, makes the count 6 and goes on to state 5.
      if (++m_nSmokeCel == 1) {
        m_poTroll->Hide();
        if (character) character->Show(false, 0);
        cardtable::PlaySound(OLDMAID_SOUND_SMOKE_BACK);
      }
      SetNextState(m_nSmokeCel < 6 ? 4 : 5);
      CueAfter(9);
      break;
    case 5:
      m_poSmoke->Hide();
      if (auto* client = dynamic_cast<kivScript*>(GetClient())) {
        client->CueAfter(0);
        // Dropping the client's link to this script comes last, after the cue, and nothing of this
        // object is used after it.
        client->SetChild(nullptr);
      }
      return;
    default: Assert("false", __FILE__, __LINE__); break;
  }
}

// ---------------------------------------------------------------------------
// One pair laid down.

OldMaidRemoveSinglePairScript::OldMaidRemoveSinglePairScript(int first, int second)
    : m_nFirst(first), m_nSecond(second) {
  OldMaidState& state = State();
  const int seat = state.GetCurrentPlayer();
  OldMaidPlayerDisplay* player = oldMaidDisplay->GetPlayer(seat);
  // These are the cards of the player's own display, not copies, so flying and fading them changes
  // the picture on the table. The redraw in state 5 brings the table back in line with the state.
  m_poFirst = player->GetCard(first);
  m_poSecond = player->GetCard(second);
  // The pair shows face up, even in a computer's hand.
  for (auto [card, slot] : {std::pair{m_poFirst, first}, std::pair{m_poSecond, second}}) {
    card->SetCard(state.GetCard(seat, slot));
    card->SetFaceDown(false);
  }
  DebugPrintf("Removing pair of cards whose ranks are %i.\n", GetRank(state.GetCard(seat, first)));
}

// Shows the pair, flies it to the table, lets the seat speak and then fades it. The hand in the
// game state stays untouched until state 5, so both slot numbers remain valid through the whole
// animation. The game is marked busy from state 0 to state 5.
void OldMaidRemoveSinglePairScript::ChangeState(int state) {
  kivScript::ChangeState(state);
  if (!oldMaidDisplay) return;
  OldMaidGame& game = Game();
  const int seat = game.State().GetCurrentPlayer();
  switch (state) {
    case 0:
      game.SetBusy(true);
      SetNextState(1);
      for (OldMaidCardDisplay* card : {m_poFirst, m_poSecond}) {
        card->SetOrientation(0);
        card->Show();
      }
      cardtable::PlaySound(SOUND_PAIR);
      CueAfter(GameSpeed(2));
      break;
    case 1:
      SetNextState(2);
      oldMaidDisplay->SetHighlight(seat, m_nFirst, false);
      oldMaidDisplay->SetHighlight(seat, m_nSecond, false);
      // Only the first card cues the script, or state 2 would be cued twice. Seat 0 sends its
      // cards to 310, 292 and 413, 292.
      Fly(m_poFirst, PAIR_TARGETS[seat][0][0], PAIR_TARGETS[seat][0][1], GameSpeed(4), this);
      Fly(m_poSecond, PAIR_TARGETS[seat][1][0], PAIR_TARGETS[seat][1][1], GameSpeed(4), nullptr);
      break;
    case 2:
      SetNextState(3);
      cardtable::PlaySound(SOUND_PAIR_LANDS, this);
      break;
    case 3:
      SetNextState(4);
      SpeakOrCue(oldMaidDisplay->PairChatEvent(), seat, this);
      break;
    case 4: {
      SetNextState(5);
      Shell* shell = GetShell();
      // Without a shell, or with the win animation switched off, the cards just vanish and the
      // script goes on to the removal at once.
      if (!shell || !shell->IsWinAnimationOn()) {
        m_poFirst->Hide();
        m_poSecond->Hide();
        CueAfter(0);
        break;
      }
      // At least 5 ticks for a cel: a game speed of 2 still gives 5, while 8 stays 8.
      const int ticks = std::max(GameSpeed(4), 5);
      for (int i = 0; i < 2; ++i) {
        kivProp* puff = oldMaidDisplay->GetPuff(i);
        OldMaidCardDisplay* card = i == 0 ? m_poFirst : m_poSecond;
        // The puff's place is offset from the card's, so a card at 310, 292 has its puff at 270,
        // 255.
        puff->MoveTo(card->GetX() - 40, card->GetY() - 37);
        puff->SetCel(0);
        puff->SetTicksPerCel(ticks);
        puff->SetCycle(new kivCycleForwardToEnd(i == 0 ? this : nullptr));
        puff->Show();
        card->StartFade(nullptr);
      }
      cardtable::PlaySound(SOUND_PUFF);
      break;
    }
    case 5:
      oldMaidDisplay->GetPuff(0)->Hide();
      oldMaidDisplay->GetPuff(1)->Hide();
      // Now the move itself is applied. The redraw has to follow it, and the busy mark is cleared
      // before EndMove, because this script may not be touched after that.
      oldMaidDisplay->RemovePair(m_nFirst, m_nSecond);
      oldMaidDisplay->RefreshAll();
      game.SetBusy(false);
      EndMove(MOVE_PAUSE);
      return;
    default: Assert("false", __FILE__, __LINE__); break;
  }
}

// ---------------------------------------------------------------------------
// One card taken from the neighbour.

OldMaidPickCardScript::OldMaidPickCardScript(int displaySlot, int cardSlot)
    : m_nDisplaySlot(displaySlot), m_nCardSlot(cardSlot) {
  // The redraw comes first, so that the card objects agree with the hands before one is picked
  // out. The display slot finds the picture and the card slot finds the card in the state; the two
  // numbers can differ.
  oldMaidDisplay->RefreshAll();
  OldMaidState& state = State();
  const int current = state.GetCurrentPlayer();
  m_nNeighbour = OldMaidState::PreviousSeat(current);
  m_poCard = oldMaidDisplay->GetPlayer(m_nNeighbour)->GetCard(displaySlot);
  // The person sees the card taken from or given by him; between two
  // computers it travels face down.
  if (state.IsPlayerHuman(current) || state.IsPlayerHuman(m_nNeighbour)) {
    m_poCard->SetCard(state.GetCard(m_nNeighbour, cardSlot));
    m_poCard->SetFaceDown(false);
  }
  const CardCode shown = state.GetCard(m_nNeighbour, cardSlot);
  DebugPrintf("Picking card.  Rank = %i, Suit = %d.\n", GetRank(shown), GetSuit(shown));
}

// Offers a remark, flies the card to the end of the current hand, and only then moves it in the
// game state. The busy mark is set in state 0 and cleared in state 3.
void OldMaidPickCardScript::ChangeState(int state) {
  kivScript::ChangeState(state);
  if (!oldMaidDisplay) return;
  OldMaidGame& game = Game();
  OldMaidState& rules = game.State();
  const int current = rules.GetCurrentPlayer();
  switch (state) {
    case 0:
      SetNextState(1);
      game.SetBusy(true);
      if (oldMaidDisplay->LogFewChoices())
        SpeakOrCue(OLDMAID_CHAT_NO_CHOICE, current, this);
      else
        CueAfter(0);
      break;
    case 1: {
      SetNextState(2);
      oldMaidDisplay->SetHighlight(m_nNeighbour, m_nDisplaySlot, false);
      cardtable::PlaySound(SOUND_TAKE);
      // The hand size is still the one without the new card, since the state changes only in state
      // 2.
      const kivPoint to = oldMaidDisplay->GetPlayer(current)->GetEndOfHand(rules.GetHandSize(current));
      m_poCard->SetOrientation(0);
      m_poCard->SetPriority(TAKEN_PRIORITY);
      m_poCard->Show();
      Fly(m_poCard, to.x, to.y, GameSpeed(4), this);
      break;
    }
    case 2: {
      // The card is read before TakeCard, because afterwards the neighbour's slot no longer holds
      // it. The sound below needs its value.
      const CardCode card = rules.GetCard(m_nNeighbour, m_nCardSlot);
      oldMaidDisplay->TakeCard(m_nCardSlot);
      oldMaidDisplay->RefreshAll();
      SetNextState(3);
      if (rules.IsCurrentPlayerHuman())
        oldMaidDisplay->PlayCardSound(card, this);
      else
        CueAfter(0);
      break;
    }
    case 3:
      game.SetBusy(false);
      EndMove(MOVE_PAUSE);
      return;
    default: Assert("false", __FILE__, __LINE__); break;
  }
}
