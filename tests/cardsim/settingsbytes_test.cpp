// What every game's descriptor does to the signed-in person's settings
// block, pinned byte for byte: the options set back to their defaults, the
// statistics cleared, a saved game's options stored (into the game's own
// block alone, every other game's block untouched), the statistics page
// shown and every reward's amount under the stored options. A profile
// written before a change to a descriptor must read and change the same way
// after it; a digest that moves means stored bytes or amounts moved.
//
// Every game's options page pinned as a player meets it: each control of
// the page (its kind, id, text, rectangle, and whether it is shown, enabled
// and checked), the help its help box shows with the pointer over the middle
// of each feature of the page (with the restart note and its font), and for
// each click on a radio button or check box whether OK would restart the
// game and the game's stored settings block after OK. A page built another way must read,
// explain and store the same; a digest that moves means a player sees or
// keeps something else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <typeinfo>
#include <vector>

#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "Card/carddescriptor.h"
#include "Card/crazy/crazysettings.h"
#include "Card/crazy/room/crazyroominterface.h"
#include "Card/gofish/gofishsettings.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivtab.h"
#include "kivlib/kivtext.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/roominterface.h"
#include "shell/settingsdialog.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "tests/shell/shelltesting.h"
#include "tests/support/shellworld.h"

namespace {

using namespace shelltest;

// Each game's digest of the record below, as the descriptors wrote it when
// they were first pinned; a line for every game of the table.
struct Pinned {
  int number;
  uint64_t digest;
};
const Pinned kPinned[] = {
    {1, 0x07c3bad26b3c69fdULL},
    {2, 0xe73024adc8f31f9fULL},
    {3, 0x9ccb9fef82500c70ULL},
    {4, 0x5c63aa78ac19286fULL},
    {5, 0x286cb8e1dbc4bb7dULL},
    {6, 0x141fe00ddf52b29aULL},
    {7, 0x3c45e1ecd7c8d011ULL},
    {8, 0x4dbdd6dd5b538f60ULL},
    {9, 0x616c69bc8fa0ac45ULL},
    {10, 0x1eace073bb7b918bULL},
    {11, 0xfa191c1e902f7686ULL},
    {12, 0x199ae5fb2e604486ULL},
    {13, 0xa0f3c0f6ceee2917ULL},
    {14, 0xbf96b81d5d5833f5ULL},
    {15, 0x49f887c176af0d20ULL},
    {16, 0x943189053ba91673ULL},
    {17, 0xe230d150ae454d4bULL},
    {18, 0xc15de0664b0c3391ULL},
    {19, 0x2829c716949859feULL},
    {20, 0x8705db8585476fb4ULL},
};

// Each game's digest of the record below, as the pages were when first
// pinned; a line for every game of the table.
const Pinned kPinnedPages[] = {
    {1, 0x5d9cc0b7f731a6c5ULL},
    {2, 0xa426c73732973caaULL},
    {3, 0xe299531ada05f608ULL},
    {4, 0x23884aafdb2048f6ULL},
    {5, 0xf5ee7c07db077c5fULL},
    {6, 0xc957f533127585c0ULL},
    {7, 0x4f51ed91d4f7d327ULL},
    {8, 0x36481dd84cd44fe4ULL},
    {9, 0x37c3b54b36e757dcULL},
    {10, 0x3d42cfdc57226651ULL},
    {11, 0x3e7110a884672f81ULL},
    {12, 0x4cab29519fbdc7adULL},
    {13, 0xe46f6f84cec1b359ULL},
    // Rummy: the check box's second line moved clear of its group box's frame.
    {14, 0x9352f310886c48b1ULL},
    // Skat: the Ramsch and help boxes end at x 509, their lines off the frame's wood.
    {15, 0x32cdcd7260eabaf2ULL},
    {16, 0x0f8833d4089e5341ULL},
    {17, 0xba64039b7bbf5d33ULL},
    {18, 0xee3f028119a0b3a0ULL},
    {19, 0xdd4f53e64c4c1ac6ULL},
    {20, 0xec9076a653b878b2ULL},
};

constexpr size_t kTableGames = 0
#define PELLOR_CARD_GAME(family, number, simGames, simSeconds) +1
#include "Card/cardgamelist.h"
#undef PELLOR_CARD_GAME
    ;
static_assert(std::size(kPinned) == kTableGames, "a game of the table without its pinned digest");
static_assert(std::size(kPinnedPages) == kTableGames, "a game of the table without its pinned page");

uint64_t Digest(const std::string& text) {
  uint64_t hash = 1469598103934665603ULL;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ULL;
  return hash;
}

std::string Hex(const uint8_t* bytes, int size) {
  std::string text;
  char two[4];
  for (int i = 0; i < size; ++i) {
    std::snprintf(two, sizeof two, "%02x", bytes[i]);
    text += two;
  }
  return text + "\n";
}

// Bytes no descriptor writes by itself, different at every offset; small
// ones (0 to 3) where a stored option would otherwise be far out of range.
void Fill(uint8_t* bytes, int size, bool small) {
  for (int i = 0; i < size; ++i)
    bytes[i] = static_cast<uint8_t>(small ? (i * 7 + 1) % 4 : 0x5A ^ (i * 29 + 3));
}

// The features of the options page, in the order the game added them.
std::vector<kivFeature*> PageFeatures() {
  std::vector<kivFeature*> features;
  kivList* page = g_poSettingsDialog && g_poSettingsDialog->GetGameTab() ? g_poSettingsDialog->GetGameTab()->GetPage()
                                                                          : nullptr;
  if (page)
    for (int i = 0; i < page->Size(); ++i)
      if (auto* feature = dynamic_cast<kivFeature*>(page->At(i))) features.push_back(feature);
  return features;
}

std::string DescribeControl(kivFeature* feature) {
  std::string line = typeid(*feature).name();
  line += " #" + std::to_string(feature->GetID());
  if (auto* text = dynamic_cast<kivText*>(feature)) line += std::string(" \"") + (text->GetText() ? text->GetText() : "") + "\"";
  if (auto* button = dynamic_cast<kivButton*>(feature))
    line += std::string(" \"") + (button->GetLabelText() ? button->GetLabelText() : "") + "\"";
  const IntRect& r = feature->GetRect();
  char place[96];
  std::snprintf(place, sizeof place, " (%d,%d)-(%d,%d)%s", r.left, r.top, r.right, r.bottom,
                feature->IsHidden() ? " hidden" : "");
  line += place;
  if (auto* button = dynamic_cast<kivButton*>(feature); button && !button->IsEnabled()) line += " disabled";
  if (auto* box = dynamic_cast<kivCheckBox*>(feature)) line += box->IsChecked() ? " checked" : "";
  return line + "\n";
}

// The check boxes and radio buttons of the page, by id.
std::vector<int> Choices() {
  std::vector<int> ids;
  for (kivFeature* feature : PageFeatures())
    if (dynamic_cast<kivCheckBox*>(feature)) ids.push_back(feature->GetID());
  return ids;
}

kivCheckBox* FindChoice(int id) {
  for (kivFeature* feature : PageFeatures())
    if (auto* box = dynamic_cast<kivCheckBox*>(feature); box && box->GetID() == id) return box;
  return nullptr;
}

// The game's help text: the text of a help box (its group's id + 51).
kivText* HelpText() {
  for (kivFeature* feature : PageFeatures())
    if (auto* text = dynamic_cast<kivText*>(feature); text && text->GetID() % 100 == 51) return text;
  return nullptr;
}

class SettingsBytesTest : public ShellWorld {
 protected:
  // The card-games shell with every game of the table registered and a
  // person signed in. Without the program's texts every label reads as its
  // key, so the digests do not hang on the wording.
  CardShell* Open() {
    CardShell* shell = MakeShell<CardShell>();
#define PELLOR_CARD_GAME(family, number, simGames, simSeconds) family##Register(*shell);
#include "Card/cardgamelist.h"
#undef PELLOR_CARD_GAME
    Start(shell);
    shell->GetUser()->Init(0, PLAYER_PORTRAIT);
    shell->GetUser()->SetProfilePath("user0.log");
    return shell;
  }

