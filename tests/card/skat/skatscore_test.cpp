// Judging and scoring an ended hand, and Ramsch with its loser, virgins and
// Durchmarsch.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Card/skat/skatstate.h"
#include "kivlib/platform/random.h"
#include "tests/support/cardnotation.h"

namespace {
namespace skatscore_test {

using cardtest::Card;
using cardtest::Fill;

// The result texts as the string table gives them (blanks expanded), the
// rest by their keys.
class TextHooks : public SkatHooks {
 public:
  // A key missing from the table comes back as itself, so a text the scoring starts to use without
  // an entry here shows up in the expected lines under its own key.
  const char* GetString(const char* sid) override {
    static const std::map<std::string, const char*> kTexts = {
        {"SID_SKAT_CLUBS_CAP", "Clubs"},
        {"SID_SKAT_GAMEWORTH_FORMAT", "The game is worth %s"},
        {"SID_SKAT_WITH", "with"},
        {"SID_SKAT_AGAINST", "against"},
        {"SID_SKAT_GAMEPOINT_FORMAT", ", game %s"},
        {"SID_SKAT_HANDPOINT_FORMAT", ", hand %s"},
        {"SID_SKAT_SCHNEIDERMADEANNOUNCED_FORMAT", ", Schneider %s, announced %s"},
        {"SID_SKAT_SCHNEIDERMADEPOINT_FORMAT", ", Schneider %s"},
        {"SID_SKAT_SCHWARZMADEPOINT_FORMAT", ", Schwarz %s"},
        {"SID_SKAT_TIMES_FORMAT", "; %s %s)."},
        {"SID_SKAT_PRODUCT_FORMAT", "%s x %s = %s"},
        {"SID_SKAT_LONGFORMBID_FORMAT", "%s %s"},
        {"SID_SKAT_SPACEHAND", " Hand"},
        {"SID_SKAT_SCHNEIDER", "Schneider"},
        {"SID_SKAT_CONTRACT_INITIALS", "NCSHDGR"},
        {"SID_SKAT_MADELOSTBID_FORMAT", "%s bid %s. %s %s the bid."},
        {"SID_SKAT_MADE", "made"},
        {"SID_SKAT_DIDNOTMAKE", "did not make"},
        {"SID_SKAT_BIDINFO_FORMAT", "%s played %s"},
        {"SID_SKAT_PLAYERRESULTS_FORMAT", ": %s %s."},
        {"SID_SKAT_WON", "won"},
        {"SID_SKAT_LOST", "lost"},
        {"SID_SKAT_SCORED", "scored"},
        {"SID_SKAT_GETSPTS_FORMAT", "%s is counted %s card points."},
        {"SID_SKAT_NEEDEDPTS_FORMAT", "%s were needed."},
        {"SID_SKAT_NORMALPTSTAKEN_FORMAT", "%s took %s card points and %s in the skat: %s."},
        {"SID_SKAT_NORMALPTSNEEDED_FORMAT", "%s were needed."},
        {"SID_SKAT_GOTSCHNEIDER", "Schneider!"},
        {"SID_SKAT_GOTSCHWARZ", "Schwarz!"},
        {"SID_SKAT_OPPONENTSCHNEIDER", "The defenders made Schneider!"},
        {"SID_SKAT_OPPONENTSCHWARZ", "The defenders took every trick: Schwarz!"},
        {"SID_SKAT_NULLGAMEWON_FORMAT", "%s %s."},
        {"SID_SKAT_WONTRICK", "took a trick"},
        {"SID_SKAT_SCHENKEN_FORMAT", "%s gave the game to the declarer."},
        {"SID_SKAT_WINLOSEPTS_FORMAT", "%s %s %s"},
        {"SID_SKAT_KONTRABONUS", " x 2 for Kontra"},
        {"SID_SKAT_REBONUS", " x 2 for Re"},
        {"SID_SKAT_TOTAL", " = %s."},
        {"SID_SKAT_RAMSCHRESULTS", "Ramsch"},
        {"SID_SKAT_TOOKCARDPTS_FORMAT", "%s took %s card points"},
        {"SID_SKAT_POINTSINSKAT_FORMAT", " and %s in the skat"},
        {"SID_SKAT_ISVIRGIN_FORMAT", " %s took no trick."},
        {"SID_SKAT_LOSE", "lose"},
        {"SID_SKAT_LOSES", "loses"},
        {"SID_SKAT_WINS", "wins"},
        {"SID_SKAT_SHOTMOON_FORMAT", " %s took every trick: Durchmarsch!"},
        {"SID_SKAT_RAMSCHSCORE_FORMAT", "%s %s %s"},
        {"SID_SKAT_LOSERS_CAP", "The losers"},
        {"SID_SKAT_ONEVIRGIN_FORMAT", " x %s for %s seat with no trick"},
    };
    auto it = kTexts.find(sid);
    return it == kTexts.end() ? sid : it->second;
  }
};

using Lines = std::vector<std::string>;

// The state is built on the hooks and the random source, so both must stay declared before it:
// members are constructed in declaration order and destroyed in reverse.
struct Table {
  TextHooks hooks;
  Random random{9};
  SkatState state{hooks, random};
  // An ended hand, nothing in it yet: seat 1 declares clubs with 1 at 18.
  explicit Table(int contract = SKATCT_CLUBS) {
    state.Init();
    state.SetDeclarer(1);
    Fill(state.current.players[1].dealtHand, SKAT_HAND_SIZE, "JC 7C 8C 9C 10D QD KD 7S 8S 9S");
    // Seven and eight count nothing, so the card points in these tests come from the recorded
    // tricks alone.
    Fill(state.current.originalSkat, SKAT_SKAT_SIZE, "7H 8H");
    Fill(state.current.skat, SKAT_SKAT_SIZE, "7H 8H");
    for (SkatPlayerRecord& p : state.current.players) Fill(p.hand, SKAT_HAND_SLOTS, "");
    state.SetGameStage(SKAT_GS_SCORING);
    state.SetTrickNumber(SKAT_HAND_SIZE + 1);
    state.SetContract(contract);
    state.current.bid = 18;
  }
  // Trick t (1 to 10): the three seats' cards and its winner.
  void Trick(int t, const char* c0, const char* c1, const char* c2, int winner) {
    // Tricks are numbered from 1 but stored from 0. Recording the same number again replaces that
    // trick, which the tests use to shift the points. Nothing here checks the cards against the
    // dealt hand or against other tricks, so a position need not be one that could really be
    // played.
    state.current.players[0].played[t - 1] = Card(c0);
    state.current.players[1].played[t - 1] = Card(c1);
    state.current.players[2].played[t - 1] = Card(c2);
    state.current.trickWinner[t - 1] = winner;
  }
};

// Builds up the declarer's pile trick by trick and asks for the verdict on both sides of the
// limits: 60 loses, 61 wins closely, 99 wins with Schneider. The same position then serves for the
// value and bid texts.
TEST(SkatScore, PlainGameThresholds) {
  Table t;
  SkatState& s = t.state;
  t.Trick(1, "AC", "10C", "KC", 1);  // 25
  t.Trick(2, "AS", "10S", "KS", 1);  // 50
  t.Trick(3, "10H", "7S", "9H", 1);  // 60
  // It carries no points, but without it the declarer would have every recorded trick and the game
  // would count as Schwarz.
  t.Trick(8, "7C", "9C", "7D", 0);   // the defenders' one trick
  bool close = false, big = false;
  EXPECT_EQ(s.GetPilePoints(SKAT_DECLARER_PILE, true), 60);
  EXPECT_FALSE(s.IsGameWon(&close, &big));
  // Trick 3 again with the ace in place of the ten: 50 + 11 = 61, one point more than the losing
  // 60.
  t.Trick(3, "AH", "7S", "9H", 1);  // 61
  EXPECT_TRUE(s.IsGameWon(&close, &big));
  EXPECT_TRUE(close);
  EXPECT_FALSE(big);
  t.Trick(4, "AD", "10D", "KH", 1);  // 86
  t.Trick(5, "QC", "8D", "9D", 1);   // 89
  t.Trick(6, "QS", "8S", "9S", 1);   // 92
  t.Trick(7, "KD", "8C", "QD", 1);   // 99
  EXPECT_EQ(s.GetPilePoints(SKAT_DECLARER_PILE, true), 99);
  EXPECT_TRUE(s.IsGameWon(&close, &big));
  EXPECT_FALSE(close);
  EXPECT_TRUE(big);
  int values[3];
  // The first argument says whether the values are added to the players' scores. With false they
  // are only worked out, which the check of the score at the end relies on.
  s.ScoreHand(false, values);
  EXPECT_EQ(values[1], 36) << "clubs with 1, game, Schneider";
  std::string text;
  EXPECT_EQ(s.GetGameValue(&text), 36);
  EXPECT_EQ(text, "The game is worth 3 x 12 = 36 (with 1, game 2, Schneider 3; Clubs 12).");
  // Hand and the announcement each add one to the multiplier, so 3 x 12 = 36 becomes 5 x 12 = 60.
  // The values array still holds the result of the earlier call.
  s.SetHandGame(true);
  s.SetAnnouncements(SKATA_SCHNEIDER);
  EXPECT_EQ(s.GetBidText(true), "18 Clubs Hand Schneider");
  // The short form uses the contract's initial and leaves the announcement out.
  EXPECT_EQ(s.GetBidText(false), "18 C Hand");
  EXPECT_EQ(s.GetGameValue(&text), 60);
  EXPECT_EQ(text, "The game is worth 5 x 12 = 60 (with 1, game 2, hand 3, Schneider 4, announced 5; Clubs 12).");
  EXPECT_EQ(values[0], 0);
  EXPECT_EQ(s.GetScore(1), 0) << "nothing applied";
}

// Enough card points but a game worth less than the bid: the hand is lost,
// and the sheet says so once, with the game's value as a sum and the bid it
// falls short of.
TEST(SkatScore, AnOverbidGameIsLostAndSaidOnce) {
  Table t;
  SkatState& s = t.state;
  s.current.bid = 30;
  t.Trick(1, "AC", "10C", "KC", 1);  // 25
  t.Trick(2, "AS", "10S", "KS", 1);  // 50
  t.Trick(3, "AH", "7S", "9H", 1);   // 61
  t.Trick(4, "7C", "9C", "7D", 0);
  int values[3];
  Lines lines;
  s.ScoreHand(false, values, &lines, "Pat");
  // The game is worth 24, below the bid of 30. The loss is counted from the next multiple of 12
  // that covers the bid, 36, and doubled: 36 x -2 = -72.
  EXPECT_EQ(values[1], -72);
  EXPECT_EQ(lines, (Lines{"West played 30 Clubs: West lost.",
                          "West took 61 card points and 0 in the skat: 61.\n61 were needed.",
                          "The game is worth 2 x 12 = 24 (with 1, game 2; Clubs 12).",
                          "West bid 30. West did not make the bid.", "West lost 36 x -2 = -72."}));
}

// A defender gives up, so the declarer wins whatever the piles hold. The points the defenders have
// not yet taken are counted for the declarer, and that count decides about Schneider.
TEST(SkatScore, DefendersConceding) {
  Table t;
  SkatState& s = t.state;
  SkatSettings::SetSchenkenAllowed(t.hooks, true);
  t.Trick(1, "AC", "7D", "10C", 0);  // defenders 21
  t.Trick(2, "AS", "8D", "10S", 0);  // 42
  t.Trick(3, "AH", "9D", "10H", 0);  // 63
  t.Trick(4, "KH", "7S", "QH", 0);   // 70
  // Four tricks are complete, so the hand stops in the fifth, not after the tenth as the
  // constructor set it.
  s.SetTrickNumber(5);
  s.SetGameStage(SKAT_GS_SCORING);
  s.SetConceder(2);
  // The defenders already have 70 points, which would beat the declarer without the concession.
  // Both result pointers may be null.
  EXPECT_TRUE(s.IsGameWon(nullptr, nullptr));
  int values[3];
  s.ScoreHand(true, values);
  // The declarer is counted 120 - 70 = 50, so there is no Schneider: with 1, game 2, 2 x 12 = 24.
  EXPECT_EQ(values[1], 24);
  EXPECT_EQ(s.GetScore(1), 24);
  // At 20 the declarer counts 100: Schneider.
  t.Trick(1, "10C", "7D", "9C", 0);
  t.Trick(2, "7S", "8D", "8S", 0);
  t.Trick(3, "10S", "9D", "9S", 0);
  t.Trick(4, "7C", "8C", "9H", 0);
  // The four replaced tricks leave the defenders only two tens: 120 - 20 = 100.
  EXPECT_EQ(s.GetPilePoints(SKAT_DECLARER_PILE, true), 100);
  Lines lines;
  s.ScoreHand(false, values, &lines, "Pat");
  EXPECT_EQ(values[1], 36);
  EXPECT_EQ(lines, (Lines{"West played 18 Clubs: West won.", "East gave the game to the declarer.",
                          "West is counted 100 card points.\n61 were needed.", "Schneider!",
                          "The game is worth 3 x 12 = 36 (with 1, game 2, Schneider 3; Clubs 12).",
                          "West bid 18. West made the bid.", "West scored 36."}));
}

TEST(SkatScore, LostWithKontraAndRe) {
  Table t;
  SkatState& s = t.state;
  SkatSettings::SetKontraAllowed(t.hooks, true);
  // Kontra and Re double once each, 2 x 2 = 4.
  s.current.kontraMultiplier = 4;
  // Equal to the game's value, so the hand is lost on card points and not by overbidding.
  s.current.bid = 36;
  s.SetAnnouncements(SKATA_NONE);
  // Against 1, game, Schwarz (the declarer took no trick): 3 x 12 = 36.
  s.current.players[1].dealtHand[0] = Card("JS");
  t.Trick(1, "AC", "7D", "10C", 0);
  int values[3];
  Lines lines;
  s.ScoreHand(false, values, &lines, "Pat");
  // 36 doubled for the loss is 72, and times 4 makes 288.
  EXPECT_EQ(values[1], -288);
  // The bid line compares only the game's value with the bid, so it says "made" although the hand
  // is lost.
  EXPECT_EQ(lines, (Lines{"West played 36 Clubs: West lost.",
                          "West took 0 card points and 0 in the skat: 0.\n61 were needed.",
                          "The game is worth 3 x 12 = 36 (against 1, game 2, Schwarz 3; Clubs 12).",
                          "West bid 36. West made the bid.", "West lost 36 x -2 x 2 for Kontra x 2 for Re = -288."}));
}

// The first block scores a single loser and then a tie; the loop after it gives seat 0 every
// trick, with Durchmarsch allowed and not.
TEST(SkatScore, RamschLoserVirginsAndDurchmarsch) {
  {
    Table t(SKATCT_RAMSCH);
    SkatState& s = t.state;
    SkatSettings::SetSkatToLastTrick(t.hooks, false);
    t.Trick(1, "AC", "10C", "KC", 0);  // 25
    t.Trick(2, "AD", "10D", "KD", 0);  // 50
    t.Trick(3, "QC", "QD", "JC", 0);   // 58
    t.Trick(4, "AS", "10S", "KS", 1);  // seat 1: 25
    EXPECT_EQ(s.GetRamschLoser(), 0);
    // Seat 2 is the only one without a trick, which doubles the loser's 58 points to 116.
    EXPECT_EQ(s.GetNumVirgins(), 1);
    EXPECT_EQ(s.GetRamschLoserPoints(), 58);
    int values[3];
    Lines lines;
    s.ScoreHand(true, values, &lines, "Pat");
    EXPECT_EQ(values[0], -116);
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(s.GetScore(0), -116);
    EXPECT_EQ(lines, (Lines{"Ramsch: Pat lost.", "Pat took 58 card points and 0 in the skat.",
                            "West took 25 card points.", "East took 0 card points. East took no trick.", "Pat loses!",
                            "Pat lost 58 x 2 for 1 seat with no trick = 116."}));
    // Shared most points: both lose.
    t.Trick(5, "AH", "10H", "KH", 1);
    t.Trick(6, "QH", "QS", "9H", 1);
    t.Trick(7, "JS", "7S", "8S", 1);   // seat 1: 25 + 25 + 6 + 2 = 58
    int list[3];
    EXPECT_EQ(s.GetRamschMostPoints(list, nullptr, nullptr), 2);
    // One past the last seat stands for a tie, when no single seat is the loser.
    EXPECT_EQ(s.GetRamschLoser(), 3);
    s.ScoreHand(false, values, &lines, "Pat");
    // The tied seats do not share the loss: each is charged the full 58 x 2, as seat 2 still has
    // no trick.
    EXPECT_EQ(values[0], -116);
    EXPECT_EQ(values[1], -116);
    EXPECT_EQ(values[2], 0);
    EXPECT_EQ(lines.front(), "Ramsch.  Pat, West lost.");
    EXPECT_EQ(lines[4], "Pat, West lose.");
    EXPECT_EQ(lines[5], "The losers lost 58 x 2 for 1 seat with no trick = 116.");
  }
  for (bool durchmarsch : {true, false}) {
    Table t(SKATCT_RAMSCH);
    SkatState& s = t.state;
    SkatSettings::SetDurchmarschAllowed(t.hooks, durchmarsch);
    // Seat 0 takes the last trick and with it the skat, so its count reaches the full 120
    // whichever two cards lie there.
    SkatSettings::SetSkatToLastTrick(t.hooks, true);
    // Every card but the skat, seat 0 taking all.
    int next = 0;
    s.SetSkat(s.current.deck[0], s.current.deck[1]);
    for (int i = 0; i < SKAT_HAND_SIZE; ++i) {
      for (int p = 0; p < 3; ++p) {
        while (s.current.deck[next] == s.current.skat[0] || s.current.deck[next] == s.current.skat[1]) ++next;
        // The index only moves forward and steps over the two skat cards first, so the other 30
        // cards are each played once, three to a trick.
        s.current.players[p].played[i] = s.current.deck[next++];
      }
      s.current.trickWinner[i] = 0;
    }
    EXPECT_TRUE(s.current.IsValid());
    EXPECT_EQ(s.IsDurchmarsch(), durchmarsch);
    int values[3];
    Lines lines;
    s.ScoreHand(false, values, &lines, "Pat");
    // As a Durchmarsch the 120 points are won. Otherwise seat 0 is an ordinary loser, and the two
    // seats without a trick double the loss twice: 120 x 2 x 2 = 480.
    EXPECT_EQ(values[0], durchmarsch ? 120 : -480);
    if (durchmarsch) {
      // The headline and one line for each seat come first, so the outcome is at index 4 and the
      // score at 5, as in the tie above.
      EXPECT_EQ(lines[4], "Pat wins! Pat took every trick: Durchmarsch!");
      EXPECT_EQ(lines[5], "Pat scored 120.");
    }
  }
}

}  // namespace skatscore_test
}  // namespace
