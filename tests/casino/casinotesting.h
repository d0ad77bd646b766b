// The casino's shell in a test: the shell world with small string tables of
// the casino's own (the shell's two, the rewards' one that the casino must
// not load, and the product's five) and the casino shell made by its
// factory with blackjack registered, as the program makes it.
#pragma once

#include <string>

#include "casino/casinogames.h"
#include "casino/casinoshell.h"
#include "support/shellworld.h"
#include "tests/support/takeasserts.h"

namespace casinotest {

inline const char* kGenericTable =
    "SID_GENERIC_YES Yes\r\n"
    "SID_GENERIC_NO No\r\n"
    "SID_GENERIC_OK OK\r\n";
inline const char* kCardShellTable =
    "SID_CASINO_PRFFILENAME Pellor Casino.pod\r\n"
    "SID_SHELL_WINDOW_TITLE_FORMAT %s - %s\r\n"
    "SID_SHELL_CONFIRMQUIT_FORMAT Quit %s now?\r\n"
    "SID_SHELL_QUITTING Quitting\r\n"
    "SID_SHELL_OPENSEAT Open Seat\r\n"
    "SID_SHELL_MENU_MAINSCREEN Main Menu\r\n"
    "SID_SHELL_FACECREATPATH_WIN .\\faces\r\n"
    "SID_SHELL_BACKGROUNDNAME_BEACH Beach\r\n";
inline const char* kRewardsTable = "SID_T_REWARDS_ONLY Rewards\r\n";
inline const char* kProductTable =
    "SID_CASINO_APPNAME Pellor Casino\r\n"
    "SID_CASINO_APPTITLE Pellor Casino\r\n"
    "SID_CASINO_OPENSEAT Empty Chair\r\n"
    "SID_CASINO_MENU_MAINSCREEN Casino Floor\r\n"
    "SID_CASINO_GAMEINPROGRESS_FORMAT A hand of %s is on the table.\r\n"
    "SID_CASINO_WON_FORMAT wins %s!\r\n"
    "SID_CARD_BIGCARDBACK_PELLOR_BLUE Pellor Blue\r\n"
    "SID_CARD_BIGCARDBACK_POKER_UMBRELLAS Umbrellas (Poker)\r\n"
    "SID_CARD_BIGCARDFRONT_POKER Poker\r\n"
    // The money and results dialogs.
    "SID_CASINO_CANTCOVERMINIMUM Short\r\n"
    "SID_CASINO_TAKELOAN Loan\r\n"
    "SID_CASINO_RESETCHARACTER Start over\r\n"
    "SID_CASINO_SITOUT Sit out\r\n"
    "SID_CASINO_LOANS Loans\r\n"
    "SID_CASINO_PAYOFFLOAN Pay off\r\n"
    "SID_CASINO_PAYOFFLOANMESSAGE_FORMAT Pay it off, %s?\r\n"
    "SID_CASINO_UNABLETOPAYOFFLOAN Owing\r\n"
    "SID_CASINO_UNABLETOPAYOFFLOANMESSAGE_FORMAT %s owes %s.\r\n"
    "SID_CASINO_LOANAVAILABLE Available\r\n"
    "SID_CASINO_LOANNOTAVAILABLE Not available\r\n"
    "SID_CASINO_LOANNOTAVAILABLE_MESSAGE_FORMAT No loan for %s.\r\n"
    "SID_GENERIC_IACCEPT I Accept\r\n"
    "SID_GENERIC_CANCEL Cancel\r\n"
    "SID_CASINO_REPAYTIME_FORMAT Time to repay, %s.\r\n"
    "SID_CASINO_REPAYLOANMESSAGE Repaid.\r\n"
    "SID_CASINO_AGREED Agreed\r\n"
    "SID_CASINO_CREDITEXTENDED New card\r\n"
    "SID_CASINO_REVIEWING Reviewing\r\n"
    "SID_GENERIC_CONTINUE Continue\r\n"
    "SID_GENERIC_DONTASKAGAIN Don't ask\r\n"
    "SID_CASINO_BANK_COLON Bank:\r\n"
    "SID_CASINO_TOTALBET_COLON Bet:\r\n"
    "SID_CASINO_LASTNET_COLON Last:\r\n"
    "SID_CASINO_JUSTLOST_COLON Lost:\r\n"
    "SID_CASINO_JUSTWON_COLON Won:\r\n"
    "SID_CASINO_SESSIONNET_COLON Session:\r\n";
inline const char* kGameTable =
    "SID_CASINO_BLACKJACK Blackjack\r\n"
    "SID_BLACKJACK Blackjack\r\n"
    "SID_BLACKJACK_HIT Hit\r\n"
    "SID_BLACKJACK_STAND Stand\r\n"
    "SID_BLACKJACK_DOUBLE Double\r\n"
    "SID_BLACKJACK_SPLIT Split\r\n"
    "SID_BLACKJACK_SURRENDER Surrender\r\n"
    "SID_BLACKJACK_INSURANCE Insurance\r\n"
    "SID_BLACKJACK_WANTINSURANCE Insurance?\r\n"
    "SID_BLACKJACK_COUNT Count\r\n"
    "SID_BLACKJACK_RUNNINGCOUNT_FORMAT Running %d\r\n"
    "SID_BLACKJACK_TRUECOUNT_FORMAT True %d\r\n"
    "SID_BLACKJACK_DECK_HIGHCARDRICH High\r\n"
    "SID_BLACKJACK_DECK_LOWCARDRICH Low\r\n"
    "SID_BLACKJACK_DECK_NEUTRAL Even\r\n"
    "SID_BLACKJACK_ACES_RICH_FORMAT Aces rich %d\r\n"
    "SID_BLACKJACK_ACES_POOR_FORMAT Aces poor %d\r\n"
    "SID_BLACKJACK_ACES_NEUTRAL_FORMAT Aces even %d\r\n";

class CasinoWorld : public shellworld::ShellWorld {
 protected:
  void SetUp() override {
    shellworld::ShellWorld::SetUp();
    m_root.Write("user/resource/3504000.txt", kGenericTable);
    m_root.Write("user/resource/3504001.txt", kCardShellTable);
    m_root.Write("user/resource/3504002.txt", kRewardsTable);
    m_root.Write("user/resource/3200000.txt", kProductTable);
    for (int table = 3200001; table <= 3200004; ++table)
      m_root.Write("user/resource/" + std::to_string(table) + ".txt", "SID_T_TABLE_" + std::to_string(table) + " x\r\n");
    m_root.Write("user/resource/3201000.txt", kGameTable);
  }

  // The casino shell as the program makes it, started with these arguments.
  CasinoShell* MakeCasino(const std::vector<std::string>& arguments = {}, const std::string& settings = "") {
    s_oSwitches = ReadCasinoSwitches(arguments);
    return static_cast<CasinoShell*>(MakeShellWith(
        []() -> Shell* {
          CasinoShell* shell = CreateCasinoShell();
          shell->SetStartSwitches(s_oSwitches);
          RegisterCasinoGames(*shell);
          return shell;
        },
        settings));
  }

  static inline CasinoSwitches s_oSwitches;
};

}  // namespace casinotest
