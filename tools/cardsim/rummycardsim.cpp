// Rummy in the simulator: both seats played by the computer player, each
// move it starts applied at once as the table's scripts will apply it at
// their end (TakeDiscards, DrawFromStock, PlayMove, Discard), and a small
// sequencer standing in for the turn controller: the deal, the comment
// events, the turns and the hand's end. Seat 0 passes whenever the stock is
// empty on its turn, so every hand ends. After every step the block must be
// valid; at every discard every meld must be; every hand's totals must be
// the sum of the hand results so far, and every game must end at 500 or more.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "Card/card.h"
#include "Card/rummy/rummyai.h"
#include "Card/rummy/rummystate.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/services.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

const char* const kSeatNames[RUMMY_SEATS] = {"South", "North"};

void PrintCards(std::FILE* out, const CardCode* cards, int count) {
  for (int i = 0; i < count && cards[i] != EMPTY_CARD; ++i) {
    char code[8];
    FormatCardCode(code, GetRank(cards[i]), GetSuit(cards[i]), false);
    std::fprintf(out, " %s", code);
  }
}

const char* CardText(CardCode card, char (&code)[8]) {
  FormatCardCode(code, GetRank(card), GetSuit(card), false);
  return code;
}

class RummyCardSim : public CardSimGame, public RummyHooks {
 public:
  RummyCardSim() : m_oRandom(1), m_oState(*this, m_oRandom) {
    for (int seat = 0; seat < RUMMY_SEATS; ++seat) m_pAI[seat] = std::make_unique<RummyAI>(m_oState, m_oRandom, seat);
    m_oState.Init();
  }

  const char* GetName() const override { return "Rummy"; }
  void SetLog(std::FILE* out) override { m_pLog = out; }

  void NewGame(Random&) override {
    // The options turn with the games, so every scoring is played.
    m_oSettings.topCardMustBeMelded = m_nGames % 2 == 0;
    m_oSettings.winnerAddsPoints = m_nGames / 2 % 2 == 0;
    m_oSettings.lowCardsFive = m_nGames / 4 % 2 == 1;
    ++m_nGames;
    m_oState.NewGame();
    m_bOver = false;
    m_aResultSums[0] = m_aResultSums[1] = 0;
    if (m_pLog)
      std::fprintf(m_pLog, "Game %d: top card must be melded %d, winner adds points %d, low cards five %d\n", m_nGames,
                   m_oSettings.topCardMustBeMelded, m_oSettings.winnerAddsPoints, m_oSettings.lowCardsFive);
  }

  bool PlayMove(Random& random) override {
    if (m_bOver) return false;
    Step(random);
    if (!m_oState.block.IsValid()) Fail("the block is valid after every step");
    return !m_bOver;
  }

  std::vector<int> GetDeck() const override { return CardSimDeck(DECK_STANDARD); }

  // The pack while a deal waits; then the stock, the pile, the melds and the
  // hands.
  std::vector<int> GetCardsInPlay() const override {
    const RummyBlock& b = m_oState.block;
    if (b.dealPending) return GetDeck();
    std::vector<int> cards;
    CardSimAddCards(cards, b.stock, RUMMY_DECK_SIZE);
    CardSimAddCards(cards, b.discards, RUMMY_DECK_SIZE);
    for (const auto& meld : b.melds) CardSimAddCards(cards, meld, RUMMY_MELD_SIZE);
    for (const RummySeatState& seat : b.seat) CardSimAddCards(cards, seat.hand, RUMMY_FULL_HAND_SIZE);
    return cards;
  }

  int GetWinner() const override { return m_nWinner; }

  void SyncState(RecordStream& stream) override { m_oState.block.Sync(stream); }

  void PrintSummary(std::FILE* out, long long) const override {
    std::fprintf(out, "  %lld hands: %lld go-outs, %lld passes; %lld turns, the slowest %.2f ms\n", m_nHands, m_nGoOuts,
                 m_nPasses, m_nTurns, m_nSlowestTurn.count() / 1e6);
  }

  // --- RummyHooks: the table's side, applied at once --------------------------
  RummySettings& GetSettings() override { return m_oSettings; }
  bool IsPlayerHuman(int) override { return false; }

  void StartTakeDiscards(int seat, int index) override {
    // Two computers that each take the other's useless top discard would
    // never empty the stock: the person's seat draws instead.
    if (seat == 0 && m_pAI[0]->GetTakeRating() == 0 && m_oState.block.stock[0] != EMPTY_CARD) {
      m_oState.block.seat[0].mustMeldCard = EMPTY_CARD;
      StartDrawFromStock(seat);
      return;
    }
    const CardCode card = index >= 0 && index < RUMMY_DECK_SIZE ? m_oState.block.discards[index] : EMPTY_CARD;
    const int count = m_oState.CountDiscardsToTake(card);
    m_oState.TakeDiscards(seat, card);
    if (m_pLog) {
      char code[8];
      std::fprintf(m_pLog, "  %s takes %d discard(s) from the %s\n", kSeatNames[seat & 1], count, CardText(card, code));
    }
  }

  void StartDrawFromStock(int seat) override {
    m_oState.DrawFromStock(seat);
    if (m_pLog) std::fprintf(m_pLog, "  %s draws from the stock\n", kSeatNames[seat & 1]);
  }

  void StartMelds(int seat, const RummyMove* moves, int count) override {
    const int before = m_oState.block.seat[seat & 1].handMeldPoints;
    for (int i = 0; i < count; ++i) m_oState.PlayMove(moves, count, i);
    m_oState.block.seat[seat & 1].meldsDone = 1;
    if (m_pLog && count > 0) {
      std::fprintf(m_pLog, "  %s lays out", kSeatNames[seat & 1]);
      for (int i = 0; i < count; ++i) {
        char code[8];
        std::fprintf(m_pLog, " %s>%d", CardText(moves[i].card, code), moves[i].meld);
      }
      std::fprintf(m_pLog, " for %d\n", m_oState.block.seat[seat & 1].handMeldPoints - before);
    }
  }

