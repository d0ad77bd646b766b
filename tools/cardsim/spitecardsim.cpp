// Spite and Malice in the simulator: both seats are computer players, and
// the game's own turn flow (SpiteGame over the base table, every move at
// once as at game speed 0) plays them. A simulator game is one match (the
// options cycle from game to game: four and three centre stacks, single
// games of one to three games and match play to 25). Every step checks the
// block, and every move that the table runs is checked legal and logged.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "Card/card.h"
#include "Card/spite/spiteai.h"
#include "Card/spite/spitegame.h"
#include "Card/spite/spitetable.h"
#include "Card/spite/spitestate.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

const char* const kSeatNames[SPITE_SEATS] = {"South", "North"};

class SimHooks : public SpiteGameHooks {
 public:
  SpiteSettings settings;
  // Raised by the flow through CueNextStep and lowered by PlayMove just before it takes a step, so
  // a step that asks for no successor is noticed at the next PlayMove.
  bool cued = false;
  SpiteSettings& GetSettings() override { return settings; }
  bool IsPlayerHuman(int) override { return false; }
  bool IsPlayerAI(int) override { return true; }
  void CueNextStep(int) override { cued = true; }
};

std::string CardText(CardCode card) {
  char code[8] = {};
  FormatCardCode(code, GetRank(card), GetSuit(card), false);
  return code;
}

// Appended: GCC 12 at -O2 takes "literal" + string for an overlapping copy
// (a false -Wrestrict), and a Release build treats warnings as errors.
std::string PileText(int pile) {
  // Centre piles go first and are numbered from 1; the arithmetic below is meant for the seats'
  // piles.
  if (pile >= SPITE_PILE_CENTER && pile < SPITE_PILE_WASTE)
    return std::string("C").append(std::to_string(pile - SPITE_PILE_CENTER + 1));
  // Folds the second seat's piles 11 to 20 onto 1 to 10, so both seats share the names: pile 3 is
  // "hand", pile 17 becomes 7 and reads "H2", pile 20 becomes 10 and reads "payoff".
  const int place = pile <= 10 ? pile : pile - 10;
  if (place <= 5) return "hand";
  if (place <= 9) return std::string("H").append(std::to_string(place - 5));
  return "payoff";
}

class SpiteCardSim;

// The base table, every move checked legal and written to the log.
class SimTable : public SpiteTable {
 public:
  SimTable(SpiteGame& game, SpiteCardSim& sim) : SpiteTable(game), m_rSim(sim) {}
  void RunMove(int seat, int from, int to) override;

 private:
  // The simulator owns this table, so the reference stays good for the table's whole life.
  SpiteCardSim& m_rSim;
};

// NewGame wires up a match and starts it, then each PlayMove uses up one cue for one DoTurnStep.
// Moves made inside that step come back through SimTable::RunMove to Moving, which gathers the
// turn's text until FlushTurn writes it.
class SpiteCardSim : public CardSimGame {
 public:
  const char* GetName() const override { return "Spite and Malice"; }
  void SetLog(std::FILE* out) override { m_pLog = out; }

  void NewGame(Random& random) override {
    SpiteSettings& options = m_oHooks.settings;
    // The stacks change every match, the scoring every two and the game count every four, so the
    // sets repeat after 12 matches. With m_nMatches at 6: 4 stacks, match play (6 / 2 = 3 is odd)
    // and 1 + 1 = 2 games.
    options.centerStacks = m_nMatches % 2 ? 3 : 4;
    options.scoringMode = (m_nMatches / 2) % 2 ? SPITE_MATCH_PLAY : SPITE_SINGLE_GAMES;
    options.gamesPerMatch = 1 + (m_nMatches / 4) % 3;
    options.targetScore = 25;
    ++m_nMatches;
    m_pGame = std::make_unique<SpiteGame>(m_oHooks);
    m_pGame->SetDumpsPiles(false);
    m_pState = std::make_unique<SpiteState>(*m_pGame, random);
    m_pAI = std::make_unique<SpiteAI>(*m_pState);
    m_pTable = std::make_unique<SimTable>(*m_pGame, *this);
    m_pGame->Attach(m_pState.get(), m_pAI.get(), m_pTable.get());
    m_pState->Init();
    m_aSums[0] = m_aSums[1] = 0;
    m_bMatchOver = false;
    // Cleared before StartMatch, so that a cue left from the previous match can't stand in for the
    // one this match must raise.
    m_oHooks.cued = false;
    m_pGame->StartMatch();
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
    if (!m_oHooks.cued) {
      Assert("the flow steps on between computers", __FILE__, __LINE__);
      return false;
    }
    m_oHooks.cued = false;
    // The step changes the block in place, so the score flag, the seat and the deal state are
    // noted first; the tests below compare them with the values afterwards.
    const bool wasScored = b.gameScored != 0;
    const int seat = b.currentSeat;
    const bool wasDealt = !state.IsDealNeeded();
    const auto start = std::chrono::steady_clock::now();
    m_pGame->DoTurnStep();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (ms > m_dSlowest) m_dSlowest = ms;
    if (!wasDealt && !state.IsDealNeeded() && m_pLog)
      std::fprintf(m_pLog, "Game %d of the match dealt; South moves first\n", b.gameInMatch);
    // A change of seat ends a turn. When the step also scored the game, ScoreLogged writes the
    // last turn instead.
    if (wasDealt && b.currentSeat != seat && !b.gameScored) FlushTurn(seat, m_bMoved ? nullptr : "passes: no move");
    // A pass is a turn that ended in a step without a move. It is counted here because FlushTurn
    // does nothing without a log.
    if (!m_bMoved && wasDealt && b.currentSeat != seat && !b.gameScored) ++m_nPasses;
    m_bMoved = false;
    // Only the change from unscored to scored counts a game, so a flag that stays set adds nothing
    // more. This must precede the match check, whose sums need the last game's points.
    if (!wasScored && b.gameScored) ScoreLogged();
    if (b.matchEndDone && !m_bMatchOver) {
      m_bMatchOver = true;
      for (int s = 0; s < SPITE_SEATS; ++s)
        if (m_aSums[s] != b.seats[s].matchScore) Assert("match total is the games' sum", __FILE__, __LINE__);
      if (m_pLog) std::fprintf(m_pLog, "Match won by %s\n", kSeatNames[state.GetMatchWinner()]);
      return false;
    }
    return true;
  }

