/*
 * Converts cards to short text codes and back, works on fixed-size card arrays, compares and sorts
 * cards, builds and deals decks, and expands the compact tables of card lessons. The arrays are
 * packed: cards first, then EMPTY_CARD, and the searches stop at the first empty slot, so a gap
 * hides whatever lies behind it. The ascending comparisons place empty codes last, which keeps
 * sorted arrays packed. A deck is built first, then shuffled or arranged, and dealt from its last
 * card down to index 0.
 */
#include "Card/card.h"
#include "Card/cardtext.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/services.h"

// --- Codes and their text ---------------------------------------------------

void FormatCardCode(char* buffer, int rank, int suit, bool) {
  if (!buffer) return;
  char rankText[8];
  switch (rank) {
    case ACELOW:
    // Both aces are written as A, and ParseCardCode reads A as ACEHIGH, so a low ace does not
    // survive the trip to text and back.
    case ACEHIGH: std::strcpy(rankText, "A"); break;
    case JACK: std::strcpy(rankText, "J"); break;
    case QUEEN: std::strcpy(rankText, "Q"); break;
    case KING: std::strcpy(rankText, "K"); break;
    case JOKER: std::strcpy(rankText, "Jo"); break;
    default: std::snprintf(rankText, sizeof rankText, "%hd", static_cast<short>(rank)); break;
  }
  rankText[3] = '\0';  // the buffer holds four characters and the end mark
  static const char kSuitLetters[] = "CDHSTE";
  std::strcpy(buffer, rankText);
  // Rank 7 with suit 4 gives "7S". A suit outside 1 to 6 adds no letter and leaves the rank alone.
  if (suit >= 1 && suit <= 6) {
    size_t n = std::strlen(buffer);
    buffer[n] = kSuitLetters[suit - 1];
    buffer[n + 1] = '\0';
  }
}

const char* GetCardName(int rank, int suit) {
  char code[8];
  FormatCardCode(code, rank, suit, false);
  char key[24];
  std::snprintf(key, sizeof key, "SID_CARD_%s", code);
  return GetString(key);
}

// Picks word number index, counted from 0, out of a list such as "7S 10H". Rank and suit stay 0
// when the list ends early or the word cannot be read; both are set together at the very end, so a
// caller never sees one without the other.
void ParseCardCode(const char* text, int index, int& rank, int& suit) {
  rank = 0;
  suit = 0;
  if (!text) return;
  const char* p = text;
  // Each blank counts as a separator, so two blanks in a row would make an empty word between them
  // and shift the numbering of the rest.
  for (int blanks = 0; blanks < index; ++p) {
    if (*p == '\0') return;
    if (*p == ' ') ++blanks;
  }
  if (*p == '\0') return;

  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  int parsedRank = 0;
  int length = 1;
  // In "10H" the second digit makes the rank 1 * 10 + 0 = 10 and the suit is read at p[2]; in "7S"
  // the rank is 7 and the suit is at p[1].
  if (p[0] >= '1' && p[0] <= '9') {
    if (isDigit(p[1])) {
      parsedRank = (p[0] - '0') * 10 + (p[1] - '0');
      length = 2;
    } else {
      parsedRank = p[0] - '0';
    }
  } else if (p[0] == 'J' && p[1] == 'o') {
    // This test has to come before the single letters: otherwise "JoC" would be read as a jack
    // whose suit letter is "o".
    parsedRank = JOKER;
    length = 2;
  } else {
    switch (p[0]) {
      case 'A':
      case 'R': parsedRank = ACEHIGH; break;
      case 'Q':
      case 'C': parsedRank = QUEEN; break;
      case 'K':
      case 'D': parsedRank = KING; break;
      case 'J':
      case 'V': parsedRank = JACK; break;
      case 'a': parsedRank = ACELOW; break;
      default:
        // An unknown letter gives no card at all rather than half of one.
        Assert("FALSE", __FILE__, __LINE__);
        return;
    }
  }

  int parsedSuit = 0;
  switch (p[length]) {
    case 'A': parsedSuit = ANY_SUIT; break;
    case 'C': parsedSuit = CLUBS; break;
    case 'D': parsedSuit = DIAMONDS; break;
    case 'H': parsedSuit = HEARTS; break;
    case 'S': parsedSuit = SPADES; break;
    case 'T': parsedSuit = 5; break;
    case 'E': parsedSuit = 6; break;
    default: Assert("FALSE", __FILE__, __LINE__); return;
  }
  rank = parsedRank;
  suit = parsedSuit;
}

