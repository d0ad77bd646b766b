// The Pinochle computer player: the meld finder, bidding, meld keeping, card
// knowledge and card play.
#include "Card/pinochle/pinochleai.h"

#include <cstdarg>
#include <cstdio>

#include "Card/pinochle/pinochlegame.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

namespace {

// The card of a meld to use: a person's selected free card first (so a
// second copy is made only from a second selection), else the first free.
PinochleCard* TakeCard(PinochlePlayer* p, int rank, int suit, int meldClass) {
  if (p->IsHumanPlayer())
    for (PinochleCard* c : p->hand->Cards())
      if (c->rank == rank && c->suit == suit && c->selected && !c->IsUsed(meldClass)) return c;
  return p->hand->HasCard(rank, suit, meldClass);
}

// Gives the card the number of the current group and marks it used for this class of meld.
// NewGroup has to run first for a new group, or the card joins the one before. Clearing a person's
// selection makes TakeCard look for another selected copy next time. A missing card is reported
// and skipped.
void Mark(PinochlePlayer* p, PinochleCard* c, int meldClass) {
  if (!ASSERT_HELD(c != nullptr)) return;
  if (p->IsHumanPlayer()) c->selected = false;
  c->meldId = p->hand->meldGroupCount;
  c->SetUsed(meldClass, true);
}

void MarkFree(PinochlePlayer* p, int rank, int suit, int meldClass) {
  Mark(p, TakeCard(p, rank, suit, meldClass), meldClass);
}

// Numbers start at 1 after MeldHand's reset to 0. A meldId of 0 is what the counting methods
// further down read as a card not yet shown.
void NewGroup(PinochlePlayer* p) { ++p->hand->meldGroupCount; }

// Marks the cards one copy of the meld takes (the player's meld check has
// found them).
void MarkMeld(PinochlePlayer* p, int meldType, int suit, int meldClass) {
  PinochleCard* taken[5] = {};
  int count = 0;
  if (!ASSERT_HELD(p->TakeMeldCards(meldType, suit, taken, count))) return;
  for (int i = 0; i < count; ++i) Mark(p, taken[i], meldClass);
}

// Royal marriages, marriages, pinochles and dixes: copies one and two share
// a meld number, three and four the next.
void NewGroupForCopy(PinochlePlayer* p, int copiesMade) {
  // Starting from group 0, copies one and two get number 1 and copies three and four get number 2.
  if (copiesMade == 0 || copiesMade == 2) NewGroup(p);
}

}  // namespace

// Lays down the first kind of meld the hand allows, in a fixed order from the run to the plain
// marriage, and returns the points it added, or 0 when nothing was melded. One call deals with one
// kind only, so MeldHand calls it until it returns 0. The run is tried before the royal marriage
// because it needs the same king and queen.
int PinochleAI::MeldNext(PinochlePlayer* p) {
  PinochleGame& g = m_rGame;
  const int trump = g.trumpSuit;
  const bool twoHand = g.IsTwoHand();
  const int before = g.ScoreMeldListForPlayer(p);
  // The gain is the difference between two scores of the whole meld list, so a row that replaces
  // or enlarges another is counted by its net effect.
  auto gained = [&] { return g.ScoreMeldListForPlayer(p) - before; };

  // Run.
  if (p->CanMeldRun()) {
    int copies = 0;
    do {
      if (!p->AddMeld(mtRun, trump, !twoHand)) break;
      NewGroup(p);
      for (int rank : {ACEHIGH, TEN, KING, QUEEN, JACK}) MarkFree(p, rank, trump, PIN_SEQUENCE);
      // The two-hand game lays one run in a call. The other games go on while another run can be
      // made.
      ++copies;
    } while (!twoHand && p->CanMeldRun());
    return gained();
  }

  // Ace, ten and jack added to a royal marriage already melded.
  auto canRunOnMarriage = [&] {
    // The ace, ten and jack must still be free for a sequence, while the king and queen must
    // already be used in one and a royal marriage must be on the list. A person must also have
    // selected the run.
    int row = -1;
    PinochleHand& h = *p->hand;
    return h.HasCard(ACEHIGH, trump, PIN_SEQUENCE) && h.HasCard(TEN, trump, PIN_SEQUENCE) &&
           h.FindUsedCard(KING, trump, PIN_SEQUENCE) && h.FindUsedCard(QUEEN, trump, PIN_SEQUENCE) &&
           p->FindMeld(mtRoyalMarriage, trump, row) > 0 && h.HasCard(JACK, trump, PIN_SEQUENCE) &&
           (!p->IsHumanPlayer() || p->HasSelectedRun());
  };
  if (canRunOnMarriage()) {
    do {
      if (!p->AddMeld(mtRunOnMarriage, trump, false)) break;
      NewGroup(p);
      for (int rank : {ACEHIGH, TEN, JACK}) MarkFree(p, rank, trump, PIN_SEQUENCE);
      // The king and queen are already used, so the search is for used cards. Marking them again
      // moves them from the marriage's group number to the run's.
      for (int rank : {KING, QUEEN}) Mark(p, p->hand->FindUsedCard(rank, trump, PIN_SEQUENCE), PIN_SEQUENCE);
    } while (!twoHand && canRunOnMarriage());
    return gained();
  }

  // Royal marriage.
  if (p->CanMeldRoyalMarriage()) {
    int copies = 0;
    do {
      if (!p->AddMeld(mtRoyalMarriage, trump, true)) break;
      NewGroupForCopy(p, copies++);
      MarkFree(p, KING, trump, PIN_SEQUENCE);
      MarkFree(p, QUEEN, trump, PIN_SEQUENCE);
    } while (!twoHand && p->CanMeldRoyalMarriage());
    return gained();
  }

  // Aces, kings, queens, jacks around.
  static const int kAroundKinds[4][2] = {{ACEHIGH, mtAces}, {KING, mtKings}, {QUEEN, mtQueens}, {JACK, mtJacks}};
  for (const auto& kind : kAroundKinds) {
    // The first rank that can be laid around ends the call. A hand with aces and kings around gets
    // the aces now and the kings on the next call.
    if (!p->CanMeldAround(kind[0])) continue;
    do {
      if (!p->AddMeld(kind[1], 0, !twoHand)) break;
      NewGroup(p);
      MarkMeld(p, kind[1], 0, PIN_AROUND);
    } while (!twoHand && p->CanMeldAround(kind[0]));
    return gained();
  }

  // Pinochle.
  if (p->CanMeldPinochle()) {
    PinochleHand& h = *p->hand;
    PinochleCard* earlierJack = h.FindUsedCard(JACK, DIAMONDS, PIN_SPECIAL);
    if (twoHand && earlierJack && h.FindUsedCard(QUEEN, SPADES, PIN_SPECIAL)) {
      // A second pinochle in a later turn makes the row a double pinochle.
      int row = -1;
      if (p->FindMeld(mtPinochle, 0, row) > 0) {
        // The new queen and jack take the earlier pair's number in place of the one Mark just gave
        // them, so all four show as one group. The existing row is raised to a count of 2 instead
        // of adding a second row.
        const int16_t id = earlierJack->meldId;
        PinochleCard* taken[5] = {};
        int count = 0;
        p->TakeMeldCards(mtPinochle, 0, taken, count);
        for (int i = 0; i < count; ++i) {
          Mark(p, taken[i], PIN_SPECIAL);
          taken[i]->meldId = id;
        }
        p->melds[row].count = 2;
        return gained();
      }
    }
    int copies = 0;
    // The limit is four copies in the double-pack game and two in the others. This loop does not
    // stop after one copy in the two-hand game, so two pinochles held together are laid at once.
    const int most = g.GetGameType() == PGT_DOUBLEPACK ? 4 : 2;
    do {
      if (!p->AddMeld(mtPinochle, 0, copies > 0 || !twoHand)) break;
      NewGroupForCopy(p, copies++);
      MarkMeld(p, mtPinochle, 0, PIN_SPECIAL);
    } while (copies < most && p->CanMeldPinochle());
    return gained();
  }

  // Dix.
  if (p->CanMeldDix()) {
    int copies = 0;
    do {
      if (!p->AddMeld(mtDix, trump, true)) break;
      NewGroupForCopy(p, copies++);
      MarkFree(p, NINE, trump, PIN_SPECIAL);
    } while (!twoHand && p->CanMeldDix());
    return gained();
  }

  // Marriage: the first plain suit that has one.
  for (int suit = CLUBS; suit <= SPADES; ++suit) {
    // Trump is passed over because its marriage has been dealt with above as the royal marriage.
    // Only one suit is melded in a call; the next call finds the following suit.
    if (suit == trump || !p->CanMeldMarriage(suit)) continue;
    int copies = 0;
    do {
      if (!p->AddMeld(mtMarriage, suit, true)) break;
      NewGroupForCopy(p, copies++);
      MarkMeld(p, mtMarriage, suit, PIN_SEQUENCE);
    } while (!twoHand && p->CanMeldMarriage(suit));
    return gained();
  }
  return 0;
}

// Melds everything the hand allows and stores the score in meldPoints. In an auction game the old
// melds are wiped first, so repeated calls give the same answer; in the other games earlier melds
// stay.
int PinochleAI::MeldHand(PinochlePlayer* p) {
  if (!ASSERT_HELD(p != nullptr && p->hand)) return 0;
  p->hand->meldGroupCount = 0;
  if (m_rGame.IsAuctionGame()) {
    // Each call counts afresh: the bidding asks it again and again.
    p->ClearMelds();
    for (PinochleCard* c : p->hand->Cards()) c->ClearMeld();
  }
  // A person's cards are taken by selection, so the whole hand is selected for the count and
  // released afterwards.
  p->SetSelected(true);
  // A turned dix is worth 10 points that no call of MeldNext returns, so the sum starts with them.
  // The assertion below compares the sum with the score of the meld list.
  int total = p->turnedDix ? 10 : 0;
  for (int points = MeldNext(p); points != 0; points = MeldNext(p)) total += points;
  ASSERT(m_rGame.ScoreMeldListForPlayer(p) == total);
  p->meldPoints = static_cast<int16_t>(m_rGame.ScoreMeldListForPlayer(p));
  p->SetSelected(false);
  return p->meldPoints;
}

// --- The object, its log and its suit orders ----------------------------------

namespace {

// The 24 possible orders of the four suits. DrawSuitOrder picks a row and RandomSuitOrder reads
// it, so a walk over one row meets each suit exactly once.
constexpr int SUIT_ORDERS[24][4] = {
    {4, 1, 2, 3}, {4, 2, 1, 3}, {4, 2, 3, 1}, {4, 1, 3, 2}, {4, 3, 1, 2}, {4, 3, 2, 1},
    {1, 4, 2, 3}, {1, 2, 4, 3}, {1, 2, 3, 4}, {1, 4, 3, 2}, {1, 3, 4, 2}, {1, 3, 2, 4},
    {2, 1, 4, 3}, {2, 4, 1, 3}, {2, 4, 3, 1}, {2, 1, 3, 4}, {2, 3, 1, 4}, {2, 3, 4, 1},
    {3, 1, 2, 4}, {3, 2, 1, 4}, {3, 2, 4, 1}, {3, 1, 4, 2}, {3, 4, 1, 2}, {3, 4, 2, 1}};

// Accepts null, which counts as no trump.
bool IsTrump(const PinochleCard* c, int trump) { return c && c->suit == trump; }

}  // namespace

