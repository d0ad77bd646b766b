/*
 * Plays euchre by running the numbered states of two scripts, the room's and that of a child which
 * may be open over it. Cue and StartChild only raise flags; Step later runs one waiting state, the
 * child's before the room's, and with nothing waiting it acts for the person. After a room state,
 * Report puts its result into words, and each step ends with Check. Enter must come first, as it
 * cues the room's first state. Run plays a number of hands or games, while RunUntilState and
 * Settle stop at a chosen point.
 */
#include "tools/euchre/echrsim.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Card/euchre/echrscript.h"
#include "host/host.h"

namespace {

const char* const kSeatNames[4] = {"South", "West", "North", "East"};
const char* const kSuitNames[4] = {"spades", "clubs", "diamonds", "hearts"};

}  // namespace

std::string EuchreCardText(const EuchreCard* card) {
  if (!card) return "--";
  char code[8];
  FormatCardCode(code, card->GetRank(), OldSuitToSuit(card->GetSuit()), false);
  return code;
}

EuchreSim::EuchreSim(const EuchreSimOptions& options)
    : m_oOptions(options), m_oRandom(options.seed), m_oGame(*this) {
  m_oSettings.skill = options.skill;
  // The score and sorting options are narrowed to 8 bits, so they must fit in -128 to 127.
  m_oSettings.winningScore = static_cast<int8_t>(options.winningScore);
  m_oSettings.cardSorting = static_cast<int8_t>(options.cardSorting);
  m_oSettings.stickTheDealer = options.stickTheDealer;
  m_oSettings.leftAlwaysLeads = options.leftAlwaysLeads;
}

void EuchreSim::Print(const char* format, ...) {
  if (!m_oOptions.verbose) return;
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  m_sOut += line;
}

// Only marks the script as due and runs nothing, so the game can call it from inside a state.
// Cueing twice before the next Step still gives one run.
void EuchreSim::Cue(EuchreScript script, int ticks) {
  lastCueTicks = ticks;
  if (script == EUCHRE_ROOM_SCRIPT) m_bRoomCued = true;
  if (script == EUCHRE_CHILD_SCRIPT) m_bChildCued = true;
}

void EuchreSim::StartChild(EuchreChildScript child) {
  // A child begins at its state 0 and is due at once; one already open is replaced.
  m_nChild = child;
  m_nChildNext = 0;
  m_bChildCued = true;
}

void EuchreSim::RemoveChild() {
  // -1 means that no child is open. The cue goes with it, so a later child does not inherit it.
  m_nChild = -1;
  m_bChildCued = false;
}

void EuchreSim::DoLipSyncComplete(const CardRemark& request, EuchreScript script) {
  remarks.push_back(request);
  // The remark counts as finished at once, and the script that waited for it goes on in a later
  // step.
  Cue(script, 0);
}

void EuchreSim::ShowStandings() {
  ++standingsShown;
  Cue(EUCHRE_ROOM_SCRIPT, 0);
}

void EuchreSim::GetDebugString(const char* key, char* out, int size) {
  // An empty list leaves the answer to the base class. Once it has entries, a key that is not in
  // it gives an empty text, and a name listed twice gives its last value.
  if (debugKeys.empty()) {
    EuchreHooks::GetDebugString(key, out, size);
    return;
  }
  if (size <= 0) return;
  out[0] = 0;
  for (const auto& [name, value] : debugKeys)
    if (name == key) std::snprintf(out, static_cast<size_t>(size), "%s", value.c_str());
}

int EuchreSim::GetDebugInt(const char* key, int def) {
  if (debugKeys.empty()) return EuchreHooks::GetDebugInt(key, def);
  // The first match answers here. Its text goes through atoi, so one that does not start with a
  // number gives 0 and not def.
  for (const auto& [name, value] : debugKeys)
    if (name == key) return std::atoi(value.c_str());
  return def;
}

void EuchreSim::Enter() {
  m_nDebugMark = host::Headless().DebugText().size();
  m_nRoomNext = 0;
  m_bRoomCued = true;
}

void EuchreSim::RunRoomState(int state) {
  m_nRoomState = state;
  EuchreRunRoomState(m_oGame, state, m_bGettingStarted);
}

void EuchreSim::RunChildState(int state) { EuchreRunChildState(m_oGame, m_nChild, state); }

