// The blackjack page of the settings dialog at the table: which preset it
// opens with, a preset then a change shows "Custom", what OK stores (in a
// running tournament only the four display options), and the help under
// the pointer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "casino/blackjack/blackjackstate.h"
#include "casino/blackjack/room/blackjackroominterface.h"
#include "casino/blackjack/room/blackjackrulespage.h"
#include "casino/casinoplayer.h"
#include "casino/casinoroom.h"
#include "casino/resultsdialogs.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivdroplist.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivslider.h"
#include "shell/gamesettings.h"
#include "casino/blackjack/room/blackjackroom.h"
#include "shell/room.h"
#include "shell/settingsdialog.h"
#include "shell/shelldialogs.h"
#include "tests/casino/casinotesting.h"

namespace {

using namespace blackjackpage;

// The preset list's items have consecutive ids from ITEM_FIRST_PRESET, in the order of the preset
// byte 0 to 3. These are the ids Shown() returns. Choose() takes a plain list index, so index 3
// selects RENO.
constexpr int STRIP = ITEM_FIRST_PRESET, DOWNTOWN = ITEM_FIRST_PRESET + 1, ATLANTIC = ITEM_FIRST_PRESET + 2,
              RENO = ITEM_FIRST_PRESET + 3;

// The rules exactly as a preset sets them.
BlackjackRules PresetRules(int preset) {
  // Starts from the defaults, so the display options, the reshuffle point and the statistics keep
  // their default values; only the preset byte and the eight rules of play are overwritten.
  BlackjackRules r;
  r.preset = static_cast<uint8_t>(preset);
  switch (preset) {
    // The decks byte is also the index in the deck list: 0 is one deck, 2 is four and 3 is six.
    case 0: r.decks = 3, r.doubleRule = 4, r.noSurrender = 0, r.splitting = 1, r.doubleAfterSplit = 1, r.resplitAces = 0, r.insurance = 1, r.hitSoft17 = 0; break;
    case 1: r.decks = 0, r.doubleRule = 4, r.noSurrender = 1, r.splitting = 1, r.doubleAfterSplit = 0, r.resplitAces = 0, r.insurance = 1, r.hitSoft17 = 1; break;
    case 2: r.decks = 3, r.doubleRule = 4, r.noSurrender = 1, r.splitting = 0, r.doubleAfterSplit = 1, r.resplitAces = 0, r.insurance = 1, r.hitSoft17 = 0; break;
    // Preset 3 lands here, as would any other number, whose preset byte would still hold the
    // number passed in.
    default: r.decks = 0, r.doubleRule = 1, r.noSurrender = 1, r.splitting = 1, r.doubleAfterSplit = 0, r.resplitAces = 0, r.insurance = 1, r.hitSoft17 = 1; break;
  }
  return r;
}

// Seats one player with a profile at the blackjack table. A test writes rules into the player's
// settings block, opens the dialog, works its controls as a user would, and after OK reads the
// block back.
class BlackjackRulesPageTest : public casinotest::CasinoWorld {
 protected:
  void SetUp() override {
    CasinoWorld::SetUp();
    // Written before the casino is made. It holds only the three help entries that the pointer
    // test looks for.
    m_root.Write("user/resource/3201000.txt",
                 std::string(casinotest::kGameTable) +
                     "SID_BLACKJACK_ROLLOVER1 Preset help\r\nSID_BLACKJACK_ROLLOVER3 Doubling help\r\n"
                     "SID_BLACKJACK_ROLLOVER13 Continue help\r\n");
    shell = MakeCasino();
    Start(shell);
    CasinoPlayer* maud = shell->GetCasinoPlayer(0);
    maud->Init(0, PLAYER_PORTRAIT);
    std::snprintf(maud->GetSettings().m_szName, GameSettings::NAME_SIZE, "Maud");
    // A real profile: the settings dialog's seats are read from it.
    maud->SetProfilePath("user0.log");
    // The block is filled before the player enters the room, so each test starts from the default
    // rules and not from an empty block.
    Store(BlackjackRules());
    m_oDriver.EnterRoom(0, 1);
  }
  // Several tests end with the dialog open, and a failed ASSERT can leave it open too, so it is
  // closed while its room still exists.
  void TearDown() override {
    if (g_poSettingsDialog) GetCurrentRoom()->CloseSettingsDialog();
    CasinoWorld::TearDown();
  }

