/*
 * Plays Crazy Eights through the controller and tests it after each step. Step either gives a cued
 * step back to the controller or makes a random legal move for a scripted person, then Check looks
 * for trouble. The controller calls back while it runs: hooks that cue raise the pending flag,
 * which decides whose turn the next Step is, and Moving judges a move against the state block
 * before it is applied. A failure is kept as text and ends the run. Start must come before the
 * first Step, as it sets up the state and deals.
 */
#include "tools/crazy/crazysim.h"

#include <cstdarg>
#include <cstdio>

#include "host/host.h"
#include "kivlib/platform/recordstream.h"

namespace {

const char* SeatName(int seat) {
  static const char* const names[4] = {"South", "West", "North", "East"};
  return seat >= 0 && seat < 4 ? names[seat] : "nobody";
}

std::string CardText(CardCode card) {
  char code[8];
  FormatCardCode(code, GetRank(card), GetSuit(card), false);
  return code;
}

const char* SuitName(int suit) {
  static const char* const names[5] = {"any suit", "clubs", "diamonds", "hearts", "spades"};
  return suit >= 0 && suit <= 4 ? names[suit] : "?";
}

}  // namespace

// Members are built in the order the class declares them, so the game and the generator exist
// before the state that takes them, and the state before the AI. The settings are filled only in
// the body, after the game has been given this object.
CrazySim::CrazySim(const CrazySimOptions& options)
    : m_oOptions(options),
      m_oRandom(options.seed),
      m_oGame(*this),
      m_oState(m_oGame, m_oRandom),
      m_oAI(m_oState),
      m_oDisplay(m_oGame) {
  m_oSettings.gameType = options.gameType;
  m_oSettings.reshuffle = options.reshuffle;
  m_oSettings.targetScore = options.targetScore;
  m_oSettings.skill = options.skill;
  m_oSettings.automaticDraw = options.automaticDraw;
  m_oGame.Attach(&m_oState, &m_oAI, &m_oDisplay);
}

// A quiet run leaves before any formatting, so the output stays empty. One call adds at most 511
// characters; longer text is cut.
void CrazySim::Print(const char* format, ...) {
  if (!m_oOptions.verbose) return;
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  m_sOut += text;
}

// There is no voice to wait for, so the next step is cued at once. Without the cue the next Step
// would go to ActForPerson and fail whenever a computer is to move.
void CrazySim::Speak(const CardRemark& chat, int) {
  Print("  (%s says a line of situation %d)\n", SeatName(chat.seat),
        chat.situation != -1 ? chat.situation : chat.alternativeSituation);
  CueNextStep(0);
}

void CrazySim::ShowMessage(const char*, const char*, const char* name) { lookAways.push_back(name ? name : ""); }

// Relies on being called before the move: the played card must still be in the hand, and the top
// of the draw pile is still the card about to be drawn. EMPTY_CARD as the card means a draw.
void CrazySim::Moving(int seat, CardCode card) {
  const CrazyStateBlock& b = m_oState.block;
  const char* problem = nullptr;
  if (seat != b.currentSeat) problem = "a seat moved out of turn";
  else if (b.chosenSuit == ANY_SUIT) problem = "a card moved while a suit was to be named";
  else if (card == EMPTY_CARD && b.drawPileTop < 0) problem = "a draw from an empty pile";
  else if (card != EMPTY_CARD && (!HasCardCode(b.seats[seat].hand, 52, card) || !m_oState.CanPlayCard(card)))
    problem = "an illegal card was played";
  // Only the first problem is kept, since later ones may just follow from it. Check reports it
  // once the controller returns.
  if (problem && m_sFailure.empty()) m_sFailure = std::string(problem) + " (" + SeatName(seat) + ", " + CardText(card) + ")";
  if (card == EMPTY_CARD) Print("  %s draws %s\n", SeatName(seat), CardText(m_oState.GetDrawPileTop()).c_str());
  else Print("  %s plays %s\n", SeatName(seat), CardText(card).c_str());
}

