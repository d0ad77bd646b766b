// The state record and the saved game: built and applied back byte for
// byte, refused when damaged, the checkpoints and the replay of a hand, a
// move naming a card the hand lacks, and the development deal with its
// summary in the debug log.
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/services.h"
#include "support/folderguard.h"
#include "support/tempfolder.h"
#include "tests/card/euchre/euchretesting.h"

namespace {

// Four computers, stuck dealers, played until the second trick's lead.
std::unique_ptr<EuchreSim> TableInSecondTrick() {
  EuchreSimOptions options;
  options.stickTheDealer = true;
  options.seed = 21;
  auto sim = std::make_unique<EuchreSim>(options);
  sim->Enter();
  // State 9 is where a card is due. The loop looks at the trick there, then steps once to leave
  // the state before looking for it again. It ends with one trick done and one card of the next on
  // the table. The checks are EXPECT because gtest's ASSERT needs a function returning void, so a
  // caller that depends on the position has to check it itself.
  for (int i = 0; i < 50; ++i) {
    EXPECT_TRUE(sim->RunUntilState(9, 20000)) << sim->Failure();
    if (sim->Game().GetTrick()->tricksDone == 1 && sim->Game().GetTrick()->Size() == 1) break;
    EXPECT_TRUE(sim->Step()) << sim->Failure();
  }
  return sim;
}

}  // namespace

TEST(EuchreRecordTest, BuildThenApplyGivesTheSameBytes) {
  auto sim = TableInSecondTrick();
  Euchre_Game& game = sim->Game();
  ASSERT_EQ(game.GetTrick()->Size(), 1);
  game.BuildRecord();
  const std::string before = game.CurrentRecord().ToBytes();
  ASSERT_EQ(before.size(), 916u);
  ASSERT_TRUE(game.ApplyRecord());
  game.BuildRecord();
  EXPECT_EQ(game.CurrentRecord().ToBytes(), before);
  const std::string saved = game.SaveState();
  // 7328 is 8 times 916: the saved game is a run of whole records, which is why a later case
  // reaches the fourth one at 916 * 3.
  ASSERT_EQ(saved.size(), 7328u);
  ASSERT_TRUE(game.RestoreState(saved));
  EXPECT_EQ(game.SaveState(), saved);
  // The table goes on from the restored position.
  ASSERT_TRUE(sim->RunUntilState(13)) << sim->Failure();
  EXPECT_EQ(game.GetTrick()->tricksDone, 5);
}

TEST(EuchreRecordTest, RefusesADamagedSavedGameAndChangesNothing) {
  auto sim = TableInSecondTrick();
  Euchre_Game& game = sim->Game();
  const std::string saved = game.SaveState();
  // Each case spoils one byte of a sound save. Several values are the first one out of range: hand
  // indexes run 0 to 23 for the 24 cards, so 24 is refused, and seats run 0 to 3, so 4 is refused.
  struct Case {
    const char* name;
    size_t offset;
    int value;  // -1: the byte at offset 0
  } cases[] = {
      {"a rank below nine", 0, PackCard(8, OLD_SPADES)},
      {"a fifth suit", 0, PackCard(9, 4)},
      {"a card twice in the pack", 1, -1},
      {"a hand index past the pack", 25, 24},
      {"a seat past the four", 121, 4},
      {"a dealer past the four", 123, 7},
      {"a state past the room's", 912, 21},
      {"a third bidding round plus one", 108, 4},
      {"a bid past order up", 109, 5},
      {"two cards a trick", 119, 2},
      {"skill zero", 128, 0},
      {"a damaged history record", 916 * 3 + 912, 99},
      {"a played card index past the pack", 77, 30},
  };
  for (const Case& c : cases) {
    std::string bad = saved;
    // A value of -1 copies the first card over the second, giving a pack with a duplicate whatever
    // the seed dealt.
    bad[c.offset] = static_cast<char>(c.value < 0 ? bad[0] : c.value);
    EXPECT_FALSE(game.RestoreState(bad)) << c.name;
    // Refusal must be all or nothing. A restore that applied fields before finding the bad one
    // would show up here as a changed save.
    EXPECT_EQ(game.SaveState(), saved) << c.name;
  }
  // A card in two hands.
  std::string twice = saved;
  // The copy below proves something only if this byte holds a real card index, so 255 is ruled out
  // first.
  ASSERT_NE(static_cast<uint8_t>(twice[25]), 255);
  twice[30] = twice[25];
  EXPECT_FALSE(game.RestoreState(twice));
  // The length must match exactly: one byte short and one zero byte too many are both refused.
  EXPECT_FALSE(game.RestoreState(saved.substr(0, saved.size() - 1)));
  EXPECT_FALSE(game.RestoreState(saved + '\0'));
  EuchreRecord record;
  // A single record is just as strict about its length, and the first 916 bytes of a saved game
  // form a complete one.
  EXPECT_FALSE(record.FromBytes(saved.substr(0, 915)));
  EXPECT_TRUE(record.FromBytes(saved.substr(0, 916)));
  EXPECT_EQ(game.SaveState(), saved);
}