  // An ASSERT leaves only the function it stands in: if the write fails, the failure is recorded
  // but the calling test runs on.
  void Store(const BlackjackRules& rules) {
    ASSERT_TRUE(WriteGameSettingsRecord(rules, Block(), BlackjackRoomInterface::SETTINGS_SIZE));
    ASSERT_TRUE(shell->GetUser()->Save());
  }
  // Uses EXPECT because gtest's ASSERT macros need a function that returns void.
  BlackjackRules Stored() {
    BlackjackRules rules;
    EXPECT_TRUE(ReadGameSettingsRecord(Block(), BlackjackRoomInterface::SETTINGS_SIZE, rules));
    return rules;
  }
  // Returns a copy of the raw bytes, so a later OK cannot change it and a comparison also covers
  // fields the page does not show, such as the statistics.
  std::vector<uint8_t> StoredBytes() {
    const auto* bytes = reinterpret_cast<const uint8_t*>(Block());
    return std::vector<uint8_t>(bytes, bytes + BlackjackRoomInterface::SETTINGS_SIZE);
  }
  GameSettingsBlock* Block() { return shell->GetUser()->GetGameSettings(0); }

  // Closes a dialog that is still open first, so that each call builds the page anew from the
  // stored block.
  SettingsDialog* Open() {
    if (g_poSettingsDialog) GetCurrentRoom()->CloseSettingsDialog();
    GetCurrentRoom()->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
    EXPECT_NE(g_poSettingsDialog, nullptr);
    return g_poSettingsDialog;
  }
  // OK also closes the dialog and sets g_poSettingsDialog to null, so List, Box and Shown may be
  // used again only after another Open.
  void Ok() { g_poSettingsDialog->ButtonClicked(SettingsDialog::ID_OK); }
  kivDropListButton* List(int id) { return g_poSettingsDialog->GetDropListButton(id); }
  kivCheckBox* Box(int id) { return g_poSettingsDialog->GetCheckBox(id); }
  int Shown() { return List(LIST_PRESET)->GetSelectedItem(); }
  // A user's choice: the item at the index, with its notice.
  void Choose(int list, int index) { List(list)->SelectIndex(index, true); }