PinochleAI::PinochleAI(PinochleGame& game) : m_rGame(game) {
  // The suit orders come from a generator of the player's own, seeded from
  // the table's seed, so a seeded run repeats and the table's own draws (the
  // shuffle, the bid jump) are not disturbed.
  m_nOrderSeed = game.Hooks().GetRandom().GetSeed();
}

void PinochleAI::Debug(const char* format, ...) {
  // When logging has been set up without a receiver the text is dropped before it is formatted.
  // Otherwise the line goes to the receiver, or to the debug output when there is none. A longer
  // line is cut to 511 characters.
  if (m_bLogSet && !m_fLog) return;
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (m_fLog) m_fLog(line);
  else DebugPrintf("%s", line);
}

int PinochleAI::RandomSuitOrder(int row, int j) {
  // The row counts from 0 but the place j from 1, as the loops of the callers do. Row 0 with j = 1
  // gives 4.
  if (!ASSERT_HELD(row >= 0 && row < 24 && j >= 1 && j <= 4)) return CLUBS;
  const int i = SUIT_ORDERS[row][j - 1];
  ASSERT(i >= CLUBS && i <= SPADES);
  return i;
}

int PinochleAI::DrawSuitOrder() {
  // The sample generator of the C standard: a fixed sequence on every system.
  m_nOrderSeed = m_nOrderSeed * 1103515245u + 12345u;
  // Drops the low 16 bits, keeps the next 15 and reduces them to a row. A seed of 1 becomes
  // 1103527590, which gives 16838 and so row 14, the order 2, 4, 3, 1. Each draw advances the
  // seed, so adding or leaving out a draw changes all later orders.
  return static_cast<int>((m_nOrderSeed / 65536u) % 32768u) % 24;
}

// --- Bidding and trump ----------------------------------------------------------

int PinochleAI::EstimateHand(PinochlePlayer* p) {
  // Tries each suit as trump, values the hand for it and keeps the best in chosenTrump. The trial
  // writes to the game's trumpSuit and to the player's melds, and both still hold the last suit
  // tried when the method returns. The caller has to take the result from chosenTrump.
  if (!ASSERT_HELD(p != nullptr && p->hand)) return 0;
  PinochleGame& g = m_rGame;
  const bool doublePack = g.GetGameType() == PGT_DOUBLEPACK;
  int best = 0, bestMeld = 0;
  for (int suit = CLUBS; suit <= SPADES; ++suit) {
    g.trumpSuit = static_cast<int16_t>(suit);
    p->ClearMelds();
    const int meld = MeldHand(p);
    int value = meld;
    for (const PinochleCard* c : p->hand->Cards()) {
      if (c->rank == ACEHIGH) value += 20;
      if (c->rank == TEN) value += 10;
    }
    const int n = p->hand->CountSuit(suit);
    // Each trump beyond three adds 20. A hand with 40 in meld, two aces, one ten and five trumps
    // is worth 40 + 40 + 10 + 40 = 130.
    if (n > 3) value += (n - 3) * 20;
    // The double-pack auction needs a marriage in trump to bid at all.
    if (doublePack && (!p->hand->FindCard(KING, suit) || !p->hand->FindCard(QUEEN, suit))) value = 0;
    // On equal values the later suit wins. As the best starts at 0, a hand worth nothing still
    // gets a chosenTrump.
    if (value >= best) {
      best = value;
      bestMeld = meld;
      p->chosenTrump = static_cast<int16_t>(suit);
    }
  }
  Debug("ai: %s will bid %d with %d in meld\n", p->GetPlayerName(), best, bestMeld);
  return best;
}

// Returns the next bid, or 0 to pass. The ceiling is the estimate plus 50, or plus 100 in the
// double-pack game, and each answer above 0 stays within that ceiling.
int PinochleAI::GetBid(PinochlePlayer* p) {
  if (!ASSERT_HELD(p != nullptr && p->hand)) return 0;
  PinochleGame& g = m_rGame;
  const bool doublePack = g.GetGameType() == PGT_DOUBLEPACK;
  int a = EstimateHand(p) + (doublePack ? 100 : 50);
  const PinochlePlayer* next = p->GetNextPlayer();
  const PinochlePlayer* previous = p->GetPreviousPlayer();
  const PinochlePlayer* partner = p->GetPartner();
  if (!ASSERT_HELD(next && previous && partner)) return 0;
  // Pressure from the score: the partner far behind while an opponent is
  // close to the target.
  if (next->hasBid || previous->hasBid) {
    if (doublePack && partner->total < 1550 && next->total > 3050) a += 100;
    if (!doublePack && partner->total < 600 && next->total > 900) a += 50;
  }
  const int h = g.highBid;
  // With both opponents out and the partner in the bidding, the bid rises by 50 or not at all. A
  // ceiling of 300 answers 250 with 300, but passes at 260.
  if (next->passed && previous->passed && partner->hasBid) return h <= a - 50 ? h + 50 : 0;
  // The random draw happens only when the ceiling leaves 100 or more. At a ceiling of 300 and a
  // high bid of 200 the answer is 250 or 210, depending on the draw.
  if (h <= a - 100 && static_cast<int>(g.Hooks().GetRandom().Range(10)) + 1 > 5) return h + 50;
  return h <= a - 10 ? h + 10 : 0;
}

// --- Meld keeping ---------------------------------------------------------------

void PinochleAI::KeepCard(PinochleCard* card) const {
  // Accepts null, so callers can pass the result of a search without testing it.
  if (card) card->keep = true;
}

void PinochleAI::ClearKeepMarks() const {
  // Works on the hand set by the last SetHand call, not on a player passed in.
  if (!hand) return;
  for (PinochleCard* c : hand->Cards()) c->keep = false;
}

// Marks the free cards of each meld that can be made now and returns the value of the first kind
// found, not a sum. A hand with a pinochle and a plain marriage has all four cards marked but
// returns 40. A return of 0 means nothing can be melded, which the expert rules use to decide
// whether a trick is worth winning.
int PinochleAI::MarkMeldsToKeep(PinochlePlayer* p) {
  if (!ASSERT_HELD(p != nullptr && p->hand)) return 0;
  PinochleHand& h = *p->hand;
  const int t = m_rGame.trumpSuit;
  int value = 0;
  auto keep = [&](int rank, int suit, int meldClass) { KeepCard(h.HasCard(rank, suit, meldClass)); };
  auto atLeast = [&](int v) {
    if (value == 0) value = v;
  };
  if (p->CanMeldRun()) {
    for (int rank : {ACEHIGH, TEN, KING, QUEEN, JACK}) keep(rank, t, PIN_SEQUENCE);
    value = 150;
  } else if (h.HasCard(ACEHIGH, t, PIN_SEQUENCE) && h.HasCard(TEN, t, PIN_SEQUENCE) && h.HasCard(JACK, t, PIN_SEQUENCE) &&
             h.FindCard(KING, t) && h.FindCard(QUEEN, t)) {
    // The king and queen may already lie in a royal marriage, so they are looked up with FindCard,
    // which does not ask whether they are free. The value is 110, the run's 150 less the
    // marriage's 40.
    for (int rank : {ACEHIGH, TEN, JACK}) keep(rank, t, PIN_SEQUENCE);
    KeepCard(h.FindCard(KING, t));
    KeepCard(h.FindCard(QUEEN, t));
    value = 110;
  }
  if (p->CanMeldRoyalMarriage()) {
    keep(KING, t, PIN_SEQUENCE);
    keep(QUEEN, t, PIN_SEQUENCE);
    atLeast(40);
  }
  static const int kArounds[4][2] = {{ACEHIGH, 100}, {KING, 80}, {QUEEN, 60}, {JACK, 40}};
  for (const auto& around : kArounds) {
    if (!p->CanMeldAround(around[0])) continue;
    for (int suit = CLUBS; suit <= SPADES; ++suit) keep(around[0], suit, PIN_AROUND);
    atLeast(around[1]);
  }
  if (p->CanMeldPinochle()) {
    keep(QUEEN, SPADES, PIN_SPECIAL);
    keep(JACK, DIAMONDS, PIN_SPECIAL);
    atLeast(40);
  }
  for (int suit = CLUBS; suit <= SPADES; ++suit) {
    if (suit == t || !p->CanMeldMarriage(suit)) continue;
    keep(KING, suit, PIN_SEQUENCE);
    keep(QUEEN, suit, PIN_SEQUENCE);
    atLeast(20);
  }
  // All free trump nines are marked, not just the first, since each can be melded as a dix.
  if (h.HasCard(NINE, t, PIN_SPECIAL)) {
    for (PinochleCard* c : h.Cards())
      if (c->rank == NINE && c->suit == t && !c->IsUsed(PIN_SPECIAL)) c->keep = true;
    atLeast(10);
  }
  return value;
}

bool PinochleAI::Obtainable(int rank, int suit, const PinochlePlayer* p) const {
  // In the two-hand game the opponent is the other one of seats 0 and 1. A card counts as within
  // reach when it lies unmelded in his hand or is still in the stock. One he has already melded
  // does not count.
  const PinochlePlayer* opponent = m_rGame.GetPlayer(p->seat == 0 ? 1 : 0);
  return (opponent && opponent->hand->HasUnmeldedCard(rank, suit)) || m_rGame.deck->IsInStock(rank, suit);
}

namespace {

struct NeededCard {
  int rank, suit;
};

}  // namespace

bool PinochleAI::CanStillMakePinochle(PinochlePlayer* p) const {
  // A card the player holds must still be free for this class; a copy used in an earlier pinochle
  // does not count. In that case another copy has to be within reach.
  for (NeededCard n : {NeededCard{JACK, DIAMONDS}, NeededCard{QUEEN, SPADES}})
    if (!p->hand->HasCard(n.rank, n.suit, PIN_SPECIAL) && !Obtainable(n.rank, n.suit, p)) return false;
  return true;
}

bool PinochleAI::CanStillMakeRun(PinochlePlayer* p) const {
  const int t = m_rGame.trumpSuit;
  // One missing rank that is out of reach is enough to give up the run. Otherwise its cards are
  // worth holding even when several are still missing.
  for (int rank : {TEN, JACK, QUEEN, KING, ACEHIGH})
    if (!p->hand->HasCard(rank, t, PIN_SEQUENCE) && !Obtainable(rank, t, p)) return false;
  return true;
}

