// The room's seats and plaques: where the seats are, what a click on an
// opponent offers, how a seat's player or character is exchanged, how the
// seats are compacted, and where the plaques and the buttons under a
// portrait go. The games override these hooks to fit their tables.
#include <cstdio>
#include <utility>

#include "host/host.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivfont.h"
#include "kivlib/kivmenu.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/roominterface.h"
#include "shell/roommenus.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

namespace {

// The seat table: the first four places, then the same four again.
constexpr kivPoint SEAT_TABLE[8] = {{12, 70}, {265, 70}, {265, 229}, {12, 229},
                                    {12, 70}, {265, 70}, {265, 229}, {12, 229}};

// The normal plaque; the large one is the next view number, as GetPlaqueView relies on.
constexpr int PLAQUE_VIEW = 2300620;
constexpr int VIEWER_PLAQUE_VIEW = 3300222;
constexpr int PLAQUE_NAME_FONT = 145;
constexpr int PLAQUE_SCORE_FONT = 77;

}  // namespace

// ---------------------------------------------------------------------------
// The seats.

void Room::GetSeatPositions(kivPoint* out) {
  // Writes as many places as the largest game has players, but no more than the table's eight. The
  // caller's array must have room for that many, and entries beyond them keep their old values.
  Shell* shell = GetShell();
  if (!out || !shell) return;
  const int seats = shell->GetMaxPlayersInAnyGame();
  for (int i = 0; i < seats && i < 8; ++i) out[i] = SEAT_TABLE[i];
}

// A click counts only when none of the three dialogs is open, it hits the figure, and the room
// allows this seat to change. The user's own seat is never offered, nor is any seat during a
// tutorial.
void Room::OnSeatClicked(kivEvent& event, Character* character) {
  Shell* shell = GetShell();
  if (!shell || !character) return;
  if (g_poSettingsDialog || g_poLoginDialog || g_poSpacemakerDialog) return;
  if (!character->HitTest(event) || !CanChangeSeat(character)) return;
  Player* player = character->GetPlayer();
  if (!player || player == shell->GetUser() || IsTutorialActive()) return;
  // With computer characters available the player chooses from a menu. Without them a real person
  // is the only choice, so the login dialog opens at once, and the seat has to be remembered here
  // because ShowSeatMenu is skipped.
  if (shell->GetNumAICharacters() != 0) {
    ShowSeatMenu(event.m_nX, event.m_nY, player);
    return;
  }
  m_poChosenSeat = player;
  OpenLoginDialog(0, 0, -1, -1, true);
}

// A seat may be cleared only while more players are seated than the game needs: with a minimum of
// 2, three players allow it and two do not. A game without computer players offers just a person,
// and this is tested first. A game for exactly one human offers no other person, so only
// characters remain. Otherwise both are offered.
int Room::ChooseSeatMenu(int occupied, const PlayerCounts& counts) {
  const bool canClear = occupied > counts.minPlayers;
  const bool oneHuman = counts.minHumans == 1 && counts.maxHumans == 1;
  if (counts.maxComputers == 0) return canClear ? MENU_SEAT_CLEAR_OR_PERSON : MENU_SEAT_PERSON;
  if (oneHuman) return canClear ? MENU_SEAT_CLEAR_OR_CHARACTER : MENU_SEAT_CHARACTER;
  return canClear ? MENU_SEAT_ALL : MENU_SEAT_PERSON_OR_CHARACTER;
}

void Room::ShowSeatMenu(int x, int y, Player* player) {
  Shell* shell = GetShell();
  if (!shell) return;
  // The flag and the chosen seat are set before the menu appears, because the commands picked from
  // it act on m_poChosenSeat and carry no seat of their own.
  m_bSeatMenu = true;
  PlayerCounts counts;
  shell->GetPlayerCounts(shell->GetCurRoom(), counts, -1);
  m_poChosenSeat = player;
  ShowMenu(ChooseSeatMenu(shell->NumPlayersInGame(), counts), x, y, MENU_ANCHOR_TOP_LEFT, nullptr, MENU_STYLE_BAR);
}

// Clearing a seat in a running game needs a yes from the player. The choice is forgotten at the
// end whatever the answer, so a later command cannot act on it by accident.
void Room::ClearChosenSeat() {
  Shell* shell = GetShell();
  if (m_poChosenSeat && shell) {
    const bool clear = !IsGameInProgress() || ShowMessageBox(GetString("SID_SHELL_CLEARPLAYERWARNING"),
                                                             GetString("SID_GENERIC_WARNING"),
                                                             host::MBS_YESNO) == host::IDR_YES;
    if (clear) {
      SetSeatPlayer(m_poChosenSeat->GetSeat(), nullptr);
      // The order matters: the seat is emptied first, then the gaps are closed, and only then are
      // the players counted, so that the saved number no longer includes the cleared seat.
      if (CompactsSeats()) CompactSeats(shell->GetSeats());
      const int room = shell->GetCurRoom();
      // The room number is used as an index into the user's saved settings, so it is checked
      // against the size of that array.
      if (Player* user = shell->GetUser(); user && room >= 0 && room < GameSettings::GAME_ROOMS) {
        user->GetSettings().m_aNumPlayers[room] = static_cast<uint8_t>(shell->NumPlayersInGame());
        shell->SaveUser();
      }
      OnSeatsChanged(true, -1);
    }
  }
  m_poChosenSeat = nullptr;
}

