// The shell's seats: the players in them, the queries the games make about
// them, seating computer opponents and finding a person's profile.
#include <cstdio>
#include <cstring>
#include <string>

#include "kivlib/platform/osutil.h"
#include "shell/allcomputermode.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/roominterface.h"
#include "shell/roomqueries.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

// Answers questions about who sits in the shell's seats, fills those seats for a game and finds
// saved profiles. StorePlayers must run before SeatPlayers: it clears out the computer players,
// and SeatPlayers then gives the humans their characters and draws opponents for the empty seats
// within the limits from GetPlayerCounts. The seat queries share m_oSeats and the all-computer
// mode flag. Queries with a bad seat number raise an assertion and still return a fallback, while
// GetPlayer quietly returns null, and a seat may hold no player at all.
bool BadSeat(const Shell& shell, int seat) {
  if (seat >= 0 && seat < shell.GetNumSeats()) return false;
  Assert("false", __FILE__, __LINE__);
  return true;
}

}  // namespace

Player* Shell::CreatePlayer() { return new Player; }

Player* Shell::GetPlayer(int seat) const {
  return seat >= 0 && seat < GetNumSeats() ? m_oSeats[static_cast<size_t>(seat)] : nullptr;
}

bool Shell::SaveUser() {
  Player* user = GetUser();
  return user && user->Save();
}

GameSettingsBlock* Shell::GetGameSettings(int game) {
  Player* user = GetUser();
  return user ? user->GetGameSettings(game) : nullptr;
}

bool Shell::IsPlayerEmpty(int seat) {
  if (BadSeat(*this, seat)) return true;
  Player* player = GetPlayer(seat);
  return !player || player->IsEmpty();
}

namespace {

// The shell is the program's one; so is its mode.
bool allComputerMode = false;

}  // namespace

// The flag changes what IsPlayerHuman and IsPlayerAI answer, not the players themselves.
// NumHumansInGame and the searches for a human seat ask the player directly, so they still find
// humans while the mode is on.
void SetAllComputerMode(bool on) { allComputerMode = on; }
bool IsAllComputerMode() { return allComputerMode; }

bool Shell::IsPlayerHuman(int seat) {
  if (BadSeat(*this, seat)) return false;
  Player* player = GetPlayer(seat);
  return !IsAllComputerMode() && player && player->IsHuman();
}

bool Shell::IsPlayerAI(int seat) {
  if (BadSeat(*this, seat)) return false;
  Player* player = GetPlayer(seat);
  return player && (player->IsComputer() || (IsAllComputerMode() && !player->IsEmpty()));
}

const char* Shell::GetPlayerName(int seat) {
  if (BadSeat(*this, seat)) return "";
  Player* player = GetPlayer(seat);
  if (!player) return "";
  // The assertion does not end the call; an empty player's stored name is still returned.
  if (player->IsEmpty()) Assert("!IsPlayerEmpty(p)", __FILE__, __LINE__);
  return player->GetName();
}

Character* Shell::GetCharacter(int seat) {
  // Unlike the other queries, a bad number falls back to seat 0, so the caller may get that seat's
  // character.
  if (BadSeat(*this, seat)) seat = 0;
  Player* player = GetPlayer(seat);
  return player ? player->GetCharacter() : nullptr;
}

int Shell::NumPlayersInGame() {
  int count = 0;
  for (Player* player : m_oSeats)
    if (player && !player->IsEmpty()) ++count;
  return count;
}

int Shell::NumHumansInGame() {
  int count = 0;
  for (Player* player : m_oSeats)
    if (player && player->IsHuman()) ++count;
  return count;
}

// Whoever is neither empty nor human counts as a computer player here.
int Shell::NumComputerPlayersInGame() { return NumPlayersInGame() - NumHumansInGame(); }
bool Shell::IsComputerOnlyGame() { return NumHumansInGame() == 0; }

bool Shell::IsCharacterSeated(int32_t character) {
  for (Player* player : m_oSeats)
    if (player && player->IsComputer() && player->GetCharacterNumber() == character) return true;
  return false;
}

