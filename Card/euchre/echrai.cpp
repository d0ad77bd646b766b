/*
 * Plays a computer seat in Euchre: it bids, picks the dealer's discard and chooses each card.
 * Every choice starts by taking the acting player from the game and refreshing skill, and for
 * discards and plays also trump and the trump count, because the helpers below read those members
 * instead of taking arguments. Bidding adds up point values for trumps, side suits and the upcard
 * and compares the sum with thresholds set by skill. Play first rebuilds the picture of which
 * cards are still out, then follows rules for leading, following or being out of the suit. The
 * numeric state is mirrored in a byte image for storing, while pointers to players and cards are
 * not part of it.
 */
#include "Card/euchre/echrai.h"

#include "Card/euchre/echrgame.h"
#include "kivlib/platform/osutil.h"

namespace {

// The trump-holding values by the sum of the bits held; the rest are 0.
constexpr int kHoldingValues[][2] = {
    {28, 14},  {29, 28},  {30, 30},  {31, 50},  {44, 16},  {45, 30},  {46, 30},  {47, 50},  {49, 22},  {50, 22},
    {51, 46},  {52, 24},  {53, 46},  {54, 46},  {55, 50},  {56, 27},  {57, 46},  {58, 46},  {59, 50},  {60, 46},
    {61, 50},  {62, 50},  {63, 50},  {67, 14},  {69, 15},  {70, 16},  {71, 30},  {73, 20},  {74, 21},  {75, 30},
    {76, 22},  {77, 30},  {78, 30},  {79, 50},  {80, 16},  {81, 23},  {82, 24},  {83, 30},  {84, 25},  {85, 46},
    {86, 46},  {87, 50},  {88, 28},  {89, 46},  {90, 46},  {91, 50},  {92, 46},  {93, 50},  {94, 50},  {95, 50},
    {96, 20},  {97, 38},  {98, 38},  {99, 46},  {100, 38}, {101, 46}, {102, 46}, {103, 50}, {104, 38}, {105, 46},
    {106, 46}, {107, 50}, {108, 46}, {109, 50}, {110, 50}, {111, 50}, {112, 38}, {113, 46}, {114, 46}, {115, 50},
    {116, 46}, {117, 50}, {118, 50}, {119, 50}, {120, 46}, {121, 50}, {122, 50}, {123, 50}, {124, 50}, {125, 50},
    {126, 50},
};

// The bit of a plain rank 9 to 14 (the jack apart).
int RankBit(int rank) {
  // Jacks get no bit here because their worth depends on the suit. TrumpHoldingValue gives the
  // right bower 64 and the left bower 32, so a larger mask means higher cards at the top.
  switch (rank) {
    case 9: return 1;
    case 10: return 2;
    case QUEEN: return 4;
    case KING: return 8;
    case ACEHIGH: return 16;
    default: return 0;
  }
}

// The image's field offsets.
constexpr int IMG_TRUMP = 36, IMG_LED = 40, IMG_DISCARD_SUIT = 44, IMG_BONUS = 56, IMG_LEAD_AGAIN = 60,
              IMG_TRUMP_LED = 61, IMG_SKILL = 64, IMG_BID = 68, IMG_ALONE = 72, IMG_SECOND = 76, IMG_THIRD = 80,
              IMG_FOURTH = 84, IMG_TRUMPS = 88, IMG_SUITS = 116, IMG_VALUES = 228, IMG_NEXT = 736,
              IMG_MY_TRUMPS = 740, IMG_TRUMPS_OUT = 744, IMG_CARDS_OUT = 748;

// Stores the low byte first whatever the machine's own byte order, so an image reads the same
// everywhere. Going through unsigned keeps negative values well defined: -1 becomes four bytes of
// 255, and Get turns them back into -1.
void Put(uint8_t* image, int offset, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) image[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

int32_t Get(const uint8_t* image, int offset) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(image[offset + i]) << (8 * i);
  return static_cast<int32_t>(v);
}

}  // namespace

// Looks the mask up in the sparse table. Ace, king and queen give 16 + 8 + 4 = 28, worth 14, while
// a right bower alone (64) has no row and is worth 0, which ChooseBid treats as no bid in that
// suit.
int EuchreAI::HoldingValue(int mask) {
  for (const auto& row : kHoldingValues)
    if (row[0] == mask) return row[1];
  return 0;
}

// Prepares for a new hand. Trump becomes -1, which SuitOf and RankOf read as no trump, so jacks
// are plain cards until one is set. Skill, thresholds and card counts are left for the choosing
// methods to fill.
void EuchreAI::Reset() {
  for (int i = 0; i < 127; ++i) m_aValues[i] = HoldingValue(i);
  m_bLeadTrumpAgain = false;
  discardSuit = -1;
  for (EuchrePlayer*& player : players) player = nullptr;
  current = examined = nullptr;
  leftBower = upcard = cardToBeat = discard = nullptr;
  m_nTrump = -1;
  WriteImage();
}

// Copies the pointers as they are, so both objects then refer to the same players and cards. The
// game pointer is not copied. A new state field has to be added here as well as to the image
// methods if it must survive a store.
void EuchreAI::CopyState(const EuchreAI& other) {
  std::memcpy(image, other.image, sizeof image);
  for (int i = 0; i < 4; ++i) players[i] = other.players[i];
  current = other.current;
  leftBower = other.leftBower;
  upcard = other.upcard;
  cardToBeat = other.cardToBeat;
  discard = other.discard;
  examined = other.examined;
  discardSuit = other.discardSuit;
  m_nTrump = other.m_nTrump;
  m_nLedSuit = other.m_nLedSuit;
  m_nDealerBonus = other.m_nDealerBonus;
  m_bLeadTrumpAgain = other.m_bLeadTrumpAgain;
  m_bTrumpWasLed = other.m_bTrumpWasLed;
  m_nSkill = other.m_nSkill;
  m_nBidThreshold = other.m_nBidThreshold;
  m_nAloneThreshold = other.m_nAloneThreshold;
  m_nSecond = other.m_nSecond;
  m_nThird = other.m_nThird;
  m_nFourth = other.m_nFourth;
  std::memcpy(m_aOutstanding, other.m_aOutstanding, sizeof m_aOutstanding);
  std::memcpy(m_aValues, other.m_aValues, sizeof m_aValues);
  m_nNextSuit = other.m_nNextSuit;
  m_nMyTrumps = other.m_nMyTrumps;
  m_nTrumpsOut = other.m_nTrumpsOut;
  std::memcpy(m_aCardsOut, other.m_aCardsOut, sizeof m_aCardsOut);
}

void EuchreAI::WriteImage() {
  // Cleared first so that bytes between the fields are zero and equal states give equal images.
  std::memset(image, 0, sizeof image);
  Put(image, IMG_TRUMP, m_nTrump);
  Put(image, IMG_LED, m_nLedSuit);
  Put(image, IMG_DISCARD_SUIT, discardSuit);
  Put(image, IMG_BONUS, m_nDealerBonus);
  image[IMG_LEAD_AGAIN] = m_bLeadTrumpAgain ? 1 : 0;
  image[IMG_TRUMP_LED] = m_bTrumpWasLed ? 1 : 0;
  Put(image, IMG_SKILL, m_nSkill);
  Put(image, IMG_BID, m_nBidThreshold);
  Put(image, IMG_ALONE, m_nAloneThreshold);
  Put(image, IMG_SECOND, m_nSecond);
  Put(image, IMG_THIRD, m_nThird);
  Put(image, IMG_FOURTH, m_nFourth);
  // The trump suit's row is stored a second time at its own offset, or as zeros when there is no
  // trump. ReadImage does not need it, since the four suit rows hold the same numbers.
  for (int i = 0; i < 7; ++i) Put(image, IMG_TRUMPS + 4 * i, m_nTrump >= 0 ? m_aOutstanding[m_nTrump & 3][i] : 0);
  for (int s = 0; s < 4; ++s)
    for (int i = 0; i < 7; ++i) Put(image, IMG_SUITS + 28 * s + 4 * i, m_aOutstanding[s][i]);
  for (int i = 0; i < 127; ++i) Put(image, IMG_VALUES + 4 * i, m_aValues[i]);
  Put(image, IMG_NEXT, m_nNextSuit);
  Put(image, IMG_MY_TRUMPS, m_nMyTrumps);
  Put(image, IMG_TRUMPS_OUT, m_nTrumpsOut);
  for (int s = 0; s < 4; ++s) Put(image, IMG_CARDS_OUT + 4 * s, m_aCardsOut[s]);
}

