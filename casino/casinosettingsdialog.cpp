/*
 * Keeps a card picture and a bank line beside seats held by people, and puts a newly seated person
 * or computer gambler on tournament money. UpdateSeatControls creates the two controls on the
 * players tab when they are missing and then refreshes them from the working player; for another
 * kind of seat it removes them through DeleteCardControls, as HideSeatControls does. OnSeatChanged
 * alters the bankroll that UpdateSeatControls reads, so the amount shown is the one at the last
 * refresh.
 */
#include "casino/casinosettingsdialog.h"

#include <string>

#include "casino/casinoplayer.h"
#include "casino/casinoshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "shell/util.h"

namespace {

constexpr int BODY_FONT = 31;
constexpr int JUSTIFY_LEFT_TOP = 5;
constexpr int CARD_DX = 107;
constexpr int CARD_DY = 72;
constexpr int BANK_DY = 110;
constexpr int BANK_WIDTH = 200;
constexpr int BANK_HEIGHT = 15;

}  // namespace

void CasinoSettingsDialog::DeleteCardControls(int seat) {
  const int id = ID_FIRST_CARD + seat;
  for (kivFeature* feature : {static_cast<kivFeature*>(GetView(id)), static_cast<kivFeature*>(GetText(id))}) {
    if (!feature) continue;
    // The tab lets go of the control before it is deleted, or its page would keep a pointer to
    // freed memory.
    if (GetPlayersTab()) GetPlayersTab()->RemovePageFeature(feature);
    DeleteFeature(feature, -1);
  }
}

void CasinoSettingsDialog::UpdateSeatControls(int seat) {
  auto* player = dynamic_cast<CasinoPlayer*>(GetWorkingPlayer(seat));
  if (!player || !player->IsHuman() || !GetPlayersTab()) {
    DeleteCardControls(seat);
    return;
  }
  const int id = ID_FIRST_CARD + seat;
  const kivPoint at = GetSeatPosition(seat);
  kivView* card = GetView(id);
  if (!card) {
    card = AddView(nullptr, id, CARD_VIEW, at.x + CARD_DX, at.y + CARD_DY, 1, 0, 255, false);
    GetPlayersTab()->AddPageFeature(card);
  }
  card->SetCel(player->GetLevel());
  // Picture and text are tested separately, so a repeated refresh reuses what exists and adds no
  // second copy to the tab.
  if (!GetText(id))
    GetPlayersTab()->AddPageFeature(
        AddText(nullptr, id, "", BODY_FONT, BANK_WIDTH, BANK_HEIGHT, at.x, at.y + BANK_DY, 1, JUSTIFY_LEFT_TOP, -1));
  const Money bankroll = player->GetBankroll();
  char amount[32];
  FormatMoney(bankroll.dollars, bankroll.cents, amount, true, true, true);
  SetText(id, (std::string(GetString("SID_SHELL_BANK_COLON")) + " " + amount).c_str());
}

void CasinoSettingsDialog::HideSeatControls(int seat) { DeleteCardControls(seat); }

// A person seated while a tournament is set up or under way plays with the
// stake; the rest of the bankroll is held until the tournament ends.
void CasinoSettingsDialog::OnSeatChanged(int seat) {
  if (!epoCasinoShell || !epoCasinoShell->IsTournamentMode()) return;
  auto* player = dynamic_cast<CasinoPlayer*>(GetWorkingPlayer(seat));
  if (!player) return;
  if (player->IsHuman())
    player->EnterTournament();
  else if (player->IsComputer())
    player->SetBankroll(MakeMoney(epoCasinoShell->GetState().tournamentStake, 0));
}