bool Shell::IsNameSeated(const char* name) { return FindSeatByName(name) != -1; }

// Only humans are compared, with case significant, so a computer character of the same name does
// not match.
int Shell::FindSeatByName(const char* name) {
  if (!name) return -1;
  for (int seat = 0; seat < GetNumSeats(); ++seat) {
    Player* player = GetPlayer(seat);
    if (player && player->IsHuman() && std::strcmp(player->GetName(), name) == 0) return seat;
  }
  return -1;
}

bool Shell::IsPlayerNameInUse(Player* player) {
  if (!player) return false;
  // The settings dialog answers first: -1 leaves the question to the seats, 0 means free, any
  // other value means in use.
  int dialogAnswer = SettingsDialogNameInUse(player);
  if (dialogAnswer != -1) return dialogAnswer != 0;
  return IsNameSeated(player->GetName());
}

int Shell::GetFirstHumanSeat() {
  for (int seat = 0; seat < GetNumSeats(); ++seat) {
    Player* player = GetPlayer(seat);
    if (!player || !player->IsHuman()) continue;
    Character* character = player->GetCharacter();
    // The first human decides the result; if that one's character is missing or cannot speak,
    // later humans are not tried.
    return character && character->CanSpeak() ? seat : -1;
  }
  return -1;
}

int Shell::GetActiveHumanSeat() {
  int humans = NumHumansInGame();
  if (humans == 0) return -1;
  // With several humans, the one whose turn it is wins. On a computer's turn the room may say that
  // no human is active; otherwise the first human seat is used.
  if (humans > 1) {
    if (Character* turn = CurrentRoomTurnCharacter()) {
      Player* player = turn->GetPlayer();
      if (player && !player->IsComputer()) return player->GetSeat();
      if (player && IsNoHumanActiveOnComputerTurn()) return -1;
    }
  }
  return GetFirstHumanSeat();
}

int Shell::PickRandomComputerSeat() {
  if (NumComputerPlayersInGame() == 0) return -1;
  // Draws until a seat matches, and the limit on tries keeps the loop finite.
  for (int tries = 0; tries < 1000; ++tries) {
    int seat = RandomNumber(GetNumSeats());
    if (IsPlayerAI(seat)) return seat;
  }
  return -1;
}

// ---------------------------------------------------------------------------
void Shell::GetPlayerCounts(int game, PlayerCounts& counts, int mode) {
  RoomInterface* descriptor = game >= 0 && IsGame(game) ? GetRoomInterface(game) : nullptr;
  if (!descriptor) {
    Assert("false", __FILE__, __LINE__);
    // Only the current count is set on this path; the limits keep whatever the caller had in them.
    counts.current = 4;
    return;
  }
  Player* user = GetUser();
  counts.current = user ? user->GetSettingByte(game) : descriptor->GetDefaultNumPlayers();
  descriptor->GetPlayerCounts(counts, mode);
  // Clamping has to follow the descriptor's call, which supplies the limits. With limits 2 to 4, a
  // stored count of 6 becomes 4.
  if (counts.current < counts.minPlayers) {
    Assert("false", __FILE__, __LINE__);
    counts.current = counts.minPlayers;
  } else if (counts.current > counts.maxPlayers) {
    Assert("false", __FILE__, __LINE__);
    counts.current = counts.maxPlayers;
  }
}

void Shell::StorePlayers() {
  for (Player* player : m_oSeats)
    if (player && player->GetCharacter()) player->DeleteCharacter();
  for (Player* player : m_oSeats)
    if (player && player->IsComputer()) player->GetSettings().m_nPlayerType = PLAYER_EMPTY;
  // Computers are marked empty before this step, so that only humans count as occupied. Init comes
  // after it because it takes the final seat number.
  CurrentRoomCompactSeats(m_oSeats);
  for (int seat = 0; seat < GetNumSeats(); ++seat) {
    Player* player = GetPlayer(seat);
    if (player && !player->IsHuman()) player->Init(seat, PLAYER_EMPTY);
  }
}

