// Rummy in the simulator: the game's own turn controller (RummyGame::Continue)
// on the headless table, which runs every move's script to its end at once,
// at game speed 0 and 5 in turn (without and with the scripts' flights and
// the deal's). North is the computer player; South is the person's seat, played
// through the table's own operations (the stock's click, a press on a pile
// card, cards dropped on the marker, a meld or the pile, the pass button) by
// a second computer player choosing the moves. South passes whenever the
// stock is empty on its turn, so every hand ends. After every step the block
// must be valid; every hand's totals must be the sum of the hand results so
// far, and every game must end at 500 or more.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "Card/card.h"
#include "Card/rummy/rummyai.h"
#include "Card/rummy/rummygame.h"
#include "Card/rummy/rummystate.h"
#include "Card/rummy/room/rummyscripts.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/services.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

const char* const kSeatNames[RUMMY_SEATS] = {"South", "North"};

const char* CardText(CardCode card, char (&code)[8]) {
  FormatCardCode(code, GetRank(card), GetSuit(card), false);
  return code;
}

class SimHooks : public RummyGameHooks {
 public:
  RummySettings& GetSettings() override { return settings; }
  bool IsPlayerHuman(int seat) override { return seat == 0; }
  void CueNextStep(int) override { cued = true; }
  void ShowRuleMessage(const char* titleSid, const char*) override { refusal = titleSid; }

  RummySettings settings;
  bool cued = false;
  const char* refusal = nullptr;
};

// The headless table, telling every move when a log is given.
class SimTable : public RummyHeadlessTable {
 public:
  using RummyHeadlessTable::RummyHeadlessTable;

  void RunDeal() override {
    RummyHeadlessTable::RunDeal();
    if (!log) return;
    const RummyBlock& b = State().block;
    char code[8];
    std::fprintf(log, "Hand %d, %s deals; starter %s\n", b.handNumber, kSeatNames[b.dealer & 1],
                 CardText(b.starter, code));
  }
  void RunDrawFromStock(int seat) override {
    if (log) std::fprintf(log, "  %s draws from the stock\n", kSeatNames[seat & 1]);
    RummyHeadlessTable::RunDrawFromStock(seat);
  }
  void RunTakeDiscards(int seat, int index) override {
    if (log && index >= 0 && index < RUMMY_DECK_SIZE) {
      char code[8];
      std::fprintf(log, "  %s takes %d discard(s) from the %s\n", kSeatNames[seat & 1],
                   State().CountDiscardsToTake(State().block.discards[index]),
                   CardText(State().block.discards[index], code));
    }
    RummyHeadlessTable::RunTakeDiscards(seat, index);
  }
  void RunMelds(int seat, const RummyMove* moves, int count) override {
    if (log && count > 0) {
      std::fprintf(log, "  %s lays out", kSeatNames[seat & 1]);
      for (int i = 0; i < count; ++i) {
        char code[8];
        std::fprintf(log, " %s>%d", CardText(moves[i].card, code), moves[i].meld);
      }
      std::fprintf(log, "\n");
    }
    RummyHeadlessTable::RunMelds(seat, moves, count);
  }
  void RunDiscard(int seat, CardCode card, int x, int y) override {
    if (log) {
      char code[8];
      std::fprintf(log, "  %s discards the %s\n", kSeatNames[seat & 1], CardText(card, code));
    }
    RummyHeadlessTable::RunDiscard(seat, card, x, y);
  }

  std::FILE* log = nullptr;
};

class RummyCardSim : public CardSimGame {
 public:
  const char* GetName() const override { return "Rummy"; }
  void SetLog(std::FILE* out) override { m_pLog = out; }

  void NewGame(Random& random) override {
    // The run's generator deals and chooses, going on from game to game.
    m_oHooks = SimHooks();
    // The options turn with the games, so every scoring is played.
    m_oHooks.settings.topCardMustBeMelded = m_nGames % 2 == 0;
    m_oHooks.settings.winnerAddsPoints = m_nGames / 2 % 2 == 0;
    m_oHooks.settings.lowCardsFive = m_nGames / 4 % 2 == 1;
    ++m_nGames;
    m_pGame = std::make_unique<RummyGame>(m_oHooks, random);
    m_pState = std::make_unique<RummyState>(*m_pGame, random);
    m_pAI = std::make_unique<RummyAI>(*m_pState, random, 1);
    m_pSouth = std::make_unique<RummyAI>(*m_pState, random, 0);
    m_pTable = std::make_unique<SimTable>(*m_pGame);
    m_pTable->log = m_pLog;
    m_pTable->SetSpeed(m_nGames % 2 == 0 ? 5 : 0);
    m_pGame->Attach(m_pState.get(), m_pAI.get(), m_pTable.get());
    m_pState->Init();
    m_pGame->StartGame();
    m_nGameNumber = m_pState->block.gameNumber;
    m_bOver = false;
    m_bHandCounted = false;
    m_nWinner = -1;
    m_aResultSums[0] = m_aResultSums[1] = 0;
    if (m_pLog)
      std::fprintf(m_pLog, "Game %d: top card must be melded %d, winner adds points %d, low cards five %d, speed %d\n",
                   m_nGames, m_oHooks.settings.topCardMustBeMelded, m_oHooks.settings.winnerAddsPoints,
                   m_oHooks.settings.lowCardsFive, m_pTable->GetGameSpeed(RUMMY_SPEED_CARD));
  }

