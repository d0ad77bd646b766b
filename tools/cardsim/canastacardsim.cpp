// Canasta in the simulator: four computer players through a small sequencer
// that takes the turn flow's steps in their order (the deal, red threes and
// their replacements, the up-card, pile takes, the end of a hand, the go-out
// question and answer, the meld phase and the draw). Every move the computer
// players propose is first put to the rules' own tests; a refused one is
// logged as an assertion and ends the game. The skill of the game's
// computers turns with each game (beginner, intermediate, expert).
#include <cstdio>
#include <memory>

#include "Card/canasta/canastaai.h"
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
  CanastaCardSim() : m_oRandom(1), m_oState(m_oHooks, m_oRandom), m_oAI(m_oState, m_oRandom) {}

  const char* GetName() const override { return "Canasta"; }
  void SetLog(std::FILE* out) override { m_pLog = out; }

  void NewGame(Random&) override {
    // Every Random shares one generator, and a reseed keeps only a few low
    // bits of the seed in the bits that shuffles and small draws use: a
    // reseed per game would replay a few hundred games over and over. The
    // run's own stream goes on instead.
    m_oHooks.skill = 1 + m_nGames++ % 3;
    m_oState.Reset();
    m_bOver = false;
    if (m_pLog) std::fprintf(m_pLog, "Game %d, computers at skill %d\n", m_nGames, m_oHooks.skill);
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

  // A computer's action takes two steps: a pause, then the action.
  bool Paused() {
    if (Rec().stepPhase == 0) {
      Rec().stepPhase = 1;
      return true;
    }
    Rec().stepPhase = 0;
    return false;
  }

  bool Step() {
    CanastaStateRecord& r = Rec();
    if (r.goOutQuestion == 1) {
      r.pendingEvent = CANASTA_EVENT_ASK;
      r.pendingSeat = r.currentPlayer;
      r.goOutQuestion = 2;
    }
    m_oState.m_oSavePoint = r;
    if (r.pendingEvent != CANASTA_EVENT_NONE) {
      const int event = r.pendingEvent;
      r.pendingEvent = CANASTA_EVENT_NONE;
      CanastaChat chat;
      if (m_oAI.ChooseChat(event, chat)) ASSERT(chat.seat >= 0 && chat.seat < 4);
      return true;
    }
    r.actingSeat = -1;
    if (r.drawPile[0] == EMPTY_CARD && r.discardPile[0] == EMPTY_CARD && r.seats[0].hand[0] == EMPTY_CARD &&
        r.seats[1].hand[0] == EMPTY_CARD && r.seats[2].hand[0] == EMPTY_CARD && r.seats[3].hand[0] == EMPTY_CARD) {
      Deal();
      return true;
    }
    int seat = m_oState.FindSeatOwedReplacement();
    if (seat >= 0) {
      if (m_oState.GetDrawPileCount() == 0) {
        r.seats[seat].owesReplacement = 0;
        r.endedForStock = 1;
      } else {
        r.actingSeat = seat;
        DrawFromStock(seat);
      }
      return true;
    }
    seat = m_oState.FindRedThreeHolder();
    if (seat >= 0) {
      r.actingSeat = seat;
      const CardCode* hand = m_oState.GetPlayerHand(seat);
      const CardCode three = HasCardCode(hand, N, MakeCard(THREE, DIAMONDS)) ? MakeCard(THREE, DIAMONDS)
                                                                               : MakeCard(THREE, HEARTS);
      m_oState.MeldCard(seat, three, CANASTA_RED_THREE_ROW);
      return true;
    }
    if (!r.upCardTurned) {
      if (m_oState.GetDrawPileCount() == 0) {
        r.endedForStock = 1;
        r.upCardTurned = 1;
        return true;
      }
      const CardCode card = m_oState.GetDrawPileTopCard();
      m_oState.RemoveDrawPileTopCard();
      m_oState.AddToDiscardPile(card);
      return true;
    }
    const int c = r.currentPlayer;
    if (m_oState.IsPileTakeComplete(c)) {
      r.actingSeat = c;
      r.undoAvailable = 0;
      m_oState.TakeDiscardPile(c);
      return true;
    }
    if (m_oState.IsHandOver()) return EndOfHand();
    const int skill = m_oState.GetSkillLevel(c);
    CanastaSeatRecord& s = r.seats[c];
    if (s.hasDrawn) {
      if (!s.askingToGoOut && m_oAI.WantsToAskGoOut(c, skill)) {
        r.actingSeat = c;
        if (!Paused()) m_oState.SetAskingToGoOut(c, true);
        return true;
      }
      if (!s.askingToGoOut || s.goOutAnswer != -1) {
        r.actingSeat = c;
        if (Paused()) return true;
        CanastaMeldPlan plan;
        const CardCode discard = m_oAI.PlanTurn(c, plan, skill);
        return PlaySequence(c, plan, discard);
      }
      const int partner = CanastaState::PartnerSeat(c);
      r.actingSeat = partner;
      if (!Paused()) m_oState.AnswerGoOut(partner, m_oAI.DecideGoOutAnswer(partner, skill) != 0);
      return true;
    }
    r.actingSeat = c;
    if (Paused()) return true;
    CanastaMeldPlan plan;
    if (m_oState.GetDrawPileCount() == 0) {
      if (m_oAI.ChooseTakeWithoutStock(c, plan, skill)) return TakePile(c, plan);
      r.endedForStock = 1;
      return true;
    }
    if (m_oAI.ChooseDraw(c, plan, skill)) return TakePile(c, plan);
    DrawFromStock(c);
    return true;
  }

  // One card at a time from the dealer's left, eleven each; the rest is the
  // stock, its first card dealt on top.
  void Deal() {
    LogicalDeck deck;
    deck.Build(DECK_CANASTA);
    deck.Shuffle(true, &m_oRandom);
    int seat = CanastaState::NextSeat(m_oState.GetDealer());
    for (int i = 0; i < CANASTA_HAND_SIZE * CANASTA_SEATS; ++i) {
      AddCard(m_oState.GetPlayerHand(seat), N, deck.DealCard());
      seat = CanastaState::NextSeat(seat);
    }
    for (int i = 0; i < CANASTA_STOCK_AFTER_DEAL; ++i) AddCard(Rec().drawPile, N, deck.DealCard());
    for (int s = 0; s < CANASTA_SEATS; ++s) CanastaState::SortHand(m_oState.GetPlayerHand(s), N);
    if (!m_pLog) return;
    std::fprintf(m_pLog, "Hand %d, %s deals; NS need %d, EW need %d to meld\n", Rec().handCounter,
                 kSeatNames[m_oState.GetDealer()], Rec().meldMinimum[0], Rec().meldMinimum[1]);
    for (int s = 0; s < CANASTA_SEATS; ++s) {
      std::fprintf(m_pLog, "  %-5s", kSeatNames[s]);
      PrintCards(m_pLog, m_oState.GetPlayerHand(s), N);
      std::fprintf(m_pLog, "\n");
    }
  }

  void DrawFromStock(int seat) {
    const CardCode card = m_oState.GetDrawPileTopCard();
    m_oState.RemoveDrawPileTopCard();
    m_oState.DrawCard(seat, card);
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
    m_oState.RemoveDiscardPileTopCard();
    m_oState.MeldDiscardPileTopCard(seat, top, GetRank(top));
    return MeldPlan(seat, plan);
  }

  bool PlaySequence(int seat, const CanastaMeldPlan& plan, CardCode discard) {
    if (!MeldPlan(seat, plan)) return false;
    if (discard == EMPTY_CARD) return true;
    int reason = 0;
    if (!m_oState.CanDiscard(seat, discard, reason)) return Refused("discard", seat, discard, reason);
    m_oState.Discard(seat, discard);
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

  bool EndOfHand() {
    CanastaStateRecord& r = Rec();
    if (!r.handScored) {
      r.handScored = 1;
      if (m_pLog) PrintHandScore();
      const int before[2] = {r.score[0], r.score[1]};
      m_oState.ScoreHand();
      if (m_pLog)
        std::fprintf(m_pLog, "  Score: NS %d (%+d), EW %d (%+d)\n", r.score[0], r.score[0] - before[0], r.score[1],
                     r.score[1] - before[1]);
      return true;
    }
    if (m_oState.IsGameOver() && !r.resultRecorded) {
      r.resultRecorded = 1;
      return true;
    }
    if (!r.standingsShown) {
      r.standingsShown = 1;
      return true;
    }
    r.standingsShown = r.resultRecorded = r.handScored = 0;
    if (m_oState.IsGameOver()) {
      const int team = m_oState.GetWinningTeam();
      if (m_pLog) std::fprintf(m_pLog, "Game over: %s\n", team < 0 ? "a tie" : (team == 0 ? "NS win" : "EW win"));
      m_bOver = true;
      return false;
    }
    m_oState.NewHand();
    return true;
  }

  // The parts of each team's hand score, which add up to what ScoreHand adds.
  void PrintHandScore() {
    const int out = m_oState.GetTeamOut();
    std::fprintf(m_pLog, "  %s\n", out < 0 ? (Rec().endedForStock ? "The stock ran out" : "Nobody went out")
                                            : (out == 0 ? "NS went out" : "EW went out"));
    for (int team = 0; team < 2; ++team) {
      const int seatA = team;
      std::fprintf(m_pLog, "  %s melds:", team == 0 ? "NS" : "EW");
      for (int row = CANASTA_BLACK_THREE_ROW; row < CANASTA_ROWS; ++row)
        if (m_oState.GetRowCount(team, row) > 0) {
          std::fprintf(m_pLog, " [");
          PrintCards(m_pLog, m_oState.GetMeldRow(team, row), CANASTA_ROW_SLOTS);
          std::fprintf(m_pLog, " ]");
        }
      std::fprintf(m_pLog, "\n");
      const int melds = m_oState.GetMeldValue(team);
      const int black = 5 * m_oState.GetRowCount(team, CANASTA_BLACK_THREE_ROW);
      const int canastas = 500 * m_oState.CountNaturalCanastas(team) + 300 * m_oState.CountMixedCanastas(team);
      const int left = m_oState.GetHandValue(seatA) + m_oState.GetHandValue(seatA + 2);
      const int red = m_oState.GetRowCount(team, CANASTA_RED_THREE_ROW);
      const int redPoints = (red == 4 ? 800 : 100 * red) * (m_oState.GetHasMelded(team) ? 1 : -1);
      const int total = m_oState.GetHandScore(team, false);
      const bool concealed = !Rec().seats[seatA].meldedEarlier && !Rec().seats[seatA + 2].meldedEarlier;
      const int going = out != team ? 0 : (concealed ? 200 : 100);
      std::fprintf(m_pLog, "  %s: melds %d + black threes %d + canastas %d + red threes %d + going out %d - cards left %d = %d\n",
                   team == 0 ? "NS" : "EW", melds, black, canastas, redPoints, going, left, total);
    }
  }

  NobodyHuman m_oHooks;
  Random m_oRandom;
  CanastaState m_oState;
  CanastaAI m_oAI;
  std::FILE* m_pLog = nullptr;
  int m_nGames = 0;
  bool m_bOver = false;
};

}  // namespace

std::unique_ptr<CardSimGame> MakeCanastaCardSim() { return std::make_unique<CanastaCardSim>(); }
