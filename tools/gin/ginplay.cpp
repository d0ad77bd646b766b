/*
 * Drives Gin matches step by step without a window and checks the cards and scores as it goes. The
 * room does at once what the turn flow asks, records it, and raises a flag when the flow may go
 * on; Run takes that flag, calls NextStep, and stops when none is pending. Run also compares the
 * scores before and after a step and adds to a tally that grows over the matches. PlayMatch uses
 * Run to go from one match to the beginning of the next.
 */
#include "tools/gin/ginplay.h"

#include <cstdlib>

#include "Card/gin/room/ginscripts.h"

// The cue is a flag, not a queue: two cues before the next TakeCue lead to one step, though both
// are counted.
void TableGinRoom::CueStep(int ticks) {
  m_bCuePending = true;
  ++cues;
  if (ticks > 0) ++pauses;
}

bool TableGinRoom::TakeCue() {
  const bool pending = m_bCuePending;
  m_bCuePending = false;
  return pending;
}

// Takes ownership: the script arrives at once and is deleted on return, so the caller must not
// touch it afterwards.
void TableGinRoom::StartChildScript(GinScript* script) {
  std::unique_ptr<GinScript> owned(script);
  owned->Arrive();
}

void TableGinRoom::Say(const CardRemark& line, int cueTicks) {
  lines.push_back(line);
  (void)cueTicks;
  // Sets the flag without CueStep, which would count a delayed line as a pause.
  m_bCuePending = true;
  ++cues;
}

void TableGinRoom::ShowStandings() {
  ++standings;
  CueStep(0);
}

void TableGinRoom::PlayWinAnimation(int) {
  ++winAnimations;
  CueStep(0);
}

void TableGinRoom::GiveReward(int seat, int trigger) {
  if (seat == 0) rewards.push_back(trigger);
}

void TableGinRoom::ShowMessage(const std::string& text, const char* captionKey) {
  messages.push_back(std::string(captionKey) + ": " + text);
}

const char* TableGinRoom::GetString(const char* sid) {
  if (std::string(sid) == "SID_GIN_INVALIDKNOCK_FORMAT") return "deadwood %d, knock value %d";
  return sid;
}

int TableGinRoom::GetIniInt(const char* key, int fallback) {
  auto it = ini.find(key);
  return it == ini.end() ? fallback : std::atoi(it->second.c_str());
}

std::string TableGinRoom::GetIniString(const char* key, size_t maxLength) {
  auto it = ini.find(key);
  return it == ini.end() ? std::string() : it->second.substr(0, maxLength);
}

// Members are built in the order the class declares them, each from ones before it, so that order
// must stay.
GinTable::GinTable(std::optional<uint32_t> seed)
    : m_oRandom(seed),
      m_oRoom(m_oHooks),
      m_oState(m_oHooks, m_oRandom),
      m_oAI(m_oState, m_oRandom),
      m_oGame(m_oState, m_oAI, m_oRoom, m_oRandom) {
  m_oState.Init();
}

void GinTable::CheckStep() {
  GinStateRecord& r = m_oState.m_oRecord;
  if (!r.IsValid()) ++m_oTally.badSteps;
  // With a deal still due there is no full deck to count. After it, 31 in the stock, 1 discard and
  // 10 in each hand make 52.
  if (m_oState.NeedsDeal()) return;
  int cards = m_oState.CountStock() + m_oState.CountDiscards() + m_oState.CountHand(0) + m_oState.CountHand(1);
  if (cards != GIN_DECK_SIZE) ++m_oTally.badSteps;
}

