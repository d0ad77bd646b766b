/*
 * Keeps the state of a Hearts game in one live record and answers what may happen next: whose turn
 * it is, which card may be played, who takes a trick and what it is worth. Turn order is not
 * stored but derived from the leader, each seat's passDone flag and each seat's cardPlayed, so
 * changing those fields moves the game along. Cards go from hand to pass selection to another
 * hand, or from hand to table, and RecordTrick copies the table into the trick list. Winners and
 * points are worked out again from that list on request. Options are read from the settings block
 * at each call, except where an active tutorial fixes them.
 */
#include "Card/hearts/heartsstate.h"

#include <initializer_list>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"

namespace {

// Offsets of the options in the Hearts settings block.
constexpr int OPTION_QUEEN_BREAKS_HEARTS = 0;
constexpr int OPTION_POINTS_ON_FIRST_TRICK = 1;
constexpr int OPTION_TWO_OF_CLUBS_LEADS = 2;
// Stored as four bytes, 4 to 7, so the next one-byte option starts at 8.
constexpr int OPTION_PASSING_MODE = 4;
constexpr int OPTION_JACK_DIAMONDS_BONUS = 8;
constexpr int OPTION_ALLOW_FINISH_EARLY = 9;
constexpr int OPTION_SORT_ASCENDING = 10;
// Four bytes as well, 12 to 15; the block must reach at least that far.
constexpr int OPTION_SKILL_LEVEL = 12;

// The hand's sort order after the deal and the exchange.
constexpr int HEARTS_SORT_ORDER = 3;

bool IsRealCard(CardCode card) { return card != EMPTY_CARD && card != FACE_DOWN_CARD; }

}  // namespace

// The table follows the order of the reason codes, which start at 1, so the index is one less:
// HEARTS_NO_QUEEN_FIRST is 4 and reads entry 3. HEARTS_LEGAL is 0 and gives nullptr, so a caller
// must test before looking up a text.
const char* GetHeartsReasonKey(int reason) {
  static const char* const kKeys[] = {"SID_HEARTS_HEARTSNOTBROKEN", "SID_HEARTS_MUSTFOLLOWSUIT",
                                      "SID_HEARTS_NOHEARTSFIRST", "SID_HEARTS_NOQUEENFIRST",
                                      "SID_HEARTS_MUSTLEAD2CLUBS"};
  return reason >= 1 && reason <= 5 ? kKeys[reason - 1] : nullptr;
}

// Both references are kept for the life of the object, so the hooks and the random source must
// outlive it.
HeartsState::HeartsState(HeartsHooks& hooks, Random& random) : m_rHooks(hooks), m_rRandom(random) {}

// Seats and positions share the same numbers; the value of this call is the range check, which
// asserts and falls back to 0.
int HeartsState::SeatToPosition(int seat) {
  if (IsSeat(seat)) return seat;
  Assert("false", __FILE__, __LINE__);
  return 0;
}

int HeartsState::PositionToSeat(int position) {
  if (IsSeat(position)) return position;
  // An out-of-range position is tolerated while the settings dialog is open; the result is 0
  // either way.
  if (!m_rHooks.IsSettingsDialogOpen()) Assert("false", __FILE__, __LINE__);
  return 0;
}

// --- Options ----------------------------------------------------------------

bool HeartsState::GetOptionByte(int offset, bool tutorialValue, bool tutorialFixes) {
  // The tutorial value wins before the block is looked at, so it holds even when there is no
  // block. Without a tutorial, a missing block reads as off.
  if (tutorialFixes && m_rHooks.IsTutorialActive()) return tutorialValue;
  uint8_t* block = SettingsBlock();
  return block && block[offset] != 0;
}

void HeartsState::SetOptionByte(int offset, bool on) {
  if (uint8_t* block = SettingsBlock()) block[offset] = on ? 1 : 0;
}