  // A move the flow asked the table for.
  void Moving(int seat, int from, int to) {
    SpiteState& state = *m_pState;
    // Runs before the base table carries out the move, so both the legality test and the card
    // named in the log see the piles as they were when the move was chosen.
    if (!state.IsLegalMove(seat, from, to)) Assert("the chosen move is legal", __FILE__, __LINE__);
    m_bMoved = true;
    if (m_pLog)
      m_oTurn += (m_oTurn.empty() ? "" : ", ") + CardText(state.GetTopCard(from)) + " " + PileText(from) + ">" +
                 PileText(to);
  }

  std::vector<int> GetDeck() const override { return CardSimDeck(DECK_DOUBLE_LOW); }

  std::vector<int> GetCardsInPlay() const override {
    // Until the deal, the piles are not counted; the full deck stands for them.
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
    std::fprintf(out, "  %lld games, %lld drawn, %lld passes; slowest step %.2f ms\n", m_nGames, m_nDrawn,
                 m_nPasses, m_dSlowest);
  }

 private:
  void ScoreLogged() {
    SpiteState& state = *m_pState;
    SpiteStateBlock& b = state.block;
    const int winner = state.GetGameWinner();
    ++m_nGames;
    if (winner < 0) ++m_nDrawn;
    // Added up with or without a log, since PlayMove compares these sums with the block's match
    // scores.
    for (int seat = 0; seat < SPITE_SEATS; ++seat) m_aSums[seat] += b.seats[seat].gameTotal;
    if (!m_pLog) return;
    // The turn that ended the game was held back by PlayMove and has to come before the result
    // line.
    FlushTurn(b.currentSeat, nullptr);
    std::fprintf(m_pLog, "Game over: %s; payoff piles South %d, North %d; game %d + %d; match South %d, North %d\n",
                 winner < 0 ? "drawn" : (std::string(kSeatNames[winner]) + " wins").c_str(),
                 state.CountPileCards(SpitePayoffPile(0)), state.CountPileCards(SpitePayoffPile(1)),
                 winner < 0 ? 0 : b.seats[winner].clearedBonus, winner < 0 ? 0 : b.seats[winner].payoffDifference,
                 b.seats[0].matchScore, b.seats[1].matchScore);
  }

  // Writes the gathered moves and the note, joined by a comma when there are both, and nothing
  // when there are neither. The text is then cleared for the next turn.
  void FlushTurn(int seat, const char* note) {
    if (!m_pLog) return;
    if (!m_oTurn.empty() || note)
      std::fprintf(m_pLog, "  %s: %s%s%s (payoff %d left)\n", kSeatNames[seat], m_oTurn.c_str(),
                   note && !m_oTurn.empty() ? ", " : "", note ? note : "",
                   m_pState->CountPileCards(SpitePayoffPile(seat)));
    m_oTurn.clear();
  }

  // Members are destroyed from the last to the first, so the table, the computer player and the
  // state go before the game they were built on, and the hooks go last.
  SimHooks m_oHooks;
  std::unique_ptr<SpiteGame> m_pGame;
  std::unique_ptr<SpiteState> m_pState;
  std::unique_ptr<SpiteAI> m_pAI;
  std::unique_ptr<SimTable> m_pTable;
  std::FILE* m_pLog = nullptr;
  std::string m_oTurn;
  int m_nMatches = 0;
  bool m_bMatchOver = false;
  bool m_bMoved = false;
  // Restarted for each match, unlike the counters and the slowest step below, which run on over
  // all matches for PrintSummary.
  long long m_aSums[SPITE_SEATS] = {};
  long long m_nGames = 0, m_nDrawn = 0, m_nPasses = 0;
  double m_dSlowest = 0;
};

// Defined down here because Moving can only be called once SpiteCardSim is complete.
void SimTable::RunMove(int seat, int from, int to) {
  m_rSim.Moving(seat, from, to);
  SpiteTable::RunMove(seat, from, to);
}

}  // namespace

std::unique_ptr<CardSimGame> spiteCardSim() { return std::make_unique<SpiteCardSim>(); }
