// Card codes of the newer card games: a card is one 16-bit value (rank in the
// low byte, suit in the high byte), and a hand, pile or trick is a plain array
// of codes owned by the caller, its cards at the front and ended by the first
// empty code. The helpers here search, count, sort, insert into and remove
// from such arrays in place, decide tricks, and build and deal the decks.
// Beside them stands the remark every game's rules hand to the table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kivlib/kivobject.h"

class Random;

typedef int16_t CardCode;

// What a seated character is asked to say, as a game's rules decide it: the
// speaking seat, the situation (-1 none), an alternative situation (-1 none)
// with the chance of saying it instead, and how much the line matters (0 to
// 1, 0.5 neutral). The room turns it into the shell's speech request
// (LipSyncRequestOf, shell/character.h).
struct CardRemark {
  int32_t seat = -1;
  int32_t situation = -1;
  int32_t alternativeSituation = -1;
  double alternativeChance = 0.0;
  double importance = 0.5;
};

// Ranks. The low ace is 1 and the high ace 14; a deck decides which it uses.
constexpr int ANY_RANK = 0;
constexpr int ACELOW = 1;
constexpr int TWO = 2;
constexpr int THREE = 3;
constexpr int FOUR = 4;
constexpr int FIVE = 5;
constexpr int SIX = 6;
constexpr int SEVEN = 7;
constexpr int EIGHT = 8;
constexpr int NINE = 9;
constexpr int TEN = 10;
constexpr int JACK = 11;
constexpr int QUEEN = 12;
constexpr int KING = 13;
constexpr int ACEHIGH = 14;
constexpr int JOKER = 15;

// Suits; 0 matches any suit in searches and is also the suit of some jokers.
constexpr int ANY_SUIT = 0;
constexpr int CLUBS = 1;
constexpr int DIAMONDS = 2;
constexpr int HEARTS = 3;
constexpr int SPADES = 4;

// A free slot, and the end of the cards in an array.
constexpr CardCode EMPTY_CARD = 0;
// A card shown face down, its value hidden.
constexpr CardCode FACE_DOWN_CARD = -1;
// The most cards any array or deck holds.
constexpr int MAX_DECK_SIZE = 1024;

// --- Codes and their text ---------------------------------------------------
constexpr CardCode MakeCard(int rank, int suit) { return static_cast<CardCode>(rank + suit * 256); }
constexpr int GetRank(CardCode card) { return static_cast<uint16_t>(card) & 0xFF; }
constexpr int GetSuit(CardCode card) { return static_cast<uint16_t>(card) >> 8; }
constexpr CardCode ChangeRank(CardCode card, int rank) { return MakeCard(rank, GetSuit(card)); }
constexpr bool IsBlack(CardCode card) { return GetSuit(card) == CLUBS || GetSuit(card) == SPADES; }
constexpr bool IsRed(CardCode card) { return !IsBlack(card); }

// Writes the short code ("QS", "10H", "JoC", "AC") into buffer, which holds
// at least 5 characters; a rank text longer than three characters is cut.
// Every caller passes false as the last argument.
void FormatCardCode(char* buffer, int rank, int suit, bool unused);
// The card's name from the string tables ("SID_CARD_QS" for the queen of
// spades).
const char* GetCardName(int rank, int suit);
// Reads the index-th card (0 the first) of a blank-separated list such as
// "AS 10H JoC". Rank and suit are 0 when the list is shorter or a letter is
// not understood (after an assertion), so callers skip the card.
void ParseCardCode(const char* text, int index, int& rank, int& suit);
// GetRandom (0 .. limit - 1 from the program's generator) comes with the
// engine's services.

