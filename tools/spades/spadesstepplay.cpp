/*
 * Plays a game by letting the table run its cued steps until they stop, then finding out why they
 * stopped. Open standings mean a finished hand, which EndOfHand writes out and checks before they
 * are closed and the steps go on; otherwise a person's seat is due and acts. Broken rules are
 * tallied, and only a table that is stuck cuts the game short.
 */
#include "tools/spades/spadesstepplay.h"

#include <set>

// The two masks are complements over four bits: computer seats 0b0101 leave people at 0b1010.
SpadesStepPlay::SpadesStepPlay(uint32_t seed, unsigned computerSeats, int skill) : m_oTable(seed) {
  m_oTable.answers.humanSeats = ~computerSeats & 0xFu;
  m_oTable.answers.settings.skill = skill;
  // Without this the table would cue straight past the standings and EndOfHand would never get its
  // turn.
  m_oTable.keepStandings = true;
}

void SpadesStepPlay::Fault(const std::string& what) {
  if (++m_oTally.faults <= 10) m_oTally.firstFaults += "  " + what + "\n";
}

void SpadesStepPlay::PlayGame() {
  SpadesStepTable& t = m_oTable;
  // gamesEnded counts over the table's whole life, so the goal is one more than it holds now.
  const int target = t.gamesEnded + 1;
  t.standingsOpen = false;
  t.Game().NewGame();
  if (m_pOut) *m_pOut << "Game " << t.State().live.gamesStarted << "\n";
  for (int rounds = 0; t.gamesEnded < target; ++rounds) {
    if (rounds > 100000 || !t.Run()) {
      Fault("the game does not end");
      break;
    }
    if (!t.State().live.IsValid()) Fault("the record is not sound");
    if (t.standingsOpen) {
      EndOfHand();
      // The last standings stay open, so closing them cues no further step; the next PlayGame
      // clears the flag itself.
      if (t.gamesEnded >= target) break;
      t.CloseStandings();
      continue;
    }
    if (!t.PersonActs()) {
      Fault("the table waits for nobody");
      break;
    }
  }
  DrainSpadesAsserts(m_oTally);
  ++m_oTally.games;
  SpadesState& state = t.State();
  for (int team = 0; team < 2; ++team)
    if (state.IsAhead(team)) ++m_oTally.wins[team];
  if (m_pOut) {
    const SpadesStateData& r = state.live;
    *m_pOut << "Game over: North-South " << r.score[0] << ", East-West " << r.score[1] << "\n";
  }
}

void SpadesStepPlay::EndOfHand() {
  SpadesState& state = m_oTable.State();
  const SpadesStateData& r = state.live;
  ++m_oTally.hands;
  if (m_pOut) {
    *m_pOut << "Hand " << r.handNumber << ": " << SpadesSeatName(r.dealer) << " deals\n";
    for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) {
      *m_pOut << "  " << SpadesSeatName(s) << ":";
      for (CardCode card : state.handStart.seats[s].hand) *m_pOut << " " << SpadesCardText(card);
      *m_pOut << " (bids " << int(r.seats[s].bid) << (r.seats[s].bid == 0 && r.seats[s].blind ? " blind" : "")
              << ")\n";
    }
  }
  std::set<CardCode> cards;
  int lastWinner = -1;
  for (int t = 0; t < SPADES_NUM_TRICKS; ++t) {
    const SpadesTrick& trick = r.tricks[t];
    const int winner = state.GetTrickWinner(trick.leader, trick.cards);
    if (t > 0 && trick.leader != lastWinner) Fault("a trick is not led by the last one's winner");
    lastWinner = winner;
    for (CardCode card : trick.cards) cards.insert(card);
    if (m_pOut) {
      *m_pOut << "  Trick " << t + 1 << ":";
      for (int i = 0; i < SPADES_NUM_PLAYERS; ++i)
        *m_pOut << " " << SpadesCardText(trick.cards[(trick.leader + i) % SPADES_NUM_PLAYERS]);
      *m_pOut << " (" << SpadesSeatName(trick.leader) << " led, " << SpadesSeatName(winner) << " took it)\n";
    }
  }
  // The set drops repeats, so a card played twice leaves fewer than 52; the second test is needed
  // because 51 cards and an empty one also make 52.
  if (cards.size() != 52 || cards.count(EMPTY_CARD)) Fault("the tricks do not hold the 52 cards once");
  for (int team = 0; team < 2; ++team) {
    const int32_t* values = r.scoreValues[team];
    int sum = 0;
    for (int i = 1; i < 5; ++i)
      if (values[i] != SPADES_NO_VALUE) sum += values[i];
    if (values[5] - values[0] != sum || values[5] != r.score[team]) Fault("score lines do not add up");
    if (r.bags[team] < 0 || r.bags[team] > 9) Fault("bags out of range");
    if (!m_pOut) continue;
    *m_pOut << "  " << (team == 0 ? "North-South" : "East-West") << ":";
    for (int i = 0; i < SPADES_SCORE_LINES; ++i) {
      if (!r.scoreLines[team][i][0]) continue;
      *m_pOut << (i ? "; " : " ") << r.scoreLines[team][i];
      if (values[i] != SPADES_NO_VALUE) *m_pOut << " " << values[i];
    }
    *m_pOut << " (bags " << int(r.bags[team]) << ")\n";
  }
}
