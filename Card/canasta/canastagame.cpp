/*
 * Drives a Canasta game one step at a time. DoTurn reads the state's record, settles the most
 * pressing matter it finds there and returns; the pauses, the moves and the end of a hand are
 * spread over several passes, with their progress kept in flags of the record. Computer seats get
 * their choices from the AI as a plan and a card, which the move starters pack into a CanastaMove
 * for the hooks to run. A person's moves arrive through the On... methods, which change the state
 * directly and cue the next turn. The last part sets up a development deal and restores saved
 * games.
 */
#include "Card/canasta/canastagame.h"

#include <cstdio>
#include <cstring>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/services.h"

namespace {

// Bounds the scans of a hand and also the search of the draw pile in ReadDebugCards.
constexpr int N = CANASTA_MAX_CARDS;
constexpr int SPEED_PAUSE = 2;

const char* const kSeatKeys[4] = {"CanastaSouthHand", "CanastaWestHand", "CanastaNorthHand", "CanastaEastHand"};

CanastaMove MakeMove(int kind, int seat, CardCode card) {
  CanastaMove move;
  move.kind = kind;
  move.seat = seat;
  move.card = card;
  return move;
}

// Returned by value, so the text needs no shared buffer and two cards can be formatted in one
// expression.
struct CardText {
  char text[8] = {};
};

CardText TextOf(CardCode card) {
  CardText out;
  FormatCardCode(out.text, GetRank(card), GetSuit(card), false);
  return out;
}

}  // namespace

// The mask wraps any seat into 0 to 3, so 4 gives South's key again.
const char* GetCanastaSeatKey(int seat) { return kSeatKeys[seat & 3]; }

CanastaGame::CanastaGame(CanastaState& state, CanastaAI& ai, CanastaGameHooks& hooks, Random& random)
    : m_rState(state), m_rAI(ai), m_rHooks(hooks), m_rRandom(random) {}

// Wild cards are tested first and give -1, since the card alone can't say which meld it joins.
// Threes have rows of their own by colour; any other card's row is its rank.
int CanastaGame::RowOfCard(CardCode card) {
  if (CanastaState::IsWildCard(card)) return -1;
  if (CanastaState::IsRedThree(card)) return CANASTA_RED_THREE_ROW;
  if (CanastaState::IsBlackThree(card)) return CANASTA_BLACK_THREE_ROW;
  return GetRank(card);
}

void CanastaGame::StartGame() {
  m_rHooks.DebugHook(1);
  m_rState.NewGame();
  if (m_rHooks.IsTutorialActive()) {
    m_rHooks.SetNextStateTurn();
    return;
  }
  DoTurn();
}

// A computer's action takes two steps: the pause, then the action. True on
// the pausing step.
bool CanastaGame::PauseFirst() {
  // The phase is one field of the record shared by all pausing branches. The first call sets it to
  // 1, cues the turn and returns true, so the caller must leave; the next pass comes back to the
  // same branch, finds 1, resets it to 0 and lets the action run.
  CanastaStateRecord& r = m_rState.m_oRecord;
  if (r.stepPhase == 0) {
    r.stepPhase = 1;
    m_rHooks.CueTurn(m_rHooks.GetGameSpeed(SPEED_PAUSE));
    return true;
  }
  r.stepPhase = 0;
  return false;
}

