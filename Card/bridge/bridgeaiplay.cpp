// The play record: building it, playing cards trick by trick, the winner of
// each trick, and the score record.
#include "Card/bridge/bridgeaiplay.h"

namespace {

using Card = BridgeAICard;
using Bid = BridgeAIBid;

// The trump index: clubs 0, diamonds 1, hearts 2, spades 3, notrump 4.
const Bid::Denomination* const kTrumps[5] = {&Bid::ClubsDenomination, &Bid::DiamondsDenomination,
                                             &Bid::HeartsDenomination, &Bid::SpadesDenomination,
                                             &Bid::NotrumpDenomination};

// Screens the round before it reaches LeadIndex, which for every round but 1 reads
// m_nTrickWinners[nRound - 2]. The unset round -1 would index -3 there.
bool IsRound(int nRound) { return nRound >= 1 && nRound <= BridgeAIPlay::NUM_TRICKS; }

}  // namespace

// --- Building ------------------------------------------------------------------------

void BridgeAIPlay::SetHand(const BridgeAISeat& bsSeat, const BridgeAIHand& bhHand) {
  // The check only reports; a hand set during play is still stored. The status then drops back to
  // INITIALIZING, so StartPlay has to run again before a card can be played.
  BRIDGEAI_CHECK(GetStatus() != PLAYING);
  if (!BRIDGEAI_CHECK_AS(bsSeat.GetIndex() >= 0, "false")) return;
  m_bhHands[bsSeat.GetIndex()] = bhHand;
  SetStatus(INITIALIZING);
}

// The order matters. SetTrump and SetOpeningLead read their value back through GetTrump and
// GetTrickLead, which assert that the status is no longer INITIALIZING, so the status changes
// first.
void BridgeAIPlay::StartPlay(const BridgeAISeat& bsOpeningLead, const BridgeAIBid::Denomination& bbdTrump) {
  BRIDGEAI_CHECK(IsInitialized());
  SetStatus(INITIALIZED);
  // Winners left from an earlier play would pass for known leaders, because LeadIndex takes the
  // leader of trick n from the winner of trick n - 1. The value -1 marks them as unknown.
  for (int32_t& winner : m_nTrickWinners) winner = -1;
  SetTrump(bbdTrump);
  SetCurrentRound(1);
  SetPlaysCurrentRound(0);
  SetOpeningLead(bsOpeningLead);
}

void BridgeAIPlay::PlayCard(const BridgeAICard& bcPlay) {
  // Without a started play there is no trick and no leader to play for.
  if (!BRIDGEAI_CHECK(GetStatus() >= INITIALIZED)) return;
  // An illegal card is reported but still played, so a caller that needs a legal card has to ask
  // IsCardPlayLegal first.
  BRIDGEAI_CHECK(IsCardPlayLegal(bcPlay));
  SetStatus(PLAYING);
  // The seat to play is worked out from the leader and the number of cards in the trick, so the
  // card must go into the hand before that count advances.
  m_bhHands[HandIndex(GetCurrentPlaySeat())].PlayCard(bcPlay);
  // The count holds the cards played before this one, 0 to 3. At 0, 1 or 2 the trick stays open;
  // at 3 this is the fourth card and the trick closes below.
  if (m_nPlaysCurrentRound < 3) {
    SetPlaysCurrentRound(m_nPlaysCurrentRound + 1);
    return;
  }
  // The winner must be found before the round advances, since FindTrickWinner reads the slot of
  // m_nCurrentRound.
  const BridgeAISeat& winner = BridgeAISeat::FromIndex(FindTrickWinner());
  SetPlaysCurrentRound(0);
  if (m_nCurrentRound >= NUM_TRICKS) {
    // FINISHED comes before the winner is stored because SetTrickWinner reads it back through
    // GetTrickWinner. That accepts trick 13 only in a finished play, as the round never goes
    // beyond 13.
    SetStatus(FINISHED);
    SetTrickWinner(NUM_TRICKS, winner);
  } else {
    const int finished = m_nCurrentRound;
    // The round moves on first for the same read-back: the winner of trick 5 may be asked for only
    // once the current round is above 5.
    SetCurrentRound(finished + 1);
    SetTrickWinner(finished, winner);
  }
}

