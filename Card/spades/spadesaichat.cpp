// The table talk: after a bid, when a trick's four cards lie on the table,
// and after a hand is scored, which character says what, chosen from the
// state alone.
#include "Card/spades/spadesai.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"

namespace {

struct Pick {
  int speaker = -1;
  int32_t situation = -1;
  int32_t alternative = -1;
  double chance = 0.5;
  double importance = 1.0;
};

bool Fill(const Pick& pick, SpadesChat& chat) {
  if (pick.situation == -1) return false;
  if (pick.speaker < 0 || pick.speaker >= SPADES_NUM_PLAYERS) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  chat.seat = pick.speaker;
  chat.situation = pick.situation;
  chat.alternativeSituation = pick.alternative;
  chat.alternativeChance = pick.chance;
  chat.importance = pick.importance;
  return true;
}

int32_t BidSituation(int bid, bool blind) {
  if (bid == 0) return blind ? SPADES_SIT_I_BID_DOUBLE_NIL : SPADES_SIT_I_BID_NIL;
  if (bid >= 1 && bid <= 9) return SPADES_SIT_ONE - 1 + bid;
  switch (bid) {
    case 10: return SPADES_SIT_TEN;
    case 11: return SPADES_SIT_ELEVEN;
    case 12: return SPADES_SIT_TWELVE;
    case 13: return SPADES_SIT_THIRTEEN;
    default: return -1;
  }
}

}  // namespace

bool SpadesAI::ChooseComment(int event, SpadesChat& chat, int seat, bool team0Fell, bool team1Fell) {
  bool anyComputer = false;
  for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) anyComputer = anyComputer || IsComputerSeat(s);
  if (!anyComputer) return false;
  switch (event) {
    case SPADES_EVENT_BID: {
      if (seat < 0 || seat >= SPADES_NUM_PLAYERS) return false;
      if (!IsComputerSeat(seat) && !(IsHumanSeat(seat) && m_rHooks.CanSpeak(seat))) return false;
      Pick pick;
      pick.speaker = seat;
      pick.situation = BidSituation(m_rState.GetBid(seat), m_rState.IsBlind(seat));
      pick.chance = 0.0;
      return Fill(pick, chat);
    }
    case SPADES_EVENT_TRICK: return ChooseTrickComment(chat);
    case SPADES_EVENT_HAND_SCORED: return ChooseHandComment(chat, team0Fell, team1Fell);
    default: return false;
  }
}

