// Euchre solitaire: the trick rules against standard euchre, the hand's
// points, the record and its check, and hands played in the real
// card-games shell with the mouse and the keyboard: the bidding dialogs,
// North's turns, the trick pause, the standings, the match end and saving.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "Card/solitaire/room/euchresol.h"
#include "Card/solitaire/room/euchresoldialogs.h"
#include "Card/solitaire/solgamerecord.h"
#include "Card/solitaire/soleuchrerules.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivtext.h"
#include "shell/roommenus.h"
#include "tests/card/solitaire/solplay.h"

namespace {
namespace euchresol_test {

using namespace soltest;

constexpr int S = 0, C = 1, D = 2, H = 3;

SolCardFace F(const char* name) {
  const std::string ranks = "A23456789TJQK";
  const std::string suits = "SCDH";
  return {static_cast<int>(ranks.find(name[0])) + 1, static_cast<int>(suits.find(name[1])), true};
}

// ---------------------------------------------------------------------------
// The rules.

TEST(EuchreSolRules, TheTrickGoesAsInEuchre) {
  struct Case {
    const char* player;
    const char* north;
    int trump;
    bool playerLeads;
    bool playerTakes;
  } cases[] = {
      {"JH", "JD", H, true, true},    // the right bower beats the left
      {"JD", "JH", H, false, false},  // from either seat
      {"JD", "AH", H, true, true},    // the left bower beats the ace of trump
      {"AH", "JD", H, false, false},
      {"9H", "AS", H, false, true},   // a 9 of trump beats an off-suit ace
      {"AS", "9H", H, true, false},
      {"9S", "AC", H, true, true},    // off-suit: the leader wins
      {"AC", "9S", H, false, false},
      {"AS", "KS", H, false, true},   // same suit: the ace counts 14
      {"TS", "KS", H, true, false},
      {"JC", "QS", S, true, true},    // the left bower of spades is a trump
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayerTakesTrick(F(c.player), F(c.north), c.trump, c.playerLeads), c.playerTakes)
        << c.player << " against " << c.north;
}

TEST(EuchreSolRules, TheLeftBowerFollowsTrumpNotItsPrintedSuit) {
  // Diamonds trump: the jack of hearts is a diamond.
  const std::vector<SolCardFace> held = {F("JH"), F("9H"), F("AC")};
  EXPECT_EQ(EuchreEffectiveSuit(F("JH"), D), D);
  EXPECT_FALSE(EuchreMayPlay(F("JH"), held, H, D));  // a heart is held
  EXPECT_TRUE(EuchreMayPlay(F("9H"), held, H, D));
  EXPECT_TRUE(EuchreMayPlay(F("JH"), held, D, D));   // trump led
  EXPECT_FALSE(EuchreMayPlay(F("AC"), held, D, D));
  EXPECT_TRUE(EuchreMayPlay(F("AC"), {F("JH"), F("AC")}, H, D));  // no heart held
  EXPECT_TRUE(EuchreMayPlay(F("AC"), held, -1, D));  // a lead
  EXPECT_EQ(EuchreSameColourSuit(S), C);
  EXPECT_EQ(EuchreSameColourSuit(H), D);
}

TEST(EuchreSolRules, NorthEndsItsTurnOnAFollowOrATrump) {
  EXPECT_FALSE(NorthAnswers(F("9C"), F("KS"), H));  // a third suit ends nothing
  EXPECT_TRUE(NorthAnswers(F("TS"), F("KS"), H));
  EXPECT_TRUE(NorthAnswers(F("9H"), F("KS"), H));
  EXPECT_TRUE(NorthAnswers(F("JD"), F("AH"), H));   // the left bower follows trump
}

TEST(EuchreSolRules, AHandScoresByTricksAndStakes) {
  struct Case {
    int tricks;
    bool doubled;
    int you;
    int north;
  } cases[] = {{5, true, 4, 0}, {4, true, 0, 2}, {0, true, 0, 2}, {5, false, 2, 0},
               {4, false, 1, 0}, {3, false, 1, 0}, {2, false, 0, 2}, {0, false, 0, 2}};
  for (const Case& c : cases) {
    const EuchreHandPoints points = ScoreEuchreHand(c.tricks, c.doubled);
    EXPECT_EQ(points.you, c.you) << c.tricks << (c.doubled ? " doubled" : "");
    EXPECT_EQ(points.north, c.north) << c.tricks << (c.doubled ? " doubled" : "");
  }
}

// ---------------------------------------------------------------------------
// The table.

class EuchreSolTest : public SolPlayTest {
 public:
  static EuchreSol* Game() { return dynamic_cast<EuchreSol*>(solGame); }
  static SolHand* Pile(int index) { return solGame->GetHand(index); }

