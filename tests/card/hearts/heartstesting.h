// A Hearts state on a table of the tests' own: hands, tricks and played
// cards are set from the card notation, and the assertions the rules report
// are read from the debug output.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Card/hearts/heartsstate.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "tests/support/cardnotation.h"
#include "tools/hearts/heartsrandomplay.h"

namespace heartstest {

using cardtest::Card;
using cardtest::Cards;

class HeartsTest : public ::testing::Test {
 protected:
  HeartsTest() : m_oRandom(1), m_oState(m_oHooks, m_oRandom) {}

  void SetUp() override {
    m_oState.Reset();
    // In the play, nobody passing: every seat has settled its pass.
    Rec().passDirection = HEARTS_PASS_NONE;
    for (HeartsSeat& seat : Rec().seats) seat.passDone = true;
    Rec().trickNumber = 1;
    m_nLogStart = host::Headless().DebugText().size();
  }

  HeartsStateRecord& Rec() { return m_oState.m_oRecord; }
  void Hand(int p, const char* text) {
    ClearCards(Rec().seats[p].hand, HEARTS_HAND_SIZE);
    for (CardCode card : Cards(text)) AddCard(Rec().seats[p].hand, HEARTS_HAND_SIZE, card);
  }
  // Trick t as recorded: its leader and the four cards by seat.
  void Trick(int t, int leader, const char* bySeat) {
    HeartsTrick& trick = Rec().tricks[t - 1];
    trick.leader = leader;
    std::vector<CardCode> cards = Cards(bySeat);
    for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) trick.cards[p] = cards.at(static_cast<size_t>(p));
  }
  // A trick the winner takes by leading a club nobody follows; the other
  // seats' cards are given in seat order after the winner.
  void Won(int t, int winner, const std::vector<CardCode>& others) {
    HeartsTrick& trick = Rec().tricks[t - 1];
    trick.leader = winner;
    trick.cards[winner] = MakeCard(t + 1, CLUBS);
    for (int i = 1; i < HEARTS_NUM_PLAYERS; ++i)
      trick.cards[(winner + i) % HEARTS_NUM_PLAYERS] = others.at(static_cast<size_t>(i - 1));
  }
  void Played(int p, const char* card) { Rec().seats[p].cardPlayed = Card(card); }

  std::string Log() const { return host::Headless().DebugText().substr(m_nLogStart); }
  bool Asserted(const std::string& text = "Assert:") const { return Log().find(text) != std::string::npos; }

  TableHeartsHooks m_oHooks;
  Random m_oRandom;
  HeartsState m_oState;
  size_t m_nLogStart = 0;
};

}  // namespace heartstest
