/*
 * Defines the engine's switches and sets their start values in one function, which a static
 * object's constructor runs before main.
 */
#include "kivlib/platform/globals.h"

bool g_bLookInPrfsOnly;
bool g_bListPrfsFound;
bool g_bListResources;
bool g_bShowDirtyRects;
bool g_bShowColoredAlpha;
bool g_bFullScreen;
bool g_bConfirmQuit;
bool g_bAppActive;
int32_t g_nPlatformCode;
int64_t g_nDefaultPurgeLimit;
bool g_bLowMemory;
int32_t g_nSoundSampleWidth;
int32_t g_nScreenColorDepth;

// InitEngineGlobals leaves this count alone, so a later reset does not clear it.
uint32_t g_nUpdatedArea = 0;

namespace {
// Globals start at their start values even before InitEngineGlobals runs.
struct StartValues {
  // Static constructors in other source files may run earlier and still see zeros.
  StartValues() { InitEngineGlobals(); }
} g_startValues;
}  // namespace

void InitEngineGlobals() {
  g_bLookInPrfsOnly = false;
  g_bListPrfsFound = true;
  g_bListResources = false;
  g_bShowDirtyRects = false;
  g_bShowColoredAlpha = false;
  g_bFullScreen = true;
  g_bConfirmQuit = true;
  g_bAppActive = false;
  g_nPlatformCode = 2;
  // 32 * 1024 * 1024 bytes.
  g_nDefaultPurgeLimit = 33554432;
  g_bLowMemory = false;
  g_nSoundSampleWidth = 0;
  g_nScreenColorDepth = 32;
}
