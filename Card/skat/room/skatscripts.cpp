/*
 * Plays the Skat table's animations as small state machines and tells the game when each step is
 * over. MakeSkatScript turns a call into a script; a state names its successor, then waits, speaks
 * or flies a card that cues the script again. At its end a script gives itself up through HandBack
 * or Replace and must not touch its members afterwards, since the table may have deleted it. The
 * scripts see only SkatScriptTable, so SkatHeadlessTable can step through the same code and record
 * waits, speech and banner values.
 */
#include "Card/skat/room/skatscripts.h"

#include <algorithm>

#include "Card/skat/room/skatdisplay.h"
#include "Card/skat/skatsettings.h"
#include "kivlib/platform/osutil.h"

namespace {

// Where each packet of the deal ends, by cards dealt: three to each seat,
// the skat's two, four to each seat, three to each seat.
constexpr int kPacketEnds[] = {3, 6, 9, 11, 15, 19, 23, 26, 29, 32};
// Also the first skat card's index when counting from 0: three packets of three come before it.
constexpr int SKAT_FIRST = 9;  // the cards dealt before the first skat card
constexpr int DEAL_FLIGHT_PRIORITY = 90;
constexpr int SKAT_PRIORITY = 80;
constexpr int FLIGHT_PRIORITY = 100;
// A taken trick sinks this far below the hands.
constexpr int SWEPT_DROP = 86;
// The skat cards stop this far short of the receiver's fan.
constexpr int TOWARDS_CENTRE = 25;

// The counts are running totals, so 9 and 11 are ends but 10, between the two skat cards, is not;
// neither is 0.
bool IsPacketEnd(int dealt) { return std::find(std::begin(kPacketEnds), std::end(kPacketEnds), dealt) != std::end(kPacketEnds); }

}  // namespace

// The places come from the display's static functions, so they can be worked out without a display
// object.
kivPoint SkatScriptTable::GetSkatPosition(int i) { return SkatDisplay::GetSkatPosition(i); }

kivPoint SkatScriptTable::GetHandCardPosition(int position, int n, int handSize, bool faceUp, bool flip) {
  return SkatDisplay::GetHandCardPosition(position, n, handSize, faceUp, flip);
}

kivPoint SkatScriptTable::GetTrickCardPosition(int position) { return SkatDisplay::GetTrickCardPosition(position); }

int SkatScriptTable::GetHandCardPriority(int n, int handSize, bool faceUp) {
  return SkatDisplay::GetHandCardPriority(n, handSize, faceUp);
}

// The wait leads into the state already set on the cue, so a script must call SetNextState before
// it speaks.
void SkatScriptTable::Speak(int event, kivScript* cue, int ticks, int seat) {
  GetGame().Speak(event, false, 0, seat);
  if (cue) Wait(cue, cue->GetNextState(), ticks);
}

// ---------------------------------------------------------------------------
// The deal.

SkatDealScript::SkatDealScript(SkatScriptTable& table) : m_rTable(table), m_pCard(table.MakeCard()) {
  // This one picture makes all the flights of the deal, hidden at each landing and moved back to
  // the dealer for the next card.
  m_pCard->SetFace(FACE_DOWN_CARD, true, 0);
  m_pCard->SetPriority(FLIGHT_PRIORITY);
  m_pCard->SetTicksPerStep(table.GetGameSpeed(SKAT_SPEED_DEAL));
  m_pCard->Hide();
  // Paired with the EndAnimation in the destructor, so the busy mark is also taken back when the
  // deal is dropped halfway.
  m_rTable.BeginAnimation();
}

SkatDealScript::~SkatDealScript() {
  m_pCard.reset();
  m_rTable.EndAnimation();
}

