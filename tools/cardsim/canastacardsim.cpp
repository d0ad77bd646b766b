// Canasta in the simulator: four computer players through the game's own
// turn flow (CanastaGame::DoTurn), every move's own script run to its end on
// a table without pictures, at game speed 0 and 1 in turn (without and with
// the scripts' flights).
// Every move the computer players propose is first put to the rules' own
// tests; a refused one is logged as an assertion and ends the game. The skill of the game's
// computers turns with each game (beginner, intermediate, expert).
#include <cstdio>
#include <memory>

#include "Card/canasta/canastaai.h"
#include "Card/canasta/canastagame.h"
#include "Card/canasta/room/canastascripts.h"
#include "Card/canasta/canastastate.h"
#include "Card/card.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

constexpr int N = CANASTA_MAX_CARDS;
const char* const kSeatNames[4] = {"South", "West", "North", "East"};

class NobodyHuman : public CanastaHooks {
 public:
  bool IsPlayerHuman(int) override { return false; }
  int GetSkillOption() override { return skill; }
  int skill = 2;
};

void PrintCards(std::FILE* out, const CardCode* cards, int count) {
  for (int i = 0; i < count && cards[i] != EMPTY_CARD; ++i) {
    char code[8];
    FormatCardCode(code, GetRank(cards[i]), GetSuit(cards[i]), false);
    std::fprintf(out, " %s", code);
  }
}

class CanastaCardSim : public CardSimGame {
 public:
  CanastaCardSim() : m_oState(m_oHooks, m_oRandom), m_oAI(m_oState, m_oRandom) {}

  const char* GetName() const override { return "Canasta"; }
  void SetLog(std::FILE* out) override { m_pLog = out; }

  void NewGame(Random&) override {
    // The table's generator seeds nothing: each game goes on with the run's
    // sequence.
    m_oHooks.skill = 1 + m_nGames % 3;
    m_oTable.SetSpeed(m_nGames++ % 2);
    m_oState.Reset();
    m_bOver = false;
    if (m_pLog)
      std::fprintf(m_pLog, "Game %d, computers at skill %d, speed %d\n", m_nGames, m_oHooks.skill,
                   m_oTable.GetGameSpeed(4));
  }

  bool PlayMove(Random&) override {
    if (m_bOver) return false;
    return Step();
  }

  std::vector<int> GetDeck() const override { return CardSimDeck(DECK_CANASTA); }

  std::vector<int> GetCardsInPlay() const override {
    const CanastaStateRecord& r = m_oState.m_oRecord;
    std::vector<int> cards;
    CardSimAddCards(cards, r.drawPile, N);
    CardSimAddCards(cards, r.discardPile, N);
    for (const CanastaSeatRecord& seat : r.seats) CardSimAddCards(cards, seat.hand, N);
    for (const auto& team : r.melds)
      for (const auto& row : team) CardSimAddCards(cards, row, CANASTA_ROW_SLOTS);
    // Between hands nothing is dealt: the pack waits whole.
    return cards.empty() ? GetDeck() : cards;
  }

  int GetWinner() const override { return m_oState.IsGameOver() ? m_oState.GetWinningTeam() : -2; }

  void SyncState(RecordStream& stream) override { m_oState.m_oRecord.Sync(stream); }

 private:
  CanastaStateRecord& Rec() { return m_oState.m_oRecord; }

  // One step of the game's own turn flow. A move it starts is first put to
  // the rules' tests on the live table (then the table is put back) and
  // performed as the move's script would perform it.
  bool Step() {
    CanastaStateRecord& r = Rec();
    const bool scoring = m_oState.IsHandOver() && !r.handScored && !m_oState.IsPileTakeComplete(r.currentPlayer);
    const int before[2] = {r.score[0], r.score[1]};
    int parts[2] = {};
    if (scoring)
      for (int team = 0; team < 2; ++team) parts[team] = HandScoreParts(team);
    m_oFlow.cued = false;
    m_oGame.DoTurn();
    if (scoring && r.handScored) {
      if (m_pLog)
        std::fprintf(m_pLog, "  Score: NS %d (%+d), EW %d (%+d)\n", r.score[0], r.score[0] - before[0], r.score[1],
                     r.score[1] - before[1]);
      // Each team's score grows by its hand's parts, counted here apart.
      for (int team = 0; team < 2; ++team)
        if (r.score[team] - before[team] != parts[team]) Assert("a hand scores its parts", __FILE__, __LINE__);
    }
    if (m_bOver) return false;
    if (!m_oFlow.cued) {
      // Four computers never wait: a step that starts nothing is a fault.
      Assert("the turn flow goes on", __FILE__, __LINE__);
      m_bOver = true;
      return false;
    }
    return true;
  }

