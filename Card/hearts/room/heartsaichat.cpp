// What the computer characters at the Hearts table say, and who says it: at a
// card played, at the close of a trick and at the end of a hand.
#include "Card/hearts/heartsai.h"

#include "kivlib/platform/osutil.h"

namespace {
// Both values go unchanged into each remark that ChooseChat fills in.
constexpr double kAlternativeChance = 0.5;
constexpr double kImportance = 1.0;
}  // namespace

// Whether the seat winning the trick so far is sure to take it.
bool HeartsAI::IsSureWinnerOfTrick(int* winner) {
  *winner = -1;
  HeartsStateRecord& r = Rec();
  // Without a led card there is no winner to name, and *winner stays -1. Callers use that to tell
  // "nobody" from "leading but not sure".
  if (r.leader < 0 || r.leader >= HEARTS_NUM_PLAYERS || r.seats[r.leader].cardPlayed == EMPTY_CARD) return false;
  Load(-1, m_rState.GetSkillLevel());
  const int w = m_rState.GetCurrentTrickWinner();
  if (w < 0) return false;
  *winner = w;
  const CardCode card = r.seats[w].cardPlayed;
  const int suit = GetSuit(card), rank = GetRank(card);
  // Sure means that the seats still to play are void in the winning suit, or that the higher cards
  // of it are gone. For a winning queen ACEHIGH - rank is 2, so both king and ace must have been
  // played; for an ace it is 0 and the test holds at once.
  return VoidAmongToPlay(suit) == SeatsToPlay() || m_rState.CountPlayedInRange(suit, rank + 1, ACEHIGH) == ACEHIGH - rank;
}

// False also covers "nobody yet" and "not sure", so this and HumanWillWinTrick can both be false
// for the same trick.
bool HeartsAI::ComputerWillWinTrick() {
  int w = -1;
  const bool sure = IsSureWinnerOfTrick(&w);
  return w != -1 && !m_rState.IsPlayerHuman(w) && sure;
}

bool HeartsAI::HumanWillWinTrick() {
  int w = -1;
  const bool sure = IsSureWinnerOfTrick(&w);
  return w != -1 && m_rState.IsPlayerHuman(w) && sure;
}

// Tells whether a seat failing to follow suit is news: its void was not known by the previous
// trick, and fewer than 8 cards of the suit have been played. In trick 1 there is no earlier
// trick, so the void counts as new. A heart lead never qualifies.
bool HeartsAI::IsEarlyNewVoid(int p, int ledSuit) {
  if (ledSuit == HEARTS) return false;
  const int before = Rec().trickNumber - 1;
  const bool knownBefore = before >= 1 && m_rState.IsKnownVoidBy(before, p, ledSuit);
  return !knownBefore && m_rState.CountPlayedOfSuit(ledSuit) < 8;
}

int HeartsAI::RandomComputerSeat() { return m_rHooks.PickRandomComputerSeat(); }

