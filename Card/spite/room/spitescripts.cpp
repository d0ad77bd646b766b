// The Spite and Malice animations: each runs in the room script's place and
// applies the base table's part of the move to the state at the moment it
// shows it; at game speed 0 nothing flies and the steps follow at once.
#include "Card/cardroomscript.h"
#include "Card/cardshellhooks.h"
#include "Card/spite/spitegame.h"
#include "Card/spite/room/spitedisplay.h"
#include "Card/spite/room/spiteroom.h"
#include "kivlib/kivmotion.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/shell.h"

namespace {

constexpr int SOUND_SHUFFLE = 4001;
constexpr int SOUND_CARD = 4002;
constexpr int DEAL_PRIORITY = 2000;
constexpr int MOVE_PRIORITY = 5000;
constexpr int DRAW_PRIORITY = 5010;

// Dereferences spiteDisplay without a test, which is why each DoState returns early when the
// display is gone, before it asks for the state.
SpiteGame& Game() { return spiteDisplay->Game(); }
SpiteState& State() { return Game().State(); }
int GameSpeed(int kind) { return cardshell::GetGameSpeed(kind); }

void PlaySound(int sound, kivScript* cue = nullptr) {
  cardtable::PlaySound(sound, cue);
}

// The last act of an animation: the room script drops it, which deletes it;
// nothing may touch the animation after.
void EndScript() {
  if (kivScript* room = spiteDisplay ? spiteDisplay->Room().GetScript() : nullptr) room->SetChild(nullptr);
}

// Made hidden and face down, so nothing shows until a script places it. The script that asked for
// the card owns it and deletes it in its destructor.
SpiteCardDisplay* MakeFlyingCard() {
  auto* card = new SpiteCardDisplay(SPITE_PILE_WASTE);
  card->SetCard(FACE_DOWN_CARD);
  card->SetFaceDown(true);
  card->Hide();
  return card;
}

// The motion holds the cue that runs the script on, so callers set their next state before they
// start a flight.
void StartFlight(SpiteCardDisplay* card, int ticksPerStep, int x, int y, kivScript* cue) {
  card->SetTicksPerStep(ticksPerStep);
  card->SetMotion(new kivMotionTo(cue, x, y, false));
}

}  // namespace

// ---------------------------------------------------------------------------
// The deal. The state deals at once; the animation then lays the dealt cards
// out again one at a time in the order they were dealt.

SpiteDealScript::SpiteDealScript() : m_poFlying(MakeFlyingCard()) {}

SpiteDealScript::~SpiteDealScript() {
  delete m_poFlying;
  // A deal cut short (a new game, a restore) leaves the payoff tops face up.
  if (spiteDisplay) {
    spiteDisplay->GetPile(SpitePayoffPile(0)).topFaceUp = true;
    spiteDisplay->GetPile(SpitePayoffPile(1)).topFaceUp = true;
  }
}

