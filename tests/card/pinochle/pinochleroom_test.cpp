// The Pinochle room in the real card-games shell with the program's own
// data: whole hands of every type between computer seats through the room
// script and the deal script, at game speed 0 and 5 (cards flying), with the
// table's pictures, score board, trump indicator, stock and balloons checked
// against the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Card/cardroom.h"
#include "Card/cardshell.h"
#include "Card/cardtabledisplay.h"
#include "Card/cardtext.h"
#include "Card/pinochle/pinochlegame.h"
#include "Card/pinochle/room/pinochledialogs.h"
#include "Card/pinochle/room/pinochlereview.h"
#include "Card/pinochle/room/pinochleroom.h"
#include "Card/pinochle/room/pinochleroominterface.h"
#include "Card/pinochle/room/pinochleshellhooks.h"
#include "Card/pinochle/room/pinochlestandings.h"
#include "Card/pinochle/room/pinochletable.h"
#include "Card/pinochle/room/pinochlevariation.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivspinbox.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/window.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "shell/allcomputermode.h"
#include "shell/gamesaver.h"
#include "shell/character.h"
#include "shell/characterpart.h"
#include "shell/commentbutton.h"
#include "shell/gamesettings.h"
#include "shell/plaque.h"
#include "shell/player.h"
#include "shell/rewards.h"
#include "shell/util.h"
#include "tests/shell/shelltesting.h"
#include "tests/support/gamedriver.h"
#include "tools/common/pngwrite.h"

namespace {

using namespace shelltest;

class PinochleRoomTest : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    UseProgramArchives();
  }
  // The shell with the settings file's lines (the development keys).
  void StartShell(const std::string& settings = "") {
    m_poShell = MakeShell<CardShell>(settings);
    m_poShell->RegisterGame(PINOCHLE_GAME_INDEX, new PinochleRoomInterface);
    gApp->m_poStringManager->LoadStrings(PINOCHLE_GAME_ID);
    // The suits' capitalised names and the claim's message come with other
    // games' tables, which the program loads with every game registered.
    gApp->m_poStringManager->LoadStrings(3107000);
    gApp->m_poStringManager->LoadStrings(3103000);
    Start(m_poShell);
    Player* user = m_poShell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    user->SetProfilePath("user0.log");
    m_nLogStart = DebugText().size();
  }
  void TearDown() override {
    SetAllComputerMode(false);
    ShellWorld::TearDown();
  }

  RoomPinochle* Enter(int type, int speed, uint32_t seed = 7) {
    if (!m_poShell) StartShell();
    Player* user = m_poShell->GetUser();
    user->GetSettings().m_nGameSpeed = static_cast<uint8_t>(speed);
    PinochleSettings settings;
    settings.gameType = type;
    WriteGameSettingsRecord(settings, user->GetGameSettings(PINOCHLE_GAME_INDEX), PINOCHLE_SETTINGS_SIZE);
    // The two-hand game is the table of two.
    user->GetSettings().m_aNumPlayers[PINOCHLE_GAME_INDEX] = static_cast<uint8_t>(type == PGT_TWOHANDPINOCHLE ? 2 : 4);
    m_oDriver.EnterGame(PINOCHLE_GAME_INDEX, seed);
    m_poRoom = dynamic_cast<RoomPinochle*>(g_poCurRoom);
    if (m_poRoom) m_poRoom->CloseGettingStartedDialog();
    Frames(3);
    return m_poRoom;
  }

  PinochleGame& Game() { return *m_poRoom->GetGame(); }
  PinochleTable& Table() { return *m_poRoom->GetTable(); }
  std::string Log() const { return DebugText().substr(m_nLogStart); }
  void CheckPartsApart(PinochleGame& g, const char* said);

  // Every card the game shows has its picture: shown, with its face or
  // back, at its place unless it flies; a hidden card's picture is hidden.
  std::string PictureFault() {
    PinochleGame& g = Game();
    for (int i = 0; i < g.deck->Size(); ++i) {
      const PinochleCard* card = g.deck->At(i);
      PinochleCardDisplay* picture = Table().GetCardDisplay(i);
      const std::string name = "card " + std::to_string(i);
      if (picture->IsHidden() == card->shown) return name + (card->shown ? " not drawn" : " drawn while hidden");
      if (!card->shown) continue;
      if (picture->IsFaceDown() == card->faceUp) return name + " shows the wrong side";
      if (picture->GetCard() != card->GetCardValue()) return name + " shows another card";
      const PinochleSpot place = PinochleTable::GetShownPlace(*card);
      if (!picture->GetMotion() && (picture->GetX() != place.x || picture->GetY() != place.y))
        return name + " lies away from its place";
    }
    return "";
  }

  CardShell* m_poShell = nullptr;
  RoomPinochle* m_poRoom = nullptr;
  size_t m_nLogStart = 0;
};

// The window's picture after the pending redraws.
FrameBuffer* Screen() {
  if (!gApp || !gApp->m_poWindow) return nullptr;
  gApp->m_poWindow->UpdateDirtyRects();
  return gApp->m_poWindow->GetFrameBuffer();
}

struct HandCase {
  int type;
  int speed;
};

class PinochleRoomHands : public PinochleRoomTest, public ::testing::WithParamInterface<HandCase> {};

// Two whole hands of the type between four computers: the deal a card at a
// time, bids or the turned-up trump, melds, every trick and the score, with
// the pictures in step with the cards at the end of every frame.
TEST_P(PinochleRoomHands, ComputersPlayWholeHandsThroughTheScripts) {
  const HandCase c = GetParam();
  SetAllComputerMode(true);
  ASSERT_NE(Enter(c.type, c.speed), nullptr);
  ASSERT_EQ(Game().GetGameType(), c.type);
  int hands = 0, flights = 0;
  bool dealtCardByCard = false, trumpShown = false, stockShown = false, boardShown = false, wasOpen = false;
  const bool ok = m_oDriver.RunUntil(
      [&] {
        PinochleGame& g = Game();
        const std::string fault = PictureFault();
        EXPECT_EQ(fault, "") << "hand " << hands << " trick " << g.trickNumber;
        if (!fault.empty()) return true;
        for (int i = 0; i < g.deck->Size(); ++i) flights += Table().GetCardDisplay(i)->GetMotion() != nullptr;
        // Mid-deal some cards are in hands and some still in the pack.
        if (g.trickNumber == 1 && g.players[0]->hand->Count() > 0 && g.deck->GetTopCard() > 30)
          dealtCardByCard = true;
        trumpShown |= !Table().GetTrumpIndicator()->IsHidden();
        stockShown |= !Table().GetStock()->IsHidden();
        boardShown |= !Table().GetScoreBoard()->IsHidden();
        const bool open = m_poRoom->AreStandingsOpen();
        if (open && !wasOpen) {
          ++hands;
          int counters = 0;
          for (int s = 0; s < g.GetNumberOfPlayers(); ++s) {
            const PinochlePlayer* p = g.GetPlayer(s);
            EXPECT_EQ(p->hand->Count(), 0) << "seat " << s << " played every card";
            // Partners share their side's counters: one of each side counts.
            if (!g.IsPartnershipGame() || p->position < 2) counters += p->counters;
          }
          EXPECT_EQ(counters, c.type == PGT_DOUBLEPACK ? 500 : 250);
        }
        wasOpen = open;
        return hands >= 2 && !open;
      },
      c.speed ? 40000 : 12000);
  ASSERT_TRUE(ok) << "stuck in state " << m_poRoom->GetScript()->GetState() << " after " << hands
                  << " hands, standings open: " << m_poRoom->AreStandingsOpen();
  EXPECT_TRUE(dealtCardByCard);
  EXPECT_TRUE(trumpShown);
  EXPECT_EQ(stockShown, c.type == PGT_TWOHANDPINOCHLE);
  EXPECT_EQ(boardShown, c.type <= PGT_TEAMPINOCHLE);
  // Cards fly only when the game is animated.
  if (c.speed)
    EXPECT_GT(flights, 0);
  else
    EXPECT_EQ(flights, 0);
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

INSTANTIATE_TEST_SUITE_P(TypesAndSpeeds, PinochleRoomHands,
                         ::testing::Values(HandCase{1, 0}, HandCase{2, 0}, HandCase{3, 0}, HandCase{4, 0},
                                           HandCase{5, 0}, HandCase{1, 5}, HandCase{2, 5}, HandCase{3, 5},
                                           HandCase{4, 5}, HandCase{5, 5}),
                         [](const ::testing::TestParamInfo<HandCase>& info) {
                           return "Type" + std::to_string(info.param.type) + "Speed" +
                                  std::to_string(info.param.speed);
                         });

// Each type dealt at its table: every seat's fan lies where the table
// layout puts it, drawn over the cloth, and a picture of the table is
// written for a person to look at (build/tests/pinochle-type<N>.png).
class PinochleRoomTypes : public PinochleRoomTest, public ::testing::WithParamInterface<int> {};

TEST_P(PinochleRoomTypes, EachTypeIsDealtToItsFans) {
  const HandCase c{GetParam(), 0};
  SetAllComputerMode(true);
  ASSERT_NE(Enter(c.type, 0), nullptr);
  FrameBuffer* screen = Screen();
  ASSERT_NE(screen, nullptr);
  PinochleGame& g = Game();
  // The cloth under South's first card before the deal.
  const PinochleSpot south = g.GetHandCardSpot(0, 0, g.GetHandSize(), false, false);
  const uint32_t cloth = screen->GetPixelRow(south.y + 40)[south.x + 4];
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return g.trickNumber == 1 && !g.IsDealInProgress(); }, 3000));
  Frames(2);
  screen = Screen();
  for (int s = 0; s < g.GetNumberOfPlayers(); ++s) {
    const PinochlePlayer* p = g.GetPlayer(s);
    ASSERT_EQ(p->hand->Count(), g.GetHandSize() + (s == g.dealer && c.type != PGT_TWOHANDPINOCHLE &&
                                                   c.type >= PGT_TEAMPINOCHLE ? -1 : 0)) << "seat " << s;
    const PinochleCard* first = p->hand->At(0);
    EXPECT_EQ(PictureFault(), "");
    EXPECT_TRUE(first->shown) << "seat " << s;
  }
  EXPECT_NE(screen->GetPixelRow(south.y + 40)[south.x + 4], cloth) << "South's fan covers the cloth";
  const std::string path = std::string(PELLOR_BIN_DIR) + "/../tests/pinochle-type" + std::to_string(c.type) + ".png";
  EXPECT_TRUE(WriteFrameBufferPng(*screen, path)) << path;
}