// --- Card arrays ------------------------------------------------------------

void ClearCards(CardCode* cards, int count) {
  for (int i = 0; i < count; ++i) cards[i] = EMPTY_CARD;
}

void CopyCards(CardCode* destination, const CardCode* source, int count) {
  // memmove allows the two ranges to overlap, and a count of 0 or less copies nothing.
  if (count > 0) std::memmove(destination, source, static_cast<size_t>(count) * sizeof(CardCode));
}

// No size is passed, so the array must hold an EMPTY_CARD behind its cards; a completely full
// array has nothing to stop this loop.
int CountCards(const CardCode* cards) {
  int n = 0;
  while (cards[n] != EMPTY_CARD) ++n;
  return n;
}

namespace {

// Index of the first empty slot, or -1 when the array is full.
int FirstEmpty(const CardCode* cards, int count) {
  for (int i = 0; i < count; ++i)
    if (cards[i] == EMPTY_CARD) return i;
  return -1;
}

// Cards before the first empty slot, at most count.
int Filled(const CardCode* cards, int count) {
  int empty = FirstEmpty(cards, count);
  return empty < 0 ? count : empty;
}

bool SuitMatches(CardCode card, int suit) { return suit == ANY_SUIT || GetSuit(card) == suit; }

// Stops at the first pass that swaps nothing: from there on no pass would,
// so the order is the one the full passes give. Hands are sorted again after
// every play, so they are nearly always in order already and one pass does.
template <typename After>
void BubbleSort(CardCode* cards, int count, After after) {
  for (int pass = 0; pass < count; ++pass) {
    bool swapped = false;
    for (int j = 0; j + 1 < count; ++j)
      if (after(cards[j], cards[j + 1])) {
        std::swap(cards[j], cards[j + 1]);
        swapped = true;
      }
    if (!swapped) return;
  }
}

}  // namespace

void AddCard(CardCode* cards, int count, CardCode card) {
  int slot = FirstEmpty(cards, count);
  if (slot < 0) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  cards[slot] = card;
}

void InsertCardAt(CardCode* cards, int count, CardCode card, int index) {
  if (index < 0 || index >= count) {
    Assert("index >= 0 && index < count", __FILE__, __LINE__);
    return;
  }
  // Works from the end down so that each code is copied before its slot is overwritten. A card in
  // the last slot drops out, which is why the sorted and the after-a-card insertion check for an
  // empty slot first.
  for (int i = count - 1; i > index; --i) cards[i] = cards[i - 1];
  cards[index] = card;
}

// A sorted insertion into a full array would push its last card out; it is
// refused like a full AddCard.
void InsertCardByRank(CardCode* cards, int count, CardCode card) {
  if (FirstEmpty(cards, count) < 0) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  for (int i = 0; i < count; ++i) {
    // An empty slot compares as after any card, and one is known to exist, so a card larger than
    // all others lands at the end of the cards. Equal codes do not count as after, so a duplicate
    // goes behind its twin. The array must already be in ascending rank order.
    if (IsAfterByRank(cards[i], card)) {
      InsertCardAt(cards, count, card, i);
      return;
    }
  }
}

void InsertCardAfter(CardCode* cards, int count, CardCode card, CardCode after) {
  int empty = FirstEmpty(cards, count);
  if (empty < 0) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  // The new card goes behind the first copy of the sought card; when there is none it is appended.
  // With i below empty, i + 1 is at most empty and therefore a valid index.
  for (int i = 0; i < empty; ++i) {
    if (cards[i] == after) {
      InsertCardAt(cards, count, card, i + 1);
      return;
    }
  }
  cards[empty] = card;
}

