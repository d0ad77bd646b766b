// The program's start and end: folders, application, shell, settings,
// archives and string tables, the single-instance lock and the system checks,
// the main loop, and the tear-down in the reverse order.
#pragma once

#include <cstdint>
#include <string>

// The real main routine: every stage in order; 0 in every case that ends
// normally or early.
// The program's main hands in the factory of its product shell.
// The program's main may also hand in what starts opening the sound device
// on a worker; it is called once the settings are read, unless they say the
// player has no sound device.
class Shell;
using ShellFactory = Shell* (*)();
using SoundDeviceStarter = void (*)();
int RealMain(ShellFactory createShell, SoundDeviceStarter beginOpeningSound = nullptr);
// A program's main around RealMain: the crash report, the system's real
// backend (the program cannot run without its window: a message on
// standard error and 1), the close-request interval of windowless runs
// ("PELLOR_CLOSE_REQUEST_FRAMES"), then RealMain.
int RunProgramMain(const char* programName, int argc, char** argv, ShellFactory createShell);

// The exit code of a start that found the program's files missing or
// damaged (every other end gives 0).
constexpr int EXIT_DAMAGED_INSTALL = 1;

// The stages; each returns true to go on.
bool SetUpProgramFolders();
bool CreateProgramObjects(ShellFactory createShell);
// False when the shell's string tables did not load.
bool LoadResourcesAndStrings();
bool LoadArchives();
// After the archives were opened: one line for each file of the install
// that is missing or damaged (the main archive, the language archive, or
// the language archive that should hold tables that did not load); empty
// when all is well.
std::string FindInstallProblems(bool tablesLoaded);
// Tells the player which files are missing or damaged, in words built into
// the program, and that installing it again helps.
void ReportInstallProblems(const std::string& problems);
// Tells the player, once, that the settings file could not be read and was
// set aside (the next start no longer finds it); nothing when it was read.
void ReportSettingsSetAside();
// Takes the single-instance lock when the product wants one; false when
// another instance of the program holds it.
bool AcquireInstanceLock();
bool RunSystemChecks();
// Runs the main loop until the quit flag is set; returns 0.
int RunProgram();
// Tears down what exists; safe with nothing created.
void ShutDownProgram();

// The checks: 0 fine, 2 serious.
int CheckSoundDevice();
int CheckScreenResolution();
int CheckMemory();
// The memory check for a given amount of physical memory.
int CheckMemoryOf(uint64_t totalBytes);
// The help file: the program folder's copy when it exists, else its bare name.
void FindHelpFile();
const std::string& GetHelpFilePath();

bool IsApplicationInitialised();

// For running without a screen (tests, and the program until it has a real
// window): the main loop makes the window's close request every given number
// of frames; 0 never.
void SetCloseRequestInterval(int frames);