INSTANTIATE_TEST_SUITE_P(Types, PinochleRoomTypes, ::testing::Range(1, 6));

// A bid shows in the bidder's balloon, drawn at the figure; an empty text
// hides it.
TEST_F(PinochleRoomTest, ABalloonShowsTheTextAtTheFigureAndAnEmptyTextHidesIt) {
  SetAllComputerMode(true);
  ASSERT_NE(Enter(PGT_TEAMAUCTION, 0), nullptr);
  Player* west = m_poShell->GetPlayer(1);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return west->GetBalloonRect() && !west->GetBalloonRect()->IsHidden(); }, 3000));
  const std::string said = west->GetBalloonText()->GetText();
  EXPECT_EQ(said, m_poRoom->GetHooks()->balloons[1]);
  EXPECT_FALSE(said.empty());
  Character* figure = west->GetCharacter();
  kivRect* box = west->GetBalloonRect();
  EXPECT_LE(std::abs(box->GetX() - figure->GetAnchorX()), 140) << "beside the figure";
  west->SetBalloonText("");
  EXPECT_TRUE(west->GetBalloonRect()->IsHidden());
  EXPECT_TRUE(west->GetBalloonText()->IsHidden());
}

// The score board of the partnership games names the sides and frames the
// bid winner's name and side total once trump is named.
TEST_F(PinochleRoomTest, TheScoreBoardFramesTheBidWinnerOnceTrumpIsNamed) {
  SetAllComputerMode(true);
  ASSERT_NE(Enter(PGT_TEAMAUCTION, 0), nullptr);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return Game().trumpChosen && Game().trickNumber >= 1; }, 3000));
  PinochleGame& g = Game();
  Table().Sync();
  ASSERT_FALSE(Table().GetScoreBoard()->IsHidden());
  const std::string label = Table().GetTeamName(0)->GetText();
  EXPECT_NE(label.find(g.teamNames[0][0]), std::string::npos) << label;
  EXPECT_NE(label.find(g.teamNames[0][1]), std::string::npos) << label;
  EXPECT_FALSE(Table().GetNameFrame()->IsHidden());
  EXPECT_FALSE(Table().GetTotalFrame()->IsHidden());
  EXPECT_EQ(std::string(Table().GetBidAmount()->GetText()), std::to_string(g.highBid));
  // Side 1 (West and East) has its total on the lower line; the board
  // stands a little in from the window's corner.
  EXPECT_EQ(Table().GetTotalFrame()->GetY(), (g.bidWinner % 2 ? 60 : 20) + 4);
  EXPECT_GE(Table().GetScoreBoard()->GetY(), 0) << "the board's frame shows whole";
  EXPECT_FALSE(Table().GetTrumpIndicator()->IsHidden());
  EXPECT_EQ(Table().GetTrumpIndicator()->GetView(), PINOCHLE_TRUMP_VIEW + g.trumpSuit - 1);
}

// Each side's label on the board joins its partners with the string table's
// joiner, on two lines that stay inside the label's box: with long names the
// joiner goes down to the second name.
TEST_F(PinochleRoomTest, TheBoardJoinsLongPartnerNamesInsideTheLabel) {
  SetAllComputerMode(true);
  ASSERT_NE(Enter(PGT_TEAMAUCTION, 0), nullptr);
  // Each first name alone fits a line, but not with the joiner after it.
  const char* const names[4] = {"Christabel Ann", "Maximilian Fox", "Bartholomew", "Maximilianus"};
  for (int seat = 0; seat < 4; ++seat) {
    Player* player = m_poShell->GetPlayer(seat);
    ASSERT_NE(player, nullptr) << seat;
    std::snprintf(player->GetSettings().m_szName, sizeof player->GetSettings().m_szName, "%s", names[seat]);
  }
  Game().ShowScores();
  Table().Sync();
  const std::string joiner = GetString("SID_GENERIC_AMPERSAND");
  ASSERT_FALSE(joiner.empty());
  for (int team = 0; team < 2; ++team) {
    kivText* label = Table().GetTeamName(team);
    ASSERT_FALSE(label->IsHidden()) << team;
    EXPECT_EQ(label->GetWidth(), 90);
    const std::string text = label->GetText();
    EXPECT_EQ(text, std::string(names[team]) + "\n" + joiner + " " + names[team + 2]) << team;
    // Each line fits the width, and both lines the height.
    for (const std::string& line : {std::string(names[team]), joiner + " " + names[team + 2]})
      EXPECT_LE(label->GetTextWidth(line.c_str()), label->GetWidth()) << line;
    EXPECT_LE(label->GetWrappedHeight(), label->GetHeight()) << text;
  }
}

// A save in the middle of a hand comes back as the same table with the same
// seat on turn and plays on; a damaged one is refused with a message and
// changes nothing.
class PinochleRoomSaves : public PinochleRoomTest, public ::testing::WithParamInterface<int> {};

TEST_P(PinochleRoomSaves, AMidHandSaveRestoresTheSameTableAndADamagedOneChangesNothing) {
  {
    const int type = GetParam();
    SetAllComputerMode(true);
    ASSERT_NE(Enter(type, 0), nullptr);
    // A computer is about to play a card of trick 4.
    ASSERT_TRUE(m_oDriver.RunUntil(
        [&] { return Game().trickNumber == 4 && m_poRoom->GetScript()->GetNextState() == 13; }, 6000));
    EXPECT_FALSE(m_poRoom->CanSaveGame()) << "the game turns Save on itself";
    ASSERT_EQ(m_poRoom->GetSaveStateSize(), 27432);
    std::vector<uint8_t> saved(27432);
    m_poRoom->SaveState(saved.data());
    const uint64_t atSave = GameDriver::StateHash();
    const int seat = Game().currentPlayer;

    std::vector<uint8_t> damaged = saved;
    damaged[8] = 9;  // South at table position 9
    SavedGame game;
    game.state.assign(damaged.begin(), damaged.end());
    EXPECT_FALSE(m_poRoom->IsSavedGameSound(game));
    const size_t boxes = host::Headless().ShownBoxes().size();
    m_poRoom->RestoreState(damaged.data());
    EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
    EXPECT_EQ(GameDriver::StateHash(), atSave);

    Frames(40);
    ASSERT_NE(GameDriver::StateHash(), atSave) << "play went on";
    game.state.assign(saved.begin(), saved.end());
    EXPECT_TRUE(m_poRoom->IsSavedGameSound(game));
    // The table size becomes that of the seats the game is played with.
    uint8_t& size = m_poShell->GetUser()->GetSettings().m_aNumPlayers[PINOCHLE_GAME_INDEX];
    size = type == PGT_TWOHANDPINOCHLE ? 4 : 2;
    m_poRoom->RestoreState(saved.data());
    EXPECT_EQ(size, type == PGT_TWOHANDPINOCHLE ? 2 : 4);
    EXPECT_EQ(GameDriver::StateHash(), atSave);
    EXPECT_EQ(Game().currentPlayer, seat);
    EXPECT_EQ(PictureFault(), "");
    // The restored hand plays to its end.
    ASSERT_TRUE(m_oDriver.RunUntil([&] { return m_poRoom->AreStandingsOpen(); }, 6000));
    EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
  }
}

INSTANTIATE_TEST_SUITE_P(Types, PinochleRoomSaves, ::testing::Values(PGT_TEAMAUCTION, PGT_TWOHANDPINOCHLE));

// A change of the players at the table mid-hand seats them again and keeps
// every card where it is.
TEST_F(PinochleRoomTest, ASeatChangeMidHandKeepsTheCards) {
  SetAllComputerMode(true);
  ASSERT_NE(Enter(PGT_TEAMAUCTION, 0), nullptr);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return Game().trickNumber == 3; }, 6000));
  SetAllComputerMode(false);
  const uint64_t before = GameDriver::StateHash();
  m_poRoom->OnSeatsChanged(false, 0);
  EXPECT_EQ(GameDriver::StateHash(), before);
  Frames(1);
  EXPECT_EQ(PictureFault(), "");
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

// "PinochleDeck" and "PinochleDealer" fix a whole game: every hand is dealt
// from the same order, by that dealer, the first hand too.
TEST_F(PinochleRoomTest, TheDevelopmentKeysFixTheDeckAndTheDealer) {
  // A pack in the order of its suits and ranks, each card twice.
  std::string pack;
  for (const char* suit : {"C", "D", "H", "S"})
    for (const char* rank : {"9", "10", "J", "Q", "K", "A"}) pack += std::string(rank) + suit + " " + rank + suit + " ";
  StartShell("PinochleDeck=" + pack + "\r\nPinochleDealer=1\r\n");
  SetAllComputerMode(true);
  ASSERT_NE(Enter(PGT_TWOHANDPINOCHLE, 0), nullptr);
  for (int hand = 1; hand <= 2; ++hand) {
    ASSERT_TRUE(m_oDriver.RunUntil([&] { return Game().handNumber == hand && Game().trickNumber >= 1; }, 12000));
    EXPECT_EQ(Game().dealer, 1) << "hand " << hand;
    std::string dealt;
    for (int i = 0; i < Game().deck->Size(); ++i) {
      char text[8];
      FormatCardCode(text, Game().deck->At(i)->rank, Game().deck->At(i)->suit, false);
      dealt += std::string(text) + " ";
    }
    EXPECT_EQ(dealt, pack) << "hand " << hand;
  }
}

