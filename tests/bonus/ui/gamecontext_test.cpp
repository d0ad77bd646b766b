// The game context on the built data tree: the order of its start, the log,
// the effect table, the fonts, the tunes with and without a sound device, the
// profile moved aside; and the program's application starting and ending
// with it on the headless backend.
#include "bonus/ui/gamecontext.h"

#include <gtest/gtest.h>

#include <string>

#include "../engine/apptesting.h"
#include "../engine/selvofolders.h"
#include "bonus/engine/dictionary.h"
#include "bonus/engine/htmllog.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/oggengine.h"
#include "bonus/engine/oggplayer.h"
#include "bonus/ui/gameapplication.h"
#include "bonus/ui/particlesystem.h"
#include "bonus/ui/profile.h"
#include "bonus/ui/ruleset.h"

namespace {

// A context on a machine without a sound device.
class SilentContext : public CGameContext {
 protected:
  int32_t OpenSound(COggEngine&) override { return 0; }
};

// The current folder is empty; the data comes from the program's folder.
class SelvoContext : public ::testing::Test {
 protected:
  SelvoContext() { SetSelvoProgramFolder(PELLOR_BIN_DIR); }
  void SetUp() override {
    PackFailure failure;
    ASSERT_TRUE(pack.TryLoad(PELLOR_BIN_DIR "/800x600/INTERFACE", 4, 0, &failure)) << failure.message;
  }
  std::string Log() const { return folders.user.Read(CGameContext::kLogName); }