// Relies on the caller passing situation as -1, which means "nothing found yet" down to the
// return. The breaking of hearts and new voids are tried first, then spade honours and hearts
// thrown on a computer's trick.
bool HeartsAI::ChatCardPlayed(int& speaker, int& situation, int& alternative) {
  HeartsStateRecord& r = Rec();
  const int p = m_rState.GetLastToPlay();
  if (p < 0) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  const CardCode c = r.seats[p].cardPlayed;
  const CardCode led = r.seats[r.leader].cardPlayed;
  if (c == EMPTY_CARD || led == EMPTY_CARD) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  const bool human = m_rState.IsPlayerHuman(p);
  const bool expert = m_rState.GetSkillLevel() == 3;
  int pointSeats = 0;
  for (int s = 0; s < HEARTS_NUM_PLAYERS; ++s)
    if (m_rState.HasTakenPoints(s)) ++pointSeats;
  // The default speaker is the seat that played, or a computer seat picked at random when a person
  // did. Later branches replace it when the trick's winner should talk.
  speaker = m_rState.IsPlayerAI(p) ? p : RandomComputerSeat();
  // The queen gets no remark as she falls; ChatTrickComplete comments on who took her.
  if (c == HEARTS_QUEEN_OF_SPADES) return false;
  Load(-1, m_rState.GetSkillLevel());
  const bool complete = m_rState.IsTrickComplete();
  if (GetSuit(c) == HEARTS) {
    if (!m_rState.AreHeartsBroken(false)) {
      // A second heart in the same trick does not break hearts again, so the remark needs a heart
      // lead or the first heart on the table.
      if (p == r.leader || CountOnTable(HEARTS) == 1) situation = human ? HEARTS_YOU_BREAK_HEARTS : HEARTS_I_BREAK_HEARTS;
    } else if (IsEarlyNewVoid(p, GetSuit(led)) && pointSeats > 1 && !complete) {
      if (human && ComputerWillWinTrick()) {
        speaker = m_rState.GetCurrentTrickWinner();
        situation = alternative = GENERIC_BAD_RESULT_FOR_ME;
      } else if (!human && HumanWillWinTrick() && expert) {
        situation = GENERIC_BAD_RESULT_FOR_OPPONENT_HUMAN;
        alternative = GENERIC_GOOD_RESULT_FOR_ME;
        speaker = p;
      }
    }
  }
  // Skipped when exactly one seat has taken points, the case in which a moon is still open to that
  // seat.
  if (situation == -1 && (pointSeats == 0 || pointSeats > 1)) {
    // King or ace of spades thrown on another suit while the queen is still out: the player is rid
    // of a card that could have been made to take her.
    if (GetSuit(led) != SPADES && (c == MakeCard(KING, SPADES) || c == MakeCard(ACEHIGH, SPADES)) &&
        !m_rState.HasBeenPlayed(QUEEN, SPADES)) {
      situation = human ? GENERIC_GOOD_RESULT_FOR_OPPONENT_HUMAN : GENERIC_GOOD_RESULT_FOR_ME;
    } else if (GetSuit(c) == HEARTS && !complete && ComputerWillWinTrick()) {
      const int winner = m_rState.GetCurrentTrickWinner();
      ASSERT(winner != -1 && m_rState.IsPlayerAI(winner));
      if (expert) {
        speaker = winner;
        situation = GENERIC_BAD_RESULT_FOR_ME;
      }
    }
  }
  return situation != -1;
}

bool HeartsAI::ChatTrickComplete(int& speaker, int& situation, int& alternative) {
  HeartsStateRecord& r = Rec();
  if (r.leader < 0 || r.leader >= HEARTS_NUM_PLAYERS || r.seats[r.leader].cardPlayed == EMPTY_CARD) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  const int w = m_rState.GetCurrentTrickWinner();
  if (w < 0 || r.seats[w].cardPlayed == EMPTY_CARD) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  Load(-1, m_rState.GetSkillLevel());
  const int P = PointsOnTable(true);
  const int before = m_rState.GetPointsTaken(w, true);
  const bool winnerIsHuman = m_rState.IsPlayerHuman(w);
  speaker = m_rState.IsPlayerAI(w) ? w : RandomComputerSeat();
  // A trick that comes to zero is passed over. The sum can also be negative, which the jack branch
  // below relies on.
  if (P == 0) return false;
  int threat = -1;
  // The winner had no points and another seat was heading for a moon, which this trick ends. When
  // both are computers the test fails and the ordinary remarks apply.
  if (before == 0 && m_rState.IsMoonThreat(&threat) && (m_rState.IsPlayerHuman(threat) || winnerIsHuman)) {
    if (!m_rState.IsPlayerHuman(threat)) {
      speaker = threat;
      situation = HEARTS_MY_SHOT_BLOCKED;
      alternative = GENERIC_BAD_RESULT_FOR_ME;
      return true;
    }
    // A person stopping a person's moon: no computer seat has anything to
    // say about it.
    if (winnerIsHuman) return false;
    // The threat is a person here and the winner is not, so the winning computer seat can speak
    // for itself.
    speaker = w;
    situation = HEARTS_YOUR_SHOT_BLOCKED;
    alternative = GENERIC_GOOD_RESULT_FOR_ME;
    return true;
  }
  const bool queen = m_rState.CurrentTrickGivesQueen(w);
  const bool jack = m_rState.CurrentTrickGivesJack(w);
  const bool alone = m_rState.NobodyElseHasPoints(w);
  const int bad = winnerIsHuman ? GENERIC_BAD_RESULT_FOR_OPPONENT_HUMAN : GENERIC_BAD_RESULT_FOR_ME;
  // The queen is bad news unless her taker alone holds points and has more than 16. With 17 points
  // and nobody else scoring, no branch here matches and nothing is said.
  if (queen && !jack && !(alone && m_rState.GetPointsTaken(w, false) > 16)) {
    situation = alternative = bad;
  } else if (jack && P < 0) {
    situation = winnerIsHuman ? GENERIC_GOOD_RESULT_FOR_OPPONENT_HUMAN : GENERIC_GOOD_RESULT_FOR_ME;
  } else if (!alone && P > 2) {
    situation = bad;
  }
  return situation != -1;
}

