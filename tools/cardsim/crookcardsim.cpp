// Crook in the simulator: computer seats only, the games going round two,
// three and four seats and both variations (quick play, tournament). The
// real controller plays on the table that acts at once: a move is one step
// it had cued (a deal, a refill, a round's end, one step of a computer's
// move) or the OK of the standings between rounds.
//
// The state keeps a build as one card of the build's value and a captured
// build as one entry, so the simulator follows the real cards beside it,
// step by step: the table's slots and the captured piles as the cards that
// went into them. Every slot's cards must add up to its value and number its
// count, and the points it reckons from what it saw must be the seats'
// scores at the end of every round.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Card/crook/crookai.h"
#include "Card/crook/crookgame.h"
#include "Card/crook/crookstate.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

std::string CardText(CardCode card) {
  char text[8];
  FormatCardCode(text, GetRank(card), GetSuit(card), false);
  return text;
}

// The controller's world in the simulator: whether a step is cued.
class SimHooks : public CrookGameHooks {
 public:
  void CueNextStep(int) override { cued = true; }
  bool cued = false;
};

// The table at once, but the standings wait for the simulator's OK.
class SimTable : public CrookTable {
 public:
  using CrookTable::CrookTable;
  void ShowStandings(bool) override { open = true; }
  bool IsStandingsOpen() override { return open; }
  bool open = false;
};

class CrookCardSim : public CardSimGame {
 public:
  const char* GetName() const override { return "Crook"; }

  void NewGame(Random& random) override {
    const int players = 2 + m_nGames % 3;
    const int variation = m_nGames % 2 == 0 ? CROOK_QUICK_PLAY : CROOK_TOURNAMENT;
    ++m_nGames;
    for (int seat = 0; seat < CROOK_NUM_PLAYERS; ++seat)
      m_oHooks.seatKinds[seat] = seat < players ? CrookHooks::SEAT_COMPUTER : CrookHooks::SEAT_EMPTY;
    m_oHooks.settings.variation = variation;
    m_pPlay = std::make_unique<Play>(m_oHooks, random);
    m_pState = &m_pPlay->state;
    m_pGame = &m_pPlay->game;
    m_pTable = &m_pPlay->table;
    m_pState->Init();
    m_pGame->Init();
    for (int& score : m_aScore) score = 0;
    if (m_pLog)
      std::fprintf(m_pLog, "game %d: %d seats, %s\n", m_nGames, players,
                   variation == CROOK_QUICK_PLAY ? "quick play" : "tournament");
    m_oHooks.cued = false;
    const CrookStateData before = m_pState->live;
    m_pGame->StartGame();
    Observe(before);
  }

  bool PlayMove(Random&) override {
    CrookState& s = *m_pState;
    if (m_pTable->open) {
      if (s.IsGameOver()) {
        if (m_pLog)
          std::fprintf(m_pLog, "%s after %d rounds\n",
                       s.IsTie() ? "tie" : ("seat " + std::to_string(s.GetWinner()) + " wins").c_str(),
                       s.live.roundNumber);
        return false;
      }
      m_pTable->open = false;
      m_pTable->CloseStandings(true);
      return true;
    }
    // Nothing cued and no standings: the flow has stalled.
    if (!ASSERT(m_oHooks.cued)) return false;
    m_oHooks.cued = false;
    s.SortHands();
    const CrookStateData before = s.live;
    m_pGame->Step();
    Observe(before);
    return true;
  }

  std::vector<int> GetDeck() const override { return CardSimDeck(DECK_CROOK); }

  std::vector<int> GetCardsInPlay() const override {
    std::vector<int> cards;
    const CrookStateData& live = m_pState->live;
    for (const CrookSeatState& seat : live.seats) CardSimAddCards(cards, seat.hand, CROOK_HAND_SIZE);
    CardSimAddCards(cards, live.stock, CROOK_DECK_SIZE);
    for (const std::vector<CardCode>& slot : m_oTable) cards.insert(cards.end(), slot.begin(), slot.end());
    for (const std::vector<CardCode>& pile : m_oCaptured) cards.insert(cards.end(), pile.begin(), pile.end());
    return cards;
  }

  int GetWinner() const override { return m_pState->IsTie() ? -1 : m_pState->GetWinner(); }
  void SyncState(RecordStream& stream) override { m_pState->live.Sync(stream); }
  void SetLog(std::FILE* out) override { m_pLog = out; }

