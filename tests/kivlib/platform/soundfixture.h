// What the sound tests share: an application with settings, a random
// generator and a timer in a temporary folder, generated Ogg Vorbis sounds,
// and a wait that runs the frame step in real time (the null output plays at
// the speed of a real device).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "host/host.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/resource.h"
#include "kivlib/platform/soundmanager.h"
#include "support/oggtone.h"
#include "support/folderguard.h"

// One generated tone, encoded once per test program.
inline const std::string& Tone(double seconds, int channels = 2) {
  static std::map<std::pair<double, int>, std::string> made;
  std::string& bytes = made[{seconds, channels}];
  if (bytes.empty()) {
    OggToneSpec spec;
    spec.seconds = seconds;
    spec.channels = channels;
    bytes = MakeOggTone(spec);
  }
  return bytes;
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // CTest sets this for every test; a test program run by hand gets it too.
    setenv("ALSOFT_DRIVERS", "null", 0);
    m_poGuard = std::make_unique<FolderGuard>(m_oFolder.Path(), m_oFolder.Path());
    m_poApp = std::make_unique<Application>();
    gApp = m_poApp.get();
    m_poApp->m_poRandom = new Random(12345);
    m_poApp->m_poTimer = new Timer;
    host::Headless().ClearRecords();
  }

  void TearDown() override {
    m_poApp->Shutdown();  // deletes the sound manager first
    gApp = nullptr;
    m_poApp.reset();
    m_poGuard.reset();
  }

  // Creates the manager with these settings lines (section "Settings").
  VSoundManager& Manager(const std::string& settings = "") {
    m_oFolder.Write("Cardgame.ini", "[Settings]\r\n" + settings);
    m_poApp->m_poSettings = m_poApp->CreateIniFile((m_oFolder / "Cardgame.ini").c_str(), "Settings");
    m_poApp->m_poSoundManager = new VSoundManager;
    return *m_poApp->m_poSoundManager;
  }

  // An "OGG " resource built from bytes in memory; the test owns it.
  Resource* Sound(int32_t number, const std::string& bytes, ResourceType type = RT_OGG) {
    m_aoResources.push_back(std::make_unique<Resource>(type, number, bytes.data(),
                                                       static_cast<int32_t>(bytes.size()), nullptr));
    return m_aoResources.back().get();
  }

  // A song file "music\<number>.ogg" in the current folder.
  void Song(int32_t number, const std::string& bytes) {
    m_oFolder.Write("music/" + std::to_string(number) + ".ogg", bytes);
  }

  // Runs the frame step about every 5 ms until the condition holds or the
  // time runs out; gives the condition's last value.
  bool RunFramesUntil(const std::function<bool()>& condition, int timeoutMs = 3000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
      if (gApp->m_poSoundManager) gApp->m_poSoundManager->Doit();
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
  }

  static std::string Log() { return host::Headless().DebugText(); }

  TempFolder m_oFolder;
  std::unique_ptr<FolderGuard> m_poGuard;
  std::unique_ptr<Application> m_poApp;
  std::vector<std::unique_ptr<Resource>> m_aoResources;
};