bool SpadesAI::ChooseTrickComment(SpadesChat& chat) {
  const int W = m_rState.GetCurrentTrickWinner();
  if (W < 0 || W >= SPADES_NUM_PLAYERS) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  const int P = SpadesState::GetPartner(W);
  const int L = SpadesState::GetNextSeat(W);
  const int left = CountHandCards(m_rState.live.seats[W].hand);
  const int bidW = m_rState.GetBid(W), bidP = m_rState.GetBid(P);
  const int teamBid = bidW + bidP;
  const int teamTricks = m_rState.GetTricksTaken(W) + m_rState.GetTricksTaken(P) + 1;
  int bags = 0;
  m_rState.GetScore(W, &bags);
  const bool wComputer = IsComputerSeat(W), pComputer = IsComputerSeat(P);
  const bool wHuman = IsHumanSeat(W), pHuman = IsHumanSeat(P);
  const CardCode led = m_rState.GetPlayerCardPlayed(m_rState.GetLeader());
  const int ledSuit = led == EMPTY_CARD ? 0 : GetSuit(led);
  Pick pick;

  // A nil lost with this trick.
  if (bidW == 0 && m_rState.GetTricksTaken(W) == 0) {
    if (wComputer) {
      pick.speaker = W;
      pick.situation = SPADES_SIT_WE_LOST_NIL;
    } else if (wHuman && pComputer) {
      pick.speaker = P;
      pick.situation = SPADES_SIT_YOU_LOST_NIL;
    }
    pick.alternative = SPADES_SIT_BAD_RESULT_FOR_ME;
    pick.chance = 0.1;
    if (pick.situation != -1) return Fill(pick, chat);
    pick = Pick();
  }
  // The trick that brings the side's bags to ten.
  if (teamTricks - teamBid == 10 - bags) {
    if (wComputer) {
      pick.speaker = W;
      pick.situation = SPADES_SIT_WE_EXCEED_BAG_LIMIT;
      pick.alternative = SPADES_SIT_BAD_RESULT_FOR_ME;
      pick.chance = 0.1;
    } else if (wHuman && pComputer && bidP != 0) {
      pick.speaker = P;
      pick.situation = SPADES_SIT_WE_EXCEED_BAG_LIMIT;
    }
    if (pick.situation != -1) return Fill(pick, chat);
  }
  // The side has just made its bid.
  if (teamTricks == teamBid && bidW != 0 && bidP != 0) {
    if (wComputer) {
      pick.speaker = W;
      pick.situation = pHuman ? SPADES_SIT_PARTNERS_MADE_BID : SPADES_SIT_OPPONENTS_MADE_BID;
      if (m_rRandom.Range(2) != 0) pick.situation = SPADES_SIT_GOOD_RESULT_FOR_ME;
    } else if (wHuman && pComputer) {
      pick.speaker = P;
      pick.situation = m_rRandom.Range(2) != 0 ? SPADES_SIT_PARTNERS_MADE_BID : SPADES_SIT_GOOD_RESULT_FOR_ME;
    }
    if (pick.situation != -1) return Fill(pick, chat);
  }
  // The other side has just been set.
  if (!m_rState.HasTeamNilBid(L) && m_rState.GetTeamTricks(L) + left == m_rState.GetTeamBid(L) - 1 &&
      !(wHuman && pHuman)) {
    pick.speaker = wHuman ? P : W;
    const bool humanSide = m_rState.IsHumanTeam(L);
    if (m_rState.GetTeamBid(L) >= 8)
      pick.situation = humanSide ? SPADES_SIT_OPPONENTS_SET_YOU_BIG : SPADES_SIT_PARTNERS_SET_THEM_BIG;
    else
      pick.situation = humanSide ? SPADES_SIT_OPPONENTS_SET_YOU : SPADES_SIT_PARTNERS_SET_THEM;
    pick.alternative = SPADES_SIT_GOOD_RESULT_FOR_ME;
    pick.chance = 0.1;
    return Fill(pick, chat);
  }
  // A needed trick taken by a ruff.
  const CardCode wCard = m_rState.GetPlayerCardPlayed(W);
  if (wComputer && teamTricks < teamBid && teamBid - teamTricks <= left && wCard != EMPTY_CARD &&
      GetSuit(wCard) == SPADES && ledSuit != SPADES) {
    pick.speaker = W;
    pick.situation = SPADES_SIT_GOOD_RESULT_FOR_ME;
    pick.importance = 0.5;
    return Fill(pick, chat);
  }
  // An opponent's king or ace, needed for its bid, beaten.
  for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) {
    if (!IsComputerSeat(s) || s == W || s == P) continue;
    const int sp = SpadesState::GetPartner(s);
    const CardCode card = m_rState.GetPlayerCardPlayed(s);
    if (m_rState.GetTricksTaken(s) + m_rState.GetTricksTaken(sp) < m_rState.GetBid(s) + m_rState.GetBid(sp) &&
        card != EMPTY_CARD && GetSuit(card) == ledSuit && GetRank(card) >= KING && m_rState.GetBid(s) != 0) {
      pick.speaker = s;
      pick.situation = SPADES_SIT_BAD_RESULT_FOR_ME;
      pick.importance = 0.25;
    }
  }
  return Fill(pick, chat);
}

