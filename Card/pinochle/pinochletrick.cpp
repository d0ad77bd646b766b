// Pinochle's trick rules: which card a seat may play and why not, which card
// wins (of equal cards the first played), the turn to play with the claim of
// the rest of the hand, the trick's end and collection, and its counters.
#include "Card/cardtext.h"
#include "Card/pinochle/pinochleai.h"
#include "Card/pinochle/pinochlegame.h"
#include "kivlib/platform/osutil.h"

namespace {

const char* const INVALID_PLAY_TEXT[4] = {"SID_PINOCHLE_MUSTFOLLOWSUIT", "SID_PINOCHLE_MUSTBEAT",
                                          "SID_PINOCHLE_MUSTPLAYTRUMP", "SID_PINOCHLE_MUSTBEATTRUMP"};

bool HoldsStrongerOf(const PinochleHand& hand, int suit, int strength) {
  return hand.FindCardAbove(strength, suit) != nullptr;
}

}  // namespace

// The rules are tried in order and the first one broken gives the reason, an index into
// INVALID_PLAY_TEXT. Reason 0 stands both for a legal card and for failing to follow suit, so the
// return value must be tested first. The leader may play anything.
bool PinochleGame::IsLegalPlay(const PinochleCard* card, int16_t& reason) const {
  reason = 0;
  if (!ASSERT_HELD(card != nullptr && card->owner != nullptr)) return false;
  const PinochlePlayer* owner = card->owner;
  if (owner->seat == leader) return true;
  const PinochlePlayer* lead = GetPlayer(leader);
  if (!ASSERT_HELD(lead != nullptr && lead->cardPlayed != nullptr)) return true;
  const int ledSuit = lead->cardPlayed->suit;
  const PinochleHand& hand = *owner->hand;
  // Follow suit.
  if (card->suit != ledSuit && hand.CountSuit(ledSuit) > 0) return false;
  // Beat the led suit's best while the trick is not trumped (in the two-hand
  // game only a trump lead).
  if (card->suit == ledSuit) {
    const int highest = GetHighestInTrick(ledSuit);
    // If the best led card has strength 3 and the hand holds 2 and 5 of that suit, the 2 is
    // refused and the 5 is legal. Once the trick is trumped the led suit cannot win, and the 2 may
    // go as well.
    if (card->GetStrength() <= highest && HoldsStrongerOf(hand, ledSuit, highest) && !IsTrickTrumped() &&
        (!IsTwoHand() || ledSuit == trumpSuit)) {
      reason = 1;
      return false;
    }
    // A trump on a trump lead goes on to the last test, but that asks what was just answered.
    // Reason 3 thus arises when a plain lead is trumped too low.
    if (ledSuit != trumpSuit) return true;
  }
  // Trump when void in the led suit.
  if (card->suit != ledSuit && card->suit != trumpSuit && hand.CountSuit(trumpSuit) > 0) {
    reason = 2;
    return false;
  }
  // Beat the best trump when able.
  if (card->suit == trumpSuit) {
    const int highestTrump = GetHighestInTrick(trumpSuit);
    if (card->GetStrength() <= highestTrump && HoldsStrongerOf(hand, trumpSuit, highestTrump)) {
      reason = 3;
      return false;
    }
  }
  return true;
}

void PinochleGame::ShowInvalidPlay(int reason) {
  if (reason < 0 || reason > 3) return;
  m_rHooks.ShowMessage(m_rHooks.GetString(INVALID_PLAY_TEXT[reason]), "SID_GENERIC_INVALIDPLAY");
}

// False does not mean that the second card wins: twins, and two cards that are neither trump nor
// of the led suit, give false both ways round. Callers that walk the trick in order keep the
// earlier card in that case.
bool PinochleGame::CardBeats(const PinochleCard* first, const PinochleCard* second) const {
  if (!first || !second) return false;
  const PinochlePlayer* lead = GetPlayer(leader);
  const int ledSuit = lead && lead->cardPlayed ? lead->cardPlayed->suit : 0;
  const bool firstTrump = first->suit == trumpSuit;
  const bool secondTrump = second->suit == trumpSuit;
  if (secondTrump && !firstTrump) return false;
  if (firstTrump && !secondTrump) return true;
  if (firstTrump || (first->suit == ledSuit && second->suit == ledSuit))
    return first->GetStrength() > second->GetStrength();
  if (second->suit == ledSuit) return false;
  return first->suit == ledSuit;
}