bool PinochleAI::CanStillMakeAround(int rank, PinochlePlayer* p) const {
  // The test needs a card of this rank in each of the four suits, either free in the hand or
  // within reach.
  for (int suit = CLUBS; suit <= SPADES; ++suit)
    if (!p->hand->HasCard(rank, suit, PIN_AROUND) && !Obtainable(rank, suit, p)) return false;
  return true;
}

bool PinochleAI::CanStillMakeMarriage(int suit, PinochlePlayer* p) const {
  for (int rank : {QUEEN, KING})
    if (!p->hand->HasCard(rank, suit, PIN_SEQUENCE) && !Obtainable(rank, suit, p)) return false;
  return true;
}

// Adds marks for melds that are not complete but can still come about. It has to run after
// MarkMeldsToKeep, because the search for a spare card reads the marks made there. Missing cards
// give null, which KeepCard ignores.
void PinochleAI::KeepForLaterMelds(PinochlePlayer* p) {
  if (!ASSERT_HELD(p != nullptr && p->hand)) return;
  PinochleHand& h = *p->hand;
  const int t = m_rGame.trumpSuit;
  if (CanStillMakePinochle(p)) {
    KeepCard(h.HasCard(QUEEN, SPADES, PIN_SPECIAL));
    KeepCard(h.HasCard(JACK, DIAMONDS, PIN_SPECIAL));
  }
  if (CanStillMakeRun(p))
    for (int rank : {TEN, JACK, QUEEN, KING, ACEHIGH}) KeepCard(h.HasCard(rank, t, PIN_SEQUENCE));
  // Arounds and marriages only while the hand has low cards to give instead.
  bool spare = false;
  // A spare card is a nine, ten or jack without a keep mark. If there is none, the method stops
  // here, since marking more cards could leave the player nothing to throw.
  for (int suit = CLUBS; suit <= SPADES && !spare; ++suit)
    for (int rank : {NINE, TEN, JACK}) {
      const PinochleCard* c = h.FindCard(rank, suit);
      if (c && !c->keep) spare = true;
    }
  if (!spare) return;
  for (int rank : {QUEEN, KING, ACEHIGH})
    if (CanStillMakeAround(rank, p))
      for (int suit = CLUBS; suit <= SPADES; ++suit) KeepCard(h.HasCard(rank, suit, PIN_AROUND));
  for (int suit = CLUBS; suit <= SPADES; ++suit)
    if (CanStillMakeMarriage(suit, p)) {
      KeepCard(h.HasCard(KING, suit, PIN_SEQUENCE));
      KeepCard(h.HasCard(QUEEN, suit, PIN_SEQUENCE));
    }
}

// --- Trick state and card choice in the hand -------------------------------------

void PinochleAI::SetHand(PinochlePlayer* p) {
  // Points the helpers at this player's hand and counts its suits. The pointer is borrowed and the
  // counts are not updated when a card leaves, so ChooseCard calls this at the start of each
  // choice.
  m_pMe = p;
  hand = p ? p->hand.get() : nullptr;
  for (int& n : suitCount) n = 0;
  if (!hand) return;
  for (const PinochleCard* c : hand->Cards())
    if (c->suit >= CLUBS && c->suit <= SPADES) ++suitCount[c->suit];
  const int t = m_rGame.trumpSuit;
  // Before a trump suit is named the trump count is 0, which keeps the index within the array.
  trumpCount = t >= CLUBS && t <= SPADES ? suitCount[t] : 0;
}

// Needs the leader's card on the table. A ledCount of 0 tells the following rules that the player
// cannot follow suit. ChooseByRule calls it only when a card has been played, so a leader keeps
// the values of an earlier trick and must not use them.
void PinochleAI::ReadTrick(PinochlePlayer* p) {
  SetHand(p);
  const PinochlePlayer* lead = m_rGame.GetPlayer(m_rGame.leader);
  if (!ASSERT_HELD(lead && lead->cardPlayed)) {
    ledSuit = 0;
    ledCount = 0;
    return;
  }
  ledSuit = lead->cardPlayed->suit;
  ledCount = ledSuit >= CLUBS && ledSuit <= SPADES ? suitCount[ledSuit] : 0;
}

// The number of cards on the table is also the player's place in the trick: 0 leads, 3 plays last
// of four.
int PinochleAI::CountCardsInTrick() const {
  int n = 0;
  for (int s = 0; s < m_rGame.GetNumberOfPlayers(); ++s)
    if (m_rGame.GetPlayer(s)->cardPlayed) ++n;
  return n;
}

// The common search behind the lowest-card helpers. A suit of 0 means any suit, the test may
// refuse cards, and of equal cards the first in the hand is taken. Returns null when nothing fits,
// and callers use that to fall through to their next choice.
PinochleCard* PinochleAI::Weakest(int suit, const std::function<bool(const PinochleCard*)>& ok) const {
  PinochleCard* best = nullptr;
  if (!hand) return nullptr;
  for (PinochleCard* c : hand->Cards())
    if ((suit == 0 || c->suit == suit) && ok(c) && (!best || c->GetStrength() < best->GetStrength())) best = c;
  return best;
}

// A suit of 0 covers the whole hand, as with the other helpers. The result is null when the hand
// has no card of the suit.
PinochleCard* PinochleAI::PickHighOrLow(int suit, bool low) {
  if (!hand) return nullptr;
  if (low) {
    Debug("ai: trying to play the lowest card in suit\n");
    return hand->LowestInSuit(suit);
  }
  Debug("ai: trying to play the highest card in suit\n");
  return hand->HighestInSuit(suit);
}

PinochleCard* PinochleAI::LowestNonTrump() {
  Debug("ai: trying to play the lowest card in non-trump suit\n");
  if (!hand) return nullptr;
  const int row = DrawSuitOrder();
  PinochleCard* best = nullptr;
  for (int j = 1; j <= 4; ++j) {
    const int suit = RandomSuitOrder(row, j);
    if (suit == m_rGame.trumpSuit) continue;
    PinochleCard* c = hand->LowestInSuit(suit);
    // Only a strictly weaker card replaces the best one, so between equal cards the suit that
    // comes first in the random order wins.
    if (c && (!best || c->GetStrength() < best->GetStrength())) best = c;
  }
  return best;
}

// The limit itself is excluded, so a card equal to the one to beat is not returned.
PinochleCard* PinochleAI::LowestAbove(int suit, int strength) {
  PinochleCard* c = Weakest(suit, [&](const PinochleCard* x) { return x->GetStrength() > strength; });
  if (c) Debug("ai: trying to play the minimal card in suit %d above rank: %d\n", suit, strength);
  else Debug("ai: Couldn't find a minimal card in suit %d above rank: %d\n", suit, strength);
  return c;
}

PinochleCard* PinochleAI::LowestCounterAbove(int suit, int strength) const {
  return Weakest(suit, [&](const PinochleCard* x) { return x->IsCounter() && x->GetStrength() > strength; });
}

// The strongest card that is no counter, which lets the lead rules press with a card that gives no
// points away.
PinochleCard* PinochleAI::HighestNonCounter(int suit) const {
  PinochleCard* best = nullptr;
  if (!hand) return nullptr;
  for (PinochleCard* c : hand->Cards())
    if ((suit == 0 || c->suit == suit) && !c->IsCounter() && (!best || c->GetStrength() > best->GetStrength())) best = c;
  return best;
}

PinochleCard* PinochleAI::LowestUnkept(int suit) const {
  return Weakest(suit, [](const PinochleCard* x) { return !x->keep; });
}

PinochleCard* PinochleAI::LowestUnkeptNonTrump() const {
  const int t = m_rGame.trumpSuit;
  return Weakest(0, [t](const PinochleCard* x) { return !x->keep && x->suit != t; });
}

PinochleCard* PinochleAI::LowestUnkeptAbove(int suit, int strength) const {
  return Weakest(suit, [strength](const PinochleCard* x) { return !x->keep && x->GetStrength() > strength; });
}

PinochleCard* PinochleAI::LowestUnkeptInLongestSuit() const {
  int maxSuit = -1, most = 0;
  for (int suit = CLUBS; suit <= SPADES; ++suit)
    if (suitCount[suit] > most) {
      most = suitCount[suit];
      maxSuit = suit;
    }
  if (!ASSERT_HELD(maxSuit != -1)) return nullptr;
  return LowestUnkept(maxSuit);
}

// --- Card knowledge ---------------------------------------------------------------

int PinochleAI::CountOutOfSuit(int suit) const {
  // Counts the suit over all hands, the asking player's included. The callers compare this total
  // with the cards they can account for, their own and the shown ones, and the rest is what an
  // unseen hand may hold.
  int n = 0;
  for (int s = 0; s < m_rGame.GetNumberOfPlayers(); ++s) n += m_rGame.GetPlayer(s)->hand->CountSuit(suit);
  return n;
}

int PinochleAI::CountOutOfRank(int strength, int suit) const {
  int n = 0;
  for (int s = 0; s < m_rGame.GetNumberOfPlayers(); ++s) n += CountInHandOfRank(strength, suit, m_rGame.GetPlayer(s));
  return n;
}

const PinochleCard* PinochleAI::TopCardOut(int suit) const {
  // The highest card of the suit that is still in a hand, the player's own included, or null when
  // the suit is gone.
  const PinochleCard* best = nullptr;
  for (int s = 0; s < m_rGame.GetNumberOfPlayers(); ++s)
    for (const PinochleCard* c : m_rGame.GetPlayer(s)->hand->Cards())
      if (c->suit == suit && (!best || c->GetStrength() > best->GetStrength())) best = c;
  return best;
}

int PinochleAI::CountShownOfSuit(const PinochlePlayer* p, int suit) {
  // A card with a meldId has been laid down in a meld, so the whole table knows who holds it.
  int n = 0;
  for (const PinochleCard* c : p->hand->Cards())
    if (c->suit == suit && c->meldId != 0) ++n;
  return n;
}

int PinochleAI::CountShownOfRank(int strength, int suit, const PinochlePlayer* p) {
  int n = 0;
  for (const PinochleCard* c : p->hand->Cards())
    if (c->suit == suit && c->meldId != 0 && c->GetStrength() == strength) ++n;
  return n;
}

int PinochleAI::CountInHandOfRank(int strength, int suit, const PinochlePlayer* p) {
  int n = 0;
  for (const PinochleCard* c : p->hand->Cards())
    if (c->suit == suit && c->GetStrength() == strength) ++n;
  return n;
}

int PinochleAI::CountHidden(const PinochlePlayer* p) {
  // The cards no other player has seen. IsVoid uses this number as the weight of each hand when it
  // works out its chances.
  int shown = 0;
  for (const PinochleCard* c : p->hand->Cards())
    if (c->meldId != 0) ++shown;
  return p->hand->Count() - shown;
}

