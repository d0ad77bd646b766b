// The seats' characters: who speaks of what at the table, and when nobody
// does.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "Card/poker/pkrplayr.h"
#include "kivlib/kivscript.h"
#include "pokertesting.h"

using namespace pokertest;

namespace {

// Hooks that keep every line asked for and every plain cue.
class SpeechHooks : public PokerTableHooks {
 public:
  // Every seat claims a character, so when a test hears nothing, the table's own rules kept the
  // seat quiet and not a missing character.
  bool HasCharacter(int) override { return true; }
  void ShowCharacter(int seat) override { shown.push_back(seat); }
  // Request and cue are pushed together, so lines[i] and cues[i] come from the same call. The cue
  // is only stored and never run.
  void Speak(const CardRemark& request, kivScript* cue) override {
    lines.push_back(request);
    cues.push_back(cue);
  }
  // A cue that arrives without a line lands in its own list. That lets a test tell "the script
  // goes on and nobody speaks" from "a line was asked for".
  void CueScript(kivScript* cue) override { plainCues.push_back(cue); }
  std::vector<CardRemark> lines;
  std::vector<kivScript*> cues;
  std::vector<kivScript*> plainCues;
  std::vector<int> shown;
};

class PokerCharacterTest : public PokerTableTest {
 protected:
  void SetUp() override {
    PokerTableTest::SetUp();
    m_poHooks = new SpeechHooks;
    // The hooks must be in place before SeatPlayers, because seating calls ShowCharacter and
    // StandingsAndSeats later reads the first entry of shown.
    m_poGame->SetHooks(m_poHooks);
    m_poGame->SeatPlayers(4);
  }
  PokerCharacter& Of(int seat) { return *Seat(seat).GetCharacter(); }
  // Fills the seats from 0 upwards. A shorter list leaves the remaining seats as they were, and
  // the list must not be longer than the number of seats taken.
  void Bankrolls(std::initializer_list<int32_t> chips) {
    int seat = 0;
    for (int32_t c : chips) Seat(seat++).SetBankroll(c);
  }

  SpeechHooks* m_poHooks = nullptr;
  kivScript m_oScript;
};

using Hook = void (*)(PokerCharacter&, kivScript*);
// The tests pick hooks from this table by index: 0 and 1 fold, 3 calls, 6 to 9 are the four ways a
// hand is won, 10 is the bad result, 11 and 12 end the game. A new hook therefore belongs at the
// end, or every index after it has to be moved.
const Hook kEveryHook[] = {
    [](PokerCharacter& c, kivScript* s) { c.CommentFold(s); },
    [](PokerCharacter& c, kivScript* s) { c.CommentFoldLargePot(s); },
    [](PokerCharacter& c, kivScript* s) { c.CommentCheck(s); },
    [](PokerCharacter& c, kivScript* s) { c.CommentCall(s); },
    [](PokerCharacter& c, kivScript* s) { c.CommentOpen(s); },
    [](PokerCharacter& c, kivScript* s) { c.CommentRaise(s); },
    [](PokerCharacter& c, kivScript* s) { c.CommentWinHand(s); },
    [](PokerCharacter& c, kivScript* s) { c.CommentWinWithoutShowdown(s); },
    [](PokerCharacter& c, kivScript* s) { c.CommentUserWinsHand(s); },
    [](PokerCharacter& c, kivScript* s) { c.CommentUserWinsWithoutShowdown(s); },
    [](PokerCharacter& c, kivScript* s) { c.CommentBadResult(s); },
    [](PokerCharacter& c, kivScript* s) { c.CommentGameWon(s, true); },
    [](PokerCharacter& c, kivScript* s) { c.CommentUserWonGame(s, false); },
    [](PokerCharacter& c, kivScript* s) { c.CommentNothing(s); },
};

}  // namespace

TEST_F(PokerCharacterTest, NobodySpeaksWhileTheUserIsOutOfTheHand) {
  Seat(2).SetBankroll(0);  // busted, yet silent too
  // Forgets the draws made while seating, so that the check after the loop sees only what the
  // hooks asked for.
  m_poRandom->ClearLimits();
  for (int status : {PokerPlayer::FOLDED, PokerPlayer::NOTPLAYING}) {
    Seat(0).SetPlayerStatus(status);
    m_poHooks->plainCues.clear();
    for (Hook hook : kEveryHook) hook(Of(1), &m_oScript);
    Of(3).Comment(&m_oScript, MINI_POKER_I_RAISE, 1.0);
    EXPECT_TRUE(m_poHooks->lines.empty());
    // Each of the 14 hooks plus the direct Comment call must still pass its cue on, 15 in all. A
    // script waiting for a line that is never spoken would otherwise stand still.
    EXPECT_EQ(m_poHooks->plainCues.size(), std::size(kEveryHook) + 1);
  }
  // Covers both passes: silence is settled before any random number is drawn.
  EXPECT_TRUE(m_poRandom->Limits().empty());
}