// Walks from the leader in turn order and replaces the winner on a strict win alone, so a later
// twin does not take the trick. Null without a led card.
PinochlePlayer* PinochleGame::GetTrickWinner() const {
  PinochlePlayer* lead = GetPlayer(leader);
  if (!lead || !lead->cardPlayed) return nullptr;
  PinochlePlayer* winner = lead;
  for (PinochlePlayer* p = lead->GetNextPlayer(); p && p != lead; p = p->GetNextPlayer())
    if (p->cardPlayed && CardBeats(p->cardPlayed, winner->cardPlayed)) winner = p;
  return winner;
}

int PinochleGame::GetHighestLedValue() const {
  const PinochlePlayer* lead = GetPlayer(leader);
  if (!lead || !lead->cardPlayed) return 0;
  const int ledSuit = lead->cardPlayed->suit;
  const PinochleCard* best = lead->cardPlayed;
  for (int s = 0; s < GetNumberOfPlayers(); ++s) {
    const PinochleCard* c = GetPlayer(s)->cardPlayed;
    // Trumps on a plain lead are left out here, so the result may belong to a card that is not
    // winning the trick.
    if (c && c->suit == ledSuit && CardBeats(c, best)) best = c;
  }
  return best->GetStrength();
}

// Seat -1 matches nobody, so the walk covers every card played so far.
int PinochleGame::GetHighestInTrick(int suit) const { return GetHighestInTrickBefore(suit, -1); }

// Stops before the given seat or at the first seat that has not played. A result of 0 means that
// the suit is not in the trick, which IsTrumpedBefore relies on.
int PinochleGame::GetHighestInTrickBefore(int suit, int seat) const {
  const PinochlePlayer* lead = GetPlayer(leader);
  int highest = 0;
  const PinochlePlayer* p = lead;
  for (int i = 0; p && i < GetNumberOfPlayers(); ++i, p = p->GetNextPlayer()) {
    if (p->seat == seat || !p->cardPlayed) break;
    if (p->cardPlayed->suit == suit && p->cardPlayed->GetStrength() > highest) highest = p->cardPlayed->GetStrength();
  }
  return highest;
}

bool PinochleGame::IsTrickTrumped() const { return IsTrumpedBefore(-1); }

bool PinochleGame::IsTrumpedBefore(int seat) const {
  const PinochlePlayer* lead = GetPlayer(leader);
  // A trump lead does not count as a trumped trick; the led suit can still be beaten by its own
  // cards.
  if (!lead || !lead->cardPlayed || lead->cardPlayed->suit == trumpSuit) return false;
  return GetHighestInTrickBefore(trumpSuit, seat) > 0;
}

bool PinochleGame::IsLedCardTrump() const {
  const PinochlePlayer* lead = GetPlayer(leader);
  return lead && lead->cardPlayed && lead->cardPlayed->suit == trumpSuit;
}

bool PinochleGame::AllCardsPlayed() const {
  for (int s = 0; s < GetNumberOfPlayers(); ++s)
    if (!players[s] || !players[s]->cardPlayed) return false;
  return true;
}

bool PinochleGame::CanHumanAct() const {
  if (m_rHooks.RunsChildScript() || !waitingForHuman) return false;
  // Until AllMelded() holds, waiting is enough whoever's turn it is; afterwards the current seat
  // must be a person's.
  return !AllMelded() || m_rHooks.IsPlayerHuman(currentPlayer);
}

// Offers the claim first, since accepting it changes the rest of the turn: a person's card then
// goes out by itself and the computer's pause falls away. Otherwise a person is waited for, and a
// computer either pauses through state 13 or plays at once.
void PinochleGame::PlayTurn(bool delayed) {
  PinochlePlayer* player = GetPlayer(currentPlayer);
  if (!ASSERT_HELD(player != nullptr)) return;
  if (!ASSERT_HELD(player->cardPlayed == nullptr)) return;
  if (!claimOffered && CanClaimTricks(currentPlayer)) {
    // Set before the question, so a refusal is not asked again and the second call from state 13
    // makes no new offer.
    claimOffered = true;
    if (player->IsHumanPlayer()) {
      if (m_rHooks.AskYesNo("SID_GENERIC_CLAIMTRICKS", "SID_PINOCHLE_PINOCHLE")) ClaimTricks();
    } else {
      const std::string format = m_rHooks.GetString("SID_CARD_AICLAIMTRICKS_FORMAT");
      m_rHooks.ShowMessage(FillTextFields(format.c_str(), {player->GetPlayerName()}), "SID_PINOCHLE_PINOCHLE");
      ClaimTricks();
    }
  }
  if (!claimed && player->IsHumanPlayer()) {
    // Nothing is cued on this path; the turn stays open until the person's move arrives.
    waitingForHuman = true;
    m_rHooks.EnableSaveMenuItem(true);
    acceptingMoves = true;
    return;
  }
  if (claimed || !delayed) {
    PlayComputerCard(player);
    return;
  }
  m_rHooks.SetNextState(13);
  m_rHooks.CueAfter(m_rHooks.GetGameSpeed(2));
}