int HeartsState::GetOptionInt(int offset, int tutorialValue, bool tutorialFixes) {
  if (tutorialFixes && m_rHooks.IsTutorialActive()) return tutorialValue;
  uint8_t* block = SettingsBlock();
  if (!block) return 0;
  // Puts the number together lowest byte first, whatever the machine's own byte order or
  // alignment: the bytes 44, 1, 0, 0 give 44 + 256 = 300. The casts to unsigned keep the shift by
  // 24 from running into a sign bit.
  uint32_t v = static_cast<uint32_t>(block[offset]) | static_cast<uint32_t>(block[offset + 1]) << 8 |
               static_cast<uint32_t>(block[offset + 2]) << 16 | static_cast<uint32_t>(block[offset + 3]) << 24;
  return static_cast<int32_t>(v);
}

void HeartsState::SetOptionInt(int offset, int value) {
  uint8_t* block = SettingsBlock();
  if (!block) return;
  uint32_t v = static_cast<uint32_t>(value);
  // Mirrors the byte order of GetOptionInt; going through unsigned lets a negative value survive
  // the round trip, -1 being stored as four bytes of 255.
  for (int i = 0; i < 4; ++i) block[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

bool HeartsState::GetQueenBreaksHearts() { return GetOptionByte(OPTION_QUEEN_BREAKS_HEARTS, true, true); }
bool HeartsState::GetPointsOnFirstTrick() { return GetOptionByte(OPTION_POINTS_ON_FIRST_TRICK, false, true); }
bool HeartsState::GetTwoOfClubsLeads() { return GetOptionByte(OPTION_TWO_OF_CLUBS_LEADS, true, true); }
// With no settings block this yields 0, which is HEARTS_PASSING_LEFT, not the alternating mode the
// tutorial uses.
int HeartsState::GetPassingMode() { return GetOptionInt(OPTION_PASSING_MODE, HEARTS_PASSING_ALTERNATE, true); }
bool HeartsState::GetJackDiamondsIsBonus() { return GetOptionByte(OPTION_JACK_DIAMONDS_BONUS, false, true); }
bool HeartsState::GetAllowFinishEarly() { return GetOptionByte(OPTION_ALLOW_FINISH_EARLY, false, true); }
// Sorting and skill stay under the user's control during a tutorial; the tutorial argument is
// ignored when the last one is false.
bool HeartsState::GetSortAscending() { return GetOptionByte(OPTION_SORT_ASCENDING, false, false); }
int HeartsState::GetSkillLevel() { return GetOptionInt(OPTION_SKILL_LEVEL, 0, false); }
// The setters write to the block even during a tutorial, but the matching getter goes on returning
// the fixed value until the tutorial ends.
void HeartsState::SetQueenBreaksHearts(bool on) { SetOptionByte(OPTION_QUEEN_BREAKS_HEARTS, on); }
void HeartsState::SetPointsOnFirstTrick(bool on) { SetOptionByte(OPTION_POINTS_ON_FIRST_TRICK, on); }
void HeartsState::SetTwoOfClubsLeads(bool on) { SetOptionByte(OPTION_TWO_OF_CLUBS_LEADS, on); }
void HeartsState::SetPassingMode(int mode) { SetOptionInt(OPTION_PASSING_MODE, mode); }
void HeartsState::SetJackDiamondsIsBonus(bool on) { SetOptionByte(OPTION_JACK_DIAMONDS_BONUS, on); }
void HeartsState::SetAllowFinishEarly(bool on) { SetOptionByte(OPTION_ALLOW_FINISH_EARLY, on); }
void HeartsState::SetSortAscending(bool on) { SetOptionByte(OPTION_SORT_ASCENDING, on); }
void HeartsState::SetSkillLevel(int level) { SetOptionInt(OPTION_SKILL_LEVEL, level); }

int HeartsState::GetGameLimit() { return GetJackDiamondsIsBonus() ? 50 : 100; }

int HeartsState::GetCardPoints(CardCode card, bool includeJack) {
  // The rank test keeps a slot value of rank 0 from scoring, even if its suit reads as hearts.
  if (GetSuit(card) == HEARTS && GetRank(card) != 0) return 1;
  if (card == HEARTS_QUEEN_OF_SPADES) return 13;
  // The bonus needs both the caller's consent and the option. A trick with the queen of spades,
  // the jack of diamonds and two hearts is worth 15 without it and 5 with it.
  if (card == HEARTS_JACK_OF_DIAMONDS && includeJack && GetJackDiamondsIsBonus()) return -10;
  return 0;
}

// --- Turns ------------------------------------------------------------------

CardCode HeartsState::GetPlayerCardPlayed(int p) const {
  return IsSeat(p) ? m_oRecord.seats[p].cardPlayed : EMPTY_CARD;
}

// Walks the seats from the leader and returns the first that has not passed; with leader 2 the
// order is 2, 3, 0, 1. It gives -1 while dealing and after the hand too, so AllHavePassed is also
// true then.
int HeartsState::GetNextToPass() const {
  if (m_oRecord.trickNumber == 0 || m_oRecord.trickNumber > HEARTS_NUM_TRICKS) return -1;
  for (int i = 0; i < HEARTS_NUM_PLAYERS; ++i) {
    int seat = (m_oRecord.leader + i) % HEARTS_NUM_PLAYERS;
    if (!m_oRecord.seats[seat].passDone) return seat;
  }
  return -1;
}

// Same walk over the cards on the table. -1 means either a full trick or no trick in play, so a
// caller that cares must look at trickNumber as well.
int HeartsState::GetNextToPlay() const {
  if (m_oRecord.trickNumber == 0 || m_oRecord.trickNumber > HEARTS_NUM_TRICKS) return -1;
  for (int i = 0; i < HEARTS_NUM_PLAYERS; ++i) {
    int seat = (m_oRecord.leader + i) % HEARTS_NUM_PLAYERS;
    if (m_oRecord.seats[seat].cardPlayed == EMPTY_CARD) return seat;
  }
  return -1;
}

int HeartsState::GetCurrentPlayer() const {
  // Passing comes first: while one seat still has passDone false, nobody is asked to play. A hand
  // without passing therefore needs all four flags set beforehand.
  int p = GetNextToPass();
  return p != -1 ? p : GetNextToPlay();
}

bool HeartsState::IsCurrentPlayerHuman() {
  int p = GetCurrentPlayer();
  if (p < 0) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  return m_rHooks.IsPlayerHuman(p);
}

int HeartsState::GetLastToPlay() const {
  int p = m_oRecord.leader;
  if (GetPlayerCardPlayed(p) == EMPTY_CARD) {
    Assert("GetPlayerCardPlayed(p) != EMPTY_CARD", __FILE__, __LINE__);
    return -1;
  }
  // Follows the play order until the first seat without a card. With leader 3 and cards from seats
  // 3 and 0 the answer is 0; the bound of three steps stops a full trick from coming round to the
  // leader again.
  for (int i = 1; i < HEARTS_NUM_PLAYERS && GetPlayerCardPlayed(NextSeat(p)) != EMPTY_CARD; ++i) p = NextSeat(p);
  return p;
}

// --- Passing ----------------------------------------------------------------

int HeartsState::GetPassTarget(int p) const {
  switch (m_oRecord.passDirection) {
    case HEARTS_PASS_LEFT: return (p + 1) % HEARTS_NUM_PLAYERS;
    // Adding 3 is one step back without a negative remainder: seat 0 passes to 3, seat 2 to 1.
    // HEARTS_PASS_NONE has no target, so it must not reach this switch.
    case HEARTS_PASS_RIGHT: return (p + 3) % HEARTS_NUM_PLAYERS;
    case HEARTS_PASS_ACROSS: return (p + 2) % HEARTS_NUM_PLAYERS;
    default: Assert("FALSE", __FILE__, __LINE__); return p;
  }
}

void HeartsState::SelectPassCard(int p, CardCode card) {
  if (!IsSeat(p) || !IsRealCard(card) || IsPassCardSelected(p, card)) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  HeartsSeat& seat = m_oRecord.seats[p];
  int free = -1;
  // Counting down leaves the lowest empty slot in free: with slots 0 and 2 empty the result is 0.
  // It stays -1 when three cards are already chosen.
  for (int k = HEARTS_PASS_SIZE - 1; k >= 0; --k)
    if (seat.passSelection[k] == EMPTY_CARD) free = k;
  // Only a card of the hand can be passed: anything else would make a card.
  if (free < 0 || !Holds(seat.hand, HEARTS_HAND_SIZE, card)) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  // The card is moved, not copied, so a card is never in the hand and in the selection at once;
  // code that shows or counts a hand during passing must look in both places.
  RemoveCard(seat.hand, HEARTS_HAND_SIZE, card);
  seat.passSelection[free] = card;
}

void HeartsState::UnselectPassCard(int p, CardCode card) {
  if (!IsSeat(p) || !IsRealCard(card) || !IsPassCardSelected(p, card)) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  HeartsSeat& seat = m_oRecord.seats[p];
  for (CardCode& selected : seat.passSelection)
    if (selected == card) selected = EMPTY_CARD;
  // Puts the card back into the hand, which has room because selecting it took it out.
  AddCard(seat.hand, HEARTS_HAND_SIZE, card);
}

bool HeartsState::IsPassCardSelected(int p, CardCode card) const {
  return IsSeat(p) && Holds(m_oRecord.seats[p].passSelection, HEARTS_PASS_SIZE, card);
}

void HeartsState::ExchangePassedCards() {
  // Every seat should have made its selection before this runs. Cards are given from the
  // selections and not from the hands, so a card just received cannot be passed on by a later seat
  // in the loop.
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) {
    HeartsSeat& seat = m_oRecord.seats[p];
    HeartsSeat& target = m_oRecord.seats[GetPassTarget(p)];
    for (int k = 0; k < HEARTS_PASS_SIZE; ++k) {
      CardCode card = seat.passSelection[k];
      if (card == EMPTY_CARD) continue;
      AddCard(target.hand, HEARTS_HAND_SIZE, card);
      // The history outlives the selection, which is emptied next; StartReplay needs it to repeat
      // the same exchange.
      m_oRecord.passedCards[p][k] = card;
      seat.passSelection[k] = EMPTY_CARD;
    }
    // In each passing direction a hand receives from exactly one seat, so each hand is complete
    // when it is sorted here.
    SortCards(target.hand, HEARTS_HAND_SIZE, HEARTS_SORT_ORDER);
    seat.passDone = true;
  }
}

// --- Playing ----------------------------------------------------------------

bool HeartsState::IsLegalPlay(int p, CardCode card, int* reason) {
  int dummy;
  int& why = reason ? *reason : dummy;
  why = HEARTS_LEGAL;
  // A wrong seat or a card not in the hand returns false with the reason still HEARTS_LEGAL, so
  // callers must go by the result and not by the reason alone.
  if (!IsSeat(p) || p != GetCurrentPlayer() || !IsRealCard(card) ||
      !Holds(m_oRecord.seats[p].hand, HEARTS_HAND_SIZE, card)) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  const CardCode* hand = m_oRecord.seats[p].hand;
  // The card being asked about is still in the hand and is part of both counts.
  const int hearts = CountCardsOfSuit(hand, HEARTS_HAND_SIZE, HEARTS);
  const int held = CountCardsOfSuit(hand, HEARTS_HAND_SIZE, ANY_SUIT);
  const bool firstTrick = m_oRecord.trickNumber == 1;
  const bool isHeart = GetSuit(card) == HEARTS;

  if (p == m_oRecord.leader) {
    if (firstTrick && GetTwoOfClubsLeads() && card != HEARTS_TWO_OF_CLUBS) {
      why = HEARTS_MUST_LEAD_TWO_OF_CLUBS;
      return false;
    }
    // The leader's own trick is still empty, so only earlier tricks are asked. Once hearts are
    // broken, the leader has no further limits.
    if (AreHeartsBroken(false)) return true;
    // A heart may still be led from a hand of nothing but hearts, where both counts are equal.
    if (isHeart && hearts < held) {
      why = HEARTS_HEARTS_NOT_BROKEN;
      return false;
    }
    // The queen may be led to the first trick only if all the other cards are hearts: 12 hearts
    // and the queen give 13 against 13 and pass, 11 hearts give 12 and are refused.
    if (firstTrick && card == HEARTS_QUEEN_OF_SPADES && hearts + 1 < held) {
      why = HEARTS_NO_QUEEN_FIRST;
      return false;
    }
    // Reached only by a heart led from an all-hearts hand before hearts are broken. The hook is
    // called on the question itself, not on the play, so asking has an effect.
    if (isHeart) m_rHooks.AwardLeadReward(p);
    return true;
  }

  CardCode led = GetPlayerCardPlayed(m_oRecord.leader);
  if (led == EMPTY_CARD) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  const int ledSuit = GetSuit(led);
  // Following suit is accepted before the first-trick rule is looked at, so the queen of spades
  // may fall on a spade led to the first trick.
  if (GetSuit(card) == ledSuit) return true;
  if (CountCardsOfSuit(hand, HEARTS_HAND_SIZE, ledSuit) > 0) {
    why = HEARTS_MUST_FOLLOW_SUIT;
    return false;
  }
  if (firstTrick && !GetPointsOnFirstTrick()) {
    // A hand made up entirely of point cards is let off, since it has nothing else to play. With
    // 10 hearts and the queen among 13 cards, 11 is below 13 and both kinds are refused.
    const int pointCards = hearts + (Holds(hand, HEARTS_HAND_SIZE, HEARTS_QUEEN_OF_SPADES) ? 1 : 0);
    if (pointCards < held) {
      if (isHeart) {
        why = HEARTS_NO_HEARTS_FIRST;
        return false;
      }
      if (card == HEARTS_QUEEN_OF_SPADES) {
        why = HEARTS_NO_QUEEN_FIRST;
        return false;
      }
    }
  }
  return true;
}

void HeartsState::PlayCard(int p, CardCode card) {
  // Legality is not checked here; IsLegalPlay has to be asked beforehand, while the card is still
  // in the hand. These checks must also precede the assignment, which moves the turn to the next
  // seat.
  ASSERT(p == GetCurrentPlayer());
  ASSERT(GetPlayerCardPlayed(p) == EMPTY_CARD);
  if (!IsSeat(p)) return;
  RemoveCard(m_oRecord.seats[p].hand, HEARTS_HAND_SIZE, card);
  m_oRecord.seats[p].cardPlayed = card;
  const int skill = GetSkillLevel();
  // The other computer players are told of the card so that they can take note; the seat that
  // played is left out.
  for (int other = 0; other < HEARTS_NUM_PLAYERS; ++other)
    if (other != p && m_rHooks.IsPlayerAI(other)) m_rHooks.NoteCardPlayed(other, p, card, skill);
}

int HeartsState::GetTrickWinner(int leader, const CardCode cards[HEARTS_NUM_PLAYERS]) const {
  if (!IsSeat(leader) || cards[leader] == EMPTY_CARD) {
    Assert("false", __FILE__, __LINE__);
    return -1;
  }
  const int ledSuit = GetSuit(cards[leader]);
  // The leader holds the trick until a later card beats the best so far. Empty slots are skipped,
  // so a half-played trick gives the seat that is winning at that moment.
  int best = leader;
  for (int i = 1; i < HEARTS_NUM_PLAYERS; ++i) {
    int seat = (leader + i) % HEARTS_NUM_PLAYERS;
    if (cards[seat] != EMPTY_CARD && CardBeats(cards[seat], cards[best], ledSuit)) best = seat;
  }
  return best;
}

int HeartsState::GetCurrentTrickWinner() const {
  CardCode played[HEARTS_NUM_PLAYERS];
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) played[p] = m_oRecord.seats[p].cardPlayed;
  if (played[m_oRecord.leader] == EMPTY_CARD) {
    Assert("false", __FILE__, __LINE__);
    return m_oRecord.leader;
  }
  return GetTrickWinner(m_oRecord.leader, played);
}

