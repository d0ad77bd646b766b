// Shared by the seat, saved-game and face-dialog tests: a card table whose
// room answers from fields and records what the shell asks of it (seats
// changed, state saved and restored), a game whose player counts are fields,
// and Anna signed in with a profile of her own.
#pragma once

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "roomtesting.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesaver.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/roominterface.h"

namespace seattest {

using namespace roomtest;

class TableRoom : public CardRoom {
 public:
  bool IsGameOver() override { return gameOver; }
  bool ConfirmSeatChange(int, Player*, bool) override { return confirm; }
  void OnSeatsChanged(bool restart, int character) override { seatChanges.emplace_back(restart, character); }
  bool CanRestoreGame() override { return canRestore; }
  // The state as one block of bytes; restoring notes what it read.
  void SyncState(RecordStream& stream) override {
    std::vector<uint8_t> bytes = state;
    stream.SyncBytes(bytes.data(), bytes.size());
    if (stream.IsReading()) {
      state = restored = bytes;
      ++restores;
    }
  }
  bool GetSyncInfo(const uint8_t*) override { return needsEveryone; }
  int GetGameNumber() override { return gameNumber; }
  bool IsSavedGameSound(const SavedGame& game) override {
    ++soundChecks;
    return sound && (!unsoundName || game.header.name[0] != unsoundName);
  }
  void NewGame(bool restart) override {
    CardRoom::NewGame(restart);
    ++newGames;
  }
  bool HasNoGameSettings() override { return noGameSettings; }
  bool SettingsNeedRestart(kivDialogBox*, int) override { return needsRestart; }

  bool gameOver = false;
  bool confirm = true;
  bool canRestore = true;
  bool needsEveryone = false;
  std::vector<uint8_t> state = std::vector<uint8_t>(40, 0);
  std::vector<uint8_t> restored;
  int restores = 0;
  std::vector<std::pair<bool, int>> seatChanges;
  int newGames = 0;
  bool noGameSettings = false;
  bool needsRestart = false;
  // The game whose saved games the room checks (-1: none) and its own check.
  int gameNumber = -1;
  bool sound = true;
  // A saved game whose name starts with this letter is unsound (0: none).
  char unsoundName = 0;
  int soundChecks = 0;
};

// Up to four players, one or two of them people, up to three computers.
class TableGame : public FakeGame {
 public:
  kivRoom* CreateRoom() override {
    ++roomsMade;
    return new TableRoom;
  }
  void GetPlayerCounts(PlayerCounts& out, int) override {
    const int32_t current = out.current;
    out = counts;
    out.current = current;
  }
  int32_t GetDefaultNumPlayers() override { return 4; }
  int32_t GetSizeOfGameSettings() override { return blockSize; }
  void SetDefaultOptions(GameSettingsBlock* block) override {
    std::memset(GameSettingsBlockBytes(block), 0xD0, static_cast<size_t>(blockSize));
  }
  void StoreOptions(GameSettingsBlock* block) override {
    stored.assign(GameSettingsBlockBytes(block), GameSettingsBlockBytes(block) + blockSize);
  }

  PlayerCounts counts{4, 2, 4, 1, 2, 0, 3};
  int32_t blockSize = 24;
  std::vector<uint8_t> stored;
};

class TableTest : public RoomTest {
 protected:
  // The shell started with the table as game 0 and Anna signed in with a
  // profile ("user0.log") and a number of players for the table.
  void StartWithAnna(int players = 4, int maxPlayers = 4) {
    m_poGame = new TableGame;
    m_poGame->maxPlayers = maxPlayers;
    m_poGame->counts.maxPlayers = maxPlayers;
    m_poShell->games.push_back(m_poGame);
    StartShell();
    Player* user = m_poShell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    Name(user, "Anna");
    user->GetSettings().m_aNumPlayers[0] = static_cast<uint8_t>(players);
    user->SetProfilePath("user0.log");
    ASSERT_TRUE(user->Save());
  }
  // Enters the table, which seats computer opponents beside the people.
  void EnterTable() {
    m_poShell->GoToGame(0, -1, false);
    Frame();
    ASSERT_NE(Room(), nullptr);
  }
  TableRoom* Room() { return dynamic_cast<TableRoom*>(g_poCurRoom); }
  Player* Seat(int seat) { return m_poShell->GetPlayer(seat); }

  static void Name(Player* player, const char* name) {
    std::snprintf(player->GetSettings().m_szName, GameSettings::NAME_SIZE, "%s", name);
  }
  // A person with a profile of their own at a seat.
  void SeatPerson(int seat, const char* name, const char* profile) {
    Player* player = Seat(seat);
    player->DeleteCharacter();
    player->Init(seat, PLAYER_PORTRAIT);
    Name(player, name);
    player->SetProfilePath(profile);
    ASSERT_TRUE(player->Save());
    player->CreateCharacter(-1, nullptr, true, true, true);
  }

  // Runs the frame loop as the system's clock runs it for at least the given
  // ticks: each frame comes at the start of the tick the loop last asked to
  // sleep to, and runs the doits of every tick slept over. The number of
  // frames (wakes) it took; the game tick each frame ended on, when asked.
  int RunAsTheClockWould(int ticks, std::vector<int>* frameTicks = nullptr) {
    int frames = 0;
    const int end = m_poShell->GetGameTicks() + ticks;
    while (m_poShell->GetGameTicks() < end) {
      const int sleep = m_poShell->TicksToSleep(false);
      const uint32_t tick = Timer::TicksFromMilliseconds(host::Headless().Milliseconds()) + static_cast<uint32_t>(sleep);
      host::Headless().SetMilliseconds((tick * 50 + 2) / 3);
      m_poShell->DoFrame();
      if (frameTicks) frameTicks->push_back(m_poShell->GetGameTicks());
      ++frames;
    }
    return frames;
  }

  // Every file under the user folder, by its path there, with its bytes.
  std::map<std::string, std::string> UserFiles() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_user))
      if (entry.is_regular_file())
        files[std::filesystem::relative(entry.path(), m_user).string()] = m_root.Read(
            std::filesystem::relative(entry.path(), m_root.Path()).string());
    return files;
  }
  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    for (const auto& box : host::Headless().ShownBoxes()) captions.push_back(box.caption);
    return captions;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const auto& box : host::Headless().ShownBoxes()) texts.push_back(box.text);
    return texts;
  }

  TableGame* m_poGame = nullptr;
};

}  // namespace seattest
