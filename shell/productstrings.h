// Product names and files, copied from the string tables by the shell at
// start-up so that every part of the program can read them.
#pragma once

#include <string>

extern std::string g_szAppName;       // "Pellor Card Games"
extern std::string g_szShortAppName;  // the short name

// What %g expands to: the current room's status text, else the current game's
// name, else nothing.
const char* CurrentGameText();