// The table size: two players always play the two-hand game; four players
// with the two-hand type stored play the partnership auction, another type
// stays. The seats follow the size.
TEST_F(PinochleRoomTest, TheTableSizeChoosesTheTypeAndTheSeats) {
  StartShell();
  Player* user = m_poShell->GetUser();
  PinochleRoomInterface descriptor;
  struct Case {
    int stored, players, type, computers;
  } cases[] = {{3, 2, 5, 1}, {5, 4, 1, 3}, {4, 4, 4, 3}, {1, 2, 5, 1}};
  for (const Case& c : cases) {
    PinochleSettings settings;
    settings.gameType = c.stored;
    WriteGameSettingsRecord(settings, user->GetGameSettings(PINOCHLE_GAME_INDEX), PINOCHLE_SETTINGS_SIZE);
    EXPECT_TRUE(descriptor.OnLoginDone(PINOCHLE_GAME_INDEX, c.players));
    ReadGameSettingsRecord(user->GetGameSettings(PINOCHLE_GAME_INDEX), PINOCHLE_SETTINGS_SIZE, settings);
    EXPECT_EQ(settings.gameType, c.type) << c.stored << " with " << c.players;
    EXPECT_EQ(user->GetSettingByte(PINOCHLE_GAME_INDEX), c.players);
    PlayerCounts counts;
    descriptor.GetPlayerCounts(counts, -1);
    EXPECT_EQ(counts.maxComputers, c.computers);
    EXPECT_EQ(counts.minPlayers, c.players);
  }
}

// The Games entry's size menu enters the two-hand game, and back.
TEST_F(PinochleRoomTest, TheSizeMenuSwitchesTheTable) {
  StartShell();
  SetAllComputerMode(true);
  PinochleRoomInterface descriptor;
  ASSERT_TRUE(descriptor.HandleMenuCommand(PINOCHLE_TWO_PLAYERS_ITEM, PINOCHLE_SIZE_MENU_ID));
  Frames(3);
  ASSERT_NE(roomPinochle, nullptr);
  // The getting-started page opens first; the person plays on from it.
  roomPinochle->CloseGettingStartedDialog();
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return roomPinochle->GetGame()->trickNumber >= 1; }, 600));
  EXPECT_TRUE(roomPinochle->GetGame()->IsTwoHand());
  EXPECT_TRUE(descriptor.HandleMenuCommand(PINOCHLE_FOUR_PLAYERS_ITEM, PINOCHLE_SIZE_MENU_ID));
  Frames(3);
  ASSERT_NE(roomPinochle, nullptr);
  EXPECT_EQ(roomPinochle->GetHooks()->GetSettings().gameType, PGT_TEAMAUCTION);
  EXPECT_FALSE(descriptor.HandleMenuCommand(12345, PINOCHLE_SIZE_MENU_ID));
}

// Chosen on the main screen, Pinochle asks for the table size; a size enters
// the game at that table, Cancel enters nothing.
TEST_F(PinochleRoomTest, TheSizeDialogOpensOnceAndEntersTheChosenTable) {
  StartShell();
  SetAllComputerMode(true);
  PinochleRoomInterface descriptor;
  EXPECT_TRUE(descriptor.LaunchesItself());
  PinochleGameVariationDialog* dialog = pinochleVariationDialog;
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(descriptor.LaunchesItself());
  EXPECT_EQ(pinochleVariationDialog, dialog) << "the same dialog shows again";
  dialog->ButtonClicked(PinochleGameVariationDialog::CANCEL_BUTTON);
  Frames(3);
  EXPECT_EQ(pinochleVariationDialog, nullptr);
  EXPECT_EQ(roomPinochle, nullptr);
  descriptor.LaunchesItself();
  pinochleVariationDialog->ButtonClicked(PinochleGameVariationDialog::TWO_PLAYERS_BUTTON);
  Frames(3);
  ASSERT_NE(roomPinochle, nullptr);
  EXPECT_EQ(roomPinochle->GetHooks()->GetSettings().gameType, PGT_TWOHANDPINOCHLE);
  EXPECT_EQ(m_poShell->GetUser()->GetSettingByte(PINOCHLE_GAME_INDEX), 2);
}

TEST(PinochleRewardsTest, AmountsFollowTheTypeAndSkill) {
  struct Case {
    int trigger, type, skill, amount;
  } cases[] = {
      {128, 1, 2, 250}, {128, 2, 2, 300}, {128, 4, 2, 300}, {129, 1, 2, 450}, {129, 4, 2, 550},
      {129, 5, 2, 350}, {129, 4, 1, 412}, {136, 2, 2, 100}, {136, 1, 3, 200}, {137, 2, 2, 250},
      {139, 2, 2, 200}, {140, 1, 2, 150}, {140, 5, 2, 100}, {132, 1, 3, 625}, {999, 1, 2, 0},
      // A damaged block reads as type 1 and skill 2.
      {128, 9, 0, 250},
  };
  for (const Case& c : cases) {
    PinochleSettings settings;
    settings.gameType = c.type;
    settings.skillLevel = c.skill;
    EXPECT_EQ(GetPinochleRewardValue(settings, c.trigger), c.amount)
        << "trigger " << c.trigger << " type " << c.type << " skill " << c.skill;
  }
}

}  // namespace

namespace {

// The person's trump: the highest suit of a held marriage, clubs without.
int MarriageSuit(PinochleGame& g) {
  int suit = CLUBS;
  for (int s = CLUBS; s <= SPADES; ++s)
    if (g.GetPlayer(0)->hand->FindCard(KING, s) && g.GetPlayer(0)->hand->FindCard(QUEEN, s)) suit = s;
  return suit;
}

// The person's legal card of the hand on turn, or null.
PinochleCard* LegalCard(PinochleGame& g) {
  PinochlePlayer* south = g.GetPlayer(0);
  for (PinochleCard* card : south->hand->Cards()) {
    int16_t reason = 0;
    if (g.IsLegalPlay(card, reason) || !g.PlayIsRestricted()) return card;
  }
  return nullptr;
}

}  // namespace

class PinochleRoomPerson : public PinochleRoomTest, public ::testing::WithParamInterface<int> {};

// A whole hand with the person at South going through the real widgets:
// Bid from the spin box (the opening bid), then Pass; the suit of a
// marriage named; the meld box's Done and OK, the two-hand Done; cards
// played by right clicks. Every card is accounted for at the hand's end.
TEST_P(PinochleRoomPerson, TheDialogsCarryThePersonThroughAWholeHand) {
  const int type = GetParam();
  {
    // Seed 12 asks the person to bid in both auctions, and the double pack's
    // opening bid wins it, so the trump dialog is met too.
    ASSERT_NE(Enter(type, 0, 12), nullptr);
    PinochleGame& g = Game();
    int bids = 0, trumps = 0, melds = 0, oks = 0, plays = 0;
    bool sawBox = false;
    const bool ok = m_oDriver.RunUntil(
        [&] {
          if (m_poRoom->AreStandingsOpen()) return true;
          PinochleTable& table = Table();
          if (PinHumanBiddingDialog* d = table.GetBiddingDialog(); d && !d->IsHidden()) {
            // The first time the opening bid, then passes.
            // The lowest legal bid: the opening bid before anybody bid.
            const int opening = type == PGT_DOUBLEPACK ? 500 : 100;
            EXPECT_EQ(d->bidSpinBox->GetValue(), g.bidWinner == -1 ? opening : g.highBid + 10);
            const bool canBid = type != PGT_DOUBLEPACK || HoldsAnyMarriage(*g.GetPlayer(0));
            // The dialog's buttons stand in its own coordinates.
            m_oDriver.ClickFeature(d->bidButtons[bids == 0 && canBid ? 0 : 1], d->GetX() + 5, d->GetY() + 5);
            EXPECT_TRUE(d->IsHidden()) << "a bid or a pass hides the dialog";
            ++bids;
            return false;
          }
          if (PinTrumpDialog* d = table.GetTrumpDialog(); d && !d->IsHidden()) {
            const int suit = MarriageSuit(g);
            m_oDriver.ClickFeature(d->suitButtons[suit - 1], d->GetX() + 5, d->GetY() + 5);
            EXPECT_EQ(g.trumpSuit, suit);
            ++trumps;
            return false;
          }
          if (PinMeldDialog* box = table.GetMeldBox(); box && !box->IsHidden()) {
            sawBox = true;
            if (type == PGT_TWOHANDPINOCHLE) {
              m_oDriver.ClickFeature(box->twoHandDoneButton, 5, 5);
              ++melds;
            } else if (g.meldMode == 1) {
              m_oDriver.ClickFeature(box->doneButton, 5, 5);
              EXPECT_EQ(g.meldMode, 2);
              ++melds;
            } else if (box->okButton->IsEnabled()) {
              m_oDriver.ClickFeature(box->okButton, 5, 5);
              EXPECT_TRUE(box->IsHidden());
              ++oks;
            }
            return false;
          }
          if (g.CanHumanAct() && g.currentPlayer == 0 && !g.GetPlayer(0)->cardPlayed && g.meldMode == 0) {
            if (PinochleCard* card = LegalCard(g)) {
              PinochleCardDisplay* picture = Table().FindCardDisplay(card);
              m_oDriver.SendAt(EVT_MOUSE_MOVE, picture->GetX() + 5, picture->GetY() + 5);
              g.HandleCardEvent(card, PinochleGame::CARD_PRESS_RIGHT, card->x + 5, card->y + 5);
              plays += card->owner && card->owner->cardPlayed == card;
            }
          }
          return false;
        },
        20000);
    ASSERT_TRUE(ok) << "stuck in state " << m_poRoom->GetScript()->GetState() << " type " << type;
    int counters = 0;
    for (int s = 0; s < g.GetNumberOfPlayers(); ++s) {
      EXPECT_EQ(g.GetPlayer(s)->hand->Count(), 0) << "seat " << s;
      if (!g.IsPartnershipGame() || g.GetPlayer(s)->position < 2) counters += g.GetPlayer(s)->counters;
    }
    EXPECT_EQ(counters, type == PGT_DOUBLEPACK ? 500 : 250) << "every counter is taken";
    EXPECT_GT(plays, 0);
    if (g.IsAuctionGame()) {
      EXPECT_GT(bids, 0);
    }
    if (type != PGT_TWOHANDPINOCHLE) {
      EXPECT_TRUE(sawBox);
      EXPECT_EQ(melds, 1);
      EXPECT_EQ(oks, 1);
    }
    if (type == PGT_DOUBLEPACK) {
      EXPECT_EQ(g.bidWinner, 0) << "the seed's deal no longer gives the person the auction";
    }
    if (g.IsAuctionGame() && g.bidWinner == 0) {
      EXPECT_EQ(trumps, 1);
    }
    // The standings wait for the person's OK, which deals the next hand.
    PinochleStandingsBase* standings = m_poRoom->GetStandings();
    ASSERT_NE(standings, nullptr);
    EXPECT_EQ(dynamic_cast<PinochleFourHandStandingDialog*>(standings) != nullptr, type == PGT_FOURHANDPINOCHLE);
    const int hand = g.handNumber;
    Frames(30);
    EXPECT_EQ(m_poRoom->GetStandings(), standings) << "nothing but OK closes them";
    m_oDriver.ClickFeature(standings->okButton, standings->GetX() + 5, standings->GetY() + 5);
    EXPECT_FALSE(m_poRoom->AreStandingsOpen());
    EXPECT_EQ(g.handNumber, hand + 1);
    EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
  }
}

