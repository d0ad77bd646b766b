#include "casino/casinologindialog.h"

#include <cstdio>
#include <cstring>

#include "casino/casinoplayer.h"
#include "host/host.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"

bool NameHasBankrollCode(const char* name, const char* code) {
  if (!name || !code || !*code) return false;
  return std::strncmp(name, code, std::strlen(code)) == 0;
}

std::string PlayerPokFile(const char* name, const char* folder) {
  if (!name || !*name || !folder) return std::string();
  if (std::strchr(name, '/') || std::strchr(name, '\\') || std::strstr(name, "..") || std::strchr(name, ':'))
    return std::string();
  std::string path = folder;
  if (!path.empty()) path += "\\";
  return path + name + ".pok";
}

bool CasinoLoginDialog::CreatePlayer() {
  if (!LoginDialog::CreatePlayer()) return false;
  auto* player = dynamic_cast<CasinoPlayer*>(GetCreatedPlayer());
  char code[32] = "";
  if (gApp && gApp->m_poSettings)
    gApp->m_poSettings->GetString(NEW_PLAYER_BANKROLL_CODE_KEY, NEW_PLAYER_BANKROLL_CODE_DEFAULT, code, sizeof code);
  else
    std::snprintf(code, sizeof code, "%s", NEW_PLAYER_BANKROLL_CODE_DEFAULT);
  if (player && NameHasBankrollCode(player->GetName(), code)) {
    CasinoPlayerBank bank = player->GetBank();
    bank.bankroll = MakeMoney(NEW_PLAYER_CODE_BANKROLL, 0);
    player->StoreBank(bank);
    player->Save();
  }
  return true;
}

bool CasinoLoginDialog::DeletePlayerExtras(const char* name, const char* folder) {
  const std::string pok = PlayerPokFile(name, folder);
  if (!pok.empty()) host::RemoveFile(pok);
  return true;
}
