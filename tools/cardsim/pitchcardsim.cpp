// Pitch in the simulator: four computer players through the game's own turn
// flow, every move's own script run to its end on a table without pictures,
// at game speed 0 and 1 in turn (without and with the scripts' flights; the
// standings answer themselves). The skill of the computers, the winning score and whether
// the dealer may match the high bid turn game by game. Every step checks
// the record, every card put to the rules' own test, and every scored hand
// moves each score by that seat's hand points, or up to the winning score
// when the game ends.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "Card/card.h"
#include "Card/pitch/pitchai.h"
#include "Card/pitch/pitchgame.h"
#include "Card/pitch/pitchstate.h"
#include "Card/pitch/room/pitchscripts.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

const char* const kSeatNames[4] = {"South", "West", "North", "East"};
const char kSuitLetters[] = "?CDHS";
constexpr int kWinningScores[3] = {11, 7, 21};

class PitchCardSim;

// The flow's hooks for the simulator: nobody human, the cue kept for the
// next move, and the moves logged as they are done.
class SimHooks : public PitchGameHooks {
 public:
  explicit SimHooks(PitchCardSim& sim) : m_rSim(sim) {
    for (bool& seat : human) seat = false;
  }
  bool WantsDebugLog() override { return false; }
  void CueTurn(int) override { cued = true; }
  void RunDeal(PitchGame& game) override;
  void RunPlayCard(PitchGame& game, int seat, CardCode card) override;
  void RunSweep(PitchGame& game, int winner) override;
  void ShowStandings() override;

  bool cued = false;

 private:
  PitchCardSim& m_rSim;
};

std::string CardText(CardCode card) {
  char text[8];
  FormatCardCode(text, GetRank(card), GetSuit(card), false);
  return text;
}

class PitchCardSim : public CardSimGame {
 public:
  PitchCardSim()
      : m_oHooks(*this), m_oState(m_oHooks, m_oRandom), m_oAI(m_oState, m_oHooks, m_oRandom),
        m_oGame(m_oState, m_oAI, m_oHooks, m_oRandom), m_oTable(m_oState, m_oGame) {
    m_oState.Init();
  }

  const char* GetName() const override { return "Pitch"; }
  void SetLog(std::FILE* out) override { m_pLog = out; }

  void NewGame(Random&) override {
    // The table's generator seeds nothing: each game goes on with the run's
    // sequence.
    PitchSettings& settings = m_oHooks.settings;
    settings.skill = 1 + m_nGames % 3;
    settings.winningScore = static_cast<uint8_t>(kWinningScores[(m_nGames / 3) % 3]);
    settings.dealerMayMatch = static_cast<uint8_t>((m_nGames / 9) % 2);
    m_oTable.SetSpeed(m_nGames % 2);
    ++m_nGames;
    m_bOver = false;
    if (m_pLog)
      std::fprintf(m_pLog, "Game %d: computers at skill %d, %d to win, the dealer %s match, speed %d\n", m_nGames,
                   int(settings.skill), int(settings.winningScore), settings.dealerMayMatch ? "may" : "may not",
                   m_oTable.GetGameSpeed(PITCH_SPEED_CARD));
    m_oHooks.cued = false;
    m_oGame.StartGame();
  }

  bool PlayMove(Random&) override {
    if (m_bOver) return false;
    if (!m_oHooks.cued) {
      Assert("the flow cued its next step", __FILE__, __LINE__);
      return false;
    }
    m_oHooks.cued = false;
    Step();
    if (!m_oState.IsValid()) {
      Assert("the record is valid", __FILE__, __LINE__);
      return false;
    }
    return !m_bOver;
  }

  std::vector<int> GetDeck() const override { return CardSimDeck(DECK_STANDARD); }