void EuchreSim::ActForPerson() {
  Euchre_Game& g = m_oGame;
  EuchrePlayer* current = g.GetCurrentPlayer();
  if (!current || !current->IsHuman()) {
    m_sFailure = "the game waits with nothing to do";
    return;
  }
  // A bid dialog answers only while the bid is awaited (a test may have
  // bid for the person without it).
  if (bidDialog != 0 && m_nRoomNext != 5) bidDialog = 0;
  if (bidDialog != 0) {
    const int kind = bidDialog;
    // Cleared before the bid is made, so a dialog opened while the bid is handled would not be
    // wiped out.
    bidDialog = 0;
    // With no turn-up, -1 matches no suit and spades is named below.
    const int turned = g.GetUpcard() ? g.GetUpcard()->GetSuit() : -1;
    // The person passes whenever passing is allowed. A dealer who must name a suit in this dialog
    // takes spades, or clubs when a spade was turned up, as the turned suit may not be named in
    // the second round.
    if (kind == 2 && current == g.GetDealer() && g.IsStickTheDealer())
      g.BidMove(turned == OLD_SPADES ? OLD_CLUBS : OLD_SPADES, false);
    else
      g.HumanPass();
    return;
  }
  if (!g.IsWaitingForHumanCard()) {
    m_sFailure = "the game waits with nothing for the person to do";
    return;
  }
  EuchreHand* hand = current->GetHand();
  // While the pickup child is open, the awaited card is a discard and not a play, so the first
  // card is given up with no look at the trick.
  if (HasChild() && m_nChild == EUCHRE_PICKUP_SCRIPT) {
    hand->At(0)->SetMarked(true);
    g.DiscardByIndex(0);
    return;
  }
  // Plays the first card that may follow, with no random draw, so the person's play does not
  // disturb the generator's sequence.
  for (int i = 0; i < hand->Size(); ++i)
    if (g.GetTrick()->CanFollow(hand->At(i), hand)) {
      g.PlayCardByIndex(i);
      return;
    }
  m_sFailure = "the person has no card to play";
}

bool EuchreSim::Check() {
  if (!m_sFailure.empty()) return false;
  // Indexed by packed card code, so codes must stay below 256. The deck may not exist yet in the
  // early states, and is then skipped.
  bool seen[256] = {};
  Euchre_Deck* deck = m_oGame.GetDeck();
  if (deck)
    for (int i = 0; i < deck->Size(); ++i) {
      const PackedCardCode code = deck->At(i)->GetPackedCode();
      if (seen[code]) {
        m_sFailure = "a card is in the pack twice: " + EuchreCardText(deck->At(i));
        break;
      }
      seen[code] = true;
    }
  if (m_sFailure.empty())
    if (size_t at = host::Headless().DebugText().find("Assert:", m_nDebugMark); at != std::string::npos)
      m_sFailure = "an assertion was raised: " + host::Headless().DebugText().substr(at, 120);
  m_nDebugMark = host::Headless().DebugText().size();
  return m_sFailure.empty();
}

void EuchreSim::Report(int state) {
  Euchre_Game& g = m_oGame;
  switch (state) {
    case 3: {
      // Counted when the hand is dealt, so a hand that is later thrown in counts too.
      ++m_nHands;
      Print("Hand %d: dealer %s, turn-up %s\n", m_nHands, kSeatNames[g.GetDealer()->GetIndex()],
            EuchreCardText(g.GetUpcard()).c_str());
      for (int seat = 0; seat < 4; ++seat) {
        std::string cards;
        const EuchreHand* hand = g.GetPlayer(seat)->GetHand();
        // Appended: GCC 12 at -O2 takes "literal" + string for an overlapping copy
        // (a false -Wrestrict), and a Release build treats warnings as errors.
        for (int i = 0; i < hand->Size(); ++i) cards.append(" ").append(EuchreCardText(hand->At(i)));
        Print("  %-5s%s\n", kSeatNames[seat], cards.c_str());
      }
      break;
    }
    case 5: {
      const int bid = g.GetBid();
      const char* who = kSeatNames[g.GetDeclarer() ? g.GetDeclarer()->GetIndex() : 0];
      if (bid == EUCHRE_PASS) break;
      // Ordering up takes its suit from trump, while in the other case the bid is itself the suit.
      // The mask keeps the index within the four names.
      if (bid == EUCHRE_ORDER_UP)
        Print("  %s orders up %s%s\n", who, kSuitNames[g.GetTrump() & 3], g.IsAlone() ? ", alone" : "");
      else
        Print("  %s names %s%s\n", who, kSuitNames[bid & 3], g.IsAlone() ? ", alone" : "");
      break;
    }
    case 10: {
      EuchreTrick* trick = g.GetTrick();
      // The newest card is the last in the trick and belongs to the current player. The text grows
      // play by play until state 11 prints and empties it.
      if (trick->Size() > 0)
        m_sTrick.append(" ")
            .append(kSeatNames[g.GetCurrentPlayer()->GetIndex()])
            .append(" ")
            .append(EuchreCardText(trick->At(trick->Size() - 1)));
      break;
    }
    case 11:
      Print("  trick %d:%s; %s wins\n", g.GetTrick()->tricksDone, m_sTrick.c_str(),
            kSeatNames[g.GetTrick()->winnerSeat]);
      m_sTrick.clear();
      break;
    case 13: {
      const EuchrePlayer* winner = g.GetHandWinner();
      // Partners sit opposite, so even seats are North-South and odd ones East-West; seats 0 and 1
      // stand for the two teams' scores.
      Print("  %s take %d tricks and score %d; North-South %d, East-West %d\n",
            winner->GetIndex() % 2 == 0 ? "North-South" : "East-West", winner->GetTeamTricks(),
            winner->GetLastPoints(), g.GetPlayer(0)->GetScore(), g.GetPlayer(1)->GetScore());
      break;
    }
    case 19: Print("  everybody passes twice: the hand is thrown in\n"); break;
    default: break;
  }
}

