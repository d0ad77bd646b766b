// The engine's end of the window's event builders.
#pragma once

// Links the platform layer's window to the engine's event builders and
// planes; the engine shell and the planes call it when they are made.
void InstallEngineLink();

// The special key of a virtual-key code, 0 for none.
int SpecialKeyOf(int code);
