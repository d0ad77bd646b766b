#include "Card/pinochle/room/pinochleroominterface.h"

#include "Card/pinochle/pinochlesettings.h"
#include "Card/pinochle/room/pinochleroom.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

PinochleRoomInterface::PinochleRoomInterface()
    : CardDescriptor({.gameNumber = PINOCHLE_GAME_INDEX, .gameId = PINOCHLE_GAME_ID, .nameSid = "SID_PINOCHLE_PINOCHLE",
                      .shortName = "pnchl", .defaultPlayers = 4, .maxPlayers = 4,
                      .seats = {.minPlayers = 2, .maxPlayers = 4, .minHumans = 1, .maxHumans = 1, .minComputers = 1,
                                .maxComputers = 3},
                      .settingsSize = PINOCHLE_SETTINGS_SIZE, .statisticsLines = 2, .menuBarId = PINOCHLE_MENU_ID,
                      .trickReviewMenu = true}) {}

kivRoom* PinochleRoomInterface::CreateRoom() { return new RoomPinochle; }

void PinochleRoomInterface::SetDefaultOptions(GameSettingsBlock* block) {
  ChangeSettingsRecord<PinochleSettings>(block, PINOCHLE_SETTINGS_SIZE, [](PinochleSettings& settings) {
    const PinochleSettings defaults;
    settings.finishEarly = defaults.finishEarly;
    settings.sortAscending = defaults.sortAscending;
    settings.gameType = defaults.gameType;
    settings.skillLevel = defaults.skillLevel;
  });
}

void PinochleRoomInterface::StoreOptions(GameSettingsBlock* block) {
  CopySettingsRecord<PinochleSettings>(block, UserBlock(PINOCHLE_GAME_INDEX), PINOCHLE_SETTINGS_SIZE,
                                       [](const PinochleSettings& from, PinochleSettings& to) {
                                         to.finishEarly = from.finishEarly;
                                         to.sortAscending = from.sortAscending;
                                         to.gameType = from.gameType;
                                         to.skillLevel = from.skillLevel;
                                       });
}

void PinochleRoomInterface::ResetStatistics(GameSettingsBlock* block) {
  ChangeSettingsRecord<PinochleSettings>(block, PINOCHLE_SETTINGS_SIZE,
                                         [](PinochleSettings& s) { s.gamesPlayed = s.gamesWon = 0; });
}

void PinochleRoomInterface::FillStatistics(StatisticsDialog* dialog, int) {
  Player* profile = dialog ? dialog->GetPlayer() : nullptr;
  GameSettingsBlock* block = profile ? profile->GetGameSettings(PINOCHLE_GAME_INDEX) : nullptr;
  if (!block) return;
  PinochleSettings s;
  ReadGameSettingsRecord(block, PINOCHLE_SETTINGS_SIZE, s);
  constexpr int WIDTH = 150;
  dialog->AddNumberLineAt(0, GetString("SID_GENERIC_GAMESPLAYED_COLON"), s.gamesPlayed, WIDTH);
  dialog->AddLineAt(1, GetString("SID_GENERIC_GAMESWON_COLON"), FormatGamesWon(s.gamesWon, s.gamesPlayed).c_str(),
                    WIDTH);
}
