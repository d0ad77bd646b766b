// The casino dealer's voice at the blackjack table: which lines he knows,
// when he speaks (the table's option, the person's chattiness, a line that
// must be heard), and that a script waiting on him always goes on: when the
// line ends, at once when he stays silent, at once when a click cuts him off.
#include "casino/casinodealer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "casino/blackjack/room/blackjackdisplay.h"
#include "casino/blackjack/room/blackjackgame.h"
#include "casino/blackjack/room/blackjackroom.h"
#include "casino/casinoplayer.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/soundmanager.h"
#include "shell/gamesettings.h"
#include "tests/casino/casinotesting.h"
#include "tests/support/oggtone.h"

namespace {

// These tests hear the dealer's lines play, and a machine without a sound
// card plays them only on OpenAL Soft's silent output. ctest chooses it for
// every test; run by hand, this binary chooses it too (before any test opens
// the device, which reads the choice once) unless the caller named a driver.
[[maybe_unused]] const bool kSilentSoundOutput = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

// Remembers the delay of every cue it gets.
class WaitingScript : public kivScript {
 public:
  void CueAfter(int ticks) override {
    cues.push_back(ticks);
    kivScript::CueAfter(ticks);
  }
  std::vector<int> cues;
};

class CasinoDealerTest : public casinotest::CasinoWorld {
 protected:
  void SetUp() override {
    CasinoWorld::SetUp();
    OggToneSpec tone;
    tone.seconds = 1.5;
    tone.channels = 1;
    const std::string line = MakeOggTone(tone);
    // The call for bets and the key with the variant that is never played.
    for (int number = 52050; number < 52056; ++number) Sound(number, line);
    for (int number = 53000; number < 53025; ++number) Sound(number, line);
    shell = MakeCasino();
    Start(shell);
  }

  void Sound(int number, const std::string& bytes) {
    m_root.Write("user/resource/" + std::to_string(number) + ".ogg", bytes);
  }

  // The table with the person at seat 0, who talks this much.
  BlackjackRoom* EnterTable(int chattiness, bool dealerVoice = true) {
    CasinoPlayer* user = shell->GetCasinoPlayer(0);
    user->Init(0, PLAYER_PORTRAIT);
    user->GetSettings().m_nChattiness = static_cast<uint8_t>(chattiness);
    user->SetBankroll(MakeMoney(5000, 0));
    BlackjackRules rules;
    rules.dealerVoice = dealerVoice ? 1 : 0;
    EXPECT_TRUE(WriteGameSettingsRecord(rules, user->GetGameSettings(0), BlackjackRules::SIZE));
    m_oDriver.EnterRoom(ROOM_CASINO_SETUP, 3);
    m_oDriver.EnterGame(0, 3);
    // The test world's small string tables and missing pictures are
    // reported while the rooms are built; the dealer is checked.
    TakeReportedAsserts();
    return epoBlackjackRoom;
  }

  static int PlayingChannel(int number) {
    VSoundManager* sound = kivShell::SoundManager();
    const int channel = sound ? sound->FindChannelOfNumber(number) : -1;
    return channel != -1 && sound->IsChannelPlaying(channel) ? channel : -1;
  }

  // Ticks from the room's start until the first seat is asked to bet.
  int TicksUntilBetting(BlackjackRoom& room, bool& dealerSpoke) {
    const int start = KIVshell->GetGameTicks();
    dealerSpoke = false;
    EXPECT_TRUE(m_oDriver.RunUntil([&] {
      dealerSpoke = dealerSpoke || room.GetDealer().IsSpeaking();
      return room.GetState()->GetCurrentSeat() != -1;
    }));
    return KIVshell->GetGameTicks() - start;
  }

