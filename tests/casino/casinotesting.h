// The casino's shell in a test: the shell world with small string tables of
// the casino's own (the shell's two, the rewards' one that the casino must
// not load, and the product's five) and the casino shell made by its
// factory with blackjack registered, as the program makes it.
#pragma once

#include <filesystem>
#include <string>

#include "casino/casinogames.h"
#include "casino/blackjack/room/blackjackroom.h"
#include "casino/casinoshell.h"
#include "support/shellworld.h"
#include "tests/support/takeasserts.h"

namespace casinotest {

// Supplies the string tables and the fixture base that casino tests build on. The constants hold
// resource text as "id, space, words" lines ended by CR LF, and CasinoWorld::SetUp writes them as
// numbered files under the user's resource folder. A test may then change those files or switch to
// the real archives, and only afterwards calls MakeCasino, which builds the shell through a
// factory function. The start switches travel to that factory through a static member. MakeCasino
// leaves the shell for the caller to start, so a fixture can still register another game first.
inline const char* kGenericTable =
    "SID_GENERIC_YES Yes\r\n"
    "SID_GENERIC_NO No\r\n"
    "SID_GENERIC_OK OK\r\n";
// The sign-in tests append further lines to this text and write it over the same file, so the last
// entry must keep its CR LF or the first appended id would run into it. The id ends at the first
// space and the words may hold more spaces: "SID_SHELL_OPENSEAT Open Seat" gives "Open Seat".
inline const char* kCardShellTable =
    "SID_CASINO_PRFFILENAME Pellor Casino.pod\r\n"
    "SID_SHELL_WINDOW_TITLE_FORMAT %s - %s\r\n"
    "SID_SHELL_CONFIRMQUIT_FORMAT Quit %s now?\r\n"
    "SID_SHELL_QUITTING Quitting\r\n"
    "SID_SHELL_OPENSEAT Open Seat\r\n"
    "SID_SHELL_MENU_MAINSCREEN Main Menu\r\n"
    "SID_SHELL_FACECREATPATH_WIN .\\faces\r\n"
    "SID_SHELL_BACKGROUNDNAME_BEACH Beach\r\n"
    "SID_SHELL_PELLOR_WEBSITE_URL https://pellor.example/\r\n";
// The id occurs in no other table here, so finding its text shows that the rewards table was
// loaded.
inline const char* kRewardsTable = "SID_T_REWARDS_ONLY Rewards\r\n";
// The open seat and main screen entries have counterparts in kCardShellTable with different words,
// "Empty Chair" against "Open Seat" and "Casino Floor" against "Main Menu", so a check on the
// words can tell which table they came from. Keep them different. The entries with %s are
// printf-style formats: the count and order of conversions must suit the arguments, as in "%s owes
// %s.", which takes two strings.
inline const char* kProductTable =
    "SID_CASINO_APPNAME Pellor Casino\r\n"
    "SID_CASINO_APPTITLE Pellor Casino\r\n"
    "SID_CASINO_OPENSEAT Empty Chair\r\n"
    "SID_CASINO_MENU_MAINSCREEN Casino Floor\r\n"
    "SID_CASINO_GAMEINPROGRESS_FORMAT A hand of %s is on the table.\r\n"
    "SID_CASINO_WON_FORMAT wins %s!\r\n"
    "SID_CASINO_HOF_NEWRECORD_FORMAT New record: %s\r\n"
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
// Shares one resource file with kTutorialTable, which is joined on directly after it, so the last
// line needs its CR LF. The count texts take one integer each, and the three ace formats differ in
// wording so that a test can tell rich, poor and even apart.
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

// The coach's and the tutorial panel's texts, as short stand-ins with the
// conversions each takes.
inline const char* kTutorialTable =
    "SID_BLACKJACK_10NEUTRAL x\r\n"
    "SID_BLACKJACK_10POOR x\r\n"
    "SID_BLACKJACK_10RICH x\r\n"
    "SID_BLACKJACK_10RICH10POOR x\r\n"
    "SID_BLACKJACK_A x\r\n"
    "SID_BLACKJACK_ABOUT10NEUTRAL %s %s\r\n"
    "SID_BLACKJACK_ABOUT10POOR %s %s\r\n"
    "SID_BLACKJACK_ABOUT10RICH %s %s\r\n"
    "SID_BLACKJACK_ACTION10_DEALERSTRONG x\r\n"
    "SID_BLACKJACK_ACTION10_DEALERVERYSTRONG x\r\n"
    "SID_BLACKJACK_ACTION10_DOUBLE x\r\n"
    "SID_BLACKJACK_ACTION10_STRONGHAND x\r\n"
    "SID_BLACKJACK_ACTION11_DEALERSTRONG x\r\n"
    "SID_BLACKJACK_ACTION11_STRONGHAND x\r\n"
    "SID_BLACKJACK_ACTION12_DEALERSTRONG_DONTSPLIT_FORMAT %d\r\n"
    "SID_BLACKJACK_ACTION12_DEALERSTRONG_FORMAT %d\r\n"
    "SID_BLACKJACK_ACTION12_DEALERSTRONG_TAKEHIT_TRUECOUNTHIGH x\r\n"
    "SID_BLACKJACK_ACTION12_DEALERVERYSTRONG x\r\n"
    "SID_BLACKJACK_ACTION12_DEALERVERYSTRONG_DONTSPLIT x\r\n"
    "SID_BLACKJACK_ACTION12_DEALERWEAK x\r\n"
    "SID_BLACKJACK_ACTION12_DEALERWEAK_FORMAT %d\r\n"
    "SID_BLACKJACK_ACTION12_SPLITACES x\r\n"
    "SID_BLACKJACK_ACTION13_DEALERWEAK_DOUBLEORHIT x\r\n"
    "SID_BLACKJACK_ACTION13_DEALERWEAK_FORMAT %d\r\n"
    "SID_BLACKJACK_ACTION13_DEALERWEAK_TRUECOUNTLOW_FORMAT %d\r\n"
    "SID_BLACKJACK_ACTION14_DEALERSTRONG_DONTSPLIT7_FORMAT %d\r\n"
    "SID_BLACKJACK_ACTION14_DEALERSTRONG_HIT_FORMAT %d\r\n"
    "SID_BLACKJACK_ACTION14_DEALERVERYSTRONG_DONTSPLIT7 x\r\n"
    "SID_BLACKJACK_ACTION14_DEALERVERYSTRONG_HIT x\r\n"
    "SID_BLACKJACK_ACTION14_DEALERWEAK_DONTHIT_FORMAT %d\r\n"
    "SID_BLACKJACK_ACTION14_DEALERWEAK_DOUBLEORHIT x\r\n"
    "SID_BLACKJACK_ACTION14_DEALERWEAK_SPLIT7 x\r\n"
    "SID_BLACKJACK_ACTION15_DEALERSTRONG_HIT_FORMAT %d\r\n"
    "SID_BLACKJACK_ACTION15_DEALERSTRONG_SURRENDERHALF x\r\n"
    "SID_BLACKJACK_ACTION15_DEALERVERYSTRONG_HIT x\r\n"
    "SID_BLACKJACK_ACTION15_DEALERVERYWEAK_DOUBLEORHIT x\r\n"
    "SID_BLACKJACK_ACTION15_DEALERWEAK_DONTHIT_FORMAT %d\r\n"
    "SID_BLACKJACK_ACTION16_AVOIDHAND x\r\n"
    "SID_BLACKJACK_ACTION16_DEALERSTRONG_HIT_FORMAT %d\r\n"
    "SID_BLACKJACK_ACTION16_DEALERSTRONG_SURRENDERHALF x\r\n"
    "SID_BLACKJACK_ACTION16_DEALERVERYSTRONG_HIT x\r\n"
    "SID_BLACKJACK_ACTION16_DEALERVERYSTRONG_MORE %d\r\n"
    "SID_BLACKJACK_ACTION16_DEALERVERYWEAK_DOUBLEORHIT x\r\n"
    "SID_BLACKJACK_ACTION16_DEALERWEAK_DONTHIT_FORMAT %d\r\n"
    "SID_BLACKJACK_ACTION17_DEALERSTRONG x\r\n"
    "SID_BLACKJACK_ACTION17_DEALERWEAK_DOUBLEORHIT x\r\n"
    "SID_BLACKJACK_ACTION17_HIT x\r\n"
    "SID_BLACKJACK_ACTION18_DEALERVERYSTONG_STAND x\r\n"
    "SID_BLACKJACK_ACTION18_DEALERWEAK_DONTHIT x\r\n"
    "SID_BLACKJACK_ACTION18_DEALERWEAK_DONTSPLIT x\r\n"
    "SID_BLACKJACK_ACTION18_DEALERWEAK_DOUBLEORSTAND x\r\n"
    "SID_BLACKJACK_ACTION18_DEALERWEAK_SPLIT x\r\n"
    "SID_BLACKJACK_ACTION18_DONTHIT x\r\n"
    "SID_BLACKJACK_ACTION18_ONEHIT x\r\n"
    "SID_BLACKJACK_ACTION18_ONEHIT_FORMAT %d\r\n"
    "SID_BLACKJACK_ACTION18_SOFT_DONTDOUBLE_FORMAT %d\r\n"
    "SID_BLACKJACK_ACTION18_SOFT_FORMAT %d\r\n"
    "SID_BLACKJACK_ACTION18_SPLIT9SFOR10S_ELSELOSS x\r\n"
    "SID_BLACKJACK_ACTION18_SPLIT9SFOR10S_ELSEPUSH x\r\n"
    "SID_BLACKJACK_ACTION19_DONTHIT x\r\n"
    "SID_BLACKJACK_ACTION20_DONTHIT x\r\n"
    "SID_BLACKJACK_ACTION20_DONTSPLIT x\r\n"
    "SID_BLACKJACK_ACTION21 x\r\n"
    "SID_BLACKJACK_ACTION4_DEALERSTRONG x\r\n"
    "SID_BLACKJACK_ACTION4_DEALERWEAK x\r\n"
    "SID_BLACKJACK_ACTION6_DEALERSTRONG x\r\n"
    "SID_BLACKJACK_ACTION6_DEALERWEAK x\r\n"
    "SID_BLACKJACK_ACTION8_DEALERSTRONG x\r\n"
    "SID_BLACKJACK_ACTION8_DEALERVERYWEAK x\r\n"
    "SID_BLACKJACK_ACTION8_DEALERWEAK x\r\n"
    "SID_BLACKJACK_ACTION9_DEALERWEAK x\r\n"
    "SID_BLACKJACK_AGGRESSIVE x\r\n"
    "SID_BLACKJACK_CHOOSEACTION x\r\n"
    "SID_BLACKJACK_CONSERVATIVE x\r\n"
    "SID_BLACKJACK_CURRENTDECK_FORMAT %s %s %d\r\n"
    "SID_BLACKJACK_DEALERSTRONG_FORMAT %d\r\n"
    "SID_BLACKJACK_DEALERVERYSTRONG x\r\n"
    "SID_BLACKJACK_DOUBLEDOWN x\r\n"
    "SID_BLACKJACK_GOODHAND_STAND x\r\n"
    "SID_BLACKJACK_HANDSUMMARY_FORMAT %s %d %s %s %s %s %s\r\n"
    "SID_BLACKJACK_HARD x\r\n"
    "SID_BLACKJACK_INSTRUCTIONS_DOUBLEDOWN x\r\n"
    "SID_BLACKJACK_INSTRUCTIONS_HIT x\r\n"
    "SID_BLACKJACK_INSTRUCTIONS_STAND x\r\n"
    "SID_BLACKJACK_INSTRUCTIONS_SURRENDER x\r\n"
    "SID_BLACKJACK_NEUTRAL x\r\n"
    "SID_BLACKJACK_NORISKOFBUSTING x\r\n"
    "SID_BLACKJACK_NORISKOFBUSTING_DONTDOUBLE x\r\n"
    "SID_BLACKJACK_NORMAL x\r\n"
    "SID_BLACKJACK_SOFT x\r\n"
    "SID_BLACKJACK_STRATEGY x\r\n"
    "SID_BLACKJACK_STRONG x\r\n"
    "SID_BLACKJACK_VERY10POOR x\r\n"
    "SID_BLACKJACK_VERY10RICH x\r\n"
    "SID_BLACKJACK_VERYAGGRESSIVE x\r\n"
    "SID_BLACKJACK_VERYCONSERVATIVE x\r\n"
    "SID_BLACKJACK_VERYSTRONG x\r\n"
    "SID_BLACKJACK_VERYWEAK x\r\n"
    "SID_BLACKJACK_WEAK x\r\n"
    "SID_BLACKJACK_iNSTRUCTIONS_SPLIT x\r\n"
    "SID_GENERIC_EMPTY x\r\n"
    "SID_GENERIC_TUTORIAL x\r\n"
    "SID_SHELL_PLAY x\r\n"
    "SID_TUTORIAL_ADJUSTBET x\r\n"
    "SID_TUTORIAL_ADJUSTBET_INSTRUCTIONS_WIN x\r\n"
    "SID_TUTORIAL_BETTING x\r\n"
    "SID_TUTORIAL_BJ_BETINSTRUTIONS x\r\n"
    "SID_TUTORIAL_BJ_CARDCOUNTING x\r\n"
    "SID_TUTORIAL_BJ_DEAL x\r\n"
    "SID_TUTORIAL_BJ_GAMESETUP x\r\n"
    "SID_TUTORIAL_BJ_MOUSETRICKS x\r\n"
    "SID_TUTORIAL_BJ_MOUSETRICKS_INSTRUCTIONS_WIN x\r\n"
    "SID_TUTORIAL_BJ_STATUS x\r\n"
    "SID_TUTORIAL_BJ_STRATEGY x\r\n"
    "SID_TUTORIAL_CARDCOUNTING x\r\n"
    "SID_TUTORIAL_CHANGEGAME x\r\n"
    "SID_TUTORIAL_CHANGEPLAYER_WIN x\r\n"
    "SID_TUTORIAL_DEALANIMATION x\r\n"
    "SID_TUTORIAL_HINT x\r\n"
    "SID_TUTORIAL_HINTBUTTON x\r\n"
    "SID_TUTORIAL_HINTINSTRUCTIONS x\r\n"
    "SID_TUTORIAL_PLAY x\r\n"
    "SID_TUTORIAL_PLAYERS x\r\n"
    "SID_TUTORIAL_PLAYERS_INSTRUCTIONS_WIN x\r\n"
    "SID_TUTORIAL_PRACTICEMODE x\r\n"
    "SID_TUTORIAL_PRACTICEMODEINSTRUCTIONS x\r\n"
    "SID_TUTORIAL_STATISTICS x\r\n"
    "SID_TUTORIAL_STATISTICS_INSTRUCTIONS_WIN x\r\n"
    "SID_TUTORIAL_STRATEGY x\r\n"
    "SID_TUTORIAL_TIPS x\r\n";

// A hand on the blackjack table: every seat's bet is placed, so the round
// is no longer between hands.
inline void HoldAHandOnTheTable() {
  // Without a blackjack room this does nothing and reports nothing, so a test has to enter the
  // room first or its table stays as it was.
  if (!epoBlackjackRoom) return;
  // Marks all seats from 0 to BJ_SEATS - 1, whether or not a player sits there. Only the flag is
  // set: no amount is bet and no card is dealt here.
  for (int seat = 0; seat < BJ_SEATS; ++seat) epoBlackjackRoom->GetRoundFlags(seat).betPlaced = 1;
}

// Base fixture for the casino tests. The order is SetUp, then any change to tables or archives,
// then MakeCasino, then the start. SetUp makes no shell itself, which is what leaves room for the
// changes in between; a derived SetUp has to call this one before it makes its shell.
class CasinoWorld : public shellworld::ShellWorld {
 protected:
  void SetUp() override {
    shellworld::ShellWorld::SetUp();
    m_root.Write("user/resource/3504000.txt", kGenericTable);
    m_root.Write("user/resource/3504001.txt", kCardShellTable);
    // Written even though the casino must not load it: if the file were absent, a test that its
    // text is missing would pass without proving anything.
    m_root.Write("user/resource/3504002.txt", kRewardsTable);
    m_root.Write("user/resource/3200000.txt", kProductTable);
    // Both ends are included, so this writes four files, which with 3200000 make the product's
    // five. Each has a single id carrying its own number, such as SID_T_TABLE_3200002 in
    // 3200002.txt, so a test can tell which of them were loaded.
    for (int table = 3200001; table <= 3200004; ++table)
      m_root.Write("user/resource/" + std::to_string(table) + ".txt", "SID_T_TABLE_" + std::to_string(table) + " x\r\n");
    // The first table is turned into a std::string because two plain character pointers cannot be
    // added.
    m_root.Write("user/resource/3201000.txt", std::string(kGameTable) + kTutorialTable);
  }