// What the step just taken did, in words.
void CrazySim::Report(const CrazyStateBlock& before) {
  const CrazyStateBlock& b = m_oState.block;
  if (!m_oOptions.verbose) return;
  // The turn may have passed on by now, so the namer is the seat that was current before the step.
  if (before.chosenSuit == ANY_SUIT && b.chosenSuit > 0)
    Print("  %s names %s\n", SeatName(before.currentSeat), SuitName(b.chosenSuit));
  // A message stays in the block after its step, so it is told only when it or the penalty
  // changes.
  if (b.message != before.message || b.penalty != before.penalty) {
    int next = b.currentSeat;
    switch (b.message) {
      case CRAZY_MSG_REVERSED: Print("    play reverses; %s is next\n", SeatName(next)); break;
      case CRAZY_MSG_SKIPPED: Print("    %s is skipped; %s is next\n", SeatName(b.eventSeat), SeatName(next)); break;
      case CRAZY_MSG_DRAW2: case CRAZY_MSG_DRAW4: case CRAZY_MSG_DRAW6: case CRAZY_MSG_DRAW8:
        // The penalty is held as a negative number: -4 prints "draw 4".
        Print("    %s must answer with a two or draw %d\n", SeatName(next), -b.penalty);
        break;
      case CRAZY_MSG_DRAW5: Print("    %s must draw five and lose the turn\n", SeatName(next)); break;
      default:
        // The cards left are coded as the distance from CRAZY_MSG_DRAW5, so a message in this
        // range that lies 3 above it prints 3.
        if (b.message >= CRAZY_MSG_DRAW_MORE && b.message < CRAZY_MSG_HAND_WON)
          Print("    %d more to draw\n", b.message - CRAZY_MSG_DRAW5);
        break;
    }
  }
  if (before.consecutivePasses < b.consecutivePasses) Print("  %s passes\n", SeatName(before.currentSeat));
  // A pile that was empty and now has cards was refilled. The tops are indexes: discardPileTop
  // above 0 means at least two discards, and a new top of 19 means 20 cards.
  if (before.drawPileTop < 0 && b.drawPileTop >= 0 && !m_oState.IsDealPending() && before.discardPileTop > 0)
    Print("    the discards are shuffled into a new draw pile of %d\n", b.drawPileTop + 1);
}

void CrazySim::ActForPerson() {
  const CrazyStateBlock& b = m_oState.block;
  int seat = b.currentSeat;
  if (!IsPlayerHuman(seat)) {
    m_sFailure = "the game waits on a computer";
    return;
  }
  if (b.chosenSuit == ANY_SUIT) {
    // Suits count from 1, so the draw of 0 to 3 is moved up to 1 to 4.
    if (!m_oDisplay.ClickSuit(1 + static_cast<int>(m_oRandom.Range(4)))) m_sFailure = "a suit button was refused";
    return;
  }
  CardCode legal[52];
  int n = 0;
  // Cards lie at the front of the hand, so the first empty place ends the search.
  for (CardCode c : b.seats[seat].hand) {
    if (c == EMPTY_CARD) break;
    if (m_oState.CanPlayCard(c)) legal[n++] = c;
  }
  // A refused card is no failure yet: the draw pile is tried next, and only when both refuse is
  // the game stuck. Testing n first keeps Range from being asked for a choice among none.
  if (n > 0 && m_oDisplay.ClickCard(legal[m_oRandom.Range(static_cast<uint32_t>(n))])) return;
  if (m_oDisplay.ClickDrawPile()) return;
  m_sFailure = "the game waits with nothing for the person to do";
}