TEST_F(PokerCharacterTest, ABustedComputerPlayerComplainsAtEveryHandWon) {
  Seat(3).SetBankroll(0);
  Seat(2).SetBankroll(0);
  Seat(2).SetPlayerStatus(PokerPlayer::NOTPLAYING);  // already out: not asked
  // Entries 6 to 9 are the computer player's two wins and the user's two. The hook is called on
  // seat 1 each time, yet the line comes from seat 3.
  const Hook won[] = {kEveryHook[6], kEveryHook[7], kEveryHook[8], kEveryHook[9]};
  for (Hook hook : won) {
    m_poHooks->lines.clear();
    hook(Of(1), &m_oScript);
    ASSERT_EQ(m_poHooks->lines.size(), 1u);
    const CardRemark& line = m_poHooks->lines[0];
    EXPECT_EQ(line.seat, 3);
    // The complaint travels as the alternative with a chance of 1.0, which is why the main
    // situation stays empty.
    EXPECT_EQ(line.situation, NO_SITUATION);
    EXPECT_EQ(line.alternativeSituation, GENERIC_BAD_RESULT_FOR_ME);
    EXPECT_DOUBLE_EQ(line.alternativeChance, 1.0);
    EXPECT_DOUBLE_EQ(line.importance, 1.0);
    EXPECT_EQ(m_poHooks->cues[0], &m_oScript);
  }
}

// Seat 1 wins at 9,000 against 6,000 and 3,000 (well ahead); seat 3 at
// 3,000 is well behind; the draws decide who says what.
TEST_F(PokerCharacterTest, AWinnerWellAheadAndAnAnswerFromFarBehind) {
  Bankrolls({6000, 9000, 6000, 3000});
  struct Case {
    std::vector<uint32_t> draws;  // limits 2, 4, 2 in order of asking
    int seat;
    int32_t situation, alternative;
    double chance;
  };
  // The first draw (of 2) lets the winner boast when it is 1. On 0 a draw of 4 follows, and 0
  // there hands the line to seat 3. Otherwise a last draw of 2 picks the good result on 0 or the
  // plain win on 1, so {0, 3, 1} ends at GENERIC_I_WIN_HAND.
  const Case cases[] = {
      {{1}, 1, GENERIC_I_AM_AHEAD, NO_SITUATION, 0.1},
      {{0, 0}, 3, NO_SITUATION, GENERIC_I_AM_BEHIND, 1.0},
      {{0, 2, 0}, 1, GENERIC_GOOD_RESULT_FOR_ME, NO_SITUATION, 0.1},
      {{0, 3, 1}, 1, GENERIC_I_WIN_HAND, NO_SITUATION, 0.1},
  };
  for (const Case& c : cases) {
    m_poHooks->lines.clear();
    m_poRandom->Then(c.draws);
    Of(1).CommentWinHand(&m_oScript);
    EXPECT_TRUE(m_poRandom->AllUsed());
    ASSERT_EQ(m_poHooks->lines.size(), 1u);
    const CardRemark& line = m_poHooks->lines[0];
    EXPECT_EQ(line.seat, c.seat);
    EXPECT_EQ(line.situation, c.situation);
    EXPECT_EQ(line.alternativeSituation, c.alternative);
    EXPECT_DOUBLE_EQ(line.alternativeChance, c.chance);
  }
  // A folded player far behind may answer too; a player out of the hand not.
  Seat(3).SetPlayerStatus(PokerPlayer::NOTPLAYING);
  m_poHooks->lines.clear();
  // The leading 0, 0 gave seat 3 the line in the second case. Now that it is out of the hand the
  // winner keeps it, and the final 1 picks the plain win.
  m_poRandom->Then({0, 0, 1});
  Of(1).CommentWinHand(&m_oScript);
  EXPECT_EQ(m_poHooks->lines[0].seat, 1);
  EXPECT_EQ(m_poHooks->lines[0].situation, GENERIC_I_WIN_HAND);
}

TEST_F(PokerCharacterTest, TheUsersWinAheadOrBehind) {
  struct Case {
    std::vector<int32_t> chips;
    std::vector<uint32_t> draws;
    int32_t situation;
  };
  // A user well ahead or well behind costs one draw, where 1 names the standing; 0 with the user
  // ahead falls back to the plain win. With level bankrolls there is nothing to choose, so no draw
  // is expected.
  const Case cases[] = {
      {{9000, 6000, 3000, 3000}, {1}, GENERIC_YOU_ARE_AHEAD},
      {{9000, 6000, 3000, 3000}, {0}, GENERIC_YOU_WIN_HAND},
      {{1000, 6000, 3000, 3000}, {1}, GENERIC_YOU_ARE_BEHIND},
      {{5000, 5000, 5000, 5000}, {}, GENERIC_YOU_WIN_HAND},
  };
  for (const Case& c : cases) {
    for (int seat = 0; seat < 4; ++seat) Seat(seat).SetBankroll(c.chips[static_cast<size_t>(seat)]);
    m_poHooks->lines.clear();
    m_poRandom->ClearLimits();
    m_poRandom->Then(c.draws);
    Of(2).CommentUserWinsHand(&m_oScript);
    EXPECT_EQ(m_poRandom->Limits().size(), c.draws.size());
    ASSERT_EQ(m_poHooks->lines.size(), 1u);
    EXPECT_EQ(m_poHooks->lines[0].seat, 2);
    EXPECT_EQ(m_poHooks->lines[0].situation, c.situation);
    EXPECT_DOUBLE_EQ(m_poHooks->lines[0].importance, 1.0);
  }
}