const PinochlePlayer* PinochleAI::AtPosition(int position) const {
  // Seats and positions are separate numbers, so the seats are searched. Null comes back for a
  // position nobody holds, as in a game with fewer players.
  for (int s = 0; s < 4; ++s) {
    const PinochlePlayer* p = m_rGame.GetPlayer(s);
    if (p && p->position == position && s < m_rGame.GetNumberOfPlayers()) return p;
  }
  return nullptr;
}

bool PinochleAI::OtherTwo(const PinochlePlayer* seat, const PinochlePlayer* me, const PinochlePlayer*& f,
                          const PinochlePlayer*& g) const {
  f = g = nullptr;
  // Walks round the table from me and takes the two players who are neither me nor the seat in
  // question. With me at position 0 and the seat at 2, f is position 1 and g is position 3. The
  // answer is false when two such players cannot be found.
  for (int k = 1; k <= 3; ++k) {
    const PinochlePlayer* p = AtPosition((me->position + k) % 4);
    if (!p || p == seat) continue;
    (f ? g : f) = p;
  }
  return ASSERT_HELD(g != nullptr);
}

// Judges whether a seat should be taken as having no card of a suit. Certain signs are tried
// first: a recorded void, a shown card, and a full count of the suit. What remains is an estimate
// from the sizes of the hidden hands, so true can mean only that a void is likely.
bool PinochleAI::IsVoid(const PinochlePlayer* seat, const PinochlePlayer* me, int suit) const {
  if (!ASSERT_HELD(seat && me && suit >= CLUBS && suit <= SPADES)) return false;
  if (seat->isVoid[suit]) return true;
  if (CountShownOfSuit(seat, suit) > 0) return false;
  const PinochlePlayer* f = nullptr;
  const PinochlePlayer* g = nullptr;
  if (!OtherTwo(seat, me, f, g)) return false;
  const int mine = me->hand->CountSuit(suit);
  const int out = CountOutOfSuit(suit);
  if (mine < out && f->isVoid[suit] && g->isVoid[suit]) return false;
  const int accounted = mine + CountShownOfSuit(f, suit) + CountShownOfSuit(g, suit);
  // Each card of the suit is either mine or shown by one of the other two, so nothing is left for
  // the seat.
  if (accounted == out) return true;
  const double hf = CountHidden(f), hg = CountHidden(g), hs = CountHidden(seat);
  // With a single card unaccounted for, the seat is taken as void when it hides fewer cards than
  // the other two together.
  if (accounted + 1 == out && hs < hf + hg) return true;
  // The chance that one unaccounted card is not the seat's; 0/0 is no
  // number and passes no test.
  double l = 0;
  if (f->isVoid[suit]) l = hg / (hg + hs);
  else if (g->isVoid[suit]) l = hf / (hf + hs);
  else l = (hf + hg) / (hf + hg + hs);
  const int k = out - accounted;
  // Each of the k unplaced cards must lie elsewhere, so the chance is multiplied k times. With 10,
  // 10 and 4 hidden cards l is 20 / 24, or about 0.83. Two cards give 0.69 and three 0.58, both
  // taken as void, but four give 0.48, which is not. More than four cards are not taken as void.
  if (k < 2 || k > 4) return false;
  double chance = 1;
  for (int i = 0; i < k; ++i) chance *= l;
  return chance >= 0.5;
}

// Estimates the strongest card of the suit a seat can hold, or -1 when it is taken as void.
// Callers compare it with a strength to see whether the seat can beat a card.
int PinochleAI::HighestHeld(const PinochlePlayer* seat, const PinochlePlayer* me, int suit) const {
  if (IsVoid(seat, me, suit)) return -1;
  const PinochlePlayer* a = nullptr;
  const PinochlePlayer* b = nullptr;
  if (!OtherTwo(seat, me, a, b)) return seat->cap[suit];
  const PinochleCard* top = TopCardOut(suit);
  int n = top ? top->GetStrength() : 6;
  while (n > 0 && CountOutOfRank(n, suit) ==
                      CountShownOfRank(n, suit, a) + CountShownOfRank(n, suit, b) + CountInHandOfRank(n, suit, me))
    --n;
  // The seat's cap for the suit is an upper limit, so the lower of the two numbers is the answer.
  return n < seat->cap[suit] ? n : seat->cap[suit];
}

bool PinochleAI::OpponentsOutOfSuit(const PinochlePlayer* me, int suit) const {
  const PinochlePlayer* next = me->GetNextPlayer();
  const PinochlePlayer* previous = me->GetPreviousPlayer();
  const PinochlePlayer* partner = me->GetPartner();
  if (!ASSERT_HELD(next && previous && partner)) return false;
  // Either both opponents are judged void, or my cards and the partner's shown ones already make
  // up all that are out.
  if (IsVoid(next, me, suit) && IsVoid(previous, me, suit)) return true;
  return me->hand->CountSuit(suit) + CountShownOfSuit(partner, suit) == CountOutOfSuit(suit);
}

// This is not the opposite of OpponentsOutOfSuit. It is true only when neither opponent is judged
// void and some cards are unaccounted for. When just one of them is void, both methods can answer
// false.
bool PinochleAI::OpponentsHoldSuit(const PinochlePlayer* me, int suit) const {
  const PinochlePlayer* next = me->GetNextPlayer();
  const PinochlePlayer* previous = me->GetPreviousPlayer();
  const PinochlePlayer* partner = me->GetPartner();
  if (!ASSERT_HELD(next && previous && partner)) return false;
  if (IsVoid(next, me, suit) || IsVoid(previous, me, suit)) return false;
  return me->hand->CountSuit(suit) + CountShownOfSuit(partner, suit) != CountOutOfSuit(suit);
}

// Judges whether a suit can be led without an opponent trumping it. The tests go from what the
// melds on the table prove to what is only likely, and the first that decides ends the method.
bool PinochleAI::IsSafeLead(const PinochlePlayer* me, int suit) const {
  const int t = m_rGame.trumpSuit;
  const PinochlePlayer* next = me->GetNextPlayer();
  const PinochlePlayer* previous = me->GetPreviousPlayer();
  const PinochlePlayer* partner = me->GetPartner();
  if (!ASSERT_HELD(next && previous && partner)) return false;
  if (OpponentsOutOfSuit(me, t)) return true;
  const bool nextShown = CountShownOfSuit(next, suit) > 0;
  const bool previousShown = CountShownOfSuit(previous, suit) > 0;
  // Both opponents have shown a card of the suit and so have to follow.
  if (nextShown && previousShown) return true;
  if ((IsVoid(next, me, t) && previousShown) || (IsVoid(previous, me, t) && nextShown)) return true;
  // An opponent who is judged void in the suit but may have a trump could take the trick.
  for (const PinochlePlayer* o : {next, previous})
    if (IsVoid(o, me, suit) && (CountShownOfSuit(o, t) > 0 || !IsVoid(o, me, t))) return false;
  // Just one card of the suit is unaccounted for, so at most one opponent can follow. If that one
  // has shown it, the other has none, and the lead then depends on his showing no trump. If
  // neither has shown it, the lead is refused while both may hold trumps.
  if (me->hand->CountSuit(suit) + CountShownOfSuit(partner, suit) + 1 == CountOutOfSuit(suit)) {
    if (nextShown) return CountShownOfSuit(previous, t) == 0;
    if (previousShown) return CountShownOfSuit(next, t) == 0;
    return !OpponentsHoldSuit(me, t);
  }
  return true;
}

// Tells whether the next player can be expected not to trump a trick in this suit. That holds when
// trump is led, when he has no trumps, or when he has the suit. Without the three neighbours the
// answer is true.
bool PinochleAI::NextPlayerFollows(const PinochlePlayer* me, int suit) const {
  const int t = m_rGame.trumpSuit;
  if (suit == t) return true;
  const PinochlePlayer* next = me->GetNextPlayer();
  const PinochlePlayer* previous = me->GetPreviousPlayer();
  const PinochlePlayer* partner = me->GetPartner();
  if (!ASSERT_HELD(next && previous && partner)) return true;
  if (IsVoid(next, me, t)) return true;
  // My trumps and those shown by the other two make up all that are out, so the next player has
  // none.
  if (me->hand->CountSuit(t) + CountShownOfSuit(partner, t) + CountShownOfSuit(previous, t) == CountOutOfSuit(t))
    return true;
  if (CountShownOfSuit(next, suit) > 0) return true;
  return !IsVoid(next, me, suit);
}

bool PinochleAI::IsTopRank(const PinochleCard* card) const {
  const PinochleCard* top = card ? TopCardOut(card->suit) : nullptr;
  // Ranks are compared, not cards, so another copy of the highest rank counts as top as well. Null
  // gives false, which lets callers pass the result of a search directly.
  return top && top->rank == card->rank;
}

// --- Two-hand endgame helpers ---------------------------------------------------------

bool PinochleAI::OpponentHoldsSuit(int suit, const PinochlePlayer* seat) const { return seat->hand->CountSuit(suit) > 0; }

// Looks into the opponent's actual hand in the two-hand game. The card wins when he has nothing
// higher in its suit and cannot trump it, because he has to follow, because it is a trump itself,
// or because he has no trump.
bool PinochleAI::CannotBeBeaten(const PinochleCard* card, const PinochlePlayer* seat) const {
  if (!card) return false;
  if (seat->hand->FindCardAbove(card->GetStrength(), card->suit)) return false;
  return OpponentHoldsSuit(card->suit, seat) || card->suit == m_rGame.trumpSuit ||
         !OpponentHoldsSuit(m_rGame.trumpSuit, seat);
}

// Asks whether card would win over other when other was there first. A card of another plain suit
// loses, and an equal card does not beat the first.
bool PinochleAI::Beats(const PinochleCard* card, const PinochleCard* other) const {
  const int t = m_rGame.trumpSuit;
  if (IsTrump(other, t) && !IsTrump(card, t)) return false;
  if (IsTrump(card, t) && !IsTrump(other, t)) return true;
  if (card->suit != other->suit) return false;
  return card->GetStrength() > other->GetStrength();
}

bool PinochleAI::OpponentCanOvertake(const PinochlePlayer* me, int suit) const {
  const PinochlePlayer* o = m_rGame.GetPlayer(me->seat == 0 ? 1 : 0);
  // If the opponent has the suit, the highest cards decide, and holding none of it counts as
  // overtaken. If he does not, the longer trump holding decides.
  if (OpponentHoldsSuit(suit, o)) {
    const PinochleCard* mine = me->hand->HighestInSuit(suit);
    return !mine || mine->GetStrength() < o->hand->HighestInSuit(suit)->GetStrength();
  }
  return me->hand->CountSuit(m_rGame.trumpSuit) < o->hand->CountSuit(m_rGame.trumpSuit);
}