// The order of the checks is the rule here: speech, the deal, owed replacements, red threes, the
// up card, a completed pile take and the end of the hand all come before the current player's draw
// or meld. Each branch that acts returns, so a pass does one thing.
void CanastaGame::DoTurn() {
  CanastaStateRecord& r = m_rState.m_oRecord;
  m_rHooks.Refresh();
  const int c = r.currentPlayer & 3;
  // Moving from 1 to 2 raises the ask event once; later passes skip this.
  if (r.goOutQuestion == 1) {
    r.pendingEvent = CANASTA_EVENT_ASK;
    r.pendingSeat = c;
    r.goOutQuestion = 2;
  }
  const bool human = m_rState.IsHuman(c);
  if (human) m_rHooks.ResetMeldClickFlags();
  // A game saved while the person melds resumes at the start of that phase.
  m_rState.m_oSavePoint = human && r.seats[c].hasDrawn ? m_rState.m_oUndo : r;

  if (r.pendingEvent != CANASTA_EVENT_NONE) {
    const int event = r.pendingEvent;
    // Cleared before Speak, so the pass after the line goes on with the game instead of saying it
    // again.
    r.pendingEvent = CANASTA_EVENT_NONE;
    if (m_rHooks.Speak(event, m_rHooks.GetGameSpeed(SPEED_PAUSE))) return;
  }
  r.actingSeat = -1;

  // An empty table means nothing has been dealt. Looking at the first slot alone relies on cards
  // being packed from the front.
  if (r.drawPile[0] == EMPTY_CARD && r.discardPile[0] == EMPTY_CARD && r.seats[0].hand[0] == EMPTY_CARD &&
      r.seats[1].hand[0] == EMPTY_CARD && r.seats[2].hand[0] == EMPTY_CARD && r.seats[3].hand[0] == EMPTY_CARD) {
    StartMove(MakeMove(CANASTA_MOVE_DEAL, -1, EMPTY_CARD), nullptr);
    return;
  }
  if (const int s = m_rState.FindSeatOwedReplacement(); s >= 0) {
    if (m_rState.GetDrawPileCount() == 0) {
      // With no stock the debt can't be paid. It has to be dropped, or every later pass would stop
      // here and never reach the end-of-hand check.
      r.seats[s].owesReplacement = 0;
      EndHandForNoStock();
    } else {
      r.actingSeat = s;
      DrawCard(s);
    }
    return;
  }
  if (const int s = m_rState.FindRedThreeHolder(); s >= 0) {
    r.actingSeat = s;
    const CardCode diamonds = MakeCard(THREE, DIAMONDS);
    // One red three goes down per pass, diamonds before hearts; a holder of both is found again on
    // a later pass.
    PlayCard(s, HasCardCode(m_rState.GetPlayerHand(s), N, diamonds) ? diamonds : MakeCard(THREE, HEARTS),
             CANASTA_RED_THREE_ROW);
    return;
  }
  if (!r.upCardTurned) {
    // A stock that runs out while wild cards keep coming up ends the hand.
    if (m_rState.GetDrawPileCount() == 0) {
      // Marked as turned although no card was, so the next pass gets past this block to the
      // end-of-hand check.
      r.upCardTurned = 1;
      EndHandForNoStock();
      return;
    }
    TurnUpCard(m_rState.GetDrawPileTopCard());
    return;
  }
  if (m_rState.IsPileTakeComplete(c)) {
    r.actingSeat = c;
    // Undo is switched off before the pile moves into the hand.
    r.undoAvailable = 0;
    TakeDiscardPile(c);
    return;
  }
  if (m_rState.IsHandOver()) {
    EndOfHand();
    return;
  }
  if (r.seats[c].hasDrawn)
    MeldPhase(c);
  else
    DrawPhase(c);
}

// Handles three situations in turn: a computer seat may first ask to go out; a seat that isn't
// asking, or has its answer, makes its melds; otherwise the partner has to answer. A goOutAnswer
// of -1 means the question is still open.
void CanastaGame::MeldPhase(int c) {
  CanastaStateRecord& r = m_rState.m_oRecord;
  CanastaSeatRecord& s = r.seats[c];
  const bool human = m_rState.IsHuman(c);
  if (!human && !s.askingToGoOut && m_rAI.WantsToAskGoOut(c, m_rState.GetSkillLevel(c))) {
    r.actingSeat = c;
    if (PauseFirst()) return;
    AskToGoOut(c, true);
    return;
  }
  if (!s.askingToGoOut || s.goOutAnswer != -1) {
    r.actingSeat = c;
    // Nothing is cued for a person: the game waits until one of their moves comes in.
    if (human) return;
    if (PauseFirst()) return;
    CanastaMeldPlan plan;
    const CardCode discard = m_rAI.PlanTurn(c, plan, m_rState.GetSkillLevel(c));
    PlaySequence(c, plan, discard);
    return;
  }
  const int p = CanastaState::PartnerSeat(c);
  // The partner acts now, though currentPlayer stays with the seat that asked.
  r.actingSeat = p;
  if (m_rState.IsHuman(p)) return;  // the table asks the person
  const bool quiet = !m_rHooks.IsCharacterSpeechOn();
  char caption[256];
  // The phase is tested by hand because the caption belongs to the pausing step only. PauseFirst
  // then sets it to 1 and cues the second pass, which resets it below.
  if (r.stepPhase == 0) {
    if (!human && quiet) {
      std::snprintf(caption, sizeof caption, m_rHooks.GetString("SID_CANASTA_ASKS_FORMAT2"), m_rHooks.GetPlayerName(c));
      m_rHooks.ShowMessage(caption, "SID_CANASTA_MAYIGOOUT");
    }
    PauseFirst();
    return;
  }
  r.stepPhase = 0;
  const bool yes = m_rAI.DecideGoOutAnswer(p, m_rState.GetSkillLevel(c)) != 0;
  AnswerGoOut(p, yes);
  if (quiet) {
    std::snprintf(caption, sizeof caption, m_rHooks.GetString("SID_CANASTA_RESPONDS_FORMAT"),
                  m_rHooks.GetPlayerName(p));
    // Read through the reference after AnswerGoOut has run, so the caption shows the answer held
    // in the record.
    m_rHooks.ShowMessage(caption, s.goOutAnswer == 1 ? "SID_CANASTA_YES" : "SID_CANASTA_NO");
  }
}

