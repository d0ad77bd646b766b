/*
 * Picks the computer's card or suit by rating candidates, and turns game events into remarks.
 * ChoosePlay and ChooseSuit first record the seat and skill, which the methods below them read
 * from the members. The better players rate each card by how likely the seats moving next are to
 * follow it, then sort by that rating; naming a suit reuses the same rating with one ace for each
 * suit. GetChat works separately from the seat and skill, reading the event's details from the
 * state and filling in a blank remark.
 */
#include "Card/crazy/crazyai.h"

#include <utility>

#include "Card/crazy/crazystate.h"

namespace {

// Situations of the characters' lines.
enum CrazySituation {
  SITUATION_BAD_RESULT_FOR_ME = 1046,
  SITUATION_BAD_RESULT_FOR_OPPONENT_HUMAN = 1047,
  SITUATION_BLUE = 1048,
  SITUATION_GREEN = 1065,
  SITUATION_I_PASS = 1084,
  SITUATION_I_WIN_HAND = 1088,
  SITUATION_I_WIN_HAND_BIG = 1089,
  SITUATION_I_WIN_HAND_SMALL = 1090,
  SITUATION_I_WON_GAME = 1091,
  SITUATION_RED = 1117,
  SITUATION_SO_CLOSE_FRUSTRATED = 1118,
  SITUATION_SO_CLOSE_RELIEVED = 1119,
  SITUATION_YELLOW = 1148,
  SITUATION_YOU_MUST_PASS = 1160,
  SITUATION_YOU_WIN_OFFSET = 76,  // 1088..1090 for a person are 1164..1166
  SITUATION_YOU_WON_GAME = 1167,
  SITUATION_I_DRAW_MANY = 4024,
  SITUATION_I_PENALTY_DRAW = 4025,
  SITUATION_I_PENALTY_DRAW_BIG = 4026,
  SITUATION_I_PLAY_KING = 4027,
  SITUATION_JACK_PLAYED_ON_ME = 4028,
  SITUATION_JACK_PLAYED_ON_YOU = 4029,
  SITUATION_QUEEN_PLAYED_ON_ME = 4032,
  SITUATION_YOU_DRAW_MANY = 4034,
  SITUATION_YOU_PENALTY_DRAW = 4035,
};

// A seat's flag for the card's suit.
bool SuitFlag(const uint8_t* flags, CardCode card) {
  int suit = GetSuit(card);
  // The range test comes first, so a card without one of the four suits reads as false instead of
  // indexing the flags.
  return suit >= CLUBS && suit <= SPADES && flags[suit] != 0;
}

}  // namespace

// SetPlayer must run before IsNovice, which reads the skill just stored; the seat decides whose
// hand is searched.
CardCode CrazyAI::ChoosePlay(int seat, int skill) {
  SetPlayer(seat, skill);
  return IsNovice() ? ChooseRandomPlay() : ChooseBestPlay();
}

int CrazyAI::ChooseSuit(int seat, int skill) {
  SetPlayer(seat, skill);
  return IsNovice() ? ChooseMostFrequentSuit() : ChooseBestSuit();
}

// Gathers the playable cards and picks one by a random index. The hand is packed, so the first
// EMPTY_CARD ends it. With nothing playable the random number is not drawn at all.
CardCode CrazyAI::ChooseRandomPlay() {
  CardCode playable[52];
  int n = 0;
  for (CardCode c : m_rState.block.seats[m_nSeat].hand) {
    if (c == EMPTY_CARD) break;
    if (m_rState.CanPlayCard(c)) playable[n++] = c;
  }
  return n == 0 ? EMPTY_CARD : playable[m_rState.RandomNumber(n)];
}

// Each card is rated once, before the sorting starts. At skill 2 a rating contains random guesses,
// so rating again during the comparisons could give the same card different values. Values and
// cards are swapped together to stay paired. Equal ratings may change their order.
void CrazyAI::SortByEvaluation(CardCode* cards, int* values, int count) {
  for (int i = 0; i < count; ++i) values[i] = EvaluateCard(cards[i]);
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j)
      if (values[j] > values[i]) {
        std::swap(values[i], values[j]);
        std::swap(cards[i], cards[j]);
      }
}