void GinTable::Run(int stopAfterMatch) {
  GinStateRecord& r = m_oState.m_oRecord;
  // The match number is tested first: once the next match has begun, its pending cue is left for
  // the following call.
  while ((stopAfterMatch < 0 || r.matchesStarted <= stopAfterMatch) && m_oRoom.TakeCue()) {
    // Noted before the step, because NextStep may change these values or move on to the next hand.
    const bool wasScored = r.handScored;
    const int before[2] = {r.seats[0].gameScore, r.seats[1].gameScore};
    const int matchBefore[2] = {r.seats[0].matchScore, r.seats[1].matchScore};
    const bool handOver = !m_oState.NeedsDeal() && m_oState.IsHandOver();
    const bool voidEnds = handOver && r.knocker == -1 && r.standingsShown;
    m_oGame.NextStep();
    CheckStep();
    if (voidEnds) {
      ++m_oTally.voidHands;
      if (m_pOut) *m_pOut << "Void hand: the stock ran down to two cards; the same dealer deals again\n";
    }
    // Only the step that turns handScored on is checked, so a scored hand is not counted again.
    if (!handOver || wasScored || !r.handScored) continue;
    // The winner's hand score went to its game score, nobody else's moved.
    const int w = m_oState.GetHandWinner();
    if (w < 0) {
      ++m_oTally.badScores;
      continue;
    }
    const GinSeat& ws = r.seats[w];
    const GinSeat& ls = r.seats[1 - w];
    // A hand score of 20 on a game score of 35 must give 55, leave the loser's score alone and
    // equal the sum of its four parts.
    if (ws.handScore <= 0 || ws.gameScore != before[w] + ws.handScore || ls.gameScore != before[1 - w] ||
        ws.handScore != ws.handDifference + ws.ginBonus + ws.undercutBonus + ws.spadeDoubling)
      ++m_oTally.badScores;
    if (m_oState.IsGameOver()) {
      const int diff = ws.gameTotal - ls.gameTotal;
      // The winner gains the difference of the game totals, doubled if the loser has no box:
      // totals of 180 and 60 add 120, or 240.
      if (ws.matchScore - matchBefore[w] != (ls.boxes == 0 ? 2 * diff : diff) ||
          ws.gameTotal != ws.gameScore + ws.boxes * GIN_BONUS_BOX + GIN_BONUS_GAME)
        ++m_oTally.badScores;
      ++m_oTally.games;
    }
    ++m_oTally.hands;
    if (m_oState.IsGin()) ++m_oTally.gins;
    if (m_oState.IsUndercut()) ++m_oTally.undercuts;
    WriteHand();
  }
}

void GinTable::WriteHand() {
  if (!m_pOut) return;
  const GinStateRecord& r = m_oState.m_oRecord;
  std::ostream& out = *m_pOut;
  const int knocker = r.knocker;
  out << "Hand " << r.handsInGame << " of game " << r.gamesInMatch << ": seat " << knocker
      << (m_oState.IsGin() ? " goes gin" : " knocks") << " (knock value " << r.knockValue << ")\n";
  for (int seat = 0; seat < GIN_NUM_PLAYERS; ++seat) {
    const GinSeat& s = r.seats[seat];
    CardCode grouping[GIN_GROUPING_SIZE];
    int deadwood = 0;
    m_oState.GroupHand(seat, s.hand, &deadwood, grouping);
    out << "  seat " << seat << ":";
    // Groups are each closed by an EMPTY_CARD. The inner loop has no other end, and an empty slot
    // where a group would start ends the list.
    for (int g = 0; g < GIN_GROUPING_SIZE && grouping[g] != EMPTY_CARD; g = GinState::NextGroup(grouping, g)) {
      out << " [";
      for (int i = g; grouping[i] != EMPTY_CARD; ++i) out << (i == g ? "" : " ") << GinCardText(grouping[i]);
      out << "]";
    }
    out << "  deadwood " << s.deadwood;
    if (s.layOffPoints) out << " (laid off " << s.layOffPoints << ")";
    out << "\n";
  }
  const int w = m_oState.GetHandWinner();
  const GinSeat& ws = r.seats[w];
  out << "  seat " << w << " wins " << ws.handScore << " = difference " << ws.handDifference << " + gin "
      << ws.ginBonus << " + undercut " << ws.undercutBonus << " + spades " << ws.spadeDoubling << "\n";
  out << "  game scores " << r.seats[0].gameScore << " - " << r.seats[1].gameScore << ", boxes "
      << r.seats[0].boxes << " - " << r.seats[1].boxes << "\n";
  if (m_oState.IsGameOver()) {
    for (int seat = 0; seat < GIN_NUM_PLAYERS; ++seat) {
      const GinSeat& s = r.seats[seat];
      out << "  game total seat " << seat << ": " << s.gameTotal << " = " << s.gameScore << " + boxes " << s.boxBonus
          << " + game " << s.gameBonus << (s.shutoutBonus ? " (shutout, doubled)" : "") << "\n";
    }
    out << "  match scores " << r.seats[0].matchScore << " - " << r.seats[1].matchScore << ", games won "
        << r.seats[0].gamesWon << " - " << r.seats[1].gamesWon << "\n";
    if (m_oState.IsMatchOver()) out << "Match over: seat " << m_oState.GetMatchWinner() << " wins\n\n";
  }
}

bool GinTable::PlayMatch() {
  GinStateRecord& r = m_oState.m_oRecord;
  // Only the first match is started here. A later call finds the next match already begun by the
  // previous Run's last step, with its cue waiting.
  if (r.matchesStarted == 0) {
    m_oGame.StartMatch();
    CheckStep();
  }
  const int match = r.matchesStarted;
  Run(match);
  if (r.matchesStarted > match) {
    ++m_oTally.matches;
    return true;
  }
  // With a human seat, running out of cues can mean that its move is awaited; with two computer
  // seats nobody is left to go on.
  if (m_oHooks.humanSeat == -1) ++m_oTally.stuck;
  return false;
}
