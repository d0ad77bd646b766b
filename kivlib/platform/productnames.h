// Product names and files, copied from the product shell at start-up
// (Shell::CacheProductStrings) so that every part of the program can read
// them.
#pragma once

#include <string>

extern std::string g_szAppName;       // "Pellor Card Games"
extern std::string g_szShortAppName;  // the short name
extern std::string g_szAppTitle;
extern std::string g_szCompanyName;
extern std::string g_szMainArchiveName;
extern std::string g_szHelpFileName;
extern std::string g_szPublisherMovieName;
extern std::string g_szCompanyMovieName;
extern std::string g_szAviFileName;
extern std::string g_szResourceDirectory;
