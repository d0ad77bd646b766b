// The casino's overall figures of a player: bankroll, the money won or lost
// at the tables and in tournaments (stored and, while seated, this
// session's), and the loan still owed.
#include <cstring>

#include "casino/casinoplayer.h"
#include "casino/casinoshell.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivtext.h"
#include "shell/player.h"
#include "shell/roominterface.h"
#include "shell/util.h"

namespace {

constexpr int HEADING_FONT = 72;
constexpr int BODY_FONT = 31;
constexpr int JUSTIFY_LEFT_TOP = 5;
constexpr int JUSTIFY_RIGHT_TOP = 6;
constexpr int ID_HEADING = 58;

Money Sum(const Money& a, const Money& b) { return a.Plus(b.dollars, b.cents); }

}  // namespace

// The comparison is exact, case included. Empty seats are skipped, and with a name at several
// seats the lowest one is returned.
CasinoPlayer* CasinoShell::FindSeatedPlayerByName(const char* name) {
  if (!name) return nullptr;
  for (int seat = 0; seat < GetNumSeats(); ++seat) {
    CasinoPlayer* player = GetCasinoPlayer(seat);
    if (player && !player->IsEmpty() && std::strcmp(player->GetName(), name) == 0) return player;
  }
  return nullptr;
}

// Both results are zeroed first, so a player who is not seated gets zeros. A seated one gets the
// unsaved figures of the seat found by name, since the given object may be another one than the
// seat's.
void CasinoShell::GetSeatedPlayerTotals(Player& player, Money& gameplay, Money& tournament) {
  gameplay = Money();
  tournament = Money();
  if (CasinoPlayer* seated = FindSeatedPlayerByName(player.GetName())) {
    gameplay = seated->GetSessionNet();
    tournament = seated->GetTournamentNet();
  }
}

// The results are cleared here and the rooms then add to them. A skipGame that matches no room
// number leaves nothing out.
void CasinoShell::AddAllMoneyTotals(Player& player, Money& total, Money& gameplay, Money& tournament, int skipGame) {
  total = gameplay = tournament = Money();
  for (int game = 0; game < GetNumberOfGames(); ++game) {
    if (game == skipGame) continue;
    // A room without money figures, or none at that number, fails the cast and adds nothing.
    if (auto* figures = dynamic_cast<CasinoGameFigures*>(GetRoomInterface(game)))
      figures->AddPlayerMoneyTotals(player, total, gameplay, tournament);
  }
}

// During a tournament the bank holds the table money and the seat holds the rest. With 5,000 and a
// stake of 1,000 the bank shows 1,000 and the seat keeps 4,000, so the sum gives 5,000 again.
Money CasinoShell::GetOverallBankroll(Player& player) {
  auto* casino = dynamic_cast<CasinoPlayer*>(&player);
  Money bankroll = casino ? casino->GetBankroll() : Money();
  if (IsTournamentActive()) {
    CasinoPlayer* seated = FindSeatedPlayerByName(player.GetName());
    if (seated && seated->IsHuman()) bankroll = Sum(seated->GetBankroll(), seated->GetHeldRemainder());
  }
  return bankroll;
}

// May be called again on the same dialog: a text that is there already is kept and just gets its
// new wording. Value ids follow their labels (50 and 51 up to 56 and 57, then 59 and 60), with 58
// between them for the heading.
void CasinoShell::FillCasinoStatistics(kivDialogBox* dialog, Player& player, int skipGame) {
  if (!dialog) return;
  Money total, gameplay, tournament;
  AddAllMoneyTotals(player, total, gameplay, tournament, skipGame);
  auto* casino = dynamic_cast<CasinoPlayer*>(&player);
  const Money loan = casino && casino->HasLoan() ? casino->GetLoanAmount() : Money();
  const struct {
    int label;
    const char* sid;
    Money value;
    int labelWidth;
  } rows[] = {
      {50, "SID_CASINOSTATS_BANKROLL_COLON", GetOverallBankroll(player), 140},
      {52, "SID_CASINOSTATS_TOTALNET_COLON", total, 140},
      {54, "SID_CASINOSTATS_GAMEPLAYNET_COLON", gameplay, 140},
      {56, "SID_CASINOSTATS_TOURNAMENTNET_COLON", tournament, 140},
      {59, "SID_CASINOSTATS_OUTSTANDINGLOAN_COLON", loan, 130},
  };
  if (!dialog->GetText(ID_HEADING))
    dialog->AddText(nullptr, ID_HEADING, "", HEADING_FONT, 100, 25, 15, 250, 1, JUSTIFY_LEFT_TOP, -1);
  dialog->SetText(ID_HEADING, GetString("SID_CASINOSTATS_OVERALL_COLON"));
  // The position matters when a text is first made: the five rows stand at 270, 290, 310, 330 and
  // 350.
  int y = 270;
  for (const auto& row : rows) {
    const int valueId = row.label == 59 ? 60 : row.label + 1;
    if (!dialog->GetText(row.label))
      dialog->AddText(nullptr, row.label, "", BODY_FONT, row.labelWidth, 15, 15, y, 1, JUSTIFY_LEFT_TOP, -1);
    if (!dialog->GetText(valueId))
      dialog->AddText(nullptr, valueId, "", BODY_FONT, 130, 15, 120, y, 1, JUSTIFY_RIGHT_TOP, -1);
    char amount[32];
    dialog->SetText(row.label, GetString(row.sid));
    dialog->SetText(valueId, ::FormatMoney(row.value.dollars, row.value.cents, amount, true, true, true));
    y += 20;
  }
}