// Takes out the first copy only and closes the gap, so the array stays packed. The result runs
// against habit: 0 means the card was removed, count means it was not found.
int RemoveCard(CardCode* cards, int count, CardCode card) {
  int filled = Filled(cards, count);
  for (int i = 0; i < filled; ++i) {
    if (cards[i] != card) continue;
    for (int j = i; j + 1 < count; ++j) cards[j] = cards[j + 1];
    cards[count - 1] = EMPTY_CARD;
    return 0;
  }
  return count;
}

CardCode PopLastCard(CardCode* cards, int count) {
  // The count doubles as an index to the last card. That holds only while every card's rank lies
  // between ACELOW and JOKER, since cards outside that range are not counted.
  int n = CountCardsOfSuit(cards, count, ANY_SUIT);
  if (n < 1) {
    Assert("false", __FILE__, __LINE__);
    return EMPTY_CARD;
  }
  CardCode card = cards[n - 1];
  cards[n - 1] = EMPTY_CARD;
  return card;
}

CardCode GetLastCard(const CardCode* cards, int count) {
  int n = CountCardsOfSuit(cards, count, ANY_SUIT);
  if (n < 1) {
    Assert("false", __FILE__, __LINE__);
    return EMPTY_CARD;
  }
  return cards[n - 1];
}

CardCode GetSecondLastCard(const CardCode* cards, int count) {
  int n = CountCardsOfSuit(cards, count, ANY_SUIT);
  if (n < 2) {
    Assert("false", __FILE__, __LINE__);
    return EMPTY_CARD;
  }
  return cards[n - 2];
}

// Returns the index of the first match or -1; ANY_RANK and ANY_SUIT each switch off their half of
// the test.
int FindCard(const CardCode* cards, int count, int rank, int suit) {
  int filled = Filled(cards, count);
  for (int i = 0; i < filled; ++i)
    if ((rank == ANY_RANK || GetRank(cards[i]) == rank) && SuitMatches(cards[i], suit)) return i;
  return -1;
}

bool HasCard(const CardCode* cards, int count, int rank, int suit) { return FindCard(cards, count, rank, suit) >= 0; }

bool HasCardCode(const CardCode* cards, int count, CardCode card) {
  if (card == EMPTY_CARD) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  // A code whose suit is ANY_SUIT matches every card of its rank, because the suit is passed on as
  // a wildcard.
  return HasCard(cards, count, GetRank(card), GetSuit(card));
}

int CountCardsInRange(const CardCode* cards, int count, int suit, int low, int high) {
  int filled = Filled(cards, count);
  int n = 0;
  for (int i = 0; i < filled; ++i) {
    int rank = GetRank(cards[i]);
    if (SuitMatches(cards[i], suit) && rank >= low && rank <= high) ++n;
  }
  return n;
}

int CountCardsOfSuit(const CardCode* cards, int count, int suit) {
  // For a named suit the range ends at ACEHIGH, which leaves out the jokers that Build files under
  // CLUBS and DIAMONDS. With ANY_SUIT they are counted.
  return CountCardsInRange(cards, count, suit, ACELOW, suit == ANY_SUIT ? JOKER : ACEHIGH);
}

int CountCardsOfRank(const CardCode* cards, int count, int rank) {
  int filled = Filled(cards, count);
  int n = 0;
  for (int i = 0; i < filled; ++i)
    if (GetRank(cards[i]) == rank) ++n;
  return n;
}

int SumRanksOfSuit(const CardCode* cards, int count, int suit) {
  int filled = Filled(cards, count);
  int sum = 0;
  for (int i = 0; i < filled; ++i)
    if (SuitMatches(cards[i], suit)) sum += GetRank(cards[i]);
  return sum;
}