PinochleCard* PinochleAI::LowestWhereBeatable(const PinochlePlayer* me) {
  const PinochlePlayer* o = m_rGame.GetPlayer(me->seat == 0 ? 1 : 0);
  PinochleCard* best = nullptr;
  for (int suit = CLUBS; suit <= SPADES; ++suit) {
    const PinochleCard* high = me->hand->HighestInSuit(suit);
    // Suits whose highest card would win anyway are left alone, so a winner is not spent or
    // stripped. Null means that each suit held has such a winner.
    if (!high || CannotBeBeaten(high, o)) continue;
    PinochleCard* low = me->hand->LowestInSuit(suit);
    if (!best || low->GetStrength() < best->GetStrength()) best = low;
  }
  return best;
}

// With two cards each and the stock gone, both hands are known. It looks for a lead after which
// the card kept back wins the last trick. Null means that both cards win already or that neither
// order achieves this; the caller then goes on with its general rules.
PinochleCard* PinochleAI::EndgameTwoCards(const PinochlePlayer* me) {
  const PinochlePlayer* o = m_rGame.GetPlayer(me->seat == 0 ? 1 : 0);
  PinochleCard* cardOne = me->hand->At(0);
  PinochleCard* cardTwo = me->hand->At(1);
  const PinochleCard* opponentCardOne = o ? o->hand->At(0) : nullptr;
  const PinochleCard* opponentCardTwo = o ? o->hand->At(1) : nullptr;
  if (!ASSERT_HELD(cardOne && cardTwo && opponentCardOne && opponentCardTwo)) return nullptr;
  if (CannotBeBeaten(cardOne, o) && CannotBeBeaten(cardTwo, o)) return nullptr;
  const int t = m_rGame.trumpSuit;
  const PinochleCard* o1 = opponentCardOne;
  const PinochleCard* o2 = opponentCardTwo;
  for (int first = 0; first < 2; ++first) {
    PinochleCard* x = first == 0 ? cardOne : cardTwo;
    const PinochleCard* y = first == 0 ? cardTwo : cardOne;
    const bool follows1 = o1->suit == x->suit, follows2 = o2->suit == x->suit;
    bool lead = false;
    // One of the opponent's cards is in the led suit, so he has to play it and keeps the other.
    // The card kept here must beat that other one.
    if (follows1 != follows2) {
      lead = Beats(y, follows1 ? o2 : o1);
    } else if (follows1) {
      // He can follow with either card, so the one kept must beat both.
      lead = !CannotBeBeaten(x, o) && Beats(y, o1) && Beats(y, o2);
    } else {
      const bool trump1 = IsTrump(o1, t), trump2 = IsTrump(o2, t);
      // He cannot follow. With a single trump he has to use it, and his other card is the one left
      // to beat; with two trumps either may remain.
      if (trump1 != trump2) lead = Beats(y, trump1 ? o2 : o1);
      else if (trump1) lead = Beats(y, o1) && Beats(y, o2);
    }
    if (lead) return x;
  }
  return nullptr;
}

// --- Card play ---------------------------------------------------------------------------

PinochleCard* PinochleAI::ChooseCard(PinochlePlayer* p) {
  // The entry point for playing a card. It sets up the hand, picks a card by rule or takes the
  // first legal one when the seat is switched to that, and wipes the keep marks, which are meant
  // for one choice only. The result is null only for a missing player or an empty hand.
  if (!ASSERT_HELD(p != nullptr && p->hand && p->hand->Count() > 0)) return nullptr;
  SetHand(p);
  if (hand->Count() == 1) return hand->At(0);
  PinochleCard* card = nullptr;
  if (p->seat >= 0 && p->seat < 4 && firstLegalCard[p->seat]) {
    int16_t reason = 0;
    for (PinochleCard* c : hand->Cards())
      if (!m_rGame.PlayIsRestricted() || m_rGame.IsLegalPlay(c, reason)) {
        card = c;
        break;
      }
  } else {
    card = ChooseByRule();
  }
  ClearKeepMarks();
  // A rule may come back with nothing, for instance after a failed assertion. The lowest card of
  // the hand then stands in.
  if (!card) card = hand->LowestInSuit(0);
  if (skill < 3) card = RepairIllegal(card);
  return card;
}

PinochleCard* PinochleAI::RepairIllegal(PinochleCard* card) {
  // The simple rules of the lower tiers throw their lowest trump without
  // regard to the duty to overtrump: such a card is made legal here, the
  // weakest legal card of its suit first, so a beginner never trips the
  // flow's check meant for a faulty choice.
  int16_t reason = 0;
  if (!card || !m_rGame.PlayIsRestricted() || m_rGame.IsLegalPlay(card, reason)) return card;
  const int suit = card->suit;
  // First the weakest legal card of the same suit, so the choice changes as little as possible,
  // then the weakest of any suit. If no card is legal the first choice is returned and the repair
  // is not counted.
  PinochleCard* legal = Weakest(suit, [&](const PinochleCard* c) { return m_rGame.IsLegalPlay(c, reason); });
  if (!legal) legal = Weakest(0, [&](const PinochleCard* c) { return m_rGame.IsLegalPlay(c, reason); });
  if (!legal) return card;
  ++rulesRepaired;
  Debug("ai: %s's card breaks the trick rules; playing the weakest legal card\n", m_pMe->GetPlayerName());
  return legal;
}

PinochleCard* PinochleAI::ChooseByRule() {
  PinochleGame& g = m_rGame;
  PinochlePlayer* p = m_pMe;
  skill = g.GetSkillLevel();
  const int type = g.GetGameType();
  // Place in the trick and skill make one number, so 23 is the third player at skill 3 and 2 is a
  // leader at skill 2. ReadTrick runs only for a follower, because a leader has no led suit yet.
  const int position = CountCardsInTrick();
  if (position > 0) ReadTrick(p);
  if (type == PGT_TEAMAUCTION || type == PGT_DOUBLEPACK || type == PGT_TEAMPINOCHLE) {
    const PinochlePlayer* partner = p->GetPartner();
    // A person's partner always plays its best.
    if (partner && partner != p && partner->IsHumanPlayer()) skill = 3;
    switch (position * 10 + skill) {
      case 1:
      case 2: return AceLead();
      case 3: return ExpertLead();
      case 11:
      case 12: return CheapestWin();
      case 13: return ExpertSecondSeat();
      case 21: return HighFollow(false);
      case 22: return IntermediateThirdSeat();
      case 23: return ExpertThirdSeat();
      case 31: return HighFollow(true);
      case 32:
      case 33: return FourthSeat();
      default: break;
    }
  } else if (type == PGT_FOURHANDPINOCHLE) {
    switch (position * 10 + skill) {
      case 1:
      case 2: return AceLead();
      case 3: return FourHandExpertLead();
      case 11:
      case 12: return CheapestWin();
      case 13: return FourHandExpertSecondSeat();
      case 21: return HighFollow(false);
      case 22:
      case 32:
      case 33: return CheapestWinUnlessTrumped();
      case 23: return FourHandExpertThirdSeat();
      case 31: return HighFollow(true);
      default: break;
    }
  } else if (type == PGT_TWOHANDPINOCHLE) {
    // The first twelve tricks are played with the stock. After them 100 is added, so 113 is the
    // follower at skill 3 in the endgame and 13 the same player earlier.
    const bool stock = g.GetTrickNumber() <= 12;
    switch ((stock ? 0 : 100) + position * 10 + skill) {
      case 1:
      case 11: return hand->LowestInSuit(0);
      case 2: return IntermediateStockLead();
      case 3: return ExpertStockLead();
      case 12: return IntermediateStockFollow();
      case 13: return ExpertStockFollow();
      case 101:
      case 102: return hand->HighestInSuit(0);
      case 103: return ExpertEndgameLead();
      case 111: return HighFollow(false);
      case 112:
      case 113: return EndgameFollow();
      default: break;
    }
  }
  // Reached for a game type or a skill that no case covers. The lowest card keeps the game going
  // after the assertion.
  ASSERT(0);
  return hand->LowestInSuit(0);
}

// The simple rules.

PinochleCard* PinochleAI::AceLead() {
  // The ace of trumps goes first, then any other ace. The highest card of the whole hand is enough
  // for the second test, as an ace is the highest rank. Without an ace the lowest card is led.
  PinochleCard* c = PickHighOrLow(m_rGame.trumpSuit, false);
  if (c && c->rank == ACEHIGH) return c;
  c = PickHighOrLow(0, false);
  if (c && c->rank == ACEHIGH) return c;
  return PickHighOrLow(0, true);
}

PinochleCard* PinochleAI::CheapestWin() {
  const int t = m_rGame.trumpSuit;
  // Follows with the cheapest card above the best one of the led suit, else with the lowest of
  // that suit. A player without the suit gives his lowest trump, and without trumps his lowest
  // card.
  if (ledCount > 0) {
    PinochleCard* c = LowestAbove(ledSuit, m_rGame.GetHighestInTrick(ledSuit));
    return c ? c : PickHighOrLow(ledSuit, true);
  }
  PinochleCard* c = trumpCount > 0 ? PickHighOrLow(t, true) : nullptr;
  return c ? c : PickHighOrLow(0, true);
}

PinochleCard* PinochleAI::HighFollow(bool highTrump) {
  // Following suit gives the highest card, whatever has been played. Only the choice of trump
  // depends on the flag: the fourth player passes true and gives his highest, the others their
  // lowest.
  if (ledCount > 0) return PickHighOrLow(ledSuit, false);
  PinochleCard* c = trumpCount > 0 ? PickHighOrLow(m_rGame.trumpSuit, !highTrump) : nullptr;
  return c ? c : PickHighOrLow(0, true);
}

