// The Skat room in the real card-games shell with the program's own data:
// whole games between computer seats through the room script and the
// animations, the saved game, the options page's restart rules and the
// rewards' amounts.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Card/cardshell.h"
#include "Card/skat/room/skatroom.h"
#include "Card/skat/room/skatroominterface.h"
#include "Card/skat/room/skatshellhooks.h"
#include "Card/skat/skatstate.h"
#include "host/host.h"
#include "shell/allcomputermode.h"
#include "shell/gamesaver.h"
#include "shell/gamesettings.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivtext.h"
#include "shell/player.h"
#include "shell/settingsdialog.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"
#include "tests/shell/shelltesting.h"
#include "tests/support/gamedriver.h"
#include "tests/card/skat/skatroomworld.h"

namespace {

using namespace shelltest;

class SkatRoomTest : public SkatRoomWorld {};

// A six-hand game between three computers, deal to game over, and the next
// game's first deal; the scores are the hands' results added up.
TEST_F(SkatRoomTest, ComputersPlayAGameToTheEndAndTheNext) {
  SetAllComputerMode(true);
  SkatSettings settings;
  settings.ramschVersion = SKATR_RAMSCH;
  ASSERT_NE(Enter(settings), nullptr);
  const int game = State().GetGameCount();
  int sums[SKAT_NUM_PLAYERS] = {}, hands = 0, counted = -1;
  const bool ended = m_oDriver.RunUntil(
      [&] {
        // The skat's flight after the last trick keeps a hand at its scoring
        // for several frames: each hand is counted once.
        if (State().GetGameStage() == SKAT_GS_SCORING && m_poRoom->GetGame()->IsHandEnded() &&
            !m_poRoom->IsBusy() && counted != State().GetHandNumber()) {
          counted = State().GetHandNumber();
          int values[SKAT_NUM_PLAYERS];
          State().ScoreHand(false, values);
          for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) sums[p] += values[p];
          ++hands;
        }
        return State().GetGameStage() == SKAT_GS_GAME_OVER;
      },
      40000);
  ASSERT_TRUE(ended);
  EXPECT_EQ(hands, 6);
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) EXPECT_EQ(State().GetScore(p), sums[p]) << p;
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return State().GetGameCount() == game + 1 &&
                                              State().GetGameStage() == SKAT_GS_AUCTION_FM; },
                                 2000));
  EXPECT_EQ(DebugText().find("Assert:"), std::string::npos) << DebugText();
}

// At a game speed where the deal, the cards and the taken tricks fly, two
// whole hands between computers: the first card of every trick after the
// first is its predecessor's winner's, played with the busy flag off, and
// each hand ends with its ten tricks taken, holding with the skat all 120
// card points.
TEST_F(SkatRoomTest, AtASpeedWithFlightsEveryTrickIsTakenAndItsWinnerLeadsTheNext) {
  SetAllComputerMode(true);
  SkatSettings settings;
  settings.finishEarly = 0;  // every trick is played out
  ASSERT_NE(Enter(settings, 11, 5), nullptr);
  int hands = 0, counted = -1, leads = 0, dealFrames = 0;  // leads: of the hand under way
  int ledTrick = 0;  // the last trick whose first card was looked at
  std::vector<std::string> faults;
  const bool ended = m_oDriver.RunUntil(
      [&] {
        SkatState& s = State();
        if (s.GetGameStage() == SKAT_GS_DEAL_CARDS) {
          ++dealFrames;
          leads = 0;
          ledTrick = 0;
        }
        const int trick = s.GetTrickNumber();
        if (s.GetGameStage() == SKAT_GS_PLAYING && trick >= 2 && trick <= SKAT_HAND_SIZE && trick != ledTrick) {
          int first = -1, played = 0;
          for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
            if (s.GetCardPlayed(p, 0) != EMPTY_CARD) first = p, ++played;
          if (played == 1) {
            ledTrick = trick;
            ++leads;
            if (first != s.GetTrickWinner(trick - 1))
              faults.push_back("trick " + std::to_string(trick) + " led by seat " + std::to_string(first));
            if (m_poRoom->GetGame()->IsBusy()) faults.push_back("busy at trick " + std::to_string(trick));
          }
        }
        if (s.GetGameStage() == SKAT_GS_SCORING && trick == SKAT_HAND_SIZE + 1 && counted != s.GetHandNumber()) {
          counted = s.GetHandNumber();
          if (leads != SKAT_HAND_SIZE - 1) faults.push_back(std::to_string(leads) + " tricks led after the first");
          int points = s.GetSkatPoints();
          for (int t = 1; t <= SKAT_HAND_SIZE; ++t) {
            points += s.GetTrickPoints(t);
            if (s.GetTrickWinner(t) < 0 || s.GetTrickWinner(t) >= SKAT_NUM_PLAYERS)
              faults.push_back("trick " + std::to_string(t) + " has no winner");
          }
          if (points != 120) faults.push_back("the hand's tricks and skat hold " + std::to_string(points));
          ++hands;
        }
        return hands == 2;
      },
      40000);
  ASSERT_TRUE(ended) << "stalled at stage " << State().GetGameStage() << ", trick " << State().GetTrickNumber()
                     << (m_poRoom->GetGame()->IsBusy() ? ", busy" : "");
  EXPECT_EQ(faults, std::vector<std::string>{});
  // The deal flew: each of its cards took frames of its own.
  EXPECT_GT(dealFrames, 2 * SKAT_NUM_CARDS);
  EXPECT_EQ(DebugText().find("Assert:"), std::string::npos) << DebugText();
}

