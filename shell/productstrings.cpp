#include "shell/productstrings.h"

std::string g_szAppName;
std::string g_szShortAppName;

// Until rooms and game descriptors exist there is no current game to name.
const char* CurrentGameText() { return ""; }