  // The game's room entered as a player enters it, with its descriptor and
  // the person's block of it.
  struct Entered {
    RoomInterface* descriptor = nullptr;
    Room* room = nullptr;
    GameSettingsBlock* block = nullptr;
    int size = 0;
  };
  Entered Enter(CardShell* shell, int number) {
    Entered entered;
    entered.descriptor = shell->GetRoomInterface(number);
    if (!entered.descriptor) return entered;
    m_oDriver.EnterGame(number, 1);
    entered.room = GetCurrentRoom();
    entered.size = entered.descriptor->GetSizeOfGameSettings();
    entered.block = shell->GetUser()->GetGameSettings(number);
    return entered;
  }

  // Every game's block of the person, bytes in a row.
  static std::vector<std::vector<uint8_t>> AllBlocks(Shell* shell) {
    std::vector<std::vector<uint8_t>> blocks;
    Player* user = shell->GetUser();
    for (int game = 0; game < GameSettings::GAME_ROOMS; ++game) {
      const int size = user->GetGameSettingsSize(game);
      GameSettingsBlock* block = user->GetGameSettings(game);
      std::vector<uint8_t> bytes;
      if (block && size > 0) bytes.assign(GameSettingsBlockBytes(block), GameSettingsBlockBytes(block) + size);
      blocks.push_back(bytes);
    }
    return blocks;
  }