// State 0 pauses, state 1 resets the hands and shuffles, then states 2 and 3 alternate, one flight
// and one landing per card, until 32 are dealt.
void SkatDealScript::DoState() {
  SkatState& s = m_rTable.GetState();
  const int dealer = s.GetDealer();
  switch (GetState()) {
    case 0:
      m_rTable.Wait(this, 1, m_rTable.GetGameSpeed(SKAT_SPEED_TENS));
      break;
    case 1:
      m_nSeat = s.GetForehand();
      m_nPacket = m_nDealt = m_nDeck = 0;
      // The deal starts from empty hands: a game saved mid-deal and restored
      // deals again from the first card, not onto the cards already dealt.
      for (SkatPlayerRecord& seat : s.current.players) ClearCards(seat.hand, SKAT_HAND_SLOTS);
      s.SetSkat(EMPTY_CARD, EMPTY_CARD);
      SetNextState(2);
      m_rTable.PlaySound(SKAT_SOUND_SHUFFLE, this);
      break;
    case 2: {
      // Sounds for each of the first three cards, as the packet number is still 0, and after that
      // only for the first card of a packet.
      if (m_nPacket == 0 || (m_nDealt > 0 && IsPacketEnd(m_nDealt))) m_rTable.PlaySound(SKAT_SOUND_CARD, nullptr);
      // At deal speed 0 the flight is left out and the card is laid straight away.
      if (m_pCard->GetTicksPerStep() == 0) {
        m_rTable.Wait(this, 3, 0);
        break;
      }
      const kivPoint from = m_rTable.GetDealerAnchor(dealer);
      m_pCard->SetFace(FACE_DOWN_CARD, true, SkatState::GetDisplayPosition(dealer));
      m_pCard->MoveTo(from.x, from.y);
      m_pCard->SetPriority(DEAL_FLIGHT_PRIORITY);
      m_pCard->Show();
      kivPoint to;
      if (m_nDealt == SKAT_FIRST || m_nDealt == SKAT_FIRST + 1) {
        to = m_rTable.GetSkatPosition(m_nDealt - SKAT_FIRST);
      } else {
        // The next redraw lays the card exactly in the fan.
        const int size = s.GetPlayerHandSize(m_nSeat);
        const bool faceUp = m_rTable.ShowsAllHands() || s.Hooks().IsPlayerHuman(m_nSeat);
        to = m_rTable.GetHandCardPosition(SkatState::GetDisplayPosition(m_nSeat), size, size + 1, faceUp, !faceUp);
      }
      // Set before the flight starts, because the flight's end is what cues the script.
      SetNextState(3);
      m_pCard->FlyTo(to.x, to.y, this);
      break;
    }
    case 3: {
      m_pCard->Hide();
      ++m_nDealt;
      // The count has just gone up, so 10 and 11 are the skat's two cards, and 1 to 9 and 12 to 32
      // go to hands.
      const bool handCard = m_nDealt < SKAT_FIRST + 1 || m_nDealt > SKAT_FIRST + 2;
      if (handCard) {
        SkatPlayerRecord& seat = s.current.players[m_nSeat];
        const int size = s.GetPlayerHandSize(m_nSeat);
        // The hand's size is also its first free slot, as state 1 emptied the hands and cards are
        // added without gaps. The check keeps both indexes inside their arrays.
        if (ASSERT_HELD(size < SKAT_HAND_SLOTS && m_nDeck < SKAT_NUM_CARDS)) seat.hand[size] = s.current.deck[m_nDeck++];
      }
      if (m_nDealt == SKAT_FIRST + 1) {
        // Both skat cards come off the deck together; the first shows now.
        m_anSkat[0] = s.current.deck[m_nDeck++];
        // After this m_nDeck stands at 11, so count 11 takes nothing from the deck and count 12
        // goes on with deck[11].
        m_anSkat[1] = s.current.deck[m_nDeck++];
        s.SetSkat(m_anSkat[0], EMPTY_CARD);
      } else if (m_nDealt == SKAT_FIRST + 2) {
        s.SetSkat(m_anSkat[0], m_anSkat[1]);
      }
      m_rTable.Refresh();
      m_rTable.Wait(this, 2, 0);
      if (m_nDealt == SKAT_NUM_CARDS) {
        // The game is told first; handing back may delete this script, so the return must follow
        // at once.
        m_rTable.GetGame().FinishDeal();
        m_rTable.HandBack(this);
        return;
      }
      // The seat moves on at 3 and 6 and stays with the third player at 9. The step at 11 then
      // brings it round to forehand for the packets of four.
      if (m_nDealt == SKAT_FIRST) {
        ++m_nPacket;  // the skat's packet next: the seat stays
      } else if (IsPacketEnd(m_nDealt)) {
        ++m_nPacket;
        m_nSeat = s.GetNextPlayer(m_nSeat);
      }
      break;
    }
    default: break;
  }
}

// ---------------------------------------------------------------------------
// The skat taken up, passed on or given out, and laid away.