  CasinoShell* shell = nullptr;
};

TEST_F(CasinoDealerTest, TheLineTableHoldsEveryKeyWithItsVariants) {
  EXPECT_EQ(CasinoDealer::GetLineKeyCount(), 216);
  const struct {
    int key;
    int variants;
  } rows[] = {{52000, 1}, {52026, 1}, {52050, 6},  {52075, 16},  {52101, 5},  {52325, 15},  {50000, 2},
              {50070, 2}, {50073, 1}, {50125, 10}, {53000, 25},  {53350, 4},  {54075, 4},   {54550, 10},
              {150033, 3}, {150052, 4}, {150071, 5}, {150094, 1}, {150099, 5}, {160084, 5}, {170000, 6},
              {170013, 2}, {170030, 3}, {170035, 3},
              // Between the runs' keys, and past the ends, there is no line.
              {52027, 0}, {52100, 0}, {50071, 0}, {54101, 0}, {150034, 0}, {170036, 0}, {0, 0}, {-5, 0}};
  for (const auto& row : rows) {
    EXPECT_EQ(CasinoDealer::GetLineCount(row.key), row.variants) << row.key;
    EXPECT_EQ(CasinoDealer::HasLine(row.key), row.variants > 0) << row.key;
  }
}

TEST_F(CasinoDealerTest, ChattinessDecidesHowOftenHeSpeaks) {
  for (const auto& [chattiness, low, high] : {std::tuple{0, 0, 0}, {3, 250, 350}, {10, 1000, 1000}}) {
    ASSERT_NE(EnterTable(chattiness), nullptr);
    CasinoDealer dealer;
    int spoken = 0;
    for (int i = 0; i < 1000; ++i) spoken += dealer.ShouldSpeak() ? 1 : 0;
    EXPECT_GE(spoken, low) << chattiness;
    EXPECT_LE(spoken, high) << chattiness;
  }
}

TEST_F(CasinoDealerTest, SpeakNextLetsExactlyOneLineThroughAndTheTablesOptionSilencesAll) {
  // (A figure never placed on the table goes with the room: one a room.)
  {
    ASSERT_NE(EnterTable(0), nullptr);
    CasinoDealer dealer;
    dealer.SetSpeakNext(true);
    EXPECT_TRUE(dealer.ShouldSpeak());
    EXPECT_FALSE(dealer.GetSpeakNext());
    EXPECT_FALSE(dealer.ShouldSpeak());
  }
  ASSERT_NE(EnterTable(10, false), nullptr);
  CasinoDealer dealer;
  dealer.SetSpeakNext(true);
  EXPECT_FALSE(dealer.ShouldSpeak());
}

TEST_F(CasinoDealerTest, ASilentDealerCuesTheWaitingScriptAtOnce) {
  ASSERT_NE(EnterTable(0), nullptr);
  CasinoDealer dealer;
  WaitingScript script;
  EXPECT_EQ(dealer.SayLine(52050, 0, &script, 0), 0);
  EXPECT_EQ(script.cues, std::vector<int>{0});
  EXPECT_EQ(PlayingChannel(52050), -1);
  // Silence with no one waiting is no fault either.
  EXPECT_EQ(dealer.SayRandomLine(52050, nullptr, 0), 0);
}

TEST_F(CasinoDealerTest, AKeyWithoutALineAndTheNeverSpokenVariantCueAtOnce) {
  ASSERT_NE(EnterTable(10), nullptr);
  CasinoDealer dealer;
  for (const auto& [key, variant] : {std::pair{12345, 0}, {52027, 0}, {53000, 22}}) {
    WaitingScript script;
    EXPECT_EQ(dealer.SayLine(key, variant, &script, 0), 0) << key << " " << variant;
    EXPECT_EQ(script.cues, std::vector<int>{0}) << key << " " << variant;
  }
  EXPECT_EQ(PlayingChannel(53022), -1);
  // Its neighbours play.
  WaitingScript script;
  EXPECT_GT(dealer.SayLine(53000, 21, &script, 0), 0);
  EXPECT_NE(PlayingChannel(53021), -1);
}

TEST_F(CasinoDealerTest, ARandomLineNeverPlaysTheNeverSpokenVariant) {
  ASSERT_NE(EnterTable(10), nullptr);
  CasinoDealer dealer;
  int silent = 0;
  for (int i = 0; i < 300; ++i) {
    WaitingScript script;
    if (dealer.SayRandomLine(53000, &script, 0) == 0) {
      ++silent;
      EXPECT_EQ(script.cues, std::vector<int>{0});
    }
    ASSERT_EQ(PlayingChannel(53022), -1) << i;
    KIVshell->StopAllSounds(false);
  }
  // Variant 22 came up and was passed over; every other variant played.
  EXPECT_GT(silent, 0);
  EXPECT_LT(silent, 40);
}

TEST_F(CasinoDealerTest, APressStopsTheLineAndCuesTheScript) {
  ASSERT_NE(EnterTable(10), nullptr);
  CasinoDealer dealer;
  WaitingScript script;
  EXPECT_EQ(dealer.SayLine(52050, 1, &script, 0), 90);  // a second and a half in ticks
  ASSERT_EQ(script.cues.size(), 1u);
  EXPECT_GT(script.cues[0], 0);
  EXPECT_TRUE(dealer.IsSpeaking());
  kivEvent move;
  move.m_nType = EVT_MOUSE_MOVE;
  dealer.HandleEvent(move);
  EXPECT_TRUE(dealer.IsSpeaking());
  kivEvent press;
  press.m_nType = EVT_MOUSE_DOWN;
  dealer.HandleEvent(press);
  EXPECT_FALSE(dealer.IsSpeaking());
  EXPECT_EQ(PlayingChannel(52051), -1);
  EXPECT_EQ(script.cues, (std::vector<int>{script.cues[0], 0}));
  // A second press has nothing left to stop.
  dealer.HandleEvent(press);
  EXPECT_EQ(script.cues.size(), 2u);
}

// The round waits for the dealer's call for bets before the first seat is
// asked to bet; silent, it goes straight on; a click on the felt cuts the
// call short.
TEST_F(CasinoDealerTest, TheRoundWaitsForTheCallForBets) {
  bool spoke = false;
  BlackjackRoom* room = EnterTable(10);
  ASSERT_NE(room, nullptr);
  const int heard = TicksUntilBetting(*room, spoke);
  EXPECT_TRUE(spoke);
  EXPECT_GE(heard, 90);
  EXPECT_EQ(TakeReportedAsserts(), 0);

  room = EnterTable(0);
  ASSERT_NE(room, nullptr);
  EXPECT_LT(TicksUntilBetting(*room, spoke), 30);
  EXPECT_FALSE(spoke);

  room = EnterTable(10);
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return room->GetDealer().IsSpeaking(); }));
  const int start = KIVshell->GetGameTicks();
  m_oDriver.SendAt(EVT_MOUSE_DOWN, 500, 120);
  m_oDriver.SendAt(EVT_MOUSE_UP, 500, 120);
  EXPECT_FALSE(room->GetDealer().IsSpeaking());
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return room->GetState()->GetCurrentSeat() != -1; }));
  EXPECT_LT(KIVshell->GetGameTicks() - start, 30);
}

}  // namespace