INSTANTIATE_TEST_SUITE_P(Types, PinochleRoomPerson, ::testing::Values(1, 2, 3, 4, 5));

// A pack in which South (East deals, so South's k-th card is the pack's
// 47 - 4k) holds aces around and a pinochle among its twelve, as the
// settings file's development keys.
std::string AcesAndPinochleForSouth() {
  const std::vector<std::string> south = {"AH", "AH", "10H", "KH", "QH", "JH", "AS", "AD", "AC", "QS", "JD", "10S"};
  std::vector<std::string> rest;
  for (const char* suit : {"C", "D", "H", "S"})
    for (const char* rank : {"A", "10", "K", "Q", "J", "9"})
      for (int copy = 0; copy < 2; ++copy) rest.push_back(std::string(rank) + suit);
  for (const std::string& card : south) rest.erase(std::find(rest.begin(), rest.end(), card));
  std::vector<std::string> deck(48);
  for (int k = 0; k < 12; ++k) {
    deck[47 - 4 * k] = south[k];
    for (int seat = 1; seat < 4; ++seat) deck[47 - 4 * k - seat] = rest[3 * k + seat - 1];
  }
  std::string pack;
  for (const std::string& card : deck) pack += card + " ";
  return "PinochleDeck=" + pack + "\r\nPinochleDealer=3\r\n";
}

// The meld box in review: the pointer over a tile shows its row's text and
// raises exactly its cards; over West's cards it shows West's melds under
// West's title.
TEST_F(PinochleRoomTest, TheMeldBoxReviewFollowsThePointer) {
  StartShell(AcesAndPinochleForSouth());
  ASSERT_NE(Enter(PGT_TEAMAUCTION, 0), nullptr);
  PinochleGame& g = Game();
  PinochlePlayer* me = g.GetPlayer(0);
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] {
        if (PinHumanBiddingDialog* d = Table().GetBiddingDialog(); d && !d->IsHidden())
          m_oDriver.ClickFeature(d->bidButtons[1], d->GetX() + 5, d->GetY() + 5);
        if (PinTrumpDialog* d = Table().GetTrumpDialog(); d && !d->IsHidden())
          m_oDriver.ClickFeature(d->suitButtons[HEARTS - 1], d->GetX() + 5, d->GetY() + 5);
        return g.meldMode == 1 && g.currentPlayer == 0;
      },
      6000));
  PinMeldDialog* box = Table().GetMeldBox();
  ASSERT_NE(box, nullptr);
  ASSERT_FALSE(box->IsHidden());
  auto raise = [&](std::initializer_list<std::pair<int, int>> cards) {
    for (auto [rank, suit] : cards)
      for (PinochleCard* c : me->hand->Cards())
        if (c->rank == rank && c->suit == suit && !c->highlighted) {
          c->SetHighlighted(true);
          break;
        }
  };
  raise({{ACEHIGH, CLUBS}, {ACEHIGH, DIAMONDS}, {ACEHIGH, HEARTS}, {ACEHIGH, SPADES}});
  m_oDriver.ClickFeature(box->addButton, 5, 5);
  raise({{QUEEN, SPADES}, {JACK, DIAMONDS}});
  m_oDriver.ClickFeature(box->addButton, 5, 5);
  EXPECT_EQ(me->meldPoints, 140) << "aces around and a pinochle";
  EXPECT_EQ(box->CountShownTiles(), 2);
  m_oDriver.ClickFeature(box->doneButton, 5, 5);
  ASSERT_EQ(g.meldMode, 2);
  EXPECT_FALSE(box->okButton->IsHidden()) << "OK shows, disabled until every seat has melded";

  // Over the first tile: its text, and the four aces raised.
  PinMeldTile* tile = box->meldButtons[0];
  m_oDriver.SendAt(EVT_MOUSE_MOVE, tile->GetX() + 10, tile->GetY() + 10);
  EXPECT_EQ(std::string(box->meldHintTextLabel->GetText()), g.GetMeldRowText(me, tile->row));
  int raised = 0;
  for (const PinochleCard* c : me->hand->Cards()) raised += c->highlighted ? 1 : 0;
  EXPECT_EQ(raised, 4);
  // Off the tiles, outside the box: the cards come down.
  m_oDriver.SendAt(EVT_MOUSE_MOVE, 5, 300);
  raised = 0;
  for (const PinochleCard* c : me->hand->Cards()) raised += c->highlighted ? 1 : 0;
  EXPECT_EQ(raised, 0);
  EXPECT_STREQ(box->meldHintTextLabel->GetText(), "");

  // Over a card of West: West's melds and title.
  PinochlePlayer* west = g.GetPlayer(1);
  // The fan's last card, below West's figure.
  PinochleCardDisplay* picture = Table().FindCardDisplay(west->hand->At(west->hand->Count() - 1));
  ASSERT_NE(picture, nullptr);
  m_oDriver.SendAt(EVT_MOUSE_MOVE, picture->GetX() + 40, picture->GetY() + 50);
  EXPECT_EQ(g.meldingPlayer, west);
  EXPECT_EQ(std::string(box->titleText->GetText()), g.meldTitle);
  EXPECT_NE(g.meldTitle.find(west->GetPlayerName()), std::string::npos);
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

// The meld tiles go with the box: OK closes the box and its tiles, and
// none comes back over the tricks or at the next deal.
TEST_F(PinochleRoomTest, TheMeldTilesGoWithTheBox) {
  StartShell(AcesAndPinochleForSouth());
  ASSERT_NE(Enter(PGT_TEAMAUCTION, 0), nullptr);
  PinochleGame& g = Game();
  PinochlePlayer* me = g.GetPlayer(0);
  auto toTheMeld = [&] {
    return m_oDriver.RunUntil(
        [&] {
          if (PinochleStandingsBase* standings = m_poRoom->GetStandings())
            m_oDriver.ClickFeature(standings->okButton, standings->GetX() + 5, standings->GetY() + 5);
          if (PinHumanBiddingDialog* d = Table().GetBiddingDialog(); d && !d->IsHidden())
            m_oDriver.ClickFeature(d->bidButtons[1], d->GetX() + 5, d->GetY() + 5);
          if (PinTrumpDialog* d = Table().GetTrumpDialog(); d && !d->IsHidden())
            m_oDriver.ClickFeature(d->suitButtons[HEARTS - 1], d->GetX() + 5, d->GetY() + 5);
          return g.meldMode == 1 && g.currentPlayer == 0;
        },
        6000);
  };
  ASSERT_TRUE(toTheMeld());
  PinMeldDialog* box = Table().GetMeldBox();
  for (int suit = CLUBS; suit <= SPADES; ++suit) me->hand->FindCard(ACEHIGH, suit)->SetHighlighted(true);
  m_oDriver.ClickFeature(box->addButton, 5, 5);
  ASSERT_EQ(box->CountShownTiles(), 1);
  m_oDriver.ClickFeature(box->doneButton, 5, 5);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return box->okButton->IsEnabled(); }, 3000));
  m_oDriver.ClickFeature(box->okButton, 5, 5);
  EXPECT_TRUE(box->IsHidden());
  EXPECT_EQ(box->CountShownTiles(), 0) << "OK takes the tiles away";
  // The hand played to its end, and the next deal.
  int tilesOverTricks = 0;
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] {
        if (m_poRoom->AreStandingsOpen()) return true;
        tilesOverTricks += box->CountShownTiles();
        if (g.CanHumanAct() && g.currentPlayer == 0 && !me->cardPlayed && g.meldMode == 0)
          if (PinochleCard* card = LegalCard(g))
            g.HandleCardEvent(card, PinochleGame::CARD_PRESS_RIGHT, card->x + 5, card->y + 5);
        return false;
      },
      20000));
  EXPECT_EQ(tilesOverTricks, 0);
  ASSERT_TRUE(toTheMeld()) << "the next hand's meld";
  EXPECT_EQ(box->CountShownTiles(), 0) << "no tile carries into the next hand";
}

// The standings of a finished hand, read again over set totals: the title,
// the winner's marker and the bid rows for each type's edges.
struct StandingsCase {
  int type;
  int firstTotal, secondTotal;  // positions 0 and 1 (two-hand: 0 and 2)
  int bidPosition;              // the bid winner's table position, or -1
  const char* title;            // a key, or "" for a winner's title
  int markedRow;                // the row the marker stands beside, or -1
};

class PinochleStandingsEdges : public PinochleRoomTest, public ::testing::WithParamInterface<StandingsCase> {};