// The partnership games' expert lead.
PinochleCard* PinochleAI::ExpertLead() {
  // Goes through numbered steps and leads with the first that fits. The early steps take certain
  // tricks, the middle ones hand the lead to the partner or draw trumps, and the last ones give
  // away as little as possible. The order is the strategy, so moving a step changes the play.
  const PinochlePlayer* p = m_pMe;
  const int t = m_rGame.trumpSuit;
  const PinochlePlayer* partner = p->GetPartner();
  const PinochlePlayer* next = p->GetNextPlayer();
  const PinochlePlayer* previous = p->GetPreviousPlayer();
  if (!ASSERT_HELD(partner && next && previous)) return nullptr;
  PinochleCard* highTrump = hand->HighestInSuit(t);
  const int trumpsOut = CountOutOfSuit(t);

  Debug("ai: 0) If you have a high trump and majority of trumps, play it\n");
  // A majority means more than half of all trumps still held: 4 of 7 passes, 3 of 7 does not. The
  // lead stops once the opponents have no trumps to lose.
  if (trumpCount * 2 > trumpsOut && IsTopRank(highTrump) && !OpponentsOutOfSuit(p, t)) return highTrump;

  Debug("ai: 1) If you have a lone high trump, play it\n");
  if (trumpCount == 1 && IsTopRank(highTrump)) {
    const int s = highTrump->GetStrength();
    // Leads the lone top trump only while another copy of it is unaccounted for. With two out and
    // one in this hand, 1 is below 2 and it is led. If the partner has shown the other, 2 is not
    // below 2 and the step is passed.
    if (CountShownOfRank(s, t, partner) + CountInHandOfRank(s, t, p) < CountOutOfRank(s, t)) return highTrump;
  }

  // The suits other than trump in a new random order.
  auto eachPlainSuit = [&](const std::function<PinochleCard*(int)>& test) -> PinochleCard* {
    // A new order is drawn at each use, so no suit is preferred from one step to the next. The
    // test returns a card to stop the walk or null to try the next suit.
    const int row = DrawSuitOrder();
    for (int j = 1; j <= 4; ++j) {
      const int suit = RandomSuitOrder(row, j);
      for (int k = 1; k < j; ++k) ASSERT(suit != RandomSuitOrder(row, k));
      if (suit == t) continue;
      if (PinochleCard* c = test(suit)) return c;
    }
    return nullptr;
  };

  Debug("ai: 2) Win with a lone non-trump ACEHIGH\n");
  if (PinochleCard* c = eachPlainSuit([&](int suit) -> PinochleCard* {
        PinochleCard* only = suitCount[suit] == 1 ? hand->HighestInSuit(suit) : nullptr;
        return only && only->rank == ACEHIGH && IsSafeLead(p, suit) ? only : nullptr;
      }))
    return c;

  Debug("ai: 2b) Win with a high non-trump\n");
  // Here the suit may be longer and the card need not be an ace. It is enough that no higher rank
  // is left in any hand.
  if (PinochleCard* c = eachPlainSuit([&](int suit) -> PinochleCard* {
        PinochleCard* high = hand->HighestInSuit(suit);
        return high && IsTopRank(high) && IsSafeLead(p, suit) ? high : nullptr;
      }))
    return c;

  Debug("ai: 3) Try to pass lead to partner\n");
  Debug("ai: ..play a non-trump suit that opponents don't have and can't trump\n");
  // Neither opponent has the suit and neither is expected to trump, so the trick stays with the
  // partnership.
  for (int suit = CLUBS; suit <= SPADES; ++suit)
    if (suit != t && suitCount[suit] > 0 && OpponentsOutOfSuit(p, suit) && IsSafeLead(p, suit))
      return hand->HighestInSuit(suit);

  Debug("ai: Play a suit that partner should win\n");
  for (int suit = CLUBS; suit <= SPADES; ++suit) {
    if (suit == t) continue;
    const PinochleCard* top = TopCardOut(suit);
    // The partner must have shown the highest card that is still out. The next tests pass over a
    // suit where my own card is of that rank or where the next player may hold one as high. The
    // card led is a counter, so the partner's trick brings points.
    if (!top || suitCount[suit] == 0 || !partner->hand->HasShownCard(top)) continue;
    if (hand->HighestInSuit(suit)->rank == top->rank) continue;
    if (HighestHeld(next, p, suit) >= top->GetStrength() || !IsSafeLead(p, suit)) continue;
    if (PinochleCard* c = LowestCounterAbove(suit, 3)) return c;
  }

  Debug("ai: Play a card/suit that your partner is void in so that he can trump\n");
  for (int suit = CLUBS; suit <= SPADES; ++suit) {
    // The partner must be judged to have trumps and to lack this suit, and the opponents must not
    // be likely to trump in.
    if (suit == t || !IsSafeLead(p, suit) || IsVoid(partner, p, t) || !IsVoid(partner, p, suit)) continue;
    PinochleCard* counter = LowestCounterAbove(suit, 3);
    // A king goes first, then a queen if that is the best card without points, and only then a
    // dearer counter.
    if (counter && counter->rank == KING) return counter;
    PinochleCard* low = HighestNonCounter(suit);
    if (low && low->rank == QUEEN) return low;
    if (counter) return counter;
  }

  Debug("ai: Play a trump suit that opponent should win, but avoid 2 for 1\n");
  // The same idea in trumps: the partner has shown the top trump and the next player cannot match
  // it. The test of trumpCount comes before highTrump is used, as highTrump is null in a hand
  // without trumps.
  if (const PinochleCard* top = TopCardOut(t); top && trumpCount > 0 && partner->hand->HasShownCard(top) &&
                                               highTrump->rank != top->rank &&
                                               HighestHeld(next, p, t) < top->GetStrength() && OpponentsHoldSuit(p, t)) {
    PinochleCard* low = HighestNonCounter(t);
    if (low && low->rank == QUEEN) return low;
    if (PinochleCard* c = LowestCounterAbove(t, 3)) return c;
  }

  // True when both opponents may hold trumps, or when they are not out of them and the partner has
  // none. Steps 4, 7 and 8 draw trumps only in this case, so as not to waste the partner's.
  const bool opponentsMayTrump = (!OpponentsOutOfSuit(p, t) && IsVoid(partner, p, t)) || OpponentsHoldSuit(p, t);
  Debug("ai: 4) Play the highest non-counter trump to force out opponents trumps\n");
  // At least half of the trumps are needed here: 3 of 6 passes. Step 7 repeats the lead without
  // this condition, after the plain suits have been tried.
  if (opponentsMayTrump && trumpCount * 2 >= trumpsOut)
    if (PinochleCard* c = HighestNonCounter(t)) return c;

  Debug("ai: 5) play the highest non-counter non-trump\n");
  if (PinochleCard* c = eachPlainSuit([&](int suit) -> PinochleCard* {
        PinochleCard* low = HighestNonCounter(suit);
        // The queen is led only if the previous player, who plays last, is not thought to hold a
        // higher card than the partner.
        return low && low->rank == QUEEN && HighestHeld(previous, p, suit) <= HighestHeld(partner, p, suit) &&
                       IsSafeLead(p, suit)
                   ? low
                   : nullptr;
      }))
    return c;

  Debug("ai: 6) Try to become void in a suit\n");
  if (PinochleCard* c = eachPlainSuit([&](int suit) -> PinochleCard* {
        PinochleCard* only = suitCount[suit] == 1 ? hand->HighestInSuit(suit) : nullptr;
        // Emptying a suit pays only with enough trumps to use later, here more than a quarter of
        // those out. Two of 7 passes, as 7 is below 8, but two of 8 does not.
        return only && !only->IsCounter() && trumpsOut < 4 * trumpCount ? only : nullptr;
      }))
    return c;

  Debug("ai: 7) Play the highest non-counter trump to force out opponents trumps\n");
  if (opponentsMayTrump)
    if (PinochleCard* c = HighestNonCounter(t)) return c;

  Debug("ai: 8) Play a winning trump, but only if opponents have trumps (avoid 2 for 1)\n");
  if (IsTopRank(highTrump) && opponentsMayTrump) return highTrump;

  Debug("ai: 9) play a low non-trump to force trumps out of opponents\n");
  {
    const int row = DrawSuitOrder();
    for (int j = 1; j <= 4; ++j) {
      const int suit = RandomSuitOrder(row, j);
      PinochleCard* low = hand->LowestInSuit(suit);
      // Here the suit has to fail the IsSafeLead test: an opponent may trump it, and a card
      // without points is a cheap way to draw that trump.
      if (low && low->suit != t && !low->IsCounter() && !IsSafeLead(p, suit)) return low;
    }
  }

  Debug("ai: 10) Instead play the lowest non-trump suit\n");
  // Null comes back when only trumps are left, and the last step then leads the lowest of them.
  if (PinochleCard* c = LowestNonTrump()) return c;

  Debug("ai: 11) else play the lowest card\n");
  return PickHighOrLow(0, true);
}

// The partnership games' following seats.

PinochleCard* PinochleAI::ExpertSecondSeat() {
  // Two players are still to come, the next opponent and then the partner. The rule wins when the
  // top card will hold, adds points when the partner is likely to win, and otherwise plays low.
  const PinochlePlayer* p = m_pMe;
  const int t = m_rGame.trumpSuit;
  const PinochlePlayer* partner = p->GetPartner();
  const PinochlePlayer* next = p->GetNextPlayer();
  const int hi = m_rGame.GetHighestInTrick(ledSuit);
  const bool nextFollows = NextPlayerFollows(p, ledSuit);
  const bool partnerVoid = IsVoid(partner, p, ledSuit);
  const bool partnerShownTrump = CountShownOfSuit(partner, t) > 0;
  // The partner should take the trick: with the top card out, or by trumping.
  auto partnerShouldWin = [&](bool checkLedNotTrump) {
    const PinochleCard* top = TopCardOut(ledSuit);
    // The first way is with the best card of the suit, which the partner has shown and the next
    // player cannot match. The second is by trumping: the partner lacks the suit, has shown a
    // trump, and the next player is expected to follow.
    const bool wins = top && top->GetStrength() > hi && NextPlayerFollows(p, top->suit) &&
                      partner->hand->HasShownCard(top) && HighestHeld(next, p, ledSuit) < top->GetStrength();
    const bool trumps = partnerVoid && (!checkLedNotTrump || ledSuit != t) && nextFollows && partnerShownTrump;
    return wins || trumps;
  };
  if (ledCount > 0) {
    if (PinochleCard* above = LowestAbove(ledSuit, hi)) {
      PinochleCard* high = PickHighOrLow(ledSuit, false);
      ASSERT(high);
      if (nextFollows && IsTopRank(high)) return high;
      // The partner can trump this trick, so the card that beats the lead may carry points.
      if (nextFollows && partnerVoid && partnerShownTrump)
        if (PinochleCard* c = LowestCounterAbove(ledSuit, hi)) return c;
      return above;
    }
    if (partnerShouldWin(true))
      if (PinochleCard* c = LowestCounterAbove(ledSuit, 3)) return c;
    return PickHighOrLow(ledSuit, true);
  }
  if (trumpCount > 0) {
    PinochleCard* high = PickHighOrLow(t, false);
    ASSERT(high);
    // The next player may trump too, so the top trump is used to keep him from going over it.
    // Otherwise the lowest trump does.
    if (!nextFollows && IsTopRank(high)) return high;
    return PickHighOrLow(t, true);
  }
  if (partnerShouldWin(false))
    if (PinochleCard* c = LowestCounterAbove(0, 3)) return c;
  return PickHighOrLow(0, true);
}

