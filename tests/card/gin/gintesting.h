// A Gin state on a table of the tests' own: hands, piles and the knocker are
// set from the card notation, and the assertions the rules report are read
// from the debug output.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Card/gin/ginai.h"
#include "Card/gin/ginstate.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "tools/gin/ginplay.h"

namespace gintest {

inline std::vector<CardCode> Cards(const char* text) {
  std::vector<CardCode> cards;
  for (int i = 0;; ++i) {
    int rank = 0, suit = 0;
    ParseCardCode(text, i, rank, suit);
    if (rank == 0) return cards;
    // Gin's aces are low.
    cards.push_back(MakeCard(rank == ACEHIGH ? ACELOW : rank, suit));
  }
}

inline CardCode Card(const char* text) { return Cards(text).at(0); }

// Fills count slots from the notation (the rest empty).
inline void Fill(CardCode* slots, int count, const char* text) {
  ClearCards(slots, count);
  int i = 0;
  for (CardCode card : Cards(text)) slots[i++] = card;
}

// The grouping as text: groups in brackets, as "[8C 8D 8S] [8H 9H 10H]".
inline std::string GroupingText(const CardCode* grouping) {
  std::string out;
  for (int g = 0; g < GIN_GROUPING_SIZE && grouping[g] != EMPTY_CARD; g = GinState::NextGroup(grouping, g)) {
    if (!out.empty()) out += ' ';
    out += '[';
    for (int i = g; grouping[i] != EMPTY_CARD; ++i) {
      char code[8];
      FormatCardCode(code, GetRank(grouping[i]), GetSuit(grouping[i]), false);
      if (i != g) out += ' ';
      out += code;
    }
    out += ']';
  }
  return out;
}

class GinTest : public ::testing::Test {
 protected:
  GinTest() : m_oRandom(1), m_oState(m_oHooks, m_oRandom), m_oAI(m_oState, m_oRandom) {}

  void SetUp() override {
    m_oState.Init();
    Rec().dealer = 1;
    m_oState.NewMatch();
    m_nLogStart = host::Headless().DebugText().size();
  }

  GinStateRecord& Rec() { return m_oState.m_oRecord; }
  void Hand(int seat, const char* text) { Fill(Rec().seats[seat].hand, GIN_HAND_SIZE, text); }
  // The seat's best grouping of the given cards, as text; deadwood out.
  std::string Group(const char* text, int* deadwood, int seat = 0) {
    std::vector<CardCode> cards = Cards(text);
    cards.push_back(EMPTY_CARD);
    CardCode grouping[GIN_GROUPING_SIZE];
    m_oState.GroupHand(seat, cards.data(), deadwood, grouping);
    return GroupingText(grouping);
  }
  // Deals a whole pack: the two hands, the up-card on the pile, the rest in
  // the stock (its top last), and the turn past the offer.
  void Deal(const char* south, const char* north, const char* pile, int turn = 3) {
    Hand(0, south);
    Hand(1, north);
    Fill(Rec().discards, GIN_DECK_SIZE, pile);
    ClearCards(Rec().stock, GIN_DECK_SIZE);
    bool used[5][14] = {};
    for (const CardCode* a : {Rec().seats[0].hand, Rec().seats[1].hand})
      for (int i = 0; i < GIN_HAND_SIZE && a[i]; ++i) used[GetSuit(a[i])][GetRank(a[i])] = true;
    for (int i = 0; i < GIN_DECK_SIZE && Rec().discards[i]; ++i)
      used[GetSuit(Rec().discards[i])][GetRank(Rec().discards[i])] = true;
    int n = 0;
    for (int suit = CLUBS; suit <= SPADES; ++suit)
      for (int rank = ACELOW; rank <= KING; ++rank)
        if (!used[suit][rank]) Rec().stock[n++] = MakeCard(rank, suit);
    Rec().upCard = Rec().discards[0];
    Rec().knockValue = 10;
    for (GinSeat& seat : Rec().seats) seat.knockTarget = 10;
    Rec().turn = turn;
  }

  std::string Log() const { return host::Headless().DebugText().substr(m_nLogStart); }
  bool Asserted() const { return Log().find("Assert:") != std::string::npos; }

  TableGinHooks m_oHooks;
  Random m_oRandom;
  GinState m_oState;
  GinAI m_oAI;
  size_t m_nLogStart = 0;
};

}  // namespace gintest