TEST_P(PinochleStandingsEdges, TitleMarkerAndBidRowsFollowTheTotals) {
  const StandingsCase c = GetParam();
  SetAllComputerMode(true);
  ASSERT_NE(Enter(c.type, 0), nullptr);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return m_poRoom->AreStandingsOpen(); }, 12000));
  SetAllComputerMode(false);
  PinochleGame& g = Game();
  const bool twoHand = c.type == PGT_TWOHANDPINOCHLE;
  for (int position = 0; position < 4; ++position)
    if (PinochlePlayer* p = g.GetPlayer(g.GetSeatAtPosition(position)))
      p->total = static_cast<int16_t>(position % 2 == 0 || twoHand ? (position == 0 ? c.firstTotal : c.secondTotal)
                                                                   : c.secondTotal);
  if (!twoHand) g.GetPlayer(g.GetSeatAtPosition(2))->total = static_cast<int16_t>(c.firstTotal);
  g.bidWinner = static_cast<int16_t>(c.bidPosition < 0 ? -1 : g.GetSeatAtPosition(c.bidPosition));
  g.highBid = 250;
  m_poRoom->OpenStandings();
  auto* d = dynamic_cast<PinochleStandingsDialog*>(m_poRoom->GetStandings());
  ASSERT_NE(d, nullptr);
  const std::string title = d->titleLabel->GetText();
  if (*c.title)
    EXPECT_EQ(title, GetString(c.title));
  else
    EXPECT_NE(title.find(g.GetPlayer(g.GetSeatAtPosition(c.markedRow > 5 ? (twoHand ? 2 : 3) : 0))->GetPlayerName()),
              std::string::npos)
        << title;
  EXPECT_EQ(d->winnerMarker->IsHidden(), c.markedRow < 0);
  if (c.markedRow >= 0) {
    EXPECT_EQ(d->winnerMarker->GetX(), d->rowValues[c.markedRow]->GetX() - 12);
    EXPECT_EQ(d->winnerMarker->GetY(), d->rowValues[c.markedRow]->GetY() - 9);
  }
  const int total = twoHand ? 4 : 5;
  EXPECT_EQ(std::string(d->rowValues[total]->GetText()), std::to_string(c.firstTotal));
  EXPECT_EQ(std::string(d->rowValues[total + 6]->GetText()), std::to_string(c.secondTotal));
  // The bid shows on the bidding side's row only.
  const bool firstBid = c.bidPosition == 0 || c.bidPosition == 2;
  const bool secondBid = c.bidPosition == 1 || c.bidPosition == 3;
  EXPECT_EQ(std::string(d->rowValues[0]->GetText()), firstBid && !twoHand ? "250" : "");
  EXPECT_EQ(std::string(d->rowValues[6]->GetText()), secondBid && !twoHand ? "250" : "");
  EXPECT_FALSE(d->okButton->IsHidden());
  EXPECT_TRUE(d->replayBadge->IsHidden());
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PinochleStandingsEdges,
    ::testing::Values(StandingsCase{PGT_TEAMAUCTION, 1000, 1000, 1, "SID_PINOCHLE_OVERTIE", -1},
                      StandingsCase{PGT_TEAMAUCTION, 1040, 1000, 0, "", 5},
                      StandingsCase{PGT_DOUBLEPACK, 3549, 1200, 3, "SID_PINOCHLE_SCORES", -1},
                      StandingsCase{PGT_DOUBLEPACK, 1200, 3550, 2, "", 11},
                      StandingsCase{PGT_TEAMPINOCHLE, 300, 400, -1, "SID_PINOCHLE_SCORES", -1},
                      StandingsCase{PGT_TWOHANDPINOCHLE, 700, 1010, 0, "", 10},
                      StandingsCase{PGT_TWOHANDPINOCHLE, 1000, 400, 2, "", 4}));

// The four-handed standings: highest total first with ties in table order,
// the titles of a hand's end and of the game's, and a replay's OK.
TEST_F(PinochleRoomTest, TheFourHandedStandingsSortByTotalAndKeepTiesInTableOrder) {
  SetAllComputerMode(true);
  ASSERT_NE(Enter(PGT_FOURHANDPINOCHLE, 0), nullptr);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return m_poRoom->AreStandingsOpen(); }, 12000));
  SetAllComputerMode(false);
  PinochleGame& g = Game();
  auto names = [&] {
    auto* d = dynamic_cast<PinochleFourHandStandingDialog*>(m_poRoom->GetStandings());
    std::string out;
    for (auto& row : d->rows) out += std::string(row[4]->GetText()) + " ";
    return out;
  };
  auto set = [&](std::initializer_list<int> totals) {
    int position = 0;
    for (int t : totals) g.GetPlayer(g.GetSeatAtPosition(position++))->total = static_cast<int16_t>(t);
    m_poRoom->OpenStandings();
    return dynamic_cast<PinochleFourHandStandingDialog*>(m_poRoom->GetStandings());
  };
  PinochleFourHandStandingDialog* d = set({500, 700, 700, 100});
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(names(), "700 700 500 100 ");
  EXPECT_EQ(std::string(d->rows[0][0]->GetText()), g.GetPlayer(g.GetSeatAtPosition(1))->GetPlayerName());
  EXPECT_EQ(std::string(d->rows[1][0]->GetText()), g.GetPlayer(g.GetSeatAtPosition(2))->GetPlayerName());
  EXPECT_EQ(std::string(d->titleLabel->GetText()), GetString("SID_PINOCHLE_HANDRESULTS"));
  EXPECT_TRUE(d->winnerMarker->IsHidden());

  d = set({1000, 300, 1000, 200});
  EXPECT_EQ(std::string(d->titleLabel->GetText()),
            std::string(GetString("SID_GENERIC_GAMEOVER")) + " " + GetString("SID_PINOCHLE_TIE"));
  EXPECT_TRUE(d->winnerMarker->IsHidden());

  d = set({900, 300, 1020, 200});
  EXPECT_NE(std::string(d->titleLabel->GetText()).find(g.GetPlayer(g.GetSeatAtPosition(2))->GetPlayerName()),
            std::string::npos);
  EXPECT_FALSE(d->winnerMarker->IsHidden());

  // While a hand is replayed OK ends the replay.
  m_poRoom->SetShowingStandings(true);
  d = set({500, 700, 700, 100});
  EXPECT_EQ(std::string(d->titleLabel->GetText()), GetString("SID_CARD_REPLAYHANDRESULTS"));
  EXPECT_EQ(std::string(d->okButton->GetLabelText()), GetString("SID_CARD_ENDREPLAY"));
  EXPECT_EQ(d->okButton->GetX(), 110);  // in the dialog's own points
  EXPECT_FALSE(d->replayBadge->IsHidden());
  m_poRoom->SetShowingStandings(false);
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

// ---------------------------------------------------------------------------
// The trick review of a finished hand and its replay.

