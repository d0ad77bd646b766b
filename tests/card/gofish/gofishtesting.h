// Go Fish test helpers: a whole headless table (state, computer player, turn
// flow and the at-once base table) over hooks that record what the flow asks
// of the room; positions laid out from card texts; the flow stepped while it
// cues itself; and a generator whose draws a test can script.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Card/gofish/gofishai.h"
#include "Card/gofish/gofishgame.h"
#include "Card/gofish/gofishstate.h"
#include "Card/gofish/gofishtable.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "tests/support/cardnotation.h"

namespace gofishtest {

using cardtest::Card;
using cardtest::Cards;

inline size_t DebugMark() { return host::Headless().DebugText().size(); }
inline std::string DebugSince(size_t mark) { return host::Headless().DebugText().substr(mark); }

// The seeded generator, with queued answers first.
class ScriptedRandom : public Random {
 public:
  explicit ScriptedRandom(uint32_t seed) : Random(seed) {}
  void Then(std::vector<uint32_t> values) { queue.insert(queue.end(), values.begin(), values.end()); }
  uint32_t Range(uint32_t limit) override {
    if (queue.empty()) return Random::Range(limit);
    const uint32_t value = queue.front();
    queue.pop_front();
    return limit == 0 ? 0 : value % limit;
  }
  std::deque<uint32_t> queue;
};

// The room as the tests see it: seats, the user's block, and a record of
// the cues, rewards, lines and saves.
class RecordingHooks : public GoFishGameHooks {
 public:
  enum Seat { HUMAN, COMPUTER };
  bool IsPlayerHuman(int seat) override { return seats[seat & 3] == HUMAN; }
  bool IsPlayerAI(int seat) override { return seats[seat & 3] == COMPUTER; }
  GoFishSettings& GetSettings() override { return settings; }
  void CueNextStep(int) override { cued = true; }
  void Speak(const GoFishChat& chat, bool cueNextStep, int delay) override {
    chats.push_back(chat);
    GoFishGameHooks::Speak(chat, cueNextStep, delay);
  }
  void PlayWinAnimation(int seat) override {
    ++winAnimations;
    GoFishGameHooks::PlayWinAnimation(seat);
  }
  void GiveReward(int seat, int32_t trigger) override { rewards.emplace_back(seat, trigger); }
  GoFishSettings* GetUserRecord() override { return &user; }
  void SaveUser() override { ++saves; }
  std::string GetDevelopmentString(const char* key, size_t) override {
    auto it = ini.find(key);
    return it == ini.end() ? std::string() : it->second;
  }
  int GetDevelopmentInt(const char* key, int fallback) override {
    auto it = ini.find(key);
    return it == ini.end() ? fallback : std::stoi(it->second);
  }
  std::vector<int32_t> RewardsOf(int seat) const {
    std::vector<int32_t> out;
    for (const auto& [s, trigger] : rewards)
      if (s == seat) out.push_back(trigger);
    return out;
  }

  Seat seats[4] = {HUMAN, COMPUTER, COMPUTER, COMPUTER};
  GoFishSettings settings;
  GoFishSettings user;
  bool cued = false;
  int winAnimations = 0;
  int saves = 0;
  std::vector<GoFishChat> chats;
  std::vector<std::pair<int, int32_t>> rewards;
  std::map<std::string, std::string> ini;
};

class GoFishTest : public ::testing::Test {
 protected:
  GoFishTest() : random(7), state(game, random), ai(state), table(game) {
    game.Attach(&state, &ai, &table);
    state.Reset();
    game.Init();
    ai.Init();
  }

  void AllComputers() {
    for (auto& seat : hooks.seats) seat = RecordingHooks::COMPUTER;
  }

  // Steps the flow while it cues itself (at most maxSteps); the steps taken.
  int Run(int maxSteps = 20000) {
    int steps = 0;
    for (; hooks.cued && steps < maxSteps; ++steps) {
      hooks.cued = false;
      game.NextStep();
    }
    return steps;
  }
  // Steps until the game waits for nobody or done() holds.
  template <class Done>
  bool RunUntil(Done done, int maxSteps = 20000) {
    for (int steps = 0; steps < maxSteps; ++steps) {
      if (done()) return true;
      if (!hooks.cued) return false;
      hooks.cued = false;
      game.NextStep();
    }
    return done();
  }

  // A position after the opening round: the hands by player, the cards left
  // in the stock (drawn first to last), the books laid down by player; the
  // given player asks (stage 3). The deck is not made whole.
  void Lay(const std::vector<std::string>& hands, const std::string& stock, std::vector<int> books = {0, 0, 0, 0},
           int current = 0) {
    GoFishStateBlock& b = state.block;
    for (int p = 0; p < GOFISH_NUM_PLAYERS; ++p) {
      cardtest::Fill(b.players[p].hand, GOFISH_MAX_HAND_SIZE, p < static_cast<int>(hands.size()) ? hands[p].c_str() : "");
      b.players[p].books = static_cast<int8_t>(books[p]);
      b.players[p].booksThisTurn = 0;
      for (int32_t& n : b.players[p].cardsReceived) n = 0;
    }
    const std::vector<CardCode> left = Cards(stock.c_str());
    ClearCards(b.stock, GOFISH_STOCK_SIZE);
    b.stockPosition = static_cast<uint8_t>(GOFISH_STOCK_SIZE - left.size());
    for (size_t i = 0; i < left.size(); ++i) b.stock[b.stockPosition + i] = left[i];
    b.gameNumber = b.handNumber = 1;
    b.turnCount = 10;
    b.freshGame = 0;
    b.dealer = 3;
    b.currentPlayer = static_cast<int8_t>(current);
    b.askedPlayer = -1;
    b.chosenIndex = -1;
    b.stage = GOFISH_GS_ASKING_FOR_CARDS;
    b.previousStage = GOFISH_GS_CHECKING_BOOKS;
    b.luckyDraw = 0;
    table.Refresh();
    hooks.cued = false;
  }

  // The person at south asks the player for the card's rank, and the flow
  // runs until it waits again (or, without run, only the ask is made).
  void Ask(const char* card, int player, bool run = true) {
    table.Refresh();
    const CardCode wanted = Card(card);
    int index = -1;
    for (int i = 0; i < state.GetPlayerHandSize(state.GetCurrentPlayer()); ++i)
      if (state.GetHandCard(state.GetCurrentPlayer(), i) == wanted) index = i;
    ASSERT_GE(index, 0) << card;
    ASSERT_TRUE(table.ClickCard(index)) << card;
    ASSERT_TRUE(table.ClickPlayer(player)) << card;
    if (run) Run();
  }

  RecordingHooks hooks;
  ScriptedRandom random;
  GoFishGame game{hooks};
  GoFishState state;
  GoFishAI ai;
  GoFishTable table;
};

}  // namespace gofishtest
