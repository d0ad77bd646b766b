// The computer player's card: what a seat knows of the cards, the pickers,
// and the rule lists on positions laid out card by card.
#include <gtest/gtest.h>

#include <string>

#include "tests/card/skat/skatposition.h"

namespace {

using cardtest::Card;
using skattest::Position;
using skattest::Text;

TEST(SkatCardPlay, OneLegalCardIsPlayedWithoutARule) {
  Position p(SKATCT_CLUBS, 0);
  p.Hands("JC AH 7D", "7H JS AS", "8H 9S 10S").Lead("AH");
  EXPECT_EQ(Text(p.Decide(1)), "7H");
  EXPECT_STREQ(p.ai.LastRule(), "the only legal card");
  EXPECT_EQ(p.Log().find("Player 1:"), std::string::npos);
}

TEST(SkatCardKnowledge, TheTricksCardIsPlayedButStillTheTopCardOut) {
  Position p(SKATCT_GRAND, 1);
  p.Hands("10H 7C", "KH 7H AS", "8H 9S").Lead("AH");
  SkatAI& ai = p.Seat(1);
  EXPECT_EQ(ai.HowManyLeftInSuit(HEARTS, false), 6);  // the ace is played ...
  EXPECT_EQ(ai.GetHighestOutstandingRank(HEARTS), ACEHIGH);  // ... and still the top card
  EXPECT_TRUE(ai.IsLeadCardHighest());
  p.Lead("AH KH 8H").Trick("");  // the trick ends: now the 10 is the top heart
  EXPECT_EQ(p.Seat(1).GetHighestOutstandingRank(HEARTS), TEN);
}

TEST(SkatCardKnowledge, AKnownSkatIsGoneAnUnknownOneAsksForOneMoreCardOutside) {
  struct Case {
    bool hand;
    const char* skat;
    int diamondsLeft;
    bool heartsSafe;
  } cases[] = {
      {false, "7D 8D", 5, true},  // laid away: 4 hearts + 2 < 7 left
      {true, "7D 8D", 7, false},  // a hand game: 4 + 3 reaches the 7
  };
  for (const Case& c : cases) {
    Position p(SKATCT_CLUBS, 0, SKATA_NONE, c.hand);
    p.Hands("7H 8H 9H QH JC JS AC 9D", "", "").Skat(c.skat);
    SkatAI& ai = p.Seat(0);
    EXPECT_EQ(ai.HowManyLeftInSuit(DIAMONDS, false), c.diamondsLeft) << c.hand;
    EXPECT_EQ(ai.IsSafeToLead(HEARTS), c.heartsSafe) << c.hand;
  }
}

TEST(SkatCardKnowledge, TrumpsOutstandingBySkill) {
  struct Case {
    int skill;
    bool suspected, knownVoid, outstanding;
  } cases[] = {
      {SKILL_EXPERT, true, false, false}, {SKILL_MIDDLE, true, false, true}, {SKILL_POOR, true, false, true},
      {SKILL_EXPERT, false, false, true}, {SKILL_POOR, false, true, false},
  };
  for (const Case& c : cases) {
    Position p(SKATCT_CLUBS, 0);
    p.Hands("JC JS AC 10C 7H", "", "");
    for (int seat : {1, 2}) {
      p.state.SetSuspectedOutOfTrumps(seat, c.suspected);
      if (c.knownVoid) p.state.SetVoid(seat, CLUBS, true, 1);
    }
    EXPECT_EQ(p.Seat(0, c.skill).AreTrumpsOutstanding(), c.outstanding) << c.skill << c.suspected << c.knownVoid;
  }
}

TEST(SkatCardKnowledge, TopTrumpWinnersAndTheLowestTrumpThatStillWins) {
  Position p(SKATCT_HEARTS, 0);
  // The heart jack ruffs the first trick: the run of winners goes on past it.
  p.Hands("JC JS AH 7H KC", "", "").Trick("9D JH 7D");
  SkatAI& ai = p.Seat(0);
  EXPECT_EQ(ai.CountTopTrumpWinners(), 2);
  EXPECT_EQ(Text(ai.GetTheLowestTrumpThatStillWins()), "JS");
}

TEST(SkatCardKnowledge, SafeLeadForTheDeclarer) {
  Position p(SKATCT_CLUBS, 0);
  p.Hands("JC AH KH 9H 7D", "", "");
  p.state.SetVoid(1, HEARTS, true, 1);
  EXPECT_FALSE(p.Seat(0).IsSafeLeadForDeclarer(HEARTS));  // seat 1 ruffs it
  EXPECT_TRUE(p.Seat(0).IsSafeLeadForDeclarer(DIAMONDS));
  for (int seat : {1, 2}) p.state.SetVoid(seat, CLUBS, true, 1);
  EXPECT_TRUE(p.Seat(0).IsSafeLeadForDeclarer(HEARTS));  // nobody has a trump left
}

TEST(SkatCardKnowledge, LongestAndShortestSuitTieBreaks) {
  struct Case {
    const char* hand;
    int longest, shortest;
  } cases[] = {
      {"AH 8H 7H KS QS 9S 10D 7D 8C", HEARTS, CLUBS},  // the higher top card
      {"KH 8H 7H KS QS 7S JC", SPADES, HEARTS},        // the higher second card; the lower second card
      {"8C 7D AS KS QH JH", SPADES, DIAMONDS},          // jacks are no suit's cards
  };
  for (const Case& c : cases) {
    Position p(SKATCT_GRAND, 0);
    p.Hands(c.hand, "", "");
    EXPECT_EQ(p.Seat(0).GetLongestSuit(), c.longest) << c.hand;
    EXPECT_EQ(p.Seat(0).GetShortestSuit(), c.shortest) << c.hand;
  }
}

TEST(SkatCardKnowledge, TheLowestCardPrefersAnythingButAnAceToATen) {
  struct Case {
    const char* hand;
    const char* lowest;
  } cases[] = {{"10H AS", "10H"}, {"10H KS", "KS"}, {"AH 10S", "10S"}, {"9H 8S", "8S"}, {"JC 7C", "7C"}};
  for (const Case& c : cases) {
    Position p(SKATCT_CLUBS, 1);
    p.Hands(c.hand, "", "");
    EXPECT_EQ(Text(p.Seat(0).GetTheLowestCard(false)), c.lowest) << c.hand;
  }
}

// Whatever the slot order: a low trump before a jack, a jack before a trump
// of 10 or more points, the lower jack first.
TEST(SkatCardKnowledge, TheLowestCountingTrump) {
  struct Case {
    const char* hand;
    const char* lowest;
  } cases[] = {{"JC AC KC", "KC"}, {"JC AC 10C", "JC"}, {"JS JD AC", "JD"}, {"QC 7C JD", "7C"}, {"10C AC", "10C"}};
  for (const Case& c : cases) {
    Position p(SKATCT_CLUBS, 0);
    p.Hands(c.hand, "", "");
    EXPECT_EQ(Text(p.Seat(0).GetLowestCountingTrump()), c.lowest) << c.hand;
  }
}

TEST(SkatCardKnowledge, WorthSmearing) {
  struct Case {
    const char* card;
    bool declarerVoidInSpades, worth;
  } cases[] = {
      {"10H", false, true},  // a bare 10 with its ace out
      {"AS", false, false},  // an ace of a suit safe from the declarer
      {"AS", true, true},    // the declarer would ruff the spades
      {"8D", false, false},
  };
  for (const Case& c : cases) {
    Position p(SKATCT_CLUBS, 0);
    p.Hands("JC", "AS 7S 10H 8D", "");
    if (c.declarerVoidInSpades) p.state.SetVoid(0, SPADES, true, 1);
    EXPECT_EQ(p.Seat(1).IsWorthSmearing(Card(c.card)), c.worth) << c.card;
  }
}

// Ace, 8 and 7 of a side suit with five trumps: the ace goes early unless the
// declarer laid its 10 away; in a hand game the skat is unknown.
TEST(SkatSuitPlay, AceEightSevenLeadsTheAceUnlessItsTenLiesInTheSkat) {
  struct Case {
    bool hand;
    const char* skat;
    bool ace;
  } cases[] = {{false, "7S 7D", true}, {false, "10H 7D", false}, {true, "10H 7D", true}};
  for (const Case& c : cases) {
    Position p(SKATCT_CLUBS, 0, SKATA_NONE, c.hand);
    p.Hands("JS JH JD AC 9C 8C AH 8H 7H KD", "", "").Skat(c.skat);
    const CardCode card = p.Decide(0);
    const bool rule = p.Log().find("GetParticularCardWhenThreeInASuit: 3") != std::string::npos;
    EXPECT_EQ(rule, c.ace) << c.skat << " " << c.hand << "\n" << p.Log();
    if (c.ace) {
      EXPECT_EQ(Text(card), "AH");
    }
  }
}

TEST(SkatSuitPlay, TheDefenderBehindTheDeclarerSmearsOnItsPartnersTrickAndDucksUnderTheDeclarers) {
  struct Case {
    const char* trick;
    const char* card;
  } cases[] = {{"AH 7H", "10H"}, {"7H AH", "8H"}};
  for (const Case& c : cases) {
    Position p(SKATCT_CLUBS, 1);
    p.Hands("KS", "QS", "10H 8H 9S").Lead(c.trick);
    EXPECT_EQ(Text(p.Decide(2)), c.card) << c.trick;
    EXPECT_STREQ(p.ai.LastRule(), "GetDefenderPlaysEndAndPartnerLedInASuitGame");
  }
}

TEST(SkatSuitPlay, TheExpertEndHandKeepsTheAceBackOnACheapTrickWithTheTenOut) {
  for (int skill : {SKILL_EXPERT, SKILL_MIDDLE}) {
    Position p(SKATCT_CLUBS, 0);
    p.Hands("KS", "QS", "AH 8H 7S 8S").Lead("9H 7H");
    EXPECT_EQ(Text(p.Decide(2, skill)), skill == SKILL_EXPERT ? "8H" : "AH") << skill;
  }
}

// Each rule list's first steps on a position made for them: the list asked
// and the card it names.
TEST(SkatCardPlay, EachRuleListFiresOnItsPosition) {
  struct Case {
    int contract, declarer, announcements;
    const char* hands[3];
    const char* trick;
    int seat;
    const char* rule;
    const char* card;
  } cases[] = {
      {SKATCT_CLUBS, 0, 0, {"JC JS JH AC 10C AH KH 7D", "", ""}, "", 0, "GetSoloistLeadInSuitGame", "JH"},
      {SKATCT_CLUBS, 1, 0, {"JC JS JH AC 10C KC 7H", "", ""}, "", 0,
       "GetDefenderLeadWhenSoloistPlaysSecondInSuitGame", "JH"},
      {SKATCT_CLUBS, 2, 0, {"AH 7C 8D 9S", "", ""}, "", 0, "GetDefenderLeadWhenSoloistPlaysThirdInSuitGame", "AH"},
      {SKATCT_CLUBS, 1, 0, {"", "AH 8H JC", ""}, "7H", 1, "GetSoloistPlaysMiddleInSuitGame", "AH"},
      {SKATCT_CLUBS, 2, 0, {"", "KH 7H 9S", ""}, "AH", 1, "GetDefenderPlaysMiddleAndPartnerLedInSuitGame", "KH"},
      {SKATCT_CLUBS, 0, 0, {"", "KH 8H 9S", ""}, "7H", 1, "GetDefenderPlaysMiddleHandAndSoloistLedInSuitGame", "KH"},
      {SKATCT_CLUBS, 2, 0, {"", "", "AH 9H JC"}, "7H 8H", 2, "GetSoloistPlaysEndInASuitGame", "9H"},
      {SKATCT_CLUBS, 0, 0, {"", "", "10H 8H 9S"}, "7H AH", 2, "GetDefenderPlaysEndAndSoloistLedInASuitGame", "10H"},
      {SKATCT_NULL, 0, 0, {"8H 7C 9C AD", "", ""}, "", 0, "GetSoloistLeadInNull", "8H"},
      {SKATCT_NULL, 2, 0, {"7H 9H AS KS QS 8C 9C 7D", "", ""}, "", 0, "GetDefenderLeadInNull", "7D"},
      {SKATCT_NULL, 2, SKATA_NULL_OPEN, {"7H KH 7S 10S", "", "8H 9H 9S AS"}, "", 0,
       "GetDefenderLeadAgainstOpenNull", "7S"},
      {SKATCT_NULL, 1, 0, {"", "7H 9H JH", ""}, "10H", 1, "GetSoloistPlaysMiddleInNull", "9H"},
      {SKATCT_NULL, 0, 0, {"", "7H 9H QH", ""}, "10H", 1, "GetDefenderPlaysMiddleAndSoloistLedInNull", "9H"},
      {SKATCT_GRAND, 0, 0, {"JC JS AH 10H 7D", "", ""}, "", 0, "GetSoloistLeadInGrand", "JS"},
      {SKATCT_GRAND, 2, SKATA_OPEN, {"KH 7H AS", "", "AH 10H JC JS 8S 9S"}, "", 0,
       "GetDefenderLeadAgainstOpenGrand", "AS"},
      {SKATCT_GRAND, 1, 0, {"", "", "JC 10S 7S AD 8D"}, "AH 7H", 2, "GetDefenderPlaysEndAndPartnerLedInGrand", "AD"},
      {SKATCT_NULL, 2, 0, {"", "", "7H 9H QH"}, "10H 8H", 2, "GetSoloistPlaysEndInNull", "9H"},
      {SKATCT_NULL, 2, 0, {"", "7H 9H QH", ""}, "10H", 1, "GetDefenderPlaysMiddleAndPartnerLedInNull", "9H"},
      {SKATCT_NULL, 1, 0, {"", "", "8H 9H QH"}, "7H 10H", 2, "GetDefenderPlaysEndAndPartnerLedInNull", "9H"},
      {SKATCT_NULL, 0, 0, {"", "", "8H 9H QH"}, "10H 7H", 2, "GetDefenderPlaysEndAndSoloistLedInNull", "9H"},
      {SKATCT_GRAND, 0, SKATA_OPEN, {"JC AH KH 7D", "", ""}, "", 0, "GetSoloistLeadInOpenGrand", "JC"},
      {SKATCT_GRAND, 1, 0, {"JC JS 7H 8D", "", ""}, "", 0, "GetDefenderLeadWhenSoloistPlaysSecondInGrand", "JS"},
      {SKATCT_GRAND, 2, 0, {"JC JS 7H 8D", "", ""}, "", 0, "GetDefenderLeadWhenSoloistPlaysThirdInGrand", "JC"},
      {SKATCT_GRAND, 1, 0, {"", "JC JD 7H", ""}, "JH", 1, "GetSoloistPlaysMiddleInGrand", "JC"},
      {SKATCT_GRAND, 0, 0, {"", "JC JD 7H", ""}, "JH", 1, "GetDefenderPlaysMiddleAndSoloistLedInGrand", "JC"},
      {SKATCT_GRAND, 2, 0, {"", "JD JS 7H", ""}, "JH", 1, "GetDefenderPlaysMiddleAndPartnerLedInGrand", "JD"},
      {SKATCT_GRAND, 2, 0, {"", "", "AH 9H JC"}, "7H 8H", 2, "GetSoloistPlaysEndInGrand", "AH"},
      {SKATCT_GRAND, 0, 0, {"", "", "JC JD 8S"}, "JS 7H", 2, "GetDefenderPlaysEndAndSoloistLedInGrand", "JC"},
      {SKATCT_RAMSCH, -1, 0, {"KD QD 9D", "", ""}, "", 0, "GetPlayerLeadInRamschGame", "QD"},
      {SKATCT_RAMSCH, -1, 0, {"", "JS JD 7H", ""}, "JH", 1, "GetPlayerPlaysMiddleInRamschGame", "JD"},
      {SKATCT_RAMSCH, -1, 0, {"", "", "8H KH 7S"}, "9H 7H", 2, "GetPlayerPlaysEndInRamschGame", "8H"},
  };
  for (const Case& c : cases) {
    Position p(c.contract, c.declarer, c.announcements);
    p.Hands(c.hands[0], c.hands[1], c.hands[2]).Lead(c.trick);
    EXPECT_EQ(Text(p.Decide(c.seat)), c.card) << c.rule << "\n" << p.Log();
    EXPECT_STREQ(p.ai.LastRule(), c.rule);
    EXPECT_EQ(p.ai.FallThroughs(), 0) << c.rule;
    EXPECT_EQ(p.Log().find("Assert"), std::string::npos) << c.rule << "\n" << p.Log();
  }
}

TEST(SkatRamschPlay, TheShapeRulesNeverLeadTheSuitLedInThePreviousTrick) {
  Position p(SKATCT_RAMSCH, -1);
  // Seat 0 leads hearts, seat 2 takes the trick: its lone king of hearts
  // would be the first shape lead, but hearts were just led.
  p.Hands("", "", "KH 8S 9S 10S AS QD 7D 8D").Trick("7H 8H 9H");
  EXPECT_EQ(Text(p.Decide(2)), "8D") << p.Log();
}

// Seat 0 has taken the first four tricks and leads a club to the fifth; the
// seat to decide is void in clubs and lacks the club jack. The end hand
// ruffs too (a card thrown off would leave the trick to the runner), where
// without Durchmarsch it throws a card off a trick of 10 points.
TEST(SkatRamschPlay, FromTheFifthTrickASeatStopsADurchmarschWithItsHighestJack) {
  struct Case {
    bool durchmarsch;
    int seat;
    const char* hands[3];
    const char* trick;
  } cases[] = {
      {true, 1, {"KC", "JS JD 9H QS", "JC"}, "KC"},
      {false, 1, {"KC", "JS JD 9H QS", "JC"}, "KC"},
      {true, 2, {"10C", "JC 10S", "JS JD 9H QD"}, "10C 9S"},
      {false, 2, {"10C", "JC 10S", "JS JD 9H QD"}, "10C 9S"},
  };
  for (const Case& c : cases) {
    Position p(SKATCT_RAMSCH, -1);
    SkatSettings::SetDurchmarschAllowed(p.hooks, c.durchmarsch);
    p.Hands(c.hands[0], c.hands[1], c.hands[2]);
    p.Trick("AC 7C 8C").Trick("AD 7D 8D").Trick("AS 7S 8S").Trick("AH 7H 8H").Lead(c.trick);
    const CardCode card = p.Decide(c.seat);
    if (c.durchmarsch)
      EXPECT_EQ(Text(card), "JS") << c.seat << "\n" << p.Log();
    else
      EXPECT_NE(GetRank(card), JACK) << c.seat << "\n" << p.Log();
  }
}

// A query a seat may not ask reports it and answers neutrally.
TEST(SkatCardKnowledge, AQueryOutOfPlaceAssertsAndGivesTheNeutralAnswer) {
  Position p(SKATCT_NULL, 0);
  p.Hands("7H 8H", "", "");
  EXPECT_FALSE(p.Seat(0).IsSafeToLead(HEARTS));
  EXPECT_NE(p.Log().find("Assert"), std::string::npos);
  host::Headless().ClearRecords();
  Position s(SKATCT_CLUBS, 0);
  s.Hands("7H 8H", "", "");
  EXPECT_EQ(s.Seat(0).GetTheHighestCountingUnsafeCard(), EMPTY_CARD);  // the declarer has no partner to smear for
  EXPECT_NE(s.Log().find("Assert"), std::string::npos);
}

}  // namespace