namespace {

class PinochleReviewTest : public PinochleRoomTest {
 protected:
  // One whole hand between computers, to its standings, which then wait
  // for OK.
  void PlayHand(int type, uint32_t seed = 7) {
    SetAllComputerMode(true);
    ASSERT_NE(Enter(type, 0, seed), nullptr);
    ASSERT_TRUE(m_oDriver.RunUntil([&] { return m_poRoom->AreStandingsOpen(); }, 12000));
    SetAllComputerMode(false);
    m_poRoom->OpenStandings();
  }
  PinochleReviewTricksDialog& Review() { return *m_poRoom->GetReview(); }
  void OpenWholeHand() {
    m_poRoom->GetStandings()->ButtonClicked(PinochleStandingsBase::ID_REVIEW_TRICKS);
    ASSERT_NE(m_poRoom->GetReview(), nullptr);
  }
  // The seat's shown hand cards, or only those under a shade, sorted.
  std::vector<CardCode> HandCards(int seat, bool shadedOnly) {
    std::vector<CardCode> cards;
    PinochleReviewTricksPlayer* player = Review().GetPlayer(seat);
    for (int i = 0; i < PINOCHLE_MAX_HAND; ++i)
      if (player->GetHandCard(i)->IsShown() && (!shadedOnly || player->GetShade(i)->IsShown()))
        cards.push_back(player->GetHandCard(i)->GetCard());
    std::sort(cards.begin(), cards.end());
    return cards;
  }
  std::vector<CardCode> Played(int seat, int first, int last) {
    std::vector<CardCode> cards;
    for (int t = first; t <= last; ++t) cards.push_back(Game().GetCheckpointCard(t, seat));
    std::sort(cards.begin(), cards.end());
    return cards;
  }
  static std::string PointsText(int points) {
    return FillTextFields(GetString("SID_PINOCHLE_CARDPOINTS_FORMAT"), {std::to_string(points).c_str()});
  }
};

struct ReviewCase {
  int type;
  int tricks;
};

class PinochleReviewTypes : public PinochleReviewTest, public ::testing::WithParamInterface<ReviewCase> {};

// The whole hand's review of every type: Next stops at the last trick; a
// trick covers exactly the cards played before it, copy by copy; the second
// of two equal cards leads to its own trick; Show Melds shows the meld
// points and uncovers only melded cards; the two-hand game shows its two
// seats, the hand and trump of the stock tricks and then the cards played.
TEST_P(PinochleReviewTypes, TheReviewCoversWhatWasPlayedBeforeTheShownTrick) {
  const ReviewCase c = GetParam();
  PlayHand(c.type);
  PinochleGame& g = Game();
  ASSERT_TRUE(m_poRoom->GetStandings()->reviewTricksButton->IsShown());
  OpenWholeHand();
  PinochleReviewTricksDialog& r = Review();
  ASSERT_TRUE(r.IsShown());
  EXPECT_FALSE(r.IsLastTrickOnly());
  EXPECT_EQ(r.GetReviewTrick(), 1);
  for (int steps = 0; r.GetNextButton()->IsEnabled() && steps < 30; ++steps)
    r.ButtonClicked(CardReviewDialog::ID_NEXT);
  EXPECT_EQ(r.GetReviewTrick(), c.tricks);
  EXPECT_TRUE(r.GetPreviousButton()->IsEnabled());

  const bool twoHand = c.type == PGT_TWOHANDPINOCHLE;
  const int players = g.GetNumberOfPlayers();
  const int shown = twoHand ? 15 : 5;
  r.JumpToTrick(shown);
  for (int seat = 0; seat < 4; ++seat) {
    SCOPED_TRACE("seat " + std::to_string(seat));
    PinochleReviewTricksPlayer* player = r.GetPlayer(seat);
    if (seat >= players) {
      EXPECT_TRUE(HandCards(seat, false).empty());
      EXPECT_FALSE(player->GetTrickCard()->IsShown());
      EXPECT_FALSE(player->GetNameText()->IsShown());
      continue;
    }
    EXPECT_EQ(static_cast<int>(HandCards(seat, false).size()), twoHand ? 12 : g.GetHandSize());
    EXPECT_EQ(HandCards(seat, true), twoHand ? Played(seat, 13, 14) : Played(seat, 1, 4));
    const CardCode played = g.GetCheckpointCard(shown, seat);
    ASSERT_TRUE(player->GetTrickCard()->IsShown());
    EXPECT_EQ(player->GetTrickCard()->GetCard(), played);
    ASSERT_TRUE(player->GetPointsPlate()->IsShown());
    EXPECT_EQ(std::string(player->GetPointsText()->GetText()), PointsText(g.GetCardPoints(played)));
  }

  if (twoHand) {
    // North shows the second seat; the stock tricks show the hand as each
    // began with the trump in the middle, no points and nothing covered.
    EXPECT_EQ(r.GetPlayer(1)->GetNameText()->GetY(), REVIEW_PLATE_POINTS[0][2].y);
    r.JumpToTrick(5);
    ASSERT_TRUE(r.GetCentreCard()->IsShown());
    EXPECT_EQ(r.GetCentreCard()->GetCard(),
              MakeCard(PinochleCodeRank(g.history[5].trumpCard), PinochleCodeSuit(g.history[5].trumpCard)));
    EXPECT_FALSE(r.GetShowMeldButton()->IsShown());
    for (int seat = 0; seat < 2; ++seat) {
      EXPECT_EQ(HandCards(seat, false).size(), 12u);
      EXPECT_TRUE(HandCards(seat, true).empty());
      EXPECT_FALSE(r.GetPlayer(seat)->GetPointsPlate()->IsShown());
    }
    // Each stock trick's line tells the counters of its two cards, which
    // its winner took, not the meld laid down after it.
    int unlikeMeld = 0;
    for (int t = 1; t <= 12; ++t) {
      r.JumpToTrick(t);
      const int counters = g.GetCardPoints(g.GetCheckpointCard(t, 0)) + g.GetCardPoints(g.GetCheckpointCard(t, 1));
      const int winner = g.GetCheckpointLeader(t + 1);
      const std::string line = FillTextFields(
          GetString("SID_PINOCHLE_TRICKHISTORY_FORMAT"),
          {g.Hooks().GetPlayerName(g.GetCheckpointLeader(t)), g.Hooks().GetPlayerName(winner),
           std::to_string(counters).c_str()});
      EXPECT_EQ(std::string(r.GetHistoryText()->GetText()), line) << "trick " << t;
      unlikeMeld += counters != g.history[t + 1].seats[winner].meldPoints - g.history[t].seats[winner].meldPoints;
    }
    EXPECT_GT(unlikeMeld, 0) << "some trick's counters differ from the meld made after it";
    r.JumpToTrick(5);
    // A card clicked there leads nowhere.
    r.JumpToTrick(15);
    r.HandCardClicked(r.GetPlayer(0)->GetHandCard(0));
    EXPECT_EQ(r.GetReviewTrick(), 15);
    EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
    return;
  }

  // Of two equal cards side by side the second leads to the trick in which
  // the seat played that card the second time.
  bool twins = false;
  for (int seat = 0; seat < 4 && !twins; ++seat)
    for (int i = 1; i < PINOCHLE_MAX_HAND && !twins; ++i) {
      CardReviewCardDisplay* first = r.GetPlayer(seat)->GetHandCard(i - 1);
      CardReviewCardDisplay* second = r.GetPlayer(seat)->GetHandCard(i);
      if (!first->IsShown() || !second->IsShown() || first->GetCard() != second->GetCard()) continue;
      twins = true;
      second->OnClick();
      EXPECT_EQ(r.GetReviewTrick(), g.FindTrickOfCard(second->GetCard(), seat, 1));
      first->OnClick();
      EXPECT_EQ(r.GetReviewTrick(), g.FindTrickOfCard(first->GetCard(), seat, 0));
    }
  EXPECT_TRUE(twins) << "the fixed deal gives some seat a pair";

  // Held, Show Melds puts each seat's meld points in the trick's place and
  // covers every card outside a meld.
  r.JumpToTrick(5);
  r.Update(true);
  EXPECT_FALSE(r.GetLeaderMarker()->IsShown());
  for (int seat = 0; seat < 4; ++seat) {
    SCOPED_TRACE("held, seat " + std::to_string(seat));
    EXPECT_FALSE(r.GetPlayer(seat)->GetTrickCard()->IsShown());
    EXPECT_EQ(std::string(r.GetPlayer(seat)->GetPointsText()->GetText()), PointsText(g.GetPlayer(seat)->meldPoints));
    std::vector<CardCode> unmelded;
    for (const PinochleReviewCard& entry : r.GetHandList(seat, 5))
      if (!entry.melded) unmelded.push_back(entry.card);
    std::sort(unmelded.begin(), unmelded.end());
    EXPECT_EQ(HandCards(seat, true), unmelded);
  }
  r.Update(false);
  EXPECT_TRUE(r.GetLeaderMarker()->IsShown());
  EXPECT_EQ(HandCards(0, true), Played(0, 1, 4));
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

INSTANTIATE_TEST_SUITE_P(Types, PinochleReviewTypes,
                         ::testing::Values(ReviewCase{PGT_TEAMAUCTION, 12}, ReviewCase{PGT_DOUBLEPACK, 20},
                                           ReviewCase{PGT_TEAMPINOCHLE, 12}, ReviewCase{PGT_FOURHANDPINOCHLE, 12},
                                           ReviewCase{PGT_TWOHANDPINOCHLE, 24}),
                         [](const ::testing::TestParamInfo<ReviewCase>& info) {
                           return "Type" + std::to_string(info.param.type);
                         });

// The turned-up trump melded as the dix stands out in its holder's hand,
// uncovered, while Show Melds is held: one copy only.
TEST_F(PinochleReviewTest, TheTurnedTrumpMeldedAsTheDixIsRaisedTowardTheCentre) {
  PlayHand(PGT_FOURHANDPINOCHLE);
  PinochleGame& g = Game();
  // The dealt hand's first card stands for the turned nine, melded.
  PinochleSeatRecord& south = g.history[1].seats[0];
  g.history[0].trumpCard = south.hand[0];
  south.melds[0].meldType = mtTurnedDix;
  south.meldsInList = std::max<uint8_t>(south.meldsInList, 1);
  OpenWholeHand();
  Review().Update(true);
  const CardCode turned = MakeCard(PinochleCodeRank(south.hand[0]), PinochleCodeSuit(south.hand[0]));
  int raised = 0;
  for (int i = 0; i < PINOCHLE_MAX_HAND; ++i) {
    CardReviewCardDisplay* card = Review().GetPlayer(0)->GetHandCard(i);
    const int y = PinochleReviewTricksDialog::GetSlotPoint(0, i, false).y;
    if (!card->IsShown() || card->GetY() == y) continue;
    ++raised;
    EXPECT_EQ(card->GetCard(), turned);
    EXPECT_EQ(card->GetY(), y - 13);
    EXPECT_FALSE(Review().GetPlayer(0)->GetShade(i)->IsShown());
  }
  EXPECT_EQ(raised, 1);
  Review().Update(false);
  for (int i = 0; i < g.GetHandSize(); ++i)
    EXPECT_EQ(Review().GetPlayer(0)->GetHandCard(i)->GetY(), PinochleReviewTricksDialog::GetSlotPoint(0, i, false).y);
}

// During play the review waits for the second trick; then the table's
// button shows the trick before the current one, with its points.
TEST_F(PinochleReviewTest, TheLastTrickIsOfferedFromTheSecondTrick) {
  SetAllComputerMode(true);
  ASSERT_NE(Enter(PGT_TEAMAUCTION, 0), nullptr);
  PinochleGame& g = Game();
  bool shownEarly = false;
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] {
        shownEarly |= g.trickNumber < 2 && Table().GetReviewButton()->IsShown();
        return g.trickNumber == 3;
      },
      12000));
  SetAllComputerMode(false);
  EXPECT_FALSE(shownEarly);
  EXPECT_TRUE(Table().GetReviewButton()->IsShown());
  m_poRoom->ButtonClicked(PINOCHLE_REVIEW_BUTTON);
  ASSERT_NE(m_poRoom->GetReview(), nullptr);
  PinochleReviewTricksDialog& r = Review();
  EXPECT_TRUE(r.IsLastTrickOnly());
  EXPECT_EQ(r.GetShownTrick(), 2);
  EXPECT_STREQ(r.GetTitleText()->GetText(), GetString("SID_CARD_REVIEWLASTTRICK"));
  EXPECT_FALSE(r.GetReplayButton()->IsShown());
  EXPECT_FALSE(r.GetShowMeldButton()->IsShown());
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(r.GetPlayer(seat)->GetTrickCard()->GetCard(), g.GetCheckpointCard(2, seat));
    EXPECT_EQ(std::string(r.GetPlayer(seat)->GetPointsText()->GetText()),
              PointsText(g.GetCardPoints(g.GetCheckpointCard(2, seat))));
    EXPECT_TRUE(HandCards(seat, false).empty());
  }
  r.ButtonClicked(CardReviewDialog::ID_DONE);
  EXPECT_FALSE(r.IsShown());
}

struct ReplayCase {
  int type, trick;
  const char* question;  // asked at trick 1, or null
  int answer;
  int checkpoint;  // restored
};

class PinochleReplays : public PinochleReviewTest, public ::testing::WithParamInterface<ReplayCase> {};