// --- Card arrays (count is the capacity) -------------------------------------
void ClearCards(CardCode* cards, int count);
void CopyCards(CardCode* destination, const CardCode* source, int count);
// Cards before the first empty code; the array must hold one.
int CountCards(const CardCode* cards);
void AddCard(CardCode* cards, int count, CardCode card);
// Shifts the codes from index on one place towards the end (the last code
// of the array drops off) and stores the card at index.
void InsertCardAt(CardCode* cards, int count, CardCode card, int index);
void InsertCardByRank(CardCode* cards, int count, CardCode card);
void InsertCardAfter(CardCode* cards, int count, CardCode card, CardCode after);
// 0 when the card was removed; count when it was not there.
int RemoveCard(CardCode* cards, int count, CardCode card);
CardCode PopLastCard(CardCode* cards, int count);
CardCode GetLastCard(const CardCode* cards, int count);
CardCode GetSecondLastCard(const CardCode* cards, int count);
// Rank and suit 0 match anything; -1 when no card before the first empty
// slot matches.
int FindCard(const CardCode* cards, int count, int rank, int suit);
bool HasCard(const CardCode* cards, int count, int rank, int suit);
bool HasCardCode(const CardCode* cards, int count, CardCode card);
int CountCardsInRange(const CardCode* cards, int count, int suit, int low, int high);
int CountCardsOfSuit(const CardCode* cards, int count, int suit);
int CountCardsOfRank(const CardCode* cards, int count, int rank);
int SumRanksOfSuit(const CardCode* cards, int count, int suit);
// The rank in place n (1 the highest, or the lowest) among the suit's cards
// of the first count codes; 0 when there are fewer.
int GetNthHighestRankOfSuit(int n, const CardCode* cards, int count, int suit);
int GetHighestRankOfSuit(const CardCode* cards, int count, int suit);
int GetNthLowestRankOfSuit(int n, const CardCode* cards, int count, int suit);
int GetLowestRankOfSuit(const CardCode* cards, int count, int suit);

void ShuffleCards(CardCode* cards, int count);
void SortCardsBySuit(CardCode* cards, int count);
void SortCardsByRank(CardCode* cards, int count);
// Descending rank, and descending suit within a rank; empty slots first.
void SortCardsByRankDescending(CardCode* cards, int count);
// The suit orders of the games' sort option (see IsAfterInOrder).
void SortCards(CardCode* cards, int count, int order);
void SortCardsBySuitPriority(CardCode* cards, int count, int p1, int p2, int p3, int p4);

// --- Comparisons -------------------------------------------------------------
// Whether a sorts after b; an empty code sorts after every card.
bool IsAfterBySuit(CardCode a, CardCode b);
bool IsAfterByRank(CardCode a, CardCode b);
// Suit p1 sorts last, then p2, p3 and p4; any other suit first.
bool IsAfterBySuitPriority(CardCode a, CardCode b, int p1, int p2, int p3, int p4);
// Orders, lowest suit first: 1 diamonds, spades, hearts, clubs; 2 clubs,
// hearts, spades, diamonds; 3 clubs, diamonds, spades, hearts; 4 and 5
// diamonds, clubs, hearts, spades; any other by suit number.
bool IsAfterInOrder(CardCode a, CardCode b, int order);
// Whether a takes b in a trick of the led suit (0: none led).
bool CardBeats(CardCode a, CardCode b, int ledSuit);
bool CardBeatsWithTrump(CardCode a, CardCode b, int ledSuit, int trumpSuit);

// --- The deck the games deal from ---------------------------------------------
constexpr int DECK_STANDARD = 0;       // 52, aces high
constexpr int DECK_DOUBLE = 1;         // two aces-high packs
constexpr int DECK_FOUR_LOW = 2;       // four aces-low packs
constexpr int DECK_SIX_LOW = 3;        // six aces-low packs
constexpr int DECK_EIGHT_LOW = 4;      // eight aces-low packs
constexpr int DECK_ACES_LOW = 5;       // 52, aces low
constexpr int DECK_DOUBLE_LOW = 6;     // two aces-low packs
constexpr int DECK_ONE_JOKER = 7;      // aces high and the joker of suit 0
constexpr int DECK_TWO_JOKERS = 8;     // aces high and the jokers of clubs and diamonds
constexpr int DECK_OLD_MAID = 12;      // 40 cards ace to ten and one joker
constexpr int DECK_CANASTA = 13;       // twice a standard pack and two jokers
constexpr int DECK_TAROT = 14;         // 78: both aces in four suits, 21 trumps (suit 5) and the fool (1, 6)
constexpr int DECK_SKAT = 15;          // 32, seven to ace
constexpr int DECK_PIQUET = 16;        // 32, seven to ace (as DECK_SKAT)
constexpr int DECK_PINOCHLE = 17;      // 48, nine to ace, each card twice in a row
constexpr int DECK_CROOK = 18;         // 40, ace to ten
// The most hands the debug deal of the card games arranges (the casino's
// table deals six positions).
constexpr int DEBUG_DEAL_MAX_HANDS = 5;

