// The sound device opened on a worker while the window comes up: the program
// takes it when it first needs sound, waiting for it if need be, and runs
// silently when none comes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "host/sounddevice.h"

namespace {

TEST(HostSoundOpener, ASlowDeviceIsWaitedForAndPlays) {
  std::atomic<bool> release{false};
  host::BeginOpeningSoundDevice([&]() -> std::unique_ptr<host::SoundDevice> {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::make_unique<host::TestSoundDevice>();
  });
  EXPECT_FALSE(host::IsSoundDeviceOpeningDone());
  // A second start while one is under way changes nothing.
  host::BeginOpeningSoundDevice([]() -> std::unique_ptr<host::SoundDevice> { return nullptr; });
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    release = true;
  });
  std::unique_ptr<host::SoundDevice> device = host::OpenSoundDevice();
  opener.join();
  ASSERT_NE(device, nullptr);
  EXPECT_TRUE(host::IsSoundDeviceOpeningDone());
  auto* test = dynamic_cast<host::TestSoundDevice*>(device.get());
  ASSERT_NE(test, nullptr) << "the device the worker opened, not a new one";
  std::unique_ptr<host::StaticVoice> voice = device->CreateStaticVoice(host::PcmFormat{}, 64);
  ASSERT_NE(voice, nullptr);
  voice->Play();
  ASSERT_EQ(test->Voices().size(), 1u);
  EXPECT_EQ(test->Voices()[0]->GetPlays(), 1);
}

TEST(HostSoundOpener, NoDeviceMeansSilenceAndANewStartWorks) {
  host::BeginOpeningSoundDevice([]() -> std::unique_ptr<host::SoundDevice> { return nullptr; });
  EXPECT_EQ(host::OpenSoundDevice(), nullptr);
  host::BeginOpeningSoundDevice([]() -> std::unique_ptr<host::SoundDevice> {
    return std::make_unique<host::TestSoundDevice>();
  });
  std::unique_ptr<host::SoundDevice> device = host::OpenSoundDevice();
  EXPECT_NE(dynamic_cast<host::TestSoundDevice*>(device.get()), nullptr);
}

}  // namespace
