// The computer players' values: conversions between the named constants and
// their numbers, orderings, bags, bids, calls, contracts and seats.
#include "Card/bridge/bridgeaicore.h"

namespace {

using Card = BridgeAICard;

// The order must follow the constants' numbers, ace first, since Find subtracts the first number
// to get an index. The rank bags use the same index as their slot, so reordering would also upset
// their highest and lowest ranks.
const Card::Rank* const kRanks[13] = {&Card::AceRank,  &Card::KingRank,  &Card::QueenRank, &Card::JackRank,
                                      &Card::TenRank,  &Card::NineRank,  &Card::EightRank, &Card::SevenRank,
                                      &Card::SixRank,  &Card::FiveRank,  &Card::FourRank,  &Card::ThreeRank,
                                      &Card::TwoRank};
// Runs from notrump down to clubs. GetDenomination relies on notrump being first and the four
// suits following in the order of the suit slots.
const BridgeAIBid::Denomination* const kDenominations[5] = {
    &BridgeAIBid::NotrumpDenomination, &BridgeAIBid::SpadesDenomination, &BridgeAIBid::HeartsDenomination,
    &BridgeAIBid::DiamondsDenomination, &BridgeAIBid::ClubsDenomination};
const BridgeAIBid::OddTricks* const kOddTricks[7] = {
    &BridgeAIBid::SevenOddTricks, &BridgeAIBid::SixOddTricks, &BridgeAIBid::FiveOddTricks,
    &BridgeAIBid::FourOddTricks,  &BridgeAIBid::ThreeOddTricks, &BridgeAIBid::TwoOddTricks,
    &BridgeAIBid::OneOddTrick};

// The constant of a number in a run of constants that starts at first.
template <class T, int N>
const T* FindIn(const T* const (&table)[N], int first, int number) {
  // Maps number to table[number - first], so first itself gives entry 0 and first + N is already
  // outside. A miss is null, and callers must test for it or be sure of the range.
  return number >= first && number < first + N ? table[number - first] : nullptr;
}

// The constant found by a number, or the fallback after the assertion.
template <class T>
const T& FoundOr(const T* found, const T& fallback) {
  // Reports a missing constant and carries on with the fallback, so the functions returning
  // references have something valid to refer to.
  return BRIDGEAI_CHECK_AS(found != nullptr, "false") ? *found : fallback;
}

// The slot of a rank in a rank bag, or -1 for a number of no rank.
int RankSlot(const Card::Rank& rank) {
  // The ace is slot 0 and the two slot 12, so a smaller slot is a higher card.
  const int slot = rank.GetCode() - Card::AceRank.GetCode();
  return slot >= 0 && slot < BridgeAIRankBag::SIZE ? slot : -1;
}

}  // namespace

// --- Ranks and suits ---------------------------------------------------------------

const Card::Rank* Card::Rank::Find(int number) { return FindIn(kRanks, AceRank.GetCode(), number); }

const Card::Rank& Card::Rank::GetNextHigher() const {
  // The ace wraps round to the two. Any loop that climbs with this must stop at the ace itself, as
  // GetRelativeRank does, or it would go round for ever.
  if (*this == AceRank) return TwoRank;
  return FoundOr(Find(m_nNumber - 1), AceRank);
}

int Card::Rank::GetRelativeRank(const BridgeAIRankBag& brbPlayedCards) const {
  // Starts from the rank's own number and takes one off for each higher rank in the bag. For a
  // queen the walk tests king and ace; with the ace alone played, the result is one less than the
  // queen's own number.
  int nReturn = GetNumber();
  // Walks up to the ace; a number of no rank has nothing above it to walk.
  for (const Rank* rank = Find(m_nNumber); rank && *rank != AceRank;) {
    rank = &rank->GetNextHigher();
    if (brbPlayedCards.ContainsRank(*rank)) --nReturn;
  }
  BRIDGEAI_CHECK(nReturn >= 1);
  // Played ranks leave fewer places to fill: with three in the bag the result may not exceed 10.
  BRIDGEAI_CHECK(nReturn <= (13 - brbPlayedCards.GetCount()));
  return nReturn;
}

const Card::Suit* Card::Suit::Find(int number) { return FindIn(SUITS, SpadesSuit.GetCode(), number); }

int Card::Suit::GetSlot() const {
  const int slot = m_nNumber - SpadesSuit.GetCode();
  // A number of no suit falls into slot 3, the clubs slot, without a report, so the result can
  // index a four-element array whatever the number.
  return slot >= 0 && slot < 4 ? slot : 3;
}

const BridgeAIBid::Denomination& Card::Suit::GetDenomination() const {
  // Tested before GetSlot is used, because GetSlot would turn an unknown number into clubs and
  // hide the mistake.
  if (Find(m_nNumber) == nullptr) {
    BRIDGEAI_CHECK_AS(false, "false");
    return BridgeAIBid::NotrumpDenomination;
  }
  // Spades to clubs line up with spades to clubs of the denominations.
  return *kDenominations[1 + GetSlot()];
}

