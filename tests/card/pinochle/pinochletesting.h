// A Pinochle game on the default hooks for the tests: a person at South,
// computers elsewhere, game speed 0. Hands are given in the card notation
// ("AH 10H KH") and taken from the pack, so every card is a real one.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Card/pinochle/pinochleai.h"
#include "Card/pinochle/pinochlegame.h"
#include "host/host.h"
#include "tests/support/cardnotation.h"
#include "tests/support/takeasserts.h"

class PinochleTest : public ::testing::Test {
 protected:
  // Every assertion a test meets is one it expects and takes.
  void SetUp() override { host::Headless().ClearRecords(); }
  void TearDown() override { EXPECT_EQ(TakeAsserts(), 0) << "unexpected assertions"; }

  int TakeAsserts() { return TakeReportedAsserts(); }

  // A new game of the type, its hands empty and reset, trump as given.
  void Start(int type, int trump = HEARTS) {
    hooks.GetSettings().gameType = type;
    game.SetUp();
    game.NewGame();
    for (int s = 0; s < 4; ++s) game.players[s]->ResetForHand();
    game.trumpSuit = static_cast<int16_t>(trump);
    game.trickNumber = 1;
    game.leader = 0;
    game.currentPlayer = 0;
  }

  // Gives the seat the cards of the text, taken from the pack.
  void Give(int seat, const char* text) {
    PinochlePlayer* p = game.players[seat].get();
    for (CardCode c : cardtest::Cards(text)) {
      PinochleCard* card = game.deck->FindUnownedCard(GetRank(c), GetSuit(c));
      ASSERT_NE(card, nullptr) << text;
      card->owner = p;
      p->hand->AddSorted(card);
    }
  }

  PinochleCard* Card(int seat, const char* text, int occurrence = 0) {
    const CardCode c = cardtest::Card(text);
    for (PinochleCard* card : game.players[seat]->hand->Cards())
      if (card->rank == GetRank(c) && card->suit == GetSuit(c) && occurrence-- == 0) return card;
    return nullptr;
  }

  // The seat plays the card of the text to the trick.
  void Play(int seat, const char* text) {
    PinochleCard* card = Card(seat, text);
    ASSERT_NE(card, nullptr) << text;
    game.players[seat]->PlayCard(card);
  }

  PinochleHooks hooks;
  PinochleGame game{hooks};
};

inline std::string HandText(const PinochleHand& hand) {
  std::string text;
  for (const PinochleCard* c : hand.Cards()) {
    char code[8];
    FormatCardCode(code, c->rank, c->suit, false);
    // Appended: GCC 12 at -O2 takes "literal" + string for an overlapping copy
    // (a false -Wrestrict), and a Release build treats warnings as errors.
    text.append(text.empty() ? "" : " ").append(code);
  }
  return text;
}