// Each empty seat is swapped with the next occupied one after it, which keeps the players in
// order. A, empty, B, empty, C becomes A, B, empty, empty, C and then A, B, C, empty, empty. The
// Player objects stay where they are and only the pointers move, so both need their new seat
// number. Null entries are passed over and keep their place.
void Room::CompactSeats(std::vector<Player*>& seats) {
  for (size_t seat = 0; seat < seats.size(); ++seat) {
    if (!seats[seat] || !seats[seat]->IsEmpty()) continue;
    for (size_t later = seat + 1; later < seats.size(); ++later) {
      if (!seats[later] || seats[later]->IsEmpty()) continue;
      std::swap(seats[seat], seats[later]);
      seats[seat]->SetSeat(static_cast<int>(seat));
      seats[later]->SetSeat(static_cast<int>(later));
      break;
    }
  }
}

void Room::ChangeSeatCharacter(int character) {
  Shell* shell = GetShell();
  Player* chosen = m_poChosenSeat;
  if (!shell || !chosen) return;
  chosen->SetProfilePath("");
  // Choosing the character who already sits there changes nothing at the table; the choice is
  // simply dropped, with no question and no OnSeatsChanged.
  if (character == chosen->GetCharacterNumber()) {
    DebugPrintf("Seat %d: %s keeps the seat\n", chosen->GetSeat(), chosen->GetName());
    m_poChosenSeat = nullptr;
    return;
  }
  // Someone already seated is accepted only when the shell allows duplicates; otherwise the player
  // is told and the seat keeps its character.
  if (shell->AllowDuplicateCharacters() || !shell->IsCharacterSeated(character)) {
    const int seat = chosen->GetSeat();
    if (!ConfirmSeatChange(seat, nullptr, true)) return;
    // The old figure is removed before the player is reset and the new one is made. The seat
    // number was saved above and is given to Init again, and OnSeatsChanged comes last, when the
    // new character is in place.
    chosen->DeleteCharacter();
    chosen->Init(seat, PLAYER_EMPTY);
    chosen->CreateCharacter(character, nullptr, true, true, true);
    DebugPrintf("Seat %d: %s takes the seat\n", seat, chosen->GetName());
    OnSeatsChanged(false, character);
    m_poChosenSeat = nullptr;
    return;
  }
  char name[GameSettings::NAME_SIZE] = {};
  shell->GetCharacterNameCopy(character, name, sizeof name);
  DebugPrintf("Seat %d: %s is at the table already\n", chosen->GetSeat(), name);
  char text[512];
  std::snprintf(text, sizeof text, GetString("SID_SHELL_ALREADYINGAME_FORMAT"), name);
  ShowMessageBox(text, GetString("SID_SHELL_ALREADYINGAME_TITLE"), host::MBS_OK);
}

// Changes a seat without the menu by choosing it first. A seat with no player leaves the choice
// null, and ChangeSeatCharacter then does nothing.
void Room::ChangeSeatCharacterAt(int seat, int character) {
  Shell* shell = GetShell();
  m_poChosenSeat = shell ? shell->GetPlayer(seat) : nullptr;
  ChangeSeatCharacter(character);
}

// A null user empties the seat; otherwise the user's data is copied into the seat's existing
// Player, so pointers to that Player stay valid. Nothing happens when the seat has no player or
// the change is refused.
void Room::SetSeatPlayer(int seat, Player* user) {
  Shell* shell = GetShell();
  Player* player = shell ? shell->GetPlayer(seat) : nullptr;
  if (!player || !ConfirmSeatChange(seat, user, false)) return;
  player->DeleteCharacter();
  int32_t character = -1;
  if (user) {
    CopyPlayerAt(seat, user);
    // Set after the copy, so that the seat number is right whatever the copy brought over.
    player->SetSeat(seat);
    character = player->GetCharacterNumber();
  } else {
    player->Init(seat, PLAYER_EMPTY);
  }
  player->CreateCharacter(character, nullptr, true, true, true);
}

void Room::CopyPlayerAt(int seat, Player* from) {
  Shell* shell = GetShell();
  if (Player* player = shell ? shell->GetPlayer(seat) : nullptr) CopyPlayer(player, from);
}

void Room::CopyPlayer(Player* player, Player* from) {
  if (player && from) player->CopyFrom(*from);
}

// ---------------------------------------------------------------------------
// Plaques and the buttons under a portrait.

