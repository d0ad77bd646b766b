// Shared by the room tests: the card-games shell of the shell tests with a
// recording answer to the menu commands, speech and the seats; the menu
// bar's and the menus' pictures made in memory at the sizes of our own data
// (bar buttons 54 by 45; menu items 22 high in rising widths); a game whose
// room is a test room; and events driven through the engine shell.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "Shared/mainnavigation.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivmenu.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/sprite.h"
#include "kivlib/platform/window.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/highscorestag.h"
#include "shell/player.h"
#include "shell/rewards.h"
#include "shell/room.h"
#include "shell/roommenus.h"
#include "shell/shelldialogs.h"
#include "shelltesting.h"
#include "tools/common/eventtesting.h"
#include "tools/common/texbytes.h"

namespace roomtest {

using namespace shelltest;

// Records the states it enters.
class RecordingScript : public kivScript {
 public:
  void DoState() override { states.push_back(GetState()); }
  std::vector<int> states;
};

// A room whose answers and hook calls the test sees.
class TestRoom : public CardRoom {
 public:
  Character* GetTurnCharacter() override { return turn; }
  bool IsIdle() override { return idle; }
  bool IsGameOver() override { return gameOver; }
  bool CanSaveGame() override { return canSave; }
  bool HasTutorial() override { return hasTutorial; }
  void NewGame(bool restart) override {
    newGames.push_back(restart);
    CardRoom::NewGame(restart);
  }
  void ChangeSeatCharacter(int character) override { log.push_back("seat:" + std::to_string(character)); }

  bool idle = false;
  bool gameOver = false;
  bool canSave = false;
  bool hasTutorial = false;
  Character* turn = nullptr;
  std::vector<bool> newGames;
  std::vector<std::string> log;
};

// A game whose room is a TestRoom and which logs the commands it is offered.
class CommandGame : public FakeGame {
 public:
  CommandGame(std::vector<std::string>* log, const char* name) : m_pLog(log), m_szName(name) {}
  kivRoom* CreateRoom() override {
    ++roomsMade;
    return new TestRoom;
  }
  bool HandleMenuCommand(int command, int) override {
    if (m_pLog) m_pLog->push_back(m_szName);
    return claims.count(command) != 0;
  }
  const MenuDefinition* GetMenuDefinitions() override { return definitions; }
  const MenuItemRecord* GetMenuItems() override { return items; }
  const MenuItemRecord* GetGamesMenuItem() override { return gamesItems; }
  const MenuItemRecord* GetTutorialsMenuItem() override { return tutorialsItems; }

  std::set<int> claims;
  const MenuDefinition* definitions = nullptr;
  const MenuItemRecord* items = nullptr;
  const MenuItemRecord* gamesItems = nullptr;
  const MenuItemRecord* tutorialsItems = nullptr;

 private:
  std::vector<std::string>* m_pLog;
  std::string m_szName;
};

class RoomShell : public TestShell {
 public:
  bool HandleMenuCommand(int command, int) override {
    log.push_back("shell");
    return claims.count(command) != 0;
  }
  kivRoom* CreateRoom(int room) override {
    if (room == PLAIN_ROOM) return new Room;
    return TestShell::CreateRoom(room);
  }

