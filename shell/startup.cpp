#include "shell/startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "host/host.h"
#include "host/sounddevice.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/archive.h"
#include "kivlib/platform/crashreport.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/soundmanager.h"
#include "kivlib/platform/window.h"
#include "shell/facecatalogue.h"
#include "shell/productstrings.h"
#include "shell/shell.h"
#include "shell/util.h"

std::string GetProductName();  // the program's product title

namespace {

bool g_bAppInitialised = false;
std::string g_szHelpFilePath;
int g_nCloseRequestInterval = 0;

constexpr int MESSAGE_SIZE = 256;
// One frame of a window without a screen: a tick, rounded up.
constexpr uint32_t HEADLESS_FRAME_MS = 17;

// Makes a folder and every missing folder above it.
bool MakeFolders(const std::string& path) {
  for (size_t pos = 1; pos < path.size(); ++pos) {
    if (path[pos] == '/') host::MakeFolder(path.substr(0, pos));
  }
  return host::MakeFolder(path);
}

// A window the system never shows: nothing activates it and nothing paces
// its frames.
bool IsWindowWithoutScreen() {
  return gApp && gApp->m_poWindow && dynamic_cast<HeadlessWindow*>(gApp->m_poWindow) != nullptr;
}

}  // namespace

bool IsApplicationInitialised() { return g_bAppInitialised; }
const std::string& GetHelpFilePath() { return g_szHelpFilePath; }
void SetCloseRequestInterval(int frames) { g_nCloseRequestInterval = frames > 0 ? frames : 0; }

// ---------------------------------------------------------------------------
int RealMain(ShellFactory createShell, SoundDeviceStarter beginOpeningSound) {
  InitEngineGlobals();
  if (!SetUpProgramFolders()) return 0;
  // An early end tears down whatever was made before it.
  if (!CreateProgramObjects(createShell)) {
    ShutDownProgram();
    return 0;
  }
  // The settings are read: the sound device opens on a worker while the
  // archives load and the window comes up, unless the player has none.
  if (beginOpeningSound && !VSoundManager::IsDeviceDeclined(gApp->m_poSettings)) beginOpeningSound();
  // Without its archives and texts the program would open on an empty
  // screen: the archives are opened even when the texts failed, so that the
  // player hears of every file that needs reinstalling.
  const bool tablesLoaded = LoadResourcesAndStrings();
  const bool archivesOpened = LoadArchives();
  const std::string problems = FindInstallProblems(tablesLoaded);
  if (!problems.empty()) {
    ReportInstallProblems(problems);
    ShutDownProgram();
    return EXIT_DAMAGED_INSTALL;
  }
  if (!archivesOpened || !AcquireInstanceLock() || !RunSystemChecks()) {
    ShutDownProgram();
    return 0;
  }
  ReportSettingsSetAside();
  int result = RunProgram();
  ShutDownProgram();
  return result;
}

int RunProgramMain(const char* programName, int argc, char** argv, ShellFactory createShell) {
  // The crash report ("errorlog.txt") unless the command line holds
  // "-noexceptiondump".
  InstallCrashReport(argc, argv);
  std::string error;
  std::unique_ptr<host::Backend> backend = host::CreateRealBackend(error);
  if (!error.empty()) {
    std::fprintf(stderr, "%s: %s\n", programName, error.c_str());
    return 1;
  }
  host::SetBackend(backend.get());
  // For runs without a screen (the end-to-end tests): the window's close
  // request arrives every this many frames.
  if (const char* frames = std::getenv("PELLOR_CLOSE_REQUEST_FRAMES")) SetCloseRequestInterval(std::atoi(frames));
  // The sound device opens on a worker while the window comes up; the sound
  // manager takes it.
  const int result = RealMain(createShell, [] { host::BeginOpeningSoundDevice(); });
  host::SetBackend(nullptr);
  return result;
}

bool SetUpProgramFolders() {
  std::string program = host::ExecutablePath();
  SetProgramPath(program);
  // Relative names are written to the user data folder and read there
  // first, then in the program's folder.
  const std::string& userData = GetUserDataPath();
  MakeFolders(userData);
  if (!host::SetCurrentFolder(userData)) DebugPrintf("Cannot use the data folder %s\n", userData.c_str());
  return !program.empty();
}

bool CreateProgramObjects(ShellFactory createShell) {
  gApp = new Application;
  gApp->Init();
  g_bAppInitialised = true;
  Shell* shell = createShell();
  const char* iniName = shell->GetIniFileName();
  g_szIniFileName = iniName ? iniName : "";
  gApp->OpenSettings();
  return true;
}