void PinochleGame::PlayComputerCard(PinochlePlayer* player) {
  if (!ASSERT_HELD(player != nullptr && player->hand)) return;
  PinochleHand& hand = *player->hand;
  PinochleCard* card = nullptr;
  int16_t reason = 0;
  auto firstLegal = [&]() -> PinochleCard* {
    for (PinochleCard* c : hand.Cards())
      if (IsLegalPlay(c, reason)) return c;
    return nullptr;
  };
  if (claimed && player->IsHumanPlayer()) {
    // Once a hand is claimed the person's cards go out by themselves: the
    // first that follows the rules (the lead's suit or trump when held).
    card = firstLegal();
  } else if (ai) {
    card = ai->ChooseCard(player);
  }
  // Where play is restricted, a missing, foreign or illegal choice is replaced by the first legal
  // card. If there is none, no move is sent.
  if (PlayIsRestricted() && !(card && card->owner == player && IsLegalPlay(card, reason))) {
    ASSERT(false);
    card = firstLegal();
    if (!ASSERT_HELD(card != nullptr)) return;
  }
  if (!ASSERT_HELD(card != nullptr)) return;
  // The index must be read while the card is still in the hand, so it is worked out before the
  // move goes off.
  SendMove128(MakePlayMove(player->seat, card->GetCode(), hand.IndexOf(card)));
}

// Open to the leader alone, within a window of seven tricks that leaves out the last. A hand of 12
// cards allows tricks 5 to 11, the two-hand game tricks 17 to 23.
bool PinochleGame::CanClaimTricks(int seat) const {
  if (!GetFinishEarly() || seat != leader) return false;
  const int t = GetTrickNumber();
  if (IsTwoHand()) {
    if (t < 17 || t > 23) return false;
  } else if (t < GetHandSize() - 7 || t > GetHandSize() - 1) {
    return false;
  }
  return HoldsOnlyWinners(seat);
}

// Each held card must stand up to every card in the other hands, the partner's included, so the
// order in which they are led does not matter.
bool PinochleGame::HoldsOnlyWinners(int seat) const {
  if (!ASSERT_HELD(seat >= 0 && seat < GetNumberOfPlayers())) return false;
  const PinochleHand& hand = *players[seat]->hand;
  for (int i = 0; i < hand.Count() && i < GetHandSize(); ++i)
    for (int other = 0; other < GetNumberOfPlayers(); ++other) {
      if (other == seat) continue;
      for (const PinochleCard* o : players[other]->hand->Cards())
        if (!CardBeatsOrTies(hand.At(i), o)) return false;
    }
  return true;
}

// Judges a card that is led. A tie is enough because the first of two equal cards wins, and a
// plain card of another suit cannot beat it. A trump in another hand rules out every plain card.
bool PinochleGame::CardBeatsOrTies(const PinochleCard* card, const PinochleCard* other) const {
  if (other->suit == trumpSuit && card->suit != trumpSuit) return false;
  if (card->suit != other->suit) return true;
  return card->GetStrength() >= other->GetStrength();
}

void PinochleGame::ClaimTricks() {
  // The hands are laid out while everything is shown, then the flag returns to the player's
  // option. The claim is marked last, and later steps read it to drop their delays.
  showAllHands = true;
  for (int s = 0; s < GetNumberOfPlayers(); ++s) players[s]->hand->Layout(true);
  showAllHands = m_rHooks.GetShowAllHands();
  claimed = true;
}

void PinochleGame::SendPlay(PinochleCardCode code, int index) {
  humanActed = true;
  SendMove128(MakePlayMove(currentPlayer, code, index));
}

