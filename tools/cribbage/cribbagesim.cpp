/*
 * Plays cribbage through the turn controller, with a scripted person at seat 0 and either the
 * computer or a second person at seat 1. Run is one loop: it notes the scores and phase, lets the
 * controller take a cued turn or acts for the person, checks the record, and then tells what
 * changed by comparing with what it noted. The hooks feed this loop: StepLater raises the pending
 * flag, and ClaimCount answers for the person on the spot. All random choices come from the shared
 * generator, so an added or dropped draw changes everything after it.
 */
#include "tools/cribbage/cribbagesim.h"

#include <cstdarg>
#include <cstdio>

#include "host/host.h"
#include "kivlib/platform/recordstream.h"

// The initializers follow the declaration order, which puts the game and generator before the
// state built on them. The first dealer is set to random, so it may differ from seed to seed.
CribbageSim::CribbageSim(const CribbageSimOptions& options)
    : m_oOptions(options),
      m_oRandom(options.seed),
      m_oGame(*this),
      m_oState(m_oGame, m_oRandom),
      m_oAI(m_oState),
      m_oDisplay(m_oGame) {
  m_oSettings.muggins = options.muggins;
  m_oSettings.quickCount = options.quickCount;
  m_oSettings.sevenGameMatch = options.sevenGameMatch;
  m_oSettings.skill = options.skill;
  m_oSettings.firstDealer = CRIBBAGE_FIRST_DEALER_RANDOM;
  m_oGame.Attach(&m_oState, &m_oAI, &m_oDisplay);
}

void CribbageSim::Print(const char* format, ...) {
  if (!m_oOptions.verbose) return;
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  m_sOut += text;
}

// Stops at the first EMPTY_CARD even when count is larger, so a partly filled hand can be passed
// with its full size.
void CribbageSim::PrintCards(const char* label, const CardCode* cards, int count) {
  if (!m_oOptions.verbose) return;
  Print("%s", label);
  char code[8];
  for (int i = 0; i < count && cards[i] != EMPTY_CARD; ++i) {
    FormatCardCode(code, GetRank(cards[i]), GetSuit(cards[i]), false);
    Print(" %s", code);
  }
  Print("\n");
}

void CribbageSim::Speak(const CardRemark& chat, bool cue) {
  Print("  (%s says line %d)\n", chat.seat == 0 ? "South" : "North", chat.situation);
  // Only a remark that asks for it cues the next turn; a cue for the others could take a turn that
  // belongs to the person.
  if (cue) StepLater(0);
}

int CribbageSim::ClaimCount(int seat, int actual, bool isCrib) {
  claims.push_back({seat, actual, isCrib, m_oState.gameState.dealer});
  // One draw picks an honest, low or high claim: a true count of 8 is claimed as 8, 6 or 11. A low
  // claim never falls below zero, so 1 becomes 0.
  int kind = static_cast<int>(m_oRandom.Range(3));
  int claim = kind == 0 ? actual : kind == 1 ? (actual >= 2 ? actual - 2 : 0) : actual + 3;
  Print("  %s claims %d for the %s (true count %d)\n", seat == 0 ? "South" : "North", claim,
        isCrib ? "crib" : "hand", actual);
  return claim;
}

void CribbageSim::Played(int seat, CardCode card) {
  char code[8];
  FormatCardCode(code, GetRank(card), GetSuit(card), false);
  Print("  %s plays %s, count %d\n", seat == 0 ? "South" : "North", code, m_oState.gameState.count);
}

void CribbageSim::ActForPerson() {
  CribbageGameState& g = m_oState.gameState;
  int seat = g.currentPlayer;
  CribbagePlayerState& me = g.players[seat];
  const char* name = seat == 0 ? "South" : "North";
  if (IsPlayerHuman(seat) && me.choosingCrib) {
    // One card is laid away per call. Two random clicks fill both places of the tray, and a third
    // call, finding the second place filled, confirms it.
    if (g.discards[1] == EMPTY_CARD) {
      int n = CountCards(me.hand);
      m_oDisplay.ClickCard(me.hand[m_oRandom.Range(n)]);
    } else {
      Print("  %s lays away", name);
      PrintCards("", g.discards, 2);
      m_oDisplay.ClickTrayOk();
    }
    return;
  }
  if (IsPlayerHuman(seat) && g.phase == CRIBBAGE_PHASE_PLAY) {
    CardCode legal[10];
    int n = 0;
    for (CardCode c : me.hand)
      if (c != EMPTY_CARD && m_oState.CanPlayCard(c)) legal[n++] = c;
    // Go is tried only when no legal card can be played. When the button is off too, control falls
    // through to the failure at the end.
    if (me.mayPlay && n > 0) {
      m_oDisplay.ClickCard(legal[m_oRandom.Range(n)]);
      return;
    }
    if (m_oDisplay.IsGoButtonEnabled()) {
      Print("  %s says go\n", name);
      m_oDisplay.ClickGo();
      return;
    }
  }
  m_sFailure = "the game waits with nothing for the person to do (phase " + std::to_string(g.phase) + ")";
}

