// The poker table: the stakes and their rise, the deal from the deck and then
// the discard pile, a posted discard, the chip piles, the standings and the
// game-over test, the deal of a hand (order, antes, sitting out) and the
// debugging keys that fix the deck and the dealer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Card/poker/pkrgame.h"
#include "pokertesting.h"

using namespace pokertest;

namespace {

// A whole deck in the settings key's form: the ace of spades first, the two
// of clubs last.
std::string OrderedDeckText() {
  // Each card is followed by a space, the last one too. The log is later searched for exactly this
  // text, so the form matters as well as the order.
  std::string text;
  for (const char* suit : {"S", "H", "D", "C"})
    for (const char* rank : {"A", "K", "Q", "J", "10", "9", "8", "7", "6", "5", "4", "3", "2"})
      text += std::string(rank) + suit + " ";
  return text;
}

class PokerGameTest : public PokerTableTest {
 protected:
  PokerTableHooks& Hooks() { return m_poGame->GetHooks(); }
  // Seats the user and count - 1 opponents, 5,000 each.
  void SeatPlayers(int count) {
    Hooks().playerCount = count;
    m_poGame->SeatPlayers(count);
    m_poGame->ResetBankrolls();
  }
  // Runs the deal; the seat that pays each ante and the card each seat gets,
  // in order.
  void Deal(std::vector<int>* antes = nullptr, std::vector<int>* cards = nullptr) {
    int state = 0;
    for (int guard = 0; guard < 500; ++guard) {
      // The seat is noted before the step runs, because the step may move the turn on. State 4
      // takes an ante and state 6 deals one card.
      const int seat = m_poGame->GetCurrentPlayer();
      if (state == 4 && antes) antes->push_back(seat);
      if (state == 6 && cards) cards->push_back(seat);
      const PokerStep step = m_poGame->DealStep(state);
      if (step.end) return;
      state = step.next;
    }
    // FAIL returns from the function it stands in and so needs one that returns void; that is why
    // the two lists come back through pointers.
    FAIL() << "the deal did not end";
  }
  std::vector<uint8_t> HandOf(int seat) {
    std::vector<uint8_t> codes;
    for (const PokerCard* card : Seat(seat).GetCards()) codes.push_back(card->GetSuitAndRank());
    return codes;
  }
};

// Both seats get the same bankroll, so the average is that number. The cases sit on the edges:
// 6,000 is still level 1 and 6,001 is level 2, 10,000 is still level 3 and 10,001 is level 4.
TEST_F(PokerGameTest, TheStakesFollowTheAverageBankrollAndOnlyARiseIsAnnounced) {
  SeatPlayers(2);
  struct Case {
    int32_t average;
    int level;
    bool message;
  };
  // From level 1 each time: a rise is announced, staying put is not.
  for (const Case& c : {Case{6000, 1, false}, Case{6001, 2, true}, Case{10000, 3, true}, Case{10001, 4, true}}) {
    // The level is put back before each case, because a message depends on the level the table
    // comes from and not only on the one it reaches.
    m_poGame->SetMultiplier(1);
    Hooks().messages.clear();
    Seat(0).SetBankroll(c.average);
    Seat(1).SetBankroll(c.average);
    m_poGame->AdjustLimits();
    EXPECT_EQ(m_poGame->GetMultiplier(), c.level) << c.average;
    EXPECT_EQ(Hooks().messages.size(), c.message ? 1u : 0u) << c.average;
  }
  // A fall lowers the stakes without a word.
  Hooks().messages.clear();
  // The table stands at level 4 after the last case, so 7,000 is a fall to level 2.
  Seat(0).SetBankroll(7000);
  Seat(1).SetBankroll(7000);
  m_poGame->AdjustLimits();
  EXPECT_EQ(m_poGame->GetMultiplier(), 2);
  EXPECT_TRUE(Hooks().messages.empty());
  // A player without chips does not pull the average down.
  Seat(1).SetBankroll(0);
  // Counted over both seats the average would be 6,000 and the level 1; only the seat with chips
  // counts, so it is 12,000 and level 4.
  Seat(0).SetBankroll(12000);
  m_poGame->AdjustLimits();
  EXPECT_EQ(m_poGame->GetMultiplier(), 4);
}

TEST_F(PokerGameTest, EveryLevelsMaximumBeforeTheDrawIsTenMinimumsAndHalfTheLaterMaximum) {
  // One row per level: the ante, the minimum bet, the maximum before the draw and the maximum
  // after it.
  const int expected[4][4] = {{100, 50, 500, 1000}, {200, 100, 1000, 2000}, {300, 200, 2000, 4000},
                              {500, 500, 5000, 10000}};
  for (int level = 1; level <= 4; ++level) {
    m_poGame->SetMultiplier(level);
    EXPECT_EQ(m_poGame->GetAnte(), expected[level - 1][0]);
    EXPECT_EQ(m_poGame->GetMinimumBet(), expected[level - 1][1]);
    EXPECT_EQ(m_poGame->GetMaximumBetBeforeDraw(), expected[level - 1][2]);
    EXPECT_EQ(m_poGame->GetMaximumBetAfterDraw(), expected[level - 1][3]);
  }
}

TEST_F(PokerGameTest, TheCardAfterTheDeckIsTheFirstOfTheShuffledDiscardPile) {
  SeatPlayers(2);
  PokerPlayer& user = Seat(0);
  // The user has been dealt five cards and throws three away.
  m_poGame->ShuffleForDeal(false);
  for (int i = 0; i < 5; ++i) m_poGame->DealCard(&user, nullptr);
  // PostAction carries no seat for a discard; it applies to the current player, so the turn has to
  // be set first.
  m_poGame->SetCurrentPlayer(0);
  const char discard[5] = {1, 1, 1, 0, 0};
  m_poGame->PostAction(2, discard);
  ASSERT_EQ(m_poGame->GetDiscardPile().size(), 3u);
  // The deck runs out with the 52nd card, and the pile is shuffled then.
  m_poGame->SetDealPosition(51);
  m_poGame->DealCard(&user, nullptr);
  // A hand holds its newest card at the front, so front() is the card just dealt and back() the
  // first one of the deal.
  EXPECT_EQ(user.GetCards().front(), m_poGame->GetDeckCard(51));
  EXPECT_EQ(m_poGame->GetShuffledPileSize(), 3);
  // Read only after the 52nd card has been dealt: that deal shuffles the pile, and a pointer taken
  // earlier could name a card that has since moved to another place.
  const PokerCard* first = m_poGame->GetDiscardPile()[0];
  m_poGame->DealCard(&user, nullptr);
  EXPECT_EQ(user.GetCards().front(), first);
  // A card dealt from the pile stays in it; the counter marks it used.
  EXPECT_EQ(m_poGame->GetDiscardPile().size(), 3u);
  EXPECT_EQ(m_poGame->GetDiscardPileCounter(), 1);
}

TEST_F(PokerGameTest, ADiscardRecordNamesTheCardsInTheOrderTheyWereDealt) {
  SeatPlayers(2);
  PokerPlayer& user = Seat(0);
  m_poGame->ShuffleForDeal(false);
  for (int i = 0; i < 5; ++i) m_poGame->DealCard(&user, nullptr);
  const PokerCard* dealt[5];
  // A freshly shuffled deck is dealt from position 0, so its first five cards are the user's hand
  // in dealing order, while the hand itself lists them newest first.
  for (int i = 0; i < 5; ++i) dealt[i] = m_poGame->GetDeckCard(i);
  m_poGame->SetCurrentPlayer(0);
  const int cues = Hooks().handScriptCues;
  // Entries 0 and 4 name the first and the fifth card dealt. Read against the hand's own order
  // they would pick the same two cards but put them on the pile the other way round.
  const char discard[5] = {1, 0, 0, 0, 1};
  m_poGame->PostAction(2, discard);
  EXPECT_EQ(user.nCardsDrawn, 2);
  ASSERT_EQ(m_poGame->GetDiscardPile().size(), 2u);
  EXPECT_EQ(m_poGame->GetDiscardPile()[0], dealt[0]);
  EXPECT_EQ(m_poGame->GetDiscardPile()[1], dealt[4]);
  EXPECT_EQ(user.GetCards().size(), 3u);
  // Posting an action also cues the hand script, exactly once, so that it can go on with what was
  // posted.
  EXPECT_EQ(Hooks().handScriptCues, cues + 1);
  // A bet goes onto the player for the hand script.
  m_poGame->PostBetAction(1, 250, 2);
  EXPECT_EQ(user.lPendingActionChips, 250);
  EXPECT_EQ(user.ucPendingAction, 2);
}

TEST_F(PokerGameTest, TheDiscardShuffleIsUniformAndKeepsTheCardsDealtAgain) {
  // Six cards in the pile, two already dealt again: the other four take
  // every order equally often, the last place too.
  m_poRandom->SetDefault(-1);
  // The cards are all alike, so orders are told apart by address. The vector has its full size
  // before the addresses are taken, which keeps them valid.
  std::vector<PokerCard> cards(6);
  std::vector<PokerCard*> start;
  for (PokerCard& card : cards) start.push_back(&card);
  std::map<std::vector<PokerCard*>, int> counts;
  constexpr int kRuns = 24000;
  for (int run = 0; run < kRuns; ++run) {
    std::vector<PokerCard*> pile = start;
    PokerGame::ShuffleUndealt(pile, 2);
    ASSERT_EQ(pile[0], start[0]);
    ASSERT_EQ(pile[1], start[1]);
    ++counts[pile];
  }
  // Four free cards have 4! = 24 orders. An order that never came up would have no entry and add
  // nothing to the sum below, so the number of orders is checked first.
  ASSERT_EQ(counts.size(), 24u);
  const double expected = kRuns / 24.0;
  double chi = 0;
  // Each order is expected 24000 / 24 = 1,000 times; one seen 1,030 times adds 30 * 30 / 1000 =
  // 0.9.
  for (const auto& [order, n] : counts) chi += (n - expected) * (n - expected) / expected;
  // 23 degrees of freedom: the 0.1% point is 49.7.
  EXPECT_LT(chi, 49.7);
}

TEST_F(PokerGameTest, TheFiftyFirstChipPileIsNotShownButThePotCountsIt) {
  SeatPlayers(2);
  m_poGame->thePot.Init(2);
  m_poGame->thePot.StartAnteRound(100, 0);
  // These calls only place chips on the table; nothing is paid into the pot by them.
  for (int i = 0; i < 51; ++i) m_poGame->ShowPotWithChips(30);
  EXPECT_EQ(m_poGame->GetChipPileCount(), PokerGame::MAX_CHIP_PILES);
  m_poGame->thePot.PayAnte();
  m_poGame->ShowPotWithChips(100);
  // The amount comes from the pot, not from the chips shown: one ante of 100 was paid, while the
  // chips passed in add up to 51 * 30 + 100 = 1,630.
  EXPECT_EQ(m_poGame->GetPotText()->GetText(), "$100");
  EXPECT_TRUE(m_poGame->GetPotPanel()->IsShown());
  for (int i = 0; i < PokerGame::MAX_CHIP_PILES; ++i) {
    const PokerPicture* pile = m_poGame->GetChipPile(i);
    // Every pile still has the picture for 30, so the 100 that came when the table was full
    // replaced none of them.
    EXPECT_EQ(pile->GetView(), 31028);
    EXPECT_GE(pile->GetX(), 355);
    // The right edge is checked with the picture's width added, so that a whole pile, not just its
    // corner, lies inside the area.
    EXPECT_LE(pile->GetX() + pile->GetWidth(), 439);
    EXPECT_GE(pile->GetY(), 253);
  }
  m_poGame->HidePot();
  EXPECT_EQ(m_poGame->GetChipPileCount(), 0);
  EXPECT_FALSE(m_poGame->GetChipPile(0)->IsShown());
}

TEST_F(PokerGameTest, StandingsAndWhoIsWellAhead) {
  SeatPlayers(6);
  for (int seat = 0; seat < 6; ++seat) Seat(seat).SetBankroll(0);
  Seat(1).SetPlayerType(PokerPlayer::EMPTYSEAT);
  Seat(3).SetPlayerType(PokerPlayer::EMPTYSEAT);
  Seat(4).SetPlayerType(PokerPlayer::EMPTYSEAT);
  Seat(0).SetBankroll(7000);
  Seat(2).SetBankroll(5000);
  Seat(5).SetBankroll(5000);
  int16_t order[8];
  m_poGame->GetStandings(order);
  // Seats 2 and 5 are level at 5,000 and stay in seat order. Empty seats are left out, and the
  // rest of the eight places is filled with -1.
  EXPECT_EQ(std::vector<int16_t>(order, order + 8), (std::vector<int16_t>{0, 2, 5, -1, -1, -1, -1, -1}));

  Seat(0).SetBankroll(9000);
  Seat(2).SetBankroll(6000);
  Seat(5).SetBankroll(3000);
  // The lead is measured against the best opponent: 9,000 to 6,000 is enough, 9,000 to 6,800 is
  // not.
  EXPECT_TRUE(m_poGame->IsWellAhead(&Seat(0)));
  Seat(2).SetBankroll(6800);
  EXPECT_FALSE(m_poGame->IsWellAhead(&Seat(0)));
}

TEST_F(PokerGameTest, TheGameEndsWhenTheUserIsBrokeNobodyElseHasMoneyOrTheHandsAreUp) {
  SeatPlayers(3);
  bool won = true;
  // Starts as true so that the first check proves the call writes the answer. With everyone at 0
  // both endings apply, and the user's being broke decides: the game is lost.
  Seat(0).SetBankroll(0);
  Seat(1).SetBankroll(0);
  Seat(2).SetBankroll(0);
  EXPECT_TRUE(m_poGame->IsGameOver(nullptr, &won));
  EXPECT_FALSE(won);

  Seat(0).SetBankroll(15000);
  EXPECT_TRUE(m_poGame->IsGameOver(nullptr, &won));
  EXPECT_TRUE(won);

  Seat(0).SetBankroll(7000);
  Seat(1).SetBankroll(7000);
  Seat(2).SetBankroll(1000);
  Hooks().winOption = POKER_25HANDS;
  m_poGame->SetHandCount(24);
  // One hand short of the limit and with money in every seat, no reason to end the game applies
  // yet.
  EXPECT_FALSE(m_poGame->IsGameOver(nullptr, &won));
  m_poGame->SetHandCount(25);
  EXPECT_TRUE(m_poGame->IsGameOver(nullptr, &won));
  EXPECT_TRUE(won) << "a tie with the best opponent is a win";
  // A single chip more for the best opponent turns the tie into a loss.
  Seat(1).SetBankroll(7001);
  EXPECT_TRUE(m_poGame->IsGameOver(nullptr, &won));
  EXPECT_FALSE(won);
  // A restored count past the limit still ends the game.
  m_poGame->SetHandCount(30);
  // Both results may be left out by passing null; the return value alone then tells whether the
  // game is over.
  EXPECT_TRUE(m_poGame->IsGameOver(nullptr, nullptr));
  Hooks().winOption = POKER_50HANDS;
  m_poGame->SetHandCount(25);
  EXPECT_FALSE(m_poGame->IsGameOver(nullptr, &won));
  m_poGame->SetHandCount(50);
  EXPECT_TRUE(m_poGame->IsGameOver(nullptr, &won));
  // A bankroll below nothing (never in play) is broke too.
  Hooks().winOption = POKER_WINITALL;
  Seat(0).SetBankroll(-5);
  EXPECT_TRUE(m_poGame->IsGameOver(nullptr, &won));
  EXPECT_FALSE(won);

  // The statistics: a lost game with 3,000 left.
  Seat(0).SetBankroll(3000);
  Seat(1).SetBankroll(9000);
  m_poGame->SetHandCount(50);
  Hooks().winOption = POKER_50HANDS;
  // IsGameOver only answers, whereas CheckGameOver also books the result: after all the calls
  // above one game is counted. The net money is what is left less the starting 5,000, so 3,000
  // gives -2,000.
  EXPECT_TRUE(m_poGame->CheckGameOver());
  EXPECT_EQ(Hooks().gamesPlayed, 1);
  EXPECT_EQ(Hooks().gamesWon, 0);
  EXPECT_EQ(Hooks().totalNetMoney, -2000);
}

TEST_F(PokerGameTest, HandRewardsGoToTheUserByCategory) {
  const size_t mark = Mark();
  // A full house, a pair and an ace-high straight flush give rewards 161, 164 and 156 in that
  // order. The call for seat 1 adds nothing, because only the user is rewarded.
  m_poGame->AwardReward(0, 0, Value("2H 2S 2D 9C 9S"));
  m_poGame->AwardReward(0, 0, Value("2H 2S 5D 9C KS"));
  m_poGame->AwardReward(0, 0, Value("TH JH QH KH AH"));
  m_poGame->AwardReward(1, 0, PokerHandValue());
  EXPECT_EQ(Hooks().rewards, (std::vector<int>{161, 164, 156}));
  EXPECT_FALSE(AssertedSince(mark));
  // The same hand with 3 as the second argument asserts and gives no reward, so the list keeps its
  // three entries.
  m_poGame->AwardReward(0, 3, Value("2H 2S 2D 9C 9S"));
  EXPECT_TRUE(AssertedSince(mark));
  EXPECT_EQ(Hooks().rewards.size(), 3u);
}

TEST_F(PokerGameTest, ThreePlayersAnteAndAreDealtFromTheSeatAfterTheDealer) {
  SeatPlayers(3);
  // The deal first moves the dealer on, from 1 to 2. The seat after him is found by skipping the
  // empty seats 3 to 7, which brings the turn round to seat 0.
  m_poGame->SetDealer(1);
  std::vector<int> antes, cards;
  Deal(&antes, &cards);
  EXPECT_EQ(m_poGame->GetDealer(), 2);
  EXPECT_EQ(antes, (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(cards.size(), 15u);
  // Cards go round the table one at a time, not five to a player, so card i belongs to seat i % 3.
  for (size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(cards[i], static_cast<int>(i % 3)) << i;
  for (int seat = 0; seat < 3; ++seat) {
    EXPECT_EQ(Seat(seat).GetCards().size(), 5u);
    EXPECT_EQ(Seat(seat).GetBankroll(), 4900);
  }
  EXPECT_EQ(m_poGame->thePot.GetTotal(), 300);
  EXPECT_EQ(m_poGame->GetHandState().playersDealt, 3);
  EXPECT_FALSE(m_poGame->GetHandState().noMoreBetting);
  // Fifteen distinct cards, the deck's first fifteen.
  std::set<const PokerCard*> dealt;
  for (int seat = 0; seat < 3; ++seat)
    for (const PokerCard* card : Seat(seat).GetCards()) dealt.insert(card);
  // The set merges repeated pointers, so 15 entries mean that no card was dealt twice.
  EXPECT_EQ(dealt.size(), 15u);
  EXPECT_EQ(m_poGame->GetDealPosition(), 15);
}

TEST_F(PokerGameTest, AShortAnteGoesAllInAndTheOtherAnteComesBackPartly) {
  SeatPlayers(2);
  Seat(1).SetBankroll(60);
  m_poGame->SetDealer(0);
  Deal();
  EXPECT_EQ(Seat(1).GetPlayerStatus(), PokerPlayer::ALLIN);
  EXPECT_EQ(Seat(1).GetBankroll(), 0);
  EXPECT_EQ(Seat(1).GetActionLine1()->GetText().empty(), false);
  EXPECT_TRUE(m_poGame->GetHandState().noMoreBetting);
  // The user's 100 is matched only by 60: 40 come back.
  EXPECT_EQ(Seat(0).GetBankroll(), 4940);
  EXPECT_EQ(Seat(1).GetCards().size(), 5u);
}

TEST_F(PokerGameTest, TheUserWhoSitsOutGetsNoCardsAndNoPotPosition) {
  SeatPlayers(3);
  Seat(0).SetPlayerStatus(PokerPlayer::NOTPLAYING);
  Deal();
  EXPECT_TRUE(Seat(0).GetCards().empty());
  EXPECT_EQ(Seat(0).GetPotPosition(), -1);
  EXPECT_EQ(Seat(0).GetBankroll(), 5000);
  EXPECT_EQ(Seat(1).GetCards().size(), 5u);
  EXPECT_EQ(Seat(2).GetCards().size(), 5u);
  // Pot positions number only the players in the hand, without gaps, so with the user out seat 1
  // is position 0 and seat 2 is position 1.
  EXPECT_EQ(Seat(1).GetPotPosition(), 0);
  EXPECT_EQ(Seat(2).GetPotPosition(), 1);
  // With one player left nothing is dealt at all.
  Seat(2).SetBankroll(0);
  Deal();
  // Seat 1 held five cards from the deal before; the new deal takes them away even though it gives
  // out none.
  EXPECT_TRUE(Seat(1).GetCards().empty());
  EXPECT_EQ(m_poGame->GetHandState().playersDealt, 1);
}

TEST_F(PokerGameTest, TheDebugKeysRepeatADealAndTheLogGivesTheKeyBack) {
  SeatPlayers(4);
  Hooks().settings["PokerDeck"] = OrderedDeckText();
  Hooks().settings["PokerDealer"] = "3";
  m_poRandom->SetDefault(-1);
  const size_t mark = Mark();
  Deal();
  std::vector<std::vector<uint8_t>> first;
  for (int seat = 0; seat < 4; ++seat) first.push_back(HandOf(seat));
  // Dealer 3: seat 0 is served first and gets the ace of spades.
  EXPECT_EQ(m_poGame->GetDealer(), 3);
  // back() is the first card dealt, and a card's code is the sum of its suit and rank codes.
  EXPECT_EQ(Seat(0).GetCards().back()->GetSuitAndRank(), SpadesSuit.ucSuit + AceRank.ucRank);
  Deal();
  // The dealer stays at 3 for the second deal instead of moving on; otherwise the same deck would
  // be served to other seats.
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(HandOf(seat), first[static_cast<size_t>(seat)]) << seat;
  const std::string log = host::Headless().DebugText().substr(mark);
  // The log writes the deck in the form the key is read in, so a line copied from it into the
  // settings deals the same hand again.
  EXPECT_NE(log.find("PokerDeck=" + OrderedDeckText() + "\n"), std::string::npos) << log.substr(0, 400);
  EXPECT_NE(log.find("PokerDealer=3\n"), std::string::npos);
  EXPECT_FALSE(TableAssertedSince(mark)) << log.substr(0, 400);
}

TEST_F(PokerGameTest, UnsoundDebugKeysAreIgnoredWithALogLine) {
  SeatPlayers(3);
  m_poGame->ShuffleForDeal(false);
  std::vector<uint8_t> before;
  for (int i = 0; i < 52; ++i) before.push_back(m_poGame->GetDeckCard(i)->GetSuitAndRank());
  const std::string full = OrderedDeckText();
  std::string forty;
  // Copies the first 40 cards, each with its trailing space, to make a deck that is well formed
  // but too short.
  for (size_t at = 0, n = 0; n < 40; ++n) {
    const size_t end = full.find(' ', at);
    forty += full.substr(at, end - at + 1);
    at = end + 1;
  }
  // Here the count of 52 is right, but the three of clubs is replaced by a second ace of spades,
  // so only a check for repeated cards can refuse it.
  const std::string repeated = full.substr(0, full.rfind("3C")) + "AS 2C ";
  for (const std::string& deck : {forty, repeated}) {
    Hooks().settings["PokerDeck"] = deck;
    // Seats run from 0 to 7, so 12 is refused, and the dealer set just below has to stay.
    Hooks().settings["PokerDealer"] = "12";
    m_poGame->SetDealer(1);
    const size_t mark = Mark();
    m_poGame->ShuffleForDeal(false);
    const std::string log = host::Headless().DebugText().substr(mark);
    EXPECT_NE(log.find("PokerDeck ignored"), std::string::npos) << log.substr(0, 300);
    EXPECT_NE(log.find("PokerDealer=12 ignored"), std::string::npos);
    EXPECT_EQ(m_poGame->GetDealer(), 1);
    std::vector<uint8_t> after;
    for (int i = 0; i < 52; ++i) after.push_back(m_poGame->GetDeckCard(i)->GetSuitAndRank());
    // The deck must be left exactly as it was; a key applied up to its first bad card would show
    // here.
    EXPECT_EQ(after, before);
  }
  // -1 is the table's corner.
  Hooks().settings["PokerDealer"] = "-1";
  // The deck key is removed so that the dealer key is tried alone. With the dealer at -1 the first
  // seat served is 0.
  Hooks().settings.erase("PokerDeck");
  m_poGame->ShuffleForDeal(false);
  EXPECT_EQ(m_poGame->GetDealer(), -1);
  EXPECT_EQ(m_poGame->GetDealX(), 60);
  EXPECT_EQ(m_poGame->GetDealY(), -40);
  EXPECT_EQ(m_poGame->GetCurrentPlayer(), 0);
}

TEST_F(PokerGameTest, SeatsWrapRoundTheTableOfEight) {
  EXPECT_EQ(PokerGame::NextSeat(-1), 0);
  EXPECT_EQ(PokerGame::NextSeat(6), 7);
  EXPECT_EQ(PokerGame::NextSeat(7), 0);
  // A seat past the table wraps as well: (9 + 1) % 8 = 2.
  EXPECT_EQ(PokerGame::NextSeat(9), 2);
}

}  // namespace