bool SpadesAI::ChooseNilMadeComment(SpadesChat& chat, bool doubleNil) {
  for (int h = 0; h < SPADES_NUM_PLAYERS; ++h) {
    if (m_rState.GetBid(h) != 0 || m_rState.GetTricksTaken(h) != 0) continue;
    if (doubleNil && !m_rState.IsBlind(h)) continue;
    Pick pick;
    if (IsComputerSeat(h)) {
      pick.speaker = h;
      pick.situation = doubleNil ? SPADES_SIT_WE_MADE_DOUBLE_NIL : SPADES_SIT_WE_MADE_NIL;
      pick.alternative = SPADES_SIT_GOOD_RESULT_FOR_ME;
      return Fill(pick, chat);
    }
    if (!IsHumanSeat(h)) continue;
    const int L = SpadesState::GetNextSeat(h), R = SpadesState::GetPartner(L), partnerOfH = SpadesState::GetPartner(h);
    if (IsComputerSeat(L) && m_rRandom.Range(4) == 0) {
      pick.speaker = L;
      pick.situation = SPADES_SIT_GOOD_RESULT_FOR_OPPONENT_HUMAN;
    } else if (IsComputerSeat(R) && m_rRandom.Range(4) == 0) {
      pick.speaker = R;
      pick.situation = SPADES_SIT_GOOD_RESULT_FOR_OPPONENT_HUMAN;
    } else if (IsComputerSeat(partnerOfH)) {
      pick.speaker = partnerOfH;
      pick.situation = doubleNil ? SPADES_SIT_YOU_MADE_DOUBLE_NIL : SPADES_SIT_YOU_MADE_NIL;
      pick.alternative = SPADES_SIT_GOOD_RESULT_FOR_ME;
      pick.chance = 0.1;
    }
    if (pick.situation != -1) return Fill(pick, chat);
  }
  return false;
}

bool SpadesAI::ChooseHandComment(SpadesChat& chat, bool team0Fell, bool team1Fell) {
  const int T0 = m_rState.GetScore(0), T1 = m_rState.GetScore(1);
  const int winning = SpadesSettings::GetWinningScore(m_rHooks);
  const int losing = SpadesSettings::GetLosingScore(m_rHooks);
  if (T0 >= winning || T1 >= winning || T0 <= losing || T1 <= losing) {
    Pick pick;
    int margin = 0;
    if (T0 > T1 && !(IsHumanSeat(0) && IsHumanSeat(2))) {
      pick.speaker = IsHumanSeat(2) ? 0 : 2;
      margin = T0 - T1;
    } else if (T1 > T0 && !(IsHumanSeat(1) && IsHumanSeat(3))) {
      pick.speaker = IsHumanSeat(1) ? 3 : 1;
      margin = T1 - T0;
    }
    if (margin > 0) {
      const bool partners = IsHumanSeat(SpadesState::GetPartner(pick.speaker));
      if (margin >= 300) pick.situation = partners ? SPADES_SIT_PARTNERS_WIN_BIG : SPADES_SIT_OPPONENTS_WIN_BIG;
      else if (margin <= 50)
        pick.situation = partners ? SPADES_SIT_PARTNERS_WIN_BARELY : SPADES_SIT_OPPONENTS_WIN_BARELY;
      else pick.situation = partners ? SPADES_SIT_PARTNERS_WIN_GAME : SPADES_SIT_OPPONENTS_WIN_GAME;
      return Fill(pick, chat);
    }
  }
  if (ChooseNilMadeComment(chat, true)) return true;
  if (team0Fell && team1Fell) {
    Pick pick;
    pick.speaker = m_rHooks.PickRandomComputerSeat();
    pick.situation = SPADES_SIT_BOTH_TEAMS_SET;
    pick.alternative = SPADES_SIT_BAD_RESULT_FOR_ME;
    pick.chance = 0.1;
    return Fill(pick, chat);
  }
  return ChooseNilMadeComment(chat, false);
}