namespace {

// The rank in place n of the suit's cards in a sorted copy of the first
// count codes. A count above the scratch's size is cut to it.
int NthRankOfSuit(int n, const CardCode* cards, int count, int suit, bool highest) {
  if (n <= 0) {
    Assert("n > 0", __FILE__, __LINE__);
    return 0;
  }
  if (count > MAX_DECK_SIZE) {
    Assert("maxCount <= MAX_DECK_SIZE", __FILE__, __LINE__);
    count = MAX_DECK_SIZE;
  }
  if (count <= 0) return 0;
  CardCode scratch[MAX_DECK_SIZE];
  // Sorting happens on a copy, so the caller's hand keeps its order.
  CopyCards(scratch, cards, count);
  if (highest) {
    SortCardsByRankDescending(scratch, count);
  } else {
    SortCardsByRank(scratch, count);
  }
  int place = 0;
  for (int i = 0; i < count; ++i) {
    // Empty codes are skipped rather than ending the loop, because the descending sort puts them
    // in front. Duplicates take a place each: from 9, 9 and 5 of one suit the second highest is 9
    // and the third 5. With fewer than n cards the answer is 0.
    if (scratch[i] == EMPTY_CARD || !SuitMatches(scratch[i], suit)) continue;
    if (++place == n) return GetRank(scratch[i]);
  }
  return 0;
}

}  // namespace

int GetNthHighestRankOfSuit(int n, const CardCode* cards, int count, int suit) {
  return NthRankOfSuit(n, cards, count, suit, true);
}
int GetHighestRankOfSuit(const CardCode* cards, int count, int suit) {
  return GetNthHighestRankOfSuit(1, cards, count, suit);
}
int GetNthLowestRankOfSuit(int n, const CardCode* cards, int count, int suit) {
  return NthRankOfSuit(n, cards, count, suit, false);
}
int GetLowestRankOfSuit(const CardCode* cards, int count, int suit) {
  return GetNthLowestRankOfSuit(1, cards, count, suit);
}

// Neighbours change places on a coin toss, over five passes per card: 52 cards take 260 passes of
// 51 tosses, 13,260 in all. Empty slots within count are mixed in too, so count should be the
// number of cards and not the size of the array.
void ShuffleCards(CardCode* cards, int count) {
  for (int pass = 0; pass < count * 5; ++pass)
    for (int j = 0; j + 1 < count; ++j)
      if (RandomNumber(2) == 0) std::swap(cards[j], cards[j + 1]);
}

void SortCardsBySuit(CardCode* cards, int count) { BubbleSort(cards, count, IsAfterBySuit); }
void SortCardsByRank(CardCode* cards, int count) { BubbleSort(cards, count, IsAfterByRank); }
// Reversing the comparison also reverses the place of empty codes: they come before the cards, so
// a partly filled array is no longer packed afterwards.
void SortCardsByRankDescending(CardCode* cards, int count) {
  BubbleSort(cards, count, [](CardCode a, CardCode b) { return !IsAfterByRank(a, b); });
}
void SortCards(CardCode* cards, int count, int order) {
  BubbleSort(cards, count, [order](CardCode a, CardCode b) { return IsAfterInOrder(a, b, order); });
}
void SortCardsBySuitPriority(CardCode* cards, int count, int p1, int p2, int p3, int p4) {
  BubbleSort(cards, count,
             [=](CardCode a, CardCode b) { return IsAfterBySuitPriority(a, b, p1, p2, p3, p4); });
}

// --- Comparisons ------------------------------------------------------------

namespace {

// Empty codes sort after every card; answers whether that settled it.
bool EmptyDecides(CardCode a, CardCode b, bool& after) {
  // Testing b first makes two empty codes compare as not after each other. Otherwise the empty
  // tail of a hand would swap on every pass and the sort could not stop early.
  if (b == EMPTY_CARD) {
    after = false;
    return true;
  }
  if (a == EMPTY_CARD) {
    after = true;
    return true;
  }
  return false;
}

bool IsAfterByKeys(int majorA, int majorB, int minorA, int minorB) {
  return majorA > majorB || (majorA == majorB && minorA > minorB);
}

}  // namespace