  // What the flow asks of the simulator's table.
  class Flow : public CanastaGameHooks {
   public:
    explicit Flow(CanastaCardSim& sim) : m_rSim(sim) {}
    void CueTurn(int) override { cued = true; }
    void RunMove(const CanastaMove& move) override { m_rSim.RunMove(move); }
    bool Speak(int event, int) override {
      CardRemark chat;
      if (m_rSim.m_oAI.ChooseChat(event, chat)) ASSERT(chat.seat >= 0 && chat.seat < 4);
      return false;
    }
    void ShowStandings() override { m_rSim.Standings(); }
    bool ReadSettings(CanastaSettings& out) override {
      out = settings;
      return true;
    }
    void WriteSettings(const CanastaSettings& in) override { settings = in; }

    bool cued = false;
    CanastaSettings settings;

   private:
    CanastaCardSim& m_rSim;
  };

  void RunMove(const CanastaMove& move) {
    if (move.kind == CANASTA_MOVE_PLAY_SEQUENCE || move.kind == CANASTA_MOVE_PLAY_DISCARD_LEGALIZE) {
      const CanastaStateRecord saved = Rec();
      const CanastaStateRecord undo = m_oState.m_oUndo;
      const bool legal = move.kind == CANASTA_MOVE_PLAY_SEQUENCE ? PlaySequence(move.seat, move.plan, move.discard)
                                                                 : TakePile(move.seat, move.plan);
      Rec() = saved;
      m_oState.m_oUndo = undo;
      if (!legal) return;
    }
    if (!m_oTable.Run(move)) {
      Assert("the move's script ends", __FILE__, __LINE__);
      m_bOver = true;
      return;
    }
    if (move.kind == CANASTA_MOVE_DEAL && m_pLog) PrintDeal();
    m_oFlow.cued = true;
  }

  // The standings of the last hand: the game is over, or the next hand comes.
  void Standings() {
    if (m_oState.IsGameOver()) {
      const int team = m_oState.GetWinningTeam();
      if (m_pLog) std::fprintf(m_pLog, "Game over: %s\n", team < 0 ? "a tie" : (team == 0 ? "NS win" : "EW win"));
      m_bOver = true;
      return;
    }
    m_oFlow.cued = true;
  }

  void PrintDeal() {
    std::fprintf(m_pLog, "Hand %d, %s deals; NS need %d, EW need %d to meld\n", Rec().handCounter,
                 kSeatNames[m_oState.GetDealer()], Rec().meldMinimum[0], Rec().meldMinimum[1]);
    for (int s = 0; s < CANASTA_SEATS; ++s) {
      std::fprintf(m_pLog, "  %-5s", kSeatNames[s]);
      PrintCards(m_pLog, m_oState.GetPlayerHand(s), N);
      std::fprintf(m_pLog, "\n");
    }
  }

  // The plan's melds, each put to the rules first.
  bool MeldPlan(int seat, const CanastaMeldPlan& plan) {
    CardCode cards[N];
    int rows[N];
    m_oState.ListMeldPlanCards(seat, plan.rows, cards, rows);
    for (int i = 0; i < N && cards[i] != EMPTY_CARD; ++i) {
      int reason = 0;
      if (!m_oState.CanMeld(seat, cards[i], rows[i], reason)) return Refused("meld", seat, cards[i], reason);
      m_oState.MeldCard(seat, cards[i], rows[i]);
    }
    return true;
  }