int32_t Room::GetPlaqueView(bool large) {
  // Gives 2300620, or 2300621 for the large plaque. The viewer room has a single plaque, so the
  // size makes no difference there.
  Shell* shell = GetShell();
  if (shell && shell->IsCurrentRoom(ROOM_SYNC_VIEWER)) return VIEWER_PLAQUE_VIEW;
  return PLAQUE_VIEW + (large ? 1 : 0);
}

bool Room::HidesPlaque() { return false; }
int Room::GetPlaqueWidth() { return 31; }
int Room::GetPlaqueHeight() { return 31; }
int Room::GetPlaqueTextY(int y) { return y - 12; }
// Derived from GetPlaqueTextY, so a change there reaches both.
int Room::GetPlaqueTextY2(int y) { return GetPlaqueTextY(y); }

// Puts the plaque directly under the figure and two pixels to its left: a figure at 100, 50 with a
// height of 80 puts it at 98, 130.
void Room::PlacePlaque(Plaque* plaque, Character* character) {
  if (plaque && character) plaque->MoveTo(character->GetX() - 2, character->GetY() + character->GetHeight());
}

// The name sits higher when the product has comment buttons, which take up the lower part of the
// plaque, and higher again when there is more than one line. A plaque at y 200 with buttons and
// one line has its name at 213; without buttons it is at 219.
void Room::PlacePlaqueName(Plaque* plaque, int) {
  kivText* text = plaque ? plaque->GetNameText() : nullptr;
  if (!text) return;
  Shell* shell = GetShell();
  const bool comments = shell && shell->ProductHasCommentButtons();
  const bool oneLine = GetPlaqueLineCount() == 1;
  const int dy = comments ? (oneLine ? 13 : 7) : (oneLine ? 19 : 15);
  text->SetWidth(111);
  text->SetHeight(19);
  text->SetFont(PLAQUE_NAME_FONT, -1, KIV_DEFAULT_TEXT_COLOR);
  text->MoveTo(plaque->GetX(), plaque->GetY() + dy);
}

void Room::PlacePlaqueScore(Plaque* plaque, int) {
  kivText* text = plaque ? plaque->GetScoreText() : nullptr;
  if (!text) return;
  Shell* shell = GetShell();
  text->SetWidth(108);
  text->SetHeight(15);
  text->SetFont(PLAQUE_SCORE_FONT, -1, KIV_DEFAULT_TEXT_COLOR);
  // With comment buttons the score starts at 21 and is 15 high, so it ends at 36, just above the
  // buttons that GetCommentButtonY places at 37.
  if (shell && shell->ProductHasCommentButtons())
    text->MoveTo(plaque->GetX() + 3, plaque->GetY() + 21);
  else
    text->MoveTo(plaque->GetX() + 6, plaque->GetY() + 29);
}

void Room::PlacePlaqueScore2(Plaque* plaque, int) {
  kivText* text = plaque ? plaque->GetScore2Text() : nullptr;
  if (!text) return;
  text->SetWidth(108);
  text->SetHeight(15);
  text->SetFont(PLAQUE_SCORE_FONT, -1, KIV_DEFAULT_TEXT_COLOR);
  // Twelve pixels below the place of the first score in a product without comment buttons.
  text->MoveTo(plaque->GetX() + 6, plaque->GetY() + 41);
}

bool Room::ShowsPlaques() { return true; }
int Room::GetPlaqueLineCount() { return 1; }
// The room itself writes no text and answers 0; a game with something to show on its plaques
// supplies its own.
int Room::FormatPlaqueLine(int, int, char*, int, int, int) { return 0; }
int32_t Room::FormatPlaqueLine(int, Player*, int*, int*, int*) { return 0; }

namespace {

// The plaque of a seat's figure for the comment buttons; none when the seat
// has no figure or the figure no plaque. A seat outside the seats is
// reported, and the lookup then answers with seat 0's figure.
Plaque* CommentButtonPlaque(int seat, int line) {
  // The line number is passed in so that the report names the caller's place and not this shared
  // helper.
  Shell* shell = GetShell();
  if (!shell) return nullptr;
  if (seat < 0 || seat >= shell->GetMaxPlayersInAnyGame())
    Assert("playerIndex >= 0 && playerIndex < shell->GetMaxPlayersInAnyGame()", "room", line);
  Character* character = shell->GetCharacter(seat);
  return character ? character->GetPlaque() : nullptr;
}

}  // namespace

// The two buttons are 94 pixels apart: for a plaque at x 100 they stand at 98 and 192. Without a
// plaque the answer is -1.
int Room::GetCommentButtonX(int seat, bool left) {
  Plaque* plaque = CommentButtonPlaque(seat, 1558);
  if (!plaque) return -1;
  return plaque->GetX() + (left ? -2 : 92);
}

// Both buttons share one height, so the side is ignored.
int Room::GetCommentButtonY(int seat, bool) {
  Plaque* plaque = CommentButtonPlaque(seat, 1573);
  return plaque ? plaque->GetY() + 37 : -1;
}

bool Room::CommentsAllowed() {
  Shell* shell = GetShell();
  return shell && shell->ProductHasCommentButtons();
}