int Shell::SeatPlayers() {
  PlayerCounts counts;
  GetPlayerCounts(GetCurRoom(), counts, -1);
  int seated = 0;
  for (int seat = 0; seat < GetNumSeats(); ++seat) {
    Player* player = GetPlayer(seat);
    if (!player || !player->IsHuman()) continue;
    // Humans are kept in seat order; those beyond the limit are emptied, and their seats can then
    // go to opponents.
    if (seated == counts.maxHumans) {
      player->Init(seat, PLAYER_EMPTY);
    } else {
      player->CreateCharacter(-1, nullptr, true, true, true);
      ++seated;
    }
  }
  if (seated >= counts.current || counts.maxComputers == 0) return seated;
  for (int seat = 0; seat < GetNumSeats() && seated < counts.current; ++seat) {
    Player* player = GetPlayer(seat);
    if (!player) continue;
    // A computer player still seated means StorePlayers has not run, so filling stops.
    if (player->IsComputer()) {
      Assert("false", __FILE__, __LINE__);
      break;
    }
    if (!player->IsEmpty()) continue;
    int32_t character = ChooseComputerCharacter(counts.current - seated);
    // No opponent left to choose: the seat stays empty.
    if (character == -1) break;
    player->CreateCharacter(character, nullptr, true, true, true);
    ++seated;
  }
  return seated;
}

int32_t Shell::GetForcedCharacter() { return -1; }

// Preferred opponents who are not seated fill the seats first; the rest are
// drawn from the opponents neither preferred nor seated. The choice is made
// among the characters that qualify, so it always ends; when none is left
// the answer is -1.
int32_t Shell::ChooseComputerCharacter(int seatsToFill) {
  if (seatsToFill <= 0) return -1;
  int32_t forced = GetForcedCharacter();
  if (forced != -1) return forced;
  Player* user = GetUser();
  std::vector<int32_t> preferred, others;
  for (int i = 0; i < GetNumAICharacters(); ++i) {
    int32_t character = GetCharacterId(i);
    if (IsCharacterSeated(character)) continue;
    // The preference is looked up by list position i, not by character number, and positions past
    // the array count as not preferred.
    bool isPreferred = user && i < GameSettings::CHARACTERS && user->GetSettings().m_aPreferredOpponent[i] != 0;
    (isPreferred ? preferred : others).push_back(character);
  }
  // The chance of a preferred opponent grows as seats run out. With one preferred and three seats,
  // only a draw of 0 out of 0 to 2 picks it; at the last seat the draw can only be 0, so it is
  // picked by then.
  if (RandomNumber(seatsToFill) < static_cast<int>(preferred.size()))
    return preferred[static_cast<size_t>(RandomNumber(static_cast<int>(preferred.size())))];
  if (!others.empty()) return others[static_cast<size_t>(RandomNumber(static_cast<int>(others.size())))];
  // Reached when the draw passed over the preferred ones but nobody else is left.
  if (!preferred.empty()) return preferred[static_cast<size_t>(RandomNumber(static_cast<int>(preferred.size())))];
  return -1;
}

// ---------------------------------------------------------------------------
bool Shell::FindUserFile(const char* name, std::string* path) {
  if (!name || !path) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  int number = GetUserNumber(name);
  if (number < 0) {
    // An unknown name clears the path, while a null argument leaves it untouched.
    path->clear();
    return false;
  }
  char file[32];
  std::snprintf(file, sizeof file, "user%d.log", number);
  *path = file;
  return true;
}

int Shell::GetUserNumber(const char* name) {
  if (!name) {
    Assert("false", __FILE__, __LINE__);
    return -1;
  }
  // Tries user0.log to user99.log and returns the first whose stored name matches exactly. A file
  // that fails to load is skipped, so gaps in the numbering do no harm. Each number gets a fresh
  // Player, so nothing carries over from the previous file.
  for (int i = 0; i < 100; ++i) {
    char file[32];
    std::snprintf(file, sizeof file, "user%d.log", i);
    Player candidate;
    if (candidate.Load(file) && std::strcmp(candidate.GetName(), name) == 0) return i;
  }
  return -1;
}
