// What the engine shell answers to every layer above it.
#pragma once

// The window's close request: quits at once where no question is due, else
// asks first.
void RequestQuit();
bool IsModalDialogUp();