TEST_F(SkatRoomTest, AMidHandSaveRestoresTheStepAndADamagedOneChangesNothing) {
  SetAllComputerMode(true);
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] { return State().GetGameStage() == SKAT_GS_PLAYING && State().GetTrickNumber() == 4; }, 20000));
  ASSERT_EQ(m_poRoom->GetSaveStateSize(), 6624);
  std::vector<uint8_t> saved(6624);
  m_poRoom->SaveState(saved.data());
  // The room saves its state as it syncs it: the same bytes the game saves.
  EXPECT_EQ(std::string(saved.begin(), saved.end()), m_poRoom->GetGame()->SaveState());
  const uint64_t atSave = GameDriver::StateHash();

  std::vector<uint8_t> damaged = saved;
  damaged[SKAT_RECORD_SIZE * 5 + 20] = 0x7f;  // a snapshot's stage out of range
  SavedGame file;
  file.state.assign(damaged.begin(), damaged.end());
  EXPECT_FALSE(m_poRoom->IsSavedGameSound(file));
  const size_t boxes = host::Headless().ShownBoxes().size();
  m_poRoom->RestoreState(damaged.data());
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  EXPECT_EQ(GameDriver::StateHash(), atSave);

  ASSERT_TRUE(m_oDriver.RunUntil([&] { return GameDriver::StateHash() != atSave; }, 200)) << "play went on";
  file.state.assign(saved.begin(), saved.end());
  EXPECT_TRUE(m_poRoom->IsSavedGameSound(file));
  m_poRoom->RestoreState(saved.data());
  EXPECT_EQ(GameDriver::StateHash(), atSave);
  // The restored hand plays on to its scoring.
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return State().GetGameStage() == SKAT_GS_SCORING; }, 20000));
}

TEST_F(SkatRoomTest, OnlyTheRulesOptionsRestartAGameOnceTheAuctionBegan) {
  SetAllComputerMode(true);
  ASSERT_NE(Enter(), nullptr);
  // Help rows: 1-4 Schenken and Kontra, 8-13 Ramsch, 16 game length. A new
  // game restarts nothing until its first bid.
  m_poRoom->NewGame(true);
  ASSERT_TRUE(m_poRoom->IsGameOver());
  for (int row : {1, 9, 16}) EXPECT_FALSE(m_poRoom->OptionRestartsGame(row)) << "no bid yet, row " << row;
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return !m_poRoom->IsGameOver(); }, 2000));
  for (int row = 0; row < 17; ++row) {
    const bool restarts = (row >= 1 && row <= 4) || (row >= 8 && row <= 13) || row == 16;
    EXPECT_EQ(m_poRoom->OptionRestartsGame(row), restarts) << row;
  }
}

// The page's groups, and the ids of its controls (group x 100 + 50, radio
// button i at + 52 + i).
constexpr int kFinishEarly = 3, kKontra = 5, kKontraOn18 = 6, kShowKeys = 8, kLength = 11, kRamsch = 12,
              kTaker = 14, kDurchmarsch = 15, kSkill = 16, kSorting = 1;
