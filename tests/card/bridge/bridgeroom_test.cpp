// The bridge table in the real card-games shell with the program's own data:
// the fans of the four hands, the deal, cards clicked and dragged by the
// person, the dummy, the sweep, the descriptor, the settings page and saved
// games.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Card/bridge/bridgeaiplayer.h"
#include "Card/bridge/bridgestate.h"
#include "Card/bridge/room/bridgedialogs.h"
#include "Card/bridge/room/bridgedisplay.h"
#include "Card/bridge/room/bridgegame.h"
#include "Card/bridge/room/bridgeroom.h"
#include "Card/bridge/room/bridgeroominterface.h"
#include "Card/bridge/room/bridgeshellhooks.h"
#include "Card/cardshell.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/recordstream.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/plaque.h"
#include "shell/player.h"
#include "shell/settingsdialog.h"
#include "shell/tutorial.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "tests/card/bridge/bridgeroomtesting.h"
#include "tests/card/gettingstartedtesting.h"
#include "tools/common/eventtesting.h"

namespace {

using namespace shelltest;

class BridgeTableTest : public bridgeroomtest::BridgeRoomWorld {
 protected:
  std::string Bytes() {
    RecordStream out;
    Hand().Sync(out);
    return out.Bytes();
  }
  int Held(int seat) { return CountCardsOfSuit(Hand().seats[seat].hand, BRIDGE_HAND_SIZE, 0); }

