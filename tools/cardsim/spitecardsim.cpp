// Spite and Malice in the simulator: both seats are computer players that
// choose through SpiteAI::ChooseMove. A simulator game is one match (the
// options cycle from game to game: four and three centre stacks, single
// games of one to three games and match play to 25). A small sequencer
// stands in for the table's turn step: tidy the centre, score a finished
// game, deal, pass a seat that cannot move, or play one chosen move with the
// refill after it. Every step checks the block and that the move was legal.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "Card/card.h"
#include "Card/spite/spiteai.h"
#include "Card/spite/spitestate.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

const char* const kSeatNames[SPITE_SEATS] = {"South", "North"};

class SimHooks : public SpiteHooks {
 public:
  SpiteSettings settings;
  SpiteSettings& GetSettings() override { return settings; }
  bool IsPlayerHuman(int) override { return false; }
  bool IsPlayerAI(int) override { return true; }
  void ClearRewardsBlocked() override {}
  bool DumpsPiles() override { return false; }
};

std::string CardText(CardCode card) {
  char code[8] = {};
  FormatCardCode(code, GetRank(card), GetSuit(card), false);
  return code;
}

std::string PileText(int pile) {
  if (pile >= SPITE_PILE_CENTER && pile < SPITE_PILE_WASTE) return "C" + std::to_string(pile - SPITE_PILE_CENTER + 1);
  const int place = pile <= 10 ? pile : pile - 10;
  if (place <= 5) return "hand";
  if (place <= 9) return "H" + std::to_string(place - 5);
  return "payoff";
}

class SpiteCardSim : public CardSimGame {
 public:
  const char* GetName() const override { return "Spite and Malice"; }
  void SetLog(std::FILE* out) override { m_pLog = out; }

  void NewGame(Random& random) override {
    SpiteSettings& options = m_oHooks.settings;
    options.centerStacks = m_nMatches % 2 ? 3 : 4;
    options.scoringMode = (m_nMatches / 2) % 2 ? SPITE_MATCH_PLAY : SPITE_SINGLE_GAMES;
    options.gamesPerMatch = 1 + (m_nMatches / 4) % 3;
    options.targetScore = 25;
    ++m_nMatches;
    m_pState = std::make_unique<SpiteState>(m_oHooks, random);
    m_pAI = std::make_unique<SpiteAI>(*m_pState);
    m_pState->Init();
    m_pState->NewMatch();
    m_aSums[0] = m_aSums[1] = 0;
    if (m_pLog)
      std::fprintf(m_pLog, "Match %d: %d centre stacks, %s; %s deals\n", m_nMatches, options.GetCenterStacks(),
                   options.IsMatchPlay() ? "match play to 25" : (std::to_string(options.GetGamesPerMatch()) +
                                                                  " game(s) a match").c_str(),
                   kSeatNames[m_pState->block.dealer]);
  }

  bool PlayMove(Random&) override {
    SpiteState& state = *m_pState;
    SpiteStateBlock& b = state.block;
    if (!b.IsValid()) Assert("the block is valid", __FILE__, __LINE__);
    if (b.chatEvent != SPITE_CHAT_NONE) {
      CardRemark remark;
      m_pAI->MakeChatRequest(b.chatEvent, b.chatSeat, remark);
      b.chatEvent = b.chatSeat = -1;
    }
    state.TidyCenter();
    // A finished game is scored before anything else: its table may look
    // like one that needs a deal.
    if (state.IsGameOver()) return EndGame();
    if (state.IsDealNeeded()) {
      state.Deal();
      if (m_pLog) std::fprintf(m_pLog, "Game %d of the match dealt; South moves first\n", b.gameInMatch);
      return true;
    }
    const int seat = b.currentSeat;
    b.turnSeat = seat;
    if (state.PassIfLocked()) {
      ++m_nPasses;
      FlushTurn(seat, "passes: no move");
      return true;
    }
    int from = -1, to = -1;
    const auto start = std::chrono::steady_clock::now();
    const bool found = m_pAI->ChooseMove(seat, from, to);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (ms > m_dSlowest) m_dSlowest = ms;
    if (!found) return false;
    if (!state.IsLegalMove(seat, from, to)) {
      Assert("the chosen move is legal", __FILE__, __LINE__);
      return false;
    }
    const CardCode card = state.GetTopCard(from);
    bool turnEnded = false;
    b.reservedMove = 0;
    state.MoveCard(from, to, turnEnded, false);
    if (m_pLog) m_oTurn += (m_oTurn.empty() ? "" : ", ") + CardText(card) + " " + PileText(from) + ">" + PileText(to);
    if (!turnEnded && state.CountHandCards(seat) == 0) {
      b.chatEvent = SPITE_CHAT_GOOD_PLAY;
      b.chatSeat = seat;
      state.RefillHand(seat);
    } else if (turnEnded) {
      state.RefillHand(seat);
      b.currentSeat = SpiteOtherSeat(seat);
      FlushTurn(seat, nullptr);
    }
    return true;
  }

