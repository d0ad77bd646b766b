#include "kivlib/platform/application.h"

#include "host/host.h"
#include "kivlib/platform/enginelink.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/soundmanager.h"
#include "kivlib/platform/stringtable.h"
#include "kivlib/platform/mainwindow.h"
#include "kivlib/platform/window.h"
#include "kivlib/platform/services.h"

VApplication* gApp = nullptr;
std::string g_szIniFileName;

int64_t GetEngineBytesInUse() { return 0; }

// ---------------------------------------------------------------------------
Timer::Timer() = default;

uint32_t Timer::GetMilliseconds() { return host::Milliseconds(); }

uint32_t Timer::GetTicks() { return TicksFromMilliseconds(GetMilliseconds()); }

// ---------------------------------------------------------------------------
VApplication::VApplication() = default;

VApplication::~VApplication() = default;

bool VApplication::Init() {
  m_poRandom = new Random(static_cast<uint32_t>(host::CalendarSeconds()));
  for (int i = 0; i < 20; ++i) m_poRandom->Seed(static_cast<uint32_t>(RandomNumber(1000000000)));
  m_poResourceManagers = new List;
  m_poResourceManager = new ResourceManager;
  m_poStringManager = &StringManager::Instance();
  return true;
}

bool VApplication::OpenSettings() {
  if (m_poSettings) {
    g_bLookInPrfsOnly = m_poSettings->GetBool("LookInPrfsOnly", false);
    g_bListPrfsFound = m_poSettings->GetBool("ListPrfsFound", true);
    g_bListResources = m_poSettings->GetBool("ListResources", false);
    g_bShowDirtyRects = m_poSettings->GetBool("ShowDirtyRects", false);
    g_bShowColoredAlpha = m_poSettings->GetBool("ShowColoredAlpha", false);
  }
  return true;
}

void VApplication::Shutdown() {
  delete m_poRandom;
  m_poRandom = nullptr;
  // The manager leaves the list in its destructor; the list deletes the rest.
  delete m_poResourceManager;
  m_poResourceManager = nullptr;
  delete m_poResourceManagers;
  m_poResourceManagers = nullptr;
}

void VApplication::PumpMessages() {
  int64_t now = host::CalendarSeconds();
  if (now - m_nLastPurgeTime > 900) {
    m_nLastPurgeTime = now;
    DebugPrintf("Doing routine resource purge.\n");
    PurgeResources(0);
  }
}

bool VApplication::OpenArchives() { return m_poResourceManager ? m_poResourceManager->OpenArchives() : false; }

int32_t VApplication::CountJoysticks() { return 0; }

void VApplication::PurgeResources(int64_t limit) {
  if (limit == -1) limit = g_nDefaultPurgeLimit;
  if (!m_poResourceManagers) return;
  for (int32_t i = 0; i < m_poResourceManagers->Count() && GetEngineBytesInUse() > limit; ++i) {
    static_cast<ResourceManager*>(m_poResourceManagers->At(i))->Purge(limit);
  }
}

// ---------------------------------------------------------------------------
// There is no COM to initialise and no joystick probe on this platform: the
// joystick tables are empty and CountJoysticks gives 0.
Application::Application() = default;

Application::~Application() = default;

bool Application::Init() { return VApplication::Init(); }

bool Application::OpenSettings() {
  m_poSettings = CreateIniFile(g_szIniFileName.c_str(), "Settings");
  VApplication::OpenSettings();
  m_poTimer = new Timer;
  return true;
}

void Application::Shutdown() {
  delete m_poSoundManager;
  m_poSoundManager = nullptr;
  delete m_poTimer;
  m_poTimer = nullptr;
  delete m_poSettings;
  m_poSettings = nullptr;
  VApplication::Shutdown();
}

namespace {

// The program runs on the real backend (a screen and the system's clock);
// tests run on the headless one, whose clock only they move.
bool RunsOnRealBackend() { return &host::Current() != &host::Headless(); }

// Milliseconds from now until the timer's tick count has moved on by ticks
// (16 or 17 for one tick).
uint32_t MillisecondsToTick(uint32_t now, uint32_t ticks) {
  uint32_t tick = Timer::TicksFromMilliseconds(now);
  uint32_t wait = 1, limit = 17 * ticks + 33;
  while (wait < limit && Timer::TicksFromMilliseconds(now + wait) - tick < ticks) ++wait;
  return wait;
}

}  // namespace

void Application::PumpMessages() {
  VApplication::PumpMessages();
  host::Backend& backend = host::Current();
  host::Message message;
  bool messagesArrived = false;
  while (backend.TakeMessage(message)) {
    DispatchHostMessage(message);
    messagesArrived = true;
  }
  if (!g_bAppActive) {
    backend.WaitForMessage(15);
    return;
  }
  // When the frame loop has run the doit of every tick begun, nothing is due
  // before the next tick: wait for it or for the player, whichever comes
  // first, rather than spin. (Long computations that pump from inside a doit
  // see the clock pass their doit's tick and are never held up again.) A
  // screen that has stood still sleeps over a few ticks at a time.
  EngineLink* engine = GetEngineLink();
  if (RunsOnRealBackend() && engine && m_poTimer && engine->IsWaitingForTick(m_poTimer->GetTicks())) {
    const int ticks = engine->TicksToSleep(messagesArrived);
    backend.WaitForMessage(MillisecondsToTick(m_poTimer->GetMilliseconds(), ticks < 1 ? 1u : static_cast<uint32_t>(ticks)));
  }
}

// The real window on the real backend; tests get a window without a screen.
VWindow* Application::CreateWindow() {
  if (RunsOnRealBackend()) return new Window;
  return new HeadlessWindow;
}

VIniFile* Application::CreateIniFile(const char* fileName, const char* section) {
  return new IniFile(fileName, section);
}

int32_t Application::CountJoysticks() { return 0; }
