// A Rummy table for the tests: hooks that record what the rules ask for and
// apply the computer's moves at once, and a state whose hands, stock, pile
// and melds are laid out in card notation.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Card/rummy/rummyai.h"
#include "Card/rummy/rummystate.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"
#include "tests/support/cardnotation.h"

namespace rummytest {

class TestHooks : public RummyHooks {
 public:
  RummySettings& GetSettings() override { return settings; }
  bool IsPlayerHuman(int seat) override { return seat == humanSeat; }
  void ShowRuleMessage(const char* title, const char* text) override {
    messages.push_back(std::string(title) + " " + text);
  }
  void PlayGameSound(int sound) override { sounds.push_back(sound); }
  void CueRoomScript(int) override { ++cues; }
  void CheckTurnRewards() override { ++rewardChecks; }
  void StartTakeDiscards(int seat, int index) override {
    moves.push_back("take " + std::to_string(index));
    state->TakeDiscards(seat, state->block.discards[index]);
  }
  void StartDrawFromStock(int seat) override {
    moves.push_back("draw");
    state->DrawFromStock(seat);
  }
  void StartMelds(int seat, const RummyMove* list, int count) override {
    moves.push_back("melds " + std::to_string(count));
    plan.assign(list, list + count);
    for (int i = 0; i < count; ++i) state->PlayMove(list, count, i);
    state->block.seat[seat].meldsDone = 1;
  }
  void Discard(int seat, CardCode card) override {
    char code[8];
    FormatCardCode(code, GetRank(card), GetSuit(card), false);
    moves.push_back(card == EMPTY_CARD ? std::string("out") : std::string("discard ") + code);
    if (card != EMPTY_CARD) state->Discard(seat, card);
  }

  RummySettings settings;
  int humanSeat = 0;
  RummyState* state = nullptr;
  std::vector<std::string> messages;
  std::vector<int> sounds;
  std::vector<std::string> moves;
  std::vector<RummyMove> plan;
  int cues = 0;
  int rewardChecks = 0;
};

inline int Asserts() {
  const std::string& text = host::Headless().DebugText();
  int n = 0;
  for (size_t at = text.find("Assert:"); at != std::string::npos; at = text.find("Assert:", at + 1)) ++n;
  return n;
}

class Table : public ::testing::Test {
 protected:
  void SetUp() override {
    hooks.state = &state;
    host::Headless().ClearRecords();
    state.NewGame();
    state.block.dealPending = 0;
  }

  // The hands, the pile (bottom first) and the stock (top last); the seat on
  // turn begins its turn.
  void Lay(const char* south, const char* north, const char* pile, const char* stock = "", int seat = 0) {
    cardtest::Fill(state.block.seat[0].hand, RUMMY_FULL_HAND_SIZE, south);
    cardtest::Fill(state.block.seat[1].hand, RUMMY_FULL_HAND_SIZE, north);
    cardtest::Fill(state.block.discards, RUMMY_DECK_SIZE, pile);
    cardtest::Fill(state.block.stock, RUMMY_DECK_SIZE, stock);
    for (RummySeatState& one : state.block.seat) {
      one.hasDrawn = one.meldsDone = one.drewFromStock = one.hasPassed = 0;
      one.mustMeldCard = EMPTY_CARD;
      one.discardsTaken = 0;
    }
    state.block.turnMoves.Clear();
    state.block.currentSeat = seat;
    state.block.turnNumber = 1;
    state.turnStart = state.block;
  }

  // Meld i holds the cards, in row 0 (row 1 from the eleventh).
  void Meld(int i, const char* cards) {
    cardtest::Fill(state.block.melds[i], RUMMY_MELD_SIZE, cards);
    state.block.meldPlace[i] = {i < RUMMY_ROW_SLOTS ? 0 : 1, i % RUMMY_ROW_SLOTS};
    state.turnStart = state.block;
  }

  CardCode C(const char* text) { return cardtest::Card(text); }
  int HandCount(int seat) { return CountRummyCards(state.block.seat[seat].hand, RUMMY_FULL_HAND_SIZE); }
  std::string HandText(int seat) { return Text(state.block.seat[seat].hand, RUMMY_FULL_HAND_SIZE); }
  std::string Text(const CardCode* cards, int capacity) {
    std::string text;
    for (int i = 0; i < capacity && cards[i] != EMPTY_CARD; ++i) {
      char code[8];
      FormatCardCode(code, GetRank(cards[i]), GetSuit(cards[i]), false);
      // Appended: GCC 12 at -O2 takes "literal" + string for an overlapping copy
      // (a false -Wrestrict), and a Release build treats warnings as errors.
      text.append(text.empty() ? "" : " ").append(code);
    }
    return text;
  }

  TestHooks hooks;
  Random random{7};
  RummyState state{hooks, random};
};

}  // namespace rummytest