TEST_F(PokerCharacterTest, HooksAskTheirSituationsAndAlternatives) {
  struct Case {
    Hook hook;
    int32_t situation, alternative;
    double importance;
  };
  // The two folds ask for the same situation and differ only in importance, 0.25 against 0.75 for
  // a large pot.
  const Case cases[] = {
      {kEveryHook[0], MINI_POKER_I_FOLD, NO_SITUATION, 0.25},
      {kEveryHook[1], MINI_POKER_I_FOLD, NO_SITUATION, 0.75},
      {kEveryHook[3], MINI_POKER_I_CALL, NO_SITUATION, 0.75},
      {kEveryHook[7], MINI_POKER_I_WIN_NO_SHOWDOWN, GENERIC_I_WIN_HAND, 1.0},
      {kEveryHook[9], MINI_POKER_YOU_WIN_NO_SHOWDOWN, GENERIC_YOU_WIN_HAND, 1.0},
      {kEveryHook[10], GENERIC_BAD_RESULT_FOR_ME, GENERIC_BAD_RESULT_FOR_ME, 1.0},
      {kEveryHook[11], GENERIC_SO_CLOSE_RELIEVED, NO_SITUATION, 1.0},
      {kEveryHook[12], GENERIC_YOU_WON_GAME, NO_SITUATION, 1.0},
  };
  for (const Case& c : cases) {
    m_poHooks->lines.clear();
    m_poRandom->ClearLimits();
    c.hook(Of(2), &m_oScript);
    // The chance of 0.1 is passed along in the request; the hooks themselves roll nothing here.
    EXPECT_TRUE(m_poRandom->Limits().empty());
    ASSERT_EQ(m_poHooks->lines.size(), 1u);
    const CardRemark& line = m_poHooks->lines[0];
    EXPECT_EQ(line.seat, 2);
    EXPECT_EQ(line.situation, c.situation);
    EXPECT_EQ(line.alternativeSituation, c.alternative);
    EXPECT_DOUBLE_EQ(line.alternativeChance, 0.1);
    EXPECT_DOUBLE_EQ(line.importance, c.importance);
  }
  // Nothing to say and nobody waiting: nothing happens at all.
  m_poHooks->lines.clear();
  m_poHooks->plainCues.clear();
  Of(2).Comment(nullptr, NO_SITUATION, 1.0);
  EXPECT_TRUE(m_poHooks->lines.empty());
  EXPECT_TRUE(m_poHooks->plainCues.empty());
}

TEST_F(PokerCharacterTest, StandingsAndSeats) {
  // Rivals with no chips at all are the edge case: the only seat with money is ahead and not
  // behind.
  Bankrolls({0, 0, 4000, 0});
  EXPECT_TRUE(m_poGame->IsWellAhead(&Seat(2)));
  EXPECT_FALSE(m_poGame->IsWellBehind(&Seat(2)));
  EXPECT_FALSE(m_poGame->IsWellAhead(nullptr));
  Bankrolls({9000, 6000, 3000, 3000});
  EXPECT_TRUE(m_poGame->IsWellAhead(&Seat(0)));
  // Against the same three rivals 9,000 was enough and 8,000 is not, so the limit lies between the
  // two.
  Bankrolls({8000, 6000, 3000, 3000});
  EXPECT_FALSE(m_poGame->IsWellAhead(&Seat(0)));
  EXPECT_EQ(m_poGame->FindPlayerOfCharacter(&Of(3)), &Seat(3));
  // Built with the same number as seat 3's character but a separate object: the lookup goes by
  // identity, not by number.
  PokerCharacter stranger(3);
  EXPECT_EQ(m_poGame->FindPlayerOfCharacter(&stranger), nullptr);
  // Seating showed the user's character among the others.
  EXPECT_EQ(m_poHooks->shown.front(), 0);
  EXPECT_TRUE(Of(0).IsHuman());
  // Emptiness is read through the hooks when asked, so a character made on the spot already sees
  // the changed entry.
  m_poHooks->seatTypes[5] = 0;
  EXPECT_TRUE(PokerCharacter(5).IsSeatEmpty());
  EXPECT_FALSE(PokerCharacter(1).IsSeatEmpty());
}
