/*
 * Extends the shared sign-in with the casino's bank. Choosing a row loads that profile into a
 * temporary player, shows its card, bankroll, number and name, and gives back money left in a
 * tournament hold. Creating a player lets the shared dialog do its work first and then may raise
 * the stored bankroll, while deleting one also removes the casino's own file. The remaining code
 * places controls and turns new players away in tournament mode.
 */
#include "casino/casinologindialog.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "casino/casinoplayer.h"
#include "casino/casinoshell.h"
#include "host/host.h"
#include "kivlib/platform/application.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/services.h"
#include "shell/messagebox.h"
#include "shell/util.h"

// An empty code is refused first, because comparing zero characters would match every name.
bool NameHasBankrollCode(const char* name, const char* code) {
  if (!name || !code || !*code) return false;
  return std::strncmp(name, code, std::strlen(code)) == 0;
}

// The result goes to a file removal, so a name that could lead out of the folder gives an empty
// path. "Ann" in folder "players" gives "players\Ann.pok", and an empty folder gives "Ann.pok".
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
    // The bank is stored directly, not through SetBankroll, so no promotion runs here: 500,000
    // dollars would otherwise lift a new player to level 3 at once.
    CasinoPlayerBank bank = player->GetBank();
    bank.bankroll = MakeMoney(NEW_PLAYER_CODE_BANKROLL, 0);
    player->StoreBank(bank);
    player->Save();
  }
  return true;
}

// Answers true whether or not there was a file to remove.
bool CasinoLoginDialog::DeletePlayerExtras(const char* name, const char* folder) {
  const std::string pok = PlayerPokFile(name, folder);
  if (!pok.empty()) host::RemoveFile(pok);
  return true;
}

void CasinoLoginDialog::Init() {
  LoginDialog::Init();
  // The card and bank of the chosen player take the left column's foot; the
  // help moves right, under the face choice.
  if (LoginHelpGroupBox* help = GetHelpBox()) {
    help->MoveTo(RIGHT_COLUMN_X, 285);
    help->SetSize(RIGHT_COLUMN_WIDTH, 90);
    if (kivText* text = help->GetHelpText()) {
      text->MoveTo(255, 300);
      text->SetSize(250, 72);
    }
  }
  // The directions to the Face Creator, beside its button, take the height
  // of their box (three lines of the help letters).
  const char* directions = GetString("SID_SHELL_FACECREAT_BUTTON_DIRECTIONS");
  kivList& cast = GetCast();
  // The directions are found by their wording and get a height of 52 - 8 = 44.
  for (int i = 0; i < cast.Size(); ++i)
    if (auto* text = dynamic_cast<kivText*>(cast.At(i)); text && text->GetText() && directions &&
                                                         std::strcmp(text->GetText(), directions) == 0)
      text->SetHeight(GetDirectionsHeight() - 8);
}

void CasinoLoginDialog::UpdatePlayerInfo() {
  LoginDialog::UpdatePlayerInfo();
  // The controls are made on the first call and reused on later ones.
  if (!GetView(ID_CARD)) AddView(nullptr, ID_CARD, CARD_VIEW, 20, 214, 1, 0, 255, false);
  if (!GetText(ID_BANK)) AddText(nullptr, ID_BANK, "", 31, 240, 20, 0, 234, 2, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  if (!GetText(ID_CARD_NUMBER))
    AddText(nullptr, ID_CARD_NUMBER, "", 40, 200, 15, 43, 321, 2, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  if (!GetText(ID_PLAYER_NAME))
    AddText(nullptr, ID_PLAYER_NAME, "", 40, 110, 15, 43, 344, 3, JUSTIFY_LEFT | JUSTIFY_TOP, -1);

  LoginListBoxItem* row = GetSelectedRow();
  Shell* shell = GetShell();
  // The temporary player is freed on return. No row, a damaged row or no shell leaves it null, and
  // the fields are then blanked.
  std::unique_ptr<Player> scratch(row && !row->damaged && shell ? shell->CreatePlayer() : nullptr);
  auto* player = dynamic_cast<CasinoPlayer*>(scratch.get());
  if (!player) {
    if (kivView* card = GetView(ID_CARD)) card->SetCel(0);
    for (int id : {ID_BANK, ID_CARD_NUMBER, ID_PLAYER_NAME}) SetText(id, "");
    return;
  }
  // A profile that cannot be read shows the defaults of a new player.
  if (player->Load(row->profileFile) && player->GetTournamentHold().NotEquals(0, 0)) {
    // The hold is the whole bankroll, so it replaces the stake instead of being added to it. It
    // must be read before it is cleared, and clearing it saves, so the restored bankroll has to be
    // in place by then.
    player->SetBankroll(player->GetTournamentHold());
    player->SetTournamentHold(Money());
    player->Save();
  }
  const CasinoPlayerBank bank = player->GetBank();
  if (kivView* card = GetView(ID_CARD)) card->SetCel(bank.level);
  char amount[32];
  FormatMoney(bank.bankroll.dollars, bank.bankroll.cents, amount, true, true, true);
  SetText(ID_BANK, (std::string(GetString("SID_SHELL_BANK_COLON")) + " " + amount).c_str());
  SetText(ID_CARD_NUMBER, bank.cardNumber);
  SetText(ID_PLAYER_NAME, player->GetName());
}

bool CasinoLoginDialog::OpensNewPlayerWhenEmpty() {
  if (!epoCasinoShell || !epoCasinoShell->IsTournamentMode()) return true;
  ShowMessageBox(GetString("SID_SHELL_NOMOREHUMANS"), GetString("SID_SHELL_TOURNAMENT"), host::MBS_OK);
  OnCancel();
  return false;
}