TEST(EuchreRecordTest, ReplayingTrickThreeEndsInTheSameEndOfHand) {
  EuchreSimOptions options;
  options.stickTheDealer = true;
  options.seed = 4;
  EuchreSim sim(options);
  sim.Enter();
  ASSERT_TRUE(sim.RunUntilState(17, 20000)) << sim.Failure();
  ASSERT_TRUE(sim.Step()) << sim.Failure();  // checkpoint 6 and the standings
  Euchre_Game& game = sim.Game();
  game.BuildRecord();
  const std::string end = game.CurrentRecord().ToBytes();
  EXPECT_EQ(game.Checkpoint(6).ToBytes(), end);
  const int ns = game.GetPlayer(0)->GetScore(), ew = game.GetPlayer(1)->GetScore();
  // Points must have been scored, or the score checks after the replay could pass without anything
  // having been put back.
  ASSERT_GT(ns + ew, 0);

  game.StartReplay(3);
  EXPECT_TRUE(sim.IsShowingStandings());
  EXPECT_EQ(game.GetTrick()->tricksDone, 2);
  EXPECT_EQ(sim.GetNextState(), 9);
  // The replay starts from the scores stored before trick three, without the points this hand has
  // earned since.
  EXPECT_EQ(game.GetPlayer(0)->GetScore() + game.GetPlayer(1)->GetScore(), game.Checkpoint(3).score[0] + game.Checkpoint(3).score[1]);
  ASSERT_TRUE(sim.RunUntilState(17)) << sim.Failure();
  EXPECT_EQ(game.GetTrick()->tricksDone, 5);
  game.EndReplay();
  EXPECT_FALSE(sim.IsShowingStandings());
  // The replayed tricks have been scored in their turn. EndReplay drops that result and brings
  // back the real end of the hand, down to the same record bytes.
  EXPECT_EQ(game.GetPlayer(0)->GetScore(), ns);
  EXPECT_EQ(game.GetPlayer(1)->GetScore(), ew);
  game.BuildRecord();
  EXPECT_EQ(game.CurrentRecord().ToBytes(), end);
  EXPECT_EQ(sim.m_oSettings.gamesPlayed, 0);
}

// Valid checkpoints are 0 to 6. An index outside them is reported in the debug text and the call
// returns without reading or writing a slot.
TEST(EuchreRecordTest, ACheckpointPastTheSevenAssertsAndTouchesNothing) {
  auto sim = TableInSecondTrick();
  Euchre_Game& game = sim->Game();
  const std::string saved = game.SaveState();
  const std::string cp6 = game.Checkpoint(6).ToBytes();
  // The debug text keeps growing through the test, so its length is noted to look only at asserts
  // raised after this point.
  const size_t mark = host::Headless().DebugText().size();
  game.SaveCheckpoint(7);
  game.RestoreCheckpoint(7);
  game.SaveCheckpoint(-1);
  const std::string asserts = AssertsSince(mark);
  EXPECT_NE(asserts.find("trickNumber < EUCHRE_HISTORY_CHECKPOINTS"), std::string::npos);
  EXPECT_NE(asserts.find("trickNumber >= 0"), std::string::npos);
  EXPECT_EQ(game.SaveState(), saved);
  // Checkpoint 6 is the last slot, next to the one that index 7 would have reached.
  EXPECT_EQ(game.Checkpoint(6).ToBytes(), cp6);
}

TEST(EuchreRecordTest, APlayOfACardNotInTheHandIsNoMove) {
  auto sim = MakeTable(kTopHearts, 1);
  Euchre_Game& game = sim->Game();
  game.BidMove(EUCHRE_ORDER_UP, false);
  ASSERT_TRUE(sim->Settle()) << sim->Failure();
  ASSERT_EQ(game.GetCurrentPlayer()->GetIndex(), 0);
  ASSERT_TRUE(game.IsWaitingForHumanCard());
  const size_t mark = host::Headless().DebugText().size();
  const int state = sim->GetNextState();
  // In this deal the nine of clubs lies in West's hand, while South, who is to play, holds only
  // hearts and the jack of diamonds.
  const uint8_t nineOfClubs = PackCard(9, OLD_CLUBS);
  game.MakeMove(EUCHRE_MOVE_PLAY, &nineOfClubs, 1);
  EXPECT_NE(AssertsSince(mark).find("roomEuchre->cardPlayed"), std::string::npos);
  EXPECT_EQ(game.GetPlayer(0)->GetHand()->Size(), 5);
  EXPECT_FALSE(game.IsCardInFlight());
  // The refused move leaves the table waiting just as before: same next state, nothing cued and no
  // card on its way, so the person can still choose a card.
  EXPECT_EQ(sim->GetNextState(), state);
  EXPECT_FALSE(sim->IsCued());
  // A card it holds is played.
  game.PlayCardByIndex(0);
  EXPECT_EQ(game.GetPlayer(0)->GetHand()->Size(), 4);
  EXPECT_TRUE(sim->IsCued());
}