// Replay restores the chosen checkpoint (the deal when the auction or the
// meld is made again); the replayed hand ends in its own standings, whose
// OK brings the real hand back byte for byte with its standings and the
// review on the same trick; the replay counts no game and earns nothing.
TEST_P(PinochleReplays, AReplayRestoresTheCheckpointAndItsEndTheRealHand) {
  const ReplayCase c = GetParam();
  PlayHand(c.type, 7);
  PinochleGame& g = Game();
  const uint64_t real = GameDriver::StateHash();
  const PinochleSettings before = m_poRoom->GetHooks()->GetSettings();
  Rewards* rewards = m_poShell->GetUser()->GetRewards();
  const int32_t earned = rewards ? rewards->GetTotalEarned() : 0;
  const PinochleStateRecord expected = g.history[c.checkpoint];

  OpenWholeHand();
  Review().JumpToTrick(c.trick);
  const size_t boxes = host::Headless().ShownBoxes().size();
  if (c.question) host::Headless().QueueMessageBoxAnswer(c.answer);
  const size_t logStart = DebugText().size();
  // The computers play the replay, the person's seat too: on when Replay is
  // pressed, so a replay that opens on the person's turn is theirs as well.
  SetAllComputerMode(true);
  Review().ButtonClicked(CardReviewDialog::ID_REPLAY);
  ASSERT_EQ(host::Headless().ShownBoxes().size(), boxes + (c.question ? 1 : 0));
  if (c.question) {
    EXPECT_EQ(host::Headless().ShownBoxes().back().text, GetString(c.question));
  }
  EXPECT_FALSE(Review().IsShown());
  EXPECT_FALSE(m_poRoom->AreStandingsOpen());
  ASSERT_TRUE(m_poRoom->GetHooks()->IsReplaying());
  EXPECT_TRUE(Table().GetReplayButton()->IsShown());
  PinochleStateRecord now;
  g.GetCurrentState(now);
  EXPECT_EQ(now.trickNumber, expected.trickNumber);
  for (int seat = 0; seat < g.GetNumberOfPlayers(); ++seat)
    EXPECT_TRUE(std::equal(std::begin(now.seats[seat].hand), std::end(now.seats[seat].hand),
                           std::begin(expected.seats[seat].hand)))
        << "seat " << seat;

  ASSERT_TRUE(m_oDriver.RunUntil([&] { return m_poRoom->AreStandingsOpen(); }, 12000));
  SetAllComputerMode(false);
  // Every card of the pack went out once in the replayed hand: none was
  // lost to the restore or counted twice.
  std::vector<CardCode> pack, played;
  for (int i = 0; i < g.deck->Size(); ++i) pack.push_back(MakeCard(g.deck->At(i)->rank, g.deck->At(i)->suit));
  for (int seat = 0; seat < g.GetNumberOfPlayers(); ++seat) {
    const std::vector<CardCode> cards = Played(seat, 1, g.GetNumberOfTricks());
    played.insert(played.end(), cards.begin(), cards.end());
  }
  std::sort(pack.begin(), pack.end());
  std::sort(played.begin(), played.end());
  EXPECT_EQ(played, pack);
  PinochleStandingsBase* replayed = m_poRoom->GetStandings();
  EXPECT_STREQ(replayed->titleLabel->GetText(), GetString("SID_CARD_REPLAYHANDRESULTS"));
  EXPECT_EQ(replayed->okButton->GetX(), 110);  // in the dialog's own points
  EXPECT_FALSE(replayed->reviewTricksButton->IsShown());
  EXPECT_TRUE(replayed->replayBadge->IsShown());
  m_poRoom->CloseStandings();

  EXPECT_FALSE(m_poRoom->GetHooks()->IsReplaying());
  EXPECT_EQ(GameDriver::StateHash(), real);
  ASSERT_TRUE(m_poRoom->AreStandingsOpen());
  EXPECT_TRUE(m_poRoom->GetStandings()->reviewTricksButton->IsShown());
  ASSERT_TRUE(Review().IsShown());
  EXPECT_EQ(Review().GetShownTrick(), c.trick);
  EXPECT_EQ(m_poRoom->GetHooks()->GetSettings().gamesPlayed, before.gamesPlayed);
  if (rewards) {
    EXPECT_EQ(rewards->GetTotalEarned(), earned);
  }
  EXPECT_EQ(DebugText().find("REWARD GIVEN", logStart), std::string::npos);
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PinochleReplays,
    ::testing::Values(ReplayCase{PGT_TEAMAUCTION, 1, "SID_CARD_ASKREPLAYREBID", host::IDR_YES, 0},
                      ReplayCase{PGT_TEAMPINOCHLE, 1, "SID_CARD_ASKREPLAYREMELD", host::IDR_NO, 1},
                      ReplayCase{PGT_FOURHANDPINOCHLE, 1, "SID_CARD_ASKREPLAYREMELD", host::IDR_YES, 0},
                      ReplayCase{PGT_TWOHANDPINOCHLE, 1, nullptr, 0, 1},
                      ReplayCase{PGT_DOUBLEPACK, 6, nullptr, 0, 6}),
    [](const ::testing::TestParamInfo<ReplayCase>& info) {
      return "Type" + std::to_string(info.param.type) + "Trick" + std::to_string(info.param.trick);
    });

}  // namespace

namespace {

// The person's dialogs answered as the person would: the opening bid once
// (when the double pack allows a bid), then passes; the suit of a held
// marriage; the meld box's Done, then OK once every seat melded, or the
// two-hand Done; a legal card by a right click. True when a dialog or card
// was answered.
bool AnswerAsThePerson(GameDriver& driver, PinochleGame& g, PinochleTable& table, int& bids) {
  if (PinHumanBiddingDialog* d = table.GetBiddingDialog(); d && !d->IsHidden()) {
    const bool canBid = g.GetGameType() != PGT_DOUBLEPACK || HoldsAnyMarriage(*g.GetPlayer(0));
    driver.ClickFeature(d->bidButtons[bids == 0 && canBid ? 0 : 1], d->GetX() + 5, d->GetY() + 5);
    ++bids;
    return true;
  }
  if (PinTrumpDialog* d = table.GetTrumpDialog(); d && !d->IsHidden()) {
    driver.ClickFeature(d->suitButtons[MarriageSuit(g) - 1], d->GetX() + 5, d->GetY() + 5);
    return true;
  }
  if (PinMeldDialog* box = table.GetMeldBox(); box && !box->IsHidden()) {
    if (g.IsTwoHand()) driver.ClickFeature(box->twoHandDoneButton, 5, 5);
    else if (g.meldMode == 1) driver.ClickFeature(box->doneButton, 5, 5);
    else if (box->okButton->IsEnabled()) driver.ClickFeature(box->okButton, 5, 5);
    return true;
  }
  if (g.CanHumanAct() && g.currentPlayer == 0 && !g.GetPlayer(0)->cardPlayed && g.meldMode == 0)
    if (PinochleCard* card = LegalCard(g)) {
      g.HandleCardEvent(card, PinochleGame::CARD_PRESS_RIGHT, card->x + 5, card->y + 5);
      return true;
    }
  return false;
}

// The seats whose plaque carries the dealer's marker.
std::vector<int> MarkedSeats(int seats) {
  std::vector<int> marked;
  for (int seat = 0; seat < seats; ++seat) {
    Character* character = cardtable::SeatCharacter(seat);
    if (character && character->GetPlaque()->HasTag(CardRoom::TURN_MARKER_VIEW)) marked.push_back(seat);
  }
  return marked;
}

// The dealer's marker goes with the deal: in each hand of the four-handed
// game it stands on the plaque of that hand's dealer alone, the first
// hand's drawn dealer too, and the deal passes on from hand to hand.
TEST_F(PinochleRoomTest, TheDealersMarkerMovesWithTheDeal) {
  SetAllComputerMode(true);
  ASSERT_NE(Enter(PGT_FOURHANDPINOCHLE, 0, 3), nullptr);
  PinochleGame& g = Game();
  std::vector<int> dealers;
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] {
        if (g.trickNumber == 2 && static_cast<int>(dealers.size()) < g.handNumber) {
          dealers.push_back(g.dealer);
          EXPECT_EQ(MarkedSeats(4), std::vector<int>{g.dealer}) << "hand " << g.handNumber;
        }
        return dealers.size() == 3;
      },
      60000));
  SetAllComputerMode(false);
  EXPECT_EQ(dealers[1], g.GetNextSeat(dealers[0]));
  EXPECT_EQ(dealers[2], g.GetNextSeat(dealers[1]));
}

// The totals of the sides in play: one per partnership, one per seat
// otherwise.
std::vector<int> SideTotals(PinochleGame& g) {
  std::vector<int> totals;
  const int sides = g.IsPartnershipGame() ? 2 : g.GetNumberOfPlayers();
  for (int s = 0; s < sides; ++s) totals.push_back(g.GetPlayer(s)->total);
  return totals;
}

// The seed the room is entered with decides the deal: the same seed deals
// the same hands when the room is entered again, another seed others.
TEST_F(PinochleRoomTest, TheSeedDecidesTheDeal) {
  auto deal = [&](uint32_t seed) {
    if (!Enter(PGT_TEAMAUCTION, 0, seed)) return std::string("no room");
    // Every seat bids in the first round, the person too.
    if (!m_oDriver.RunUntil([&] { return Table().GetBiddingDialog() && !Table().GetBiddingDialog()->IsHidden(); },
                            4000))
      return std::string("no bid asked of the person");
    std::string hands;
    for (int s = 0; s < 4; ++s) {
      for (const PinochleCard* c : Game().GetPlayer(s)->hand->Cards()) hands += std::to_string(c->GetCode()) + " ";
      hands += "| ";
    }
    return hands;
  };
  const std::string first = deal(5);
  EXPECT_NE(deal(6), first);
  EXPECT_EQ(deal(5), first);
}

class PinochleRoomGames : public PinochleRoomTest, public ::testing::WithParamInterface<int> {
 protected:
  // One whole game with the person at South through the dialogs, to the
  // standings that name its winner: after every hand every card is back
  // out of the hands, the standings show, the marker only at the end. The
  // state's hash at each hand's standings.
  std::vector<uint64_t> PlayWholeGame(int type, uint32_t seed) {
    std::vector<uint64_t> hashes;
    if (!m_poShell) StartShell();
    m_poShell->GetUser()->GetSettings().m_bCharactersSpeak = 0;
    if (!Enter(type, 0, seed)) {
      ADD_FAILURE() << "no room";
      return hashes;
    }
    PinochleGame& g = Game();
    int bids = 0;
    for (int hand = 0; hand < 60; ++hand) {
      bids = 0;
      const bool ok = m_oDriver.RunUntil(
          [&] {
            if (m_poRoom->AreStandingsOpen()) return true;
            AnswerAsThePerson(m_oDriver, g, Table(), bids);
            return false;
          },
          40000);
      if (!ok) {
        ADD_FAILURE() << "type " << type << " hand " << hand << " stuck in state "
                      << m_poRoom->GetScript()->GetState();
        return hashes;
      }
      for (int s = 0; s < g.GetNumberOfPlayers(); ++s)
        EXPECT_EQ(g.GetPlayer(s)->hand->Count(), 0) << "type " << type << " hand " << hand << " seat " << s;
      hashes.push_back(GameDriver::StateHash());
      PinochleStandingsBase* standings = m_poRoom->GetStandings();
      if (!standings) {
        ADD_FAILURE() << "no standings after hand " << hand;
        return hashes;
      }
      const std::vector<int> totals = SideTotals(g);
      const int top = *std::max_element(totals.begin(), totals.end());
      const bool won = g.IsGameOver() && std::count(totals.begin(), totals.end(), top) == 1;
      EXPECT_EQ(standings->winnerMarker->IsHidden(), !won) << "type " << type << " hand " << hand;
      if (won) return hashes;
      m_oDriver.ClickFeature(standings->okButton, standings->GetX() + 5, standings->GetY() + 5);
      if (m_poRoom->AreStandingsOpen()) {
        ADD_FAILURE() << "OK leaves the standings open";
        return hashes;
      }
    }
    ADD_FAILURE() << "type " << type << ": no winner in 60 hands";
    return hashes;
  }
};

