/*
 * Gives storage to the program-wide name strings, which are empty until start-up code assigns
 * them.
 */
#include "kivlib/platform/productnames.h"

std::string g_szAppName;
std::string g_szShortAppName;
std::string g_szAppTitle;
std::string g_szCompanyName;
std::string g_szMainArchiveName;
std::string g_szHelpFileName;
std::string g_szPublisherMovieName;
std::string g_szCompanyMovieName;
std::string g_szAviFileName;
std::string g_szResourceDirectory;