bool HeartsAI::ChatHandOver(int& speaker, int& situation, int& alternative) {
  (void)alternative;
  // A moon is the news of the hand, even in the hand that ends the game.
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) {
    if (!m_rState.ShotTheMoon(p)) continue;
    if (m_rState.IsPlayerAI(p)) {
      speaker = p;
      situation = HEARTS_I_SHOOT_MOON;
    } else {
      speaker = RandomComputerSeat();
      situation = HEARTS_YOU_SHOOT_MOON;
    }
    return true;
  }
  if (!m_rState.IsGameFinished()) return false;
  if (!m_rState.IsTie()) {
    // Without a tie there is one winner to find; running off the end means none was found, and
    // nothing is said.
    int w = 0;
    while (w < HEARTS_NUM_PLAYERS && !m_rState.IsGameWinner(w)) ++w;
    if (w >= HEARTS_NUM_PLAYERS) return false;
    if (m_rState.IsPlayerAI(w)) {
      speaker = w;
      situation = GENERIC_I_WON_GAME;
    } else {
      speaker = RandomComputerSeat();
      situation = GENERIC_YOU_WON_GAME;
    }
    return true;
  }
  situation = GENERIC_TIED_GAME;
  // Takes the last computer seat among the tied winners. If only people tied, speaker stays -1 and
  // ChooseChat drops the remark.
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
    if (m_rState.IsGameWinner(p) && m_rState.IsPlayerAI(p)) speaker = p;
  return true;
}

// The -1 values set here are what the three choosers test and leave in place when they have
// nothing to say. On false, remark is left as it was.
bool HeartsAI::ChooseChat(int event, CardRemark& remark) {
  int speaker = -1, situation = -1, alternative = -1;
  bool chosen = false;
  switch (event) {
    case HEARTS_CHAT_CARD_PLAYED: chosen = ChatCardPlayed(speaker, situation, alternative); break;
    case HEARTS_CHAT_TRICK_COMPLETE: chosen = ChatTrickComplete(speaker, situation, alternative); break;
    case HEARTS_CHAT_HAND_OVER: chosen = ChatHandOver(speaker, situation, alternative); break;
    default: return false;
  }
  // With no computer seat to speak (people only, or only people concerned)
  // nothing is said: the shell would refuse a request without a seat.
  if (!chosen || situation == -1 || speaker < 0 || speaker >= HEARTS_NUM_PLAYERS) return false;
  if (m_rState.IsPlayerHuman(speaker)) Assert("!heartsState->IsPlayerHuman(characterToSpeak)", __FILE__, __LINE__);
  remark = {speaker, situation, alternative, kAlternativeChance, kImportance};
  return true;
}