TEST_P(PinochleRoomGames, ThePersonPlaysWholeGamesThroughTheDialogs) {
  const int type = GetParam();
  const std::vector<uint64_t> hands = PlayWholeGame(type, 5);
  EXPECT_GT(hands.size(), 1u) << "a game lasts more than a hand";
  // The seed's game again, hand for hand, though the characters at the
  // table carry on from the first game: nothing but the seed decides it.
  EXPECT_EQ(PlayWholeGame(type, 5), hands) << "type " << type;
  // No rule was broken on the way: in a claimed hand the person's cards
  // went out legally too.
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

INSTANTIATE_TEST_SUITE_P(Types, PinochleRoomGames, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
namespace {

// The two-hand game: after a trick the person won, the meld box asks for
// the meld; clicks on the king and queen of a suit raise them (a second
// click lowers one again), Done melds them, the box goes and the person's
// balloon gives the meld beside the score.
TEST_F(PinochleRoomTest, ThePersonMeldsTheTwoHandGameByClickingCards) {
  PinochleCard* king = nullptr;
  PinochleCard* queen = nullptr;
  PinMeldDialog* box = nullptr;
  // Hands are played (the person's first legal card each time, nothing
  // melded) until the person wins a trick holding a marriage never melded.
  auto reachMarriage = [&](uint32_t seed) {
    if (!Enter(PGT_TWOHANDPINOCHLE, 0, seed)) return false;
    PinochleGame& g = Game();
    PinochlePlayer* me = g.GetPlayer(0);
    auto marriage = [&] {
      for (int suit = CLUBS; suit <= SPADES; ++suit) {
        king = me->hand->FindUnmeldedCard(KING, suit);
        queen = me->hand->FindUnmeldedCard(QUEEN, suit);
        if (king && queen) return true;
      }
      return false;
    };
    bool found = false;
    m_oDriver.RunUntil(
        [&] {
          if (m_poRoom->AreStandingsOpen()) return true;
          box = Table().GetMeldBox();
          if (box && !box->IsHidden() && g.meldMode == 1) {
            if ((found = marriage())) return true;
            m_oDriver.ClickFeature(box->twoHandDoneButton, 5, 5);
            return false;
          }
          if (g.CanHumanAct() && g.currentPlayer == 0 && !me->cardPlayed && g.meldMode == 0)
            if (PinochleCard* card = LegalCard(g))
              g.HandleCardEvent(card, PinochleGame::CARD_PRESS_RIGHT, card->x + 5, card->y + 5);
          return false;
        },
        20000);
    return found;
  };
  bool found = false;
  for (uint32_t seed = 1; seed <= 12 && !found; ++seed) found = reachMarriage(seed);
  ASSERT_TRUE(found) << "the person never won a trick holding a marriage";
  PinochleGame& g = Game();
  PinochlePlayer* me = g.GetPlayer(0);
  ASSERT_TRUE(g.CanHumanAct()) << "the person may touch the cards while the box asks for the meld";
  const std::string before = m_poRoom->GetHooks()->balloons[0];
  auto click = [&](PinochleCard* card) {
    PinochleCardDisplay* picture = Table().FindCardDisplay(card);
    ASSERT_NE(picture, nullptr);
    m_oDriver.ClickAt(picture->GetX() + 6, picture->GetY() + 30);
  };
  // A chosen card's picture stands raised out of the fan, as the box's
  // words say; lowered again it lies in the fan.
  auto raisedBy = [&](PinochleCard* card) {
    Frames(1);
    PinochleCardDisplay* picture = Table().FindCardDisplay(card);
    return picture ? card->y - picture->GetY() : -1;
  };
  click(king);
  EXPECT_TRUE(king->highlighted);
  EXPECT_EQ(raisedBy(king), 13);
  click(queen);
  EXPECT_TRUE(queen->highlighted);
  click(queen);
  EXPECT_FALSE(queen->highlighted) << "a second click lowers it";
  EXPECT_EQ(raisedBy(queen), 0);
  click(queen);
  EXPECT_EQ(raisedBy(queen), 13);
  ASSERT_TRUE(king->highlighted && queen->highlighted);
  const int points = king->suit == g.trumpSuit ? 40 : 20;
  m_oDriver.ClickFeature(box->twoHandDoneButton, 5, 5);
  EXPECT_TRUE(box->IsHidden());
  EXPECT_EQ(me->meldPoints, points);
  EXPECT_NE(king->meldId, 0);
  EXPECT_NE(queen->meldId, 0);
  const std::string after = m_poRoom->GetHooks()->balloons[0];
  EXPECT_NE(after, before);
  EXPECT_NE(after.find(std::to_string(points)), std::string::npos) << after;
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

// The getting-started page opens with the table when the player keeps it
// showing, and not when the player turned it off.
TEST_F(PinochleRoomTest, TheGettingStartedPageOpensWithTheTable) {
  for (const bool shown : {true, false}) {
    if (!m_poShell) StartShell();
    m_poShell->GetUser()->GetSettings().m_aShowGettingStarted[PINOCHLE_GAME_INDEX] = shown ? 1 : 0;
    m_oDriver.EnterGame(PINOCHLE_GAME_INDEX, 7);
    ASSERT_NE(roomPinochle, nullptr);
    EXPECT_EQ(g_poGettingStartedDialog != nullptr && g_poGettingStartedDialog->IsShown(), shown) << shown;
    roomPinochle->CloseGettingStartedDialog();
  }
}

// The table keeps its parts apart: the score board's frame inside the
// window, each comment button beside its own plaque, and each balloon clear
// of every card and of every figure's face.
TEST_F(PinochleRoomTest, TheTableKeepsItsPartsApart) {
  for (const int type : {PGT_TEAMAUCTION, PGT_TWOHANDPINOCHLE}) {
    SCOPED_TRACE(type);
    ASSERT_NE(Enter(type, 0), nullptr);
    PinochleGame& g = Game();
    ASSERT_TRUE(m_oDriver.RunUntil([&] { return g.trickNumber == 1 && !g.IsDealInProgress(); }, 3000));
    g.ShowScores();
    if (type == PGT_TEAMAUCTION) {
      EXPECT_GE(Table().GetScoreBoard()->GetX(), 0);
      EXPECT_GE(Table().GetScoreBoard()->GetY(), 0);
    }
    CheckPartsApart(g, type == PGT_TEAMAUCTION ? "Bid 350" : "Score: 1000, meld 250");
    if (type != PGT_TWOHANDPINOCHLE) continue;
    // North's melds laid out in their columns beside its plaque: two
    // groups of two, then three groups.
    PinochlePlayer* north = g.GetPlayer(1);
    for (const int groups : {2, 3}) {
      SCOPED_TRACE(groups);
      for (int i = 0; i < north->hand->Count(); ++i)
        north->hand->At(i)->meldId = static_cast<int16_t>(i < 2 * groups ? i / 2 + 1 : 0);
      north->hand->meldGroupCount = static_cast<uint8_t>(groups);
      north->hand->LayoutTwoHand();
      CheckPartsApart(g, "Score: 1000, meld 250");
    }
  }
}

// With each seat's balloon saying the text: the comment buttons stay on
// their plaques, and no balloon leaves the window or covers a card or a
// face.
void PinochleRoomTest::CheckPartsApart(PinochleGame& g, const char* said) {
  for (int s = 0; s < g.GetNumberOfPlayers(); ++s) g.GetPlayer(s)->SetBalloon(said);
  Frames(2);
  for (int s = 0; s < g.GetNumberOfPlayers(); ++s) {
    Player* player = m_poShell->GetPlayer(s);
    Character* figure = player->GetCharacter();
    Plaque* plaque = figure->GetPlaque();
    for (int kind = 0; kind < 2; ++kind) {
      CommentButton* button = figure->GetCommentButton(kind);
      if (!button || !button->IsShown()) continue;
      EXPECT_LT(std::abs(button->GetX() - plaque->GetX()), plaque->GetWidth()) << "seat " << s << " button " << kind;
      EXPECT_LT(std::abs(button->GetY() - plaque->GetY()), plaque->GetHeight()) << "seat " << s << " button " << kind;
    }
    kivRect* balloon = player->GetBalloonRect();
    ASSERT_TRUE(balloon && balloon->IsShown()) << s;
    const IntRect b = balloon->GetRect();
    EXPECT_GE(b.left, 0);
    EXPECT_GE(b.top, 0);
    EXPECT_LE(b.right, 800);
    auto overlaps = [&](const IntRect& r) {
      return b.left < r.right && r.left < b.right && b.top < r.bottom && r.top < b.bottom;
    };
    for (int i = 0; i < g.deck->Size(); ++i) {
      PinochleCardDisplay* card = Table().GetCardDisplay(i);
      if (card->IsShown()) {
        EXPECT_FALSE(overlaps(card->GetRect())) << "seat " << s << "'s balloon covers card " << i;
      }
    }
    for (int o = 0; o < g.GetNumberOfPlayers(); ++o) {
      Character* other = m_poShell->GetCharacter(o);
      if (other && other->IsShown() && other->GetHead()) {
        EXPECT_FALSE(overlaps(other->GetHead()->GetRect())) << s << " over " << o << "'s face";
      }
    }
  }
}

}  // namespace