void CanastaGame::DrawPhase(int c) {
  CanastaStateRecord& r = m_rState.m_oRecord;
  r.actingSeat = c;
  if (m_rState.IsHuman(c)) return;
  if (PauseFirst()) return;
  const int skill = m_rState.GetSkillLevel(c);
  CanastaMeldPlan plan;
  // Without stock the only choice is the discard pile; declining it ends the hand.
  if (m_rState.GetDrawPileCount() == 0) {
    if (m_rAI.ChooseTakeWithoutStock(c, plan, skill))
      PlayDiscardPileCardAndLegalize(c, plan);
    else
      EndHandForNoStock();
    return;
  }
  if (m_rAI.ChooseDraw(c, plan, skill))
    PlayDiscardPileCardAndLegalize(c, plan);
  else
    DrawCard(c);
}

// Works through its stages over several passes, each flag being set before its hook is called so
// that the next pass moves on. When team 0 wins the game: pass one scores, pass two records the
// result and plays the animation, pass three shows the standings, pass four starts a new game. For
// a loss, recording and standings share pass two; between hands, recording is skipped.
void CanastaGame::EndOfHand() {
  CanastaStateRecord& r = m_rState.m_oRecord;
  if (!r.handScored) {
    r.handScored = 1;
    m_rState.ScoreHand();
    m_rHooks.Refresh();
    m_rHooks.CueTurn(0);
    return;
  }
  if (m_rState.IsGameOver() && !r.resultRecorded) {
    r.resultRecorded = 1;
    RecordGameResult();
    if (m_rState.GetWinningTeam() == 0) {
      m_rHooks.PlayWinAnimation();
      return;
    }
  }
  if (!r.standingsShown) {
    r.standingsShown = 1;
    m_rHooks.ShowStandings();
    return;
  }
  // All three flags go back to 0 so the next hand runs through every stage again.
  r.standingsShown = 0;
  r.resultRecorded = 0;
  r.handScored = 0;
  if (m_rState.IsGameOver())
    m_rState.NewGame();
  else
    m_rState.NewHand();
  m_rHooks.CueTurn(0);
}

// --- Move starters -------------------------------------------------------------

void CanastaGame::MoveLine(const char* format, int seat, CardCode card) {
  if (!m_rHooks.IsSpecialDebugActive()) return;
  static const char* const kNames[4] = {"South", "West", "North", "East"};
  // The format must take two strings, seat name then card. The temporary from TextOf lives until
  // the call returns, so its text pointer stays valid.
  DebugPrintf(format, kNames[seat & 3], TextOf(card).text);
}

// Logs before the move runs; a null line logs nothing, as for the deal, which has no seat or card.
void CanastaGame::StartMove(const CanastaMove& move, const char* line) {
  if (line) MoveLine(line, move.seat, move.card);
  m_rHooks.RunMove(move);
}

void CanastaGame::DrawCard(int seat) {
  StartMove(MakeMove(CANASTA_MOVE_DRAW, seat, m_rState.GetDrawPileTopCard()), "DRAW: %s: %s\n");
}

void CanastaGame::PlayCard(int seat, CardCode card, int row) {
  CanastaMove move = MakeMove(CANASTA_MOVE_PLAY_CARD, seat, card);
  // A negative row asks for the card's own row. A wild card still ends up with -1, so a caller
  // wanting it in a certain meld must pass the row.
  move.row = row < 0 ? RowOfCard(card) : row;
  StartMove(move, "PLAY: %s: %s\n");
}