  SelvoFolders folders;
  CImagePack pack;
  TestApplication app;
};

TEST_F(SelvoContext, InitMakesEveryServiceFromTheDataTree) {
  CGameContext context;
  EXPECT_EQ(context.Init(&app, &pack), 1);  // the ruleset's result
  const std::string log = Log();
  EXPECT_NE(log.find("Project: SELVO SOLITAIRE"), std::string::npos) << log;
  const size_t version = log.find("Version: ");
  ASSERT_NE(version, std::string::npos);
  EXPECT_NE(log[version + 9], '<');  // a version text follows
  EXPECT_EQ(context.GetLog()->GetErrorCount(), 0) << log;

  // Every description of the table, and the systems bound as it says.
  for (int32_t i = 0; i < CGameContext::kEffects; ++i) EXPECT_NE(context.GetEffect(i), nullptr) << i;
  context.BindStartEffects(nullptr);
  const int32_t rowOfSystem[16] = {-1, 0, 1, -1, 3, 5, 4, 8, 6, 7, 9, 9, 9, 9, 9, 9};
  for (int32_t n = 1; n <= CGameContext::kEffects; ++n) {
    const CParticleFx* expected = rowOfSystem[n] < 0 ? nullptr : context.GetEffect(rowOfSystem[n]);
    EXPECT_EQ(context.GetEffectSystem(n)->GetEffect(), expected) << "system " << n;
    EXPECT_EQ(context.GetEffectSystem(n)->imagePack, &pack);
  }
  EXPECT_EQ(context.GetEffectSystem(0), nullptr);
  EXPECT_EQ(context.GetEffectSystem(16), nullptr);

  CFontSet& fonts = *context.GetFonts();
  EXPECT_EQ(fonts.GetCount(), 11);
  EXPECT_EQ(fonts.FindFont("Font_QP_Top"), fonts.GetFont(8));
  EXPECT_EQ(fonts.GetFont(0x8000), nullptr);
  EXPECT_NE(fonts.GetWorkImage(), CFontSet::kNone);

  const CString* welcome = context.GetDictionary()->Find(CString("labelWelcome"));
  ASSERT_NE(welcome, nullptr);
  EXPECT_NE(std::string(welcome->GetText()).find("Selvo"), std::string::npos);

  const ProfileBlock& profile = *context.GetProfile();
  EXPECT_EQ(profile.GetCount(), 0);
  EXPECT_EQ(profile.Current().level, 1);
  EXPECT_EQ(context.started, 0);
  EXPECT_EQ(context.GetTuneCounter(), 1);
  EXPECT_NE(context.GetRuleset(), nullptr);
}

TEST(SelvoSineTable, HoldsTheSineOfEachDegreeTimes256) {
  const CSineTable table;
  const int32_t cases[][2] = {{0, 0}, {30, 128}, {90, 256}, {180, 0}, {270, -256}, {359, -4}, {-90, -256}, {450, 256}};
  for (const auto& c : cases) EXPECT_EQ(table.Get(c[0]), c[1]) << c[0];
}

// On OpenAL Soft's silent output: the menu, alternate and game tunes, and
// nothing new while the player wants no music.
TEST_F(SelvoContext, SelectTunePicksTheMenuAlternateAndGameTunes) {
  CGameContext context;
  context.Init(&app, &pack);
  COggPlayer* music = context.GetMusicPlayer();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(context.GetSoundEngine(), nullptr);
  PlayerState& player = context.GetProfile()->Current();
  player.musicVolume = 3000;
  const int32_t cases[][3] = {{1, 1, 0}, {1, 0, 0}, {0, 1, 3}, {0, 0, 4}};
  for (const auto& c : cases) {
    context.SelectTune(c[0], c[1]);
    EXPECT_EQ(music->GetCurrentTune(), c[2]) << c[0] << c[1];
    EXPECT_EQ(music->GetVolume(), 3000);
  }
  player.musicOn = 0;
  context.SelectTune(1, 0);
  EXPECT_EQ(music->GetCurrentTune(), 4);

  // A negative counter keeps the old one; the counter's tune plays with music.
  player.musicOn = 1;
  context.SetTuneCounter(-1);
  EXPECT_EQ(context.GetTuneCounter(), 1);
  EXPECT_EQ(music->GetCurrentTune(), 1);
  context.SetTuneCounter(2);
  EXPECT_EQ(context.GetTuneCounter(), 2);
  EXPECT_EQ(music->GetCurrentTune(), 2);
  context.PlayTune(2, 0);  // the tune already plays: it goes on
  EXPECT_EQ(music->GetCurrentTune(), 2);
}

TEST_F(SelvoContext, WithoutASoundDeviceTheSoundCallsDoNothing) {
  SilentContext context;
  context.Init(&app, &pack);
  EXPECT_EQ(context.GetMusicPlayer(), nullptr);
  EXPECT_EQ(context.GetSoundEngine(), nullptr);
  context.SelectTune(1, 0);
  context.PlayTune(3, 1);
  context.SetTuneCounter(4);
  EXPECT_EQ(context.GetTuneCounter(), 4);
}

TEST_F(SelvoContext, ADamagedProfileIsMovedAsideAndLogged) {
  ASSERT_TRUE(host::MakeFolder(folders.user / "PROFILES"));
  folders.user.Write("PROFILES/00050000.bin", std::string(100, 'x'));
  SilentContext context;
  context.Init(&app, &pack);
  context.GetProfile()->Current().level = 7;
  EXPECT_FALSE(context.LoadProfile());
  EXPECT_EQ(context.GetProfile()->Current().level, 1);
  EXPECT_EQ(folders.user.Read("PROFILES/00050000.bad"), std::string(100, 'x'));
  EXPECT_EQ(context.GetLog()->GetErrorCount(), 1);
  EXPECT_NE(Log().find("00050000.bad"), std::string::npos) << Log();

  // A first start (no file) says nothing.
  SilentContext fresh;
  fresh.Init(&app, &pack);
  EXPECT_FALSE(fresh.LoadProfile());
  EXPECT_EQ(fresh.GetLog()->GetErrorCount(), 0);
}

// The program's application makes the context, reads the profile at the
// start and writes it at the exit.
class SelvoGameApplication : public AppTest {
 protected:
  void SetUp() override {
    // AppTest's own application is not the program's; only its backend reset
    // counts here.
    AppTest::SetUp();
    SetSelvoProgramFolder(PELLOR_BIN_DIR);
  }
  SelvoFolders folders;
};

TEST_F(SelvoGameApplication, StartsWithTheContextAndKeepsThePlayersAtTheExit) {
  {
    ProfileBlock profile;
    PlayerState state;
    ASSERT_EQ(profile.AddPlayer("Marin", state), 1);
    profile.Current().level = 9;
    profile.Current().dealPrepared = 1;
    ASSERT_TRUE(host::MakeFolder(folders.user / "PROFILES"));
    ASSERT_TRUE(profile.Save("PROFILES"));
  }
  backend.DestroyNativeWindow();
  GameApplication game;
  ASSERT_TRUE(game.Create("SELVO SOLITAIRE", "SELVO SOLITAIRE", 800, 600));
  CGameContext* context = game.GetContext();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->GetApplication(), &game);
  EXPECT_EQ(context->GetProfile()->GetCount(), 1);
  EXPECT_EQ(context->GetProfile()->Current().level, 9);
  EXPECT_EQ(context->GetProfile()->Current().dealPrepared, 0);
  EXPECT_NE(context->GetEffectSystem(10)->GetEffect(), nullptr);
  EXPECT_EQ(context->GetEffectSystem(3)->GetEffect(), nullptr);

  context->GetProfile()->Current().level = 12;
  game.OnExit();
  ProfileBlock saved;
  ASSERT_TRUE(saved.Load("PROFILES"));
  EXPECT_EQ(saved.GetCount(), 1);
  EXPECT_EQ(saved.Current().level, 12);
}

}  // namespace