// From state 2 on, even states launch a card and odd ones land it: 2 and 3 alternate for the
// payoff piles, then 4 and 5 for the hands. m_nSeat says who gets the next card and m_nCounter
// which round it is. Each landing takes its card from m_oDealt, so the state holds just what the
// table has shown so far.
void SpiteDealScript::DoState() {
  if (!spiteDisplay) return;
  SpiteState& state = State();
  SpiteStateBlock& b = state.block;
  const int speed = GameSpeed(1);
  switch (GetState()) {
    case 0:
      if (speed == 0) {
        // The qualified name calls the base table's RunDeal directly, past any override in the
        // display.
        spiteDisplay->SpiteTable::RunDeal();
        EndScript();
        return;
      }
      CueIn(1, 60);
      break;
    case 1:
      // The whole deal is decided here and copied to m_oDealt before the payoff piles, hands and
      // stock are emptied. The copy must come first, as the cards laid out later are read from it.
      state.Deal();
      m_oDealt = b;
      for (int seat = 0; seat < SPITE_SEATS; ++seat) {
        ClearCards(b.seats[seat].payoff, SPITE_PAYOFF_SIZE + 1);
        ClearCards(b.seats[seat].hand, SPITE_HAND_SLOTS);
      }
      ClearCards(b.stock, SPITE_DECK_SIZE + 1);
      // The seat across from the dealer gets the first card; a dealer value other than 1 counts as
      // seat 0.
      m_nSeat = SpiteOtherSeat(b.dealer == 1 ? 1 : 0);
      m_nCounter = 0;
      spiteDisplay->GetPile(SpitePayoffPile(0)).topFaceUp = false;
      spiteDisplay->GetPile(SpitePayoffPile(1)).topFaceUp = false;
      spiteDisplay->Refresh();
      SetNextState(2);
      PlaySound(SOUND_SHUFFLE, this);
      break;
    case 2:
    case 4: {
      // One sound covers a pair of cards, since the seats take turns.
      if (m_nSeat == 0) PlaySound(SOUND_CARD);
      Shell* shell = GetShell();
      Character* dealer = shell ? shell->GetCharacter(b.dealer) : nullptr;
      const kivPoint from = dealer ? kivPoint{dealer->GetAnchorX(), dealer->GetAnchorY()}
                                   : SpiteDisplay::GetSeatPosition(b.dealer == 1 ? 1 : 0);
      const kivPoint to = GetState() == 2 ? spiteDisplay->GetNextCardPosition(SpitePayoffPile(m_nSeat))
                                          : SpiteDisplay::GetHandCardPosition(m_nSeat, m_nCounter);
      m_poFlying->MoveTo(from.x, from.y);
      m_poFlying->SetPriority(DEAL_PRIORITY);
      m_poFlying->Show();
      SetNextState(GetState() + 1);
      StartFlight(m_poFlying, speed, to.x, to.y, this);
      break;
    }
    case 3:
    case 5: {
      m_poFlying->Hide();
      const bool payoff = GetState() == 3;
      if (payoff)
        state.GetPile(SpitePayoffPile(m_nSeat)).Add(m_oDealt.seats[m_nSeat].payoff[m_nCounter]);
      else
        state.AddToHand(m_nSeat, m_oDealt.seats[m_nSeat].hand[m_nCounter]);
      spiteDisplay->Refresh();
      // A round is over once the dealer's seat has its card. With dealer 1, seat 0 gets its card
      // 0, then seat 1 gets its card 0, and only then does m_nCounter go to 1.
      const bool dealerHad = m_nSeat == (b.dealer == 1 ? 1 : 0);
      m_nSeat = SpiteOtherSeat(m_nSeat);
      if (!dealerHad) {
        CueIn(GetState() - 1, 2);
        break;
      }
      ++m_nCounter;
      // After 20 rounds the counter starts again as the hand slot, and the payoff tops, kept face
      // down while the piles grew, are turned up.
      if (payoff && m_nCounter == SPITE_PAYOFF_SIZE) {
        m_nCounter = 0;
        spiteDisplay->GetPile(SpitePayoffPile(0)).topFaceUp = true;
        spiteDisplay->GetPile(SpitePayoffPile(1)).topFaceUp = true;
        spiteDisplay->Refresh();
        CueIn(4, 0);
        break;
      }
      if (!payoff && m_nCounter == SPITE_HAND_SLOTS) {
        // The stock was empty during the animation and comes back in one copy. The flow's next
        // step is cued before EndScript, because that call deletes this script.
        CopyCards(b.stock, m_oDealt.stock, SPITE_DECK_SIZE + 1);
        b.currentSeat = 0;
        spiteDisplay->Refresh();
        Game().CueNextStep(0);
        EndScript();
        return;
      }
      CueIn(GetState() - 1, 2);
      break;
    }
    default: Assert("false", __FILE__, __LINE__); break;
  }
}

// ---------------------------------------------------------------------------
// A move and the refill.

SpiteMoveCardScript::SpiteMoveCardScript(int seat, int from, int to)
    : m_nSeat(seat), m_nFrom(from), m_nTo(to), m_poFlying(MakeFlyingCard()) {}

// No move belongs to a bare refill, so from and to stay -1 and state 0 must branch away before
// either is used.
SpiteMoveCardScript::SpiteMoveCardScript(int seat, bool turnEnded)
    : m_nSeat(seat), m_nFrom(-1), m_nTo(-1), m_bTurnEnded(turnEnded), m_bRefillOnly(true),
      m_poFlying(MakeFlyingCard()) {}

SpiteMoveCardScript::~SpiteMoveCardScript() { delete m_poFlying; }

void SpiteMoveCardScript::Fly(int x, int y) { StartFlight(m_poFlying, GameSpeed(4), x, y, this); }

