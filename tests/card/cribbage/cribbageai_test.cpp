/*
 * Checks the computer's choices at cribbage: which card it plays, which two it gives to the crib
 * and which remark it makes. The play tests lay out a position through SetUpPlay, with the
 * computer at seat 1, and then ask the AI, which works on the fixture's own state. The crib tests
 * pass in six cards directly and read back positions in that hand, not cards. Choosing a play
 * looks ahead on the live state, so one test compares the state's record before and after.
 */
#include "Card/cribbage/cribbageai.h"
#include "tests/card/cribbage/cribbagetesting.h"

using namespace cribtest;

namespace {

class CribbageAITest : public CribbageStateTest {
 protected:
  CribbageAITest() : ai(state) {}

  // The computer (seat 1) to play with its hand after the played cards (the
  // person played the first, then they alternate); the person holds cards.
  void SetUpPlay(const std::string& played, const std::string& computerHand,
                 const std::string& personHand = "KD QD") {
    // Seat 0 played the first card. Played cards go into the dealt hands too, but not into the
    // hands still held.
    int seat = 0;
    for (CardCode c : Cards(played)) {
      state.AddToDealtHand(seat, c);
      state.AddPlayedCard(c);
      seat = CribbageState::Other(seat);
    }
    for (CardCode c : Cards(computerHand)) {
      state.AddToHand(1, c);
      state.AddToDealtHand(1, c);
    }
    for (CardCode c : Cards(personHand)) {
      state.AddToHand(0, c);
      state.AddToDealtHand(0, c);
    }
    // No test may deal the two of hearts, as it is the starter.
    state.gameState.starter = Card("2H");
    // Set outright, since after an even number of played cards the alternation would give the turn
    // to the person.
    state.gameState.currentPlayer = 1;
  }

  CribbageAI ai;
};

TEST_F(CribbageAITest, OnePlayableCardIsPlayedAndNoneIsGo) {
  // The count is 25, so the king would make 35 and the five makes 30. At 28 the five would make
  // 33, past 31 as well, and the answer is no card.
  SetUpPlay("KC JC 5C", "KH 5D");
  EXPECT_EQ(ai.ChoosePlay(), Card("5D"));
  state.SetCount(28);
  EXPECT_EQ(ai.ChoosePlay(), EMPTY_CARD);
}

TEST_F(CribbageAITest, TwoFivesGoToItsOwnCribOnly) {
  std::vector<CardCode> hand = Cards("5C 5D 6H 7S 8C 9D");
  ai.PickCribCards(hand.data(), true);
  EXPECT_EQ(GetRank(hand[ai.GetCribPassCard1()]), 5);
  EXPECT_EQ(GetRank(hand[ai.GetCribPassCard2()]), 5);
  ai.PickCribCards(hand.data(), false);
  EXPECT_NE(GetRank(hand[ai.GetCribPassCard1()]), 5);
  EXPECT_NE(GetRank(hand[ai.GetCribPassCard2()]), 5);
}

TEST_F(CribbageAITest, EverySkillPicksTwoDifferentCardsOfTheSix) {
  Random deal(11);
  for (int skill = 1; skill <= 3; ++skill) {
    hooks.GetSettings().skill = skill;
    for (int t = 0; t < 50; ++t) {
      LogicalDeck deck;
      deck.Build(5);
      deck.Shuffle(true, &deal);
      CardCode hand[6];
      for (CardCode& c : hand) c = deck.DealCard();
      ai.PickCribCards(hand, t % 2 == 0);
      EXPECT_GE(ai.GetCribPassCard2(), 0);
      // The first position is the higher one, so this also proves that the two differ.
      EXPECT_GT(ai.GetCribPassCard1(), ai.GetCribPassCard2());
      EXPECT_LT(ai.GetCribPassCard1(), 6);
    }
  }
}

TEST_F(CribbageAITest, AvoidsFiveAndTwentyOneWhileATenMayFollow) {
  // A five led lets any ten make fifteen. In the second position the count is 16, and the five
  // would make 21, from which a ten reaches 31.
  SetUpPlay("", "5H 8C 9D KS");
  EXPECT_NE(ai.ChoosePlay(), Card("5H"));
  // SetUpPlay just adds cards, so the first position has to be cleared before the next is laid.
  state.NewDeal();
  SetUpPlay("6C KH", "5D 4C 9H");
  EXPECT_NE(ai.ChoosePlay(), Card("5D"));
}

TEST_F(CribbageAITest, TheLookAheadLeavesTheRecordAsItWas) {
  // A pair and a fifteen score alike: the computer looks at the answers.
  SetUpPlay("7C", "7D 8S 3H KC", "KD QD 4S");
  state.ClearLineEvents();
  std::string before = RecordBytes(state);
  CardCode card = ai.ChoosePlay();
  EXPECT_TRUE(card == Card("7D") || card == Card("8S"));
  EXPECT_EQ(RecordBytes(state), before);
  // The second and third cards are the answer and the reply to it. The counts run 15, 23 and 31:
  // fifteen is worth 2, the pair 2, and the third eight 6 with 2 more for 31.
  EXPECT_EQ(ai.ScoreIfPlayed(Card("8S"), EMPTY_CARD, EMPTY_CARD), 2);
  EXPECT_EQ(ai.ScoreIfPlayed(Card("8S"), Card("8H"), EMPTY_CARD), 2);
  EXPECT_EQ(ai.ScoreIfPlayed(Card("8S"), Card("8H"), Card("8D")), 8);  // pair royal at 31
  EXPECT_EQ(RecordBytes(state), before);
}

TEST_F(CribbageAITest, CommentsSpeakTheirLines) {
  CardRemark chat;
  EXPECT_TRUE(ai.MakeChat(CRIBBAGE_EVENT_GO, 1, chat));
  EXPECT_EQ(chat.situation, 4038);
  EXPECT_DOUBLE_EQ(chat.importance, 1.0);
  EXPECT_TRUE(ai.MakeChat(CRIBBAGE_EVENT_FIFTEEN, 1, chat));
  EXPECT_DOUBLE_EQ(chat.importance, 0.5);
  EXPECT_FALSE(ai.MakeChat(18, 1, chat));

  state.gameState.players[0].score = 121;
  state.gameState.players[1].score = 50;
  // An assertion, because chat is reused and would still hold the earlier remark if none were
  // made. Event and seat are the same both times; the scores alone decide the line.
  ASSERT_TRUE(ai.MakeChat(CRIBBAGE_EVENT_DOUBLE_SKUNK, 1, chat));
  EXPECT_EQ(chat.situation, 1075);  // the person won
  state.gameState.players[0].score = 50;
  state.gameState.players[1].score = 121;
  ASSERT_TRUE(ai.MakeChat(CRIBBAGE_EVENT_DOUBLE_SKUNK, 1, chat));
  EXPECT_EQ(chat.situation, 1155);
}

}  // namespace