// Needs the trick still on the table and the leader unchanged, as GetTrickWinner() starts from the
// led card. EndTrick moves the leader on, so crediting has to come before it.
void PinochleGame::CreditTrick() {
  PinochlePlayer* winner = GetTrickWinner();
  if (!ASSERT_HELD(winner != nullptr)) return;
  const int type = GetGameType();
  const bool last = GetTrickNumber() == GetNumberOfTricks();
  PinochlePlayer* partner = winner->GetPartner();
  auto bonus = [&](int points) {
    // The last trick's bonus goes to both partners; a seat that is its own partner gets it once.
    winner->counters = static_cast<int16_t>(winner->counters + points);
    if (partner && partner != winner) partner->counters = static_cast<int16_t>(partner->counters + points);
  };
  switch (type) {
    case PGT_TWOHANDPINOCHLE: winner->AddTwoHandCounters(); break;
    case PGT_FOURHANDPINOCHLE: winner->AddTrickCounters(); break;
    default:
      winner->AddTrickCounters();
      winner->AddPartnerCounters();
      break;
  }
  if (last) bonus(type == PGT_DOUBLEPACK ? 20 : 10);
}

void PinochleGame::EndTrick() {
  // Must be found before the leader changes below, because the winner is worked out from the
  // leader's card.
  saveWinner = GetTrickWinner();
  if (!ASSERT_HELD(saveWinner != nullptr)) return;
  previousLeader = leader;
  leader = saveWinner->seat;
  m_rHooks.SetNextState(4);
  if (claimed) {
    m_rHooks.CueAfter(0);
    return;
  }
  m_rHooks.PlaySound(4016);
  const bool animate = m_rHooks.GetGameSpeed(0) != 0;
  const PinochleSpot head = GetCharacterSpot(saveWinner->position);
  // With motions the room's card that arrives last (the partner's, the
  // winner's own in the two-hand game) cues the script.
  for (int s = 0; s < GetNumberOfPlayers(); ++s) {
    PinochleCard* c = players[s]->cardPlayed;
    if (!c) continue;
    // The winner's card gets 5 and the others follow in turn order: with winner 2, seat 3 gets 6,
    // seat 0 gets 7 and seat 1 gets 8.
    c->priority = 5 + ((s - saveWinner->seat + 4) % 4);
    c->MoveTo(head.x, head.y);
    c->moving = animate;
  }
  // Without motion no card arrives to cue the script, so it is cued here.
  if (!animate) m_rHooks.CueAfter(0);
}

namespace {

// From the winner in turn order, every card to the played pile.
void GatherTrick(PinochleGame& g) {
  PinochlePlayer* p = g.saveWinner;
  for (int i = 0; p && i < g.GetNumberOfPlayers(); ++i, p = p->GetNextPlayer()) {
    PinochleCard* card = p->cardPlayed;
    if (!ASSERT_HELD(card != nullptr)) continue;
    // After a claim the cards stay in view instead of being hidden.
    if (!g.claimed) card->Hide();
    g.playedPile->Append(card);
    p->ClearCardPlayed();
  }
  // Counted up before the callers test for the end: with 12 tricks, the number is 13 once the last
  // is gathered. The checkpoint follows the clearing, when no played card is left on the table.
  ++g.trickNumber;
  g.SaveCheckpoint(g.trickNumber);
  g.ShowScores();
  g.Hooks().EnableMenuItem(100054, true);
}

}  // namespace

void PinochleGame::CollectTrick() {
  GatherTrick(*this);
  if (trickNumber > GetHandSize()) EndHand(0);
  else TalkAboutEvent(PSL_TRICKOVER, 7, 0);
}

void PinochleGame::CollectTwoHandTrick() {
  GatherTrick(*this);
  if (trickNumber > GetNumberOfTricks()) {
    EndHand(0);
    return;
  }
  // With the stock gone there is nothing to draw, so the script goes on to the next turn, state 7.
  // Otherwise the talk leads to state 5, the meld after a won trick.
  if (deck->GetTopCard() < 0) {
    TalkAboutEvent(PSL_TRICKOVER, 7, 0);
    return;
  }
  // A winner holding an unmelded nine of trump may trade it for the turned card, unless that is a
  // nine itself. This path returns without the usual trick talk.
  if (saveWinner && saveWinner->hand->HasUnmeldedCard(NINE, trumpSuit) && trumpCard && trumpCard->rank != NINE) {
    if (saveWinner->IsHumanPlayer()) AskTradeDix();
    else ShowExchanging();
    return;
  }
  TalkAboutEvent(PSL_TRICKOVER, 5, 0);
}