int Control(int group) { return SettingsDialog::GetControlId(group, -1); }
kivRadioButton* Radio(SettingsDialog& dialog, int group, int index) {
  return dialog.GetRadioButton(SettingsDialog::GetControlId(group, index), group * 100 + 51);
}

TEST_F(SkatRoomTest, TheOptionsPageLabelsItsControlsAndEnablesTheDependentOnes) {
  SkatSettings settings;
  settings.kontraAllowed = 1;
  settings.kontraOnlyOnBid18 = 1;
  ASSERT_NE(Enter(settings), nullptr);
  m_poRoom->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  SettingsDialog* dialog = g_poSettingsDialog;
  ASSERT_NE(dialog, nullptr);
  // Every drop list has its label, and who takes the skat its own line.
  const struct {
    int group;
    const char* key;
  } labels[] = {{18, "SID_SKAT_GAME_LENGTH_COLON"}, {19, "SID_SKAT_SKILL_LEVEL_COLON"},
                {20, "SID_SKAT_CARD_SORTING_COLON"}, {13, "SID_SKAT_SKATTAKENBY_COLON"}};
  for (const auto& label : labels) {
    kivText* text = dialog->GetText(Control(label.group));
    ASSERT_NE(text, nullptr) << label.key;
    EXPECT_STREQ(text->GetText(), GetString(label.key));
  }
  // The Ramsch versions show their names, each button at a place of its own.
  for (int i = 0; i < 3; ++i) {
    kivRadioButton* button = Radio(*dialog, kRamsch, i);
    ASSERT_NE(button, nullptr) << i;
    EXPECT_EQ(std::string(button->GetLabelText()).find("SID_"), std::string::npos) << button->GetLabelText();
    for (int j = 0; j < i; ++j) {
      kivRadioButton* other = Radio(*dialog, kRamsch, j);
      EXPECT_FALSE(button->GetX() == other->GetX() && button->GetY() == other->GetY()) << i << " on " << j;
    }
  }
  // Who takes the skat stands above the Durchmarsch box.
  EXPECT_LT(Radio(*dialog, kTaker, 1)->GetY() + 18, dialog->GetCheckBox(Control(kDurchmarsch))->GetY());

  EXPECT_TRUE(dialog->GetCheckBox(Control(kKontraOn18))->IsEnabled());
  dialog->GetCheckBox(Control(kKontra))->Uncheck();
  m_poRoom->OnSettingsPageShown(dialog, SettingsDialog::FIRST_GAME_ID, Control(kKontra));
  EXPECT_FALSE(dialog->IsChecked(kKontraOn18)) << "unchecked with Kontra";
  EXPECT_FALSE(dialog->GetCheckBox(Control(kKontraOn18))->IsEnabled());
  dialog->SetChecked(kKontra);
  m_poRoom->OnSettingsPageShown(dialog, SettingsDialog::FIRST_GAME_ID, Control(kKontra));
  EXPECT_TRUE(dialog->GetCheckBox(Control(kKontraOn18))->IsEnabled());

  auto ramschChoicesEnabled = [&] {
    return Radio(*dialog, kTaker, 0)->IsEnabled() && Radio(*dialog, kTaker, 1)->IsEnabled() &&
           dialog->GetCheckBox(Control(kDurchmarsch))->IsEnabled();
  };
  EXPECT_FALSE(ramschChoicesEnabled()) << "no Ramsch stored";
  for (int version : {SKATR_SCHIEBERAMSCH, SKATR_NONE, SKATR_RAMSCH}) {
    dialog->SetRadioSelection(kRamsch, version);
    m_poRoom->OnSettingsPageShown(dialog, SettingsDialog::FIRST_GAME_ID, SettingsDialog::GetControlId(kRamsch, version));
    EXPECT_EQ(ramschChoicesEnabled(), version != SKATR_NONE) << version;
  }
  m_poRoom->CloseSettingsDialog();
}