CardCode CrazyAI::ChooseBestPlay() {
  const CrazyStateBlock& b = m_rState.block;
  CardCode playable[52];
  int values[52];
  int n = 0;
  for (CardCode c : b.seats[m_nSeat].hand) {
    if (c == EMPTY_CARD) break;
    if (m_rState.CanPlayCard(c)) playable[n++] = c;
  }
  if (n == 0) return EMPTY_CARD;
  // After this values[0] is the highest rating, so the test below for less than -500 means that
  // even the best card is bad. A next seat with one card that seems able to follow costs 1000 and
  // is enough for that. Drawing is chosen only while the draw pile has cards.
  SortByEvaluation(playable, values, n);
  // The expert draws rather than play a very bad card, unless it is going out.
  if (IsExpert() && values[0] < -500 && m_rState.CountHand(m_nSeat) > 1 && b.drawPileTop >= 0) return EMPTY_CARD;
  // Set when another occupied seat holds two cards or fewer, but only in a game with a target
  // score; without one it stays false and wild cards are held back.
  bool closing = false;
  if (m_rState.GetTargetScore() != 0)
    for (int s = 0; s < CRAZY_SEATS; ++s)
      if (s != m_nSeat && !m_rState.Hooks().IsPlayerEmpty(s) && m_rState.CountHand(s) <= 2) closing = true;
  // Eights are kept for later unless an opponent is about to go out.
  const int wild = CrazyState::GetSpecialValue(CRAZY_RANK_WILD);
  CardCode lastWild = EMPTY_CARD;
  // The cards come best first, so the first one that is not wild wins. With an eight rated above a
  // king, the king is played, unless closing is set, when the eight goes at once. If only wild
  // cards are playable, the loop runs out and the lowest rated of them is returned.
  for (int i = 0; i < n; ++i) {
    if (GetRank(playable[i]) != wild) return playable[i];
    if (closing) return playable[i];
    lastWild = playable[i];
  }
  return lastWild;
}

// Adds up what the following seats are expected to do, then smaller terms for the card itself.
// Higher is better. The card need not be in the hand, which lets ChooseBestSuit rate aces the seat
// may not hold.
int CrazyAI::EvaluateCard(CardCode card) {
  const CrazyStateBlock& b = m_rState.block;
  const bool veryCrazy = m_rState.GetGameType() == 1;
  const int rank = GetRank(card);
  const int suit = GetSuit(card);
  const bool queenOfSpades = rank == CrazyState::GetSpecialValue(CRAZY_RANK_DRAW5) &&
                             suit == CrazyState::GetSpecialValue(CRAZY_SUIT_DRAW5);
  int score = 0;
  const int opponents = m_rState.CountOccupiedSeats() - 1;
  bool ccw = b.direction == 1;
  // The direction is turned before the next seats are worked out, because a reversing card changes
  // who they are.
  if (veryCrazy && rank == CrazyState::GetSpecialValue(CRAZY_RANK_REVERSE)) ccw = !ccw;

  // The seats that move after the card, in order; a jack skips one.
  int next[3] = {-1, -1, -1};
  next[0] = m_rState.GetNextSeatInDirection(m_nSeat, ccw);
  if (veryCrazy && rank == CrazyState::GetSpecialValue(CRAZY_RANK_SKIP))
    next[0] = m_rState.GetNextSeatInDirection(next[0], ccw);
  if (opponents >= 2) next[1] = m_rState.GetNextSeatInDirection(next[0], ccw);
  if (opponents == 3) next[2] = m_rState.GetNextSeatInDirection(next[1], ccw);

  // What it costs when a seat can follow, and gains when it cannot; the
  // evaluating seat itself moving third counts the other way.
  auto weight = [&](int i) {
    // A seat down to its last card could go out, so its weight rises sharply, for the next seat
    // from 100 to 1000.
    bool oneCard = m_rState.CountHand(next[i]) == 1;
    switch (i) {
      case 0: return oneCard ? 1000 : 100;
      case 1: return oneCard ? 250 : 15;
      default: return (oneCard ? 100 : 10) * (next[i] == m_nSeat ? -1 : 1);
    }
  };
  // If the next seat has one card and can follow, and the one after has several and cannot, the
  // two loops give -1000 + 15 = -985. Can and cannot are separate questions: both may hold for a
  // seat and cancel out, or neither may, which adds nothing.
  for (int i = 0; i < 3; ++i)
    if (next[i] != -1 && CanSeatFollow(next[i], card)) score -= weight(i);
  for (int i = 0; i < 3; ++i)
    if (next[i] != -1 && CannotSeatFollow(next[i], card)) score += weight(i);

  if (veryCrazy && queenOfSpades) score += 50;
  // Makes a wild card less attractive while the next seat still has more than one card.
  if (rank == CrazyState::GetSpecialValue(CRAZY_RANK_WILD) && m_rState.CountHand(next[0]) > 1) score -= 100;
  if (IsExpert() && m_rState.GetTargetScore() != 0) score += 2 * CrazyState::GetCardPoints(card);
  // Each other card of the same suit adds 3, so playing from a suit with three more cards behind
  // it gains 9. The card itself is left out.
  for (CardCode c : b.seats[m_nSeat].hand) {
    if (c == EMPTY_CARD) break;
    if (c != card && GetSuit(c) == suit) score += 3;
  }
  return score;
}