bool CrazySim::Check() {
  // A failure left by Moving or ActForPerson returns first, so its text is not replaced by a later
  // symptom.
  if (!m_sFailure.empty()) return false;
  if (!m_oState.IsValid()) m_sFailure = "the state block is not valid";
  else if (size_t at = host::Headless().DebugText().find("Assert:", m_nDebugMark); at != std::string::npos)
    m_sFailure = "an assertion was raised: " + host::Headless().DebugText().substr(at, 120);
  // Only what the next step writes is read next time.
  m_nDebugMark = host::Headless().DebugText().size();
  return m_sFailure.empty();
}

void CrazySim::PrintDeal() {
  const CrazyStateBlock& b = m_oState.block;
  Print("Hand %d of game %d: %s deals, %s leads on %s\n", b.handNumber, m_nGames + 1, SeatName(b.dealer),
        SeatName(b.currentSeat), CardText(m_oState.GetUpcard()).c_str());
  if (b.chosenSuit > 0) Print("  the upcard is an eight: %s to follow\n", SuitName(b.chosenSuit));
}

bool CrazySim::Start() {
  // Marked before the set-up, so assertions raised by Init or the first deal count against this
  // run.
  m_nDebugMark = host::Headless().DebugText().size();
  m_oState.Init();
  m_oGame.Init();
  m_oGame.StartGame();
  m_nHands = 1;  // the first deal happens as the game starts
  m_nSteps = 0;
  PrintDeal();
  return Check();
}

bool CrazySim::Step() {
  CrazyStateBlock& b = m_oState.block;
  // A full copy, because the controller may already have cleared the scores for a new game when
  // the step returns.
  CrazyStateBlock before = b;
  bool wasPending = m_oState.IsDealPending();
  bool handOver = m_oState.IsHandOver();
  if (m_bPending) {
    // Lowered before the call, as NextStep may cue again through the hooks; lowering it afterwards
    // would lose that cue.
    m_bPending = false;
    m_oGame.NextStep();
  } else {
    ActForPerson();
  }
  if (!Check()) return false;
  // No hand takes anywhere near this many steps: each draw or play moves a
  // card, and a hand whose last cards only go round ends blocked.
  if (++m_nSteps > 200000L) {
    m_sFailure = "a hand does not end";
    return false;
  }
  if (wasPending && !m_oState.IsDealPending()) {
    ++m_nHands;
    m_nSteps = 0;
    PrintDeal();
  }
  Report(before);
  if (!handOver && m_oState.IsHandOver()) {
    int winner = m_oState.GetHandWinner();
    if (winner < 0) {
      ++m_nBlocked;
      Print("  Nobody can move: the hand is blocked\n");
    } else {
      Print("  %s goes out and scores %d, now %d\n", SeatName(winner),
            b.seats[winner].score - b.seats[winner].previousScore, b.seats[winner].score);
    }
  }
  // The block now belongs to the new game, so the winner is sought in the copy. The score must
  // also be above 0: with target 0 and scores 0, 35, 0, 0, South is passed over and West wins.
  if (b.gamesStarted != before.gamesStarted && before.gamesStarted > 0) {
    int winner = -1;
    for (int s = 0; s < 4 && winner < 0; ++s)
      if (before.seats[s].score > 0 && before.seats[s].score >= m_oSettings.targetScore) winner = s;
    if (winner < 0) {
      m_sFailure = "a new game started without a winner";
      return false;
    }
    ++m_aWins[winner];
    ++m_nGames;
    Print("Game %d: %s wins with %d\n", m_nGames, SeatName(winner), before.seats[winner].score);
    RecordStream out;
    m_oState.Sync(out);
    // Each byte is mixed in by XOR and then a multiplication, so order matters, and the hash runs
    // on from game to game. The bytes are those of the state after the next game has begun.
    for (unsigned char c : out.Bytes()) m_nHash = (m_nHash ^ c) * 1099511628211ull;
  }
  return true;
}

// A game is counted in the step that starts the following one, so the state is already in a new
// game when this returns true.
bool CrazySim::Run() {
  if (!Start()) return false;
  while (m_nGames < m_oOptions.games)
    if (!Step()) return false;
  return true;
}