  // The program's own pictures, texts and fonts instead of the small test
  // tables (call before MakeCasino).
  void UseCasinoArchives() {
    // Deletes the folder that SetUp filled, so this has to run after SetUp; otherwise the small
    // tables would be written back beside the archives.
    std::filesystem::remove_all(std::filesystem::path(m_user) / "resource");
    // Links the archives instead of copying them. create_symlink throws when the name already
    // exists, so this can run only once in a test and cannot be combined with a fixture that links
    // "Pellor Casino.pod" itself. It does not check that the target exists, so a wrong binary
    // folder shows up only when the archive is opened.
    for (const char* pod : {"Pellor Casino.pod", "l8n-en.pod"})
      std::filesystem::create_symlink(std::string(PELLOR_BIN_DIR) + "/" + pod, std::filesystem::path(m_user) / pod);
    // Only the casino's archive is added by name; the language archive is just linked into the
    // user folder.
    AddArchiveName("Pellor Casino.pod");
  }

  // The casino shell as the program makes it, started with these arguments.
  CasinoShell* MakeCasino(const std::vector<std::string>& arguments = {}, const std::string& settings = "") {
    // Stored before MakeShellWith is called, because the factory below captures nothing and reads
    // the switches from this static. Each call overwrites them, so a call without arguments does
    // not inherit the switches of an earlier test.
    s_oSwitches = ReadCasinoSwitches(arguments);
    // The cast is unchecked and holds because the factory returns what CreateCasinoShell made. The
    // settings text is handed on as it is, in ini lines such as "NewPlayerBankrollCode=" followed
    // by CR LF.
    return static_cast<CasinoShell*>(MakeShellWith(
        []() -> Shell* {
          CasinoShell* shell = CreateCasinoShell();
          shell->SetStartSwitches(s_oSwitches);
          // Blackjack is registered before the shell is handed back, so a game that a test
          // registers afterwards, like TestTableGame, comes after it.
          RegisterCasinoGames(*shell);
          return shell;
        },
        settings));
  }

  // Declared inline so that this header can define it for several test files without a separate
  // definition. It is shared by all fixtures in the process and holds the switches of the latest
  // MakeCasino call.
  static inline CasinoSwitches s_oSwitches;
};

}  // namespace casinotest