// In game type 1 the queen of spades, and a draw-two while cards are left to draw, count as
// impossible to follow. Otherwise skill 2 guesses with one chance in five, and other skills look
// whether the seat's namedSuit flag is set for the card's suit.
bool CrazyAI::CanSeatFollow(int seat, CardCode card) {
  if (m_rState.GetGameType() == 1) {
    if (GetRank(card) == CrazyState::GetSpecialValue(CRAZY_RANK_DRAW5) &&
        GetSuit(card) == CrazyState::GetSpecialValue(CRAZY_SUIT_DRAW5))
      return false;
    if (GetRank(card) == CrazyState::GetSpecialValue(CRAZY_RANK_DRAW2) && m_rState.block.drawPileTop >= 0) return false;
  }
  if (IsIntermediate()) return m_rState.RandomNumber(5) == 0;
  return SuitFlag(m_rState.block.seats[seat].namedSuit, card);
}

// Gives the opposite answer to CanSeatFollow for the two penalty cards, but is not its negation
// elsewhere: it makes its own random guess, or reads drewOnSuit instead of namedSuit.
bool CrazyAI::CannotSeatFollow(int seat, CardCode card) {
  if (m_rState.GetGameType() == 1) {
    if (GetRank(card) == CrazyState::GetSpecialValue(CRAZY_RANK_DRAW5) &&
        GetSuit(card) == CrazyState::GetSpecialValue(CRAZY_SUIT_DRAW5))
      return true;
    if (GetRank(card) == CrazyState::GetSpecialValue(CRAZY_RANK_DRAW2) && m_rState.block.drawPileTop >= 0) return true;
  }
  if (IsIntermediate()) return m_rState.RandomNumber(5) == 0;
  return SuitFlag(m_rState.block.seats[seat].drewOnSuit, card);
}

int CrazyAI::ChooseMostFrequentSuit() const {
  int counts[5] = {};
  int best = CLUBS;
  int bestCount = 0;
  for (CardCode c : m_rState.block.seats[m_nSeat].hand) {
    if (c == EMPTY_CARD) break;
    int suit = GetSuit(c);
    if (suit < CLUBS || suit > SPADES) continue;
    // Only a strictly higher count takes the lead, so on a tie the suit that reached the count
    // first stays. Spade, club, club, spade gives clubs. An empty hand gives clubs too.
    if (++counts[suit] > bestCount) {
      bestCount = counts[suit];
      best = suit;
    }
  }
  return best;
}

