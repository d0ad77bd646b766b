// The engine shell's sound front end on the real sound manager (null output).
#include <gtest/gtest.h>

#include "kivlib/kivscript.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/soundmanager.h"
#include "kivlib/platform/soundfixture.h"
#include "tools/common/stubshell.h"

namespace {

// Remembers the wake tick of every cue it gets.
class CountingScript : public kivScript {
 public:
  // Each request is logged before it goes on to the base class, so the script is still really cued
  // and the test can count the calls.
  void CueAfter(int ticks) override {
    cues.push_back(ticks);
    kivScript::CueAfter(ticks);
  }
  std::vector<int> cues;
};

class ShellSoundTest : public SoundTest {
 protected:
  // The base fixture goes first because the lines after it use m_poApp. The only sound written
  // here is 700.ogg, half a second long, so any other number stands for a missing sound.
  void SetUp() override {
    SoundTest::SetUp();
    m_poApp->m_poResourceManagers = new List;
    m_poApp->m_poResourceManager = new ResourceManager;
    AddResourceFolder(".\\");
    m_oFolder.Write("700.ogg", Tone(0.5));
    Manager();
    shell = new StubShell;
  }
  void TearDown() override {
    delete shell;
    ClearResourceFolders();
    SoundTest::TearDown();
  }
  StubShell* shell = nullptr;
};

TEST_F(ShellSoundTest, PlayingRegistersTheScriptAndCuesItAtTheEnd) {
  CountingScript script;
  int length = shell->PlayOggSound(700, &script, false, 5, true, 1.0f, 0.0f, nullptr);
  EXPECT_EQ(length, 30);  // half a second in ticks
  ASSERT_EQ(script.cues.size(), 1u);
  // CueAfter counts from the game clock while the sound ends on the real one, so the wait includes
  // the lag between them: with the real clock 4 ticks ahead, 34 is expected instead of 30.
  EXPECT_EQ(script.cues[0], shell->GetRealTicks() + 30 - shell->GetGameTicks());
  int channel = gApp->m_poSoundManager->FindChannelOfNumber(700);
  ASSERT_GE(channel, 0);
  EXPECT_EQ(gApp->m_poSoundManager->GetChannelScript(channel), &script);

  // Stopping every sound cues the waiting script at once.
  shell->StopAllSounds(true);
  ASSERT_EQ(script.cues.size(), 2u);
  EXPECT_EQ(script.cues[1], 0);
  EXPECT_EQ(gApp->m_poSoundManager->GetPlayingResource(), nullptr);
}

TEST_F(ShellSoundTest, StoppingAllSoundsReachesASoundOnTwoChannels) {
  CountingScript first, second;
  shell->PlayOggSound(700, &first, false, 5, true, 1.0f, 0.0f, nullptr);
  // Both channels carry number 700, so a stop that looked up only the first channel of that number
  // would leave the second script waiting.
  shell->PlayOggSound(700, &second, false, 5, true, 1.0f, 0.0f, nullptr);
  shell->StopAllSounds(true);
  EXPECT_EQ(first.cues.back(), 0);
  EXPECT_EQ(second.cues.back(), 0);
  EXPECT_EQ(first.cues.size(), 2u);
  EXPECT_EQ(second.cues.size(), 2u);
  EXPECT_EQ(gApp->m_poSoundManager->GetPlayingResource(), nullptr);
}

TEST_F(ShellSoundTest, ASoundThatCannotPlayCuesAtOnce) {
  CountingScript script;
  // No 701.ogg exists. The length is 0 and the script is cued with 0 ticks, since no end of sound
  // will ever wake it.
  EXPECT_EQ(shell->PlayOggSound(701, &script, false, 5, true, 1.0f, 0.0f, nullptr), 0);
  EXPECT_EQ(script.cues, (std::vector<int>{0}));
  shell->soundOn = false;
  CountingScript quiet;
  EXPECT_EQ(shell->PlayOggSound(700, &quiet, false, 5, true, 1.0f, 0.0f, nullptr), 0);
  EXPECT_EQ(quiet.cues, (std::vector<int>{0}));
}

TEST_F(ShellSoundTest, ADeletedScriptIsForgottenByItsChannel) {
  auto* script = new CountingScript;
  shell->PlayOggSound(700, script, false, 5, true, 1.0f, 0.0f, nullptr);
  int channel = gApp->m_poSoundManager->FindChannelOfNumber(700);
  // The channel number is taken before the delete. If the channel kept the pointer, a later stop
  // would cue a freed script.
  delete script;
  EXPECT_EQ(gApp->m_poSoundManager->GetChannelScript(channel), nullptr);
}

TEST_F(ShellSoundTest, MedleySongsPlayTheirTracks) {
  m_oFolder.Write("music/2405591.ogg", Tone(0.5));
  // The medley is asked for by its own number, and its first segment is the track numbered one
  // higher, the only music file written.
  shell->PlayMusic(2405590, 1.0f);
  EXPECT_TRUE(RunFramesUntil([&] { return shell->IsMusicPlaying(2405590); }));
  EXPECT_NE(Log().find(">>> playing medley 2405590 segment (0) 2405591"), std::string::npos);
}

}  // namespace
