// The card-games program's own texts, read from the built language archive
// ("l8n-en.pod") through the program's string manager: every key the program
// looks up has a text, and the texts that the program fills in with printf
// carry exactly the place-holders it fills.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Card/cardshell.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/stringtable.h"
#include "tests/data/fixturelist.h"
#include "tests/support/resourcetesting.h"

namespace {

// Test fixture that starts an application on the built archives and gives it a string manager that
// belongs to the fixture itself. GoogleTest makes a new fixture object for each test, so the
// tables and the key list are loaded afresh and nothing a test does to them reaches the next one.
class CardGamesStrings : public restest::ResourceWorld {
 protected:
  // The assertions here return from SetUp at the first failure. GoogleTest then skips the test
  // body but still calls TearDown, so TearDown must cope with a set-up that stopped half-way, for
  // example after Init but before the string manager was attached.
  void SetUp() override {
    // The base class is set up first and torn down last, so the application starts and stops while
    // the base's set-up is in force.
    restest::ResourceWorld::SetUp();
    AddArchiveFolder(PELLOR_BIN_DIR);
    AddArchiveName("l8n-en.pod");  // the language archive holds the string tables
    gApp = &m_oApp;
    ASSERT_TRUE(m_oApp.Init());
    // The application borrows the address of a member of this fixture and does not own it;
    // TearDown takes the pointer back.
    m_oApp.m_poStringManager = &m_oStrings;
    // The shell's own tables, then every game's of the game table.
    for (int32_t table : {3504000, 3504001, 3504002, 3100000}) ASSERT_TRUE(m_oStrings.LoadStrings(table)) << table;
// The list header is included inside this function, and each PELLOR_CARD_GAME entry in it becomes
// one load assertion. Only the number chooses the table, by way of GetRegistryGameId; the family
// is turned into text for the failure message, and the two sim arguments are dropped. The body
// brings its own semicolon. A game added to the list is therefore covered here without a change to
// this test.
#define PELLOR_CARD_GAME(family, number, simGames, simSeconds) \
  ASSERT_TRUE(m_oStrings.LoadStrings(CardShell::GetRegistryGameId(number))) << #family;
#include "Card/cardgamelist.h"
#undef PELLOR_CARD_GAME
    // Read last, so the keys stay empty if a table failed to load; the test bodies do not run in
    // that case.
    m_aKeys = ReadFixtureList("card-games-sids.txt");
  }
  // Undoes SetUp in reverse order: string manager, application, then the base class.
  void TearDown() override {
    // Must come before Shutdown and before the members are destroyed. m_oStrings is a plain member
    // and is destroyed before m_oApp, which would otherwise be left holding a pointer to a dead
    // object.
    m_oApp.m_poStringManager = nullptr;
    m_oApp.Shutdown();
    restest::ResourceWorld::TearDown();
  }

  // Declared before m_oStrings, and so destroyed after it; keep this in mind when reordering the
  // members.
  Application m_oApp;
  StringManager m_oStrings;
  // The keys from the fixture list, which the first two tests walk through.
  std::vector<std::string> m_aKeys;
};

// Uses EXPECT within the loop, so one run reports all the keys that lack a text instead of
// stopping at the first.
TEST_F(CardGamesStrings, EveryKeyTheProgramNamesHasAText) {
  // Guards against a missing or shortened list, with which the loop below would pass having
  // checked little or nothing. Exactly 700 keys already fail.
  ASSERT_GT(m_aKeys.size(), 700u);
  for (const std::string& key : m_aKeys) {
    const char* text = m_oStrings.FindValue(key.c_str());
    // A null result means that no table has the key, an empty string that the key is there without
    // a text; both fail.
    EXPECT_TRUE(text && *text) << key;
  }
}

// Counts the printf conversions left after the shell's own place-holders
// (%P, %p, %g and the three signs) are expanded; false on any other '%'.
bool CountPrintfFields(const std::string& text, int& count) {
  // Reset here, so the caller's old value never counts. When the function returns false, count
  // holds only the fields met before the bad one: "%d then %x" gives false with a count of 1.
  count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    // A '%' as the last character has nothing after it to read, so the text is refused before the
    // index moves past the end.
    if (i + 1 == text.size()) return false;
    // Steps over the character after the '%' as well, so a doubled sign is used up as a pair. In
    // "%%d" the second '%' does not start a new field, and the count stays 0.
    char c = text[++i];
    // Only the bare forms count. "%s took %d" gives 2, while "%02d" or "%ld" is refused at the '0'
    // or the 'l'. Strings and numbers are counted alike, so swapping %s for %d in a text goes
    // unnoticed here.
    if (c == 's' || c == 'd') ++count;
    else if (std::string("Ppgkrt%").find(c) == std::string::npos) return false;
  }
  return true;
}