TEST_F(SkatRoomTest, TheOptionsPageStoresItsChoicesAndOnlyRulesRestartAGameUnderWay) {
  ASSERT_NE(Enter(), nullptr);
  m_poRoom->NewGame(true);
  ASSERT_TRUE(m_poRoom->IsGameOver());
  auto restarts = [&](const std::function<void(SettingsDialog&)>& change) {
    m_poRoom->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
    SettingsDialog* dialog = g_poSettingsDialog;
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return false;
    change(*dialog);
    const bool restart = m_poRoom->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID);
    m_poRoom->CloseSettingsDialog();
    return restart;
  };
  auto ramsch = [](SettingsDialog& d) { d.SetRadioSelection(kRamsch, SKATR_RAMSCH); };
  EXPECT_FALSE(restarts(ramsch)) << "no bid yet";
  SkatRoom::SetDialogAnswer([](SkatRoom&, SkatDialog) {});
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return !m_poRoom->IsGameOver(); }, 2000));
  const struct {
    const char* what;
    std::function<void(SettingsDialog&)> change;
    bool restart;
  } cases[] = {
      {"nothing", [](SettingsDialog&) {}, false},
      {"skill", [](SettingsDialog& d) { d.SetDropListChoice(kSkill, SKAT_ITEM_EXPERT); }, false},
      {"sorting", [](SettingsDialog& d) { d.SetDropListChoice(kSorting, SKAT_ITEM_ASCENDING); }, false},
      {"keys", [](SettingsDialog& d) { d.GetCheckBox(Control(kShowKeys))->Uncheck(); }, false},
      {"finish early", [](SettingsDialog& d) { d.GetCheckBox(Control(kFinishEarly))->Uncheck(); }, false},
      {"Ramsch", ramsch, true},
      {"Kontra", [](SettingsDialog& d) { d.SetChecked(kKontra); }, true},
      {"length", [](SettingsDialog& d) { d.SetDropListChoice(kLength, 3118012); }, true},
  };
  for (const auto& c : cases) EXPECT_EQ(restarts(c.change), c.restart) << c.what;

  // OK stores what the page shows.
  m_poRoom->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  SettingsDialog* dialog = g_poSettingsDialog;
  ASSERT_NE(dialog, nullptr);
  dialog->SetDropListChoice(kLength, 3118014);
  dialog->SetDropListChoice(kSkill, SKAT_ITEM_BEGINNER);
  dialog->SetDropListChoice(kSorting, SKAT_ITEM_ASCENDING);
  dialog->SetRadioSelection(kRamsch, SKATR_SCHIEBERAMSCH);
  m_poRoom->OnSettingsPageShown(dialog, SettingsDialog::FIRST_GAME_ID,
                                SettingsDialog::GetControlId(kRamsch, SKATR_SCHIEBERAMSCH));
  dialog->SetRadioSelection(kTaker, 0);
  dialog->GetCheckBox(Control(kDurchmarsch))->Uncheck();
  dialog->SetChecked(kKontra);
  dialog->GetCheckBox(Control(kShowKeys))->Uncheck();
  m_poRoom->ApplySettingsPage(dialog, SettingsDialog::FIRST_GAME_ID);
  m_poRoom->CloseSettingsDialog();
  SkatSettings stored;
  ASSERT_TRUE(ReadGameSettingsRecord(m_poShell->GetUser()->GetGameSettings(SKAT_GAME_INDEX), SKAT_SETTINGS_SIZE, stored));
  EXPECT_EQ(stored.gameType, SKAT_GAMETYPE_POINTS);
  EXPECT_EQ(stored.pointsToWin, 500);
  EXPECT_EQ(stored.skillLevel, SKILL_POOR);
  EXPECT_EQ(stored.sortAscending, 1);
  EXPECT_EQ(stored.ramschVersion, SKATR_SCHIEBERAMSCH);
  EXPECT_EQ(stored.skatToLastTrick, 0);
  EXPECT_EQ(stored.durchmarschAllowed, 0);
  EXPECT_EQ(stored.kontraAllowed, 1);
  EXPECT_EQ(stored.kontraOnlyOnBid18, 0);
  EXPECT_EQ(stored.showKeys, 0);
  EXPECT_EQ(stored.finishEarly, 1);
}

