// War in the simulator: two computer seats turning up cards until the game
// ends, the wars-to-win option going 3, 6, 9 and 0 from game to game, the
// real turn controller stepping as the room script would step it, on the
// table that shows everything at once. A move is one battle (or war step):
// both seats' cards with the lines and rewards the table brings. War can go
// round in circles, so a game is stopped after 100,000 battles and counted as
// won by nobody.
#include <cstdio>
#include <memory>

#include "Card/war/wargame.h"
#include "Card/war/warstate.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

constexpr int MAX_BATTLES = 100000;
constexpr int WARS_TO_WIN[] = {3, 6, 9, 0};

// The room's answers: both seats computers, each cue remembered for the
// next step.
class SimHooks : public WarGameHooks {
 public:
  void CueNextStep(int) override { cued = true; }
  bool cued = false;
};

// The table at once, noting the cards turned up and the battle's winner.
class SimTable : public WarTable {
 public:
  using WarTable::WarTable;
  void StartPlayCard(int seat, int winner, bool closeCall, CardCode card,
                     const CardCode (&warCards)[2][WAR_CARDS_PER_WAR]) override {
    played[seat & 1] = card;
    lastWinner = winner;
    WarTable::StartPlayCard(seat, winner, closeCall, card, warCards);
  }
  CardCode played[2] = {};
  int lastWinner = -1;
};

class WarCardSim : public CardSimGame {
 public:
  const char* GetName() const override { return "War"; }

  void NewGame(Random& random) override {
    m_oHooks.seatKinds[WAR_SOUTH] = m_oHooks.seatKinds[WAR_NORTH] = WarHooks::SEAT_COMPUTER;
    m_oHooks.settings.warsToWin = WARS_TO_WIN[m_nGames++ % 4];
    m_oHooks.cued = false;
    m_pTable.reset();
    m_pState = std::make_unique<WarState>(m_oHooks, random);
    m_pAI = std::make_unique<WarAI>(*m_pState, random);
    m_pGame = std::make_unique<WarGame>(m_oHooks, *m_pState, *m_pAI);
    m_pTable = std::make_unique<SimTable>(*m_pGame);
    m_pGame->SetTable(m_pTable.get());
    m_pState->live.dealCount = 0;
    m_pGame->StartGame();
    m_nBattles = 0;
    m_bCapped = false;
    if (m_pLog) std::fprintf(m_pLog, "game %d: wars to win %d\n", m_nGames, m_oHooks.settings.warsToWin);
  }

  bool PlayMove(Random&) override {
    WarState& state = *m_pState;
    if (state.IsGameOver()) return false;
    const int battles = state.live.battleCount;
    while (!state.IsGameOver() && state.live.battleCount == battles) {
      // Each step of a computer's turn cues the next.
      if (!ASSERT(m_oHooks.cued)) return false;
      m_oHooks.cued = false;
      m_pGame->Step();
      ASSERT(CountAll() == WAR_PILE_SIZE);
    }
    Log();
    if (state.IsGameOver()) {
      CheckResult();
      // The game's end: the computer's line and the winner's reward.
      if (ASSERT(m_oHooks.cued)) {
        m_oHooks.cued = false;
        m_pGame->Step();
      }
      if (m_pLog) std::fprintf(m_pLog, "result %d after %d battles\n", state.live.result, m_nBattles);
      return false;
    }
    if (++m_nBattles >= MAX_BATTLES) {
      m_bCapped = true;
      if (m_pLog) std::fprintf(m_pLog, "stopped after %d battles\n", m_nBattles);
      return false;
    }
    return true;
  }

  std::vector<int> GetDeck() const override { return CardSimDeck(DECK_STANDARD); }

  std::vector<int> GetCardsInPlay() const override {
    std::vector<int> cards;
    for (const WarSeatState& seat : m_pState->live.seats)
      for (const CardCode* pile : {seat.hand, seat.table, seat.war}) CardSimAddCards(cards, pile, WAR_PILE_SIZE);
    return cards;
  }

  int GetWinner() const override { return m_bCapped ? -1 : m_pState->GetWinner(); }
  void SyncState(RecordStream& stream) override { m_pState->live.Sync(stream); }
  void SetLog(std::FILE* out) override { m_pLog = out; }

 private:
  int CountAll() const {
    int n = 0;
    for (int seat = WAR_SOUTH; seat <= WAR_NORTH; ++seat)
      for (int pile = WAR_PILE_HAND; pile <= WAR_PILE_WAR; ++pile) n += m_pState->CountCards(seat, pile);
    return n;
  }

  // The result agrees with the hands and the wars won.
  void CheckResult() {
    const WarState& s = *m_pState;
    const int south = s.CountCards(WAR_SOUTH, WAR_PILE_HAND), north = s.CountCards(WAR_NORTH, WAR_PILE_HAND);
    const int wars = m_oHooks.settings.warsToWin;
    const bool southWins = wars > 0 && s.live.seats[WAR_SOUTH].warsWon >= wars;
    const bool northWins = wars > 0 && s.live.seats[WAR_NORTH].warsWon >= wars;
    switch (s.live.result) {
      case WAR_TIE: ASSERT(south == 0 && north == 0); break;
      case WAR_SOUTH_WON: ASSERT(north == 0 || southWins); break;
      case WAR_NORTH_WON: ASSERT((south == 0 || northWins) && !southWins); break;
      default: ASSERT(false); break;
    }
  }

  void Log() {
    if (!m_pLog) return;
    const CardCode* played = m_pTable->played;
    const int winner = m_pTable->lastWinner;
    char south[8], north[8];
    FormatCardCode(south, GetRank(played[WAR_SOUTH]), GetSuit(played[WAR_SOUTH]), false);
    FormatCardCode(north, GetRank(played[WAR_NORTH]), GetSuit(played[WAR_NORTH]), false);
    std::fprintf(m_pLog, "  %s-%s %s  hands %d-%d  wars won %d-%d\n", south, north,
                 winner == WAR_SOUTH ? "South takes" : winner == WAR_NORTH ? "North takes" : "tie",
                 m_pState->CountCards(WAR_SOUTH, WAR_PILE_HAND), m_pState->CountCards(WAR_NORTH, WAR_PILE_HAND),
                 m_pState->live.seats[WAR_SOUTH].warsWon, m_pState->live.seats[WAR_NORTH].warsWon);
  }

  SimHooks m_oHooks;
  std::unique_ptr<WarState> m_pState;
  std::unique_ptr<WarAI> m_pAI;
  std::unique_ptr<WarGame> m_pGame;
  std::unique_ptr<SimTable> m_pTable;
  int m_nGames = 0;
  int m_nBattles = 0;
  bool m_bCapped = false;
  std::FILE* m_pLog = nullptr;
};

}  // namespace

std::unique_ptr<CardSimGame> warCardSim() { return std::make_unique<WarCardSim>(); }