  // In and through the deal until the table waits.
  bool Dealt() {
    return m_oDriver.RunUntil([this] { return !bridgeRoom->IsScriptBusy() && Held(3) + Held(1) == 26; }, 600);
  }
  // The auction ends with the dealer's one bid and three passes; the
  // declarer's left leads.
  void BidAndPass(int denomination) {
    int seat = bridgeState->GetCurrentBidder();
    bridgeState->MakeCall(seat, BridgeBid(1, denomination));
    for (int i = 0; i < 3; ++i) bridgeState->MakeCall(bridgeState->GetCurrentBidder(), BRIDGE_CALL_PASS);
    ASSERT_TRUE(bridgeState->IsAuctionOver());
  }
  void RightClick(BridgeCardDisplay* card) {
    const int x = card->GetX() + 6, y = card->GetY() + 40;
    SendAtWindowPoint(KIVshell, EVT_MOUSE_MOVE, x, y);
    SendAtWindowPoint(KIVshell, EVT_MOUSE_DOWN, x, y, MOD_RIGHT_BUTTON);
    SendAtWindowPoint(KIVshell, EVT_MOUSE_UP, x, y, MOD_RIGHT_BUTTON);
  }
  // Drags a card by the mouse so that its corner lands at (x, y).
  void Drag(BridgeCardDisplay* card, int x, int y) {
    const int grabX = card->GetX() + 6, grabY = card->GetY() + 40;
    m_oDriver.SendAt(EVT_MOUSE_MOVE, grabX, grabY);
    m_oDriver.SendAt(EVT_MOUSE_DOWN, grabX, grabY);
    m_oDriver.SendAt(EVT_MOUSE_MOVE, x + 6, y + 40);
    m_oDriver.SendAt(EVT_MOUSE_UP, x + 6, y + 40);
  }
  BridgeCardDisplay* Shown(int seat, CardCode card) { return bridgeDisplay->GetPlayer(seat)->FindHandCard(card); }
  // A card of South's that may, or may not, be played now.
  CardCode SouthCard(bool legal) {
    for (CardCode card : Hand().seats[SOUTH].hand) {
      int error = 0;
      if (card != EMPTY_CARD && bridgeState->ValidPlay(SOUTH, card, error) == legal) return card;
    }
    return EMPTY_CARD;
  }
  // Deals until South is on lead after a bid by the seat on its right. A new
  // game's dealer is drawn at random, East one game in four: forty games
  // miss East only once in some 100,000 seeds.
  bool SouthOnLead() {
    for (int attempt = 0; attempt < 40; ++attempt) {
      if (!Dealt()) return false;
      if (BridgeState::GetNextSeat(Hand().dealer) == SOUTH) {
        // East deals: East bids, South leads against East.
        BidAndPass(BRIDGE_DENOMINATION_NOTRUMP);
        return bridgeState->GetCurrentPlayer() == SOUTH;
      }
      bridgeRoom->NewGame(true);
    }
    return false;
  }

};

TEST(BridgeDisplayLayout, TheFansOfTheFourSeats) {
  struct Case {
    int seat, n, handSize;
    bool faceUp, facingTable;
    int x, y;
  };
  const Case cases[] = {
      {SOUTH, 0, 13, true, false, 242, 395}, {SOUTH, 12, 13, true, false, 482, 395},
      {SOUTH, 0, 7, true, false, 302, 395},  {WEST, 0, 13, false, true, 45, 234},
      {WEST, 12, 13, false, true, 45, 330},  {NORTH, 0, 13, true, true, 312, 3},
      {NORTH, 0, 5, true, true, 312, 3},     {NORTH, 12, 13, false, true, 312, 3},
      {EAST, 0, 13, false, true, 643, 330},  {EAST, 0, 13, true, true, 643, 156},
  };
  for (const Case& c : cases) {
    const kivPoint at = BridgeDisplay::GetHandCardPosition(c.seat, c.n, c.handSize, c.faceUp, c.facingTable);
    EXPECT_EQ(at.x, c.x) << c.seat << " " << c.n << " of " << c.handSize;
    EXPECT_EQ(at.y, c.y) << c.seat << " " << c.n << " of " << c.handSize;
  }
  // A side dummy lies 70 pixels nearer the middle; East's 75, clear of
  // East's plaque.
  EXPECT_EQ(BridgeDisplay::GetDummyCardPosition(EAST, 0, 13, true).x, 643 - 75);
  EXPECT_EQ(BridgeDisplay::GetDummyCardPosition(WEST, 0, 13, true).x, 45 + 70);
  EXPECT_EQ(BridgeDisplay::GetDummyCardPosition(NORTH, 0, 13, true).x, 312);
  EXPECT_EQ(BridgeDisplay::GetHandCardLayer(WEST, 3, 13, false, true), 9);
  EXPECT_EQ(BridgeDisplay::GetHandCardLayer(SOUTH, 3, 13, true, false), 3);
  EXPECT_EQ(BridgeDisplay::GetPlayedCardPosition(EAST).x, 409);
}

TEST_F(BridgeTableTest, TheDealGoesRoundFromTheDealersLeftAndNothingFliesAtSpeedZero) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(bridgeRoom->IsScriptBusy());
  const int dealer = Hand().dealer;
  // A second's pause (and the shuffle sound) before the first card.
  Frames(50);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(Held(seat), 0);
  std::vector<int> order;
  int counts[4] = {};
  bool flew = false;
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] {
        // At speed 0 the flying card never shows.
        if (auto* deal = dynamic_cast<BridgeDealScript*>(bridgeRoom->GetScript()->GetChild()))
          flew = flew || deal->GetFlyingCard()->IsShown();
        for (int seat = 0; seat < 4; ++seat) {
          const int held = Held(seat);
          if (held != counts[seat]) {
            if (held == counts[seat] + 1) order.push_back(seat);
            counts[seat] = held;
          }
        }
        return !bridgeRoom->IsScriptBusy();
      },
      400));
  EXPECT_FALSE(flew);
  ASSERT_EQ(order.size(), 52u);
  EXPECT_EQ(order.front(), BridgeState::GetNextSeat(dealer));
  EXPECT_EQ(order.back(), dealer);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(Held(seat), 13);

  // South's thirteen faces along the bottom, West's backs down the left.
  BridgePlayerDisplay* south = bridgeDisplay->GetPlayer(SOUTH);
  for (int k = 0; k < 13; ++k) {
    BridgeCardDisplay* card = south->GetHandCard(k);
    ASSERT_TRUE(card->IsShown()) << k;
    EXPECT_FALSE(card->IsFaceDown());
    EXPECT_EQ(card->GetX(), 242 + 20 * k);
    EXPECT_EQ(card->GetY(), 395);
  }
  BridgeCardDisplay* west = bridgeDisplay->GetPlayer(WEST)->GetHandCard(0);
  EXPECT_TRUE(west->IsFaceDown());
  EXPECT_EQ(west->GetX(), 45);
  EXPECT_EQ(west->GetY(), 234);
  // Each plaque carries its direction badge; the dealer has the marker.
  for (int seat = 0; seat < 4; ++seat) {
    Character* character = m_poShell->GetCharacter(seat);
    ASSERT_NE(character, nullptr);
    ASSERT_NE(character->GetPlaque(), nullptr);
    EXPECT_TRUE(character->GetPlaque()->HasTag(BRIDGE_BADGE_VIEW)) << seat;
  }
  // Nothing to review before two tricks.
  EXPECT_FALSE(bridgeDisplay->GetLastTrickButton()->IsShown());
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