// --- Cards ------------------------------------------------------------------------------

const Card::Suit& Card::GetSuit() const {
  // Zero marks a part that was not set. After the reports an unset card reads as the ace of
  // spades, through the fallbacks here and in GetRank.
  BRIDGEAI_CHECK(m_nSuit != 0);
  BRIDGEAI_CHECK(m_nRank != 0);
  return FoundOr(Suit::Find(m_nSuit), SpadesSuit);
}

const Card::Rank& Card::GetRank() const {
  BRIDGEAI_CHECK(m_nSuit != 0);
  BRIDGEAI_CHECK(m_nRank != 0);
  return FoundOr(Rank::Find(m_nRank), AceRank);
}

bool Card::operator==(const BridgeAICard& bcRHS) const {
  BRIDGEAI_CHECK(m_nSuit != 0);
  BRIDGEAI_CHECK(m_nRank != 0);
  BRIDGEAI_CHECK(bcRHS.m_nSuit != 0);
  BRIDGEAI_CHECK(bcRHS.m_nRank != 0);
  // Unset cards are reported but still compared, so the checks do not change the answer.
  return IsSame(bcRHS);
}

// --- Rank bags ------------------------------------------------------------------------

void BridgeAIRankBag::Clear() {
  for (bool& slot : m_bCardRankBag) slot = false;
}

void BridgeAIRankBag::Fill() {
  for (bool& slot : m_bCardRankBag) slot = true;
}

BridgeAIRankBag BridgeAIRankBag::operator+(const BridgeAIRankBag& other) const {
  BridgeAIRankBag sum = *this;
  sum += other;
  return sum;
}

BridgeAIRankBag& BridgeAIRankBag::operator+=(const BridgeAIRankBag& other) {
  // A union: a rank held by both bags stays once and is not reported, unlike a repeated AddRank.
  for (int i = 0; i < SIZE; ++i) m_bCardRankBag[i] = m_bCardRankBag[i] || other.m_bCardRankBag[i];
  return *this;
}

BridgeAIRankBag& BridgeAIRankBag::operator-=(const BridgeAIRankBag& other) {
  // Ranks that this bag does not hold are passed over in silence, whereas RemoveRank reports them.
  for (int i = 0; i < SIZE; ++i)
    if (other.m_bCardRankBag[i]) m_bCardRankBag[i] = false;
  return *this;
}

void BridgeAIRankBag::AddRank(const Card::Rank& bcrAdd) {
  // A duplicate is reported and leaves the bag as it was, since its slot is already set. A number
  // of no rank is reported as well and stores nothing.
  BRIDGEAI_CHECK(!ContainsRank(bcrAdd));
  const int slot = RankSlot(bcrAdd);
  if (BRIDGEAI_CHECK_AS(slot >= 0, "false")) m_bCardRankBag[slot] = true;
}

void BridgeAIRankBag::RemoveRank(const Card::Rank& bcrRemove) {
  BRIDGEAI_CHECK(ContainsRank(bcrRemove));
  const int slot = RankSlot(bcrRemove);
  if (slot >= 0) m_bCardRankBag[slot] = false;
}

bool BridgeAIRankBag::ContainsRank(const Card::Rank& bcr) const {
  const int slot = RankSlot(bcr);
  // The slot test comes first so that a number of no rank answers false and does not index the
  // array with -1.
  return slot >= 0 && m_bCardRankBag[slot];
}

bool BridgeAIRankBag::IsEmpty() const {
  for (bool slot : m_bCardRankBag)
    if (slot) return false;
  return true;
}

int BridgeAIRankBag::GetCount() const {
  int count = 0;
  for (bool slot : m_bCardRankBag) count += slot ? 1 : 0;
  return count;
}

const Card::Rank& BridgeAIRankBag::GetHighestRank() const {
  BRIDGEAI_CHECK(!IsEmpty());
  // Scans from the ace down. The last slot is left out of the loop so that an empty bag, after the
  // assertion, still returns a rank: the two.
  for (int i = 0; i < SIZE - 1; ++i)
    if (m_bCardRankBag[i]) return *kRanks[i];
  BRIDGEAI_CHECK(m_bCardRankBag[12]);
  return *kRanks[12];
}

const Card::Rank& BridgeAIRankBag::GetLowestRank() const {
  BRIDGEAI_CHECK(!IsEmpty());
  // The mirror of GetHighestRank, scanning from the two up, so an empty bag gives the ace here.
  for (int i = SIZE - 1; i > 0; --i)
    if (m_bCardRankBag[i]) return *kRanks[i];
  BRIDGEAI_CHECK(m_bCardRankBag[0]);
  return *kRanks[0];
}