bool IsAfterBySuit(CardCode a, CardCode b) {
  bool after;
  if (EmptyDecides(a, b, after)) return after;
  return IsAfterByKeys(GetSuit(a), GetSuit(b), GetRank(a), GetRank(b));
}

bool IsAfterByRank(CardCode a, CardCode b) {
  bool after;
  if (EmptyDecides(a, b, after)) return after;
  return IsAfterByKeys(GetRank(a), GetRank(b), GetSuit(a), GetSuit(b));
}

// Sorts p1's suit last, with p2, p3 and p4 before it in turn. Suits not named, and ANY_SUIT, get
// priority 0 and come first, ordered by rank among themselves.
bool IsAfterBySuitPriority(CardCode a, CardCode b, int p1, int p2, int p3, int p4) {
  bool after;
  if (EmptyDecides(a, b, after)) return after;
  auto priority = [=](int suit) {
    if (suit == ANY_SUIT) return 0;
    if (suit == p1) return 4;
    if (suit == p2) return 3;
    if (suit == p3) return 2;
    if (suit == p4) return 1;
    return 0;
  };
  return IsAfterByKeys(priority(GetSuit(a)), priority(GetSuit(b)), GetRank(a), GetRank(b));
}

// The first suit named ends up at the far end of the hand: order 1 gives diamonds, spades, hearts,
// clubs. In the arrangements for 1 to 5 red and black suits alternate.
bool IsAfterInOrder(CardCode a, CardCode b, int order) {
  switch (order) {
    case 1: return IsAfterBySuitPriority(a, b, CLUBS, HEARTS, SPADES, DIAMONDS);
    case 2: return IsAfterBySuitPriority(a, b, DIAMONDS, SPADES, HEARTS, CLUBS);
    case 3: return IsAfterBySuitPriority(a, b, HEARTS, SPADES, DIAMONDS, CLUBS);
    case 4:
    case 5: return IsAfterBySuitPriority(a, b, SPADES, HEARTS, CLUBS, DIAMONDS);
    default: return IsAfterBySuit(a, b);
  }
}

// In different suits, a wins only by following the led suit: with hearts led, the two of hearts
// beats the king of spades. When neither follows, the answer is false both ways round, and
// identical cards do not beat each other either.
bool CardBeats(CardCode a, CardCode b, int ledSuit) {
  if (ledSuit != ANY_SUIT && GetSuit(a) != GetSuit(b)) return GetSuit(a) == ledSuit;
  return IsAfterBySuit(a, b);
}

bool CardBeatsWithTrump(CardCode a, CardCode b, int ledSuit, int trumpSuit) {
  // Settling equal suits first means two trumps are compared by rank, and below this line at most
  // one of the cards can be a trump. With no led suit the trump plays no part.
  if (ledSuit == ANY_SUIT || GetSuit(a) == GetSuit(b)) return IsAfterBySuit(a, b);
  if (trumpSuit == ANY_SUIT) return GetSuit(a) == ledSuit;
  if (GetSuit(a) == trumpSuit) return true;
  if (GetSuit(b) == trumpSuit) return false;
  return GetSuit(a) == ledSuit;
}

// --- LogicalDeck ------------------------------------------------------------

LogicalDeck::LogicalDeck() { ClearCards(m_aCards, MAX_DECK_SIZE); }

// Appends at m_nCount without checking the room left, so all the packs of a deck together must fit
// in MAX_DECK_SIZE.
void LogicalDeck::AddSuitMajor(int lowRank, int highRank) {
  for (int suit = CLUBS; suit <= SPADES; ++suit)
    for (int rank = lowRank; rank <= highRank; ++rank) m_aCards[m_nCount++] = MakeCard(rank, suit);
}