SkatExchangeSkatScript::SkatExchangeSkatScript(SkatScriptTable& table, CardCode c1, CardCode c2)
    : m_rTable(table), m_anCards{c1, c2} {
  SkatState& s = table.GetState();
  // Done before the receiver is chosen, so that the tests below read the state this call leaves
  // behind.
  if (s.GetRequestedFinishHandEarly() && s.GetTrickNumber() <= SKAT_HAND_SIZE &&
      s.GetGameStage() == SKAT_GS_PLAYING) {
    // The rest of the tricks played out for the claimant.
    table.GetGame().FinishScript({SkatScriptKind::FinishEarly});
  }
  // Outside Ramsch the declarer gets the skat. In Ramsch it is the player it counts for once the
  // hand is over, and before that the player whose turn it is to pass it on.
  if (s.GetContract() != SKATCT_RAMSCH) {
    m_nExchanger = s.GetDeclarer();
  } else if (s.IsHandOver()) {
    const int taker = s.GetRamschSkatTaker();
    if (taker == SKAT_NUM_PLAYERS) {
      // A tie: each receiver in turn, the last listed first.
      bool low = false, high = false;
      m_nReceiversLeft = s.GetRamschMostPoints(m_anReceivers, &low, &high);
      // At least one receiver is assumed, so the index below cannot fall under 0. With two tied,
      // entry 1 is served first and then entry 0.
      if (m_nReceiversLeft < 1) m_nReceiversLeft = 1;
      m_nExchanger = m_anReceivers[m_nReceiversLeft - 1];
    } else {
      m_nExchanger = taker;
    }
  } else {
    m_nExchanger = s.GetCurrentPlayer();
  }
  // The seat is used as an index and for table positions later, so a number outside the seats
  // becomes 0.
  if (m_nExchanger < 0 || m_nExchanger >= SKAT_NUM_PLAYERS) m_nExchanger = 0;
}

// Starts the card count again for the next receiver. After the last one m_nExchanger stays as it
// is, since the states that follow still ask for that seat.
void SkatExchangeSkatScript::NextReceiver() {
  --m_nReceiversLeft;
  m_nCounter = 0;
  if (m_nReceiversLeft > 0) m_nExchanger = m_anReceivers[m_nReceiversLeft - 1];
}