// The table below and the fixture list are checked against each other. A program call that gains
// or loses an argument needs its number changed here along with the text. The map keeps a single
// entry per key, so a key written twice with different numbers would lose one of them without
// notice.
TEST_F(CardGamesStrings, FormatsTakeExactlyWhatTheProgramGives) {
  // The texts the program formats, and how many texts it passes to each.
  const std::map<std::string, int> formats{
      {"SID_SHELL_WINDOW_TITLE_FORMAT", 2},       {"SID_SHELL_ERROR_FORMAT", 1},
      {"SID_SHELL_BADSCREENRESOLUTION_FORMAT", 1}, {"SID_SHELL_BADBITDEPTH_FORMAT", 1},
      {"SID_SHELL_CONFIRMQUIT_FORMAT", 1},        {"SID_SHELL_MISSINGFACECREAT_FORMAT", 1},
      {"SID_SHELL_GAMEINPROGRESS_FORMAT", 1},     {"SID_SHELL_ALREADYINGAME_FORMAT", 1},
      {"SID_GENERIC_NEEDANOTHERPLAYER", 1},
      {"SID_SHELL_YOUR_FACE_FORMAT", 1},          {"SID_HEARTS_TRICKHISTORY_FORMAT", 3},
      {"SID_SHELL_PROFILEDAMAGED_ROW", 1},        {"SID_SHELL_PROFILEDAMAGED_FORMAT", 2},
      {"SID_SHELL_PROFILEFOLDER_ROW", 1},         {"SID_SHELL_PROFILEFOLDER_FORMAT", 2},
      {"SID_SHELL_SAVEDGAMEDAMAGED_ROW", 1},      {"SID_SHELL_SAVEDGAMEDAMAGED_FORMAT", 2},
      {"SID_SHELL_DATAFILEMISSING_FORMAT", 1},
      {"SID_BRIDGE_TRICKHISTORY_FORMAT", 2},      {"SID_SHELL_HELPNOTOPENED_FORMAT", 1},
      {"SID_CRIBBAGE_SELECT_FORMAT", 1},          {"SID_CRIBBAGE_TURN_FORMAT", 1},
      {"SID_GIN_INVALIDKNOCK_FORMAT", 2},
      {"SID_SPITE_SCORE_FORMAT", 1},              {"SID_SPITE_NO_MOVE_FORMAT", 1},
      {"SID_SPADES_BIDMADE_FORMAT", 1},           {"SID_SPADES_BIDSET_FORMAT", 1},
      {"SID_SPADES_BIDEXCEEDED_FORMAT", 2},       {"SID_SPADES_TRICKHISTORY_FORMAT", 2},
      {"SID_SPADES_BIDTAKEN_FORMAT", 3},          {"SID_SPADES_SCOREBAGS_FORMAT", 3},
      {"SID_SPADES_TEAM_FORMAT", 2},
      {"SID_GIN_SCORE_FORMAT", 1},                {"SID_GIN_SCORETOWIN_FORMAT", 1},
      {"SID_GIN_GAMESTOWIN_FORMAT", 1},           {"SID_GIN_UPCARD_FORMAT", 1},
      {"SID_GIN_KNOCKVALUE_FORMAT", 1},           {"SID_GIN_WINS_FORMAT", 2},
      {"SID_CRAZY_LOOKAWAY_FORMAT", 1},
      {"SID_CRAZY_SCORE_FORMAT", 1},              {"SID_CRAZY_WINS_FORMAT", 1},
      {"SID_CRAZY_WINS_CAP_FORMAT", 1},
      {"SID_CROOK_WINS_FORMAT", 1},               {"SID_CROOK_ROUND_NUMBER_FORMAT", 1},
      {"SID_CROOK_SCORE_FORMAT", 1},              {"SID_CROOK_DISCARD_COUNT_FORMAT", 1},
      {"SID_RUMMY_SCORE_FORMAT", 1},
      {"SID_SHELL_CONFIRMSELL_FORMAT", 1},        {"SID_SHELL_ITEMSOWNED_FORMAT", 1},
      {"SID_SHELL_MAXITEMS_FORMAT", 1},
      {"SID_EUCHRE_TRICKSWON_FORMAT", 1},         {"SID_EUCHRE_TRICKHISTORY_FORMAT", 2},
      {"SID_SHELL_GAMESETTINGS_FORMAT", 1},       {"SID_SHELL_GAMEPLAYERS_FORMAT", 1},
      {"SID_SHELL_CLEARSTATS_FAILED_FORMAT", 1},
      {"SID_HEARTS_SCORE_FORMAT", 1},             {"SID_HEARTS_PASS_FORMAT", 1},
      {"SID_HEARTS_SHOTMOON_FORMAT", 1},          {"SID_HEARTS_WINS_FORMAT", 1},
      {"SID_HEARTS_CARDPOINT_FORMAT", 1},         {"SID_HEARTS_CARDPOINTS_FORMAT", 1},
      {"SID_CARD_TRICK_FORMAT", 1},               {"SID_CARD_REPLAYINSTRUCTIONS", 1},
      {"SID_CARD_REPLAYTRICK_FORMAT", 1},         {"SID_CARD_REPLAYTRICKPASSING_FORMAT", 1},
      {"SID_CARD_AICLAIMTRICKS_FORMAT", 1},
      {"SID_CANASTA_ASKS_FORMAT", 1},             {"SID_CANASTA_ASKS_FORMAT2", 1},
      {"SID_CANASTA_RESPONDS_FORMAT", 1},
      {"SID_SOLITAIRE_CARDS_FORMAT", 1},         {"SID_SOLITAIRE_AMOUNT_FORMAT", 1},
      {"SID_SOLITAIRE_AMOUNT_NEGATIVE_FORMAT", 1}, {"SID_SOLITAIRE_REWARDS_TRIGGERDESC1", 1},
      {"SID_SOLITAIRE_SCORE_FORMAT", 1},         {"SID_SOLITAIRE_TIME_FORMAT", 2},
      {"SID_SOLITAIRE_YOU_FORMAT", 1},           {"SID_SOLITAIRE_NORTH_FORMAT", 1},
      {"SID_SOLITAIRE_REDEALS_FORMAT", 1},       {"SID_SOLITAIRE_KLONDIKE_REDEALS_FORMAT_INVERSE", 1},
      {"SID_SOLITAIRE_QUALIFYMISSED_FORMAT", 2},
      {"SID_BRIDGE_CLAIMTRICKS_SPECIAL", 1},
      {"SID_EUCHRE_WON_FORMAT", 1},               {"SID_EUCHRE_CURRENTSTANDINGS_FORMAT", 1},
      {"SID_EUCHRE_NOBIDS_FORMAT", 1},            {"SID_EUCHRE_PLAYERWON_FORMAT", 2},
      {"SID_CARD_REPLAYTRICKBIDDING_FORMAT", 1},   {"SID_CARD_TUTORIAL_MUST_PLAY_CARD_FORMAT", 1},
      {"SID_SHELL_GETTINGSTARTED_FORMAT", 1},
      {"SID_BRIDGE_REBIDINSTRUCTIONS", 1},
      {"SID_CRIBBAGE_COUNT_FORMAT", 1},          {"SID_CRIBBAGE_FIFTEENFOR_FORMAT", 1},
      {"SID_CRIBBAGE_PAIRFOR_FORMAT", 1},        {"SID_CRIBBAGE_THREEFOR_FORMAT", 1},
      {"SID_CRIBBAGE_FOURFOR_FORMAT", 1},        {"SID_CRIBBAGE_RUN3FOR_FORMAT", 1},
      {"SID_CRIBBAGE_RUN4FOR_FORMAT", 1},        {"SID_CRIBBAGE_RUN5FOR_FORMAT", 1},
      {"SID_CRIBBAGE_RUN6FOR_FORMAT", 1},        {"SID_CRIBBAGE_RUN7FOR_FORMAT", 1},
      {"SID_CRIBBAGE_31FOR_FORMAT", 1},          {"SID_CRIBBAGE_LASTCARDFOR_FORMAT", 1},
      {"SID_CRIBBAGE_HANDCOUNT_FORMAT", 2},      {"SID_CRIBBAGE_CRIBCOUNT_FORMAT", 2},
      {"SID_CRIBBAGE_FLUSHFOR_FORMAT", 1},       {"SID_CRIBBAGE_NOBSFOR_FORMAT", 1},
      {"SID_CRIBBAGE_DOUBLERUNFOR_FORMAT", 1},   {"SID_CRIBBAGE_DOUBLERUN4FOR_FORMAT", 1},
      {"SID_CRIBBAGE_HAND_FORMAT", 1},           {"SID_CRIBBAGE_CRIB_FORMAT", 1},
      {"SID_CRIBBAGE_ENTERSCORE_FORMAT", 1},     {"SID_CRIBBAGE_WINS_FORMAT", 1},
      {"SID_SHELL_REWARDS_LEDGERPAGE", 2},
      {"SID_POKER_ANTE_MESSAGE_FORMAT", 1},      {"SID_POKER_MINIMUM_MESSAGE_FORMAT", 1},
      {"SID_POKER_MAXIMUMBEFORE_MESSAGE_FORMAT", 1}, {"SID_POKER_MAXIMUMAFTER_MESSAGE_FORMAT", 1},
      {"SID_POKER_HANDCOUNT_FORMAT", 2},
      {"SID_POKER_POT_FORMAT", 1},
      {"SID_SOLITIARE_FOUND_FORMAT", 1},
      {"SID_PITCH_TRICKHISTORY_FORMAT", 3},
      {"SID_GOFISH_WINS_FORMAT", 1},
      {"SID_WAR_WINS_FORMAT", 1},
      {"SID_SKAT_LONGFORMBID_FORMAT", 2}, {"SID_SKAT_GAMEWORTH_FORMAT", 1},
      {"SID_SKAT_GAMEPOINT_FORMAT", 1}, {"SID_SKAT_HANDPOINT_FORMAT", 1},
      {"SID_SKAT_SCHNEIDERMADEANNOUNCED_FORMAT", 2}, {"SID_SKAT_SCHNEIDERMADEPOINT_FORMAT", 1},
      {"SID_SKAT_SCHWARZMADEANNOUNCED_FORMAT", 2}, {"SID_SKAT_SCHWARZMADEPOINT_FORMAT", 1},
      {"SID_SKAT_OPENPOINT_FORMAT", 1}, {"SID_SKAT_TIMES_FORMAT", 2}, {"SID_SKAT_PRODUCT_FORMAT", 3},
      {"SID_SKAT_MADELOSTBID_FORMAT", 4}, {"SID_SKAT_BIDINFO_FORMAT", 2},
      {"SID_SKAT_PLAYERRESULTS_FORMAT", 2}, {"SID_SKAT_SCHENKEN_FORMAT", 1},
      {"SID_SKAT_RESIGN_FORMAT", 1}, {"SID_SKAT_GETSPTS_FORMAT", 2},
      {"SID_SKAT_NEEDEDPTS_FORMAT", 1}, {"SID_SKAT_NORMALPTSTAKEN_FORMAT", 4},
      {"SID_SKAT_NORMALPTSNEEDED_FORMAT", 1}, {"SID_SKAT_NULLGAMEWON_FORMAT", 2},
      {"SID_SKAT_PLAYERSAYSKONTRA_FORMAT", 2},
      {"SID_SKAT_WINLOSEPTS_FORMAT", 3}, {"SID_SKAT_TOTAL", 1},
      {"SID_SKAT_TOOKCARDPTS_FORMAT", 2}, {"SID_SKAT_POINTSINSKAT_FORMAT", 1},
      {"SID_SKAT_ISVIRGIN_FORMAT", 1}, {"SID_SKAT_SHOTMOON_FORMAT", 1},
      {"SID_SKAT_RAMSCHSCORE_FORMAT", 3}, {"SID_SKAT_ONEVIRGIN_FORMAT", 2},
      {"SID_SKAT_NUMVIRGINS_FORMAT", 2}, {"SID_SKAT_ONESKATPASS_FORMAT", 2},
      {"SID_SKAT_NUMSKATPASSES_FORMAT", 2},
      {"SID_SKAT_OPPONENTBID_FORMAT", 1}, {"SID_SKAT_BID_FORMAT", 1},
      {"SID_SKAT_HANDNUMOFNUM_FORMAT", 2}, {"SID_SKAT_WINS_FORMAT", 1}, {"SID_SKAT_HANDNUM_FORMAT", 1},
      {"SID_SKAT_GAMEBASE_FORMAT", 1}, {"SID_SKAT_GAMEBASEGRAND_FORMAT", 1},
      {"SID_SKAT_LEADER_FORMAT", 1}, {"SID_SKAT_WINNER_FORMAT", 1}, {"SID_SKAT_TRICKVALUE_FORMAT", 1},
      {"SID_SKAT_KONTRASAID_FORMAT", 1}, {"SID_SKAT_RESAID_FORMAT", 1}, {"SID_SKAT_PTS_FORMAT", 1},
      {"SID_MEMORY_MATCHES_FORMAT", 1},          {"SID_MEMORY_MATCHESFORTOTAL_FORMAT", 2},
      {"SID_MEMORY_STARTER_FORMAT", 1},          {"SID_MEMORY_TIME_FORMAT", 2},
      {"SID_MEMORY_WINS_FORMAT", 1},
      {"SID_PINOCHLE_SCORE_FORMAT", 1},           {"SID_PINOCHLE_BID_FORMAT", 1},
      {"SID_PINOCHLE_SCOREMELD_FORMAT", 2},
      {"SID_PINOCHLE_MELDFORMAT1", 3},            {"SID_PINOCHLE_MELDFORMAT2", 3},
      {"SID_PINOCHLE_MELDFORMAT3", 3},            {"SID_PINOCHLE_MELDFORMAT4", 3},
      {"SID_PINOCHLE_MELDFORMAT5", 3},            {"SID_PINOCHLE_MELDFORMAT6", 3},
      {"SID_PINOCHLE_MELDFORMAT7", 3},            {"SID_PINOCHLE_MELDFORMAT8", 4},
      {"SID_PINOCHLE_MELDFORMAT9", 4},            {"SID_PINOCHLE_MELDFORMAT10", 4},
      {"SID_PINOCHLE_MELDFORMAT11", 4},
      {"SID_PINOCHLE_PARTNERSBID_FORMAT", 1},     {"SID_PINOCHLE_OPPONENTSSBID_FORMAT", 1},
      {"SID_PINOCHLE_YOURMELD_FORMAT", 1},        {"SID_PINOCHLE_PLAYERMELD_FORMAT", 2},
      {"SID_PINOCHLE_PLAYERMELD_STILLMELDING", 1}, {"SID_PINOCHLE_MELD_FORMAT3", 1},
      {"SID_PINOCHLE_TEAM_FORMAT", 2},            {"SID_PINOCHLE_MELD_FORMAT2", 1},
      {"SID_PINOCHLE_TEAMWIN_FORMAT", 2},         {"SID_PINOCHLE_PLAYERWINS_FORMAT", 1},
      {"SID_PINOCHLE_WINS_FORMAT", 1},            {"SID_PINOCHLE_TRICKHISTORY_FORMAT", 3},
      {"SID_PINOCHLE_CARDPOINT_FORMAT", 1},       {"SID_PINOCHLE_CARDPOINTS_FORMAT", 1},
      {"SID_OLDMAID_BECAMETROLL_FORMAT", 1},     {"SID_OLDMAID_LOSES_FORMAT", 1},
      {"SID_PITCH_BID_FORMAT", 1},               {"SID_PITCH_SSTAKEN_FORMAT", 1},
      {"SID_PITCH_TAKEN_FORMAT", 1},             {"SID_PITCH_WINS_FORMAT", 1},
      {"SID_PITCH_CARDPOINT_FORMAT", 1},         {"SID_PITCH_CARDPOINTS_FORMAT", 1},
      {"SID_GOFISH_DOYOUHAVE_FORMAT", 2},
  };
  for (const std::string& key : m_aKeys) {
    const char* text = m_oStrings.FindValue(key.c_str());
    if (!text) continue;  // reported by the test above
    int count = 0;
    // Does not stop the loop, so a text with an unknown conversion may also fail the count
    // comparison below, with the partial count.
    EXPECT_TRUE(CountPrintfFields(text, count)) << key << ": " << text;
    auto it = formats.find(key);
    // A key that is not in the table must have no fields at all. SID_HEARTS_TRICKHISTORY_FORMAT
    // needs exactly 3, but a "%d" slipped into an unlisted text gives 1 against 0 and fails.
    EXPECT_EQ(count, it == formats.end() ? 0 : it->second) << key << ": " << text;
  }
  // Catches a table entry whose key is misspelt or gone from the string tables, which the loop
  // above cannot see because it walks only the fixture list. The number of fields is compared only
  // for keys in that list.
  for (const auto& [key, count] : formats) EXPECT_TRUE(m_oStrings.FindValue(key.c_str())) << key;
}