TEST(EuchreDebugDeal, KeysGiveAFixedDealAndTheLogItsSummary) {
  TempFolder user;
  // The ini file is opened by its bare name and the log is read from the same folder, so the guard
  // has to be in place before either is used.
  FolderGuard guard(user.Path(), user.Path());
  const EuchreDeal& d = kTopHearts;
  user.Write("Cardgame.ini", std::string("[Settings]\r\nDebugStringToFile=1\r\n") + "EuchreSouthHand=" + d.south +
                                 "\r\nEuchreWestHand=" + d.west + "\r\nEuchreNorthHand=" + d.north +
                                 "\r\nEuchreEastHand=" + d.east + "\r\nEuchreDrawPile=" + d.pile +
                                 "\r\nEuchreDealer=3\r\n");
  Application app;
  VApplication* old = gApp;
  gApp = &app;
  app.m_poSettings = new IniFile("Cardgame.ini", "Settings");
  ResetDebugLogForTesting();
  {
    // Sorting 0 leaves the hands in the order the keys name them, which the text comparisons below
    // rely on. The inner block destroys the table while the application and its settings still
    // exist.
    EuchreSimOptions options;
    options.people = 4;
    options.cardSorting = 0;
    EuchreSim sim(options);
    sim.Enter();
    ASSERT_TRUE(sim.Settle()) << sim.Failure();
    Euchre_Game& game = sim.Game();
    EXPECT_EQ(HandText(*game.GetPlayer(0)->GetHand()), d.south);
    EXPECT_EQ(HandText(*game.GetPlayer(3)->GetHand()), d.east);
    // The first card of the draw pile becomes the turned card.
    EXPECT_EQ(EuchreCardText(game.GetUpcard()), "9H");
    EXPECT_EQ(game.GetDealer()->GetIndex(), 3);
  }
  // The summary writes the cards and dealer under the same key names the ini file uses, so a
  // logged hand can be dealt again from its own lines.
  EXPECT_EQ(user.Read("DEBUGLOG.TXT"),
            "SUMMARY: NS SCORE: 0\nSUMMARY: EW SCORE: 0\nSUMMARY: HANDS:\n"
            "EuchreSouthHand=JH JD AH KH QH \nEuchreWestHand=9C 10C JC QC KC \n"
            "EuchreNorthHand=9S 10S JS QS KS \nEuchreEastHand=9D 10D QD KD AD \n"
            "EuchreDrawPile=9H 10H AC AS \nEuchreDealer=3\n");
  ResetDebugLogForTesting();
  // The test made the settings object and frees it. The pointer is cleared because app lives on
  // until the end of the test, and gApp must not be left pointing at that local.
  delete app.m_poSettings;
  app.m_poSettings = nullptr;
  gApp = old;
}

TEST(EuchreDebugDeal, ACardTheKeyDoesNotNameKeepsItsValue) {
  auto sim = MakeTable(kTopHearts);
  Euchre_Game& game = sim->Game();
  ASSERT_EQ(EuchreCardText(game.GetDeck()->At(17)), "10C");
  // West's five cards lie downwards from position 18 of the pack, so the first name goes to 18,
  // the second to 17 and the third to 16. ZZ is no card, so 17 keeps its ten of clubs while the
  // names after it still reach their own places.
  sim->debugKeys = {{"EuchreWestHand", "QC ZZ 9C JC KC"}};
  game.DebugDeal();
  EXPECT_EQ(EuchreCardText(game.GetDeck()->At(18)), "QC");
  EXPECT_EQ(EuchreCardText(game.GetDeck()->At(17)), "10C");
  EXPECT_EQ(EuchreCardText(game.GetDeck()->At(16)), "9C");
  // DebugDeal ran on a table already dealt; the hand must not grow.
  EXPECT_EQ(game.GetPlayer(1)->GetHand()->Size(), 5);
}