void EuchreAI::ReadImage() {
  // An empty image (a record written before any hand) keeps the fresh table.
  bool empty = true;
  // An image from WriteImage holds the nonzero values table, so one with only zero bytes cannot
  // have come from there. In that case just the table is refilled and the other fields keep what
  // they had.
  for (uint8_t b : image) empty = empty && b == 0;
  if (empty) {
    for (int i = 0; i < 127; ++i) m_aValues[i] = HoldingValue(i);
    return;
  }
  m_nTrump = Get(image, IMG_TRUMP);
  m_nLedSuit = Get(image, IMG_LED);
  m_nDealerBonus = Get(image, IMG_BONUS);
  m_bLeadTrumpAgain = image[IMG_LEAD_AGAIN] != 0;
  m_bTrumpWasLed = image[IMG_TRUMP_LED] != 0;
  m_nSkill = Get(image, IMG_SKILL);
  m_nBidThreshold = Get(image, IMG_BID);
  m_nAloneThreshold = Get(image, IMG_ALONE);
  m_nSecond = Get(image, IMG_SECOND);
  m_nThird = Get(image, IMG_THIRD);
  m_nFourth = Get(image, IMG_FOURTH);
  for (int s = 0; s < 4; ++s)
    for (int i = 0; i < 7; ++i) m_aOutstanding[s][i] = Get(image, IMG_SUITS + 28 * s + 4 * i);
  // The table is the program's own: a record cannot change it.
  for (int i = 0; i < 127; ++i) m_aValues[i] = HoldingValue(i);
  m_nNextSuit = Get(image, IMG_NEXT);
  m_nMyTrumps = Get(image, IMG_MY_TRUMPS);
  m_nTrumpsOut = Get(image, IMG_TRUMPS_OUT);
  for (int s = 0; s < 4; ++s) m_aCardsOut[s] = Get(image, IMG_CARDS_OUT + 4 * s);
}

// The order must be that of the trick, leader first: IsSafeFromUpcard takes the first one to three
// entries as the seats that have already played, and the following rules treat players[3] as the
// last to play. The left bower and upcard are kept as pointers only.
void EuchreAI::StartPlay(EuchrePlayer* const order[4], EuchreCard* left, EuchreCard* up, int trump) {
  for (int i = 0; i < 4; ++i) players[i] = order[i];
  current = order[0];
  leftBower = left;
  upcard = up;
  m_nTrump = trump;
  m_nNextSuit = NextSuitOf(trump);
  WriteImage();
}

// ---------------------------------------------------------------------------
// Who is who.

EuchreHand* EuchreAI::Hand() const { return current ? current->GetHand() : nullptr; }
EuchrePlayer* EuchreAI::Partner() const { return current ? current->GetPartner() : nullptr; }
EuchrePlayer* EuchreAI::LeftOpponent() const { return current ? current->GetNextPlayer() : nullptr; }
// Found through the partner because the seat after the partner is the opponent on the other side.
// With no partner the result is null, which IsVoid accepts as not void.
EuchrePlayer* EuchreAI::RightOpponent() const {
  EuchrePlayer* partner = Partner();
  return partner ? partner->GetNextPlayer() : nullptr;
}
// Settles ties between equal cards with even odds.
bool EuchreAI::Chance() { return m_pGame->Hooks().Random(2) == 1; }

bool EuchreAI::IsVoid(const EuchrePlayer* player, int suit) const { return player && player->IsVoid(suit); }

// ---------------------------------------------------------------------------
// Bidding.

uint8_t EuchreAI::ChooseBid(EuchreCard* up, bool* alone) {
  bool goAlone = false;
  // Returns pass, order up, or in the second round the number of the suit to name. The hand's
  // value is compared with a threshold that falls as skill rises, so stronger players bid on less.
  current = examined = m_pGame->GetCurrentPlayer();
  EuchreHand* hand = Hand();
  if (!current || !hand) return EUCHRE_AI_PASS;
  m_nSkill = current->GetSkill();
  const bool partnerHuman = Partner() && Partner()->IsHuman();
  switch (m_nSkill) {
    case 1: m_nBidThreshold = 28, m_nAloneThreshold = 60; break;
    case 2: m_nBidThreshold = 23, m_nAloneThreshold = 50; break;
    // With a human partner the highest level needs 41 and not 39 to go alone, so it leaves the
    // person out of the hand less often.
    default: m_nBidThreshold = 20, m_nAloneThreshold = partnerHuman ? 41 : 39; break;
  }
  // When the left opponent leads by four points or more, say 6 to 2, a skilled player bids more
  // boldly. This replaces the thresholds above, including the allowance for a human partner.
  if (m_nSkill >= 3 && LeftOpponent() && LeftOpponent()->GetScore() >= current->GetScore() + 4)
    m_nBidThreshold = 18, m_nAloneThreshold = 38;
  const bool dealer = current == m_pGame->GetDealer();
  const int round = m_pGame->GetBiddingRound();
  // Must come after the other thresholds. The value 1 also serves as a mark further down: it tells
  // the second round that passing is not allowed and that StuckDealerSuit has to name something.
  if (m_pGame->IsStickTheDealer() && round == 2 && dealer) m_nBidThreshold = 1;
  m_nDealerBonus = 0;
  const bool nearTheEnd = m_pGame->GetPointsNeededToWin() - current->GetScore() <= 2;
  uint8_t bid = EUCHRE_AI_PASS;
  EuchreCard* turned = up ? up : m_pGame->GetUpcard();
  if (round == 1) {
    const int suit = turned ? turned->GetSuit() : 0;
    const int rank = turned ? turned->GetRank() : 0;
    // The holding value comes first because for a dealer it also sets m_nDealerBonus, which is
    // added below. A zero holding makes the whole value zero, however good the side suits are.
    // Example: ace, king and queen of the suit (14), a lone side ace (7) and the partner dealing
    // with a ten turned up (4) make 25, enough at skill 2 (23) but not at skill 1 (28).
    const int e = TrumpHoldingValue(suit, rank, false);
    const int f = SideSuitsValue(suit, 0);
    const int g = UpcardValue(rank);
    int value = e == 0 ? 0 : e + f + g;
    // Going alone is judged on the player's own cards, without the upcard's value or the dealer's
    // bonus. With two points or fewer to win it is ruled out, and the bonus is then added as for
    // an ordinary bid.
    if (e + f >= m_nAloneThreshold && !nearTheEnd)
      goAlone = true;
    else if (e != 0)
      value += m_nDealerBonus;
    // Kept with the hand because CannotFollow reads it later, when a declarer decides whether to
    // trump over the partner.
    hand->SetEvaluation(value);
    if (value >= m_nBidThreshold) bid = static_cast<uint8_t>(EUCHRE_ORDER_UP);
  } else {
    const int down = turned ? turned->GetSuit() : -1;
    const int downRank = turned ? turned->GetRank() : 0;
    // A king or ace turned down is out of play. SideSuitValue compares this rank with 14 only, so
    // it is the ace that raises the worth of kings.
    const int d = m_nSkill >= 2 && (downRank == KING || downRank == ACEHIGH) ? downRank : 0;
    int best = -1, bestValue = 0;
    for (int suit = 0; suit < 4; ++suit) {
      if (suit == down) continue;
      // When a jack was turned down, the other suit of its colour has lost its left bower, so the
      // remaining cards below the right bower each move up a place.
      const bool shift = m_nSkill >= 2 && downRank == JACK && turned && ColorOfSuit(turned->GetSuit()) == ColorOfSuit(suit);
      const int v = TrumpHoldingValue(suit, 0, shift);
      const int value = v == 0 ? 0 : v + SideSuitsValue(suit, d);
      // The strict comparison keeps the lower suit number on a tie and leaves best at -1 when no
      // suit is worth anything.
      if (value > bestValue) best = suit, bestValue = value;
    }
    if (bestValue >= m_nAloneThreshold && !nearTheEnd) goAlone = true;
    hand->SetEvaluation(bestValue);
    if (best >= 0 && bestValue >= m_nBidThreshold)
      bid = static_cast<uint8_t>(best);
    else if (m_nBidThreshold == 1)
      bid = static_cast<uint8_t>(StuckDealerSuit(down));
  }
  // A pass cannot carry the wish to play alone, which may have been set above before the threshold
  // was checked.
  if (bid == EUCHRE_AI_PASS) goAlone = false;
  if (alone) *alone = goAlone;
  WriteImage();
  return bid;
}