 private:
  template <class... Args>
  void LogLine(const char* format, Args... args) {
    if (!m_pLog) return;
    std::fprintf(m_pLog, format, args...);
    std::fputc('\n', m_pLog);
  }

  // What the step did, seen from the state before it.
  void Observe(const CrookStateData& before) {
    CrookState& s = *m_pState;
    const bool handsEmpty = std::all_of(std::begin(before.seats), std::end(before.seats),
                                        [](const CrookSeatState& seat) { return CountCards(seat.hand) == 0; });
    if (before.gameState == CROOK_GS_DEAL && s.GetGameState() == CROOK_GS_PICK_A_CARD) {
      Dealt();
    } else if (before.gameState != CROOK_GS_PICK_A_CARD) {
      return;
    } else if (!handsEmpty) {
      Follow(before);
    } else if (CountCards(before.stock) > 0) {
      FollowNewTableCards();
      CheckTable();
      LogLine("  refill: %d in the stock", s.CountStockCards());
    } else {
      EndRound();
    }
  }

  void Dealt() {
    CrookState& s = *m_pState;
    m_oTable.clear();
    for (std::vector<CardCode>& pile : m_oCaptured) pile.clear();
    for (int& n : m_aTaken) n = 0;
    for (int& n : m_aEntries) n = 0;
    FollowNewTableCards();
    if (!m_pLog) return;
    // The logs' lines are appended to: GCC 12 at -O2 takes " " + string for
    // an overlapping copy (a false -Wrestrict), and a Release build treats
    // warnings as errors.
    std::string table;
    for (int i = 0; i < s.CountTableCards(); ++i) table.append(" ").append(CardText(s.live.table[i]));
    LogLine(" round %d, seat %d deals; table%s", s.live.roundNumber, s.live.dealer, table.c_str());
  }

  // Table slots the state has and the sequencer does not yet follow are
  // single cards just laid there.
  void FollowNewTableCards() {
    const CrookStateData& live = m_pState->live;
    for (size_t i = m_oTable.size(); i < CROOK_DECK_SIZE && live.table[i] != EMPTY_CARD; ++i)
      m_oTable.push_back({live.table[i]});
  }

  void Score(int seat, int points) { m_aScore[seat] += points; }

  // What the computer's step did, seen from the state before it.
  void Follow(const CrookStateData& before) {
    const CrookStateData& after = m_pState->live;
    const int seat = before.currentSeat;
    const CardCode card = before.selectedHandCard >= 0 ? before.seats[seat].hand[before.selectedHandCard] : EMPTY_CARD;
    const int handBefore = CountCards(before.seats[seat].hand), handAfter = CountCards(after.seats[seat].hand);
    const int takenBefore = CountCards(before.seats[seat].captured), takenAfter = CountCards(after.seats[seat].captured);
    const int tableBefore = static_cast<int>(m_oTable.size());
    if (takenAfter > takenBefore) {
      FollowCapture(before, seat, card, handAfter < handBefore);
    } else if (handAfter < handBefore && m_pState->CountTableCards() > tableBefore) {
      m_oTable.push_back({card});
      LogLine("  seat %d discards %s", seat, CardText(card).c_str());
    } else if (handAfter < handBefore) {
      int slot = 0;
      while (slot < tableBefore && !before.tableSelected[slot]) ++slot;
      if (!ASSERT(slot < tableBefore)) return;
      m_oTable[slot].push_back(card);
      LogLine("  seat %d builds %s on %s: %s", seat, CardText(card).c_str(), CardText(before.table[slot]).c_str(),
              CardText(after.table[slot]).c_str());
    }
    CheckTable();
  }

