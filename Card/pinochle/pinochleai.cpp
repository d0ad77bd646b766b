// The meld finder and the computer player's stand-in decisions.
#include "Card/pinochle/pinochleai.h"

#include "Card/pinochle/pinochlegame.h"
#include "kivlib/platform/osutil.h"

namespace {

// The card of a meld to use: a person's selected free card first (so a
// second copy is made only from a second selection), else the first free.
PinochleCard* TakeCard(PinochlePlayer* p, int rank, int suit, int meldClass) {
  if (p->IsHumanPlayer())
    for (PinochleCard* c : p->hand->Cards())
      if (c->rank == rank && c->suit == suit && c->selected && !c->IsUsed(meldClass)) return c;
  return p->hand->HasCard(rank, suit, meldClass);
}

void Mark(PinochlePlayer* p, PinochleCard* c, int meldClass) {
  if (!ASSERT_HELD(c != nullptr)) return;
  if (p->IsHumanPlayer()) c->selected = false;
  c->meldId = p->hand->meldGroupCount;
  c->SetUsed(meldClass, true);
}

void MarkFree(PinochlePlayer* p, int rank, int suit, int meldClass) {
  Mark(p, TakeCard(p, rank, suit, meldClass), meldClass);
}

void NewGroup(PinochlePlayer* p) { ++p->hand->meldGroupCount; }

// Royal marriages, marriages, pinochles and dixes: copies one and two share
// a meld number, three and four the next.
void NewGroupForCopy(PinochlePlayer* p, int copiesMade) {
  if (copiesMade == 0 || copiesMade == 2) NewGroup(p);
}

}  // namespace

int PinochleAI::MeldNext(PinochlePlayer* p) {
  PinochleGame& g = m_rGame;
  const int trump = g.trumpSuit;
  const bool twoHand = g.IsTwoHand();
  const int before = g.ScoreMeldListForPlayer(p);
  auto gained = [&] { return g.ScoreMeldListForPlayer(p) - before; };

  // Run.
  if (p->CanMeldRun()) {
    int copies = 0;
    do {
      if (!p->AddMeld(mtRun, trump, !twoHand)) break;
      NewGroup(p);
      for (int rank : {ACEHIGH, TEN, KING, QUEEN, JACK}) MarkFree(p, rank, trump, PIN_SEQUENCE);
      ++copies;
    } while (!twoHand && p->CanMeldRun());
    return gained();
  }

  // Ace, ten and jack added to a royal marriage already melded.
  auto canRunOnMarriage = [&] {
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
    if (!p->CanMeldAround(kind[0])) continue;
    do {
      if (!p->AddMeld(kind[1], 0, !twoHand)) break;
      NewGroup(p);
      for (int suit = CLUBS; suit <= SPADES; ++suit) MarkFree(p, kind[0], suit, PIN_AROUND);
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
        const int16_t id = earlierJack->meldId;
        for (int rank : {QUEEN, JACK}) {
          PinochleCard* c = TakeCard(p, rank, rank == QUEEN ? SPADES : DIAMONDS, PIN_SPECIAL);
          Mark(p, c, PIN_SPECIAL);
          if (c) c->meldId = id;
        }
        p->melds[row].count = 2;
        return gained();
      }
    }
    int copies = 0;
    const int most = g.GetGameType() == PGT_DOUBLEPACK ? 4 : 2;
    do {
      if (!p->AddMeld(mtPinochle, 0, copies > 0 || !twoHand)) break;
      NewGroupForCopy(p, copies++);
      MarkFree(p, QUEEN, SPADES, PIN_SPECIAL);
      MarkFree(p, JACK, DIAMONDS, PIN_SPECIAL);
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
    if (suit == trump || !p->CanMeldMarriage(suit)) continue;
    int copies = 0;
    do {
      if (!p->AddMeld(mtMarriage, suit, true)) break;
      NewGroupForCopy(p, copies++);
      MarkFree(p, KING, suit, PIN_SEQUENCE);
      MarkFree(p, QUEEN, suit, PIN_SEQUENCE);
    } while (!twoHand && p->CanMeldMarriage(suit));
    return gained();
  }
  return 0;
}

int PinochleAI::MeldHand(PinochlePlayer* p) {
  if (!ASSERT_HELD(p != nullptr && p->hand)) return 0;
  p->hand->meldGroupCount = 0;
  if (m_rGame.IsAuctionGame()) {
    // Each call counts afresh: the bidding asks it again and again.
    p->ClearMelds();
    for (PinochleCard* c : p->hand->Cards()) c->ClearMeld();
  }
  p->SetSelected(true);
  int total = p->turnedDix ? 10 : 0;
  for (int points = MeldNext(p); points != 0; points = MeldNext(p)) total += points;
  ASSERT(m_rGame.ScoreMeldListForPlayer(p) == total);
  p->meldPoints = static_cast<int16_t>(m_rGame.ScoreMeldListForPlayer(p));
  p->SetSelected(false);
  return p->meldPoints;
}

int PinochleAI::ChooseBid(PinochlePlayer*) { return 0; }

int PinochleAI::ChooseTrump(PinochlePlayer* p) {
  int best = CLUBS;
  for (int suit = DIAMONDS; suit <= SPADES; ++suit)
    if (p->hand->CountSuit(suit) > p->hand->CountSuit(best)) best = suit;
  return best;
}

PinochleCard* PinochleAI::ChooseCard(PinochlePlayer* p) {
  int16_t reason = 0;
  for (PinochleCard* c : p->hand->Cards())
    if (!m_rGame.PlayIsRestricted() || m_rGame.IsLegalPlay(c, reason)) return c;
  return p->hand->At(0);
}