class LogicalDeck : public kivObject {
 public:
  LogicalDeck();
  ~LogicalDeck() override = default;

  // Fills the deck by its type; the top is the last card.
  void Build(int deckType);
  // Fisher–Yates over every card, dealt or not, drawing from the generator
  // given (or the program's when none is).
  void Shuffle(bool resetTop, Random* generator = nullptr);
  // The card at the top, which then moves down one; EMPTY_CARD (after an
  // assertion) when the deck is used up.
  CardCode DealCard();
  bool IsEmpty() const { return m_nTop < 0; }
  void SetTop(int index) { m_nTop = index; }
  int GetTop() const { return m_nTop; }
  int GetCount() const { return m_nCount; }
  int GetDeckType() const { return m_nDeckType; }
  CardCode GetCard(int index) const { return index >= 0 && index < m_nCount ? m_aCards[index] : EMPTY_CARD; }
  // Swaps the card into place pos (0 .. count - 1), taking it from the
  // places at or below pos, which the debug deal has not arranged yet. False
  // (and "problem arranging deck" in the debug log) when it is not there.
  bool MoveCardTo(CardCode card, int pos);
  // The debug deal: the cards named in the settings "<prefix>Hand<i>" (read
  // through readSetting, "" when unset) are moved to where the deal hands
  // them out, from the top down: round robin (a card to each hand in turn)
  // or hand by hand, cardsPerHand each. At most maxHands hands.
  void ArrangeFromSettings(int nHands, int cardsPerHand, const char* prefix, bool roundRobin,
                           const std::function<std::string(const char* key)>& readSetting,
                           int maxHands = DEBUG_DEAL_MAX_HANDS);

 private:
  void AddSuitMajor(int lowRank, int highRank);

  CardCode m_aCards[MAX_DECK_SIZE];
  int32_t m_nDeckType = 0;
  int32_t m_nTop = 0;
  int32_t m_nCount = 0;
};

// --- A game's scripted lesson ---------------------------------------------------
// A lesson is a step table (rows of {topic, step, action, argument, 0}, ended
// by a row whose topic is 0), the cards its seats play at given steps and the
// steps at which a finished trick is swept. The trick games rebuild their
// table for any step from these, so a topic can be entered at any row.

// The step table of a lesson written one entry a step: "<topic> <step>"
// and the step's rows in order, each a letter and perhaps a number: S<n>
// the tutor says line firstLine + n (a bare S the next even line from
// firstLine on), P<n> a pause of n ticks, W the player's move (or Next), E
// wait for Next, any other letter the table's action of the next step.
// Ended by the row of zeros.
std::vector<int32_t> BuildCardLessonTable(const char* const* entries, int count, int32_t firstLine);

// One card of a lesson: at the step, the seat plays rank of suit.
struct CardLessonPlay {
  int32_t step, seat, rank, suit;
};
constexpr CardCode CardOf(const CardLessonPlay& play) { return MakeCard(play.rank, play.suit); }

// The topic of the table's first row with the step; 0 when none has it.
int FindCardLessonTopic(const int32_t* table, int step);
// The play at the step among plays ended by a zero step, or null.
const CardLessonPlay* FindCardLessonPlay(const CardLessonPlay* plays, int step);
// The index-th card of a lesson's list in card notation; EMPTY_CARD where
// the text names no rank (past its end).
CardCode GetCardLessonCard(const char* text, int index);

// Replays the plays and sweeps of the topic `own` up to the step: from the
// first play and the first sweep topicOf puts in it, each play whose step
// has come while canPlay(play) allows it, each sweep whose step has come
// while canSweep(step) allows it, plays first, until neither can go on.
template <class CanPlay, class Play, class CanSweep, class Sweep>
void ReplayCardLesson(const CardLessonPlay* plays, const int32_t* sweeps, int own, int step, int (*topicOf)(int),
                      CanPlay canPlay, Play play, CanSweep canSweep, Sweep sweep) {
  while (plays->step && topicOf(plays->step) != own) ++plays;
  while (*sweeps && topicOf(*sweeps) != own) ++sweeps;
  for (;;) {
    if (plays->step && plays->step <= step && canPlay(*plays)) {
      play(*plays++);
    } else if (*sweeps && *sweeps <= step && canSweep(*sweeps)) {
      sweep();
      ++sweeps;
    } else {
      break;
    }
  }
}