// The statistics page: the games and the three kinds of contract under the
// list of players, the rest in the right column; clearing zeroes all
// nineteen values.
TEST_F(SkatRoomTest, StatisticsShowEveryCountAndClearAllNineteen) {
  SkatSettings settings;
  for (int k = 0; k < SKAT_NUM_STATISTICS; ++k) settings.statistics[k] = 10 + k;
  ASSERT_NE(Enter(settings), nullptr);
  // The dialog lists the players saved.
  ASSERT_TRUE(m_poShell->GetUser()->Save());
  m_poRoom->OpenStatisticsDialog();
  StatisticsDialog* dialog = g_poStatisticsDialog;
  ASSERT_NE(dialog, nullptr);
  auto text = [dialog](int id) -> std::string {
    kivText* t = dialog->GetText(id);
    return t ? t->GetText() : "(none)";
  };
  const struct {
    int valueId, statistic;
    const char* key;
  } lines[] = {
      {2, SKATSTAT_GAMES_PLAYED, "SID_GENERIC_GAMESPLAYED_COLON"},
      {4, SKATSTAT_GAMES_WON, "SID_GENERIC_GAMESWON_COLON"},
      {6, SKATSTAT_HAND_PLAYED, "SID_SKAT_HAND_GAMES_PLAYED_COLON"},
      {14, SKATSTAT_SCHNEIDER_MADE, "SID_SKAT_TOTAL_SCHNEIDER_MADE_COLON"},
      {26, SKATSTAT_DURCHMARSCH_MADE, "SID_SKAT_TIMES_SHOT_THE_MOON_COLON"},
      {28, SKATSTAT_NULL_PLAYED, "SID_SKAT_NULL_BIDS_MADE_COLON"},
      {34, SKATSTAT_SUIT_WON, "SID_SKAT_SUIT_BIDS_WON_COLON"},
      {38, SKATSTAT_GRAND_WON, "SID_SKAT_GRAND_BIDS_WON_COLON"},
  };
  for (const auto& line : lines) {
    EXPECT_EQ(text(line.valueId - 1), GetString(line.key)) << line.valueId;
    EXPECT_EQ(text(line.valueId), std::to_string(10 + line.statistic)) << line.key;
  }
  // No two lines share a place, and every one ends above the strip of the
  // dialog's buttons (its dividing line lies 384 down).
  std::set<std::pair<int, int>> places;
  for (int id = 1; id <= 2 * SKAT_NUM_STATISTICS; id += 2) {
    kivText* label = dialog->GetText(id);
    ASSERT_NE(label, nullptr) << id;
    EXPECT_TRUE(places.insert({label->GetX(), label->GetY()}).second) << id;
    EXPECT_LE(label->GetY() - dialog->GetY() + label->GetHeight(), 370) << id;
  }
  dialog->ClearStatisticsDisplay(SKAT_GAME_INDEX);
  for (int id = 2; id <= 2 * SKAT_NUM_STATISTICS; id += 2) EXPECT_EQ(text(id), "0") << id;
}

TEST(SkatRewards, AmountsBySkillAnnouncementsAndLength) {
  struct Case {
    int skill, announce, type, hands, points, id, amount;
  } cases[] = {
      {3, 1, SKAT_GAMETYPE_HANDS, 36, 0, 171, 2185},   // 350 x 125% x 100% x 500%
      {1, 0, SKAT_GAMETYPE_HANDS, 6, 0, 172, 187},     // 250 x 75%
      {2, 1, SKAT_GAMETYPE_HANDS, 6, 0, 174, 525},     // 700 x 75% for the announcements
      {2, 0, SKAT_GAMETYPE_POINTS, 0, 1000, 171, 700},
      {9, 0, SKAT_GAMETYPE_HANDS, 12, 0, 171, 874},    // a damaged skill counts as expert
      {-4, 0, SKAT_GAMETYPE_HANDS, 6, 0, 193, 112},    // and as beginner below
      {2, 0, SKAT_GAMETYPE_HANDS, 6, 0, 170, 0},
  };
  for (const Case& c : cases) {
    SkatSettings s;
    s.skillLevel = c.skill;
    s.alwaysAnnouncements = static_cast<uint8_t>(c.announce);
    s.gameType = c.type;
    s.numHands = c.hands;
    s.pointsToWin = c.points;
    EXPECT_EQ(GetSkatRewardValue(s, c.id), c.amount) << c.id << " at skill " << c.skill;
  }
}

}  // namespace