TEST_F(CardGamesStrings, StartUpWarningFitsItsBuffer) {
  // The start-up check writes its message and the question into 256
  // characters; the longest message with the program's name must fit.
  std::string name = m_oStrings.FindValue("SID_CARD_APPNAME");
  std::string question = m_oStrings.FindValue("SID_SHELL_SERIOUSWARNING");
  // The format table in the test above gives the first of these no field and the other two one
  // each; the program's name is added to all three lengths alike.
  for (const char* key : {"SID_SHELL_BADSOUNDDRIVER", "SID_SHELL_BADSCREENRESOLUTION_FORMAT", "SID_SHELL_BADBITDEPTH_FORMAT"}) {
    std::string message = m_oStrings.FindValue(key);
    // Strictly less, so that one character remains for the terminating null. With a message of
    // 180, a name of 20 and a question of 55 the sum is 255 and passes; one character more fails.
    EXPECT_LT(message.size() + name.size() + question.size(), 256u) << key;
  }
  std::string quit = m_oStrings.FindValue("SID_SHELL_CONFIRMQUIT_FORMAT");
  // The same rule with a limit of 128: a sum of 127 is the longest that passes. The length of the
  // format still includes the two characters of its own field, so the sum errs on the long side by
  // those two.
  EXPECT_LT(quit.size() + name.size(), 128u);
}

}  // namespace