bool LoadResourcesAndStrings() {
  Shell* shell = GetShell();
  if (!shell || !gApp) return false;
  shell->AddResourceFolders();
  shell->AddArchiveFolders();
  shell->AddLanguageArchives();
  gApp->OpenArchives();
  if (!shell->LoadStringTables()) return false;
  shell->CacheProductStrings();
  return true;
}

namespace {

// A character's pack or a song found missing or damaged in play: the game
// goes on without it, and the player learns why a figure is blank or silent.
void TellMissingData(const char* fileName) {
  char text[1024];
  std::snprintf(text, sizeof text, GetString("SID_SHELL_DATAFILEMISSING_FORMAT"), fileName);
  ShowMessageBox(text, GetString("SID_SHELL_DATAFILEMISSING_TITLE"), host::MBS_OK | host::MBS_ICONWARNING);
}

}  // namespace

bool LoadArchives() {
  Shell* shell = GetShell();
  if (!shell || !gApp) return false;
  ClearMissingDataReports();
  SetMissingDataHandler(TellMissingData);
  shell->AddArchives();
  gApp->OpenArchives();
  shell->AddExtraArchives();
  shell->AddCharacterArchives();
  gApp->OpenArchives();
  return true;
}

namespace {

// The archive's line in the list of problems; empty when it opened.
std::string ArchiveProblem(const std::string& name, bool required) {
  PRF* archive = gApp && gApp->m_poResourceManager ? gApp->m_poResourceManager->FindArchive(name.c_str()) : nullptr;
  if (archive && archive->IsOpen()) return std::string();
  if (archive) return "The file \"" + name + "\" is damaged.\n";
  return required ? "The file \"" + name + "\" is missing.\n" : std::string();
}

}  // namespace

std::string FindInstallProblems(bool tablesLoaded) {
  Shell* shell = GetShell();
  if (!shell) return std::string();
  std::string problems;
  const char* main = shell->GetArchiveName();
  if (main && main[0]) problems += ArchiveProblem(main, true);
  // Any of the language archives may carry the texts; one that is there
  // must open. Loose tables (a development tree) do without them.
  std::string language;
  for (const char* extension : {"prf", "zip", "pod"})
    language += ArchiveProblem(shell->GetLanguageArchiveName(extension), false);
  if (language.empty() && !tablesLoaded) {
    const std::string shipped = shell->GetLanguageArchiveName("pod");
    language = ArchiveProblem(shipped, true);
    // It opened, yet the texts are not in it.
    if (language.empty()) language = "The file \"" + shipped + "\" is damaged.\n";
  }
  return problems + language;
}

// The words are the program's own: the string tables may be what is missing.
void ReportInstallProblems(const std::string& problems) {
  const std::string product = GetProductName();
  std::string folder = GetProgramFolder();
  if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  const std::string text = product + " cannot start because some of its files are missing or damaged.\n\n" + problems +
                           "\nThese files belong in the program's folder:\n" + folder + "\n\nInstalling " + product +
                           " again should put this right.";
  DebugPrintf("%s\n", text.c_str());
  ShowMessageBox(text.c_str(), (product + " Cannot Start").c_str(),
                 host::MBS_OK | host::MBS_ICONERROR | host::MBS_TASKMODAL);
}

// In the program's own words too: the texts are not loaded when the settings
// are read.
void ReportSettingsSetAside() {
  const VIniFile* settings = gApp ? gApp->m_poSettings : nullptr;
  if (!settings || !settings->WasDamaged()) return;
  const std::string product = GetProductName();
  const std::string kept = settings->GetSetAsideName().empty()
                               ? "The old file could not be moved aside:\n" + settings->GetFileName()
                               : "The old file is kept as:\n" + settings->GetSetAsideName();
  const std::string text =
      "The settings of " + product + " were damaged and have been reset to their defaults.\n\n" + kept;
  DebugPrintf("%s\n", text.c_str());
  ShowMessageBox(text.c_str(), product.c_str(), host::MBS_OK | host::MBS_ICONWARNING | host::MBS_TASKMODAL);
}

// A second start of the program ends here, silently.
bool AcquireInstanceLock() {
  Shell* shell = GetShell();
  if (!shell || !shell->IsSingleInstance()) return true;
  const char* name = shell->GetArchiveName();
  return host::AcquireSingleInstanceLock(name ? name : "");
}

// ---------------------------------------------------------------------------
void FindHelpFile() {
  Shell* shell = GetShell();
  const char* name = shell ? shell->GetHelpFileName() : nullptr;
  std::string bare = name ? name : "";
  std::string path = GetProgramFolder() + bare;
  if (FILE* file = bare.empty() ? nullptr : FileOpen(path.c_str(), "rb")) {
    FileClose(file);
    g_szHelpFilePath = path;
  } else {
    g_szHelpFilePath = bare;
  }
}

