#include "shell/productstrings.h"

#include "shell/roominterface.h"
#include "shell/shell.h"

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

// The rooms give no status text of their own yet, so the current game's name
// stands for it.
const char* CurrentGameText() {
  Shell* shell = GetShell();
  RoomInterface* game = shell ? shell->GetCurrentRoomInterface() : nullptr;
  const char* name = game ? game->GetName() : nullptr;
  return name ? name : "";
}