  // One step: the controller's when it is cued, else South's at the table.
  bool PlayMove(Random&) override {
    if (m_bOver) return false;
    if (m_oHooks.cued) {
      m_oHooks.cued = false;
      m_pGame->Continue();
    } else if (m_pTable->IsPersonsTurn()) {
      SouthStep();
    } else {
      Fail("the controller waits only for South");
      return false;
    }
    const RummyBlock& b = m_pState->block;
    if (!b.IsValid()) Fail("the block is valid after every step");
    if (m_pState->IsHandOver() && b.scores.bComputedScores && !m_bHandCounted) CountHand();
    if (!m_pState->IsHandOver()) m_bHandCounted = false;
    if (b.gameNumber != m_nGameNumber) m_bOver = true;
    return !m_bOver;
  }

  std::vector<int> GetDeck() const override { return CardSimDeck(DECK_STANDARD); }

  // The pack while a deal waits; then the stock, the pile, the melds and the
  // hands.
  std::vector<int> GetCardsInPlay() const override {
    const RummyBlock& b = m_pState->block;
    if (b.dealPending) return GetDeck();
    std::vector<int> cards;
    CardSimAddCards(cards, b.stock, RUMMY_DECK_SIZE);
    CardSimAddCards(cards, b.discards, RUMMY_DECK_SIZE);
    for (const auto& meld : b.melds) CardSimAddCards(cards, meld, RUMMY_MELD_SIZE);
    for (const RummySeatState& seat : b.seat) CardSimAddCards(cards, seat.hand, RUMMY_FULL_HAND_SIZE);
    return cards;
  }

  int GetWinner() const override { return m_nWinner; }

  void SyncState(RecordStream& stream) override { m_pState->block.Sync(stream); }

  void PrintSummary(std::FILE* out, long long) const override {
    std::fprintf(out, "  %lld hands: %lld go-outs, %lld passes; %lld of South's turns, the slowest %.2f ms\n", m_nHands,
                 m_nGoOuts, m_nPasses, m_nTurns, m_nSlowestTurn.count() / 1e6);
  }

 private:
  void Fail(const char* what) {
    Assert(what, __FILE__, __LINE__);
    m_bOver = true;
  }

  // South's draw, or its melds and discard, through the table.
  void SouthStep() {
    RummyState& state = *m_pState;
    RummyTable& table = *m_pTable;
    const RummyBlock& b = state.block;
    const RummySeatState& me = b.seat[0];
    const auto start = std::chrono::steady_clock::now();
    m_oHooks.refusal = nullptr;
    if (!me.hasDrawn) {
      if (b.stock[0] == EMPTY_CARD) {
        ++m_nPasses;
        if (m_pLog) std::fprintf(m_pLog, "  South passes\n");
        if (!table.PressButton(RUMMY_BUTTON_PASS)) Fail("South passes with the stock empty");
        return;
      }
      m_pSouth->Prepare();
      const int index = m_pSouth->ChooseDiscardToTake();
      // Two computers that each take the other's useless top discard would
      // never empty the stock: South draws instead.
      const bool take = index >= 0 && m_pSouth->GetTakeRating() > 0;
      if (!(take && table.PressDiscard(index)) && !table.ClickStock()) Fail("South draws");
    } else {
      ++m_nTurns;
      m_pSouth->Prepare();
      m_pSouth->ResetSearch();
      m_pSouth->SearchMelds(me.hand, CountRummyCards(me.hand, RUMMY_FULL_HAND_SIZE), me.mustMeldCard);
      const std::vector<RummyMove> plan = m_pSouth->GetBestPlan();
      for (const RummyMove& move : plan) {
        RummyDropPlace place;
        if (state.GetMeldSize(move.meld) == 0) {
          if (state.FindFreeMeld() != move.meld) Fail("a new meld of the plan is the table's next free one");
          place.onNewMeldMarker = true;
        } else {
          place.meld = move.meld;
        }
        const RummyDropResult result = table.DropCard(move.card, place);
        if (result == RummyDropResult::WentOut) return;
        if (result != RummyDropResult::NewMeld && result != RummyDropResult::Melded) {
          Fail("the table takes every move of South's plan");
          return;
        }
      }
      m_pSouth->Prepare();
      const CardCode card = m_pSouth->ChooseDiscard();
      RummyDropPlace pile;
      pile.inDiscardArea = true;
      if (table.DropCard(card, pile) != RummyDropResult::Discarded || b.currentSeat != 1 || m_oHooks.refusal)
        Fail("South's discard ends its turn");
    }
    m_nSlowestTurn = std::max(m_nSlowestTurn, std::chrono::steady_clock::now() - start);
  }

  void CountHand() {
    m_bHandCounted = true;
    const RummyBlock& b = m_pState->block;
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
    if (!b.scores.gameOver) return;
    m_nWinner = b.scores.gameWinner;
    if (m_nWinner < 0 || b.scores.seat[m_nWinner].total < RUMMY_WINNING_TOTAL) Fail("a game ends at 500 or more");
    if (m_pLog && m_nWinner >= 0) std::fprintf(m_pLog, "Game over: %s wins\n", kSeatNames[m_nWinner]);
  }

  SimHooks m_oHooks;
  std::unique_ptr<RummyGame> m_pGame;
  std::unique_ptr<RummyState> m_pState;
  std::unique_ptr<RummyAI> m_pAI;
  std::unique_ptr<RummyAI> m_pSouth;
  std::unique_ptr<SimTable> m_pTable;
  std::FILE* m_pLog = nullptr;
  int m_nGames = 0;
  int m_nGameNumber = 0;
  int m_nWinner = -1;
  bool m_bOver = false;
  bool m_bHandCounted = false;
  int m_aResultSums[RUMMY_SEATS] = {};
  long long m_nHands = 0, m_nGoOuts = 0, m_nPasses = 0, m_nTurns = 0;
  std::chrono::steady_clock::duration m_nSlowestTurn{};
};

}  // namespace

std::unique_ptr<CardSimGame> rummyCardSim() { return std::make_unique<RummyCardSim>(); }