bool EuchreSim::Step() {
  if (!m_sFailure.empty()) return false;
  if (++m_nSteps > 100000) {
    m_sFailure = "a hand does not end";
    return false;
  }
  if (m_nChild >= 0 && m_bChildCued) {
    // Both cue flags are lowered before their state runs, since the state may cue its own script
    // again.
    m_bChildCued = false;
    RunChildState(m_nChildNext);
  } else if (m_bRoomCued) {
    m_bRoomCued = false;
    // Copied because running the state may set the next one. The step count restarts at state 0,
    // which makes the limit one for each hand.
    const int state = m_nRoomNext;
    if (state == 0) m_nSteps = 0;
    // Read before the state runs, so that a game ended earlier is what gets counted at state 14,
    // whatever that state does to the game.
    const bool wasOver = m_oGame.IsGameOver();
    RunRoomState(state);
    if (state == 5 && m_oGame.GetBid() == EUCHRE_PASS && m_oOptions.verbose)
      Print("  %s passes\n", kSeatNames[m_oGame.GetCurrentPlayer()->GetIndex()]);
    Report(state);
    if (state == 14 && wasOver) {
      ++m_nGames;
      // If South's score has not reached the points needed, the win goes to East-West.
      const int team = m_oGame.GetPlayer(0)->GetScore() >= m_oGame.GetPointsNeededToWin() ? 0 : 1;
      ++m_aWins[team];
      Print("Game %d won by %s\n", m_nGames, team == 0 ? "North-South" : "East-West");
    }
  } else {
    ActForPerson();
  }
  return Check();
}

bool EuchreSim::RunUntilState(int state, int budget) {
  for (int i = 0; i < budget; ++i) {
    // Stops with the wanted state due but not yet run, and not while a child step would go first.
    // False can mean a failure or a spent budget; only the first leaves a text.
    if (m_bRoomCued && m_nRoomNext == state && !(m_nChild >= 0 && m_bChildCued)) return true;
    if (!Step()) return false;
  }
  return false;
}

// Does nothing when nothing is cued, so it normally stops where the person must act. Running out
// of budget with a cue left gives false without a failure text.
bool EuchreSim::Settle(int budget) {
  for (int i = 0; i < budget && IsCued(); ++i)
    if (!Step()) return false;
  return m_sFailure.empty() && !IsCued();
}

bool EuchreSim::Run() {
  Enter();
  while (m_sFailure.empty()) {
    // The hand count rises during the deal, so with 3 hands asked for it reads 3 as the third
    // begins. Waiting for room state 0 to come due lets that hand finish. A hand limit takes the
    // place of the game limit.
    if (m_oOptions.hands > 0 && m_nHands >= m_oOptions.hands && m_bRoomCued && m_nRoomNext == 0) break;
    if (m_oOptions.hands == 0 && m_nGames >= m_oOptions.games) break;
    if (!Step()) break;
  }
  return m_sFailure.empty();
}
