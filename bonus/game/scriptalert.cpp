/*
 * Puts the text in a modal box through the current host.
 */
#include "bonus/game/scriptalert.h"

#include "host/host.h"

void ShowScriptAlert(const char* text) { host::Current().ShowMessageBox(text, "Alert", host::MBS_OK); }