void LogicalDeck::Build(int deckType) {
  ClearCards(m_aCards, MAX_DECK_SIZE);
  m_nCount = 0;
  m_nDeckType = deckType;
  switch (deckType) {
    case DECK_STANDARD: AddSuitMajor(TWO, ACEHIGH); break;
    case DECK_ACES_LOW: AddSuitMajor(ACELOW, KING); break;
    case DECK_DOUBLE_LOW:
      AddSuitMajor(ACELOW, KING);
      AddSuitMajor(ACELOW, KING);
      break;
    case DECK_OLD_MAID:
      AddSuitMajor(ACELOW, TEN);
      m_aCards[m_nCount++] = MakeCard(JOKER, CLUBS);
      break;
    case DECK_CANASTA:
      // Two packs of 52 cards and 2 jokers make 108 cards.
      for (int pack = 0; pack < 2; ++pack) {
        AddSuitMajor(TWO, ACEHIGH);
        m_aCards[m_nCount++] = MakeCard(JOKER, CLUBS);
        m_aCards[m_nCount++] = MakeCard(JOKER, DIAMONDS);
      }
      break;
    case DECK_SKAT:
    case DECK_PIQUET: AddSuitMajor(SEVEN, ACEHIGH); break;
    case DECK_CROOK: AddSuitMajor(ACELOW, TEN); break;
    case DECK_DOUBLE:
      AddSuitMajor(TWO, ACEHIGH);
      AddSuitMajor(TWO, ACEHIGH);
      break;
    case DECK_FOUR_LOW:
    case DECK_SIX_LOW:
    case DECK_EIGHT_LOW: {
      // Eight packs give 8 * 52 = 416 cards.
      const int packs = deckType == DECK_FOUR_LOW ? 4 : deckType == DECK_SIX_LOW ? 6 : 8;
      for (int pack = 0; pack < packs; ++pack) AddSuitMajor(ACELOW, KING);
      break;
    }
    case DECK_ONE_JOKER:
      AddSuitMajor(TWO, ACEHIGH);
      m_aCards[m_nCount++] = MakeCard(JOKER, ANY_SUIT);
      break;
    case DECK_TWO_JOKERS:
      AddSuitMajor(TWO, ACEHIGH);
      m_aCards[m_nCount++] = MakeCard(JOKER, CLUBS);
      m_aCards[m_nCount++] = MakeCard(JOKER, DIAMONDS);
      break;
    case DECK_TAROT:
      // Fourteen ranks, with both aces, in four suits make 56 cards; 21 of suit 5 and one of suit
      // 6 bring the deck to 78.
      AddSuitMajor(ACELOW, ACEHIGH);
      for (int rank = 1; rank <= 21; ++rank) m_aCards[m_nCount++] = MakeCard(rank, 5);
      m_aCards[m_nCount++] = MakeCard(1, 6);
      break;
    case DECK_PINOCHLE:
      for (int suit = CLUBS; suit <= SPADES; ++suit)
        for (int rank = NINE; rank <= ACEHIGH; ++rank) {
          m_aCards[m_nCount++] = MakeCard(rank, suit);
          m_aCards[m_nCount++] = MakeCard(rank, suit);
        }
      break;
    default: Assert("false", __FILE__, __LINE__); break;
  }
  // The top is the last card added, so an unshuffled DECK_STANDARD deals the ace of spades first.
  // An unknown type leaves no cards and a top of -1, and DealCard then returns EMPTY_CARD.
  m_nTop = m_nCount - 1;
}

// A Fisher-Yates shuffle over all m_nCount cards, those already dealt included. With resetTop
// false, m_nTop stays where it was, so the number of cards left to deal does not change. A
// generator passed in supplies all the draws in place of RandomNumber.
void LogicalDeck::Shuffle(bool resetTop, Random* generator) {
  for (int i = m_nCount - 1; i >= 1; --i) {
    uint32_t limit = static_cast<uint32_t>(i + 1);
    int j = generator ? static_cast<int>(generator->Range(limit)) : RandomNumber(i + 1);
    std::swap(m_aCards[i], m_aCards[j]);
  }
  if (resetTop) m_nTop = m_nCount - 1;
}

