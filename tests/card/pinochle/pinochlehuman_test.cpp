// The person's decisions as the dialogs hand them to the game: a bid or a
// pass, the trump suit, and the meld box's Add, Done, OK and two-hand Done
// with the box's title and the review's raised cards.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/card/pinochle/pinochletesting.h"

namespace {

// Blanks separate the words, so empty text gives an empty list. Repeats are kept: "JD JD QS QS"
// gives four entries, which Raise needs in order to raise both copies of each card.
std::vector<std::string> Split(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

class PinochleHumanTest : public PinochleTest {
 protected:
  // Start with every card back in the pack, unmelded and lowered.
  void Start(int type, int trump = HEARTS) {
    // This Start hides the base class's one, so the call names the base. An unqualified call here
    // would recurse without end.
    PinochleTest::Start(type, trump);
    for (int i = 0; i < game.deck->Size(); ++i) {
      PinochleCard* card = game.deck->At(i);
      // A card's owner and the hand's list are two sides of one link. Both are cleared, here and
      // in the last loop, or a card could count as held by a seat whose hand no longer lists it.
      card->owner = nullptr;
      card->ClearMeld();
      card->SetHighlighted(false);
    }
    // Four seats are emptied whatever the type, the two-hand game included, so this relies on all
    // four player objects existing.
    for (int s = 0; s < 4; ++s) game.players[s]->hand->Clear();
  }
  // The person's turn in the auction, nobody having bid yet.
  void StartAuction(int type) {
    Start(type);
    game.highBid = static_cast<int16_t>(game.GetOpeningHighBid());
    // The high bid holds a figure before anybody has bid, so it cannot show whether a bid was
    // made. The -1 here is what says so.
    game.bidWinner = -1;
    game.currentPlayer = 0;
    // The dialog opens here on an empty hand. Tests may give the person cards afterwards, because
    // the marriage rule of the double pack is checked when the bid is made, not when the dialog
    // opens.
    game.BidTurn(false);
  }
  // The person opens the meld box with the hand of the text, trump hearts.
  void StartMelding(int type, const char* hand) {
    Start(type, HEARTS);
    Give(0, hand);
    game.trumpChosen = true;
    game.currentPlayer = 0;
    game.MeldTurn(false);
  }
  // Raises one physical card for each word. Copies are counted within one call, so a second call
  // starts again from the first copy of a card, even if an earlier call raised that one.
  void Raise(const std::vector<std::string>& cards) {
    for (size_t i = 0; i < cards.size(); ++i) {
      int occurrence = 0;
      // Counts the earlier mentions of the same card, each true comparison adding 1. For "JD JD QS
      // QS" the occurrences are 0, 1, 0, 1; without this the same jack would be raised twice and
      // its twin left down.
      for (size_t j = 0; j < i; ++j) occurrence += cards[j] == cards[i];
      PinochleCard* card = Card(0, cards[i].c_str(), occurrence);
      // A failed assertion leaves Raise alone, not the test that called it, which goes on with the
      // cards raised so far.
      ASSERT_NE(card, nullptr) << cards[i];
      card->SetHighlighted(true);
    }
  }
  // The codes come back in the order of the hand, not in the order the cards were raised, so
  // callers sort both sides before comparing more than emptiness.
  std::vector<std::string> Raised(int seat) {
    std::vector<std::string> raised;
    for (const PinochleCard* c : game.players[seat]->hand->Cards())
      if (c->highlighted) {
        char code[8];
        FormatCardCode(code, c->rank, c->suit, false);
        raised.push_back(code);
      }
    return raised;
  }
  // The result is -1 both when nothing was sent and when the last move is of another kind. That
  // keeps "no bid" apart from 0, which is what a pass sends.
  int BidSent() const {
    return hooks.moves.empty() || hooks.moves.back().type != GMPI_BID ? -1 : hooks.moves.back().value;
  }
};

// --- Bidding ---------------------------------------------------------------

TEST_F(PinochleHumanTest, TheFirstBidOffersTheOpeningBidAndIsAccepted) {
  struct Case {
    int type, offered;
  } const cases[] = {{PGT_TEAMAUCTION, 100}, {PGT_DOUBLEPACK, 500}};
  for (const Case& c : cases) {
    // The hooks live through both cases, so moves from the first would otherwise still be there
    // for BidSent to find.
    hooks.moves.clear();
    StartAuction(c.type);
    // The double pack takes a bid only from a hand with a marriage, so the second case needs this
    // pair. The first would be accepted without it.
    Give(0, "KH QH");
    EXPECT_TRUE(hooks.biddingShown);
    EXPECT_EQ(game.GetBidMinimum(), c.offered);
    EXPECT_EQ(game.players[0]->bid, c.offered) << "the spin box starts at the lowest legal bid";
    EXPECT_EQ(game.GetBidInfoText(), "") << "nobody has bid";
    EXPECT_TRUE(game.HumanBid(c.offered));
    EXPECT_EQ(BidSent(), c.offered);
    EXPECT_FALSE(hooks.biddingShown) << "hidden until the next turn";
    EXPECT_EQ(game.highBid, c.offered);
    EXPECT_EQ(game.bidWinner, 0);
    hooks.messages.clear();
  }
}

TEST_F(PinochleHumanTest, ABidNotAboveTheHighBidIsRefusedAndTheDialogStays) {
  StartAuction(PGT_TEAMAUCTION);
  game.highBid = 250;
  game.bidWinner = 1;
  // The equal bid and the lower one are both refused: a bid must be strictly above the high bid.
  for (int bid : {250, 240}) {
    hooks.moves.clear();
    EXPECT_FALSE(game.HumanBid(bid));
    EXPECT_TRUE(hooks.moves.empty()) << "nothing is sent";
    EXPECT_TRUE(hooks.biddingShown);
    EXPECT_EQ(hooks.messages.back(), "SID_PINOCHLE_MUSTBIDHIGHER");
    EXPECT_EQ(game.highBid, 250);
    EXPECT_EQ(game.players[0]->bid, bid) << "the spin box's value is kept";
  }
  // Two refusals in a row leave the turn open, so a higher bid still goes through on the same
  // dialog.
  EXPECT_TRUE(game.HumanBid(260));
  EXPECT_EQ(BidSent(), 260);
}

TEST_F(PinochleHumanTest, WithoutAMarriageTheDoublePackRefusesEveryBidButPassWorks) {
  StartAuction(PGT_DOUBLEPACK);
  // Kings and queens are present but never in one suit: hearts and diamonds have just a king,
  // spades and clubs just a queen.
  Give(0, "KH QS KD QC AS AS 10H");
  // 500 is the opening bid and 750 is well above it, so the amount cannot be the cause of the
  // refusal.
  for (int bid : {500, 750}) {
    EXPECT_FALSE(game.HumanBid(bid));
    EXPECT_EQ(hooks.messages.back(), "SID_PINOCHLE_MUSTHAVEMARRIAGETOBID");
  }
  EXPECT_TRUE(hooks.moves.empty());
  game.HumanPass();
  EXPECT_EQ(BidSent(), 0) << "a pass sends 0";
  EXPECT_EQ(game.players[0]->bid, game.highBid) << "the passer's bid is the high bid";
  EXPECT_TRUE(game.players[0]->passed);
  EXPECT_FALSE(hooks.biddingShown);
}

TEST_F(PinochleHumanTest, TheHighBidLineNamesItsHoldersSide) {
  struct Case {
    int type, holder;
    const char* line;
  } const cases[] = {
      {PGT_TEAMAUCTION, 2, "SID_PINOCHLE_PARTNERSBID_FORMAT"},
      {PGT_TEAMAUCTION, 1, "SID_PINOCHLE_OPPONENTSSBID_FORMAT"},
      {PGT_TEAMAUCTION, 3, "SID_PINOCHLE_OPPONENTSSBID_FORMAT"},
      {PGT_DOUBLEPACK, 2, "SID_PINOCHLE_PARTNERSBID_FORMAT"},
  };
  for (const Case& c : cases) {
    StartAuction(c.type);
    game.highBid = 300;
    game.bidWinner = static_cast<int16_t>(c.holder);
    // The test hooks return a string's key as its text. The comparison therefore shows which line
    // was chosen, not its wording or figures.
    EXPECT_EQ(game.GetBidInfoText(), c.line) << "holder " << c.holder;
  }
}

TEST_F(PinochleHumanTest, OpeningTheDialogClearsThePersonsBidAndPassFlags) {
  StartAuction(PGT_TEAMAUCTION);
  // Both flags are set first, so that finding them false afterwards shows that opening the dialog
  // cleared them.
  game.players[0]->hasBid = game.players[0]->passed = true;
  game.bidWinner = 1;
  game.players[0]->bid = 260;
  game.OpenHumanBidding();
  EXPECT_FALSE(game.players[0]->hasBid);
  EXPECT_FALSE(game.players[0]->passed);
  EXPECT_EQ(game.GetBidMinimum(), 260) << "once somebody bid, the person's own bid";
}

// --- Trump -----------------------------------------------------------------

TEST_F(PinochleHumanTest, TheTrumpSuitIsSentOnceItIsAllowed) {
  // Start makes hearts trump by default, so spades found in trumpSuit after the refused click can
  // only have come from that click.
  Start(PGT_DOUBLEPACK);
  Give(0, "KH QH KS JS");
  game.bidWinner = 0;
  game.ChooseTrump();
  EXPECT_TRUE(hooks.trumpShown);
  EXPECT_EQ(hooks.trumpPrompt, game.prompt);
  // Spades without its queen: refused, the dialog stays, trump remembers the click.
  EXPECT_FALSE(game.HumanChooseTrump(SPADES));
  EXPECT_EQ(hooks.messages.back(), "SID_PINOCHLE_MARRIAGEREQUIRED2");
  EXPECT_TRUE(hooks.trumpShown);
  EXPECT_TRUE(hooks.moves.empty());
  EXPECT_EQ(game.trumpSuit, SPADES);
  EXPECT_TRUE(game.HumanChooseTrump(HEARTS));
  EXPECT_FALSE(hooks.trumpShown);
  // Two suits were clicked but one move went out, so the refused click sent nothing even though it
  // changed trumpSuit.
  ASSERT_EQ(hooks.moves.size(), 1u);
  EXPECT_EQ(hooks.moves[0].type, GMPI_CHOOSETRUMP);
  EXPECT_EQ(hooks.moves[0].values[0], HEARTS);
  EXPECT_TRUE(game.trumpChosen);

  // Outside the double pack any suit goes.
  Start(PGT_TEAMAUCTION);
  // A lone nine of clubs holds neither a marriage nor a diamond, yet naming diamonds is accepted.
  Give(0, "9C");
  game.bidWinner = 0;
  EXPECT_TRUE(game.HumanChooseTrump(DIAMONDS));
  EXPECT_EQ(game.trumpSuit, DIAMONDS);
}

// --- The meld box ----------------------------------------------------------

TEST_F(PinochleHumanTest, AddWithNothingRaisedIsABadMeldAndChangesNothing) {
  // The hand does hold a royal marriage. A result of 0 therefore shows that Add judges the raised
  // cards and does not look for melds on the person's behalf.
  StartMelding(PGT_TEAMAUCTION, "KH QH 9S 10C AD JC");
  EXPECT_TRUE(hooks.meldBoxShown);
  EXPECT_TRUE(game.CanFinishMelding());
  EXPECT_EQ(game.AddSelection(), 0);
  EXPECT_EQ(hooks.messages.back(), "SID_PINOCHLE_BADMELD");
  EXPECT_EQ(game.players[0]->iMeldsInList, 0);
  EXPECT_EQ(game.players[0]->meldPoints, 0);
  EXPECT_EQ(game.meldTitle, "SID_PINOCHLE_YOURMELD");
  EXPECT_TRUE(hooks.moves.empty());
}

// Each press of Add makes one meld group whose cards are exactly the raised
// ones: two kinds raised together make none, one after the other two.
TEST_F(PinochleHumanTest, TwoKindsNeedTwoPressesAndTheTitleFollows) {
  StartMelding(PGT_TEAMAUCTION, "KH QH QS JD 9S 10C");
  Raise({"KH", "QH", "QS", "JD"});
  EXPECT_FALSE(game.CanFinishMelding()) << "Done waits while a card is raised";
  EXPECT_EQ(game.AddSelection(), 0);
  EXPECT_EQ(hooks.messages.back(), "SID_PINOCHLE_BADMELD");
  EXPECT_TRUE(Raised(0).empty()) << "Add lowers the cards";
  EXPECT_TRUE(game.CanFinishMelding());
  // The refused Add lowered all four cards, so the pair has to be raised again before it can be
  // melded alone.
  Raise({"KH", "QH"});
  EXPECT_EQ(game.AddSelection(), 40) << "the royal marriage";
  EXPECT_EQ(game.meldTitle, "SID_PINOCHLE_YOURMELD_FORMAT");
  EXPECT_EQ(game.players[0]->meldPoints, 40);
  Raise({"QS", "JD"});
  EXPECT_EQ(game.AddSelection(), 40) << "the pinochle";
  // Points add up over the presses, 40 for the marriage and 40 for the pinochle, and each press
  // takes a row of its own in the list.
  EXPECT_EQ(game.players[0]->meldPoints, 80);
  EXPECT_EQ(game.players[0]->iMeldsInList, 2);
  EXPECT_TRUE(hooks.moves.empty()) << "nothing is sent before Done";
}

TEST_F(PinochleHumanTest, AfterDoneOkWaitsForEverySeatThenClosesAndChecksTheRewards) {
  StartMelding(PGT_TEAMAUCTION, "KH QH 9S 10C");
  Give(1, "KS QS");
  Raise({"KH", "QH"});
  game.AddSelection();
  game.FinishMelding();
  EXPECT_EQ(game.meldMode, 2);
  EXPECT_TRUE(game.players[0]->didMeld);
  ASSERT_FALSE(hooks.moves.empty());
  EXPECT_EQ(hooks.moves.back().type, GMPI_MELD);
  EXPECT_EQ(hooks.moves.back().value, 40);
  EXPECT_FALSE(game.AllMelded()) << "OK stays disabled";
  EXPECT_FALSE(game.CanFinishMelding());
  // A seat that has not melded shows as still melding in review.
  game.UpdateMeldTitle(game.players[1].get());
  EXPECT_EQ(game.meldTitle, "SID_PINOCHLE_PLAYERMELD_STILLMELDING");
  // The other seats' flags are set by hand instead of letting them meld; AllMelded turns true once
  // all four seats have theirs.
  for (int s = 1; s < 4; ++s) game.players[s]->didMeld = true;
  EXPECT_TRUE(game.AllMelded());
  // Cleared so that the comparison below sees just the rewards given when the box is dismissed.
  hooks.rewards.clear();
  game.DismissMeldBox();
  EXPECT_EQ(game.meldMode, 0);
  EXPECT_FALSE(hooks.meldBoxShown);
  EXPECT_EQ(game.meldingPlayer, nullptr);
  EXPECT_EQ(hooks.rewards, std::vector<int>{136}) << "the royal marriage's reward";
}

TEST_F(PinochleHumanTest, TheTitleForEachSeatAndState) {
  StartMelding(PGT_TEAMAUCTION, "KH QH");
  PinochlePlayer* west = game.players[1].get();
  // In mode 2 a seat that has not melded reads as still melding. Once it has, its points decide: 0
  // gives the plain title, 40 or 60 the one with a figure. In mode 1 the flag does not matter:
  // West, not yet melded, gets the same title as with a finished meld of 0.
  struct Case {
    int seat, mode, points;
    bool melded;
    const char* title;
  } const cases[] = {
      {0, 1, 0, false, "SID_PINOCHLE_YOURMELD"},
      {0, 2, 0, false, "SID_PINOCHLE_YOURMELD_STILLMELDING"},
      {0, 2, 0, true, "SID_PINOCHLE_YOURMELD"},
      {0, 2, 60, true, "SID_PINOCHLE_YOURMELD_FORMAT"},
      {1, 2, 0, false, "SID_PINOCHLE_PLAYERMELD_STILLMELDING"},
      {1, 1, 0, false, "SID_PINOCHLE_MELD_FORMAT3"},
      {1, 2, 0, true, "SID_PINOCHLE_MELD_FORMAT3"},
      {1, 2, 40, true, "SID_PINOCHLE_PLAYERMELD_FORMAT"},
  };
  for (const Case& c : cases) {
    PinochlePlayer* p = c.seat == 0 ? game.players[0].get() : west;
    game.meldMode = c.mode;
    p->meldPoints = static_cast<int16_t>(c.points);
    p->didMeld = c.melded;
    game.UpdateMeldTitle(p);
    EXPECT_EQ(game.meldTitle, c.title) << "seat " << c.seat << " mode " << c.mode << " points " << c.points;
  }
}

TEST_F(PinochleHumanTest, InReviewARowRaisesExactlyItsCards) {
  struct Case {
    const char* hand;
    std::vector<std::string> melds;  // raised and added in turn
    int row;
    std::vector<std::string> raised;
  } const cases[] = {
      {"KH QH KS QS 10C", {"KS QS"}, 0, {"QS", "KS"}},
      // A doubled pinochle raises both copies.
      {"JD JD QS QS 10C", {"JD JD QS QS"}, 0, {"QS", "QS", "JD", "JD"}},
      {"AH AS AD AC 10C", {"AH AS AD AC"}, 0, {"AS", "AH", "AC", "AD"}},
      // The run and the royal marriage beside it: the marriage's own king and
      // queen, not the run's.
      {"AH 10H KH QH JH KH QH", {"AH 10H KH QH JH", "KH QH"}, 1, {"KH", "QH"}},
      {"AH 10H KH QH JH KH QH", {"AH 10H KH QH JH", "KH QH"}, 0, {"AH", "10H", "KH", "QH", "JH"}},
  };
  for (const Case& c : cases) {
    StartMelding(PGT_DOUBLEPACK, c.hand);
    for (const std::string& meld : c.melds) {
      Raise(Split(meld));
      ASSERT_GT(game.AddSelection(), 0) << meld;
    }
    // Review mode is set directly, without Done, so no move or change of turn comes between the
    // melds and the reading of the row.
    game.meldMode = 2;
    // Asking for the row's text is also what raises its cards; nothing else between the melds and
    // the reading of Raised touches the highlights.
    const std::string text = game.FormatMeldRow(game.players[0].get(), c.row);
    EXPECT_EQ(text, game.GetMeldRowText(game.players[0].get(), c.row));
    std::vector<std::string> raised = Raised(0), expected = c.raised;
    // The table lists cards in meld order and the hand has its own order, so both are sorted as
    // text. Duplicates stay, so a doubled pinochle must show each code twice.
    std::sort(raised.begin(), raised.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(raised, expected) << c.hand << " row " << c.row;
    // The melded cards keep their marks: the royal marriage's pair stays
    // apart from the run's.
    if (c.row == 1) {
      // Four of the seven cards are a king or queen of hearts. Matching on rank and suit alone
      // would raise all four; the meld marks bring it down to 2.
      int shown = 0;
      for (const PinochleCard* card : game.players[0]->hand->Cards()) shown += card->highlighted;
      EXPECT_EQ(shown, 2);
    }
  }
}

TEST_F(PinochleHumanTest, AListedMeldCardMissingFromTheHandIsPassedOver) {
  StartMelding(PGT_TEAMAUCTION, "AH AS AD AC 9C");
  Raise({"AH", "AS", "AD", "AC"});
  ASSERT_EQ(game.AddSelection(), 100);
  game.meldMode = 2;
  // The meld list still has its row of aces while the hand is down to three of them. The search
  // must step over the gap and go on to the other suits.
  game.players[0]->hand->RemoveCard(Card(0, "AS"));
  game.HighlightMeldCards(mtAces, 0, 1);
  std::vector<std::string> raised = Raised(0);
  std::sort(raised.begin(), raised.end());
  EXPECT_EQ(raised, (std::vector<std::string>{"AC", "AD", "AH"}));
}

TEST_F(PinochleHumanTest, TheTwoHandDoneMeldsOneGroupOrNothing) {
  struct Case {
    std::vector<std::string> raised;
    bool closes;
    int points;
  } const cases[] = {
      {{}, true, 0},                  // nothing raised: nothing melded this turn
      {{"KH", "QH"}, true, 40},       // a royal marriage
      {{"KH", "9C"}, false, 0},       // no meld: the box stays open
  };
  for (const Case& c : cases) {
    Start(PGT_TWOHANDPINOCHLE, HEARTS);
    Give(0, "KH QH 9C 10S");
    // The trick's winner is the seat that may meld in the two-hand game. Making it the person is
    // what opens the box in the next step.
    game.saveWinner = game.players[0].get();
    // The refused case leaves a message behind, and a closing case expects none, so the list
    // starts empty each time.
    hooks.messages.clear();
    game.ScoreWinnerMeld();
    ASSERT_EQ(game.meldMode, 1);
    ASSERT_TRUE(hooks.meldBoxShown);
    Raise(c.raised);
    game.waitingForHuman = true;
    EXPECT_EQ(game.FinishTwoHandMeld(), c.closes);
    EXPECT_EQ(hooks.meldBoxShown, !c.closes);
    // Points of 0 occur both when nothing was raised and when the cards make no meld. What tells
    // the two apart is whether the box closes.
    EXPECT_EQ(game.players[0]->meldPoints, c.points);
    EXPECT_TRUE(Raised(0).empty());
    // The wait for the person ends together with the box. After a refusal it must stay set, or
    // play would move on while the box is still asking.
    EXPECT_EQ(game.waitingForHuman, !c.closes);
    if (c.closes) {
      EXPECT_EQ(hooks.nextState, 6);
      EXPECT_TRUE(hooks.messages.empty());
    } else {
      EXPECT_EQ(hooks.messages.back(), "SID_PINOCHLE_BADMELD_TWOPLAYER");
    }
  }
}

}  // namespace