TEST_F(BridgeTableTest, CardsTakeOnlyTheRightInputAndTheDummyTurnsUpAfterTheLead) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(SouthOnLead());
  bridgeDisplay->Refresh();
  // No card of another seat plays, and none while an animation runs.
  EXPECT_FALSE(bridgeDisplay->GetPlayer(WEST)->GetHandCard(0)->CanPlay());
  BridgeCardDisplay* first = bridgeDisplay->GetPlayer(SOUTH)->GetHandCard(0);
  EXPECT_TRUE(first->CanPlay());
  bridgeRoom->RunTurnScript(new BridgeSweepCardsScript(SOUTH));
  EXPECT_FALSE(first->CanPlay());
  bridgeDisplay->StopAnimations();
  EXPECT_TRUE(first->CanPlay());

  // The drop zone: wholly inside or not at all.
  const int w = first->GetWidth(), h = first->GetHeight();
  ASSERT_GT(w, 0);
  EXPECT_TRUE(first->IsInsideDropZone(175, 125));
  EXPECT_TRUE(first->IsInsideDropZone(625 - w, 445 - h));
  EXPECT_FALSE(first->IsInsideDropZone(174, 200));
  EXPECT_FALSE(first->IsInsideDropZone(300, 446 - h));

  // A drag that leaves a corner outside the zone comes back without a word.
  const size_t boxes = host::Headless().ShownBoxes().size();
  const int x0 = first->GetX(), y0 = first->GetY();
  Drag(first, 170, 200);
  EXPECT_EQ(first->GetX(), x0);
  EXPECT_EQ(first->GetY(), y0);
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes);
  EXPECT_FALSE(bridgeRoom->IsScriptBusy());

  // The opening lead by a right click. East declares, so West is the dummy:
  // its hand stays hidden until the pause after the lead.
  const int dummy = BridgeState::GetPartner(Hand().declarer);
  ASSERT_EQ(dummy, WEST);
  const CardCode lead = SouthCard(true);
  RightClick(Shown(SOUTH, lead));
  ASSERT_TRUE(bridgeRoom->IsScriptBusy());
  Frames(2);
  EXPECT_EQ(Hand().seats[SOUTH].played, lead);
  EXPECT_FALSE(Hand().playStarted);
  EXPECT_TRUE(bridgeDisplay->GetPlayer(WEST)->GetHandCard(0)->IsFaceDown());
  const int wait = m_poShell->GetGameSpeed(3);
  Frames(wait - 4);
  EXPECT_FALSE(Hand().playStarted);
  Frames(6);
  EXPECT_TRUE(Hand().playStarted);
  // West's dummy: face up, 70 pixels nearer the middle, and its plaque says so.
  BridgeCardDisplay* dummyCard = bridgeDisplay->GetPlayer(WEST)->GetHandCard(0);
  EXPECT_FALSE(dummyCard->IsFaceDown());
  EXPECT_EQ(dummyCard->GetX(), 45 + 70);
  Plaque* plaque = m_poShell->GetCharacter(WEST)->GetPlaque();
  ASSERT_NE(plaque, nullptr);
  ASSERT_NE(plaque->GetScoreText(), nullptr);
  EXPECT_STREQ(plaque->GetScoreText()->GetText(), GetString("SID_BRIDGE_DUMMY"));
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