int EuchreAI::TrumpHoldingValue(int suit, int upcardRank, bool shift) {
  EuchreHand* hand = Hand();
  const int next = NextSuitOf(suit);
  // One bit for each trump held: 1 to 16 for nine, ten, queen, king and ace, 32 for the left bower
  // and 64 for the right.
  int mask = 0;
  auto add = [&](int rank, int cardSuit) {
    if (rank == JACK) {
      if (cardSuit == suit) mask |= 64;
      if (cardSuit == next) mask |= 32;
    } else if (cardSuit == suit) {
      mask |= RankBit(rank);
    }
  };
  for (int i = 0; i < hand->Size(); ++i) add(hand->At(i)->GetRank(), hand->At(i)->GetSuit());
  const bool dealer = current == m_pGame->GetDealer();
  // The dealer would pick the upcard up, so it is valued as if already in hand. Callers pass rank
  // 0 when there is no card to add.
  if (upcardRank != 0 && dealer) add(upcardRank, suit);
  // Moves the plain trumps up one bit and drops the left bower's own bit, since that card was
  // turned down. Right bower, ace and king go from 88 to 112, so their value rises from 28 to 38.
  if (shift) mask = ((mask & 31) << 1) | (mask & 64);
  if (dealer) {
    m_nDealerBonus = 2;
    int side = 0;
    for (int i = 0; i < hand->Size(); ++i) {
      const EuchreCard* card = hand->At(i);
      if (card->GetSuit() == suit || (card->GetRank() == JACK && card->GetSuit() == next)) continue;
      if (card->GetRank() == KING) side += 1;
      if (card->GetRank() == ACEHIGH) side += 2;
    }
    // Strong means both bowers (96 and up), or one bower with ace and king: 32 + 16 + 8 = 56 for
    // the left, 64 + 16 + 8 = 88 for the right. The bonus then grows from 2 to 5 if the side cards
    // hold at least one ace or two kings.
    const bool strong = mask >= 96 || (mask >= 56 && mask <= 63) || (mask >= 88 && mask <= 95);
    if (strong && side > 1) m_nDealerBonus = 5;
  }
  // The table covers masks 0 to 126. A five-card hand plus the upcard sets at most six of the
  // seven bits, and the largest such mask is 126.
  return mask >= 0 && mask < 127 ? m_aValues[mask] : 0;
}

int EuchreAI::SideSuitsValue(int trump, int d) {
  int sum = 0;
  for (int s = 0; s < 4; ++s)
    if (s != trump) sum += SideSuitValue(s, trump, d);
  return sum;
}

// Rates one side suit by its length and top card. Short suits count, because they win early or can
// soon be trumped; none or more than two cards are worth 0. A lone king is worth 5, or 7 once the
// ace has been turned down. An ace with one other card is worth 6, but 13 beside exactly three
// trumps.
int EuchreAI::SideSuitValue(int suit, int trump, int d) {
  EuchreHand* hand = Hand();
  const int next = NextSuitOf(trump);
  int count = 0, top = 0, t = 0;
  for (int i = 0; i < hand->Size(); ++i) {
    const EuchreCard* card = hand->At(i);
    // The left bower is counted as a trump and skipped as a card of its printed suit.
    if (card->GetSuit() == trump || (card->GetRank() == JACK && card->GetSuit() == next)) ++t;
    if (card->GetSuit() != suit || (suit == next && card->GetRank() == JACK)) continue;
    ++count;
    if (card->GetRank() > top) top = card->GetRank();
  }
  if (count == 1) {
    if (top == ACEHIGH) return 7;
    if (top == KING) return d == 14 ? 7 : 5;
    if (top == QUEEN) return d == 14 ? 5 : 2;
    return 0;
  }
  if (count == 2) {
    if (top == KING) return d < 14 ? 4 : (t == 3 ? 13 : 6);
    if (top == ACEHIGH) return t == 3 ? 13 : 6;
  }
  return 0;
}

int EuchreAI::UpcardValue(int rank) {
  EuchrePlayer* dealer = m_pGame->GetDealer();
  // The dealer's own gain is already in the holding value, so it is not counted twice.
  if (!dealer || dealer == current) return 0;
  int value = 0;
  switch (rank) {
    case 9: value = 3; break;
    case 10: value = 4; break;
    case QUEEN: value = 5; break;
    case KING: value = 6; break;
    case ACEHIGH: value = 7; break;
    case JACK: value = 12; break;
    default: break;
  }
  // The dealer at self's right picks the card up just after self.
  if (rank != JACK && dealer->GetNextPlayer() == current) value -= 1;
  // The card helps when the partner picks it up and hurts when an opponent does. A queen is worth
  // 5 to the partner's side, but -4 when the dealer sits at the right; a jack there stays at the
  // full -12.
  return dealer == Partner() ? value : -value;
}

// Names a suit when the dealer may not pass and no suit reached a value above zero. Each matching
// card makes the weight 4w + 200 plus the card's own value, so length outweighs rank: a single
// card gives at most 206, while a nine followed by an ace gives 201 and then 1009.
int EuchreAI::StuckDealerSuit(int turnedDown) {
  EuchreHand* hand = Hand();
  static constexpr int kValues[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 6, 3, 4, 5};
  int best = 0, bestWeight = 0;
  for (int suit = 0; suit < 4; ++suit) {
    if (suit == turnedDown) continue;
    int w = 0;
    for (int i = 0; i < hand->Size(); ++i) {
      const EuchreCard* card = hand->At(i);
      const bool own = card->GetSuit() == suit;
      const bool sameColourJack = card->GetRank() == JACK && ColorOfSuit(card->GetSuit()) == ColorOfSuit(suit);
      if (!own && !sameColourJack) continue;
      w = w * 2 + 100;
      // A jack of the same colour counts 6, the same as the suit's own jack and more than any
      // other rank.
      w = w * 2 + (own ? kValues[card->GetRank() & 15] : 6);
    }
    if (w > bestWeight) best = suit, bestWeight = w;
  }
  return best;
}

