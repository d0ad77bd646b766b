// A Canasta table of the tests' own: hands, piles and melds are set from the
// card notation ("4C 4D JoC 2S"), the rewards given are counted, and the
// assertions the rules report are read from the debug output.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Card/canasta/canastaai.h"
#include "Card/canasta/canastastate.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "tests/support/cardnotation.h"

namespace canastatest {

using cardtest::Card;
using cardtest::Cards;
using cardtest::Fill;

class TableHooks : public CanastaHooks {
 public:
  bool IsPlayerHuman(int seat) override { return human[seat & 3]; }
  int GetSkillOption() override { return skill; }
  bool IsTutorialActive() override { return tutorial; }
  void GiveReward(int32_t trigger) override { rewards.push_back(trigger); }
  int Count(int trigger) const {
    int n = 0;
    for (int r : rewards) n += r == trigger;
    return n;
  }

  bool human[4] = {true, false, false, false};
  int skill = 2;
  bool tutorial = false;
  std::vector<int> rewards;
};

class CanastaTest : public ::testing::Test {
 protected:
  CanastaTest() : m_oRandom(1), m_oState(m_oHooks, m_oRandom), m_oAI(m_oState, m_oRandom) {}

  void SetUp() override {
    m_oState.Reset();
    Rec().dealer = 3;
    Rec().currentPlayer = 0;
    m_nLogStart = host::Headless().DebugText().size();
  }

  CanastaStateRecord& Rec() { return m_oState.m_oRecord; }
  void Hand(int seat, const char* text) { Fill(Rec().seats[seat].hand, CANASTA_MAX_CARDS, text); }
  void Row(int team, int row, const char* text) { Fill(Rec().melds[team][row], CANASTA_ROW_SLOTS, text); }
  void Pile(const char* text) { Fill(Rec().discardPile, CANASTA_MAX_CARDS, text); }
  void Stock(const char* text) { Fill(Rec().drawPile, CANASTA_MAX_CARDS, text); }
  // A seat that has drawn this turn (the meld phase).
  void Drawn(int seat) {
    Rec().currentPlayer = static_cast<int8_t>(seat);
    Rec().seats[seat].hasDrawn = 1;
  }

  std::string Log() const { return host::Headless().DebugText().substr(m_nLogStart); }
  bool Asserted() const { return Log().find("Assert:") != std::string::npos; }

  TableHooks m_oHooks;
  Random m_oRandom;
  CanastaState m_oState;
  CanastaAI m_oAI;
  size_t m_nLogStart = 0;
};

}  // namespace canastatest