TEST_F(BridgeTableTest, AWrongSuitDroppedOnTheTableSaysSoAndComesBack) {
  ASSERT_NE(Enter(), nullptr);
  // Find a deal where South must follow and holds a card of another suit.
  for (int attempt = 0; attempt < 12; ++attempt) {
    ASSERT_TRUE(Dealt());
    if (BridgeState::GetNextSeat(Hand().dealer) == WEST) {
      // South deals and bids; West leads against South, North is the dummy.
      BidAndPass(BRIDGE_DENOMINATION_NOTRUMP);
      // West leads (the computer is not asked yet): its first card.
      const CardCode led = Hand().seats[WEST].hand[0];
      bridgeState->PlayCard(WEST, led);
      bridgeState->ExposeDummy();
      // North, the dummy, is played by the person (never dummy).
      const CardCode north = [&] {
        for (CardCode c : Hand().seats[NORTH].hand) {
          int e = 0;
          if (c != EMPTY_CARD && bridgeState->ValidPlay(NORTH, c, e)) return c;
        }
        return EMPTY_CARD;
      }();
      bridgeState->PlayCard(NORTH, north);
      const CardCode east = Hand().seats[EAST].hand[0];
      int e = 0;
      if (!bridgeState->ValidPlay(EAST, east, e)) {
        bridgeRoom->NewGame(true);
        continue;
      }
      bridgeState->PlayCard(EAST, east);
      if (SouthCard(false) == EMPTY_CARD) {
        bridgeRoom->NewGame(true);
        continue;
      }
      bridgeDisplay->Refresh();
      BridgeCardDisplay* wrong = Shown(SOUTH, SouthCard(false));
      ASSERT_NE(wrong, nullptr);
      const int x0 = wrong->GetX(), y0 = wrong->GetY();
      const size_t boxes = host::Headless().ShownBoxes().size();
      Drag(wrong, 330, 230);
      ASSERT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
      EXPECT_EQ(wrong->GetX(), x0);
      EXPECT_EQ(wrong->GetY(), y0);
      EXPECT_EQ(Hand().seats[SOUTH].played, EMPTY_CARD);
      // A right card dropped inside plays; the trick is then swept to its
      // winner, going on when the winner's partner's card arrives.
      Drag(Shown(SOUTH, SouthCard(true)), 330, 230);
      ASSERT_TRUE(m_oDriver.RunUntil([] { return !bridgeRoom->IsScriptBusy(); }, 100));
      ASSERT_TRUE(bridgeState->IsTrickComplete());
      const int winner = bridgeGame->EndTrick();
      Hand().trickSwept = 1;
      m_poShell->GetUser()->GetSettings().m_nGameSpeed = 3;
      bridgeRoom->RunTurnScript(new BridgeSweepCardsScript(winner));
      ASSERT_TRUE(m_oDriver.RunUntil(
          [] { return !bridgeRoom->IsScriptBusy(); }, 400));
      BridgeCardDisplay* partnerCard = bridgeDisplay->GetPlayer(BridgeState::GetPartner(winner))->GetPlayedCard();
      Character* character = m_poShell->GetCharacter(winner);
      EXPECT_EQ(partnerCard->GetX(), character->GetX());
      EXPECT_EQ(partnerCard->GetY(), character->GetY());
      EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
      return;
    }
    bridgeRoom->NewGame(true);
  }
  FAIL() << "no deal with South to follow";
}

TEST_F(BridgeTableTest, SaveAndRestoreAndDamagedSavesChangeNothing) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(Dealt());
  std::vector<uint8_t> saved(static_cast<size_t>(bridgeRoom->GetSaveStateSize()));
  ASSERT_EQ(saved.size(), 3536u);
  bridgeRoom->SaveState(saved.data());
  ASSERT_TRUE(BridgeRoom::IsSavedStateSound(saved.data(), saved.size()));
  const std::string before = Bytes();
  bridgeState->MakeCall(bridgeState->GetCurrentBidder(), BRIDGE_CALL_PASS);
  ASSERT_FALSE(before == Bytes());
  bridgeRoom->RestoreState(saved.data());
  EXPECT_TRUE(before == Bytes());

  // Truncated, bit-flipped and out-of-range blobs: refused, with a message
  // when restored directly, and the table stays as it was.
  EXPECT_FALSE(BridgeRoom::IsSavedStateSound(saved.data(), saved.size() - 1));
  struct Damage {
    size_t offset;
    uint8_t value;
  };
  const Damage damages[] = {{12, 99},         // the trick number
                            {16, 7},          // the dealer
                            {1768 + 12, 99},  // the snapshot's trick number
                            {static_cast<size_t>(1768 - 2), 0x7F}};  // a card code of the last hand
  bridgeState->MakeCall(bridgeState->GetCurrentBidder(), BRIDGE_CALL_PASS);
  const std::string now = Bytes();
  for (const Damage& d : damages) {
    std::vector<uint8_t> bad = saved;
    bad[d.offset] = d.value;
    EXPECT_FALSE(BridgeRoom::IsSavedStateSound(bad.data(), bad.size())) << d.offset;
    const size_t boxes = host::Headless().ShownBoxes().size();
    bridgeRoom->RestoreState(bad.data());
    EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1) << d.offset;
    EXPECT_TRUE(now == Bytes()) << d.offset;
  }
}

