/*
 * Checks the playing cards and the pack that hands them out by id or kind. SetCardInGame builds
 * the pack from a card count and a suit selector, jokers and removers are appended after that, and
 * cards can be taken out or put back. Ids follow the building order, so the expected ids depend on
 * the calls made before. The shuffle and the init script work with a random source and a script
 * analyser that the test passes in.
 */
#include "bonus/game/pack.h"

#include <gtest/gtest.h>

#include "bonus/game/subtractiverandom.h"
#include "scripttesting.h"

namespace {

using scripttest::TakeAlerts;

TEST(SelvoCard, NumbersFollowTheDeckOrderAndOtherSuitsHaveNone) {
  EXPECT_EQ(CCard::CardNumber(SUIT_CLUBS, CARD_ACE), 0);
  // Thirteen numbers to a suit: the second suit's king closes at 25, the fourth's at 51, and the
  // specials start at 52. Suits outside the range give -1.
  EXPECT_EQ(CCard::CardNumber(SUIT_DIAMOND, CARD_KING), 25);
  EXPECT_EQ(CCard::CardNumber(SUIT_SPADE, CARD_KING), 51);
  EXPECT_EQ(CCard::CardNumber(SUIT_SPECIAL, CARD_JOKER), 52);
  EXPECT_EQ(CCard::CardNumber(SUIT_SPECIAL, CARD_REMOVER), 54);
  EXPECT_EQ(CCard::CardNumber(5, CARD_ACE), -1);
  EXPECT_EQ(CCard::CardNumber(-1, CARD_ACE), -1);
  CCard fresh;
  EXPECT_EQ(fresh.GetId(), -1);
  EXPECT_EQ(fresh.GetValue(), 2);
  EXPECT_EQ(fresh.IsFaceUp(), 1);
  EXPECT_EQ(CCard(SUIT_HEART, 3, 0, 0).GetColour(), 1);
  EXPECT_EQ(CCard(SUIT_CLUBS, 3, 0, 0).GetColour(), 0);
  EXPECT_EQ(CCard(SUIT_SPECIAL, CARD_JOKER, 0, 0).GetColour(), 1);
}

TEST(SelvoPack, TwoDecksHoldEveryCardTwice) {
  CPack pack;
  pack.SetCardInGame(104, -1);
  ASSERT_EQ(pack.GetCards().GetCount(), 104);
  EXPECT_EQ(pack.GetNextId(), 104);
  int seen[52] = {};
  for (int32_t i = 0; i < 104; ++i) {
    const CCard& card = pack.GetCards()[i];
    EXPECT_EQ(card.GetId(), i);
    EXPECT_EQ(card.IsFaceUp(), 0);
    ++seen[card.GetNumber()];
  }
  for (int n : seen) EXPECT_EQ(n, 2);
  const CCard& secondAce = pack.GetCards()[52];
  EXPECT_EQ(secondAce.GetSuit(), SUIT_CLUBS);
  EXPECT_EQ(secondAce.GetValue(), CARD_ACE);
  CCard taken;
  ASSERT_TRUE(pack.TakeCardById(0, taken));
  EXPECT_EQ(taken.GetId(), 0);
  // Id 0 asks for the card, not for one copy of it: with the first ace gone, the same ace of the
  // second deck, id 52, is taken, and a third call finds none.
  ASSERT_TRUE(pack.TakeCardById(0, taken));
  EXPECT_EQ(taken.GetId(), 52);
  EXPECT_FALSE(pack.TakeCardById(0, taken));

  CPack single;
  single.SetCardInGame(52, -1);
  EXPECT_EQ(single.GetCards().GetCount(), 52);
  // 60 cards make no whole deck, so the pack ends up empty although the count is stored.
  single.SetCardInGame(60, -1);
  EXPECT_EQ(single.GetCards().GetCount(), 0);
  EXPECT_EQ(single.GetCardCount(), 60);
}

TEST(SelvoPack, SuitSelectorsMakeOneOrTwoSuits) {
  CPack pack;
  pack.SetCardInGame(104, 9);
  ASSERT_EQ(pack.GetCards().GetCount(), 104);
  int hearts = 0, diamonds = 0;
  for (int32_t i = 0; i < 104; ++i) {
    const CCard& card = pack.GetCards()[i];
    EXPECT_EQ(card.GetColour(), 1);
    EXPECT_EQ(card.GetId(), i);
    hearts += card.GetSuit() == SUIT_HEART;
    diamonds += card.GetSuit() == SUIT_DIAMOND;
  }
  EXPECT_EQ(hearts, 52);
  EXPECT_EQ(diamonds, 52);

  pack.SetCardInGame(104, SUIT_CLUBS);
  int kings = 0;
  for (int32_t i = 0; i < 104; ++i) {
    EXPECT_EQ(pack.GetCards()[i].GetSuit(), SUIT_CLUBS);
    kings += pack.GetCards()[i].GetValue() == CARD_KING;
  }
  // 104 cards of one suit are eight runs of thirteen, hence eight kings.
  EXPECT_EQ(kings, 8);
  TakeAlerts();

  // A selector above 9 changes nothing at all.
  pack.SetCardInGame(52, 10);
  EXPECT_EQ(pack.GetCards().GetCount(), 104);
  EXPECT_EQ(pack.GetCardCount(), 104);
  EXPECT_TRUE(TakeAlerts().empty());

  struct Case {
    int32_t selector;
    const char* alert;
  } cases[] = {{0, "CPack::SetCardInGame ERROR 1"}, {3, "CPack::SetCardInGame ERROR 1"},
               {4, "CPack::SetCardInGame ERROR 2"}, {9, "CPack::SetCardInGame ERROR 2"}};
  for (const Case& c : cases) {
    // Filled again for each case, so that the empty pack afterwards shows that the refused call
    // cleared it. Selectors 0 and 3 give the first alert, 4 and 9 the second.
    pack.SetCardInGame(104, -1);
    pack.SetCardInGame(52, c.selector);
    EXPECT_EQ(pack.GetCards().GetCount(), 0) << c.selector;
    EXPECT_EQ(TakeAlerts(), std::vector<std::string>{c.alert}) << c.selector;
  }
}

TEST(SelvoPack, JokersAndRemoversTakeTheNextIds) {
  CPack pack;
  pack.SetCardInGame(52, -1);
  pack.AddJoker();
  pack.AddRemover();
  ASSERT_EQ(pack.GetCards().GetCount(), 54);
  EXPECT_EQ(pack.GetCards()[52].GetId(), 52);
  EXPECT_EQ(pack.GetCards()[52].GetValue(), CARD_JOKER);
  EXPECT_EQ(pack.GetCards()[52].IsFaceUp(), 1);
  EXPECT_EQ(pack.GetCards()[53].GetId(), 53);
  EXPECT_EQ(pack.GetCards()[53].GetValue(), CARD_REMOVER);
  // The joker raised the count from 52 to 53; the remover lies in the pack but is not counted.
  EXPECT_EQ(pack.GetCardCount(), 53);

  CCard card;
  ASSERT_TRUE(pack.TakeCardOfKind(CPack::KIND_JOKER, card));
  EXPECT_EQ(card.GetId(), 52);
  ASSERT_TRUE(pack.TakeCardOfKind(CPack::KIND_PLAIN, card));
  EXPECT_EQ(card.GetId(), 51);  // from the top down, past the remover
  ASSERT_TRUE(pack.TakeCardOfKind(CPack::KIND_REMOVER, card));
  EXPECT_FALSE(pack.TakeCardOfKind(CPack::KIND_REMOVER, card));
  EXPECT_FALSE(pack.TakeCardOfKind(3, card));
  EXPECT_TRUE(pack.FlipCard(5));
  EXPECT_EQ(pack.GetCards()[5].IsFaceUp(), 1);
  EXPECT_FALSE(pack.FlipCard(500));
}

TEST(SelvoPack, CardImagesByIndex) {
  struct Case {
    int32_t count;  // a full pack of this many, then a joker
    int32_t index;
    int32_t expected;
  } cases[] = {
      {52, 0, 0},     {52, 51, 51},  {104, 52, 0},   {104, 103, 51}, {104, 104, 52},
      {52, 52, 52},   // the joker of a 52-card pack (count 53)
      {104, -1, 52},  {52, 200, 52},
  };
  for (const Case& c : cases) {
    CPack pack;
    pack.SetCardInGame(c.count, -1);
    pack.AddJoker();
    // Faces repeat every 52 cards: index 103 of two decks gives 103 - 52 = 51. An index outside
    // the cards, such as -1 or 200, gives 52, the same as the joker.
    EXPECT_EQ(pack.GetCardImage(c.index), c.expected) << c.count << " " << c.index;
  }
  // A pack of 104 with its joker counts as 104: the joker's picture is 104.
  CPack two;
  two.SetCardInGame(104, -1);
  two.AddJoker();
  EXPECT_EQ(two.GetCardImage(103), 51);
  two.ReturnCard(CCard(SUIT_HEART, 5, 7, 0));  // index 105: beyond 103
  EXPECT_EQ(two.GetCardImage(105), 52);
  // Below 52 cards the faces all give 0; specials give the count.
  CPack cut;
  cut.ReturnCard(CCard(SUIT_HEART, 5, 0, 0));
  cut.ReturnCard(CCard(SUIT_SPECIAL, CARD_JOKER, 1, 1));
  EXPECT_EQ(cut.GetCardImage(0), 0);
  EXPECT_EQ(cut.GetCardImage(1), 0);
}

TEST(SelvoPack, AceValueTakesOnlyOneOrFourteen) {
  CPack pack;
  EXPECT_EQ(pack.GetAceValue(), 1);
  pack.SetAceValue(14);
  EXPECT_EQ(pack.GetAceValue(), 14);
  pack.SetAceValue(7);
  // 7 is ignored, so the 14 set before stays.
  EXPECT_EQ(pack.GetAceValue(), 14);
  pack.SetAceValue(1);
  EXPECT_EQ(pack.GetAceValue(), 1);
}

TEST(SelvoPack, ShuffleIsTheGamesRandomSwaps) {
  CSubtractiveRandom random(1234), again(1234);
  CPack pack(&random);
  pack.SetCardInGame(52, -1);
  pack.Shuffle();
  int order[52];
  for (int i = 0; i < 52; ++i) order[i] = i;
  // Repeats the shuffle with a second generator of the same seed. Each position in turn swaps with
  // one drawn from all 52, so the range, number and order of the draws must stay as they are.
  for (int i = 0; i < 52; ++i) std::swap(order[i], order[again.Below(52)]);
  for (int i = 0; i < 52; ++i) EXPECT_EQ(pack.GetCards()[i].GetId(), order[i]);
}

TEST(SelvoPack, InitScriptRunsForNoPile) {
  scripttest::Scripts scripts;
  CPack pack(nullptr, &scripts.analyser);
  pack.SetInitScript(scripts.Prepare("{ gpile = pile; gcard = card; gon = onpile; result = 1; }").c_str());
  EXPECT_TRUE(pack.RunInitScript());
  // With no pile at hand the script sees -6399 as its pile and -1 for card and onpile. It copies
  // them into variables that can still be read after the run.
  EXPECT_EQ(scripts.analyser.GetValue("gpile"), -6399);
  EXPECT_EQ(scripts.analyser.GetValue("gcard"), -1);
  EXPECT_EQ(scripts.analyser.GetValue("gon"), -1);
}

}  // namespace