// ---------------------------------------------------------------------------
// The dealer's discard.

int EuchreAI::ChooseDiscard() {
  // Returns a position in the dealer's hand, which at this point includes the card picked up.
  // Trump and next suit must be set before CountTrumps, which needs both to place the left bower.
  current = examined = m_pGame->GetDealer();
  EuchreHand* hand = Hand();
  if (!hand || hand->Size() == 0) return 0;
  m_nSkill = current->GetSkill();
  m_nTrump = m_pGame->GetTrump();
  m_nNextSuit = NextSuitOf(m_nTrump);
  m_nMyTrumps = CountTrumps();
  EuchreCard* choice = nullptr;
  // With six trumps there is nothing else to give up, so the lowest trump goes.
  if (m_nMyTrumps == 6) {
    choice = LowestOfSuit(m_nTrump);
  } else if (m_nMyTrumps >= 4 || m_nSkill == 1) {
    choice = LowestNonTrump();
  } else {
    // With few trumps, throwing a lone card below the king empties a suit that can then be
    // trumped. With a single trump at skill 3 even a lone king goes, but not an ace.
    EuchreCard* s = LowestSingleton();
    if (s && s->GetRank() < KING) {
      choice = s;
    } else if (m_nMyTrumps == 1 && m_nSkill == 3) {
      EuchreCard* single = LowestSingleton();
      choice = single && single->GetRank() < ACEHIGH ? single : LowestNonTrump();
    } else {
      choice = LowestNonTrump();
    }
  }
  WriteImage();
  const int index = choice ? hand->IndexOf(choice) : -1;
  return index >= 0 ? index : 0;
}

// ---------------------------------------------------------------------------
// The hand's picture.

bool EuchreAI::IsTrump(const EuchreCard* card) const { return card && SuitOf(card) == m_nTrump; }

// The left bower belongs to trump, so with hearts as trump the jack of diamonds is reported as a
// heart. Code that compares suits for following or counting has to use this and not the printed
// suit.
int EuchreAI::SuitOf(const EuchreCard* card) const {
  if (!card) return -1;
  if (card->GetRank() == JACK && card->GetSuit() == m_nNextSuit && m_nTrump >= 0) return m_nTrump;
  return card->GetSuit();
}

// Puts the right bower at 16 and the left at 15, above the ace at 14, so trumps can be compared by
// number. These are also the ranks kept in m_aOutstanding.
int EuchreAI::RankOf(const EuchreCard* card) const {
  if (!card) return 0;
  if (card->GetRank() == JACK && m_nTrump >= 0) {
    if (card->GetSuit() == m_nTrump) return 16;
    if (card->GetSuit() == m_nNextSuit) return 15;
  }
  return card->GetRank();
}

int EuchreAI::CountSuit(int suit) {
  EuchreHand* hand = Hand();
  int n = 0;
  for (int i = 0; i < hand->Size(); ++i) n += SuitOf(hand->At(i)) == suit;
  return n;
}

int EuchreAI::CountTrumps() { return CountSuit(m_nTrump); }

// Tells whether a card is known to be gone: played earlier, lying in the current trick, or thrown
// away by this player as dealer. Cards in the player's own hand do not count as gone. For ranks 15
// and 16 the suit argument is ignored, since each names a single jack.
bool EuchreAI::IsAccountedFor(int rank, int suit) {
  auto matches = [&](const EuchreCard* card) {
    if (!card) return false;
    if (rank == 16) return card->GetRank() == JACK && card->GetSuit() == m_nTrump;
    if (rank == 15) return card->GetRank() == JACK && card->GetSuit() == m_nNextSuit;
    return card->GetRank() == rank && card->GetSuit() == suit;
  };
  for (const EuchreCard* card : m_pGame->PlayedCards())
    if (matches(card)) return true;
  EuchreTrick* trick = m_pGame->GetTrick();
  for (int i = 0; trick && i < trick->Size(); ++i)
    if (matches(trick->At(i))) return true;
  if (m_pGame->GetBiddingRound() == 1 && current == m_pGame->GetDealer() && matches(discard)) return true;
  return false;
}

// Lists the ranks still in play from high to low, padded with zeros to seven. The player's own
// cards are included, so holding the first entry means holding the best card left. Once the ace of
// a plain suit is gone the row reads 13, 12, 11, 10, 9, 0, 0.
void EuchreAI::UpdateOutstanding(int suit) {
  int* list = m_aOutstanding[suit & 3];
  int n = 0;
  if (suit == m_nTrump) {
    for (int rank : {16, 15, 14, 13, 12, 10, 9})
      if (!IsAccountedFor(rank, suit)) list[n++] = rank;
  } else {
    for (int rank : {14, 13, 12, 11, 10, 9}) {
      // This jack is listed under trump as 15, so the next suit has only five cards.
      if (rank == JACK && suit == m_nNextSuit) continue;
      if (!IsAccountedFor(rank, suit)) list[n++] = rank;
    }
  }
  while (n < 7) list[n++] = 0;
}

// Counts cards the player can place without having seen them played: the own hand, an upcard
// turned down in round one, the dealer's own discard, and for the dealer's partner the upcard that
// the dealer picked up and still holds.
int EuchreAI::CountKnown(int suit) {
  int n = CountSuit(suit);
  EuchreCard* turned = m_pGame->GetUpcard();
  EuchrePlayer* dealer = m_pGame->GetDealer();
  if (m_pGame->GetBiddingRound() >= 2) {
    if (turned && SuitOf(turned) == suit) ++n;
  } else {
    if (current == dealer && suit == discardSuit) ++n;
    if (dealer && current == dealer->GetPartner() && turned && SuitOf(turned) == suit &&
        !IsAccountedFor(RankOf(turned), turned->GetSuit()))
      ++n;
  }
  return n;
}

// Works out how many cards of each suit are in unknown places, leaving out the own hand, unlike
// m_aOutstanding. With three trumps played and three in hand, 7 - 6 leaves one out. When none are
// left both opponents are marked void, which IsVoid reports from then on; the partner is not
// marked.
void EuchreAI::CountSuits() {
  EuchreTrick* trick = m_pGame->GetTrick();
  for (int suit = 0; suit < 4; ++suit) {
    int n = 0;
    for (const EuchreCard* card : m_pGame->PlayedCards()) n += SuitOf(card) == suit;
    for (int i = 0; trick && i < trick->Size(); ++i) n += SuitOf(trick->At(i)) == suit;
    n += CountKnown(suit);
    // Trump has seven cards because it gains the left bower, and the next suit has five because it
    // loses it.
    const int total = suit == m_nTrump ? 7 : suit == m_nNextSuit ? 5 : 6;
    const int out = total - n;
    m_aCardsOut[suit] = out < 0 ? 0 : out;
    if (suit == m_nTrump) m_nTrumpsOut = m_aCardsOut[suit];
    if (n >= total) {
      if (EuchrePlayer* left = LeftOpponent()) left->MarkVoid(suit);
      if (EuchrePlayer* right = RightOpponent()) right->MarkVoid(suit);
    }
  }
}

bool EuchreAI::WasLed(int suit) { return LastLeaderOfSuit(suit) != nullptr; }

// Null means the suit has not been led, which is what WasLed relies on; a suit outside 0 to 3
// gives the same answer.
EuchrePlayer* EuchreAI::LastLeaderOfSuit(int suit) {
  EuchreTrick* trick = m_pGame->GetTrick();
  return trick && suit >= 0 && suit < 4 ? trick->lastLeader[suit] : nullptr;
}

// ---------------------------------------------------------------------------
// Card helpers.

