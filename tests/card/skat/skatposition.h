// A Skat position for the computer player's card tests, laid out from short
// texts in the card notation: the contract and declarer, each seat's cards
// now held, the skat, the tricks played (each from its leader, the winner
// found by the rules), then the cards of the trick under way.
//
//   Position p(SKATCT_CLUBS, 0);
//   p.Hands("JC AC 10C", "7H 8H", "9H QH").Skat("7D 8D");
//   p.Trick("AH 7H 8H").Lead("AS");
//   CardCode card = p.Decide(1);
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Card/skat/skatai.h"
#include "Card/skat/skatstate.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "tests/support/cardnotation.h"

namespace skattest {

struct Position {
  SkatHooks hooks;
  Random random{7};
  SkatState state{hooks, random};
  SkatAI ai{state};

  // Dealer 2, so seat 0 leads the first trick. A declarer of -1 is Ramsch.
  Position(int contract, int declarer, int announcements = SKATA_NONE, bool hand = false) {
    SkatSettings::SetRamschVersion(hooks, contract == SKATCT_RAMSCH ? SKATR_RAMSCH : SKATR_NONE);
    state.Init();
    state.SetDealer(2);
    state.SetContract(contract);
    if (declarer >= 0) state.SetDeclarer(declarer);
    if (contract == SKATCT_RAMSCH) state.SetRamschStage(RAMSCH_GS_PLAYING);
    state.SetGameStage(SKAT_GS_PLAYING);
    state.SetAnnouncements(announcements);
    state.SetHandGame(hand);
    state.SetTrickNumber(1);
    // Nothing left over from the deal Init makes.
    state.current.skat[0] = state.current.skat[1] = EMPTY_CARD;
    for (SkatPlayerRecord& seat : state.current.players) {
      ClearCards(seat.hand, SKAT_HAND_SLOTS);
      ClearCards(seat.played, SKAT_HAND_SIZE);
    }
    host::Headless().ClearRecords();
  }
  Position& Hands(const char* s0, const char* s1, const char* s2) {
    const char* hands[] = {s0, s1, s2};
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
      cardtest::Fill(state.current.players[p].hand, SKAT_HAND_SLOTS, hands[p]);
    return *this;
  }
  Position& Skat(const char* cards) {
    const auto c = cardtest::Cards(cards);
    state.SetSkat(c.at(0), c.at(1));
    return *this;
  }
  // A whole trick from its leader on; the cards shown void are noted.
  Position& Trick(const char* cards) {
    Lead(cards);
    const int trick = state.GetTrickNumber();
    const int leader = state.GetLeader(0);
    int winner = leader;
    for (int i = 1; i < SKAT_NUM_PLAYERS; ++i) {
      const int p = (leader + i) % SKAT_NUM_PLAYERS;
      if (SkatState::IsHigherCard(state.GetCardPlayed(p, 0), state.GetCardPlayed(winner, 0), state.GetContract(),
                                  state.GetLeadSuit(false, 0), false))
        winner = p;
    }
    state.SetTrickWinner(winner, trick);
    state.SetTrickNumber(trick + 1);
    state.SetCurrentPlayer(winner);
    return *this;
  }
  // The cards of the trick under way, from its leader; each seat's void
  // shown is noted as the turn flow notes it.
  Position& Lead(const char* cards) {
    const int leader = state.GetLeader(0);
    int i = 0;
    for (CardCode card : cardtest::Cards(cards)) {
      const int p = (leader + i++) % SKAT_NUM_PLAYERS;
      state.current.players[p].played[state.GetTrickNumber() - 1] = card;
      state.SetCurrentPlayer(p);
      state.NoteVoid();
    }
    state.SetCurrentPlayer((leader + i) % SKAT_NUM_PLAYERS);
    return *this;
  }
  CardCode Decide(int seat, int skill = SKILL_EXPERT) {
    EXPECT_EQ(seat, state.GetCurrentPlayer()) << "the position's turn";
    return ai.DecideCard(seat, skill);
  }
  // The queries of a seat, as DecideCard would see them.
  SkatAI& Seat(int seat, int skill = SKILL_EXPERT) {
    ai.SetPlayer(seat, skill);
    return ai;
  }
  std::string Log() const { return host::Headless().DebugText(); }
};

inline std::string Text(CardCode card) {
  static const char* const kRanks[] = {"", "", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
  static const char kSuits[] = " CDHS";
  if (card == EMPTY_CARD) return "-";
  return std::string(kRanks[GetRank(card)]) + kSuits[GetSuit(card)];
}

// A Ramsch hand over, dealer 2: seats 0 and 1 take 60 points each (seat 0
// the last trick), seat 2 no trick; nothing in the skat.
inline void PlayTiedRamschHand(SkatState& state) {
  state.SetDealer(2);
  state.SetContract(SKATCT_RAMSCH);
  state.SetRamschStage(RAMSCH_GS_PLAYING);
  const char* tricks[SKAT_HAND_SIZE] = {"AC 10C 7C", "AS 10S 7S", "AH 7H 8H", "AD 8D 7D", "KC 8C 9C",
                                        "KS 8S 9S", "KH JH 10H", "KD JD 10D", "QC QS QH", "QD JC JS"};
  const int winners[SKAT_HAND_SIZE] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 0};
  for (int k = 1; k <= SKAT_HAND_SIZE; ++k) {
    const auto c = cardtest::Cards(tricks[k - 1]);
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) state.current.players[p].played[k - 1] = c[p];
    state.SetTrickWinner(winners[k - 1], k);
  }
  state.current.skat[0] = cardtest::Card("9H");
  state.current.skat[1] = cardtest::Card("9D");
  state.SetTrickNumber(SKAT_HAND_SIZE + 1);
}

}  // namespace skattest