// The partner has led and one opponent is still to play. The rule turns on who is winning now and
// on whether the next player is expected to follow or to trump.
PinochleCard* PinochleAI::ExpertThirdSeat() {
  PinochleGame& g = m_rGame;
  const PinochlePlayer* p = m_pMe;
  const char* name = p->GetPlayerName();
  const int t = g.trumpSuit;
  const PinochlePlayer* partner = p->GetPartner();
  const PinochlePlayer* next = p->GetNextPlayer();
  const PinochlePlayer* w = g.GetTrickWinner();
  if (!ASSERT_HELD(w && w->cardPlayed)) return nullptr;
  const PinochleCard* wc = w->cardPlayed;
  const bool partnerWinning = w == partner;
  const bool nextFollows = NextPlayerFollows(p, ledSuit);
  if (ledCount > 0) {
    Debug("ai: %s has cards in lead suit\n", name);
    if (!partnerWinning) {
      Debug("ai: %s believes partner is losing\n", name);
      PinochleCard* above = LowestAbove(ledSuit, g.GetHighestLedValue());
      // Once the trick has been trumped a card of the led suit cannot win it, so the lowest one
      // goes even when a higher one is held.
      if (above && !g.IsTrickTrumped()) {
        PinochleCard* high = PickHighOrLow(ledSuit, false);
        ASSERT(high);
        if (IsTopRank(high) && nextFollows) return high;
        return above;
      }
      return PickHighOrLow(ledSuit, true);
    }
    Debug("ai: %s believes partner is winning\n", name);
    if (IsTopRank(wc)) {
      Debug("ai: %s: trying to throw a point to my partner\n", name);
      PinochleCard* c = LowestCounterAbove(ledSuit, 3);
      // A counter below the ace is given as soon as the next player is expected to follow. An ace
      // goes only from a plain suit with fewer than seven cards still in the hands, and only if
      // IsSafeLead holds for it.
      if (c && nextFollows &&
          (c->rank != ACEHIGH || (c->suit != t && CountOutOfSuit(c->suit) < 7 && IsSafeLead(p, c->suit))))
        return c;
      return PickHighOrLow(ledSuit, true);
    }
    PinochleCard* high = PickHighOrLow(ledSuit, false);
    ASSERT(high);
    // The partner is winning with a card that can still be beaten. The top card takes over if it
    // will hold; otherwise the cheapest higher card raises the bar for the last player.
    if (high && high->GetStrength() > wc->GetStrength() && IsTopRank(high) && nextFollows) return high;
    if (PinochleCard* c = LowestAbove(ledSuit, wc->GetStrength())) return c;
    return PickHighOrLow(ledSuit, true);
  }
  if (trumpCount > 0) {
    PinochleCard* high = hand->HighestInSuit(t);
    const bool topTrump = !nextFollows && IsTopRank(high);
    if (!partnerWinning && wc->suit == t) {
      // An opponent's trump is winning. Without a higher one the lowest trump is thrown; with one,
      // the cheapest that beats it is enough unless the last player may trump as well.
      if (!hand->FindCardAbove(wc->GetStrength(), t)) return PickHighOrLow(t, true);
      if (topTrump) return high;
      return LowestAbove(t, wc->GetStrength());
    }
    if (topTrump) return high;
    return PickHighOrLow(t, true);
  }
  if (!partnerWinning) return PickHighOrLow(0, true);
  // The last player may still beat the partner's card, so no points are added.
  if (!IsTopRank(wc) && HighestHeld(next, p, wc->suit) > wc->GetStrength()) return PickHighOrLow(0, true);
  PinochleCard* c = LowestCounterAbove(0, 3);
  return c && nextFollows ? c : PickHighOrLow(0, true);
}

// The middle tier judges by aces and by the cards on the table and does not ask what the other
// hands may hold. An ace from the partner counts as a won trick and gets a counter, though not an
// ace.
PinochleCard* PinochleAI::IntermediateThirdSeat() {
  PinochleGame& g = m_rGame;
  const int t = g.trumpSuit;
  const PinochlePlayer* w = g.GetTrickWinner();
  const PinochlePlayer* lead = g.GetPlayer(g.leader);
  if (!ASSERT_HELD(w && w->cardPlayed && lead && lead->cardPlayed)) return nullptr;
  const PinochleCard* wc = w->cardPlayed;
  const bool partnerWinning = w == m_pMe->GetPartner();
  if (ledCount > 0) {
    if (!partnerWinning) {
      PinochleCard* above = LowestAbove(ledSuit, g.GetHighestLedValue());
      return above && !g.IsTrickTrumped() ? above : PickHighOrLow(ledSuit, true);
    }
    if (wc->rank == ACEHIGH) {
      PinochleCard* c = LowestCounterAbove(ledSuit, 3);
      return c && c->rank != ACEHIGH ? c : PickHighOrLow(ledSuit, true);
    }
    PinochleCard* high = PickHighOrLow(ledSuit, false);
    if (high && high->rank == ACEHIGH) return high;
    if (PinochleCard* c = LowestAbove(ledSuit, wc->GetStrength())) return c;
    return PickHighOrLow(ledSuit, true);
  }
  if (trumpCount > 0) {
    // Going over an opponent's trump is tried only when the winning card or the led card is a
    // counter, so that the trick is worth it.
    if (!partnerWinning && wc->suit == t && (wc->IsCounter() || lead->cardPlayed->IsCounter()))
      if (PinochleCard* c = LowestAbove(t, wc->GetStrength())) return c;
    return PickHighOrLow(t, true);
  }
  if (partnerWinning && wc->rank == ACEHIGH) {
    PinochleCard* c = LowestCounterAbove(0, 3);
    if (c && c->rank != ACEHIGH) return c;
  }
  return PickHighOrLow(0, true);
}

// Nobody plays after this seat, so whatever beats the table now wins the trick. The questions
// about the next player fall away, and a winning card may as well be a counter.
PinochleCard* PinochleAI::FourthSeat() {
  PinochleGame& g = m_rGame;
  const PinochlePlayer* p = m_pMe;
  const int t = g.trumpSuit;
  const PinochlePlayer* w = g.GetTrickWinner();
  if (!ASSERT_HELD(w && w->cardPlayed)) return nullptr;
  const PinochleCard* wc = w->cardPlayed;
  const int ws = wc->GetStrength();
  const bool partnerWinning = w == p->GetPartner();
  // A counter given to the partner: an ace only when it would not lead safely
  // later or its suit is nearly gone.
  auto givenAway = [&](const PinochleCard* c) {
    return c && (c->rank != ACEHIGH || !IsSafeLead(p, c->suit) || CountOutOfSuit(c->suit) < 7);
  };
  if (ledCount > 0) {
    if (!partnerWinning) {
      // With trumps in the play, only a higher card of the led suit in an untrumped trick can win.
      // Otherwise the lowest card is enough.
      if (ledSuit == t || wc->suit == t) {
        PinochleCard* above = LowestAbove(ledSuit, g.GetHighestLedValue());
        return above && !g.IsTrickTrumped() ? above : PickHighOrLow(ledSuit, true);
      }
      // A counter that wins brings its own points home, so it is preferred to a cheaper winner
      // without points.
      if (PinochleCard* c = LowestCounterAbove(ledSuit, ws)) return c;
      if (PinochleCard* c = LowestAbove(ledSuit, ws)) return c;
      return PickHighOrLow(ledSuit, true);
    }
    if (wc->suit == t) {
      if (ledSuit == t) {
        const int v = g.GetHighestLedValue();
        // Trump was led and the partner's trump is winning. A higher trump still goes first, a
        // counter before any other, before the rule looks for points to give.
        if (PinochleCard* c = LowestCounterAbove(t, v)) return c;
        if (PinochleCard* c = LowestAbove(t, v)) return c;
      }
      PinochleCard* c = LowestCounterAbove(ledSuit, 3);
      // The ace of trumps is held back here, even where givenAway would let an ace go.
      if (givenAway(c) && !(c->rank == ACEHIGH && c->suit == t)) return c;
      return PickHighOrLow(ledSuit, true);
    }
    if (PinochleCard* c = LowestCounterAbove(ledSuit, ws)) return c;
    if (PinochleCard* c = LowestAbove(ledSuit, ws)) return c;
    PinochleCard* c = LowestCounterAbove(ledSuit, 3);
    if (givenAway(c)) return c;
    return PickHighOrLow(ledSuit, true);
  }
  if (trumpCount > 0) {
    if (wc->suit == t)
      if (PinochleCard* c = LowestAbove(t, ws)) return c;
    return PickHighOrLow(t, true);
  }
  if (partnerWinning) {
    PinochleCard* c = LowestCounterAbove(0, 3);
    if (givenAway(c)) return c;
  }
  return PickHighOrLow(0, true);
}

// The four-handed game.

PinochleCard* PinochleAI::CheapestWinUnlessTrumped() {
  // Like CheapestWin, but it takes account of a trump already on the table. In a trumped trick it
  // follows suit with the lowest card, and without the suit it looks for the cheapest trump above
  // the highest one played.
  PinochleGame& g = m_rGame;
  const int t = g.trumpSuit;
  if (ledCount > 0) {
    PinochleCard* above = g.IsTrickTrumped() ? nullptr : LowestAbove(ledSuit, g.GetHighestInTrick(ledSuit));
    return above ? above : PickHighOrLow(ledSuit, true);
  }
  if (trumpCount > 0) {
    PinochleCard* above = g.IsTrickTrumped() ? LowestAbove(t, g.GetHighestInTrick(t)) : nullptr;
    return above ? above : PickHighOrLow(t, true);
  }
  return PickHighOrLow(0, true);
}

PinochleCard* PinochleAI::FourHandExpertLead() {
  const PinochlePlayer* p = m_pMe;
  const int t = m_rGame.trumpSuit;
  // Each of the other three plays for himself here, so all of them are checked before a lead.
  const PinochlePlayer* opponents[3] = {AtPosition((p->position + 1) % 4), AtPosition((p->position + 2) % 4),
                                        AtPosition((p->position + 3) % 4)};
  if (!ASSERT_HELD(opponents[0] && opponents[1] && opponents[2])) return nullptr;
  PinochleCard* highTrump = hand->HighestInSuit(t);
  bool allVoid = true;
  for (const PinochlePlayer* o : opponents) allVoid = allVoid && IsVoid(o, p, t);
  // The top trump is led as long as at least one opponent is thought to have trumps to lose.
  if (IsTopRank(highTrump) && !allVoid) return highTrump;
  const int row = DrawSuitOrder();
  for (int j = 1; j <= 4; ++j) {
    const int suit = RandomSuitOrder(row, j);
    if (suit == t) continue;
    PinochleCard* high = hand->HighestInSuit(suit);
    if (!IsTopRank(high)) continue;
    bool nobodyTrumps = true;
    // Each opponent must either lack trumps or be expected to follow the suit. One who fails both
    // could trump the lead, and the next suit is tried.
    for (const PinochlePlayer* o : opponents) nobodyTrumps = nobodyTrumps && (IsVoid(o, p, t) || !IsVoid(o, p, suit));
    if (nobodyTrumps) return high;
  }
  if (PinochleCard* c = LowestNonTrump()) return c;
  return PickHighOrLow(0, true);
}