  CasinoShell* shell = nullptr;
};

TEST_F(BlackjackRulesPageTest, OpensWithTheStoredPresetUnlessAStoredRuleDiffers) {
  struct Case {
    const char* what;
    BlackjackRules rules;
    int shown;
  };
  BlackjackRules renoResplit = PresetRules(3);
  renoResplit.resplitAces = 1;
  // Three bytes that belong to no preset are changed here, and the page must still show Downtown.
  BlackjackRules downtownOwnDisplay = PresetRules(1);
  downtownOwnDisplay.dealerVoice = 0;
  downtownOwnDisplay.showCount = 1;
  downtownOwnDisplay.reshuffle = 50;
  // Every rule equals the strip's but the preset byte says 4, custom. The page must not turn it
  // back into the strip because the rules happen to match.
  BlackjackRules savedCustom = PresetRules(0);
  savedCustom.preset = 4;
  const Case cases[] = {
      {"defaults: the strip with four decks", BlackjackRules(), ITEM_CUSTOM},
      {"the strip", PresetRules(0), STRIP},
      {"Atlantic City", PresetRules(2), ATLANTIC},
      {"Reno", PresetRules(3), RENO},
      {"Reno with resplit aces", renoResplit, ITEM_CUSTOM},
      {"display options and the slider leave the preset", downtownOwnDisplay, DOWNTOWN},
      {"saved as custom stays custom", savedCustom, ITEM_CUSTOM},
  };
  // Besides the preset, each case checks that the controls show the stored bytes themselves. Reno
  // with resplit aces, for example, must show Custom, deck index 0, doubling index 1 and a checked
  // resplit box.
  for (const Case& c : cases) {
    Store(c.rules);
    Open();
    EXPECT_EQ(Shown(), c.shown) << c.what;
    EXPECT_EQ(List(LIST_DECKS)->GetSelectedIndex(), c.rules.decks) << c.what;
    EXPECT_EQ(List(LIST_DOUBLE)->GetSelectedIndex(), c.rules.doubleRule) << c.what;
    EXPECT_EQ(Box(BOX_RESPLIT_ACES)->IsChecked(), c.rules.resplitAces != 0) << c.what;
    EXPECT_EQ(Box(BOX_DEALER_VOICE)->IsChecked(), c.rules.dealerVoice != 0) << c.what;
    EXPECT_EQ(g_poSettingsDialog->GetSlider(SLIDER_RESHUFFLE)->GetValue(), c.rules.reshuffle) << c.what;
  }
}

TEST_F(BlackjackRulesPageTest, APresetSetsTheRulesAndARuleChangeShowsCustom) {
  Store(PresetRules(0));
  Open();
  // Index 3 is Reno; the expected values below are those of its row in PresetRules, where the
  // strip it replaces had deck index 3 and doubling index 4.
  Choose(LIST_PRESET, 3);
  EXPECT_EQ(Shown(), RENO);
  EXPECT_EQ(List(LIST_DECKS)->GetSelectedIndex(), 0);
  EXPECT_EQ(List(LIST_DOUBLE)->GetSelectedIndex(), 1);
  EXPECT_EQ(List(LIST_SURRENDER)->GetSelectedIndex(), 1);
  EXPECT_FALSE(Box(BOX_DOUBLE_AFTER_SPLIT)->IsChecked());
  EXPECT_TRUE(Box(BOX_HIT_SOFT_17)->IsChecked());
  // Display options and the slider are no rules of play.
  Box(BOX_CARD_COUNT)->Toggle();
  Box(BOX_CONTINUE)->Toggle();
  g_poSettingsDialog->GetSlider(SLIDER_RESHUFFLE)->SetValue(30, true);
  EXPECT_EQ(Shown(), RENO);
  // Each rules list and each rule box makes the rules the player's own.
  for (int control : {LIST_DECKS, LIST_DOUBLE, LIST_SURRENDER, LIST_SPLITTING, BOX_DOUBLE_AFTER_SPLIT,
                      BOX_RESPLIT_ACES, BOX_INSURANCE, BOX_HIT_SOFT_17}) {
    // Goes back to Reno before each control, since a page left on Custom by the previous one would
    // pass whatever this control did.
    Choose(LIST_PRESET, 3);
    ASSERT_EQ(Shown(), RENO);
    // Relies on the ids of the lists being lower than those of the boxes. A list must move to
    // another index to count as a change: 0 goes to 1, anything else to 0.
    if (control <= LIST_SPLITTING)
      Choose(control, List(control)->GetSelectedIndex() == 0 ? 1 : 0);
    else
      Box(control)->Toggle();
    EXPECT_EQ(Shown(), ITEM_CUSTOM) << control;
  }
  // Choosing what a list already shows changes nothing.
  Choose(LIST_PRESET, 2);
  // Atlantic City already has deck index 3.
  Choose(LIST_DECKS, 3);
  EXPECT_EQ(Shown(), ATLANTIC);
}

TEST_F(BlackjackRulesPageTest, OkStoresThePageAndItReopensAsSaved) {
  Open();
  Choose(LIST_PRESET, 0);
  Choose(LIST_DECKS, 2);  // back to four decks: custom
  Box(BOX_CARD_COUNT)->Check();
  g_poSettingsDialog->GetSlider(SLIDER_RESHUFFLE)->SetValue(60, true);
  Ok();
  EXPECT_EQ(g_poSettingsDialog, nullptr);
  BlackjackRules stored = Stored();
  // 4 is the preset byte for custom, one past the four presets.
  EXPECT_EQ(stored.preset, 4);
  EXPECT_EQ(stored.decks, 2);
  EXPECT_EQ(stored.showCount, 1);
  EXPECT_EQ(stored.reshuffle, 60);
  // The second half goes the other way, from a saved custom set to a preset, so the stored preset
  // byte must change from 4 to 2.
  Open();
  EXPECT_EQ(Shown(), ITEM_CUSTOM);
  Choose(LIST_PRESET, 2);
  Ok();
  stored = Stored();
  BlackjackRules atlantic = PresetRules(2);
  EXPECT_EQ(std::vector<uint8_t>({stored.preset, stored.decks, stored.noSurrender, stored.splitting,
                                  stored.doubleAfterSplit, stored.insurance, stored.hitSoft17}),
            std::vector<uint8_t>({atlantic.preset, atlantic.decks, atlantic.noSurrender, atlantic.splitting,
                                  atlantic.doubleAfterSplit, atlantic.insurance, atlantic.hitSoft17}));
  Open();
  EXPECT_EQ(Shown(), ATLANTIC);
}

TEST_F(BlackjackRulesPageTest, ARunningTournamentShowsItsRulesAndStoresOnlyTheDisplayOptions) {
  // Reno differs from the tournament's rules in resplit aces and soft 17, so the checks below can
  // tell which set the page shows. The statistics give OK something to lose if it wrote more than
  // it should.
  BlackjackRules mine = PresetRules(3);
  mine.statistics[0] = MakeMoney(40, 25);
  Store(mine);
  // Set before Open, so that the page is built with the tournament already running.
  shell->GetState().tournamentActive = true;
  shell->GetState().tournamentDecks = 1;
  Open();
  EXPECT_EQ(Shown(), ITEM_CUSTOM);
  EXPECT_EQ(List(LIST_DECKS)->GetSelectedIndex(), 0);  // the tournament's one deck
  EXPECT_EQ(List(LIST_SURRENDER)->GetSelectedIndex(), 1);
  EXPECT_TRUE(Box(BOX_RESPLIT_ACES)->IsChecked());
  EXPECT_FALSE(Box(BOX_HIT_SOFT_17)->IsChecked());
  for (int id = LIST_PRESET; id <= LIST_SPLITTING; ++id) EXPECT_FALSE(List(id)->IsEnabled()) << id;
  // The box ids run from the rules of play to the display options, which begin at
  // BOX_DEALER_VOICE, so one comparison covers both the locked and the free boxes.
  for (int id = BOX_DOUBLE_AFTER_SPLIT; id <= BOX_CONTINUE; ++id)
    EXPECT_EQ(Box(id)->IsEnabled(), id >= BOX_DEALER_VOICE) << id;
  EXPECT_FALSE(g_poSettingsDialog->GetSlider(SLIDER_RESHUFFLE)->IsEnabled());

  std::vector<uint8_t> expected = StoredBytes();
  Box(BOX_DEALER_VOICE)->Toggle();
  Box(BOX_CARD_COUNT)->Toggle();
  // Bytes 10 and 12 hold the two toggled options, and XOR with 1 flips each whatever it was. All
  // other bytes, Reno's rules and the statistics included, must come back as they were.
  expected[10] ^= 1;
  expected[12] ^= 1;
  Ok();
  EXPECT_EQ(StoredBytes(), expected);
}

// The dialog around the page is the casino's: every picture it names is one
// of the casino's archive (the card games' numbers are not there), so the
// panel stands behind the controls.
TEST_F(BlackjackRulesPageTest, TheDialogShowsTheCasinosPictures) {
  Open();
  SettingsDialog* dialog = g_poSettingsDialog;
  EXPECT_EQ(dialog->GetPictureNumber(), 3200221);
  struct Case {
    const char* what;
    kivView* control;
    int view;
  };
  const Case cases[] = {
      {"OK", dialog->GetButton(SettingsDialog::ID_OK), 3200229},
      {"Cancel", dialog->GetButton(SettingsDialog::ID_CANCEL), 3200222},
      {"game tab", dialog->GetGameTab(), 3200219},
      {"players tab", dialog->GetTab(SettingsDialog::ID_PLAYERS_TAB, SettingsDialog::TAB_GROUP), 3200220},
      {"second seat's list", dialog->GetDropListButton(SettingsDialog::ID_FIRST_SEAT_CONTROL + 1), 3200255},
      {"first seat's frame", dialog->GetView(0), 3200254},
      {"first seat's Face", dialog->GetButton(SettingsDialog::ID_FIRST_FACE_BUTTON), 3200200},
  };
  for (const Case& c : cases) {
    // ASSERT, because the next line calls through the pointer.
    ASSERT_NE(c.control, nullptr) << c.what;
    EXPECT_EQ(c.control->GetView(), c.view) << c.what;
  }
}

TEST_F(BlackjackRulesPageTest, TheHelpFollowsThePointer) {
  Open();
  kivText* help = g_poSettingsDialog->GetText(HELP_TEXT);
  ASSERT_NE(dynamic_cast<BlackjackSettingsHelpText*>(help), nullptr);
  // The headless world draws no pictures: the lists take the size of their
  // picture's recipe; a check box is found by its label. (The slider's track
  // keeps no size here, so its help is not tried.)
  for (int id = LIST_PRESET; id <= LIST_SPLITTING; ++id) List(id)->SetSize(170, 26);
  // Builds an event two pixels inside the control's top left corner. With no control it uses the
  // point 630, 10, which lies over none of those tried.
  const auto at = [](int type, kivFeature* feature) {
    if (auto* box = dynamic_cast<kivCheckBox*>(feature)) feature = box->GetLabel();
    kivEvent event;
    event.m_nType = type;
    event.m_nX = feature ? feature->GetX() + 2 : 630;
    event.m_nY = feature ? feature->GetY() + 2 : 10;
    return event;
  };
  struct Case {
    int type;
    kivFeature* over;
    const char* text;
  };
  // The order of the rows matters, as each event acts on the text the one before it left: the
  // click expects the continue box's help still there, and the last move clears it.
  const Case cases[] = {
      {EVT_MOUSE_MOVE, List(LIST_PRESET), "Preset help"},
      {EVT_MOUSE_MOVE, List(LIST_DOUBLE), "Doubling help"},
      {EVT_MOUSE_MOVE, Box(BOX_CONTINUE), "Continue help"},
      {EVT_MOUSE_DOWN, nullptr, "Continue help"},  // a click elsewhere leaves it
      {EVT_MOUSE_MOVE, nullptr, ""},
  };
  for (const Case& c : cases) {
    kivEvent event = at(c.type, c.over);
    help->HandleEvent(event);
    EXPECT_STREQ(help->GetText(), c.text);
  }
}

// While the results panel waits, the page's continue box and the panel's
// "don't ask again" say the same thing, each way round.
TEST_F(BlackjackRulesPageTest, TheContinueBoxKeepsInStepWithTheResultsPanel) {
  ASSERT_NE(epoCasinoRoom, nullptr);
  epoCasinoRoom->OpenResultsDialog(0, 170);
  FinishedViewingResultsDialog* panel = epoCasinoRoom->GetResultsDialog();
  ASSERT_NE(panel, nullptr);
  // The two settings are opposites: "don't ask again" switched on must show as an unchecked
  // continue box.
  panel->SetDontAskAgain(true);
  Open();
  EXPECT_FALSE(Box(BOX_CONTINUE)->IsChecked());
  Box(BOX_CONTINUE)->Check();
  Ok();
  // Read after OK, which carries the box to the waiting panel as well as to the stored block.
  EXPECT_FALSE(panel->IsDontAskAgain());
  EXPECT_EQ(Stored().continueOn, 1);
  Open();
  Box(BOX_CONTINUE)->Uncheck();
  Ok();
  EXPECT_TRUE(panel->IsDontAskAgain());
  epoCasinoRoom->CloseResultsDialog();
}

}  // namespace

// Between rounds a new deck count reaches the shoe as soon as the page is
// taken, not only at the next deal.
TEST_F(BlackjackRulesPageTest, ANewDeckCountRebuildsTheShoeBetweenRounds) {
  ASSERT_NE(epoBlackjackRoom, nullptr);
  // The same state object is read before and after OK, so the new deck count must show up in it
  // without a new round.
  BlackjackState& state = *epoBlackjackRoom->GetState();
  ASSERT_TRUE(state.IsBettingOpen());
  const int before = state.GetNumDecks();
  Open();
  // Picks a count that differs from the present one: from one deck it takes index 2, four decks;
  // from any other count index 0, one deck. With the default four decks the shoe must end up with
  // one.
  Choose(LIST_DECKS, before == 1 ? 2 : 0);
  Ok();
  EXPECT_EQ(state.GetNumDecks(), before == 1 ? 4 : 1);
  EXPECT_TRUE(state.IsBettingOpen());
}