EuchreCard* EuchreAI::HighestOfSuit(int suit, const EuchreCard* except) {
  // The exception lets a caller ask what would remain after playing a given card. Null means no
  // other card of the suit is held.
  EuchreHand* hand = Hand();
  EuchreCard* best = nullptr;
  for (int i = 0; i < hand->Size(); ++i) {
    EuchreCard* card = hand->At(i);
    if (card == except || SuitOf(card) != suit) continue;
    if (!best || RankOf(card) > RankOf(best)) best = card;
  }
  return best;
}

EuchreCard* EuchreAI::LowestOfSuit(int suit) {
  EuchreHand* hand = Hand();
  EuchreCard* best = nullptr;
  for (int i = 0; i < hand->Size(); ++i) {
    EuchreCard* card = hand->At(i);
    if (SuitOf(card) != suit) continue;
    if (!best || RankOf(card) < RankOf(best)) best = card;
  }
  return best;
}

EuchreCard* EuchreAI::LowestNonTrump() {
  EuchreHand* hand = Hand();
  EuchreCard* best = nullptr;
  for (int i = 0; i < hand->Size(); ++i) {
    EuchreCard* card = hand->At(i);
    if (IsTrump(card)) continue;
    // Cards of equal rank are decided by a coin toss at each meeting, so a later card is favoured
    // among three. The result is null when the hand is all trumps.
    if (!best || RankOf(card) < RankOf(best) || (RankOf(card) == RankOf(best) && Chance())) best = card;
  }
  return best;
}

EuchreCard* EuchreAI::HighestNonTrump() {
  EuchreHand* hand = Hand();
  EuchreCard* best = nullptr;
  for (int i = 0; i < hand->Size(); ++i) {
    EuchreCard* card = hand->At(i);
    if (IsTrump(card)) continue;
    if (!best || RankOf(card) > RankOf(best) || (RankOf(card) == RankOf(best) && Chance())) best = card;
  }
  return best;
}

EuchreCard* EuchreAI::LowestSingleton() {
  EuchreCard* best = nullptr;
  for (int suit = 0; suit < 4; ++suit) {
    if (suit == m_nTrump || CountSuit(suit) != 1) continue;
    // The suit holds exactly one card here, so the highest is also the only one and cannot be
    // null.
    EuchreCard* card = HighestOfSuit(suit);
    if (!best || RankOf(card) < RankOf(best) || (RankOf(card) == RankOf(best) && Chance())) best = card;
  }
  return best;
}

// With topOnly set, it returns the first lone card that is the best left in its suit, in suit
// order. Otherwise it returns the highest lone card, with ties tossed. Trump is left out in both
// cases.
EuchreCard* EuchreAI::FindSingleton(bool topOnly) {
  EuchreCard* best = nullptr;
  for (int suit = 0; suit < 4; ++suit) {
    if (suit == m_nTrump || CountSuit(suit) != 1) continue;
    EuchreCard* card = HighestOfSuit(suit);
    if (topOnly) {
      if (RankOf(card) == TopOutstanding(suit)) return card;
      continue;
    }
    if (!best || RankOf(card) > RankOf(best) || (RankOf(card) == RankOf(best) && Chance())) best = card;
  }
  return best;
}

// The place counts from 1, so HoldsOutstanding(1, suit) asks for the best card left. After the ace
// has gone, a held king is place 1. A zero entry means the suit has fewer cards left than that.
EuchreCard* EuchreAI::HoldsOutstanding(int i, int suit) {
  if (i < 1 || i > 7 || suit < 0 || suit > 3) return nullptr;
  const int rank = m_aOutstanding[suit][i - 1];
  if (rank == 0) return nullptr;
  EuchreHand* hand = Hand();
  for (int k = 0; k < hand->Size(); ++k)
    if (SuitOf(hand->At(k)) == suit && RankOf(hand->At(k)) == rank) return hand->At(k);
  return nullptr;
}

// The count includes higher cards in the player's own hand, because m_aOutstanding does.
// CannotFollow depends on this.
int EuchreAI::CountHigherOutstanding(const EuchreCard* card) {
  if (!card) return 0;
  const int suit = SuitOf(card);
  int n = 0;
  for (int rank : m_aOutstanding[suit & 3])
    if (rank > RankOf(card)) ++n;
  return n;
}

EuchreCard* EuchreAI::LowestWinner(int suit, int value) {
  if (suit < 0 || suit > 3) return nullptr;
  EuchreCard* found = nullptr;
  // Walks down from the top and keeps overwriting, so the last card found is the cheapest that
  // still beats the value. Against a ten, a hand with ace and queen gives the queen.
  for (int i = 0; i < 7 && m_aOutstanding[suit][i] > value; ++i)
    if (EuchreCard* card = HoldsOutstanding(i + 1, suit)) found = card;
  return found;
}

// ---------------------------------------------------------------------------
// Play.

int EuchreAI::ChoosePlay() {
  current = examined = m_pGame->GetCurrentPlayer();
  EuchreHand* hand = Hand();
  EuchreTrick* trick = m_pGame->GetTrick();
  if (!hand || !trick || hand->Size() == 0) return 0;
  m_nSkill = current->GetSkill();
  const int size = trick->Size();
  // These three say how many players have already acted. When leading, all are zero.
  m_nSecond = size == 1;
  m_nThird = size == 2;
  m_nFourth = size == 3;
  m_nTrump = m_pGame->GetTrump();
  // The order of these steps matters: the next suit decides where the left bower belongs, the
  // trump count and the outstanding rows depend on that, and the rules below read all of them.
  m_nNextSuit = NextSuitOf(m_nTrump);
  m_nMyTrumps = CountTrumps();
  for (int suit = 0; suit < 4; ++suit) UpdateOutstanding(suit);
  CountSuits();
  EuchreCard* choice = size == 0 ? ChooseLead() : ChooseFollow();
  WriteImage();
  // Whatever the rules above chose, the card must be a legal one.
  if (!choice || !hand->Contains(choice) || (size > 0 && !trick->CanFollow(choice, hand))) {
    // Falls back to the first card that may be played, so the caller receives a playable position
    // whenever the hand has one.
    ASSERT(false);
    for (int i = 0; i < hand->Size(); ++i)
      if (size == 0 || trick->CanFollow(hand->At(i), hand)) return i;
    return 0;
  }
  return hand->IndexOf(choice);
}

int EuchreAI::VoidsInTrump() { return IsVoid(LeftOpponent(), m_nTrump) + IsVoid(RightOpponent(), m_nTrump); }

// True while the upcard is still in play in someone else's hand. The rules use it in round one,
// when the dealer is known to have picked the card up.
bool EuchreAI::UpcardUnplayed() {
  return upcard && !IsAccountedFor(RankOf(upcard), upcard->GetSuit()) && !Hand()->Contains(upcard);
}

bool EuchreAI::UpcardMatches(int rank) const { return upcard && RankOf(upcard) == rank; }

