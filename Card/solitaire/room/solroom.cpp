#include "Card/solitaire/room/solroom.h"

#include "Card/solitaire/solsettings.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/shell.h"

namespace sol {

namespace {

// The current player's block; false (and a blank block) when there is no
// player or the block is too short to be ours.
bool ReadUserBlock(SolitaireSettingsBlock& block) {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  if (!user) return false;
  return ReadGameSettingsRecord(user->GetGameSettings(SOL_GAME_NUMBER), user->GetGameSettingsSize(SOL_GAME_NUMBER),
                                block);
}

void WriteUserBlock(const SolitaireSettingsBlock& block, bool save) {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  if (!user) return;
  if (!WriteGameSettingsRecord(block, user->GetGameSettings(SOL_GAME_NUMBER),
                               user->GetGameSettingsSize(SOL_GAME_NUMBER)))
    return;
  if (save) shell->SaveUser();
}

// Read, change and write back the player's block.
template <class Change>
void UpdateUserBlock(bool save, Change change) {
  SolitaireSettingsBlock block;
  if (!ReadUserBlock(block)) return;
  change(block);
  WriteUserBlock(block, save);
}

SolitaireSettingsBlock UserBlock() {
  SolitaireSettingsBlock block;
  ReadUserBlock(block);
  return block;
}

}  // namespace

int GetSolitaireGameId() { return GetGameId(UserBlock()); }

void SetSolitaireGameId(int id) {
  UpdateUserBlock(true, [id](SolitaireSettingsBlock& block) { SetGameId(block, id); });
}

bool GetSolitaireOption(int id, int bit) { return TestOptionBit(UserBlock(), id, bit); }

void SetSolitaireOption(int id, int bit, bool value) {
  UpdateUserBlock(false, [=](SolitaireSettingsBlock& block) { ChangeOptionBit(block, id, bit, value); });
}

int GetSolitairePlayed(int id) {
  return id >= 0 && id < SOL_NUM_VARIANTS ? StatHighHalf(UserBlock().stats[static_cast<size_t>(id)]) : 0;
}

int GetSolitaireWon(int id) {
  return id >= 0 && id < SOL_NUM_VARIANTS ? StatLowHalf(UserBlock().stats[static_cast<size_t>(id)]) : 0;
}

void SetSolitairePlayed(int id, int value) {
  UpdateUserBlock(false, [=](SolitaireSettingsBlock& block) { SetPlayedInBlock(block.stats.data(), id, value); });
}

void SetSolitaireWon(int id, int value) {
  UpdateUserBlock(false, [=](SolitaireSettingsBlock& block) { SetWonInBlock(block.stats.data(), id, value); });
}

int GetSolitaireArcadeBest(int id) { return GetArcadeBest(UserBlock(), id); }

void SetSolitaireArcadeBest(int id, int value) {
  UpdateUserBlock(true, [=](SolitaireSettingsBlock& block) { SetArcadeBest(block, id, value); });
}

bool IsSolitaireFavorite(int id) { return IsFavorite(UserBlock(), id); }

void SetSolitaireFavorite(int id, bool value) {
  UpdateUserBlock(true, [=](SolitaireSettingsBlock& block) { SetFavorite(block, id, value); });
}

}  // namespace sol