  void FollowCapture(const CrookStateData& before, int seat, CardCode card, bool finished) {
    std::string taken;
    int points = 0, selected = 0, diamonds = 0, hearts = 0;
    std::vector<std::vector<CardCode>> kept;
    for (size_t i = 0; i < m_oTable.size(); ++i) {
      if (!before.tableSelected[i]) {
        kept.push_back(m_oTable[i]);
        continue;
      }
      const CardCode slotCard = before.table[i];
      ++selected;
      ++m_aEntries[seat];
      diamonds += GetSuit(slotCard) == DIAMONDS;
      hearts += GetSuit(slotCard) == HEARTS;
      points += static_cast<int>(m_oTable[i].size()) + (GetRank(slotCard) == FIVE ? CROOK_FIVE_BONUS : 0);
      m_aTaken[seat] += static_cast<int>(m_oTable[i].size());
      m_oCaptured[seat].insert(m_oCaptured[seat].end(), m_oTable[i].begin(), m_oTable[i].end());
      taken.append(" ").append(CardText(slotCard));
    }
    if (selected == 2 && diamonds == 1 && hearts == 1) points += CROOK_RED_TAKE;
    m_oTable = kept;
    if (finished) {
      const int cardsTaken = m_aTaken[seat];
      int cardPoints = 1;
      if (m_oTable.empty()) cardPoints = cardsTaken < 4 ? CROOK_SMALL_CLEAR : cardsTaken > 7 ? CROOK_BIG_CLEAR : 1;
      points += cardPoints + (GetRank(card) == FIVE ? CROOK_FIVE_BONUS : 0);
      m_oCaptured[seat].push_back(card);
      ++m_aEntries[seat];
      m_aTaken[seat] = 0;
    }
    Score(seat, points);
    LogLine("  seat %d takes%s with %s: %+d%s", seat, taken.c_str(), CardText(card).c_str(), points,
            finished ? (m_oTable.empty() ? ", the table cleared" : "") : ", and must take again");
  }

  // Every followed slot is the state's: its cards number its count and add
  // up to its value.
  void CheckTable() {
    const CrookStateData& live = m_pState->live;
    ASSERT(static_cast<int>(m_oTable.size()) == m_pState->CountTableCards());
    for (size_t i = 0; i < m_oTable.size() && i < CROOK_DECK_SIZE; ++i) {
      int sum = 0;
      for (CardCode c : m_oTable[i]) sum += CrookState::GetCardValue(c);
      ASSERT(static_cast<int>(m_oTable[i].size()) == live.slotCount[i]);
      ASSERT(sum == CrookState::GetCardValue(live.table[i]));
    }
  }

  // The controller gave the bonus: the seat with the most entries the
  // simulator counted (a build one entry) has it.
  void EndRound() {
    CrookState& s = *m_pState;
    int best = -1, most = 0;
    for (int seat = 0; seat < s.live.numPlayers; ++seat) {
      const int entries = m_aEntries[seat];
      if (entries > most) {
        most = entries;
        best = seat;
      }
    }
    if (best != -1) Score(best, CROOK_MOST_CARDS_BONUS);
    for (int seat = 0; seat < s.live.numPlayers; ++seat) ASSERT(m_aEntries[seat] == s.CountCapturedCards(seat));
    ASSERT(s.GetGameState() == CROOK_GS_ROUND_SCORED);
    std::string scores;
    for (int seat = 0; seat < s.live.numPlayers; ++seat) {
      ASSERT(s.live.seats[seat].score == m_aScore[seat]);
      scores.append(" ").append(std::to_string(s.live.seats[seat].score));
    }
    LogLine("  round over, %d on the table; most cards: seat %d; scores%s", s.CountTableCards(), best, scores.c_str());
  }

  template <size_t N>
  static int CountCards(const CardCode (&cards)[N]) {
    int n = 0;
    for (CardCode c : cards) n += c != EMPTY_CARD;
    return n;
  }

  // The game's objects, which point at each other.
  struct Play {
    Play(SimHooks& hooks, Random& random) : state(hooks, random), game(hooks, state) {
      game.SetAI(&ai);
      game.SetTable(&table);
    }
    CrookState state;
    CrookGame game;
    CrookAI ai{state, game};
    SimTable table{game};
  };

  SimHooks m_oHooks;
  std::unique_ptr<Play> m_pPlay;
  CrookState* m_pState = nullptr;
  CrookGame* m_pGame = nullptr;
  SimTable* m_pTable = nullptr;
  std::vector<std::vector<CardCode>> m_oTable;
  std::vector<CardCode> m_oCaptured[CROOK_NUM_PLAYERS];
  int m_aTaken[CROOK_NUM_PLAYERS] = {};
  int m_aEntries[CROOK_NUM_PLAYERS] = {};
  int m_aScore[CROOK_NUM_PLAYERS] = {};
  int m_nGames = 0;
  std::FILE* m_pLog = nullptr;
};

}  // namespace

std::unique_ptr<CardSimGame> crookCardSim() { return std::make_unique<CrookCardSim>(); }