int CrazyAI::ChooseBestSuit() {
  // The four aces stand for their suits.
  CardCode aces[4];
  int values[4];
  for (int suit = CLUBS; suit <= SPADES; ++suit) aces[suit - 1] = MakeCard(ACELOW, suit);
  SortByEvaluation(aces, values, 4);
  // Seats holding several cards add at most 100 + 15 + 10 = 125 between them, so by seat weights
  // alone it takes a seat with a single card to pass 250. Below that the seat's own longest suit
  // decides.
  if (values[0] > 250) return GetSuit(aces[0]);
  // With one card left the longest suit would be that card's own, so now and then a random suit
  // from 1 to 4 is named instead.
  if (IsExpert() && m_rState.CountHand(m_nSeat) == 1 && m_rState.RandomNumber(4) == 0)
    return 1 + m_rState.RandomNumber(4);
  return ChooseMostFrequentSuit();
}

// --- Chat -----------------------------------------------------------------------

bool CrazyAI::HandWonChat(CardRemark& chat) {
  const CrazyStateBlock& b = m_rState.block;
  CrazyHooks& hooks = m_rState.Hooks();
  int winner = chat.seat;
  bool human = hooks.IsPlayerHuman(winner);
  if (m_rState.IsGameOver()) {
    bool close = false;
    int target = m_rState.GetTargetScore();
    for (int s = 0; s < CRAZY_SEATS; ++s) {
      if (s == winner || hooks.IsPlayerEmpty(s)) continue;
      // One near rival is enough. Without a target score that is a seat with exactly one card;
      // with one, a seat less than 25 points behind: 100 against 80 is close, 100 against 75 is
      // not.
      if (target == 0 ? m_rState.CountHand(s) == 1 : b.seats[winner].score - b.seats[s].score < 25) close = true;
    }
    chat.situation = human ? (close ? SITUATION_SO_CLOSE_FRUSTRATED : SITUATION_YOU_WON_GAME)
                           : (close ? SITUATION_SO_CLOSE_RELIEVED : SITUATION_I_WON_GAME);
    return true;
  }
  // The points left in all hands size the win: over 100 is big, under 25 small, and 25 and 100
  // themselves are ordinary.
  int sum = 0;
  for (int s = 0; s < CRAZY_SEATS; ++s) sum += m_rState.GetHandPoints(s);
  chat.situation = sum > 100 ? SITUATION_I_WIN_HAND_BIG : sum < 25 ? SITUATION_I_WIN_HAND_SMALL : SITUATION_I_WIN_HAND;
  if (human) chat.situation += SITUATION_YOU_WIN_OFFSET;
  return true;
}