  EuchreSol* EnterEuchre(uint32_t seed = 7) {
    for (int bit = 0; bit < 7; ++bit) SetSolitaireOption(14, bit, false);
    m_poShell->GetUser()->GetSettings().m_nGameSpeed = 0;
    m_oDriver.Seed(seed);
    m_poShell->GoToGame(SOL_GAME_NUMBER, 14, false);
    Frame();
    if (solRoom) solRoom->CloseGettingStartedDialog();
    m_oDriver.RunUntil([] { return Playing(); }, 400);
    m_nLogStart = restest::DebugText().size();
    return Game();
  }

  // The player's five cards, the up card and the stock's cards in the
  // order North turns them; the rest of the deck fills in.
  void DealHand(const std::vector<const char*>& hand, const char* up, const std::vector<const char*>& stock) {
    std::array<uint8_t, Solitaire_Game::MAX_CARDS> codes{};
    std::vector<bool> used(256, false);
    std::vector<int> placed(24, -1);
    auto place = [&](int index, const char* name) {
      codes[static_cast<size_t>(index)] = Code(name);
      used[Code(name)] = true;
      placed[static_cast<size_t>(index)] = 1;
    };
    for (size_t i = 0; i < hand.size(); ++i) place(23 - static_cast<int>(i), hand[i]);
    place(18, up);
    for (size_t k = 0; k < stock.size(); ++k) place(17 - static_cast<int>(k), stock[k]);
    int index = 0;
    for (int suit = 0; suit < 4; ++suit)
      for (int rank : {9, 10, 11, 12, 13, 1}) {
        const uint8_t code = PackCard(rank, suit);
        if (used[code]) continue;
        while (placed[static_cast<size_t>(index)] >= 0) ++index;
        codes[static_cast<size_t>(index)] = code;
        placed[static_cast<size_t>(index)] = 1;
      }
    Deal(codes);
    m_oDriver.RunUntil([] { return Playing(); }, 400);
  }

  static bool Waiting() {
    kivScript* script = GetSolRoomScript();
    return script && script->GetState() == SOL_ROOM_PLAY && script->GetWakeTick() == 0 && !script->GetChild() &&
           !solGame->moveInProgress;
  }
  bool WaitForPlayer() { return m_oDriver.RunUntil([] { return Waiting(); }, 3000); }

  void Press(kivFeature* feature) {
    kivPlane* plane = feature->GetPlane();
    const int x = plane ? plane->GetX() : 0, y = plane ? plane->GetY() : 0;
    m_oDriver.ClickAt(x + feature->GetX() + 8, y + feature->GetY() + 8);
    Frame();
  }
  void Order() { Press(Game()->GetPassDialog()->GetOrderButton()); }
  void PassAndName(int suit) {
    Press(Game()->GetPassDialog()->GetPassButton());
    Press(Game()->GetTrumpDialog()->GetSuitButton(suit));
  }
  // Drags the card onto the trick spot and lets go, nothing more.
  void Drop(SolCard* card) {
    SolHand* trick = Pile(EuchreSol::TRICK);
    const auto [gx, gy] = Grip(card);
    Send(EVT_MOUSE_MOVE, gx, gy);
    Send(EVT_MOUSE_DOWN, gx, gy, MOD_LEFT_BUTTON);
    Send(EVT_MOUSE_MOVE, trick->outlineX + GRIP_X, trick->outlineY + GRIP_Y);
    Send(EVT_MOUSE_UP, trick->outlineX + GRIP_X, trick->outlineY + GRIP_Y, MOD_LEFT_BUTTON);
    Frame();
  }
  // Plays the card to the trick spot and lets North answer and the trick
  // clear.
  void PlayCard(const char* name) {
    Drop(Card(name));
    WaitForPlayer();
  }
  bool SaveEnabled() {
    kivMenuItem* save = solRoom->FindMenuItem(COMMAND_SAVE, 0);
    return save && save->IsEnabled();
  }
  // Enter over the standings: its OK presses a moment later.
  void PressEnter() {
    SolEuchreStandingsDialog* standings = Game()->GetStandingsDialog();
    m_oDriver.SendAt(EVT_KEY_PRESS, standings->GetX() + 40, standings->GetY() + 60, 13);
    Frames(10);
  }
  static bool StandingsShown() {
    SolEuchreStandingsDialog* standings = Game()->GetStandingsDialog();
    return standings && standings->IsShown();
  }
  static std::string Value(int row, int column) { return Game()->GetStandingsDialog()->GetValue(row, column)->GetText(); }