EuchreCard* EuchreAI::ChooseLead() {
  EuchreHand* hand = Hand();
  // Leads are chosen separately for the declarer, the declarer's partner and the defenders. The
  // rules in each part are tried in order and the first that fits decides, so moving one changes
  // the play.
  if (hand->Size() == 1) return hand->At(0);
  EuchrePlayer* declarer = m_pGame->GetDeclarer();
  EuchrePlayer* partner = Partner();
  EuchrePlayer* dealer = m_pGame->GetDealer();
  const bool alone = m_pGame->IsAlone();
  const int left = hand->Size();
  const int round = m_pGame->GetBiddingRound();
  const int trump = m_nTrump;
  if (current == declarer) {
    if (m_nMyTrumps == 0) return LeadWithoutTrump();
    if (m_nMyTrumps == left) return HighestOfSuit(trump);
    const int v = VoidsInTrump();
    if (left == 2 && m_nMyTrumps == 1 && current->GetTeamTricks() == 3) return HighestOfSuit(trump);
    // Neither opponent can trump any more, so cards that are the best left in their suits are led.
    // Failing that, a low trump goes out, unless the declarer plays alone and has no partner to
    // reach.
    if (v == 2) {
      for (int suit = 0; suit < 4; ++suit) {
        if (suit == trump) continue;
        EuchreCard* card = HighestOfSuit(suit);
        if (card && RankOf(card) == TopOutstanding(suit)) return card;
      }
      return alone ? LeadWithoutTrump() : LowestOfSuit(trump);
    }
    // Holding the two best trumps, the player leads the highest. If more than three cards are in
    // hand and more than one trump is out, the flag asks for a second trump lead, which the next
    // step carries out once and then clears.
    if (HoldsOutstanding(1, trump) && HoldsOutstanding(2, trump)) {
      if (left > 3 && m_nTrumpsOut > 1) m_bLeadTrumpAgain = true;
      return HighestOfSuit(trump);
    }
    if (m_nTrumpsOut > 0 && m_bLeadTrumpAgain) {
      m_bLeadTrumpAgain = false;
      return HighestOfSuit(trump);
    }
    m_bLeadTrumpAgain = false;
    // Three cases for drawing trumps: first and third best with few trumps out, a skilled player's
    // second and third best to force out the top one, or a lone best trump. The limit 3 - v
    // shrinks with each opponent known to be void.
    if ((HoldsOutstanding(1, trump) && HoldsOutstanding(3, trump) && m_nTrumpsOut <= 3 - v) ||
        (m_nSkill >= 2 && m_nMyTrumps >= 3 && HoldsOutstanding(2, trump) && HoldsOutstanding(3, trump) &&
         !HoldsOutstanding(1, trump)) ||
        (m_nMyTrumps == 1 && HoldsOutstanding(1, trump) && (m_nTrumpsOut <= 3 - v || left == 2)))
      return HighestOfSuit(trump);
    // A lone card that is the best of its suit is led, but the best trump goes first if held, to
    // take out trumps that could beat it.
    if (EuchreCard* s = FindSingleton(true)) return HoldsOutstanding(1, trump) ? HighestOfSuit(trump) : s;
    if (m_nSkill >= 2 && !alone && !IsVoid(partner, trump))
      if (EuchreCard* card = PartnerSuitCard()) return card;
    if (EuchreCard* card = HighestNonTrump()) return card;
    return HighestOfSuit(trump);
  }
  if (partner == declarer) {
    if (m_nMyTrumps == 0) return LeadWithoutTrump();
    if (m_nMyTrumps == left) return HighestOfSuit(trump);
    const int v = VoidsInTrump();
    if (HoldsOutstanding(1, trump) && v < 2) return HighestOfSuit(trump);
    // The left opponent dealt and holds the upcard. If some trump above it is held by neither this
    // player nor the dealer, a low trump is led through, as the partner may be able to beat the
    // upcard.
    if (m_nSkill >= 2 && round == 1 && players[1] == dealer && UpcardUnplayed() && declarer != dealer && upcard &&
        RankOf(upcard) > QUEEN && RankOf(upcard) < TopOutstanding(trump) && !IsVoid(declarer, trump) &&
        UpcardOutranked())
      return LowestOfSuit(trump);
    if (m_nMyTrumps > 1 && v < 2) return LowestOfSuit(trump);
    if (HoldsOutstanding(1, trump) && HoldsOutstanding(2, trump)) return HighestOfSuit(trump);
    if (EuchreCard* s = FindSingleton(true)) return s;
    if (EuchreCard* s = FindSingleton(false)) return s;
    if (EuchreCard* card = HighestNonTrump()) return card;
    return HighestOfSuit(trump);
  }
  // A defender.
  const bool partnerVoid = IsVoid(partner, trump);
  // A skilled defender leads a low trump when the partner dealt and holds the upcard as the best
  // trump left. At most one trump may be out, and the player needs another trump or a top card to
  // follow up with.
  if (m_nMyTrumps > 0 && !partnerVoid) {
    const int top = TopOutstanding(trump);
    if (m_nSkill >= 2 && round == 1 && partner == dealer && UpcardUnplayed() && upcard && RankOf(upcard) == top &&
        m_nTrumpsOut < 2 && (m_nMyTrumps > 1 || TopCardOfAnySuit(HighestOfSuit(trump))))
      return LowestOfSuit(trump);
  }
  // With the partner out of trumps a defender leads the best trump if held. Otherwise trumps are
  // drawn only when few are out and there is a top card to lead afterwards.
  if (m_nMyTrumps > 0 && partnerVoid) {
    if (EuchreCard* top = HoldsOutstanding(1, trump)) return top;
    const int voids = IsVoid(LeftOpponent(), trump) + IsVoid(RightOpponent(), trump);
    if (m_nMyTrumps > 1 && TopCardOfAnySuit(nullptr) && m_nTrumpsOut <= 2 - voids) return HighestOfSuit(trump);
  }
  if (EuchreCard* card = TopUnledSuitCard()) return card;
  if (EuchreCard* card = SafeSuitCard(true)) return card;
  if (m_nSkill >= 2 && !partnerVoid)
    if (EuchreCard* card = LedSuitCard()) return card;
  if (m_nSkill >= 2)
    if (EuchreCard* card = LedSuitCard()) return card;
  if (EuchreCard* card = HighestNonTrump()) return card;
  return HighestOfSuit(trump);
}

EuchreCard* EuchreAI::LeadWithoutTrump() {
  if (EuchreCard* card = TopUnledSuitCard()) return card;
  EuchrePlayer* partner = Partner();
  // While opponents may still trump and more than one trump is out, a suit not yet led is tried,
  // since they are more likely to have to follow it.
  if (VoidsInTrump() < 2 && m_nTrumpsOut > 1) {
    if (EuchreCard* card = UnledSuitCard()) return card;
    return HighestNonTrump();
  }
  if (EuchreCard* card = SafeSuitCard(false)) return card;
  if (m_nSkill >= 2 && !m_pGame->IsAlone() && !IsVoid(partner, m_nTrump))
    if (EuchreCard* card = PartnerSuitCard()) return card;
  return HighestNonTrump();
}

EuchreCard* EuchreAI::TopUnledSuitCard() {
  EuchreCard* best = nullptr;
  int bestOut = 0;
  // Runs from suit 3 down with a strict comparison, so a tie goes to the higher suit number.
  // Starting at 0 leaves out suits of which nobody else can hold a card. Trump takes part here,
  // unlike in SafeSuitCard.
  for (int suit = 3; suit >= 0; --suit) {
    if (WasLed(suit)) continue;
    EuchreCard* card = HighestOfSuit(suit);
    if (!card || RankOf(card) != TopOutstanding(suit)) continue;
    if (m_aCardsOut[suit] > bestOut) best = card, bestOut = m_aCardsOut[suit];
  }
  return best;
}

EuchreCard* EuchreAI::UnledSuitCard() {
  EuchreCard* best = nullptr;
  for (int suit = 0; suit < 4; ++suit) {
    if (WasLed(suit)) continue;
    EuchreCard* card = HighestOfSuit(suit);
    if (card && (!best || Chance())) best = card;
  }
  return best;
}

EuchreCard* EuchreAI::SafeSuitCard(bool most) {
  EuchreCard* best = nullptr;
  int bestOut = -1;
  for (int suit = 0; suit < 4; ++suit) {
    if (suit == m_nTrump) continue;
    EuchreCard* card = HoldsOutstanding(1, suit);
    if (!card) continue;
    const int out = m_aCardsOut[suit];
    // With most set, the suit with the most cards out is preferred, as others are likelier to
    // follow; without it, the suit with the fewest.
    const bool better = bestOut < 0 || (most ? out > bestOut : out < bestOut);
    if (better || (out == bestOut && Chance())) best = card, bestOut = out;
  }
  return best;
}