// A move runs 0, 1, then 2 and 4 by turns for the drawn cards, then 5. With two cards to draw that
// is 0, 1, 2, 4, 2, 4, 2, 5: the last visit to 2 draws nothing and ends the loop. Without
// animation the states follow with no delay, so the same calls change the state either way.
void SpiteMoveCardScript::DoState() {
  if (!spiteDisplay) return;
  SpiteState& state = State();
  const bool animated = GameSpeed(4) != 0;
  switch (GetState()) {
    case 0: {
      if (m_bRefillOnly) {
        // The hand is filled up when the turn is over or no card is left in it; otherwise the
        // script goes straight to the finish.
        CueIn(m_bTurnEnded || state.CountHandCards(m_nSeat) == 0 ? 2 : 5, 0);
        break;
      }
      if (!animated) {
        CueIn(1, 0);
        break;
      }
      SpiteCardDisplay* top = spiteDisplay->GetPile(m_nFrom).TopPicture();
      if (!top) {
        Assert("0", __FILE__, __LINE__);
        CueIn(1, 0);
        break;
      }
      // The state keeps the card until state 1, so its picture is hidden while the flying card
      // stands in for it; otherwise the card would show twice.
      top->Hide();
      Shell* shell = GetShell();
      const bool faceUp = Game().IsPlayerHuman(m_nSeat) || (shell && shell->GetShowAllHands());
      const CardCode card = state.GetTopCard(m_nFrom);
      m_poFlying->SetCard(faceUp ? card : FACE_DOWN_CARD);
      m_poFlying->SetFaceDown(!faceUp);
      m_poFlying->MoveTo(top->GetX(), top->GetY());
      m_poFlying->SetPriority(MOVE_PRIORITY);
      m_poFlying->Show();
      PlaySound(SOUND_CARD);
      SetNextState(1);
      const kivPoint to = spiteDisplay->GetNextCardPosition(m_nTo);
      Fly(to.x, to.y);
      break;
    }
    case 1: {
      m_poFlying->Hide();
      // The move takes effect here, after the flight, and the result decides whether a refill
      // follows.
      const bool refill = spiteDisplay->ApplyMove(m_nSeat, m_nFrom, m_nTo, m_bTurnEnded);
      spiteDisplay->Refresh();
      CueIn(refill ? 2 : 5, 0);
      break;
    }
    case 2:
      // The drawn card waits in m_nDrawn until state 4 puts it into the hand, so a refresh in
      // between does not show it there early.
      m_nDrawn = spiteDisplay->DrawForRefill(m_nSeat);
      spiteDisplay->Refresh();
      if (m_nDrawn == EMPTY_CARD) {
        CueIn(5, 0);
        break;
      }
      if (!animated) {
        CueIn(4, 0);
        break;
      }
      {
        // The stock's top picture goes (its first when the stock is now
        // empty) and a back flies to the first empty hand slot.
        SpitePileDisplay& stock = spiteDisplay->GetPile(SPITE_PILE_STOCK);
        // Counted after the draw: with 29 cards left, index 29 is the picture of the card just
        // taken, and the offsets for 30 cards give the place where it lay.
        const int left = state.CountPileCards(SPITE_PILE_STOCK);
        if (SpiteCardDisplay* top = stock.Card(left)) top->Hide();
        const kivPoint from = {stock.x + SpiteDisplay::GetStackOffsetX(left + 1),
                               stock.y + SpiteDisplay::GetStackOffsetY(left + 1)};
        // Slots count from 0 here, so a hand of two cards gives slot 2, the third place.
        const kivPoint to = SpiteDisplay::GetHandCardPosition(m_nSeat, state.CountHandCards(m_nSeat));
        PlaySound(SOUND_CARD);
        m_poFlying->SetCard(FACE_DOWN_CARD);
        m_poFlying->SetFaceDown(true);
        m_poFlying->MoveTo(from.x, from.y);
        m_poFlying->SetPriority(DRAW_PRIORITY);
        m_poFlying->Show();
        SetNextState(4);
        Fly(to.x, to.y);
      }
      break;
    case 4:
      m_poFlying->Hide();
      state.AddToHand(m_nSeat, m_nDrawn);
      m_nDrawn = EMPTY_CARD;
      spiteDisplay->Refresh();
      CueIn(2, 0);
      break;
    case 5:
      spiteDisplay->FinishMove(m_nSeat, m_bTurnEnded);
      EndScript();
      return;
    default: Assert("false", __FILE__, __LINE__); break;
  }
}