  static constexpr int PLAIN_ROOM = 1500;
  std::vector<std::string> log;
  std::set<int> claims;
  // The games' room tests see a won game go straight on; the win
  // animation's own tests switch the celebrations on.
  bool IsWinAnimationOn() override { return winAnimation && TestShell::IsWinAnimationOn(); }
  bool winAnimation = false;
};

class RoomTest : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    m_poShell = MakeShell<RoomShell>();
    AddPictures();
  }

  // Pictures of our own data's sizes, one palette colour each.
  void AddPictures() {
    auto cel = [](int w, int h, uint8_t colour) {
      std::vector<uint8_t> indices(static_cast<size_t>(w * h), colour);
      return texbytes::EncodeOpaqueCel(indices, w, h, DM_BLEND);
    };
    auto add = [](int number, const std::vector<texbytes::Cel>& cels) {
      std::vector<uint8_t> bytes = texbytes::Assemble(texbytes::RampPalette(), {cels});
      ResourceManager* manager = gApp->m_poResourceManager;
      manager->AddResource(new TSprite(RT_TEX, number, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
    };
    for (int view = 3300000; view <= 3300004; ++view)
      add(view, {cel(54, 45, 1), cel(54, 45, 2), cel(54, 45, 3), cel(54, 45, 4)});
    const int widths[] = {140, 190, 250, 330};
    for (int i = 0; i < 4; ++i) {
      const int w = widths[i];
      add(3300005 + i, {cel(w, 22, 10), cel(w, 22, 11), cel(w, 22, 12), cel(w, 22, 13), cel(w, 9, 14),
                        cel(w, 9, 15), cel(w, 8, 16)});
    }
    add(3300009, {cel(10, 22, 20), cel(10, 22, 21), cel(10, 22, 22)});
    add(3300010, {cel(9, 12, 23), cel(9, 12, 24), cel(9, 12, 25)});
    add(3300011, {cel(1600, 45, 30)});
    add(3300012, {cel(1600, 8, 31)});
    // The card tables' tutorial panel (folded, then two to four lines) and
    // its close button.
    add(1227, {cel(150, 36, 40), cel(150, 103, 40), cel(150, 118, 40), cel(150, 133, 40)});
    add(1092, {cel(20, 20, 41), cel(20, 20, 42), cel(20, 20, 43), cel(20, 20, 44)});
  }

  // Starts the shell in the main navigation.
  void StartShell() { Start(m_poShell); }

  // Adds a game (room number = its index) and enters it.
  CommandGame* AddGame(const char* name = "game") {
    auto* game = new CommandGame(&m_poShell->log, name);
    m_poShell->games.push_back(game);
    return game;
  }
  // A person signed in at seat 0 first: a game needs one.
  // Every game and room starts from its seed.
  static constexpr uint32_t SEED = 1;
  void EnterGame(int number) {
    if (Player* user = m_poShell->GetUser(); user && !user->IsHuman()) user->Init(0, PLAYER_PORTRAIT);
    m_oDriver.EnterGame(number, SEED);
  }
  void EnterRoom(int room) { m_oDriver.EnterRoom(room, SEED); }

  Room* CurrentRoom() { return GetCurrentRoom(); }
  TestRoom* Table() { return dynamic_cast<TestRoom*>(g_poCurRoom); }
  HeadlessWindow* Window() { return dynamic_cast<HeadlessWindow*>(gApp->m_poWindow); }

  // Events in main-plane coordinates, aimed as the window aims them.
  void Send(int type, int x, int y, char key = 0) { m_oDriver.SendAt(type, x, y, key); }
  void Click(int x, int y) { m_oDriver.ClickAt(x, y); }
  void ClickBarButton(int index) {
    auto* button = CurrentRoom()->m_oMenuBarButtons.AtAs<kivMenuButton>(index);
    Click(button->GetX() + 27, button->GetY() + 20);
  }
  void ClickItem(kivMenuItem* item) {
    kivMenu* menu = item->GetMenu();
    Click(menu->GetX() + item->GetX() + 40, menu->GetY() + item->GetY() + 11);
  }
  // Chooses an item of a bar menu the way the player does.
  void Choose(int barButton, int command) {
    ClickBarButton(barButton);
    auto* button = CurrentRoom()->m_oMenuBarButtons.AtAs<kivMenuButton>(barButton);
    kivMenu* menu = CurrentRoom()->GetMenu(button->GetMenuId());
    ASSERT_NE(menu, nullptr);
    kivMenuItem* item = menu->GetItem(command);
    ASSERT_NE(item, nullptr) << command;
    ClickItem(item);
  }

  static std::vector<int> Items(kivMenu* menu) {
    std::vector<int> ids;
    for (int i = 0; menu && i < menu->GetItemCount(); ++i) ids.push_back(menu->GetItemAt(i)->GetCommandId());
    return ids;
  }

  RoomShell* m_poShell = nullptr;
};

}  // namespace roomtest