int CheckSoundDevice() {
  host::WaveOutputInfo device = host::Current().WaveOutput();
  g_nSoundSampleWidth = 0;
  if (device.deviceCount <= 0) return 0;
  g_nSoundSampleWidth = device.mono16At22kHz ? 16 : device.mono8At22kHz ? 8 : 0;
  return device.synchronous ? 2 : 0;
}

int CheckScreenResolution() {
  host::Backend& system = host::Current();
  g_nScreenColorDepth = system.ColorDepth();
  return system.ScreenWidth() < 640 || system.ScreenHeight() < 480 ? 2 : 0;
}

int CheckMemory() { return CheckMemoryOf(host::PhysicalMemoryBytes()); }

int CheckMemoryOf(uint64_t totalBytes) {
  constexpr uint64_t RESERVE = 4194304;
  constexpr uint64_t MINIMUM_LIMIT = 8388608;
  uint64_t limit = totalBytes > RESERVE ? totalBytes - RESERVE : 0;
  g_nDefaultPurgeLimit = static_cast<int64_t>(limit > MINIMUM_LIMIT ? limit : MINIMUM_LIMIT);
  g_bLowMemory = totalBytes < 15728640;
  return 0;
}

bool RunSystemChecks() {
  FindHelpFile();
  char message[MESSAGE_SIZE] = "";
  int severity = 0;
  const char* appName = g_szAppName.c_str();
  if (CheckSoundDevice() == 2) {
    severity = 2;
    std::snprintf(message, sizeof message, "%s", GetString("SID_SHELL_BADSOUNDDRIVER"));
  }
  if (CheckScreenResolution() == 2) {
    severity = 2;
    std::snprintf(message, sizeof message, GetString("SID_SHELL_BADSCREENRESOLUTION_FORMAT"), appName);
  }
  if (g_nScreenColorDepth < 16) {
    severity = 2;
    std::snprintf(message, sizeof message, GetString("SID_SHELL_BADBITDEPTH_FORMAT"), appName);
  }
  CheckMemory();
  if (severity == 0) return true;

  char caption[MESSAGE_SIZE];
  std::snprintf(caption, sizeof caption, GetString("SID_SHELL_ERROR_FORMAT"), appName);
  std::strncat(message, GetString("SID_SHELL_SERIOUSWARNING"), sizeof message - std::strlen(message) - 1);
  int answer = ShowMessageBox(message, caption, host::MBS_YESNO | host::MBS_ICONQUESTION | host::MBS_TASKMODAL);
  return answer == host::IDR_YES;
}

// ---------------------------------------------------------------------------
int RunProgram() {
  InitFaceCreator();
  Shell* shell = GetShell();
  if (!shell) return 0;
  shell->Init();
  const bool withoutScreen = IsWindowWithoutScreen();
  if (!withoutScreen && g_nCloseRequestInterval == 0) {
    shell->Run();
    return 0;
  }
  // Without a screen the window counts as active from the start, and each
  // frame waits one tick.
  if (withoutScreen) g_bAppActive = true;
  for (int frames = 1; !shell->IsQuitting(); ++frames) {
    if (withoutScreen) host::Sleep(HEADLESS_FRAME_MS);
    shell->DoFrame();
    if (g_nCloseRequestInterval > 0 && frames % g_nCloseRequestInterval == 0 && !shell->IsQuitting())
      RequestQuit();
  }
  return 0;
}

void ShutDownProgram() {
  bool memoryReport = false;
  SetMissingDataHandler(nullptr);
  if (Shell* shell = GetShell()) {
    shell->Shutdown();
    memoryReport = shell->IsMemoryReportOn();
    delete shell;
  }
  if (gApp) {
    if (g_bAppInitialised) gApp->Shutdown();
    g_bAppInitialised = false;
    delete gApp;
    gApp = nullptr;
  }
  if (!memoryReport) return;
  // No allocation goes through the engine's block allocator, so every
  // count is 0 and no block is left in use.
  host::Sleep(500);
  DebugPrintf("Maximum Objects Allocated from Blocks  -- %i\r\n", 0);
  for (int sizeClass = 0; sizeClass < 300; ++sizeClass) {
    if (sizeClass < 26)
      DebugPrintf("%3i\t--\tRequests %5i\tMaxObjs %5i\r\n", sizeClass, 0, 0);
    else
      DebugPrintf("%3i\t--\tRequests %5i\r\n", sizeClass, 0);
  }
  host::Sleep(500);
  DebugPrintf("***MEMORY LEAKS***\r\n");
  host::Sleep(500);
}
