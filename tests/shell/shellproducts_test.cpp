// The product tables and the user's choices: what is available while
// rewards are on, random choices among the available, names and the user's
// switches.
#include "shell/shellproducts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "shell/rewardcatalog.h"
#include "shell/rewards.h"
#include "tests/shell/playertesting.h"

namespace {

using playertest::PlayerWorld;

// Checks which songs, card backs, backgrounds and card fronts a shell offers, what it picks when
// the choice is left to chance, and how its number tables and the user's settings answer. A test
// makes a shell with rewards on or off and seats Anna before it touches her settings or rewards
// through GetUser(). Availability is asked by table index, while settings and choices hold product
// numbers, so numbers pass through calls such as GetBackgroundIndex first. Purchases, settings and
// an environment variable then change the answers of the same running shell.
class ProductsTest : public PlayerWorld {};

TEST_F(ProductsTest, WithRewardsOffEverythingIsAvailable) {
  // The argument switches rewards off, so even products that are for sale count as available.
  Shell* shell = MakeStartedShell(false);
  SeatPerson(shell, 0, "Anna");
  for (int i = 0; i < shell->GetNumSongs(); ++i) EXPECT_TRUE(shell->IsSongAvailable(i)) << i;
  for (int i = 0; i < shell->GetNumCardBacks(); ++i) EXPECT_TRUE(shell->IsCardBackAvailable(i)) << i;
  for (int i = 0; i < shell->GetNumBackgrounds(); ++i) EXPECT_TRUE(shell->IsBackgroundAvailable(i)) << i;
  for (int front = 0; front < shell->GetNumCardFronts(); ++front) EXPECT_TRUE(shell->IsCardFrontAvailable(front));
}

TEST_F(ProductsTest, WithRewardsOnOnlyWhatIsBoughtOrNotForSale) {
  Shell* shell = MakeStartedShell(true);
  SeatPerson(shell, 0, "Anna");
  EXPECT_TRUE(shell->IsCardFrontAvailable(0));
  EXPECT_TRUE(shell->IsCardFrontAvailable(1));
  EXPECT_FALSE(shell->IsCardFrontAvailable(2));  // Halloween, for sale
  // The space-dust background (2300120) is sold as item 10000; the
  // inspiration background (2300101) is not for sale.
  int spaceDust = shell->GetBackgroundIndex(2300120);
  // Before any purchase a product with an item number is refused; the same index is asked again
  // below, after buying.
  EXPECT_FALSE(shell->IsBackgroundAvailable(spaceDust));
  EXPECT_TRUE(shell->IsBackgroundAvailable(shell->GetBackgroundIndex(2300101)));
  EXPECT_FALSE(shell->IsCardBackAvailable(shell->GetCardBackIndex(3150644)));  // item 10024
  EXPECT_TRUE(shell->IsCardBackAvailable(shell->GetCardBackIndex(3150654)));
  EXPECT_FALSE(shell->IsSongAvailable(shell->GetSongIndex(2405570)));  // item 10039
  EXPECT_TRUE(shell->IsSongAvailable(shell->GetSongIndex(2405010)));

  Rewards* rewards = shell->GetUser()->GetRewards();
  rewards->SetBalance(1000);
  // Counting triggers 10000 and 10037 acts as the purchase: the space-dust background and card
  // front 2, both refused above, become available.
  rewards->CountTrigger(10000, true);
  rewards->CountTrigger(10037, true);
  EXPECT_TRUE(shell->IsBackgroundAvailable(spaceDust));
  EXPECT_TRUE(shell->IsCardFrontAvailable(2));
  // Front 3 was not bought, so a purchase must open its own product and not the whole table.
  EXPECT_FALSE(shell->IsCardFrontAvailable(3));
}

TEST_F(ProductsTest, RandomChoicesAreMadeAmongTheAvailable) {
  Shell* shell = MakeStartedShell(true);
  SeatPerson(shell, 0, "Anna");
  // With -1 no background is chosen and GetBackground draws one; a stored choice would make the
  // loop below see a single value.
  ASSERT_EQ(shell->GetUser()->GetSettings().m_nBackground, -1);
  std::set<int32_t> seen;
  for (int i = 0; i < 300; ++i) {
    int32_t background = shell->GetBackground();
    EXPECT_TRUE(shell->IsBackgroundAvailable(shell->GetBackgroundIndex(background))) << background;
    seen.insert(background);
  }
  // The draw is random, so only a loose bound is checked: at least six different backgrounds in
  // 300 draws.
  EXPECT_GT(seen.size(), 5u);  // a new draw each time
  // For songs, too, -1 leaves the choice to chance. ChooseGameSong returns a song number, which
  // must become an index before availability can be asked.
  shell->GetUser()->GetSettings().m_nSong = -1;
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(shell->IsSongAvailable(shell->GetSongIndex(shell->ChooseGameSong())));
  // Once a background is set, GetBackground returns it instead of drawing.
  shell->SetBackground(2300131);
  EXPECT_EQ(shell->GetBackground(), 2300131);
}

TEST_F(ProductsTest, APinnedBackgroundStandsForTheRandomDraw) {
  Shell* shell = MakeStartedShell(true);
  SeatPerson(shell, 0, "Anna");
  const int spaceDust = shell->GetBackgroundIndex(2300120);
  ASSERT_FALSE(shell->IsBackgroundAvailable(spaceDust));  // for sale, not bought
  struct Case {
    const char* pinned;
    // True when the pin must be obeyed. Of the four values only 2300107 is; an unbought
    // background, an unknown number and plain text must all leave the draw in force.
    bool taken;
  } cases[] = {{"2300107", true}, {"2300120", false}, {"12345", false}, {"felt", false}};
  for (const Case& c : cases) {
    // The last argument 1 overwrites the value left by the previous case. The checks in the loop
    // are EXPECTs, which carry on after a failure, so the unsetenv behind the loop is reached and
    // later tests do not inherit the pin.
    setenv("PELLOR_TABLE_BACKGROUND", c.pinned, 1);
    std::set<int32_t> seen;
    // Collecting 50 answers tells the cases apart: an obeyed pin leaves exactly one number in the
    // set, a refused one leaves several.
    for (int i = 0; i < 50; ++i) seen.insert(shell->GetBackground());
    if (c.taken) {
      EXPECT_EQ(seen, std::set<int32_t>{2300107}) << c.pinned;
    } else {
      EXPECT_GT(seen.size(), 1u) << c.pinned;  // the draw again
      EXPECT_FALSE(seen.count(2300120)) << c.pinned;
    }
  }
  unsetenv("PELLOR_TABLE_BACKGROUND");
  shell->SetBackground(2300131);  // the player's own choice comes first
  setenv("PELLOR_TABLE_BACKGROUND", "2300107", 1);
  EXPECT_EQ(shell->GetBackground(), 2300131);
  unsetenv("PELLOR_TABLE_BACKGROUND");
}

TEST_F(ProductsTest, WithNothingAvailableTheDefaultsServe) {
  // A shell whose backgrounds and songs are all for sale and none bought.
  class AllForSale : public playertest::PlayerShell {
   public:
    int GetNumBackgrounds() override { return 1; }
    // The index is ignored, so whatever index the shell draws leads to a background that is for
    // sale.
    int32_t GetBackgroundId(int) override { return 2300120; }
    int GetNumSongs() override { return 1; }
    int32_t GetSongId(int) override { return 2405570; }
  };
  AllForSale* shell = MakeShell<AllForSale>();
  // Rewards go on between making and starting the shell. With them off everything would be
  // available and the fallbacks would not be reached.
  shell->rewards = true;
  Start(shell);
  SeatPerson(shell, 0, "Anna");
  shell->GetUser()->GetSettings().m_nSong = -1;
  EXPECT_EQ(shell->GetBackground(), shell->GetDefaultBackground());
  // The expected song is the locked one itself: the game still gets a song when none is available.
  EXPECT_EQ(shell->ChooseGameSong(), 2405570);
}

TEST_F(ProductsTest, NamesAndNumbers) {
  Shell* shell = MakeStartedShell();
  // Two different card backs may share one name; the texts are compared, not the pointers.
  EXPECT_STREQ(shell->GetCardBackName(3150754), shell->GetCardBackName(3150654));
  EXPECT_STREQ(shell->GetCardBackName(3150654), "SID_CARD_CARDBACK_PELLORBLUE");  // not in the test tables
  EXPECT_EQ(shell->GetCardBackName(3150700), nullptr);
  EXPECT_EQ(shell->GetBackgroundThumbnail(2300164), 2300564);
  EXPECT_EQ(shell->GetBackgroundThumbnail(2300118), 0);
  // An unknown card back number falls back to the default's index, whereas an index outside the
  // background table gives -1.
  EXPECT_EQ(shell->GetCardBackIndex(1234), shell->GetCardBackIndex(shell->GetDefaultCardBack()));
  EXPECT_EQ(shell->GetBackgroundId(47), -1);
  EXPECT_EQ(shell->GetCardFrontOffset(3), 24);
  EXPECT_TRUE(shell->IsPictureCardBack(3150000));
  EXPECT_TRUE(shell->IsRandomCardBack(3150000));
  EXPECT_TRUE(shell->IsAlternateCardBack(3150002));
  // Indexes 0 to 32 must survive the way to a menu command and back; 33 is the first without a
  // command.
  for (int index = 0; index <= 32; ++index)
    EXPECT_EQ(shell->GetCharacterForMenuCommand(shell->GetCharacterMenuCommand(index)), index);
  // Commands do not rise with the index: 13 gives 100107, but 19 gives the lower 100093. An offset
  // from the index would not do.
  EXPECT_EQ(shell->GetCharacterMenuCommand(13), 100107);
  EXPECT_EQ(shell->GetCharacterMenuCommand(19), 100093);
  EXPECT_EQ(shell->GetCharacterMenuCommand(33), -1);
  EXPECT_EQ(shell->GetCharacterViewNumber(19, false), 2205001);  // mirrored: the right side's view
  EXPECT_EQ(shell->GetCharacterViewNumber(19, true), 2205000);
  EXPECT_EQ(shell->GetCharacterViewNumber(13, false), 2204000);
  EXPECT_EQ(shell->FindAICharacterIndex(14), 3);
  EXPECT_EQ(shell->GetCharacterIndex(42), 21);
  PortraitKey portrait;
  EXPECT_TRUE(shell->GetPortrait(portrait, 89));
  EXPECT_EQ(shell->FindPortrait(portrait.type, portrait.key, portrait.key2), 89);
  // The struct still holds portrait 89, the last one; the failing call must also leave its key at
  // 0.
  EXPECT_FALSE(shell->GetPortrait(portrait, 90));
  EXPECT_EQ(portrait.key, 0);
}

TEST_F(ProductsTest, TheUsersSwitches) {
  Shell* shell = MakeStartedShell();
  SeatPerson(shell, 0, "Anna");
  // A reference to the live settings: what is written here shows in the shell's next answer, with
  // no separate store step.
  GameSettings& s = shell->GetUser()->GetSettings();
  struct Speed {
    int stored, kind, answer;
  };
  // For kind 3 the answers fit fifteen times the stored value, but at least 45: 0, 2 and 3 give
  // 45, 4 gives 60, 5 gives 75. The same stored 4 gives 0 for kind 1, and kind 0 returns the
  // stored 6 unchanged.
  for (Speed c : {Speed{0, 3, 45}, Speed{2, 3, 45}, Speed{3, 3, 45}, Speed{4, 3, 60}, Speed{5, 3, 75}, Speed{4, 1, 0},
                  Speed{5, 1, 1}, Speed{6, 2, 60}, Speed{6, 0, 6}}) {
    s.m_nGameSpeed = static_cast<uint8_t>(c.stored);
    EXPECT_EQ(shell->GetGameSpeed(c.kind), c.answer) << c.stored << " " << c.kind;
  }
  EXPECT_TRUE(shell->IsMusicOn());
  s.m_bMusicOn = 0;
  EXPECT_FALSE(shell->IsMusicOn());
  s.m_bSoundEffects = 0;
  EXPECT_FALSE(shell->IsSoundOn());
  EXPECT_TRUE(shell->ShowsGettingStarted(1));
  EXPECT_EQ(shell->GetCardBack(), 3150654);
  // The situation viewer switches the music off.
  s.m_bMusicOn = 1;
  // Entering the viewer changes the stored setting itself, which is why the test turns it back on
  // first and reads the field after a frame.
  shell->GoToRoom(ROOM_SYNC_VIEWER, false);
  Frame();
  EXPECT_EQ(s.m_bMusicOn, 0);
}

}  // namespace