  // A hand in which the stock runs out: North takes the first trick with
  // a trump, the player the next three, the last by the empty stock; the
  // king of hearts left in hand counts too.
  void PlayStockOutHand() {
    DealHand({"9C", "JH", "JD", "AH", "KH"}, "QS",
             {"9H", "TH", "QH", "AC", "TC", "JC", "QC", "KC", "9D", "TD", "QD", "KD", "AD", "9S", "TS", "JS", "KS",
              "AS"});
    PassAndName(H);
    PlayCard("9C");  // North trumps with the 9 and leads the ten
    ASSERT_TRUE(WaitForPlayer());
    PlayCard("JH");
    PlayCard("JD");  // North answers with the queen
    PlayCard("AH");  // North turns the rest of the stock
  }
};

TEST_F(EuchreSolTest, TheDealOpensTheBiddingAndOrderingNamesTheUpCardsSuit) {
  EuchreSol* game = EnterEuchre();
  ASSERT_NE(game, nullptr);
  for (int i = 0; i < EuchreSol::HAND_PILES; ++i) EXPECT_EQ(Pile(i)->Size(), 1) << i;
  EXPECT_EQ(Pile(EuchreSol::UP_CARD)->Size(), 1);
  EXPECT_EQ(game->stock->GetCardCount(), 18);
  SolPassTakeOrAloneDialog* dialog = game->GetPassDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_EQ(dialog->GetX(), 327);
  EXPECT_EQ(dialog->GetY(), 175);
  EXPECT_FALSE(SaveEnabled());
  EXPECT_TRUE(game->GetTrumpView()->IsHidden());
  // No card is played before trump is named.
  EXPECT_FALSE(Pile(EuchreSol::TRICK)->CanAccept(Pile(0)->GetTopCard()));

  const int upSuit = Pile(EuchreSol::UP_CARD)->GetTopCard()->GetSuit();
  Order();
  EXPECT_EQ(game->trumpSuit, upSuit);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_FALSE(game->GetTrumpView()->IsHidden());
  EXPECT_EQ(game->GetTrumpView()->GetView(), EuchreSol::TRUMP_VIEW_IDS[upSuit]);
  EXPECT_FALSE(game->GetTrumpBanner()->IsHidden());
  EXPECT_FALSE(Pile(EuchreSol::UP_CARD)->GetTopCard()->IsHidden());
  EXPECT_TRUE(SaveEnabled());
  EXPECT_FALSE(Asserted()) << Log();
}

TEST_F(EuchreSolTest, DoubleStakesHoldThroughAPassAndTheUpCardGoesUnderTheStock) {
  EuchreSol* game = EnterEuchre();
  DealHand({"9C", "JH", "JD", "AH", "KH"}, "QS", {"TS"});
  SolPassTakeOrAloneDialog* dialog = game->GetPassDialog();
  Press(dialog->GetDoubleBox());
  EXPECT_TRUE(dialog->GetDoubleBox()->IsChecked());
  Press(dialog->GetPassButton());
  EXPECT_TRUE(game->doubleStakes);
  EXPECT_FALSE(dialog->GetDoubleBox()->IsChecked());
  EXPECT_FALSE(dialog->IsShown());
  SolPickTrumpDialog* trump = game->GetTrumpDialog();
  ASSERT_NE(trump, nullptr);
  EXPECT_TRUE(trump->IsShown());
  EXPECT_EQ(trump->GetX(), 316);
  EXPECT_EQ(trump->GetY(), 115);
  // The up card is turned down at once and lies under every stock card.
  SolCard* up = Card("QS");
  EXPECT_TRUE(up->IsHidden());
  EXPECT_EQ(solGame->deck->IndexOf(up), 0);
  EXPECT_EQ(solGame->deck->GetCard(solGame->deck->GetTop())->GetPackedCode(), Code("TS"));
  for (int suit = 0; suit < 4; ++suit) EXPECT_EQ(trump->GetSuitButton(suit)->IsEnabled(), suit != S) << suit;
  Press(trump->GetSuitButton(S));  // disabled: nothing
  EXPECT_EQ(game->trumpSuit, -1);
  Press(trump->GetSuitButton(H));
  EXPECT_EQ(game->trumpSuit, H);
  EXPECT_TRUE(game->doubleStakes);
  EXPECT_FALSE(trump->IsShown());
  EXPECT_EQ(game->GetTrumpView()->GetView(), EuchreSol::TRUMP_VIEW_IDS[H]);
  EXPECT_FALSE(Asserted()) << Log();
}

TEST_F(EuchreSolTest, NorthTurnsPastOtherSuitsUntilItFollowsAndTheTrickWaitsWhileTheTableDraws) {
  EuchreSol* game = EnterEuchre();
  DealHand({"KS", "9C", "JH", "JD", "AH"}, "QD", {"TC", "9D", "TS", "AS"});
  PassAndName(H);
  ASSERT_TRUE(WaitForPlayer());
  EXPECT_TRUE(SaveEnabled());
  Drop(Card("KS"));
  // North's turn: no saving while it turns cards.
  ASSERT_TRUE(m_oDriver.RunUntil([] { return Pile(EuchreSol::NORTH)->Size() == 1; }, 200));
  EXPECT_FALSE(SaveEnabled());
  // It answers with the ten of spades, past the ten of clubs and the nine
  // of diamonds, and the trick then waits on the table.
  ASSERT_TRUE(m_oDriver.RunUntil(
      [] { return Pile(EuchreSol::NORTH)->Size() == 3 && !solGame->dealing; }, 400));
  EXPECT_EQ(Pile(EuchreSol::NORTH)->GetTopCard()->GetPackedCode(), Code("TS"));
  EXPECT_EQ(game->stock->GetCardCount(), 15);
  // The trick is settled and waits a moment on the table, the thread never
  // put to sleep: the table keeps drawing frames with the trick on it.
  ASSERT_TRUE(m_oDriver.RunUntil([game] { return game->tricksWon == 1; }, 200));
  const uint32_t slept = host::Headless().TotalSleptMs();
  const int ticks = KIVshell->GetGameTicks();
  Frames(5);
  EXPECT_EQ(KIVshell->GetGameTicks(), ticks + 5);
  EXPECT_EQ(Pile(EuchreSol::TRICK)->Size(), 1);
  EXPECT_EQ(Pile(EuchreSol::NORTH)->Size(), 3);
  EXPECT_FALSE(SaveEnabled());
  ASSERT_TRUE(WaitForPlayer());
  EXPECT_EQ(host::Headless().TotalSleptMs(), slept);
  EXPECT_EQ(Pile(EuchreSol::NORTH)->Size(), 0);
  EXPECT_EQ(Pile(EuchreSol::TRICK)->Size(), 0);
  EXPECT_TRUE(game->playerLeads);
  EXPECT_TRUE(SaveEnabled());
  EXPECT_FALSE(Asserted()) << Log();
}

TEST_F(EuchreSolTest, AStockRunningOutEndsTheHandAndEnterDealsTheNext) {
  EuchreSol* game = EnterEuchre();
  PlayStockOutHand();
  ASSERT_TRUE(m_oDriver.RunUntil([] { return StandingsShown(); }, 600));
  EXPECT_EQ(game->tricksWon, 4);
  EXPECT_EQ(game->yourPoints, 1);
  EXPECT_EQ(game->northPoints, 0);
  EXPECT_EQ(Value(0, 0), "4");
  EXPECT_EQ(Value(1, 0), "1");
  EXPECT_EQ(Value(0, 1), "1");
  EXPECT_EQ(Value(1, 1), "0");
  EXPECT_EQ(Value(0, 2), "1");
  EXPECT_EQ(Value(1, 2), "0");
  EXPECT_FALSE(SaveEnabled());
  PressEnter();
  EXPECT_FALSE(StandingsShown());
  ASSERT_TRUE(m_oDriver.RunUntil([] { return Playing(); }, 400));
  EXPECT_EQ(game, Game());
  EXPECT_EQ(game->yourPoints, 1);
  EXPECT_EQ(game->trumpSuit, -1);
  EXPECT_EQ(game->tricksWon, 0);
  EXPECT_TRUE(game->GetPassDialog()->IsShown());
  EXPECT_FALSE(game->GetPassDialog()->GetDoubleBox()->IsChecked());
  EXPECT_EQ(game->stock->GetCardCount(), 18);
  EXPECT_FALSE(Asserted()) << Log();
}

TEST_F(EuchreSolTest, DoubledStakesStandingsShowNorthsTwoPoints) {
  EuchreSol* game = EnterEuchre();
  game->tricksWon = 4;
  game->doubleStakes = true;
  game->northPoints = 2;
  game->OpenEuchreDialog(3);
  EXPECT_EQ(Value(0, 1), "0");
  EXPECT_EQ(Value(1, 1), "2");
  EXPECT_EQ(Value(1, 0), "1");
  game->tricksWon = 5;
  game->yourPoints = 4;
  game->OpenEuchreDialog(3);
  EXPECT_EQ(Value(0, 1), "4");
  EXPECT_EQ(Value(1, 1), "0");
  EXPECT_EQ(Value(0, 2), "4");
}

TEST_F(EuchreSolTest, NineToEightAndTwoMoreWinsTheMatch) {
  EuchreSol* game = EnterEuchre();
  game->yourPoints = 9;
  game->northPoints = 8;
  // Five trumps: the first two tricks are answered, the last by the empty
  // stock, and the two cards left count.
  DealHand({"JH", "JD", "AH", "KH", "QH"}, "9S",
           {"TH", "9H", "AC", "TC", "JC", "QC", "KC", "9C", "9D", "TD", "QD", "KD", "AD", "TS", "JS", "QS", "KS", "AS"});
  PassAndName(H);
  PlayCard("JH");
  PlayCard("JD");
  Drop(Card("AH"));
  ASSERT_TRUE(m_oDriver.RunUntil([] { return solGame->gameOver && !solGame->scoreDisplay->IsHidden(); }, 3000));
  EXPECT_EQ(game->yourPoints, 11);
  EXPECT_TRUE(game->IsWon());
  EXPECT_FALSE(StandingsShown());
  EXPECT_STREQ(game->scoreDisplay->GetTitleText()->GetText(), GetString("SID_SOLITAIRE_WINNER"));
  EXPECT_EQ(GetSolitaireWon(14), 1);
  // The next deal starts a new match.
  game->RestartDeal();
  ASSERT_TRUE(m_oDriver.RunUntil([] { return Playing(); }, 400));
  EXPECT_EQ(Game()->yourPoints, 0);
  EXPECT_EQ(Game()->northPoints, 0);
  EXPECT_FALSE(Asserted()) << Log();
}

TEST_F(EuchreSolTest, NorthReachingTenEndsTheMatchAtOnce) {
  EuchreSol* game = EnterEuchre();
  Order();
  game->northPoints = 8;
  game->tricksWon = 2;
  game->ScoreHand();
  game->CheckMatchEnd();
  EXPECT_TRUE(game->gameOver);
  EXPECT_FALSE(game->scoreDisplay->IsHidden());
  EXPECT_STREQ(game->scoreDisplay->GetTitleText()->GetText(), GetString("SID_GENERIC_GAMEOVER"));
  char north[64];
  std::snprintf(north, sizeof north, GetString("SID_SOLITAIRE_NORTH_FORMAT"), 10);
  EXPECT_STREQ(game->scoreDisplay->GetTimeText()->GetText(), north);
  EXPECT_EQ(GetSolitairePlayed(14), 1);
  EXPECT_EQ(GetSolitaireWon(14), 0);
}

TEST_F(EuchreSolTest, ASaveAfterTrumpRestoresTheTable) {
  EuchreSol* game = EnterEuchre();
  DealHand({"KS", "9C", "JH", "JD", "AH"}, "QD", {"TC", "9D", "TS", "AS"});
  PassAndName(H);
  PlayCard("KS");
  ASSERT_TRUE(SaveEnabled());
  game->yourPoints = 3;
  game->northPoints = 5;
  const std::string bytes = Save();
  ASSERT_EQ(bytes.size(), static_cast<size_t>(SolRecordSize(14)));
  EXPECT_TRUE(IsSoundSolRecord(14, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  if (const char* seed = std::getenv("PELLOR_WRITE_EUCHRE_SEED")) std::ofstream(seed, std::ios::binary) << bytes;
  solRoom->RestoreState(reinterpret_cast<const uint8_t*>(bytes.data()));
  ASSERT_TRUE(WaitForPlayer());
  EuchreSol* restored = Game();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->trumpSuit, H);
  EXPECT_EQ(restored->tricksWon, 1);
  EXPECT_EQ(restored->yourPoints, 3);
  EXPECT_EQ(restored->northPoints, 5);
  EXPECT_TRUE(restored->playerLeads);
  EXPECT_EQ(restored->stock->GetCardCount(), 15);
  for (int i = 1; i < EuchreSol::HAND_PILES; ++i) EXPECT_EQ(Pile(i)->Size(), 1) << i;
  EXPECT_EQ(Pile(0)->Size(), 0);
  EXPECT_TRUE(Card("QD")->IsHidden());
  EXPECT_FALSE(restored->GetTrumpView()->IsHidden());
  EXPECT_TRUE(SaveEnabled());
  EXPECT_EQ(Save().substr(0, 84), bytes.substr(0, 84));
  // The hand goes on: the next card leads.
  PlayCard("JH");
  EXPECT_EQ(restored->tricksWon, 2);
  EXPECT_FALSE(Asserted()) << Log();
}

TEST_F(EuchreSolTest, ADamagedRecordIsRefusedWithAMessage) {
  EuchreSol* game = EnterEuchre();
  Order();
  ASSERT_TRUE(WaitForPlayer());
  std::string bytes = Save();
  struct Damage {
    size_t at;
    uint8_t value;
    const char* why;
  } damages[] = {{72, 0xFF, "no trump is named"}, {1, 2, "a card in two places"}, {2, 24, "a card that is not in the deck"},
                 {74, 6, "the tricks are out of range"}, {80, 2, "a flag is neither set nor clear"}};
  for (const Damage& damage : damages) {
    std::string bad = bytes;
    bad[damage.at] = static_cast<char>(damage.value);
    if (damage.at == 72) bad[73] = static_cast<char>(0xFF);
    if (damage.at == 1) bad[1] = bad[2];
    SolGameRecord record(14);
    std::string why;
    EXPECT_FALSE(ReadSolGameRecord(14, reinterpret_cast<const uint8_t*>(bad.data()), bad.size(), record, &why));
    EXPECT_EQ(why, damage.why);
  }
  SolGameRecord record(14);
  EXPECT_FALSE(ReadSolGameRecord(14, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size() - 1, record));
  // The room says so and leaves the table.
  std::string bad = bytes;
  bad[72] = bad[73] = static_cast<char>(0xFF);
  host::Headless().ClearRecords();
  solRoom->RestoreState(reinterpret_cast<const uint8_t*>(bad.data()));
  EXPECT_EQ(Game(), game);
  EXPECT_FALSE(host::Headless().ShownBoxes().empty());
}

TEST_F(EuchreSolTest, TheSeedRecordIsSound) {
  std::ifstream in(std::string(PELLOR_FIXTURES) + "/../fuzz/corpus/solrecord_fuzz/euchre-after-a-trick", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SolGameRecord record(14);
  std::string why;
  EXPECT_TRUE(ReadSolGameRecord(14, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), record, &why)) << why;
}

// A whole match from 7 to 7 on, played by seeded choices among the bids
// and the cards the rules allow; every card lies in one place at most.
TEST_F(EuchreSolTest, AWholeMatchPlaysToItsEndByLegalCards) {
  EuchreSol* game = EnterEuchre(11);
  game->yourPoints = 7;
  game->northPoints = 7;
  std::mt19937 random(5);
  int steps = 0;
  while (!game->gameOver && steps++ < 200) {
    ASSERT_TRUE(m_oDriver.RunUntil([] { return Waiting() || StandingsShown() || solGame->gameOver; }, 3000))
        << "stuck at step " << steps;
    if (game->gameOver) break;
    for (int i = 0; i < solGame->deck->Size(); ++i) {
      int places = 0;
      for (int p = 0; p < EuchreSol::PILES; ++p) places += Pile(p)->IndexOf(solGame->deck->GetCard(i)) >= 0 ? 1 : 0;
      ASSERT_LE(places, 1);
    }
    if (StandingsShown()) {
      PressEnter();
      ASSERT_TRUE(m_oDriver.RunUntil([] { return Playing(); }, 400));
      continue;
    }
    if (game->GetPassDialog() && game->GetPassDialog()->IsShown()) {
      if (random() % 3 == 0) Press(game->GetPassDialog()->GetDoubleBox());
      if (random() % 2 == 0) {
        Order();
      } else {
        const int up = game->UpCardSuit();
        Press(game->GetPassDialog()->GetPassButton());
        Press(game->GetTrumpDialog()->GetSuitButton((up + 1 + static_cast<int>(random() % 3)) % 4));
      }
      continue;
    }
    std::vector<SolCard*> legal;
    for (int i = 0; i < EuchreSol::HAND_PILES; ++i)
      if (SolCard* card = Pile(i)->GetTopCard(); card && Pile(EuchreSol::TRICK)->CanAccept(card)) legal.push_back(card);
    ASSERT_FALSE(legal.empty()) << "no card to play at step " << steps;
    SolCard* card = legal[random() % legal.size()];
    if (random() % 2 == 0) {
      DragOnto(card, EuchreSol::TRICK);
    } else {
      DoubleClick(card);
    }
  }
  EXPECT_TRUE(game->gameOver);
  EXPECT_TRUE(game->yourPoints > 9 || game->northPoints > 9);
  EXPECT_FALSE(Asserted()) << Log();
}


// A match from nothing to nothing played out to the player's win by the
// table's own controls: three dealt hands with the five top hearts, each
// doubled and named after a pass, each taking all five tricks for 4
// points (North finds its two hearts, then turns the stock out). The
// match counts once as played and once as won.
TEST_F(EuchreSolTest, AMatchFromTheFirstDealIsWonAndCountedOnce) {
  EuchreSol* game = EnterEuchre();
  ASSERT_EQ(game->yourPoints + game->northPoints, 0);
  const int played = GetSolitairePlayed(14);
  const int won = GetSolitaireWon(14);
  for (int hand = 0; hand < 3; ++hand) {
    SCOPED_TRACE(hand);
    DealHand({"JH", "JD", "AH", "KH", "QH"}, "9S",
             {"TH", "9H", "AC", "TC", "JC", "QC", "KC", "9C", "9D", "TD", "QD", "KD", "AD", "TS", "JS", "QS", "KS",
              "AS"});
    ASSERT_EQ(game->yourPoints, 4 * hand) << "a dealt hand keeps the match's points";
    Press(game->GetPassDialog()->GetDoubleBox());
    PassAndName(H);
    PlayCard("JH");
    PlayCard("JD");
    Drop(Card("AH"));
    ASSERT_TRUE(m_oDriver.RunUntil([] { return StandingsShown() || solGame->gameOver; }, 3000));
    if (hand < 2) {
      ASSERT_TRUE(StandingsShown());
      EXPECT_EQ(game->yourPoints, 4 * (hand + 1));
      PressEnter();
      ASSERT_TRUE(m_oDriver.RunUntil([] { return Playing(); }, 400));
    }
  }
  ASSERT_TRUE(m_oDriver.RunUntil([] { return solGame->gameOver && !solGame->scoreDisplay->IsHidden(); }, 3000));
  EXPECT_EQ(game->yourPoints, 12);
  EXPECT_EQ(game->northPoints, 0);
  EXPECT_TRUE(game->IsWon());
  EXPECT_STREQ(game->scoreDisplay->GetTitleText()->GetText(), GetString("SID_SOLITAIRE_WINNER"));
  EXPECT_EQ(GetSolitairePlayed(14), played + 1);
  EXPECT_EQ(GetSolitaireWon(14), won + 1);
  EXPECT_FALSE(Asserted()) << Log();
}

}  // namespace euchresol_test
}  // namespace