// Relies on slot n - 1 of each hand holding the card that hand played to trick n. It looks for the
// best trump first and turns to the suit led only when no trump was played.
int BridgeAIPlay::FindTrickWinner() const {
  const int slot = m_nCurrentRound - 1;
  auto bestOfSuit = [&](int suitCode) {
    // Lower rank codes are higher cards, with the two as the weakest. Starting at the two's code
    // and accepting equality lets a lone two win. Of codes 9, 2 and 5 in the suit, the card with
    // code 2 wins. Codes below 1 are passed over.
    int best = Card::TwoRank.GetCode();
    int winner = -1;
    for (int seat = 0; seat < 4; ++seat) {
      const BridgeAICard card = m_bhHands[seat].GetSlot(slot);
      if (card.GetSuitCode() == suitCode && card.GetRankCode() >= 1 && card.GetRankCode() <= best) {
        best = card.GetRankCode();
        winner = seat;
      }
    }
    return winner;
  };
  int winner = -1;
  // At notrump this search is skipped and winner stays -1, as it also does when nobody has played
  // a trump.
  if (m_nTrump >= 0 && m_nTrump <= 3) winner = bestOfSuit(kTrumps[m_nTrump]->GetSuit().GetCode());
  const int leader = LeadIndex(m_nCurrentRound);
  // An unknown leader falls back to hand 3, the same fallback as HandIndex, so the array index
  // stays within the four hands.
  const int leaderHand = leader >= 0 && leader <= 3 ? leader : 3;
  if (winner == -1) winner = bestOfSuit(m_bhHands[leaderHand].GetSlot(slot).GetSuitCode());
  // A trick without a winner can only come from cards that were not there;
  // the leader keeps the lead.
  if (!BRIDGEAI_CHECK_AS(winner != -1, "pbsTrickWinner != 0")) winner = leaderHand;
  return winner;
}

// Swaps two hands in the middle of play. Unlike SetHand it leaves the status, round and winners
// alone, so the new hands must carry the cards already played in the same slots: the led suit and
// the trick winner are read from there.
void BridgeAIPlay::ReplaceHands(const BridgeAISeat& bsSeat1, const BridgeAIHand& bhHand1,
                                const BridgeAISeat& bsSeat2, const BridgeAIHand& bhHand2) {
  BRIDGEAI_CHECK(GetStatus() == PLAYING);
  if (BRIDGEAI_CHECK_AS(bsSeat1.GetIndex() >= 0, "false")) m_bhHands[bsSeat1.GetIndex()] = bhHand1;
  if (BRIDGEAI_CHECK_AS(bsSeat2.GetIndex() >= 0, "false")) m_bhHands[bsSeat2.GetIndex()] = bhHand2;
}

// --- Setters --------------------------------------------------------------------------

void BridgeAIPlay::SetStatus(int nStatus) {
  // The setters' range checks report a bad value but do not stop it from being stored.
  // SetTrickWinner is the exception, because its round is an array index.
  BRIDGEAI_CHECK(nStatus >= FINISHED);
  BRIDGEAI_CHECK(nStatus <= PLAYING);
  m_nStatus = nStatus;
}

void BridgeAIPlay::SetCurrentRound(int nRound) {
  BRIDGEAI_CHECK(nRound>=1);
  BRIDGEAI_CHECK(nRound<=13);
  m_nCurrentRound = nRound;
}

void BridgeAIPlay::SetPlaysCurrentRound(int nPlays) {
  BRIDGEAI_CHECK(nPlays>=0);
  BRIDGEAI_CHECK(nPlays<=3);
  m_nPlaysCurrentRound = nPlays;
}

void BridgeAIPlay::SetOpeningLead(const BridgeAISeat& bsSeat) {
  m_nOpeningLead = bsSeat.GetIndex();
  // The read-back goes through GetTrickLead, so the status and the round must already be set when
  // this runs.
  BRIDGEAI_CHECK(GetTrickLead(1) == bsSeat);
}