  std::vector<int> GetDeck() const override { return CardSimDeck(DECK_DOUBLE_LOW); }

  std::vector<int> GetCardsInPlay() const override {
    if (m_pState->IsDealNeeded()) return GetDeck();
    std::vector<int> cards;
    for (int pile = 0; pile < SPITE_NUM_PILES; ++pile) {
      const SpitePile& p = m_pState->GetPile(pile);
      CardSimAddCards(cards, p.GetCards(), p.Count());
    }
    return cards;
  }

  int GetWinner() const override { return m_pState->IsMatchOver() ? m_pState->GetMatchWinner() : -1; }

  void SyncState(RecordStream& stream) override { m_pState->block.Sync(stream); }

  void PrintSummary(std::FILE* out, long long) const override {
    std::fprintf(out, "  %lld games, %lld drawn, %lld passes; slowest choice %.2f ms\n", m_nGames, m_nDrawn,
                 m_nPasses, m_dSlowest);
  }

 private:
  // Scores the finished game once; then either the match is over (the
  // simulator's game ends) or the next game starts.
  bool EndGame() {
    SpiteState& state = *m_pState;
    SpiteStateBlock& b = state.block;
    if (!b.gameScored) {
      b.gameScored = 1;
      const int winner = state.GetGameWinner();
      state.ScoreGame();
      ++m_nGames;
      if (winner < 0) ++m_nDrawn;
      for (int seat = 0; seat < SPITE_SEATS; ++seat) m_aSums[seat] += b.seats[seat].gameTotal;
      if (m_pLog) {
        FlushTurn(b.currentSeat, nullptr);
        std::fprintf(m_pLog, "Game over: %s; payoff piles South %d, North %d; game %d + %d; match South %d, North %d\n",
                     winner < 0 ? "drawn" : (std::string(kSeatNames[winner]) + " wins").c_str(),
                     state.CountPileCards(SpitePayoffPile(0)), state.CountPileCards(SpitePayoffPile(1)),
                     winner < 0 ? 0 : b.seats[winner].clearedBonus, winner < 0 ? 0 : b.seats[winner].payoffDifference,
                     b.seats[0].matchScore, b.seats[1].matchScore);
      }
    }
    if (state.IsMatchOver()) {
      b.matchEndDone = 1;
      for (int seat = 0; seat < SPITE_SEATS; ++seat)
        if (m_aSums[seat] != b.seats[seat].matchScore) Assert("match total is the games' sum", __FILE__, __LINE__);
      if (m_pLog) std::fprintf(m_pLog, "Match won by %s\n", kSeatNames[state.GetMatchWinner()]);
      return false;
    }
    b.gameScored = b.standingsShown = 0;
    state.NewGame();
    return true;
  }

  void FlushTurn(int seat, const char* note) {
    if (!m_pLog) return;
    if (!m_oTurn.empty() || note)
      std::fprintf(m_pLog, "  %s: %s%s%s (payoff %d left)\n", kSeatNames[seat], m_oTurn.c_str(),
                   note && !m_oTurn.empty() ? ", " : "", note ? note : "",
                   m_pState->CountPileCards(SpitePayoffPile(seat)));
    m_oTurn.clear();
  }

  SimHooks m_oHooks;
  std::unique_ptr<SpiteState> m_pState;
  std::unique_ptr<SpiteAI> m_pAI;
  std::FILE* m_pLog = nullptr;
  std::string m_oTurn;
  int m_nMatches = 0;
  long long m_aSums[SPITE_SEATS] = {};
  long long m_nGames = 0, m_nDrawn = 0, m_nPasses = 0;
  double m_dSlowest = 0;
};

}  // namespace

std::unique_ptr<CardSimGame> spiteCardSim() { return std::make_unique<SpiteCardSim>(); }
