// Every game's options page pinned as a player meets it: each control of
// the page (its kind, id, text, rectangle, and whether it is shown, enabled
// and checked), the help its help box shows with the pointer over each radio
// button and check box (with the restart note and its font), and for each
// click on one of them whether OK would restart the game and the game's
// stored settings block after OK. A page built another way must read,
// explain and store the same; a digest that moves means a player sees or
// keeps something else.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <typeinfo>
#include <vector>

#include "Card/cardgames.h"
#include "Card/cardshell.h"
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
#include "tests/shell/shelltesting.h"
#include "tests/support/shellworld.h"

namespace {

using namespace shelltest;

struct Pinned {
  int number;
  uint64_t digest;
};
// Each game's digest of the record below, as the pages were when first
// pinned; a line for every game of the table.
const Pinned kPinned[] = {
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
    {14, 0xbf3255cc30663ec6ULL},
    {15, 0x31e9aa9326ada274ULL},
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

class OptionsPageTest : public ShellWorld {
 protected:
  // Without the program's texts every label reads as its key, so the
  // digests do not hang on the wording.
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
};

TEST_F(OptionsPageTest, EveryGamesOptionsPageShowsExplainsAndStoresAsPinned) {
  CardShell* shell = Open();
  for (const Pinned& pinned : kPinned) {
    const int number = pinned.number;
    RoomInterface* descriptor = shell->GetRoomInterface(number);
    ASSERT_NE(descriptor, nullptr) << number;
    SCOPED_TRACE(descriptor->GetShortName());
    m_oDriver.EnterGame(number, 1);
    Room* room = GetCurrentRoom();
    ASSERT_NE(room, nullptr);
    const int size = descriptor->GetSizeOfGameSettings();
    GameSettingsBlock* block = shell->GetUser()->GetGameSettings(number);
    ASSERT_NE(block, nullptr);
    uint8_t* bytes = GameSettingsBlockBytes(block);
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

    EXPECT_EQ(pinned.digest, Digest(record)) << "game " << number << "'s record:\n" << record;
  }
}

}  // namespace