void HeartsState::RecordTrick() {
  // Must run before ClearPlayedCards empties the table and before trickNumber moves on, as trick 1
  // goes to entry 0. The new entry enters the point counts only after trickNumber has advanced.
  int t = m_oRecord.trickNumber;
  if (t < 1 || t > HEARTS_NUM_TRICKS) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  HeartsTrick& trick = m_oRecord.tricks[t - 1];
  trick.leader = m_oRecord.leader;
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) trick.cards[p] = m_oRecord.seats[p].cardPlayed;
}

void HeartsState::ClearPlayedCards() {
  // With the table empty, GetNextToPlay starts again from the leader, so the leader of the next
  // trick should be known by the time play resumes.
  for (HeartsSeat& seat : m_oRecord.seats) seat.cardPlayed = EMPTY_CARD;
}

int HeartsState::TrickPoints(const HeartsTrick& trick, bool includeJack) {
  int points = 0;
  for (CardCode card : trick.cards) points += GetCardPoints(card, includeJack);
  return points;
}

int HeartsState::GetTrickResult(int t, std::string* text, int* points, bool includeJack) {
  HeartsTrick trick;  // leader -1 and no cards for a trick before the first
  if (t >= 1 && t <= HEARTS_NUM_TRICKS) {
    trick = m_oRecord.tricks[t - 1];
  } else {
    for (CardCode& card : trick.cards) card = FACE_DOWN_CARD;
  }
  int winner = GetTrickWinner(trick.leader, trick.cards);
  // A leader of -1 marks a trick that was not played; it counts as 0 points whatever its slots
  // hold.
  if (points) *points = IsSeat(trick.leader) ? TrickPoints(trick, includeJack) : 0;
  if (text) {
    // The format text receives the leader's name, the winner's name and the points, in this order.
    const char* leaderName = IsSeat(trick.leader) ? m_rHooks.GetPlayerName(trick.leader) : "";
    const char* winnerName = IsSeat(winner) ? m_rHooks.GetPlayerName(winner) : "";
    std::string pointsText = std::to_string(IsSeat(trick.leader) ? TrickPoints(trick, includeJack) : 0);
    *text = FillTextFields(m_rHooks.GetString("SID_HEARTS_TRICKHISTORY_FORMAT"),
                           {leaderName, winnerName, pointsText.c_str()});
  }
  return winner;
}