// State 0 lays the two cards out, and states 1 and 2 fly and land each of them. From there a tie
// goes back to 0 for the next receiver, a person or the scoring goes to 5, and a computer goes
// through 3 and 4 for each card it lays away before 5.
void SkatExchangeSkatScript::ChangeState(int state) {
  SetState(state);
  SkatState& s = m_rTable.GetState();
  const bool human = s.Hooks().IsPlayerHuman(m_nExchanger);
  const bool scoring = s.GetGameStage() == SKAT_GS_SCORING;
  const bool passing = s.GetRamschStage() == RAMSCH_GS_EXCHANGE_SKAT;
  const int position = SkatState::GetDisplayPosition(m_nExchanger);
  switch (state) {
    case 0: {
      m_rTable.BeginAnimation();
      // In scoring the skat held by the state counts, not the cards given to the constructor.
      if (scoring) {
        m_anCards[0] = s.GetSkat()[0];
        m_anCards[1] = s.GetSkat()[1];
      } else if (s.IsHandGame() || (passing && !s.HasKeptSkat(m_nExchanger))) {
        ASSERT(passing || !human);
        SetNextState(5);
        m_rTable.Speak(SKAT_LE_HAND, this, m_rTable.GetGameSpeed(SKAT_SPEED_TENS), s.GetCurrentPlayer());
        break;
      }
      // A computer's pick-up stays covered unless all hands are shown; in scoring the skat is open
      // to all.
      const bool faceUp = m_rTable.ShowsAllHands() || human || scoring;
      for (int i = 0; i < SKAT_SKAT_SIZE; ++i) {
        CardMover* view = m_rTable.GetSkatCard(i);
        if (!view) continue;
        const kivPoint at = m_rTable.GetSkatPosition(i);
        view->MoveTo(at.x, at.y);
        view->SetPriority(SKAT_PRIORITY + i);
        view->SetFace(m_anCards[i], !faceUp, 0);
        view->Show();
      }
      if (faceUp) m_rTable.PlaySound(SKAT_SOUND_CARD, nullptr);
      // The time to look at the skat grows with the speed value but never falls under 30 ticks for
      // values from 0 up: a value of 4 gives 50.
      m_rTable.Wait(this, 1, 5 * m_rTable.GetGameSpeed(SKAT_SPEED_RAW) + 30);
      break;
    }
    case 1: {
      SetNextState(2);
      m_pMoving = m_rTable.GetSkatCard(m_nCounter);
      // Without a picture the flight is skipped, but state 2 still counts the card, so the script
      // gets through.
      if (!m_pMoving) {
        m_rTable.Wait(this, 2, 0);
        break;
      }
      // Kept at 1 or more, so the skat cards still fly at speed 0, where the deal and a played
      // card skip their flights.
      m_pMoving->SetTicksPerStep(std::max(1, m_rTable.GetGameSpeed(SKAT_SPEED_CARD)));
      // Aims at a fan of two cards and then pulls back by 25: sideways for positions 1 and 3,
      // upwards for the remaining one.
      kivPoint to = m_rTable.GetHandCardPosition(position, m_nCounter, 2, true, false);
      if (position == 1)
        to.x += TOWARDS_CENTRE;
      else if (position == 3)
        to.x -= TOWARDS_CENTRE;
      else
        to.y -= TOWARDS_CENTRE;
      // Gives 82 and then 84, both above the 80 and 81 the cards had while lying on the table.
      m_pMoving->SetPriority(SKAT_PRIORITY + 2 + 2 * m_nCounter);
      m_rTable.PlaySound(SKAT_SOUND_CARD, nullptr);
      m_pMoving->FlyTo(to.x, to.y, this);
      break;
    }
    case 2: {
      if (m_pMoving) {
        const int size = s.GetPlayerHandSize(m_nExchanger);
        // Once landed, the card drops its flight priority for that of a hand fan. Outside scoring
        // this is index 9 of 10 for the first card and index 10 of 11 for the second.
        m_pMoving->SetPriority(scoring ? m_rTable.GetHandCardPriority(size + m_nCounter - 1, size + m_nCounter, true)
                                       : m_rTable.GetHandCardPriority(m_nCounter + 9, m_nCounter + 10, true));
        m_pMoving->Show();
      }
      if (++m_nCounter < SKAT_SKAT_SIZE) {
        m_rTable.Wait(this, 1, m_rTable.GetGameSpeed(SKAT_SPEED_RAW));
        break;
      }
      // This also sets the card count back to 0, which both a new round from state 0 and the
      // laying away in state 3 rely on.
      NextReceiver();
      if (m_nReceiversLeft > 0)
        m_rTable.Wait(this, 0, SKAT_RECEIVER_PAUSE);
      else if (human || scoring)
        m_rTable.Wait(this, 5, SKAT_RECEIVER_PAUSE);
      else
        m_rTable.Wait(this, 3, m_rTable.GetGameSpeed(SKAT_SPEED_TENS));
      break;
    }
    case 3: {
      ASSERT(!human);
      SetNextState(4);
      // The cards the computer laid away are the new skat.
      m_anCards[0] = s.GetSkat()[0];
      // From here on m_anCards holds the cards laid away, so state 5 reports these and not the
      // ones picked up.
      m_anCards[1] = s.GetSkat()[1];
      // With open hands the picture must show the right face, so it is searched for in the hand
      // and then in the skat. With covered hands one back looks like another, and the hand's first
      // two pictures will do.
      if (m_rTable.ShowsAllHands()) {
        m_pMoving = m_rTable.FindHandCard(m_nExchanger, m_anCards[m_nCounter]);
        if (!m_pMoving) m_pMoving = m_rTable.FindSkatCard(m_anCards[m_nCounter]);
      } else {
        m_pMoving = m_rTable.GetHandCard(m_nExchanger, m_nCounter);
      }
      if (!m_pMoving) {
        // No picture shows the card: it is laid away without its flight.
        ASSERT(!"cardDisplay");
        m_rTable.Wait(this, 4, 0);
        break;
      }
      m_pMoving->SetTicksPerStep(std::max(1, m_rTable.GetGameSpeed(SKAT_SPEED_CARD)));
      m_pMoving->SetPriority(FLIGHT_PRIORITY + m_nCounter);
      m_pMoving->Show();
      m_rTable.PlaySound(SKAT_SOUND_CARD, nullptr);
      const kivPoint to = m_rTable.GetSkatPosition(m_nCounter);
      m_pMoving->FlyTo(to.x, to.y, this);
      break;
    }
    case 4:
      if (m_pMoving) m_pMoving->Show();
      // The count goes up before the test, so state 3 runs for cards 0 and 1 and the script then
      // moves on to 5.
      if (++m_nCounter >= SKAT_SKAT_SIZE) {
        m_nCounter = 0;
        m_rTable.Wait(this, 5, m_rTable.GetGameSpeed(SKAT_SPEED_TENS));
      } else {
        m_rTable.Wait(this, 3, m_rTable.GetGameSpeed(SKAT_SPEED_RAW));
      }
      break;
    case 5:
      // The flow's part: the pass finished, or the contract to choose.
      m_rTable.GetGame().FinishScript({SkatScriptKind::ExchangeSkat, m_anCards[0], m_anCards[1]});
      // The busy mark is taken back before HandBack, which may delete this script.
      m_rTable.EndAnimation();
      m_rTable.HandBack(this);
      return;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// The contract declared.

void SkatDeclareContractScript::DoState() {
  SkatState& s = m_rTable.GetState();
  const int pause = 2 * m_rTable.GetGameSpeed(SKAT_SPEED_RAW);
  switch (GetState()) {
    case 0:
      // State 1 exists only for announcements; a contract without them goes directly to state 2.
      SetNextState(s.current.announcements != SKATA_NONE ? 1 : 2);
      // In this stage no contract is spoken, but the next state chosen above still holds.
      if (s.GetRamschStage() == RAMSCH_GS_GRAND_ACCEPTED)
        m_rTable.Wait(this, GetNextState(), 0);
      else
        m_rTable.Speak(SKAT_LE_CONTRACT, this, pause, s.GetCurrentPlayer());
      break;
    case 1:
      SetNextState(2);
      m_rTable.Speak(SKAT_LE_ANNOUNCE, this, pause, s.GetCurrentPlayer());
      break;
    case 2:
      // The contract takes effect only after the speech, and before the room script gets the turn
      // back.
      m_rTable.GetGame().MakeContract();
      m_rTable.HandBack(this);
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// A card played.

void SkatPlayCardScript::DoState() {
  SkatState& s = m_rTable.GetState();
  switch (GetState()) {
    case 0:
      SetNextState(1);
      // The speech comes in a state of its own, so that the plaque, the sound and the card follow
      // it.
      if (m_bSpeakFirst)
        m_rTable.Speak(SKAT_LE_KONTRA, this, 0, m_nSeat);
      else
        m_rTable.Wait(this, 1, 0);
      break;
    case 1: {
      if (m_bSpeakFirst) {
        m_rTable.UpdateDeclarerPlaque();
        m_rTable.PlaySound(SKAT_SOUND_KONTRA, nullptr);
        // Cleared so that the plaque and the sound come once only.
        m_bSpeakFirst = false;
      }
      m_rTable.PlaySound(SKAT_SOUND_PLAY, nullptr);
      const int ticks = m_rTable.GetGameSpeed(SKAT_SPEED_CARD);
      // At card speed 0 the card is not flown, and state 2 reports it at once.
      if (ticks == 0) {
        m_rTable.Wait(this, 2, 0);
        break;
      }
      const int position = SkatState::GetDisplayPosition(m_nSeat);
      if (s.Hooks().IsPlayerHuman(m_nSeat)) {
        // The person's own picture of the card.
        if (!m_pView) m_pView = m_rTable.FindHandCard(m_nSeat, m_nCard);
      } else {
        // A computer's card turns up where its hand begins.
        m_pView = m_rTable.GetHandCard(m_nSeat, 0);
        if (m_pView) {
          m_pView->SetFace(m_nCard, false, position);
          m_pView->Show();
        }
      }
      if (!m_pView) {
        m_rTable.Wait(this, 2, 0);
        break;
      }
      SetNextState(2);
      // Half the card speed plus one, so it never reaches 0: 4 gives 3 ticks per step and 1 gives
      // 1.
      m_pView->SetTicksPerStep(ticks / 2 + 1);
      m_pView->SetPriority(FLIGHT_PRIORITY);
      const kivPoint to = m_rTable.GetTrickCardPosition(position);
      m_pView->FlyTo(to.x, to.y, this);
      break;
    }
    case 2:
      // Reached with or without a flight, so the game hears of the card exactly once per script.
      m_rTable.GetGame().OnCardPlayed();
      m_rTable.HandBack(this);
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// The trick taken.

void SkatTakeTrickScript::ChangeState(int state) {
  SetState(state);
  SkatState& s = m_rTable.GetState();
  switch (state) {
    case 0:
      ASSERT(s.IsTrickOver());
      // Remembered now, because state 1 closes the trick and the current player need no longer be
      // the winner when the cards fly in state 2.
      m_nWinner = s.GetCurrentPlayer();
      m_rTable.BeginAnimation();
      m_rTable.Wait(this, 1, m_rTable.GetGameSpeed(SKAT_SPEED_TRICK_PAUSE));
      break;
    case 1:
      SetNextState(2);
      // The trick closes (the flow's step: the next trick, its snapshot).
      m_rTable.GetGame().FinishScript({SkatScriptKind::TakeTrick});
      m_rTable.Wait(this, 2, 0);
      break;
    case 2: {
      m_rTable.PlaySound(SKAT_SOUND_SWEEP, nullptr);
      const int ticks = m_rTable.GetGameSpeed(SKAT_SPEED_CARD);
      const kivPoint to = m_rTable.GetCharacterPoint(m_nWinner);
      for (int seat = 0; seat < SKAT_NUM_PLAYERS; ++seat) {
        // Empty places are stored as null too, and the later loops test for that.
        CardMover* view = m_apViews[seat] = m_rTable.GetTrickCard(seat);
        if (!view) continue;
        // One more than the card speed, so a flight never gets 0 ticks per step.
        view->SetTicksPerStep(ticks + 1);
        view->SetPriority(view->GetPriority() - SWEPT_DROP);
        // No card cues the script: cards landing on the same tick would
        // wake it once between them, so it looks for itself below.
        if (ticks == 0)
          view->MoveTo(to.x, to.y);
        else
          view->FlyTo(to.x, to.y, nullptr);
      }
      m_rTable.Wait(this, 3, 0);
      break;
    }
    case 3:
      // The trick has gone once every card has landed.
      for (CardMover* view : m_apViews)
        if (view && m_rTable.IsFlying(view)) {
          // Looks again one tick later for as long as a single card is still in the air.
          m_rTable.Wait(this, 3, 1);
          return;
        }
      for (CardMover* view : m_apViews)
        if (view) view->Hide();
      m_rTable.Wait(this, 4, 0);
      break;
    case 4: {
      m_rTable.EndAnimation();
      for (CardMover* view : m_apViews)
        if (view) view->Hide();
      // Only a hand that has reached scoring shows its skat going to a player; Null contracts and
      // an announced Schwarz end here instead.
      if (s.IsHandOver() && s.GetGameStage() == SKAT_GS_SCORING && s.GetContract() != SKATCT_NULL &&
          !s.IsSchwarzAnnounced()) {
        // The skat goes to whoever it counts for.
        m_rTable.Refresh();
        // The new script is made while this one still exists, because its arguments come through
        // this script's table and state. Replace may then delete this one, hence the return.
        m_rTable.Replace(this, new SkatExchangeSkatScript(m_rTable, s.GetSkat()[0], s.GetSkat()[1]));
        return;
      }
      m_rTable.HandBack(this);
      return;
    }
    default: break;
  }
}

// ---------------------------------------------------------------------------
// A hand finished early.

void SkatFinishEarlyScript::ChangeState(int state) {
  // Only states 0 and 3 are used: a pause, and then the skat exchange takes this script's place.
  SetState(state);
  switch (state) {
    case 0:
      m_rTable.BeginAnimation();
      m_rTable.Wait(this, 3, SKAT_FINISH_EARLY_PAUSE);
      break;
    case 3:
      // The exchange sets the busy flag again at once: every begin keeps
      // its own end.
      m_rTable.EndAnimation();
      m_rTable.Replace(this, new SkatExchangeSkatScript(m_rTable, m_anSkat[0], m_anSkat[1]));
      return;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// The Ramsch banner.

void SkatRamschEffectScript::ChangeState(int state) {
  // State 1 raises the banner's alpha step by step, turns round at the top and lowers it until it
  // would go below 0; state 2 hides it. Without win animations only the fanfare is heard.
  SetState(state);
  switch (state) {
    case 0:
      m_rTable.PlaySound(SKAT_SOUND_FANFARE, nullptr);
      if (m_rTable.IsWinAnimationOn()) {
        m_rTable.SetBannerAlpha(0);
        m_nStep = SKAT_BANNER_STEP;
        m_rTable.BeginAnimation();
        m_rTable.Wait(this, 1, 0);
      } else {
        m_rTable.Wait(this, 2, 0);
      }
      break;
    case 1: {
      const int alpha = m_rTable.GetBannerAlpha() + m_nStep;
      if (alpha < 0) {
        m_rTable.Wait(this, 2, 0);
        break;
      }
      // The value that would reach 255 is not set; it only reverses the step. With a step of 10,
      // 250 would be the last value shown, 260 would turn it round, 240 down to 0 would follow,
      // and -10 would end the fade.
      if (alpha < 255) {
        m_rTable.SetBannerAlpha(alpha);
      } else {
        m_nStep = -SKAT_BANNER_STEP;
        // The contract's value appears at the turning point, when the banner is at its strongest.
        m_rTable.ShowContractValue();
      }
      m_rTable.Wait(this, 1, SKAT_BANNER_TICKS);
      break;
    }
    case 2:
      if (m_rTable.IsWinAnimationOn()) m_rTable.EndAnimation();
      // A negative alpha hides the banner, also on the path where it was never faded in.
      m_rTable.SetBannerAlpha(-1);
      m_rTable.HandBack(this);
      return;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// The end of the game.

void SkatEndGameScript::ChangeState(int state) {
  SetState(state);
  SkatState& s = m_rTable.GetState();
  switch (state) {
    case 0: {
      const int winner = s.GetGameWinner();
      // A negative winner means there is none, and it must be tested before the seat is used. Only
      // a person's win goes through state 1.
      SetNextState(winner >= 0 && s.Hooks().IsPlayerHuman(winner) ? 1 : 2);
      m_rTable.Speak(SKAT_LE_GAME_OVER, this, 2 * m_rTable.GetGameSpeed(SKAT_SPEED_RAW) + 5, s.GetCurrentPlayer());
      break;
    }
    case 1:
      SetNextState(2);
      // A replayed game ends without the win animation, which otherwise cues this script into
      // state 2.
      if (s.IsReplaying())
        m_rTable.Wait(this, 2, 0);
      else
        m_rTable.PlayWinAnimation(this);
      break;
    case 2:
      m_rTable.HandBack(this);
      return;
    default: break;
  }
}

// The script is new and belongs to the caller. Of the call's fields each kind reads only its own:
// two cards for the exchange and the early finish; seat, card and the spoken flag for a played
// card. An unlisted kind gives null.
kivScript* MakeSkatScript(SkatScriptTable& table, const SkatScriptCall& call) {
  switch (call.kind) {
    case SkatScriptKind::Deal: return new SkatDealScript(table);
    case SkatScriptKind::ExchangeSkat: return new SkatExchangeSkatScript(table, call.card1, call.card2);
    case SkatScriptKind::DeclareContract: return new SkatDeclareContractScript(table);
    case SkatScriptKind::PlayCard: return new SkatPlayCardScript(table, call.seat, call.card1, nullptr, call.said);
    case SkatScriptKind::TakeTrick: return new SkatTakeTrickScript(table);
    case SkatScriptKind::FinishEarly: return new SkatFinishEarlyScript(table, call.card1, call.card2);
    case SkatScriptKind::RamschEffect: return new SkatRamschEffectScript(table);
    case SkatScriptKind::EndGame: return new SkatEndGameScript(table);
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// The table without pictures.

SkatHeadlessTable::SkatHeadlessTable(SkatState& state, SkatGame& game) : m_rState(state), m_rGame(game) {}

SkatHeadlessTable::~SkatHeadlessTable() {
  delete m_pCurrent;
  delete m_pDone;
}

// A setting of 5 gives 1 for the deal, 50 for the tens and 75 for the trick pause; a setting of 2
// gives 0, 20 and 45. The deal therefore makes flights only above 4.
int SkatHeadlessTable::GetGameSpeed(int kind) {
  switch (kind) {
    case SKAT_SPEED_DEAL: return m_nSpeed > 4 ? 1 : 0;
    case SKAT_SPEED_TENS: return m_nSpeed * 10;
    case SKAT_SPEED_TRICK_PAUSE: return m_nSpeed > 2 ? m_nSpeed * 15 : 45;
    default: return m_nSpeed;
  }
}

void SkatHeadlessTable::Refresh() {
  ++m_nRefreshes;
  if (onRefresh) onRefresh();
}

void SkatHeadlessTable::BeginAnimation() {
  SkatScriptTable::BeginAnimation();
  // Goes up here and down in EndAnimation, so it is back at 0 when the calls were paired.
  ++m_nBusyChanges;
}

void SkatHeadlessTable::EndAnimation() {
  SkatScriptTable::EndAnimation();
  --m_nBusyChanges;
}

// Notes the event and then does the same as the base class, so the game still hears the speech.
void SkatHeadlessTable::Speak(int event, kivScript* cue, int ticks, int seat) {
  m_aSpoken.push_back(event);
  m_rGame.Speak(event, false, 0, seat);
  if (cue) Wait(cue, cue->GetNextState(), ticks);
}

void SkatHeadlessTable::Wait(kivScript* script, int state, int ticks) {
  // The ticks are only recorded: the state is set at once and the next Step runs it without any
  // delay.
  m_aWaits.push_back(ticks);
  script->SetNextState(state);
}

// The last value is kept for reading back and the whole series for checking the fade, including
// the -1 that hides the banner.
void SkatHeadlessTable::SetBannerAlpha(int alpha) {
  m_nAlpha = alpha;
  m_aAlphas.push_back(alpha);
}

void SkatHeadlessTable::HandBack(kivScript* script) {
  // A script that is no longer the current one changes nothing.
  if (script != m_pCurrent) return;
  // Deleted at the next step: the script is still running its state.
  delete m_pDone;
  m_pDone = m_pCurrent;
  m_pCurrent = nullptr;
}

void SkatHeadlessTable::Replace(kivScript* script, kivScript* next) {
  HandBack(script);
  // The new script starts while the old one is still inside its last state, which is why the old
  // one is set aside rather than deleted here.
  m_pCurrent = next;
  if (next) next->Init(nullptr);
}

// Makes a new picture for each request. The list holds them by pointer, so one handed out earlier
// stays in place as the list grows, until Run clears it.
HeadlessCardMover* SkatHeadlessTable::Picture() {
  m_aPictures.push_back(std::make_unique<HeadlessCardMover>(m_aFlights, 20));
  return m_aPictures.back().get();
}

std::unique_ptr<CardMover> SkatHeadlessTable::MakeCard() { return std::make_unique<HeadlessCardMover>(m_aFlights, 20); }

// The slot does not matter here: a valid seat gives a fresh picture, unless hand pictures are
// switched off to try the paths without one.
CardMover* SkatHeadlessTable::GetHandCard(int seat, int) {
  if (m_bNoHandPictures || seat < 0 || seat >= SKAT_NUM_PLAYERS) return nullptr;
  return Picture();
}

CardMover* SkatHeadlessTable::FindHandCard(int seat, CardCode card) {
  if (m_bNoHandPictures || seat < 0 || seat >= SKAT_NUM_PLAYERS || card == EMPTY_CARD) return nullptr;
  HeadlessCardMover* picture = Picture();
  picture->SetFace(card, false, 0);
  return picture;
}

// Still gives a picture when hand pictures are switched off, unlike FindSkatCard.
CardMover* SkatHeadlessTable::GetSkatCard(int i) { return i >= 0 && i < SKAT_SKAT_SIZE ? Picture() : nullptr; }

CardMover* SkatHeadlessTable::FindSkatCard(CardCode card) {
  if (m_bNoHandPictures || card == EMPTY_CARD) return nullptr;
  HeadlessCardMover* picture = Picture();
  picture->SetFace(card, false, 0);
  return picture;
}

CardMover* SkatHeadlessTable::GetTrickCard(int seat) {
  if (seat < 0 || seat >= SKAT_NUM_PLAYERS) return nullptr;
  HeadlessCardMover* picture = Picture();
  // Gives the three seats 30, 31 and 32, so a taken trick has distinct priorities to sink from.
  picture->SetPriority(30 + seat);
  return picture;
}

// Takes ownership of the script and deletes the one before it; null just leaves the table idle.
void SkatHeadlessTable::Begin(kivScript* script) {
  delete m_pCurrent;
  m_pCurrent = script;
  if (script) script->Init(nullptr);
}

bool SkatHeadlessTable::Step() {
  // A script set aside since the last step, for instance while Begin started it, is deleted now
  // that none of its code is running.
  delete m_pDone;
  m_pDone = nullptr;
  if (!m_pCurrent) return false;
  m_pCurrent->Cue();
  delete m_pDone;
  m_pDone = nullptr;
  // False means that the last script gave itself up and no other took its place.
  return m_pCurrent != nullptr;
}

bool SkatHeadlessTable::Run(kivScript* script) {
  Begin(script);
  // The limit stops a script that never hands back; such a run returns false.
  for (int step = 0; step < 100000 && Step();) ++step;
  const bool ended = m_pCurrent == nullptr;
  // The script goes before the pictures, because it may still point to them.
  delete m_pCurrent;
  m_pCurrent = nullptr;
  m_aPictures.clear();
  return ended;
}