bool LogicalDeck::MoveCardTo(CardCode card, int pos) {
  if (pos < 0 || pos >= m_nCount) {
    Assert("(0<=pos) && (pos<numCards)", __FILE__, __LINE__);
    return false;
  }
  // Searching only from pos downwards leaves the cards already arranged above pos alone, and with
  // duplicate cards takes a copy not yet used. A card found only above pos counts as missing.
  for (int i = pos; i >= 0; --i) {
    if (m_aCards[i] != card) continue;
    std::swap(m_aCards[i], m_aCards[pos]);
    return true;
  }
  DebugString("problem arranging deck\n");
  return false;
}

// Fixes the cards each hand will receive, reading them from the settings Hand0, Hand1 and so on
// behind the prefix. Places are counted from the last card of the deck, so they match the deal
// only when m_nTop stands there too. Call it after Build and any Shuffle, which would undo the
// arrangement.
void LogicalDeck::ArrangeFromSettings(int nHands, int cardsPerHand, const char* prefix, bool roundRobin,
                                      const std::function<std::string(const char* key)>& readSetting,
                                      int maxHands) {
  if (nHands > maxHands) {
    Assert(maxHands == DEBUG_DEAL_MAX_HANDS ? "nHands <= 5" : "nHands <= 6", __FILE__, __LINE__);
    nHands = maxHands;
  }
  if (nHands <= 0 || cardsPerHand <= 0) return;
  std::vector<std::string> hands(static_cast<size_t>(nHands));
  std::vector<int> reading(static_cast<size_t>(nHands), 0);
  for (int i = 0; i < nHands; ++i) {
    char key[300];
    std::snprintf(key, sizeof key, "%sHand%d", prefix ? prefix : "", i);
    hands[i] = readSetting ? readSetting(key).substr(0, 255) : std::string();
  }
  int pos = m_nCount - 1;
  // Reads hand j's next card and moves it to pos; the ace is retried with
  // its other rank in a round-robin deal.
  auto place = [&](int j, bool retryAce) {
    if (pos < 0) return;
    int rank = 0;
    int suit = 0;
    if (!hands[j].empty()) ParseCardCode(hands[j].c_str(), reading[j], rank, suit);
    // A joker is accepted whatever its suit value; "JoA" therefore finds the ANY_SUIT joker of
    // DECK_ONE_JOKER.
    const bool named = (rank != 0 && suit != 0) || rank == JOKER;
    if (named) {
      bool moved = MoveCardTo(MakeCard(rank, suit), pos);
      // The text A means ACEHIGH, which a deck of low aces does not contain; the second try then
      // finds the card as ACELOW.
      if (!moved && retryAce && (rank == ACELOW || rank == ACEHIGH))
        moved = MoveCardTo(MakeCard(rank == ACELOW ? ACEHIGH : ACELOW, suit), pos);
      if (!moved && retryAce) Assert("success", __FILE__, __LINE__);
    }
    // Both counters move on even when no card was named or found. That place keeps the card it
    // had, and the later cards of the hand still land where they will be dealt.
    ++reading[j];
    --pos;
  };
  // The order must be the one the game deals in. Dealt in turn, card t of hand j sits at m_nCount
  // - 1 - (t * nHands + j): with 52 cards and 4 hands, card 1 of hand 2 is at 51 - 6 = 45.
  // Otherwise each hand fills one unbroken block.
  if (roundRobin) {
    for (int t = 0; t < cardsPerHand; ++t)
      for (int j = 0; j < nHands; ++j) place(j, true);
  } else {
    for (int j = 0; j < nHands; ++j)
      for (int t = 0; t < cardsPerHand; ++t) place(j, false);
  }
}

CardCode LogicalDeck::DealCard() {
  if (m_nTop < 0) {
    Assert("FALSE", __FILE__, __LINE__);
    return EMPTY_CARD;
  }
  if (m_nTop >= m_nCount) {
    // A top set beyond the cards deals nothing rather than reading past them.
    Assert("FALSE", __FILE__, __LINE__);
    // The top is brought back to the last card, so the next call deals normally.
    m_nTop = m_nCount - 1;
    return EMPTY_CARD;
  }
  return m_aCards[m_nTop--];
}