bool CrazyAI::GetChat(int event, CardRemark& chat) {
  const CrazyStateBlock& b = m_rState.block;
  CrazyHooks& hooks = m_rState.Hooks();
  chat = CRAZY_BLANK_REMARK;
  // The speaker is by default the event's seat. When the event has none, a computer seat is
  // picked, and that may still come back as -1.
  chat.seat = b.eventSeat != -1 ? b.eventSeat : hooks.PickRandomComputerSeat(m_rState.RandomNumber(4));
  const bool drawable = b.drawPileTop >= 0;
  // A negative seat counts as not human and is never passed to the hook.
  auto human = [&](int seat) { return seat >= 0 && hooks.IsPlayerHuman(seat); };
  switch (event) {
    case CRAZY_EVENT_SUIT_CHOSEN: {
      static const int32_t bySuit[5] = {-1, SITUATION_YELLOW, SITUATION_BLUE, SITUATION_GREEN, SITUATION_RED};
      int suit = m_rState.GetChosenSuit();
      chat.situation = suit >= CLUBS && suit <= SPADES ? bySuit[suit] : -1;
      break;
    }
    // Only the alternative situation is set, with chance 1.0. The remark matters less, 0.25, while
    // the seat holds more than two cards.
    case CRAZY_EVENT_DREW:
      if (!drawable) break;
      chat.alternativeSituation = human(chat.seat) ? SITUATION_BAD_RESULT_FOR_OPPONENT_HUMAN : SITUATION_BAD_RESULT_FOR_ME;
      chat.alternativeChance = 1.0;
      chat.importance = m_rState.CountHand(chat.seat) > 2 ? 0.25 : 1.0;
      break;
    case CRAZY_EVENT_DREW_MANY:
      if (!drawable) break;
      chat.situation = human(chat.seat) ? SITUATION_YOU_DRAW_MANY : SITUATION_I_DRAW_MANY;
      chat.alternativeSituation = human(chat.seat) ? SITUATION_BAD_RESULT_FOR_OPPONENT_HUMAN : SITUATION_BAD_RESULT_FOR_ME;
      chat.alternativeChance = 0.5;
      chat.importance = 0.5;
      break;
    case CRAZY_EVENT_DRAW2:
    case CRAZY_EVENT_DRAW5: {
      // The seat that has to draw is the current one, so the turn must already have passed on from
      // the seat that played the card. The remark is made only if that seat cannot play and there
      // are cards to draw.
      int victim = b.currentSeat;
      if (!m_rState.CurrentPlayerCannotPlay() || !drawable) break;
      // The sign is dropped, so -4 and 4 are treated alike.
      int penalty = b.penalty < 0 ? -b.penalty : b.penalty;
      if (!human(victim)) {
        // A computer victim speaks for itself, replacing the seat that played the card. A penalty
        // matching none of the amounts below leaves the switch before any situation is set, so
        // nothing is said.
        chat.seat = victim;
        if (penalty == 2) chat.situation = SITUATION_I_PENALTY_DRAW;
        else if (penalty == 4 || penalty == 6 || penalty == 8) chat.situation = SITUATION_I_PENALTY_DRAW_BIG;
        else if (penalty == CRAZY_DRAW5_PENALTY) chat.situation = SITUATION_QUEEN_PLAYED_ON_ME;
        else break;
        chat.alternativeSituation = SITUATION_BAD_RESULT_FOR_ME;
        chat.alternativeChance = 0.5;
      } else if (!human(b.eventSeat)) {
        // Here the victim is a person and the speaker stays the one chosen at the top. For the
        // draw-five penalty the line also depends on a random number; for other amounts it is
        // always set.
        if (penalty != CRAZY_DRAW5_PENALTY || m_rState.RandomNumber(2) != 0) chat.situation = SITUATION_YOU_PENALTY_DRAW;
      }
      break;
    }
    case CRAZY_EVENT_SKIP:
      if (human(chat.seat)) {
        chat.situation = SITUATION_JACK_PLAYED_ON_YOU;
      } else {
        chat.situation = SITUATION_JACK_PLAYED_ON_ME;
        chat.alternativeSituation = SITUATION_BAD_RESULT_FOR_ME;
        chat.alternativeChance = 0.5;
      }
      break;
    case CRAZY_EVENT_REVERSE:
      if (!human(chat.seat)) chat.situation = SITUATION_I_PLAY_KING;
      break;
    case CRAZY_EVENT_PASS:
      if (human(chat.seat)) {
        chat.situation = SITUATION_YOU_MUST_PASS;
        chat.alternativeSituation = SITUATION_BAD_RESULT_FOR_OPPONENT_HUMAN;
        chat.alternativeChance = 0.2;
      } else {
        chat.situation = SITUATION_I_PASS;
      }
      break;
    case CRAZY_EVENT_HAND_WON:
      // HandWonChat uses the seat as an index into the scores, so a negative one must not reach
      // it.
      if (chat.seat >= 0) HandWonChat(chat);
      break;
    default:
      break;  // a player who can play again after many draws, a blocked hand
  }
  // Cases that broke off early left both situations at -1, which makes the answer false here.
  return chat.seat != -1 && (chat.situation != -1 || chat.alternativeSituation != -1);
}