void BridgeAIPlay::SetTrickWinner(int nRound, const BridgeAISeat& bsSeat) {
  if (!(BRIDGEAI_CHECK(nRound>=1) && BRIDGEAI_CHECK(nRound<=13))) return;
  m_nTrickWinners[nRound - 1] = bsSeat.GetIndex();
  BRIDGEAI_CHECK(GetTrickWinner(nRound) == bsSeat);
}

void BridgeAIPlay::SetTrump(const BridgeAIBid::Denomination& bbdTrump) {
  // Notrump is the default, and a matching suit overrides it. A denomination that matches none of
  // the four suits stays 4, and the check below reports it unless it is notrump.
  m_nTrump = 4;
  for (int index = 0; index < 4; ++index)
    if (bbdTrump == *kTrumps[index]) m_nTrump = index;
  BRIDGEAI_CHECK(GetTrump() == bbdTrump);
}

// --- Queries -----------------------------------------------------------------------------

bool BridgeAIPlay::IsInitialized() const {
  // Once play has started the hands are not counted again, since they lose unplayed cards with
  // every trick. A finished play gives false.
  if (m_nStatus == INITIALIZED || m_nStatus == PLAYING) return true;
  if (m_nStatus != INITIALIZING) return false;
  for (const BridgeAIHand& hand : m_bhHands)
    if (hand.CountUnplayedCards() != BridgeAIHand::SIZE) return false;
  return true;
}

bool BridgeAIPlay::IsCardPlayLegal(const BridgeAICard& bcPlay) const {
  BRIDGEAI_CHECK(GetStatus() >= INITIALIZED);
  // A card that is not in the hand is only reported; the answer below still depends on its suit
  // alone.
  BRIDGEAI_CHECK(GetHandPointer(GetCurrentPlaySeat())->ContainsCard(bcPlay));
  if (!IsRound(m_nCurrentRound) || m_nPlaysCurrentRound <= 0) return true;
  const int leader = LeadIndex(m_nCurrentRound);
  if (leader < 0 || leader > 3) return true;
  // The leader's slot for this trick is filled by now, because at least one card has been played.
  // If hearts were led, a spade is legal only when the hand has no unplayed heart.
  const int led = m_bhHands[leader].GetSlot(m_nCurrentRound - 1).GetSuitCode();
  if (bcPlay.GetSuitCode() == led) return true;
  return GetHand(GetCurrentPlaySeat()).CountUnplayedCardsInSuit(Card::Suit(led)) == 0;
}

int BridgeAIPlay::GetCurrentRound() const {
  BRIDGEAI_CHECK(GetStatus() >= INITIALIZED);
  return m_nCurrentRound;
}

int BridgeAIPlay::GetPlaysCurrentRound() const {
  BRIDGEAI_CHECK(GetStatus() >= INITIALIZED);
  return m_nPlaysCurrentRound;
}

const BridgeAISeat& BridgeAIPlay::GetCurrentPlaySeat() const {
  BRIDGEAI_CHECK(GetStatus() >= INITIALIZED);
  if (!IsRound(m_nCurrentRound)) return BridgeAISeat::FromIndex(-1);
  const int leader = LeadIndex(m_nCurrentRound);
  if (leader < 0 || leader > 3) return BridgeAISeat::FromIndex(-1);
  // Seats play in index order from the leader. With leader 2 and three cards played, (2 + 3) % 4
  // gives seat 1.
  return BridgeAISeat::FromIndex((leader + m_nPlaysCurrentRound) % 4);
}

const BridgeAISeat& BridgeAIPlay::GetTrickLead(int nRound) const {
  const bool inRange = BRIDGEAI_CHECK(nRound>=1) && BRIDGEAI_CHECK(nRound<=13);
  BRIDGEAI_CHECK(GetStatus() != INITIALIZING);
  // FINISHED is tested first so that GetCurrentRound, which asserts a started play, is not called
  // on a finished one.
  BRIDGEAI_CHECK((GetStatus() == FINISHED) || ((GetStatus() == INITIALIZED) && (nRound == 1)) ||
                 (GetCurrentRound() >= nRound));
  return BridgeAISeat::FromIndex(inRange ? LeadIndex(nRound) : -1);
}

