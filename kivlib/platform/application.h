// The process-wide owner of the platform services, and the tick timer.
#pragma once

#include <cstdint>
#include <string>

#include "kivlib/platform/object.h"

class VSoundManager;
class VWindow;
class VIniFile;
class ResourceManager;
class StringManager;
class Random;

// Turns the system's millisecond clock into ticks of 1/60 second.
class VTimer : public Object {
 public:
  ~VTimer() override = default;
  virtual uint32_t GetTicks() = 0;
  virtual uint32_t GetMilliseconds() = 0;
};

class Timer : public VTimer {
 public:
  Timer();
  // Milliseconds × 3 / 50 in unsigned 32-bit arithmetic: 60 per second,
  // falling back to a small value when the product wraps.
  uint32_t GetTicks() override;
  uint32_t GetMilliseconds() override;
  static uint32_t TicksFromMilliseconds(uint32_t ms) { return ms * 3u / 50u; }
};

class VApplication : public Object {
 public:
  VApplication();
  ~VApplication() override;

  virtual bool Init();
  virtual bool OpenSettings();
  virtual void Shutdown();
  virtual void PumpMessages();
  virtual bool OpenArchives();
  virtual VWindow* CreateWindow() = 0;
  virtual VIniFile* CreateIniFile(const char* fileName, const char* section) = 0;
  virtual int32_t CountJoysticks();

  // Frees cached resources while the engine's count of bytes in use is above
  // the limit (-1: the default limit).
  void PurgeResources(int64_t limit);

  VSoundManager* m_poSoundManager = nullptr;
  VTimer* m_poTimer = nullptr;
  VWindow* m_poWindow = nullptr;
  VIniFile* m_poSettings = nullptr;
  ResourceManager* m_poResourceManager = nullptr;
  StringManager* m_poStringManager = nullptr;
  List* m_poResourceManagers = nullptr;
  Random* m_poRandom = nullptr;

 protected:
  int64_t m_nLastPurgeTime = 0;
};

class Application : public VApplication {
 public:
  Application();
  ~Application() override;

  bool Init() override;
  bool OpenSettings() override;
  void Shutdown() override;
  void PumpMessages() override;
  VWindow* CreateWindow() override;
  VIniFile* CreateIniFile(const char* fileName, const char* section) override;
  int32_t CountJoysticks() override;
};

// The one application object; null before start-up creates it.
extern VApplication* gApp;

// The settings ini file name that start-up copied from the shell.
extern std::string g_szIniFileName;

// The engine's count of bytes in use by its own block allocator; no
// allocation of either program goes through it, so it stays 0.
int64_t GetEngineBytesInUse();