  // The statistics page of the person's block, every line's texts.
  std::string StatisticsPage(Room* room, int game) {
    std::string text;
    // The page reads the person's profile as saved.
    EXPECT_TRUE(GetShell()->GetUser()->Save());
    room->OpenStatisticsDialog();
    Frame();
    EXPECT_NE(g_poStatisticsDialog, nullptr);
    if (g_poStatisticsDialog) g_poStatisticsDialog->SelectGame(game);
    if (g_poStatisticsDialog)
      for (int i = 1; i < 2 * StatisticsDialog::MAX_ROWS + 1; ++i)
        if (kivText* line = g_poStatisticsDialog->GetText(i); line && line->GetText())
          text += std::to_string(i) + ":" + line->GetText() + "\n";
    room->CloseStatisticsDialog();
    Frame();
    return text;
  }

  static std::string Rewards(RoomInterface* descriptor) {
    std::string text;
    for (int id = 0; id <= 300; ++id)
      if (int32_t amount = descriptor->GetRewardValue(id)) text += std::to_string(id) + "=" + std::to_string(amount) + " ";
    return text + "\n";
  }
};

TEST_F(SettingsBytesTest, EveryDescriptorChangesAndReadsItsBlockAsPinned) {
  CardShell* shell = Open();
  for (const Pinned& pinned : kPinned) {
    const int number = pinned.number;
    const Entered entered = Enter(shell, number);
    ASSERT_TRUE(entered.room && entered.block) << number;
    SCOPED_TRACE(entered.descriptor->GetShortName());
    RoomInterface* descriptor = entered.descriptor;
    Room* room = entered.room;
    const int size = entered.size;
    GameSettingsBlock* block = entered.block;
    ASSERT_EQ(shell->GetUser()->GetGameSettingsSize(number), size);
    uint8_t* bytes = GameSettingsBlockBytes(block);
    std::string record;

    Fill(bytes, size, false);
    record += StatisticsPage(room, number);
    descriptor->SetDefaultOptions(block);
    record += Hex(bytes, size);
    record += Rewards(descriptor);
    descriptor->ResetStatistics(block);
    record += Hex(bytes, size);

    // A saved game's options, stored while its game is open.
    Fill(bytes, size, false);
    std::vector<uint8_t> saved(static_cast<size_t>(size));
    Fill(saved.data(), size, true);
    std::vector<std::vector<uint8_t>> before = AllBlocks(shell);
    descriptor->StoreOptions(AsGameSettingsBlock(saved.data()));
    std::vector<std::vector<uint8_t>> after = AllBlocks(shell);
    for (int other = 0; other < GameSettings::GAME_ROOMS; ++other) {
      if (other == number) continue;
      EXPECT_EQ(before[other], after[other]) << "game " << other << "'s block changed";
    }
    record += Hex(bytes, size);
    record += Rewards(descriptor);
    record += StatisticsPage(room, number);

    EXPECT_EQ(pinned.digest, Digest(record)) << "game " << number << "'s record:\n" << record;
  }
}

// Crazy Eights' amounts and a saved game's options are its own block's,
// whatever game's room is open (the rewards pages ask from any room).
TEST_F(SettingsBytesTest, CrazyEightsKeepsToItsOwnBlockInAnotherGamesRoom) {
  CardShell* shell = Open();
  RoomInterface* crazy = shell->GetRoomInterface(CRAZY_GAME_NUMBER);
  ASSERT_NE(crazy, nullptr);
  m_oDriver.EnterGame(GOFISH_GAME_INDEX, 1);
  Player* user = shell->GetUser();
  GameSettingsBlock* own = user->GetGameSettings(CRAZY_GAME_NUMBER);
  GameSettingsBlock* open = user->GetGameSettings(GOFISH_GAME_INDEX);
  ASSERT_TRUE(own && open);
  auto setOptions = [](GameSettingsBlock* block, int skill, int target) {
    ChangeSettingsRecord<CrazySettings>(block, CRAZY_SETTINGS_SIZE, [&](CrazySettings& settings) {
      settings.skill = skill;
      settings.targetScore = target;
    });
  };
  setOptions(own, 3, 400);
  const std::string expert = Rewards(crazy);
  Fill(GameSettingsBlockBytes(open), user->GetGameSettingsSize(GOFISH_GAME_INDEX), true);
  EXPECT_EQ(Rewards(crazy), expert) << "the open room's block changed Crazy Eights' amounts";
  setOptions(own, 1, 100);
  EXPECT_NE(Rewards(crazy), expert) << "Crazy Eights' own options did not reach its amounts";

  std::vector<uint8_t> saved(CRAZY_SETTINGS_SIZE, 0);
  setOptions(AsGameSettingsBlock(saved.data()), 3, 300);
  const std::vector<std::vector<uint8_t>> before = AllBlocks(shell);
  crazy->StoreOptions(AsGameSettingsBlock(saved.data()));
  const std::vector<std::vector<uint8_t>> after = AllBlocks(shell);
  EXPECT_EQ(before[GOFISH_GAME_INDEX], after[GOFISH_GAME_INDEX]);
  CrazySettings stored;
  ASSERT_TRUE(ReadGameSettingsRecord(own, CRAZY_SETTINGS_SIZE, stored));
  EXPECT_EQ(stored.skill, 3);
  EXPECT_EQ(stored.targetScore, 300);
}

TEST_F(SettingsBytesTest, EveryGamesOptionsPageShowsExplainsAndStoresAsPinned) {
  CardShell* shell = Open();
  for (const Pinned& pinned : kPinnedPages) {
    const Entered entered = Enter(shell, pinned.number);
    ASSERT_TRUE(entered.room && entered.block) << pinned.number;
    Room* room = entered.room;
    SCOPED_TRACE(entered.descriptor->GetShortName());
    const int size = entered.size;
    uint8_t* bytes = GameSettingsBlockBytes(entered.block);
    const std::vector<uint8_t> start(bytes, bytes + size);
    std::string record = Hex(bytes, size);

    room->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
    Frame();
    ASSERT_NE(g_poSettingsDialog, nullptr);
    for (kivFeature* feature : PageFeatures()) record += DescribeControl(feature);
    const std::vector<int> choices = Choices();
    // The pointer at the middle of each feature of the page in turn.
    if (kivText* help = HelpText()) {
      for (kivFeature* feature : PageFeatures()) {
        if (feature == help) continue;
        kivEvent move;
        move.m_nType = EVT_MOUSE_MOVE;
        move.m_nX = feature->GetX() + feature->GetWidth() / 2;
        move.m_nY = feature->GetY() + feature->GetHeight() / 2;
        move.m_poPlane = g_poSettingsDialog;
        help->HandleEvent(move);
        record += "help " + std::to_string(feature->GetID()) + " font " + std::to_string(help->GetFont()) + ": " +
                  (help->GetText() ? help->GetText() : "") + "\n";
      }
    }
    room->CloseSettingsDialog();
    Frame();

    // Each choice clicked on a fresh page over the block as it was, then OK.
    for (int id : choices) {
      std::copy(start.begin(), start.end(), bytes);
      room->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
      Frame();
      ASSERT_NE(g_poSettingsDialog, nullptr);
      kivCheckBox* box = FindChoice(id);
      ASSERT_NE(box, nullptr) << id;
      if (box->IsHidden() || !box->IsEnabled()) {
        room->CloseSettingsDialog();
        Frame();
        continue;
      }
      box->Toggle();
      const bool restarts = room->SettingsNeedRestart(g_poSettingsDialog, SettingsDialog::FIRST_GAME_ID);
      room->ApplySettingsPage(g_poSettingsDialog, SettingsDialog::FIRST_GAME_ID);
      record += "click " + std::to_string(id) + (restarts ? " restarts " : " ") + Hex(bytes, size);
      room->CloseSettingsDialog();
      Frame();
    }
    std::copy(start.begin(), start.end(), bytes);

    EXPECT_EQ(pinned.digest, Digest(record)) << "game " << pinned.number << "'s record:\n" << record;
  }
}

}  // namespace