PinochleCard* PinochleAI::FourHandExpertSecondSeat() {
  const PinochlePlayer* p = m_pMe;
  const int t = m_rGame.trumpSuit;
  // These two are the players still to come. The leader has already played and need not be judged.
  const PinochlePlayer* a = AtPosition((p->position + 1) % 4);
  const PinochlePlayer* b = AtPosition((p->position + 2) % 4);
  if (!ASSERT_HELD(a && b)) return nullptr;
  if (ledCount > 0) {
    if (PinochleCard* above = LowestAbove(ledSuit, m_rGame.GetHighestInTrick(ledSuit))) {
      PinochleCard* high = PickHighOrLow(ledSuit, false);
      ASSERT(high);
      auto follows = [&](const PinochlePlayer* o) { return IsVoid(o, p, t) || !IsVoid(o, p, ledSuit); };
      // The top card is spent only if both remaining players are expected not to trump. Otherwise
      // the cheapest card that beats the lead is risked instead.
      if (IsTopRank(high) && follows(a) && follows(b)) return high;
      return above;
    }
    return PickHighOrLow(ledSuit, true);
  }
  if (trumpCount > 0) {
    PinochleCard* high = PickHighOrLow(t, false);
    // A later player who lacks the led suit but has trumps could go over a low one, so in that
    // case the top trump is used.
    auto overtrumps = [&](const PinochlePlayer* o) { return IsVoid(o, p, ledSuit) && !IsVoid(o, p, t); };
    if (IsTopRank(high) && (overtrumps(a) || overtrumps(b))) return high;
    return PickHighOrLow(t, true);
  }
  return PickHighOrLow(0, true);
}

PinochleCard* PinochleAI::FourHandExpertThirdSeat() {
  PinochleGame& g = m_rGame;
  const PinochlePlayer* p = m_pMe;
  const int t = g.trumpSuit;
  // Only one player is left to come, and all the estimates below concern him.
  const PinochlePlayer* n = AtPosition((p->position + 1) % 4);
  if (!ASSERT_HELD(n != nullptr)) return nullptr;
  if (ledCount > 0) {
    PinochleCard* above = g.IsTrickTrumped() ? nullptr : LowestAbove(ledSuit, g.GetHighestInTrick(ledSuit));
    if (!above) return PickHighOrLow(ledSuit, true);
    PinochleCard* high = PickHighOrLow(ledSuit, false);
    ASSERT(high);
    if (IsTopRank(high) && (IsVoid(n, p, t) || !IsVoid(n, p, ledSuit))) return high;
    return above;
  }
  if (trumpCount > 0) {
    PinochleCard* high = hand->HighestInSuit(t);
    // The last player may trump as well and this hand has the top trump, so playing it settles the
    // trick. Without that threat the cheapest sufficient trump is enough.
    const bool threat = IsVoid(n, p, ledSuit) && !IsVoid(n, p, t) && IsTopRank(high);
    PinochleCard* above = g.IsTrickTrumped() ? LowestAbove(t, g.GetHighestInTrick(t)) : nullptr;
    if (threat) return high;
    return above ? above : PickHighOrLow(t, true);
  }
  return PickHighOrLow(0, true);
}

// The two-hand game.

PinochleCard* PinochleAI::IntermediateStockLead() {
  // Throws the weakest card that no present meld needs. If all cards carry keep marks, the lowest
  // of the hand goes.
  MarkMeldsToKeep(m_pMe);
  PinochleCard* c = LowestUnkept(0);
  return c ? c : hand->LowestInSuit(0);
}

PinochleCard* PinochleAI::IntermediateStockFollow() {
  const int t = m_rGame.trumpSuit;
  MarkMeldsToKeep(m_pMe);
  const PinochleCard* led = m_rGame.GetPlayer(m_rGame.leader)->cardPlayed;
  PinochleCard* c = nullptr;
  // Tries to win with a card no meld needs: first a higher one of the led suit, then a trump. If
  // neither can be spared, the lowest card of the hand is thrown.
  if (ledCount > 0) {
    c = LowestUnkeptAbove(ledSuit, led->GetStrength());
    if (!c && trumpCount > 0) c = LowestUnkept(t);
  } else {
    c = LowestUnkept(trumpCount > 0 ? t : 0);
  }
  return c ? c : hand->LowestInSuit(0);
}

PinochleCard* PinochleAI::ExpertStockLead() {
  const int t = m_rGame.trumpSuit;
  const int trick = m_rGame.GetTrickNumber();
  const int v = MarkMeldsToKeep(m_pMe);
  if (trick == 12) {
    // The last trick with the stock: worth winning only for a meld.
    PinochleCard* high = hand->HighestInSuit(t);
    // The top trump is led only if no meld needs it and there is something to lay down after
    // winning.
    if (high && !high->keep && IsTopRank(high) && v > 0) return high;
    return hand->LowestInSuit(0);
  }
  // Cards for unfinished melds are held back up to trick 8. From trick 9 only melds that can be
  // made now are protected.
  if (trick < 9) KeepForLaterMelds(m_pMe);
  PinochleCard* c = LowestUnkeptInLongestSuit();
  // The choice from the longest suit is dropped when it is a counter, or a trump with no meld to
  // play for. The search then widens to unmarked plain cards, then to unmarked cards of any suit.
  if (!c || (c->suit == t && v == 0) || c->IsCounter()) c = LowestUnkeptNonTrump();
  if (!c) c = LowestUnkept(0);
  return c ? c : hand->LowestInSuit(0);
}

PinochleCard* PinochleAI::ExpertStockFollow() {
  const int t = m_rGame.trumpSuit;
  const int trick = m_rGame.GetTrickNumber();
  const PinochleCard* led = m_rGame.GetPlayer(m_rGame.leader)->cardPlayed;
  const int ls = led->GetStrength();
  const int v = MarkMeldsToKeep(m_pMe);
  // The marks for present melds are already set, as this call needs them.
  if (trick < 9) KeepForLaterMelds(m_pMe);
  PinochleCard* c = nullptr;
  if (v == 0 && !led->IsCounter() && trick != 12) {
    // Nothing to meld and nothing worth taking: win cheaply or throw a low card.
    c = LowestUnkeptAbove(ledSuit, ls);
    // Wins only with a plain card below the ace. If there is none, a nine or jack is thrown;
    // failing that, the choice starts again with the rules below.
    if (c && c->suit != t && c->rank != ACEHIGH) return c;
    c = LowestUnkeptNonTrump();
    if (c && (c->rank == NINE || c->rank == JACK)) return c;
    c = nullptr;
  }
  if (ledCount > 0) {
    c = LowestUnkeptAbove(ledSuit, ls);
    if (!c && trumpCount > 0 && ledSuit != t) c = LowestUnkept(t);
    // On trick 12 even a card with a keep mark may be used to win.
    if (!c && trick == 12) c = LowestAbove(ledSuit, ls);
    // Before trick 12 an ace is not spent when there is nothing to meld or when it is a trump. The
    // lowest unmarked plain card takes its place.
    if (c && c->rank == ACEHIGH && trick != 12 && (v == 0 || c->suit == t)) c = LowestUnkeptNonTrump();
  } else if (trumpCount > 0) {
    c = LowestUnkept(t);
    if (c && c->rank == ACEHIGH && (trick != 12 || v == 0)) {
      c = LowestUnkeptNonTrump();
      if (!c) c = LowestUnkept(0);
    } else if (c && (ls < 5 || v == 0)) {
      c = LowestUnkeptNonTrump();
    }
    if (!c) c = LowestUnkept(0);
  } else {
    c = LowestUnkept(0);
  }
  // The marks go before the fallback, which then picks from the whole hand: the weakest plain
  // card, or the lowest trump if there are no others.
  ClearKeepMarks();
  if (c) return c;
  if (PinochleCard* plain = Weakest(0, [t](const PinochleCard* x) { return x->suit != t; })) return plain;
  return hand->LowestInSuit(0);
}

// The stock is gone, so the opponent's hand can be read exactly. The order is the two-card ending,
// a trump he cannot beat, a plain card he cannot beat, a lead that costs him a trump, and at last
// the lowest plain card.
PinochleCard* PinochleAI::ExpertEndgameLead() {
  const PinochlePlayer* p = m_pMe;
  const int t = m_rGame.trumpSuit;
  const PinochlePlayer* o = m_rGame.GetPlayer(p->seat == 0 ? 1 : 0);
  if (!ASSERT_HELD(o != nullptr)) return nullptr;
  if (hand->Count() == 2)
    if (PinochleCard* c = EndgameTwoCards(p)) return c;
  const bool opponentTrumps = OpponentHoldsSuit(t, o);
  if (opponentTrumps) {
    PinochleCard* high = hand->HighestInSuit(t);
    // Sure trumps are led only while he still has some, which takes away his means of trumping the
    // plain winners.
    if (high && CannotBeBeaten(high, o)) return high;
  }
  int row = DrawSuitOrder();
  for (int j = 1; j <= 4; ++j) {
    const int suit = RandomSuitOrder(row, j);
    PinochleCard* high = suit == t ? nullptr : hand->HighestInSuit(suit);
    if (high && CannotBeBeaten(high, o)) return high;
  }
  row = DrawSuitOrder();
  if (opponentTrumps) {
    // A low card of a suit the opponent lacks: it must trump.
    PinochleCard* best = nullptr;
    for (int j = 1; j <= 4; ++j) {
      const int suit = RandomSuitOrder(row, j);
      if (OpponentHoldsSuit(suit, o)) continue;
      PinochleCard* low = hand->LowestInSuit(suit);
      // Cards of strength 6 or more are not offered, since he will take the trick with a trump.
      if (low && low->GetStrength() < 6 && (!best || low->GetStrength() < best->GetStrength())) best = low;
    }
    if (best) return best;
  } else {
    for (int j = 1; j <= 4; ++j) {
      const int suit = RandomSuitOrder(row, j);
      if (suit == t || OpponentHoldsSuit(suit, o)) continue;
      if (PinochleCard* low = hand->LowestInSuit(suit)) return low;
    }
  }
  PinochleCard* c = LowestNonTrump();
  if (!c) c = hand->LowestInSuit(0);
  ASSERT(c);
  return c;
}

PinochleCard* PinochleAI::EndgameFollow() {
  const PinochlePlayer* p = m_pMe;
  const int t = m_rGame.trumpSuit;
  const PinochleCard* led = m_rGame.GetPlayer(m_rGame.leader)->cardPlayed;
  if (ledCount > 0) {
    // Without a card that beats the lead the lowest of the suit goes. With one, the highest is
    // played if the opponent could still top this hand in the suit, and the cheapest winner if
    // not.
    PinochleCard* above = LowestAbove(ledSuit, led->GetStrength());
    if (!above) return PickHighOrLow(ledSuit, true);
    return OpponentCanOvertake(p, ledSuit) ? PickHighOrLow(ledSuit, false) : above;
  }
  // When the led suit is missing, the highest trump goes if the opponent could overtake this hand
  // in trumps, else the lowest.
  if (trumpCount > 0) return PickHighOrLow(t, !OpponentCanOvertake(p, t));
  // The trick cannot be won, so the discard comes from a suit without a sure winner. If all suits
  // have one, the lowest card of the hand is given up.
  PinochleCard* c = LowestWhereBeatable(p);
  return c ? c : PickHighOrLow(0, true);
}