// A failure set by ActForPerson is not tested first, so one of these tests may replace its text;
// the result is false either way.
bool CribbageSim::Check() {
  const CribbageGameState& g = m_oState.gameState;
  if (!m_oState.IsValid()) m_sFailure = "the record is not valid";
  else if (g.count > 31) m_sFailure = "the count passed 31";
  else if (g.players[0].score > 121 || g.players[1].score > 121) m_sFailure = "a score passed 121";
  else if (size_t at = host::Headless().DebugText().find("Assert:", m_nDebugMark); at != std::string::npos)
    m_sFailure = "an assertion was raised: " + host::Headless().DebugText().substr(at, 120);
  // Only what the next step writes is read next time.
  m_nDebugMark = host::Headless().DebugText().size();
  return m_sFailure.empty();
}

// What points pegged in a step of the given phase were for.
const char* CribbageSim::PegReason(int phase, int seat) const {
  // The phase is the one before the step, but the current player is read after it. Without
  // muggins, points in the two hand counts are put down to the hand, whoever the current player
  // is.
  const CribbageGameState& g = m_oState.gameState;
  switch (phase) {
    case CRIBBAGE_PHASE_CUT: return "for his heels";
    case CRIBBAGE_PHASE_PLAY: case CRIBBAGE_PHASE_NEXT_PLAYER: return "for the go";
    case CRIBBAGE_PHASE_PEG_PLAY: return "in the play";
    case CRIBBAGE_PHASE_MUGGINS_HAND: case CRIBBAGE_PHASE_MUGGINS_CRIB:
      return seat == g.currentPlayer ? "for his claimed count" : "by muggins";
    case CRIBBAGE_PHASE_COUNT_PONE: case CRIBBAGE_PHASE_COUNT_DEALER:
      return seat == g.currentPlayer || !m_oSettings.muggins ? "for the hand" : "by muggins";
    case CRIBBAGE_PHASE_COUNT_CRIB: return seat == g.dealer ? "for the crib" : "by muggins";
    default: return "";
  }
}

bool CribbageSim::Run() {
  m_nDebugMark = host::Headless().DebugText().size();
  m_bPending = false;
  m_oState.Init();
  m_oGame.StartMatch();
  // The game count carries over between calls: with 1 game played and 3 asked for, the loop runs
  // until 4.
  const int target = m_nGames + m_oOptions.games;
  int lastDeal = -1;
  long steps = 0;
  while (m_nGames < target) {
    CribbageGameState& g = m_oState.gameState;
    // A deal is printed once, on reaching the discard phase with a new deal number, while both
    // hands still hold six cards. The start value -1 lets the first deal through.
    if (g.dealCount != lastDeal && g.phase == CRIBBAGE_PHASE_DISCARD) {
      lastDeal = g.dealCount;
      ++m_nDeals;
      Print("Deal %d, %s deals\n", m_nDeals, g.dealer == 0 ? "South" : "North");
      PrintCards(" South holds", g.players[0].hand, 6);
      PrintCards(" North holds", g.players[1].hand, 6);
    }
    int before[2] = {g.players[0].score, g.players[1].score};
    int phase = g.phase;
    if (m_bPending) {
      // Lowered first, because DoTurn may raise it again for the turn after.
      m_bPending = false;
      m_oGame.DoTurn();
    } else {
      ActForPerson();
    }
    if (!Check()) return false;
    // The limit is for the whole call, not for one deal or game.
    if (++steps > 100000000L) {
      m_sFailure = "the games do not end";
      return false;
    }
    for (int s = 0; s < 2; ++s) {
      int gained = g.players[s].score - before[s];
      // A score that is now zero was reset for a new game: going from 121 to 0 would otherwise
      // print a peg of -121.
      if (gained != 0 && g.players[s].score != 0)
        Print("  %s pegs %d %s, now %d\n", s == 0 ? "South" : "North", gained, PegReason(phase, s), g.players[s].score);
    }
    if (phase == CRIBBAGE_PHASE_CUT && g.starter != EMPTY_CARD) {
      CardCode starter[2] = {g.starter, EMPTY_CARD};
      PrintCards(" Starter", starter, 1);
    }
    // Tests the change of phase, not the phase alone, so a game is counted once however long the
    // end phase lasts. The final scores are still in the record here.
    if (phase == CRIBBAGE_PHASE_END_DEAL && g.phase == CRIBBAGE_PHASE_END_GAME) {
      int w = m_oState.GetGameWinner();
      ++m_aWins[w];
      ++m_nGames;
      m_aScores[0] = g.players[0].score;
      m_aScores[1] = g.players[1].score;
      Print("Game %d: %s wins %d to %d\n", m_nGames, w == 0 ? "South" : "North", g.players[w].score,
            g.players[1 - w].score);
      RecordStream out;
      m_oState.Sync(out);
      // The hash is not reset between games or calls, so it covers every finished game in order.
      for (unsigned char b : out.Bytes()) m_nHash = (m_nHash ^ b) * 1099511628211ull;
    }
    if (!m_sFailure.empty()) return false;
  }
  return true;
}