void CanastaGame::PlayDiscardPileCard(int seat) {
  StartMove(MakeMove(CANASTA_MOVE_PLAY_DISCARD, seat, m_rState.GetDiscardPileTopCard()), "PLAY DISCARD: %s: %s\n");
}

void CanastaGame::PlayDiscardPileCardAndLegalize(int seat, const CanastaMeldPlan& plan) {
  CanastaMove move = MakeMove(CANASTA_MOVE_PLAY_DISCARD_LEGALIZE, seat, m_rState.GetDiscardPileTopCard());
  move.plan = plan;
  StartMove(move, "PLAY DISCARD: %s: %s\n");
}

void CanastaGame::TakeDiscardPile(int seat) { StartMove(MakeMove(CANASTA_MOVE_TAKE_PILE, seat, EMPTY_CARD), nullptr); }

void CanastaGame::PlaySequence(int seat, const CanastaMeldPlan& plan, CardCode discard) {
  CanastaMove move = MakeMove(CANASTA_MOVE_PLAY_SEQUENCE, seat, EMPTY_CARD);
  // The plan is copied into the move, so the caller's local plan may go out of scope.
  move.plan = plan;
  move.discard = discard;
  StartMove(move, nullptr);
}

void CanastaGame::TurnUpCard(CardCode card) {
  // The dealer turns the card up.
  StartMove(MakeMove(CANASTA_MOVE_TURN_UP, m_rState.GetDealer(), card), "DISCARD: %s: %s\n");
}

// --- The person's direct moves ----------------------------------------------------

void CanastaGame::OnCardPlayed(int seat, CardCode card, int row) {
  m_rHooks.PlaySound(CANASTA_SOUND_CARD);
  m_rState.MeldCard(seat, card, row);
  MoveLine("PLAY: %s: %s\n", seat, card);
  m_rHooks.CueTurn(0);
}

void CanastaGame::OnCardDiscarded(int seat, CardCode card) {
  m_rHooks.PlaySound(CANASTA_SOUND_CARD);
  m_rState.Discard(seat, card);
  MoveLine("DISCARD: %s: %s\n", seat, card);
  m_rHooks.CueTurn(0);
}

void CanastaGame::AskToGoOut(int seat, bool asking) {
  m_rState.SetAskingToGoOut(seat, asking);
  m_rHooks.CueTurn(0);
}

void CanastaGame::AnswerGoOut(int answeringSeat, bool answer) {
  m_rState.AnswerGoOut(answeringSeat, answer);
  m_rHooks.CueTurn(0);
}

void CanastaGame::EndHandForNoStock() {
  // Only sets the flag; scoring is left to EndOfHand on a later pass.
  m_rState.m_oRecord.endedForStock = 1;
  m_rHooks.CueTurn(0);
}

// --- Results -----------------------------------------------------------------------

void CanastaGame::RecordGameResult() {
  if (m_rHooks.IsTutorialActive()) return;
  CanastaSettings settings;
  // If the settings can't be read, nothing is written back, so the stored counts aren't replaced
  // by defaults.
  if (!m_rHooks.ReadSettings(settings)) return;
  ++settings.gamesPlayed;
  if (m_rState.IsAhead(0)) ++settings.gamesWon;
  m_rHooks.WriteSettings(settings);
  m_rHooks.SaveUser();
}

// --- The development deal ----------------------------------------------------------

// The first count slots take the cards the list names. A named card is
// taken from where the deal put it (another hand or the stock, never a slot
// named before), the card it replaces going there, so the pack stays whole
// and a saved game of the deal stays sound. A slot the list does not reach
// (or cannot read) keeps its dealt card.
void CanastaGame::ReadDebugCards(const std::string& text, CardCode* slots, int count) {
  CanastaStateRecord& r = m_rState.m_oRecord;
  for (int i = 0; i < count; ++i) {
    int rank = 0, suit = 0;
    ParseCardCode(text.c_str(), i, rank, suit);
    // An unreadable slot isn't marked as fixed either, so a later named card may still be taken
    // from it.
    if (rank == 0 || suit == 0) continue;
    const CardCode card = MakeCard(rank, suit);
    CardCode* from = nullptr;
    auto search = [&](CardCode* cards) {
      for (int k = 0; k < N && !from; ++k)
        if (cards[k] == card && &cards[k] != &slots[i] && !IsFixedDebugSlot(&cards[k])) from = &cards[k];
    };
    if (slots[i] != card) {
      for (CanastaSeatRecord& seat : r.seats) search(seat.hand);
      search(r.drawPile);
      // A swap: if South's slot 0 holds a nine and the list names a king lying in West's slot 4,
      // the nine goes to West's slot 4 and the king to South's slot 0.
      if (from) *from = slots[i];
      slots[i] = card;
    }
    // Fixed even when the card was already in place, or a later name could take it away.
    m_aFixedDebugSlots.push_back(&slots[i]);
  }
}

