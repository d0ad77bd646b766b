// The engine's global switches, read from the settings at start-up and reset
// by InitEngineGlobals before anything else runs.
#pragma once

#include <cstdint>

// Pixels copied to the screen since the last frame-rate report (the sprites
// count the pixels they draw).
extern uint32_t g_nUpdatedArea;
extern bool g_bLookInPrfsOnly;     // "LookInPrfsOnly": resources only from archives
extern bool g_bListPrfsFound;      // "ListPrfsFound": log every archive opened
extern bool g_bListResources;      // "ListResources": log every resource loaded
extern bool g_bShowDirtyRects;     // "ShowDirtyRects": outline redrawn areas
extern bool g_bShowColoredAlpha;   // "ShowColoredAlpha": tint translucent pixels
extern bool g_bFullScreen;         // the full-screen switch (on at start)
extern bool g_bConfirmQuit;        // "confirmQuit" as read last (on at start)
extern bool g_bAppActive;          // set once the window is first activated
extern int32_t g_nPlatformCode;    // 2: this program's platform (Windows rules)
extern int64_t g_nDefaultPurgeLimit;  // bytes; 33,554,432 until the memory check
extern bool g_bLowMemory;
extern int32_t g_nSoundSampleWidth;   // 16, 8 or 0, from the sound check
extern int32_t g_nScreenColorDepth;   // bits per pixel, from the screen check

// Resets every switch above to its start value.
void InitEngineGlobals();