const BridgeAISeat& BridgeAIPlay::GetTrickWinner(int nRound) const {
  const bool inRange = BRIDGEAI_CHECK(nRound>=1) && BRIDGEAI_CHECK(nRound<=13);
  BRIDGEAI_CHECK(GetStatus() != INITIALIZING);
  // Strictly greater, unlike in GetTrickLead: the current trick has a leader but no winner yet.
  BRIDGEAI_CHECK((GetStatus() == FINISHED) || (GetCurrentRound() > nRound));
  return BridgeAISeat::FromIndex(inRange ? m_nTrickWinners[nRound - 1] : -1);
}

BridgeAICard BridgeAIPlay::GetCardPlayed(int nRound, const BridgeAISeat& bsSeat) const {
  const bool inRange = BRIDGEAI_CHECK(nRound>=1) && BRIDGEAI_CHECK(nRound<=13);
  BRIDGEAI_CHECK(GetStatus() != INITIALIZING);
  BRIDGEAI_CHECK((GetStatus() == FINISHED) || (GetCurrentRound() >= nRound));
  return inRange ? GetHand(bsSeat).GetSlot(nRound - 1) : BridgeAICard();
}

int BridgeAIPlay::CountTricksWon(const BridgeAISeat& bsSeat) const {
  BRIDGEAI_CHECK(GetStatus() != INITIALIZING);
  // The round stays at 13 after the last trick, so the general formula would count only 12 tricks
  // in a finished play. Before the start it gives -1 - 1 = -2, which is raised to 0.
  int finished = m_nStatus == FINISHED ? NUM_TRICKS : m_nCurrentRound - 1;
  if (finished < 0) finished = 0;
  if (finished > NUM_TRICKS) finished = NUM_TRICKS;
  int won = 0;
  // Counts this seat's own tricks; a side's total needs a call for each partner.
  for (int t = 0; t < finished; ++t) won += m_nTrickWinners[t] == bsSeat.GetIndex() ? 1 : 0;
  return won;
}

const BridgeAIBid::Denomination& BridgeAIPlay::GetTrump() const {
  BRIDGEAI_CHECK(GetStatus() != INITIALIZING);
  if (m_nTrump >= 0 && m_nTrump <= 3) return *kTrumps[m_nTrump];
  // An unset trump of -1 is reported here and then answered as notrump.
  BRIDGEAI_CHECK(m_nTrump == 4);
  return Bid::NotrumpDenomination;
}

// --- Score --------------------------------------------------------------------------------

bool BridgeAIScore::IsVulnerable(const BridgeAIPartnership& bp) const {
  // Both partnerships are compared by name, so any other value reaches the assertion instead of
  // being taken for East-West.
  if (bp == BridgeAIPartnership::NorthSouth) return m_bNorthSouthVulnerable;
  if (bp == BridgeAIPartnership::EastWest) return m_bEastWestVulnerable;
  BRIDGEAI_CHECK_AS(false, "false");
  return false;
}

int BridgeAIScore::GetPartScore(const BridgeAIPartnership& bp) const {
  if (bp == BridgeAIPartnership::NorthSouth) return m_nNorthSouthPartScore;
  if (bp == BridgeAIPartnership::EastWest) return m_nEastWestPartScore;
  BRIDGEAI_CHECK_AS(false, "false");
  return 0;
}

void BridgeAIScore::SetVulnerable(const BridgeAIPartnership& bp, bool bVulnerable) {
  if (bp == BridgeAIPartnership::NorthSouth)
    m_bNorthSouthVulnerable = bVulnerable;
  else if (bp == BridgeAIPartnership::EastWest)
    m_bEastWestVulnerable = bVulnerable;
  else
    BRIDGEAI_CHECK_AS(false, "false");
}

void BridgeAIScore::SetPartScore(const BridgeAIPartnership& bp, int nPoints) {
  if (bp == BridgeAIPartnership::NorthSouth)
    m_nNorthSouthPartScore = nPoints;
  else if (bp == BridgeAIPartnership::EastWest)
    m_nEastWestPartScore = nPoints;
  else
    BRIDGEAI_CHECK_AS(false, "false");
}
