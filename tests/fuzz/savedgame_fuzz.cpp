// Feeds arbitrary bytes to the saved-game reader, as a room that restores
// exactly its own state and as one that takes a shorter state. Whatever is
// read must write back to a file that reads the same again, and no read may
// reach outside the input.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/gamesaver.h"

namespace {

void Check(const uint8_t* data, size_t size, bool exactState) {
  SavedGameLimits limits;
  limits.seats = 8;
  limits.settingsSize = 16;
  limits.stateSize = 32;
  limits.exactState = exactState;
  SavedGame game;
  if (ReadSavedGame(data, size, limits, game) != SavedGameProblem::NONE) return;
  if (game.players.size() != 8 || game.settings.size() != 16 || game.state.size() > 32) std::abort();
  for (const SavedGamePlayer& player : game.players)
    if (player.IsPerson() && !IsProfileFileName(player.profile)) std::abort();
  const std::string written = WriteSavedGame(game);
  SavedGame again;
  if (ReadSavedGame(reinterpret_cast<const uint8_t*>(written.data()), written.size(), limits, again) !=
      SavedGameProblem::NONE)
    std::abort();
  if (WriteSavedGame(again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Check(data, size, true);
  Check(data, size, false);
  SavedGameHeader header;
  std::vector<SavedGamePlayer> players;
  ReadSavedGameStart(data, size, 8, header, players);
  return 0;
}