EuchreCard* EuchreAI::LedSuitCard() {
  EuchreCard* best = nullptr;
  for (int suit = 0; suit < 4; ++suit) {
    if (suit == m_nTrump || !WasLed(suit)) continue;
    EuchreCard* card = HighestOfSuit(suit);
    if (!card) continue;
    if (!best || RankOf(card) > RankOf(best) || (RankOf(card) == RankOf(best) && Chance())) best = card;
  }
  return best;
}

EuchreCard* EuchreAI::PartnerSuitCard() {
  EuchreCard* best = nullptr;
  EuchrePlayer* partner = Partner();
  for (int suit = 0; suit < 4; ++suit) {
    // Counts a suit only if the partner was the last to lead it, so a later lead by an opponent
    // removes it.
    if (suit == m_nTrump || !partner || LastLeaderOfSuit(suit) != partner) continue;
    EuchreCard* card = HighestOfSuit(suit);
    if (!card) continue;
    if (!best || RankOf(card) > RankOf(best) || (RankOf(card) == RankOf(best) && Chance())) best = card;
  }
  return best;
}

EuchreCard* EuchreAI::TopCardOfAnySuit(const EuchreCard* except) {
  EuchreCard* best = nullptr;
  for (int suit = 0; suit < 4; ++suit) {
    EuchreCard* card = HighestOfSuit(suit, except);
    if (card && RankOf(card) == TopOutstanding(suit) && (!best || Chance())) best = card;
  }
  return best;
}

// True when a trump above the upcard is not in this hand. With the king turned up and both bowers
// and the ace still in play, three rank above it; holding only the ace gives 3 against 1, hence
// true.
bool EuchreAI::UpcardOutranked() {
  if (!upcard) return false;
  const int rank = RankOf(upcard);
  int above = 0;
  for (int r : m_aOutstanding[m_nTrump & 3])
    if (r > rank) ++above;
  int mine = 0;
  for (int i = 1; i <= 3; ++i) {
    EuchreCard* card = HoldsOutstanding(i, m_nTrump);
    if (card && (card->GetRank() == JACK || (card->GetRank() == ACEHIGH && upcard->GetRank() == KING))) ++mine;
  }
  return above != mine;
}

// Compares how many cards lie above the card to beat and above the cheapest winner. With a queen
// winning and ace and king still in play, holding the ace gives 2 - 0, which passes; holding only
// the king gives 2 - 1, which does not. m_nLedSuit and cardToBeat must be set first.
bool EuchreAI::CanOvertakeSafely() {
  EuchreCard* winner = LowestWinner(m_nLedSuit, RankOf(cardToBeat));
  return CountHigherOutstanding(cardToBeat) - CountHigherOutstanding(winner) > 1;
}

bool EuchreAI::IsSafeFromUpcard(const EuchreCard* card) {
  if (!card || m_pGame->GetBiddingRound() != 1 || !UpcardUnplayed()) return true;
  const int suit = SuitOf(card);
  const bool trump = suit == m_nTrump;
  EuchrePlayer* dealer = m_pGame->GetDealer();
  // The number of seats before this one in the trick, used to see whether the dealer has already
  // acted.
  int played = m_nSecond ? 1 : m_nThird ? 2 : 3;
  bool dealerPlayed = false;
  for (int i = 0; i < played; ++i) dealerPlayed = dealerPlayed || players[i] == dealer;
  const int top = trump ? 16 : 14;
  EuchreHand* hand = Hand();
  for (int rank = RankOf(card) + 1; rank <= top; ++rank) {
    // In trump the jacks stand at 15 and 16, so there is no card at the jack's usual rank.
    if (trump && rank == JACK) continue;
    const int cardSuit = trump && rank == 15 ? m_nNextSuit : suit;
    if (IsAccountedFor(rank, cardSuit)) continue;
    bool mine = false;
    for (int i = 0; i < hand->Size(); ++i) mine = mine || (SuitOf(hand->At(i)) == suit && RankOf(hand->At(i)) == rank);
    if (mine) continue;
    const bool isUpcard = UpcardMatches(rank) && SuitOf(upcard) == suit;
    // An unseen higher card means the trick can still be lost. The exception is the upcard when
    // the dealer has already played to this trick and so can no longer use it here.
    if (!isUpcard || !dealerPlayed) return false;
  }
  return true;
}