// --- Card bags ------------------------------------------------------------------------

void BridgeAICardBag::Clear() {
  for (BridgeAIRankBag& suit : m_brbSuits) suit.Clear();
}

void BridgeAICardBag::Fill() {
  for (BridgeAIRankBag& suit : m_brbSuits) suit.Fill();
}

BridgeAICardBag& BridgeAICardBag::operator+=(const BridgeAICardBag& other) {
  for (int i = 0; i < 4; ++i) m_brbSuits[i] += other.m_brbSuits[i];
  return *this;
}

BridgeAICardBag& BridgeAICardBag::operator-=(const BridgeAICardBag& other) {
  for (int i = 0; i < 4; ++i) m_brbSuits[i] -= other.m_brbSuits[i];
  return *this;
}

void BridgeAICardBag::AddCard(const BridgeAICard& bcAdd) {
  // A duplicate stops here, so the count does not grow. A hand built from a table that records a
  // card twice therefore ends up a card short of what was added.
  if (!BRIDGEAI_CHECK(!ContainsCard(bcAdd))) {
    // The rank bag reports the same duplicate; the bag stays as it is.
    BRIDGEAI_CHECK_AS(false, "!ContainsRank(bcrAdd)");
    return;
  }
  // The suit picks one of four rank bags and the rank a slot inside it, so a card is stored as a
  // single flag.
  m_brbSuits[bcAdd.GetSuit().GetSlot()].AddRank(bcAdd.GetRank());
}

bool BridgeAICardBag::ContainsCard(const BridgeAICard& bc) const {
  return m_brbSuits[bc.GetSuit().GetSlot()].ContainsRank(bc.GetRank());
}

int BridgeAICardBag::GetCount() const {
  int count = 0;
  for (const BridgeAIRankBag& suit : m_brbSuits) count += suit.GetCount();
  return count;
}

// --- Odd tricks and denominations ---------------------------------------------------

const BridgeAIBid::OddTricks* BridgeAIBidOddTricks::Find(int number) {
  return FindIn(kOddTricks, BridgeAIBid::SevenOddTricks.GetCode(), number);
}

int BridgeAIBidOddTricks::GetNumber() const {
  // The numbers fall as the tricks rise, so counting back from the one-trick constant gives 1 for
  // one odd trick and 7 for seven. A number outside the run also comes out as 7, without a report.
  const int number = BridgeAIBid::OneOddTrick.GetCode() + 1 - m_nNumber;
  return number >= 1 && number <= 6 ? number : 7;
}

const BridgeAIBid::Denomination* BridgeAIBidDenomination::Find(int number) {
  return FindIn(kDenominations, BridgeAIBid::NotrumpDenomination.GetCode(), number);
}

const Card::Suit& BridgeAIBidDenomination::GetSuit() const {
  // Notrump has no suit. Asking for it is reported, and its slot of -1 then leads to the clubs
  // fallback.
  BRIDGEAI_CHECK(*this != BridgeAIBid::NotrumpDenomination);
  const int slot = m_nNumber - BridgeAIBid::SpadesDenomination.GetCode();
  return slot >= 0 && slot < 4 ? *Card::SUITS[slot] : Card::ClubsSuit;
}

int BridgeAIBidDenomination::GetNumber() const {
  // Gives clubs 1 up to notrump 5, the same order as the game's denominations. An unknown number
  // is reported and treated as notrump.
  if (!BRIDGEAI_CHECK_AS(Find(m_nNumber) != nullptr, "false")) return 5;
  return BridgeAIBid::ClubsDenomination.GetCode() + 1 - m_nNumber;
}

// --- Bids -----------------------------------------------------------------------------

const BridgeAIBid::OddTricks& BridgeAIBid::GetOddTricks() const {
  BRIDGEAI_CHECK(m_nOddTricks != 0);
  BRIDGEAI_CHECK(m_nDenomination != 0);
  // The fallbacks here and in GetDenomination are the lowest level and strain, while FromStored
  // falls back to the highest of each.
  return FoundOr(OddTricks::Find(m_nOddTricks), OneOddTrick);
}

const BridgeAIBid::Denomination& BridgeAIBid::GetDenomination() const {
  BRIDGEAI_CHECK(m_nOddTricks != 0);
  BRIDGEAI_CHECK(m_nDenomination != 0);
  return FoundOr(Denomination::Find(m_nDenomination), ClubsDenomination);
}

bool BridgeAIBid::operator==(const BridgeAIBid& bbRHS) const {
  BRIDGEAI_CHECK(m_nOddTricks != 0);
  BRIDGEAI_CHECK(m_nDenomination != 0);
  BRIDGEAI_CHECK(bbRHS.m_nOddTricks != 0);
  BRIDGEAI_CHECK(bbRHS.m_nDenomination != 0);
  return m_nOddTricks == bbRHS.m_nOddTricks && m_nDenomination == bbRHS.m_nDenomination;
}