TEST_F(BridgeTableTest, TheSettingsPageAndWhatRestarts) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(Dealt());
  bridgeRoom->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  SettingsDialog* dialog = g_poSettingsDialog;
  ASSERT_NE(dialog, nullptr);
  // The defaults: rubber bridge, descending, intermediate, never dummy.
  EXPECT_EQ(dialog->GetRadioSelection(1), 0);
  EXPECT_EQ(dialog->GetRadioSelection(2), 1);
  EXPECT_EQ(dialog->GetRadioSelection(3), 1);
  EXPECT_EQ(dialog->GetRadioSelection(4), 0);
  EXPECT_FALSE(dialog->IsChecked(6));
  const int id = SettingsDialog::FIRST_GAME_ID;
  // Skill and sorting never restart.
  dialog->SetRadioSelection(3, 2);
  dialog->SetRadioSelection(2, 0);
  EXPECT_FALSE(bridgeRoom->SettingsNeedRestart(dialog, id));
  // Can be dummy before the first dummy is down: no restart; double dummy
  // and the game type always.
  dialog->SetRadioSelection(4, 1);
  EXPECT_FALSE(bridgeRoom->SettingsNeedRestart(dialog, id));
  Hand().playStarted = 1;
  EXPECT_TRUE(bridgeRoom->SettingsNeedRestart(dialog, id));
  EXPECT_TRUE(bridgeRoom->OptionRestartsGame(4));
  Hand().playStarted = 0;
  EXPECT_FALSE(bridgeRoom->OptionRestartsGame(4));
  dialog->SetRadioSelection(4, 2);
  EXPECT_TRUE(bridgeRoom->SettingsNeedRestart(dialog, id));
  dialog->SetRadioSelection(4, 0);
  dialog->SetRadioSelection(1, 1);
  EXPECT_TRUE(bridgeRoom->SettingsNeedRestart(dialog, id));
  EXPECT_TRUE(bridgeRoom->OptionRestartsGame(0));
  EXPECT_FALSE(bridgeRoom->OptionRestartsGame(7));
  dialog->SetRadioSelection(4, 1);
  dialog->SetChecked(6);
  bridgeRoom->ApplySettingsPage(dialog, id);
  EXPECT_EQ(bridgeState->GetSkillLevel(), 3);
  EXPECT_TRUE(bridgeState->IsSortAscending());
  EXPECT_EQ(bridgeState->GetGameType(), 1);
  EXPECT_EQ(bridgeState->GetDummyOption(), 1);
  EXPECT_TRUE(bridgeState->IsFinishEarlyOn());
  bridgeRoom->CloseSettingsDialog();
  Frames(1);
}

