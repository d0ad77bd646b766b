/*
 * Checks the functions that game scripts can call, by compiling small scripts and running them
 * against a dealt table of three piles. Value runs an expression and returns its result, while
 * Event runs statements as an event of the first pile. Effects are then read from the piles, the
 * open step, which records changes, and the level's event queue. Scripts number piles from one and
 * the C++ side from zero, so the same pile appears under two numbers.
 */
#include "bonus/game/builtins.h"

#include <gtest/gtest.h>

#include <string>

#include "gametesting.h"

namespace {

using gametest::TestPlayerDeal;

// Three piles dealt 3, 2 and 4 cards; pile 2 takes nothing, pile 3 takes
// anything and is closed by pile 1.
const char* const kTable =
    "pat { piles = 3 }\n"
    "pile1 { x = 100 y = 100 z = 100 initcardscount = 3 disposition = \"CVD\" dragging = 1 "
    "onadd { result = 1; } onbegindrag { result = 1; } }\n"
    "pile2 { x = 200 y = 100 z = 100 initcardscount = 2 onadd { result = 0; } }\n"
    "pile3 { x = 300 y = 100 z = 100 initcardscount = 4 pilenumbermode = \"CUSTOM\" closedbylist = \"1\" "
    "onadd { result = 1; } }\n";

// Deals the table and then restarts the open step, so entries counted in a test come from its own
// scripts and not from dealing.
class SelvoBuiltins : public ::testing::Test {
 protected:
  SelvoBuiltins() : deal(kTable) {
    EXPECT_TRUE(deal.ok);
    deal.Run();
    game().RestartOpenStep();
  }
  CPlayerGame& game() { return *deal.game; }
  std::string Compile(const std::string& text) {
    char list[1024];
    EXPECT_EQ(game().GetAnalyser().Compile(text.c_str(), list), GAnalyser::COMPILED) << text;
    return list;
  }
  // The value of an expression, run as the win test runs.
  int32_t Value(const std::string& expression) {
    // The expression is assigned to result, the word that Run hands back.
    return game().GetAnalyser().Run(Compile("{ result = " + expression + "; }").c_str());
  }
  // Runs statements as a pile event of pile 1 (0-based 0).
  bool Event(const std::string& statements, int32_t test = 0) {
    // The script runs for pile index 0 with no target. A nonzero test makes it a trial run, in
    // which sounds are not queued.
    return game().GetAnalyser().MakeEnterpretation(Compile("{ " + statements + " }").c_str(), 0, -1,
                                                    SCRIPT_NO_TARGET, test);
  }
  // Takes a pile index from zero and gives its top card's id as script text, so Id(1) belongs to
  // the script's pile 2.
  std::string Id(int32_t pile) { return std::to_string(deal.TopId(pile)); }
  TestPlayerDeal deal;
};

TEST_F(SelvoBuiltins, CardsAndPilesAnswerByNumberFromOne) {
  EXPECT_EQ(Value("get_card_from_pile(3, 1)"), Value("get_top_card(3)"));
  EXPECT_EQ(Value("get_top_card(3)"), deal.TopId(2));
  EXPECT_EQ(Value("get_bottom_card_from_pile(3)"), deal.Pile(2).GetBottomCard()->GetId());
  // Positions count from the top, so 4 is the bottom card of a pile of four and 5 finds nothing.
  EXPECT_EQ(Value("get_card_from_pile(3, 4)"), deal.Pile(2).GetBottomCard()->GetId());
  EXPECT_EQ(Value("get_card_from_pile(3, 5)"), -1);
  // Packs two counts into one number: 3 + 2 * 10 = 23.
  EXPECT_EQ(Value("get_cards_count(1) + get_cards_count(2) * 10"), 23);
  EXPECT_EQ(Value("get_pile_of_card(" + Id(1) + ")"), 2);
  EXPECT_EQ(Value("get_card_pos(3, get_bottom_card_from_pile(3))"), 4);
  EXPECT_EQ(Value("get_card_pos(3)"), -1);
  const CCard& top = *deal.Pile(2).GetTopCard();
  EXPECT_EQ(Value("get_card_value(" + Id(2) + ")"), top.GetValue());
  EXPECT_EQ(Value("get_card_suit(" + Id(2) + ")"), top.GetSuit());
  EXPECT_EQ(Value("get_card_color(" + Id(2) + ")"), top.GetColour());
  EXPECT_EQ(Value("is_card_face_up(" + Id(2) + ")"), 1);
  EXPECT_EQ(Value("get_cards_number()"), game().GetPack().GetCardCount());
  EXPECT_EQ(Value("get_is_pile_opened(3)"), 0);
  // Pile 3 names pile 1 in its closedbylist. The relation runs one way, so asking with the numbers
  // exchanged gives 0.
  EXPECT_EQ(Value("is_pile_closed(3, 1)"), 1);
  EXPECT_EQ(Value("is_pile_closed(1, 3)"), 0);
  EXPECT_EQ(Value("get_dragged_pile()"), -1);
}

TEST_F(SelvoBuiltins, CardsNoPileHoldsAnswerWithTheArgument) {
  EXPECT_EQ(Value("get_card_value(250 * 4 - 1)"), 999);  // numbers in a script stop at 255
  // A card that is in no pile gives back the number asked for as its value and colour, but -1 as
  // its suit.
  EXPECT_EQ(Value("get_card_color(77)"), 77);
  EXPECT_EQ(Value("get_card_suit(77)"), -1);
  EXPECT_EQ(Value("is_card_face_up()"), 0);
  EXPECT_EQ(Value("get_pile_of_card(999)"), -1);
}

TEST_F(SelvoBuiltins, ArithmeticAndTheResultWord) {
  EXPECT_EQ(Value("pow(7)"), 70);
  const std::string list = Compile("{ set_return(5); }");
  // set_return reaches the value that Run returns but does not make the event answer true.
  EXPECT_FALSE(game().GetAnalyser().MakeEnterpretation(list.c_str(), 0, -1, SCRIPT_NO_TARGET, 0));
  EXPECT_EQ(game().GetAnalyser().Run(list.c_str()), 5);
  // The last answer counts, as neither word ends the script.
  EXPECT_TRUE(Event("no; yes;"));
  EXPECT_FALSE(Event("yes; no;"));
}

TEST_F(SelvoBuiltins, MoveCardNeedsTheTargetsConsent) {
  const int32_t id = deal.TopId(0);
  // Pile 2's onadd answers 0, so the card stays where it is and nothing is recorded. Pile 3
  // accepts, which accounts for the single entry in the open step.
  Event("move_card(1, 2, " + std::to_string(id) + ");");
  EXPECT_EQ(deal.Pile(1).GetCount(), 2);
  Event("move_card(1, 3, " + std::to_string(id) + ");");
  EXPECT_EQ(deal.Pile(2).GetTopCard()->GetId(), id);
  EXPECT_EQ(game().GetOpenStep().GetCount(), 1);
  // Too few arguments, or a move onto its own pile, moves nothing.
  Event("move_card(3, 1);");
  Event("move_card(3, 3, " + std::to_string(id) + ");");
  EXPECT_EQ(deal.Pile(2).GetTopCard()->GetId(), id);
}

TEST_F(SelvoBuiltins, SoundsArePlayedOnlyOutsideATest) {
  CLevelState& level = game().GetLevelState();
  Event("play_sound(9);", 1);
  EXPECT_FALSE(level.HasEvents());
  Event("play_sound(9);", 0);
  ASSERT_EQ(level.PeekEventCode(), EVENT_SOUND);
  level.PopEvent();
  EXPECT_EQ(level.GetLastEventValues()[0], 9);
  Event("make_particles(3, 2); active_action();");
  // The score mark comes off the queue before the pile effect, although make_particles stands
  // first in the script. The effect's values are the pile counted from zero, 3 becoming 2, and
  // then the second argument unchanged.
  EXPECT_EQ(level.PeekEventCode(), EVENT_SCORE_MARK);
  level.PopEvent();
  ASSERT_EQ(level.PeekEventCode(), EVENT_PILE_EFFECT);
  level.PopEvent();
  EXPECT_EQ(level.GetLastEventValues()[0], 2);
  EXPECT_EQ(level.GetLastEventValues()[1], 2);
}

TEST_F(SelvoBuiltins, ScorePileNumbersAndTheAceAreRecorded) {
  Event("add_to_score(12);");
  EXPECT_EQ(game().GetLevelState().GetTotalScore(), 12);
  // Points go to the level's total and also to the open step, but add no entry there: the count of
  // 1 below comes from the pile number.
  EXPECT_EQ(game().GetOpenStep().GetEarnedScore(), 12);
  Event("show_pile_number(3, 21);");
  EXPECT_EQ(deal.Pile(2).GetCustomNumber(), 21);
  EXPECT_EQ(game().GetOpenStep().GetCount(), 1);
  Event("set_ace_value(14); t = get_card_value(get_top_card(1));");
  const CCard& top = *deal.Pile(0).GetTopCard();
  // The setting changes the answer for aces only, so the expected value depends on which card was
  // dealt on top.
  EXPECT_EQ(game().GetAnalyser().GetValue("t"), top.GetValue() == CARD_ACE ? 14 : top.GetValue());
  // A negative value is ignored and the earlier 14 stays.
  Event("set_ace_value(-1);");
  EXPECT_EQ(game().GetPack().GetAceValue(), 14);
}

TEST_F(SelvoBuiltins, PilesThatDoNotExistGiveMinusOneOrDoNothing) {
  const auto before = deal.Where();
  // 0 and 4 lie just outside the three piles, and 99 and -1 further off.
  for (const char* pile : {"0", "4", "99", "-1"}) {
    const std::string p = pile;
    SCOPED_TRACE(p);
    for (const std::string& call : {"get_cards_count(" + p + ")", "get_card_from_pile(" + p + ", 1)",
                                    "get_card_pos(" + p + ", " + Id(0) + ")", "get_top_card(" + p + ")",
                                    "get_bottom_card_from_pile(" + p + ")", "get_is_pile_opened(" + p + ")",
                                    "is_pile_closed(" + p + ", 1)", "is_pile_closed(3, " + p + ")",
                                    "can_click(" + p + ")"}) {
      EXPECT_EQ(Value(call), -1) << call;
    }
    // A single script holds all these calls, so one check afterwards covers them: no step entry,
    // no queued event and no card out of place.
    Event("move_card(1, " + p + ", " + Id(0) + "); move_card(" + p + ", 3, " + Id(0) + "); get_card_from_pack(" +
          p + "); put_cards_to_pack(" + p + "); click(" + p + "); show_pile_number(" + p + ", 5); hide_pile_number(" +
          p + "); make_particles(" + p + ");");
    EXPECT_EQ(game().GetOpenStep().GetCount(), 0);
    EXPECT_FALSE(game().GetLevelState().HasEvents());
    EXPECT_TRUE(deal.Where() == before);
  }
}

}  // namespace