bool BridgeAIBid::operator>=(const BridgeAIBid& bbRHS) const {
  BRIDGEAI_CHECK(m_nOddTricks != 0);
  BRIDGEAI_CHECK(m_nDenomination != 0);
  BRIDGEAI_CHECK(bbRHS.m_nOddTricks != 0);
  BRIDGEAI_CHECK(bbRHS.m_nDenomination != 0);
  // Smaller numbers are more odd tricks and higher denominations.
  if (m_nOddTricks != bbRHS.m_nOddTricks) return m_nOddTricks < bbRHS.m_nOddTricks;
  return m_nDenomination <= bbRHS.m_nDenomination;
}

BridgeAIBid BridgeAIBid::FromStored(int oddTricks, int denomination) {
  // Each part is looked up on its own, so one bad number is replaced and the other kept. If both
  // are bad the result is seven notrump.
  const OddTricks& level = FoundOr(OddTricks::Find(oddTricks), SevenOddTricks);
  return BridgeAIBid(level, FoundOr(Denomination::Find(denomination), NotrumpDenomination));
}

// --- Calls ----------------------------------------------------------------------------

BridgeAICall::BridgeAICall(const BridgeAIBid& bb)
    : m_nType(Bid.GetCode()), m_nBidOddTricks(bb.m_nOddTricks), m_nBidDenomination(bb.m_nDenomination) {
  BRIDGEAI_CHECK(bb.m_nOddTricks != 0);
  BRIDGEAI_CHECK(bb.m_nDenomination != 0);
}

void BridgeAICall::CheckInvariant() const {
  // Zero is the type of a call that was not set. A bid must also carry both of its parts; for
  // other types they are not examined.
  BRIDGEAI_CHECK(m_nType != 0);
  BRIDGEAI_CHECK((m_nType != Bid.GetCode()) || ((m_nBidOddTricks != 0) && (m_nBidDenomination != 0)));
}

const BridgeAICall::Type& BridgeAICall::GetType() const {
  CheckInvariant();
  if (m_nType == Pass.GetCode()) return Pass;
  if (m_nType == Double.GetCode()) return Double;
  if (m_nType == Redouble.GetCode()) return Redouble;
  // Whatever is not a pass, double or redouble counts as a bid, including an unset call once
  // CheckInvariant has reported it.
  return Bid;
}

BridgeAIBid BridgeAICall::GetBid() const {
  // Asking a pass or a double for its bid is reported, and the stored parts are looked up all the
  // same. Test the type first, as FromAICall does.
  BRIDGEAI_CHECK(GetType() == Bid);
  return BridgeAIBid::FromStored(m_nBidOddTricks, m_nBidDenomination);
}

// --- Contracts ------------------------------------------------------------------------

void BridgeAIContract::Set(const Type& bct, const BridgeAIBid& bb) {
  BRIDGEAI_CHECK(bb.m_nOddTricks != 0);
  BRIDGEAI_CHECK(bb.m_nDenomination != 0);
  // Set cannot be used to return to no contract; Clear is the way back, as StartAuction does.
  BRIDGEAI_CHECK(bct != NoContract);
  m_nType = bct.GetCode();
  m_nOddTricks = bb.m_nOddTricks;
  m_nDenomination = bb.m_nDenomination;
}

const BridgeAIContract::Type& BridgeAIContract::GetType() const {
  if (m_nType == Undoubled.GetCode()) return Undoubled;
  if (m_nType == Doubled.GetCode()) return Doubled;
  if (m_nType == Redoubled.GetCode()) return Redoubled;
  BRIDGEAI_CHECK(m_nType == NoContract.GetCode());
  // Without a contract both bid parts must be zero, so a change to the type alone would be caught
  // here.
  BRIDGEAI_CHECK(m_nOddTricks == 0);
  BRIDGEAI_CHECK(m_nDenomination == 0);
  return NoContract;
}

BridgeAIBid BridgeAIContract::GetBid() const {
  BRIDGEAI_CHECK(GetType() != NoContract);
  return BridgeAIBid::FromStored(m_nOddTricks, m_nDenomination);
}

// --- Seats and partnerships -----------------------------------------------------------

const BridgeAIPartnership& BridgeAISeat::GetPartnership() const {
  // Seats alternate between the sides, so index 0 and 2 are North-South and 1 and 3 East-West.
  // GetDeclarer uses the same parity for the dealer's side.
  return GetIndex() % 2 == 0 ? BridgeAIPartnership::NorthSouth : BridgeAIPartnership::EastWest;
}

const BridgeAIPartnership& BridgeAIPartnership::GetOpponents() const {
  return *this == NorthSouth ? EastWest : NorthSouth;
}