TEST_F(BridgeTableTest, TheStatisticsPageAndTheRewards) {
  Player* user = m_poShell->GetUser();
  std::snprintf(user->GetSettings().m_szName, GameSettings::NAME_SIZE, "%s", "Mara");
  uint8_t* block = GameSettingsBlockBytes(user->GetGameSettings(BRIDGE_GAME_NUMBER));
  BridgeSettings settings;
  ASSERT_TRUE(settings.Load(block));
  settings.rubbersPlayed = 4;
  settings.rubbersWon = 3;
  settings.netPoints = -120;
  settings.skillLevel = 3;
  settings.Store(block);
  ASSERT_TRUE(user->Save());
  ASSERT_NE(Enter(), nullptr);
  bridgeRoom->OpenStatisticsDialog();
  StatisticsDialog* dialog = g_poStatisticsDialog;
  ASSERT_NE(dialog, nullptr);
  auto text = [dialog](int id) -> std::string {
    kivText* t = dialog->GetText(id);
    return t ? t->GetText() : "(none)";
  };
  EXPECT_EQ(text(1), "Rubbers played:");
  EXPECT_EQ(text(2), "4");
  EXPECT_EQ(text(4), "3 (75.00%)");
  EXPECT_EQ(text(6), "-120");
  dialog->ClearStatisticsDisplay(BRIDGE_GAME_NUMBER);
  EXPECT_EQ(text(2), "0");
  EXPECT_EQ(text(4), "0");
  EXPECT_EQ(text(6), "0");
  EXPECT_EQ(BridgeRubbersWonText(0, 0), "0");

  // Trigger 11, the grand slam: 875 at expert, 525 at beginner; none under
  // double dummy; a skill level out of range is taken as the nearest.
  BridgeRoomInterface* bridge = static_cast<BridgeRoomInterface*>(m_poShell->GetRoomInterface(BRIDGE_GAME_NUMBER));
  EXPECT_EQ(bridge->GetRewardValue(11), 875);
  EXPECT_EQ(GetBridgeRewardValue(11, 1), 525);
  EXPECT_EQ(GetBridgeRewardValue(11, 9), 875);
  EXPECT_EQ(GetBridgeRewardValue(15, 1), 500);
  EXPECT_EQ(GetBridgeRewardValue(16, 2), 0);
  EXPECT_TRUE(bridge->AllowsRewards());
  settings.Load(block);
  settings.dummyOption = 2;
  settings.Store(block);
  EXPECT_FALSE(bridge->AllowsRewards());
}

TEST_F(BridgeTableTest, TheDescriptorAnswers) {
  BridgeRoomInterface bridge;
  EXPECT_EQ(bridge.GetGameId(), 3111000);
  EXPECT_STREQ(bridge.GetShortName(), "bridge");
  EXPECT_STREQ(bridge.GetName(), "Bridge");
  PlayerCounts counts;
  counts.current = 2;
  bridge.GetPlayerCounts(counts, 0);
  EXPECT_EQ(counts.current, 2);
  EXPECT_EQ(counts.maxHumans, 1);
  EXPECT_EQ(counts.minComputers, 3);
  EXPECT_EQ(bridge.GetSizeOfGameSettings(), BridgeSettings::SIZE);
  EXPECT_EQ(bridge.GetNumRewardTriggers(), 15);
  RewardTrigger row;
  for (int id = 1; id <= 15; ++id) EXPECT_TRUE(bridge.GetRewardTrigger(id, row)) << id;
  EXPECT_FALSE(bridge.GetRewardTrigger(16, row));
  EXPECT_FALSE(bridge.HandleMenuCommand(BRIDGE_GAME_ID, 100034));
  ASSERT_NE(bridge.GetMenuBarItem(BRIDGE_MENU_ID), nullptr);
  EXPECT_EQ(bridge.GetMenuBarItem(100037), nullptr);
  // The defaults of a new block: intermediate, rubber bridge, never dummy.
  GameSettingsBlock* block = m_poShell->GetUser()->GetGameSettings(BRIDGE_GAME_NUMBER);
  bridge.SetDefaultOptions(block);
  BridgeSettings settings;
  ASSERT_TRUE(settings.Load(GameSettingsBlockBytes(block)));
  EXPECT_EQ(settings.skillLevel, 2);
  EXPECT_EQ(settings.gameType, 0);
  EXPECT_EQ(settings.dummyOption, 0);
}

TEST_F(BridgeTableTest, TheGettingStartedColumnHoldsTwoTips) {
  gettingstartedtest::ExpectTips(Enter(), {"SID_BRIDGE_GETTINGSTARTED1_WIN", "SID_BRIDGE_GETTINGSTARTED2_WIN"});
}

TEST_F(BridgeTableTest, TheGettingStartedTutorialButtonOpensTheLesson) {
  gettingstartedtest::ExpectTutorialButtonOpensLesson(Enter());
  EXPECT_EQ(bridgeRoom->GetTutorial()->GetTopicCount(), 5);
  EXPECT_EQ(bridgeRoom->GetTutorialCharacter(), m_poShell->GetCharacter(NORTH));
}

}  // namespace