  bool TakePile(int seat, const CanastaMeldPlan& plan) {
    const CardCode top = m_oState.GetDiscardPileTopCard();
    int reason = 0;
    if (!m_oState.CanTakeDiscardPile(seat, top, reason)) return Refused("pile take", seat, top, reason);
    CanastaMeldPlan rest = plan;
    const int rank = GetRank(top);
    if (rest.rows[rank][0] > 0) --rest.rows[rank][0];
    m_oState.RemoveDiscardPileTopCard();
    m_oState.MeldDiscardPileTopCard(seat, top, rank);
    return MeldPlan(seat, rest);
  }

  bool PlaySequence(int seat, const CanastaMeldPlan& plan, CardCode discard) {
    if (!MeldPlan(seat, plan)) return false;
    if (discard == EMPTY_CARD) return true;
    int reason = 0;
    if (!m_oState.CanDiscard(seat, discard, reason)) return Refused("discard", seat, discard, reason);
    return true;
  }

  bool Refused(const char* what, int seat, CardCode card, int reason) {
    char code[8];
    FormatCardCode(code, GetRank(card), GetSuit(card), false);
    std::fprintf(stderr, "canasta: the rules refuse %s's %s of %s (reason %d)\n", kSeatNames[seat & 3], what, code,
                 reason);
    Assert("the computer's move is legal", __FILE__, __LINE__);
    m_bOver = true;
    return false;
  }

  // The parts of the team's hand score, which add up to what ScoreHand adds;
  // told when the game is told. Their sum.
  int HandScoreParts(int team) {
    const int out = m_oState.GetTeamOut();
    const int seatA = team;
    const int melds = m_oState.GetMeldValue(team);
    const int black = 5 * m_oState.GetRowCount(team, CANASTA_BLACK_THREE_ROW);
    const int canastas = 500 * m_oState.CountNaturalCanastas(team) + 300 * m_oState.CountMixedCanastas(team);
    const int left = m_oState.GetHandValue(seatA) + m_oState.GetHandValue(seatA + 2);
    const int red = m_oState.GetRowCount(team, CANASTA_RED_THREE_ROW);
    const int redPoints = (red == 4 ? 800 : 100 * red) * (m_oState.GetHasMelded(team) ? 1 : -1);
    const bool concealed = !Rec().seats[seatA].meldedEarlier && !Rec().seats[seatA + 2].meldedEarlier;
    const int going = out != team ? 0 : (concealed ? 200 : 100);
    if (m_pLog) {
      if (team == 0)
        std::fprintf(m_pLog, "  %s\n", out < 0 ? (Rec().endedForStock ? "The stock ran out" : "Nobody went out")
                                               : (out == 0 ? "NS went out" : "EW went out"));
      std::fprintf(m_pLog, "  %s melds:", team == 0 ? "NS" : "EW");
      for (int row = CANASTA_BLACK_THREE_ROW; row < CANASTA_ROWS; ++row)
        if (m_oState.GetRowCount(team, row) > 0) {
          std::fprintf(m_pLog, " [");
          PrintCards(m_pLog, m_oState.GetMeldRow(team, row), CANASTA_ROW_SLOTS);
          std::fprintf(m_pLog, " ]");
        }
      std::fprintf(m_pLog, "\n");
      std::fprintf(m_pLog, "  %s: melds %d + black threes %d + canastas %d + red threes %d + going out %d - cards left %d = %d\n",
                   team == 0 ? "NS" : "EW", melds, black, canastas, redPoints, going, left,
                   m_oState.GetHandScore(team, false));
    }
    return melds + black + canastas + redPoints + going - left;
  }

  NobodyHuman m_oHooks;
  Random m_oRandom;
  CanastaState m_oState;
  CanastaAI m_oAI;
  Flow m_oFlow{*this};
  CanastaGame m_oGame{m_oState, m_oAI, m_oFlow, m_oRandom};
  CanastaHeadlessTable m_oTable{m_oState, m_oGame};
  std::FILE* m_pLog = nullptr;
  int m_nGames = 0;
  bool m_bOver = false;
};

}  // namespace

std::unique_ptr<CardSimGame> canastaCardSim() { return std::make_unique<CanastaCardSim>(); }