EuchreCard* EuchreAI::ChooseFollow() {
  EuchreHand* hand = Hand();
  EuchreTrick* trick = m_pGame->GetTrick();
  if (hand->Size() == 1) return hand->At(0);
  // Uses the effective suit, so a led left bower asks for trumps. These members are set before any
  // helper is called because CannotFollow and CanOvertakeSafely read them.
  m_nLedSuit = SuitOf(trick->At(0));
  cardToBeat = trick->winningCard ? trick->winningCard : trick->At(0);
  m_bTrumpWasLed = m_nLedSuit == m_nTrump;
  const int ledSuit = m_nLedSuit;
  const int count = CountSuit(ledSuit);
  if (count == 0) return CannotFollow();
  if (count == 1) return HighestOfSuit(ledSuit);
  EuchreCard* highest = HighestOfSuit(ledSuit);
  EuchreCard* lowest = LowestOfSuit(ledSuit);
  const int beat = RankOf(cardToBeat);
  // Once a plain lead has been trumped, no card of the led suit can win, so the lowest is given
  // up.
  const bool beats = m_bTrumpWasLed ? RankOf(highest) > beat : (!IsTrump(cardToBeat) && RankOf(highest) > beat);
  if (!beats) return lowest;
  EuchrePlayer* declarer = m_pGame->GetDeclarer();
  EuchrePlayer* partner = Partner();
  EuchrePlayer* dealer = m_pGame->GetDealer();
  EuchrePlayer* winning = m_pGame->GetPlayer(trick->currentWinnerSeat);
  const bool alone = m_pGame->IsAlone();
  const int round = m_pGame->GetBiddingRound();
  // Picks the cheapest card that beats the given one, or the highest when there is none.
  auto winnerOver = [&](const EuchreCard* card) {
    EuchreCard* w = LowestWinner(ledSuit, RankOf(card));
    return w ? w : highest;
  };
  const bool upcardUnplayed = UpcardUnplayed();
  if (current->IsOnDeclaringTeam()) {
    // The declaring team does not spend a high card on a trick the partner has already won as last
    // to play. Earlier in the trick it plays high, unless the left opponent is void in the suit or
    // is the dealer holding a higher upcard.
    if (winning == partner) {
      if (m_nFourth) return lowest;
      if (hand->Size() == 2) return highest;
      if (!alone && IsVoid(LeftOpponent(), ledSuit)) return lowest;
      if (m_nSkill >= 2 && round == 1 && LeftOpponent() == dealer && upcardUnplayed && SuitOf(upcard) == ledSuit &&
          RankOf(upcard) > RankOf(highest))
        return lowest;
      return highest;
    }
    if (m_nFourth) return winnerOver(cardToBeat);
    return highest;
  }
  if (winning == declarer) {
    if (m_nFourth) return winnerOver(cardToBeat);
    if (!m_bTrumpWasLed) return highest;
    // The declarer's partner dealt and holds a trump above the card to beat. Only a card over that
    // upcard is worth playing; otherwise the lowest goes.
    if (m_nSkill >= 2 && !alone && round == 1 && declarer && declarer->GetPartner() == dealer && upcardUnplayed &&
        RankOf(upcard) > beat)
      return RankOf(highest) > RankOf(upcard) ? winnerOver(upcard) : lowest;
    return winnerOver(cardToBeat);
  }
  if (winning == partner) {
    if (m_nFourth) return lowest;
    if (!m_bTrumpWasLed) {
      // Here the player is third and players[3] is still to come. Without trumps that player
      // cannot ruff the partner's card, so a low card is played.
      if (IsVoid(players[3], m_nTrump)) return lowest;
      return CanOvertakeSafely() ? highest : lowest;
    }
    if (players[1] != declarer) {
      if (IsSafeFromUpcard(cardToBeat)) return lowest;
      // The single missing trump may sit with the declarer, so the best trump is played to keep it
      // from winning.
      if (m_nTrumpsOut == 1 && !IsVoid(declarer, m_nTrump) && RankOf(highest) == TopOutstanding(m_nTrump))
        return highest;
      if (beat > QUEEN && RankOf(highest) < ACEHIGH) return lowest;
      return highest;
    }
    if (m_nSkill == 1) return highest;
    if (!alone && round == 1 && declarer && declarer->GetPartner() == dealer && upcardUnplayed && RankOf(upcard) > beat &&
        RankOf(highest) > RankOf(upcard))
      return winnerOver(upcard);
    return lowest;
  }
  // The declarer's partner is winning.
  if (m_nFourth) return winnerOver(cardToBeat);
  // The first entry is the best trump still in play and the second the next best, this player's
  // own included. The tests below use them to see what can still beat the highest card held.
  const int* trumps = m_aOutstanding[m_nTrump & 3];
  if (m_nThird) {
    if (!m_bTrumpWasLed) return IsVoid(declarer, ledSuit) ? winnerOver(cardToBeat) : highest;
    if (RankOf(highest) == trumps[0] ||
        (m_nSkill >= 2 && round == 1 && (players[0] == dealer || players[1] == dealer) && upcardUnplayed &&
         RankOf(highest) == trumps[1] && UpcardMatches(trumps[0])))
      return highest;
    return winnerOver(cardToBeat);
  }
  if (!m_bTrumpWasLed) return IsVoid(declarer, ledSuit) ? winnerOver(cardToBeat) : highest;
  if (RankOf(highest) == trumps[0] || (m_nSkill >= 2 && round == 1 && players[0] == dealer && upcardUnplayed &&
                                       RankOf(highest) == trumps[1] && UpcardMatches(trumps[0]))) {
    // If the dealer led and the upcard is still in that hand, one missing trump is already placed
    // and is taken off. When exactly one other remains, the highest trump is played against it.
    int k = m_nTrumpsOut;
    if (round == 1 && players[0] == dealer && upcardUnplayed) --k;
    return k == 1 ? highest : winnerOver(cardToBeat);
  }
  if (RankOf(highest) == trumps[1]) return lowest;
  if (RankOf(highest) == trumps[2] && m_nSkill >= 2 && round == 1 && players[0] == dealer && upcardUnplayed &&
      (UpcardMatches(trumps[0]) || UpcardMatches(trumps[1])))
    return lowest;
  return winnerOver(cardToBeat);
}

EuchreCard* EuchreAI::CannotFollow() {
  if (m_nMyTrumps == 0) return ChooseSluff();
  EuchrePlayer* partner = Partner();
  EuchrePlayer* declarer = m_pGame->GetDeclarer();
  EuchrePlayer* dealer = m_pGame->GetDealer();
  EuchreTrick* trick = m_pGame->GetTrick();
  EuchrePlayer* winning = m_pGame->GetPlayer(trick->currentWinnerSeat);
  EuchreCard* lowestTrump = LowestOfSuit(m_nTrump);
  const int ledSuit = m_nLedSuit;
  if (winning == partner) {
    if (m_nFourth) return ChooseSluff();
    // Zero means nothing left can beat the partner's card within its suit, so a trump would be
    // wasted.
    const int higher = CountHigherOutstanding(cardToBeat);
    if (IsVoid(LeftOpponent(), ledSuit) || higher == 0) return ChooseSluff();
    if (higher == 1 && !IsVoid(players[3], ledSuit)) {
      if (current != declarer) return ChooseSluff();
      // A skilled declarer trumps over the partner only with a hand valued at 31 or more when
      // bidding.
      if (m_nSkill >= 2 && Hand()->GetEvaluation() < 31) return ChooseSluff();
    }
    return lowestTrump;
  }
  if (m_nSecond) {
    if (m_nSkill >= 2 && m_pGame->GetBiddingRound() == 1 && partner == dealer && UpcardUnplayed() &&
        RankOf(upcard) == TopOutstanding(ledSuit))
      return ChooseSluff();
    if (!current->IsOnDeclaringTeam())
      return CountHigherOutstanding(lowestTrump) + 1 == m_nMyTrumps ? ChooseSluff() : lowestTrump;
    return lowestTrump;
  }
  // No trump has been played yet, so the lowest one takes the lead in the trick. Otherwise the
  // player goes over with the cheapest sufficient trump, or throws a card away.
  if (!IsTrump(cardToBeat)) return lowestTrump;
  EuchreCard* highestTrump = HighestOfSuit(m_nTrump);
  if (RankOf(highestTrump) > RankOf(cardToBeat)) {
    EuchreCard* winner = LowestWinner(m_nTrump, RankOf(cardToBeat));
    return winner ? winner : highestTrump;
  }
  return ChooseSluff();
}

EuchreCard* EuchreAI::ChooseSluff() {
  EuchreHand* hand = Hand();
  const int nonTrumps = hand->Size() - m_nMyTrumps;
  if (nonTrumps == 0) return LowestOfSuit(m_nTrump);
  if (nonTrumps == 1) return LowestNonTrump();
  EuchreCard* s = LowestSingleton();
  // Giving up a lone low card empties the suit, which only helps while a trump is left to use on
  // it.
  if (m_nMyTrumps > 0 && s && RankOf(s) < KING) return s;
  EuchreCard* w = LowestNonTrump();
  // Past this point the hand's plain cards are all kings and aces, so the rules below choose only
  // among those.
  if (w && (RankOf(w) <= QUEEN || m_nSkill == 1)) return w;
  auto find = [&](auto test) -> EuchreCard* {
    for (int suit = 0; suit < 4; ++suit) {
      if (suit == m_nTrump) continue;
      for (int i = 0; i < hand->Size(); ++i)
        if (SuitOf(hand->At(i)) == suit && test(hand->At(i), suit)) return hand->At(i);
    }
    return nullptr;
  };
  auto holds = [&](int suit, int rank) {
    for (int i = 0; i < hand->Size(); ++i)
      if (SuitOf(hand->At(i)) == suit && RankOf(hand->At(i)) == rank) return true;
    return false;
  };
  // The order runs from least to most costly: a king covered by the own ace, a king and then an
  // ace of a suit already led, then any king, and last any ace.
  if (EuchreCard* c = find([&](EuchreCard* c, int suit) { return RankOf(c) == KING && holds(suit, ACEHIGH); }))
    return c;
  if (EuchreCard* c = find([&](EuchreCard* c, int suit) { return RankOf(c) == KING && WasLed(suit); })) return c;
  if (EuchreCard* c = find([&](EuchreCard* c, int suit) { return RankOf(c) == ACEHIGH && WasLed(suit); })) return c;
  if (EuchreCard* c = find([&](EuchreCard* c, int) { return RankOf(c) == KING; })) return c;
  if (EuchreCard* c = find([&](EuchreCard* c, int) { return RankOf(c) == ACEHIGH; })) return c;
  return w;
}