namespace {

// The format with each field "%" + letter replaced by what add appends for
// it, and "%%" as one sign; anything else is copied as it stands.
template <class Add>
std::string FillFields(const char* format, char letter, Add add) {
  std::string out;
  for (const char* p = format ? format : ""; *p; ++p) {
    // Only the one chosen letter is a field. A different field such as "%d" in a text format, or a
    // single sign at the end, is copied unchanged.
    if (p[0] == '%' && (p[1] == letter || p[1] == '%')) {
      if (p[1] == '%')
        out += '%';
      else
        add(out);
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

}  // namespace

std::string FillTextFields(const char* format, std::initializer_list<const char*> fields) {
  auto next = fields.begin();
  return FillFields(format, 's', [&](std::string& out) {
    // Fields beyond the list become empty text, and list entries beyond the fields are ignored.
    if (next == fields.end()) return;
    const char* field = *next++;
    out += field ? field : "";
  });
}

std::string FillNumberFields(const char* format, std::initializer_list<int> numbers) {
  auto next = numbers.begin();
  return FillFields(format, 'd', [&](std::string& out) {
    if (next != numbers.end()) out += std::to_string(*next++);
  });
}

// Expands entries of the form topic, step, codes into rows of five numbers: topic, step, action,
// argument, 0. With firstLine 100, "3 10 S P2 W" gives 3 10 2 100 0, then 3 10 1 2 0, then 3 10 3
// 0 0. Topics must not be 0, since a row of zeros ends the table.
std::vector<int32_t> BuildCardLessonTable(const char* const* entries, int count, int32_t firstLine) {
  std::vector<int32_t> table;
  int32_t nextLine = firstLine;
  for (int i = 0; i < count; ++i) {
    char* end = nullptr;
    const int32_t topic = static_cast<int32_t>(std::strtol(entries[i], &end, 10));
    const int32_t step = static_cast<int32_t>(std::strtol(end, &end, 10));
    while (*end) {
      while (*end == ' ') ++end;
      if (!*end) break;
      const char code = *end++;
      // The number must follow its letter directly: in "S 5" the S has no number and the 5 is
      // taken as a code of its own, giving action 5.
      const bool numbered = *end >= '0' && *end <= '9';
      const int32_t number = numbered ? static_cast<int32_t>(std::strtol(end, &end, 10)) : 0;
      int32_t action = 0, argument = 0;
      switch (code) {
        case 'S':
          action = 2;
          // A bare S takes the next line and moves nextLine on by 2, a count that carries over
          // from entry to entry. A numbered S names its line from firstLine, so S5 gives 105 when
          // firstLine is 100, and leaves that count alone.
          argument = numbered ? firstLine + number : nextLine;
          if (!numbered) nextLine += 2;
          break;
        case 'P': action = 1, argument = number; break;
        case 'W': action = 3; break;
        case 'E': action = 4; break;
        default: action = 5; break;
      }
      table.insert(table.end(), {topic, step, action, argument, 0});
    }
  }
  table.insert(table.end(), {0, 0, 0, 0, 0});
  return table;
}

// Several rows may share a step; the first one decides. The answer is 0 when no row has the step.
int FindCardLessonTopic(const int32_t* table, int step) {
  for (const int32_t* row = table; row[0] != 0; row += 5)
    if (row[1] == step) return row[0];
  return 0;
}

const CardLessonPlay* FindCardLessonPlay(const CardLessonPlay* plays, int step) {
  // The list must end with an entry whose step is 0, so 0 cannot be looked up as a step.
  for (const CardLessonPlay* play = plays; play->step; ++play)
    if (play->step == step) return play;
  return nullptr;
}

CardCode GetCardLessonCard(const char* text, int index) {
  int rank = 0, suit = 0;
  ParseCardCode(text, index, rank, suit);
  // Checking the rank is enough, because ParseCardCode sets rank and suit together or leaves both
  // at 0.
  return rank == 0 ? EMPTY_CARD : MakeCard(rank, suit);
}