  // The turn controller's end of a turn, for a computer seat.
  void Discard(int seat, CardCode card) override {
    if (!m_oState.AreAllMeldsValid()) Fail("every meld is valid at a discard");
    if (!m_oState.IsMustMeldSatisfied()) DebugPrintf("warning: discard starter not in melds!\n");
    if (m_pLog) {
      char code[8];
      if (card == EMPTY_CARD)
        std::fprintf(m_pLog, "  %s goes out\n", kSeatNames[seat & 1]);
      else
        std::fprintf(m_pLog, "  %s discards the %s\n", kSeatNames[seat & 1], CardText(card, code));
    }
    if (card != EMPTY_CARD) m_oState.Discard(seat, card);
  }

 private:
  void Fail(const char* what) {
    Assert(what, __FILE__, __LINE__);
    m_bOver = true;
  }

  void Step(Random& random) {
    RummyBlock& b = m_oState.block;
    if (b.dealPending) {
      LogicalDeck deck;
      deck.Build(DECK_STANDARD);
      deck.Shuffle(true, &random);
      m_oState.DealFrom(deck);
      if (m_pLog) PrintDeal();
      return;
    }
    if (b.pendingEvent != RUMMY_EVENT_NONE) {
      // Both characters are asked, as either seat could be the computer's.
      for (const auto& ai : m_pAI) {
        CardRemark remark;
        if (ai->GetComment(b.pendingEvent, b.eventSeat, remark) && remark.seat != ai->GetSeat())
          Fail("a remark is the computer's own");
      }
      b.pendingEvent = RUMMY_EVENT_NONE;
      b.eventSeat = -1;
      return;
    }
    if (m_oState.IsHandOver()) {
      EndHand();
      return;
    }
    const int seat = b.currentSeat;
    if (seat == 0 && m_oState.CanPass(0)) {
      if (m_pLog) std::fprintf(m_pLog, "  %s passes\n", kSeatNames[0]);
      ++m_nPasses;
      m_oState.Pass();
      return;
    }
    if (!b.seat[seat].hasDrawn && m_pLog) std::fprintf(m_pLog, "Turn %d, %s\n", b.turnNumber, kSeatNames[seat]);
    const bool passing = !b.seat[seat].hasDrawn && m_oState.CanPass(seat);
    const auto start = std::chrono::steady_clock::now();
    m_pAI[seat]->TakeTurn();
    m_nSlowestTurn = std::max(m_nSlowestTurn, std::chrono::steady_clock::now() - start);
    ++m_nTurns;
    if (passing && b.seat[seat].hasPassed) {
      ++m_nPasses;
      if (m_pLog) std::fprintf(m_pLog, "  %s passes\n", kSeatNames[seat]);
    }
  }

  void EndHand() {
    RummyBlock& b = m_oState.block;
    if (!b.scores.bComputedScores) m_oState.ComputeScores();
    ++m_nHands;
    if (b.seat[0].hand[0] == EMPTY_CARD || b.seat[1].hand[0] == EMPTY_CARD) ++m_nGoOuts;
    for (int s = 0; s < RUMMY_SEATS; ++s) {
      const RummySeatScore& one = b.scores.seat[s];
      const int result = one.meldPoints + one.bonus - one.penalty;
      m_aResultSums[s] += result;
      if (one.total != m_aResultSums[s]) Fail("a total is the sum of the hand results");
      if (m_pLog)
        std::fprintf(m_pLog, "  %s: previous %d, melds %d, bonus %d, penalty %d, hand %+d, total %d\n", kSeatNames[s],
                     one.previousTotal, one.meldPoints, one.bonus, one.penalty, result, one.total);
    }
    if (m_oState.IsGameOver()) {
      m_nWinner = m_oState.GetGameWinner();
      if (b.scores.seat[m_nWinner].total < RUMMY_WINNING_TOTAL) Fail("a game ends at 500 or more");
      if (m_pLog) std::fprintf(m_pLog, "Game over: %s wins\n", kSeatNames[m_nWinner]);
      m_bOver = true;
      return;
    }
    m_oState.CommitScores();
    m_oState.NewHand();
    m_oState.ResetScores();
  }

  void PrintDeal() {
    const RummyBlock& b = m_oState.block;
    char code[8];
    std::fprintf(m_pLog, "Hand %d, %s deals; starter %s\n", b.handNumber, kSeatNames[b.dealer],
                 CardText(b.starter, code));
    for (int s = 0; s < RUMMY_SEATS; ++s) {
      std::fprintf(m_pLog, "  %-5s", kSeatNames[s]);
      PrintCards(m_pLog, b.seat[s].hand, RUMMY_FULL_HAND_SIZE);
      std::fprintf(m_pLog, "\n");
    }
  }

  Random m_oRandom;
  RummySettings m_oSettings;
  RummyState m_oState;
  std::unique_ptr<RummyAI> m_pAI[RUMMY_SEATS];
  std::FILE* m_pLog = nullptr;
  int m_nGames = 0;
  int m_nWinner = -1;
  bool m_bOver = false;
  int m_aResultSums[RUMMY_SEATS] = {};
  long long m_nHands = 0, m_nGoOuts = 0, m_nPasses = 0, m_nTurns = 0;
  std::chrono::steady_clock::duration m_nSlowestTurn{};
};

}  // namespace

std::unique_ptr<CardSimGame> rummyCardSim() { return std::make_unique<RummyCardSim>(); }