int HeartsState::RecordedTricks() const {
  // The trick in play is left out: trickNumber 7 gives 6 and 14 gives 13, while 0 would give -1
  // and is raised to 0.
  int n = m_oRecord.trickNumber - 1;
  if (n < 0) return 0;
  return n > HEARTS_NUM_TRICKS ? HEARTS_NUM_TRICKS : n;
}

int HeartsState::GetPointsTaken(int p, bool includeJack) {
  int points = 0;
  // Nothing is stored per seat; each call adds up the recorded tricks that p won, so the trick on
  // the table is not included.
  for (int t = 0; t < RecordedTricks(); ++t) {
    const HeartsTrick& trick = m_oRecord.tricks[t];
    if (IsSeat(trick.leader) && GetTrickWinner(trick.leader, trick.cards) == p)
      points += TrickPoints(trick, includeJack);
  }
  return points;
}

int HeartsState::GetTrickOfCard(CardCode card) const {
  // Searches all thirteen entries and returns a trick number counted from 1. A card that has not
  // been recorded is treated as a caller's error.
  for (int t = 0; t < HEARTS_NUM_TRICKS; ++t)
    if (Holds(m_oRecord.tricks[t].cards, HEARTS_NUM_PLAYERS, card)) return t + 1;
  Assert("false", __FILE__, __LINE__);
  return -1;
}

int HeartsState::GetQueensTaken(int p) const { return IsSeat(p) ? m_oRecord.seats[p].queensTaken : 0; }

void HeartsState::SetQueensTaken(int p, int n) {
  if (IsSeat(p)) m_oRecord.seats[p].queensTaken = n;
}