  std::vector<int> GetCardsInPlay() const override {
    const PitchRecord& r = m_oState.live;
    if (r.m_cTrickNumber == 0 || m_aUndealt.empty()) return GetDeck();
    std::vector<int> cards;
    for (const PitchSeat& seat : r.m_aPlayer) {
      CardSimAddCards(cards, seat.awHand, PITCH_HAND_SIZE);
      CardSimAddCards(cards, seat.awTaken, PITCH_TAKEN_SIZE);
      // A swept trick's cards lie in the taken pile already.
      if (!r.m_bSweepStarted) CardSimAddCards(cards, &seat.wCardPlayed, 1);
    }
    cards.insert(cards.end(), m_aUndealt.begin(), m_aUndealt.end());
    return cards;
  }

  int GetWinner() const override {
    const int winning = GetPitchWinningScore(const_cast<SimHooks&>(m_oHooks));
    for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat)
      if (m_oState.live.m_aPlayer[seat].cScore >= winning) return seat;
    return -1;
  }

  void SyncState(RecordStream& stream) override { m_oState.Sync(stream); }

  // --- The moves, as the flow starts them ------------------------------------------
  void Deal(PitchGame&) {
    RunScript(new PitchDealScript(m_oTable));
    // The cards of the deck no hand took.
    m_aUndealt.clear();
    std::vector<int> held;
    for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat)
      CardSimAddCards(held, m_oState.GetHand(seat), PITCH_HAND_SIZE);
    for (int card : GetDeck())
      if (std::find(held.begin(), held.end(), card) == held.end()) m_aUndealt.push_back(card);
    LogDeal();
  }

  void Play(PitchGame&, int seat, CardCode card) {
    if (!m_oState.IsValidPlay(seat, card)) Assert("the computer's card is a valid play", __FILE__, __LINE__);
    const bool first = m_oState.GetTrump() == 0;
    RunScript(new PitchPlayCardScript(m_oTable, seat, card));
    if (first && m_pLog) std::fprintf(m_pLog, "  trump: %c\n", kSuitLetters[m_oState.GetTrump()]);
  }

  void Sweep(PitchGame&, int winner) {
    LogTrick(winner);
    RunScript(new PitchSweepCardsScript(m_oTable, winner));
  }

  void Standings() {
    if (m_oState.IsGameOver()) {
      if (m_pLog) std::fprintf(m_pLog, " %s wins the game\n", kSeatNames[m_oState.GetWinner()]);
      m_bOver = true;
    }
  }

 private:
  // A move's script to its end; one that stalls ends the game.
  void RunScript(kivScript* script) {
    if (m_oTable.Run(script)) return;
    Assert("the move's script ends", __FILE__, __LINE__);
    m_bOver = true;
  }

  // One step of the flow; the bids it placed and the hand it scored are
  // logged and checked.
  void Step() {
    PitchRecord& r = m_oState.live;
    int bids[PITCH_NUM_PLAYERS], before[PITCH_NUM_PLAYERS];
    for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
      bids[seat] = m_oState.GetBid(seat);
      before[seat] = m_oState.GetScore(seat);
    }
    const bool scored = r.m_bHandScored;
    m_oGame.DoTurn();
    if (m_pLog && r.m_cTrump == 0)
      for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat)
        if (bids[seat] == -1 && m_oState.GetBid(seat) != -1)
          std::fprintf(m_pLog, "  %s %s\n", kSeatNames[seat], BidText(m_oState.GetBid(seat)).c_str());
    if (!scored && r.m_bHandScored) {
      if (m_oState.AllPassed()) {
        if (m_pLog) std::fprintf(m_pLog, "  all passed\n");
      } else {
        CheckScores(before);
      }
    }
  }

  void LogDeal() {
    if (!m_pLog) return;
    std::fprintf(m_pLog, " Hand %d, %s deals; scores %d %d %d %d\n", m_oState.live.m_nHandNumber,
                 kSeatNames[m_oState.GetDealer()], m_oState.GetScore(0), m_oState.GetScore(1), m_oState.GetScore(2),
                 m_oState.GetScore(3));
    for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
      std::fprintf(m_pLog, "  %-5s:", kSeatNames[seat]);
      for (int i = 0; i < PITCH_HAND_SIZE; ++i) std::fprintf(m_pLog, " %s", CardText(m_oState.GetHand(seat)[i]).c_str());
      std::fprintf(m_pLog, "\n");
    }
  }

  static std::string BidText(int bid) {
    if (bid == 0) return "passes";
    if (bid == PITCH_SMUDGE) return "bids the smudge";
    return "bids " + std::to_string(bid);
  }

  // The trick round the table from its winner, and the points in it.
  void LogTrick(int winner) {
    if (!m_pLog) return;
    std::fprintf(m_pLog, "  trick %d:", int(m_oState.GetTrickNumber()));
    int points = 0;
    for (int i = 0; i < PITCH_NUM_PLAYERS; ++i) {
      const int seat = (winner + i) % PITCH_NUM_PLAYERS;
      const CardCode card = m_oState.GetPlayerCardPlayed(seat);
      points += PitchState::GetCardPoints(card);
      std::fprintf(m_pLog, "%s %s %s", i ? "," : "", kSeatNames[seat], CardText(card).c_str());
    }
    std::fprintf(m_pLog, "; %s takes it (%d for game)\n", kSeatNames[winner], points);
  }

  // Each score moves by its seat's hand points; when the game ends, the
  // winner stands at the winning score and nobody has more points than the
  // hand gave.
  void CheckScores(const int (&before)[PITCH_NUM_PLAYERS]) {
    const int winning = GetPitchWinningScore(m_oHooks);
    const bool over = m_oState.IsGameOver();
    const int bidder = m_oState.GetBidWinner();
    if (m_pLog) {
      auto name = [](int seat) { return seat == -1 ? "nobody" : kSeatNames[seat]; };
      std::fprintf(m_pLog, "  high %s, low %s, jack %s, game %s; %s %s\n", name(r().m_nHighSeat), name(r().m_nLowSeat),
                   name(r().m_nJackSeat), name(r().m_nGameSeat), kSeatNames[bidder],
                   m_oState.IsBidderSet() ? "is set" : "makes the bid");
    }
    for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
      const int moved = m_oState.GetScore(seat) - before[seat];
      const int points = m_oState.GetHandPoints(seat);
      if (m_pLog) std::fprintf(m_pLog, "  %-5s %+d -> %d\n", kSeatNames[seat], moved, m_oState.GetScore(seat));
      const bool sound = over ? (points < 0 ? moved == points : moved >= 0 && moved <= points) : moved == points;
      if (!sound) Assert("a score moves by its hand points", __FILE__, __LINE__);
    }
    if (over && m_oState.GetScore(m_oState.GetWinner()) != winning)
      Assert("the game stops at the winning score", __FILE__, __LINE__);
  }

  PitchRecord& r() { return m_oState.live; }

  SimHooks m_oHooks;
  Random m_oRandom;
  PitchState m_oState;
  PitchAI m_oAI;
  PitchGame m_oGame;
  PitchHeadlessTable m_oTable;
  std::vector<int> m_aUndealt;
  std::FILE* m_pLog = nullptr;
  int m_nGames = 0;
  bool m_bOver = false;
};

void SimHooks::RunDeal(PitchGame& game) { m_rSim.Deal(game); }
void SimHooks::RunPlayCard(PitchGame& game, int seat, CardCode card) { m_rSim.Play(game, seat, card); }
void SimHooks::RunSweep(PitchGame& game, int winner) { m_rSim.Sweep(game, winner); }
void SimHooks::ShowStandings() {
  m_rSim.Standings();
  cued = true;
}

}  // namespace

std::unique_ptr<CardSimGame> pitchCardSim() { return std::make_unique<PitchCardSim>(); }