bool CanastaGame::IsFixedDebugSlot(const CardCode* slot) const {
  for (const CardCode* fixed : m_aFixedDebugSlots)
    if (fixed == slot) return true;
  return false;
}

void CanastaGame::ReadDebugHand(const char* key, int seat) {
  const std::string text = m_rHooks.GetIniString(key, 254);
  if (!text.empty()) ReadDebugCards(text, m_rState.GetPlayerHand(seat), CANASTA_HAND_SIZE);
}

// Expects a finished deal, since named cards are swapped with dealt ones. The fixed slots are kept
// across all four hands and the draw pile, so a later list can't undo an earlier one.
void CanastaGame::ApplyDebugDeal() {
  CanastaStateRecord& r = m_rState.m_oRecord;
  m_aFixedDebugSlots.clear();
  for (int seat = 0; seat < CANASTA_SEATS; ++seat) ReadDebugHand(kSeatKeys[seat], seat);
  const std::string pile = m_rHooks.GetIniString("CanastaDrawPile", 511);
  if (!pile.empty()) ReadDebugCards(pile, r.drawPile, CANASTA_STOCK_AFTER_DEAL);
  const int dealer = m_rHooks.GetIniInt("CanastaDealer", r.dealer);
  // The mask keeps the dealer in 0 to 3, so a setting of 5 means seat 1; the seat after the dealer
  // starts.
  r.dealer = static_cast<int8_t>(dealer & 3);
  r.currentPlayer = static_cast<int8_t>(CanastaState::NextSeat(r.dealer));

  m_aFixedDebugSlots.clear();
  DebugPrintf("SUMMARY: NS SCORE: %d\n", r.score[0]);
  DebugPrintf("SUMMARY: EW SCORE: %d\n", r.score[1]);
  DebugPrintf("SUMMARY: HANDS:\n");
  std::string line;
  for (int seat = 0; seat < CANASTA_SEATS; ++seat) {
    // Printed under the same keys that are read above, one key=cards line per hand.
    line = std::string(kSeatKeys[seat]) + "=";
    for (CardCode card : r.seats[seat].hand) {
      if (card == EMPTY_CARD) break;
      line += TextOf(card).text;
      line += " ";
    }
    DebugPrintf("%s\n", line.c_str());
  }
  line = "CanastaDrawPile=";
  for (CardCode card : r.drawPile) {
    if (card == EMPTY_CARD) break;
    line += TextOf(card).text;
    line += " ";
  }
  DebugPrintf("%s\n", line.c_str());
  DebugPrintf("CanastaDealer=%d\n", r.dealer);
}

// --- Saved games --------------------------------------------------------------------

bool CanastaGame::ReadSavedState(const uint8_t* buffer, size_t size, CanastaStateRecord& out) {
  if (!buffer || size != static_cast<size_t>(CanastaStateRecord::SIZE)) return false;
  RecordStream stream(buffer, size);
  out.Sync(stream);
  return !stream.Failed() && stream.GetRemaining() == 0 && out.IsValid();
}

bool CanastaGame::RestoreState(const uint8_t* buffer, size_t size) {
  // Read into a local record first, so a rejected save leaves the running game untouched.
  CanastaStateRecord saved;
  if (!ReadSavedState(buffer, size, saved)) return false;
  m_rState.m_oRecord = saved;
  // Undo and save point are replaced along with the record; otherwise an undo could bring back the
  // game played before the restore.
  m_rState.m_oUndo = m_rState.m_oRecord;
  m_rState.m_oSavePoint = m_rState.m_oUndo;
  for (CanastaSeatRecord& s : m_rState.m_oRecord.seats) CanastaState::SortHand(s.hand, N);
  m_rHooks.CueTurn(0);
  return true;
}
