/*
 * Runs the room where a solitaire variant is picked. Init puts the picture buttons, the favourite
 * boxes and the information panel on the shell's main plane, then ticks the boxes from the stored
 * favourites. The widgets reach the room through the global room0Sol, which the constructor sets
 * and the destructor clears, so their handlers test it before use. Pointer moves over a button or
 * its box end in SolGameInfo::Show, which fills the panel for that position. New ticks live only
 * in the boxes until StoreFavorites writes them, which a click on a picture button does before the
 * room is left.
 */
#include "Card/solitaire/room/room0sol.h"

#include <cstdio>
#include <utility>

#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solroominterface.h"
#include "Card/solitaire/solgameinfo.h"
#include "Card/solitaire/solsettings.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "host/host.h"
#include "shell/messagebox.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace sol {

Room0Sol* room0Sol = nullptr;

namespace {

constexpr int kHoverState = 3;
constexpr int kPressedState = 1;
constexpr int kPressSound = 8300;
constexpr int kOneDeckSound = 3101010;
constexpr int kMoreDecksSound = 3101011;
constexpr int kArcadeSound = 3101012;
constexpr int kPanelFont = 169;
constexpr int kMaxFavorites = 20;
constexpr char kEscape = 27;

void PlaySound(int sound) {
  if (Shell* shell = GetShell()) shell->PlayGameSound(sound, nullptr, false, 5, false, 1.0f, 0.5f, nullptr);
}

kivPlane* Plane() { return KIVshell ? KIVshell->pMainPlane : nullptr; }

// Creates the text on the first call and returns the same one afterwards, so size, place,
// justification and priority count only on the creating call. That call needs a plane, which Show
// tests before it gets here.
kivText* PanelText(kivText*& text, int width, int height, int x, int y, int justification, int priority) {
  if (!text) text = Plane()->AddText(nullptr, -1, "", kPanelFont, width, height, x, y, priority, justification, -1);
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
void GameTypeButton::Click() {
  // Done for the back button too, since both branches below leave the room.
  if (room0Sol) room0Sol->StoreFavorites();
  Shell* shell = GetShell();
  if (!shell) return;
  if (position == -1)
    shell->GoToRoom(ROOM_MAIN_NAVIGATION, false);
  else
    shell->GoToGame(SOL_GAME_NUMBER, GetChooserGame(position), false);
}

void GameTypeButton::SetState(int state) {
  if (GetState() == kHoverState && state == kPressedState) PlaySound(kPressSound);
  kivButton::SetState(state);
}

void GameTypeButton::HandleEvent(kivEvent& event) {
  kivFeature::HandleEvent(event);
  if (event.m_nType != EVT_MOUSE_MOVE || position == -1 || !room0Sol || !ContainsEvent(event)) return;
  if (SolGameInfo* info = room0Sol->GetInfo()) info->Show(position);
  // The panel is filled again on each move, but the sound plays only when the position differs
  // from the last one hovered.
  if (position != room0Sol->lastHovered) {
    const int id = GetChooserGame(position);
    PlaySound(position > 45 ? kArcadeSound : RoomSol::IsSingleDeckGame(id) ? kOneDeckSound : kMoreDecksSound);
  }
  // Not reset when the pointer leaves, so coming back to the same button stays silent until
  // another one has been hovered.
  room0Sol->lastHovered = position;
}

void SolFavoriteButton::Click() {
  if (!room0Sol) return;
  // The count includes this box, which is already ticked here: a 20th tick passes, while a 21st is
  // taken back below and a message explains why.
  if (room0Sol->CountFavorites() <= kMaxFavorites) {
    if (SolGameInfo* info = room0Sol->GetInfo()) info->Show(GetGameIndex());
    return;
  }
  Uncheck();
  ShowMessageBox(GetString("SID_SOLITAIRE_MAX_FAVORITES"), GetString("SID_SOLITAIRE_SOLITAIRE"), host::MBS_OK);
}

void SolFavoriteButton::HandleEvent(kivEvent& event) {
  kivFeature::HandleEvent(event);
  if (!ContainsEvent(event)) return;
  if (event.m_nType == EVT_MOUSE_MOVE && room0Sol)
    if (SolGameInfo* info = room0Sol->GetInfo()) info->Show(GetGameIndex());
  // The picture button gets the event as well; its own handler tests ContainsEvent again before it
  // plays a hover sound.
  if (gameButton) gameButton->HandleEvent(event);
}

// ---------------------------------------------------------------------------
void SolGameInfo::Init() {
  kivPlane* plane = Plane();
  if (!plane) return;
  // The panel's small dark print stands on light plates: the chooser's felt
  // is dark too. One behind the name, decks and difficulty, one behind the
  // description and the record.
  for (const auto& [y, height] : {std::pair{172, 74}, std::pair{443, 110}})
    plane->AddRect(nullptr, -1, 288, height, 494, y, 0, 150, 120, 70, 246, 236, 206);
  picture = plane->AddView(nullptr, -1, Room0Sol::FIRST_INFO_PICTURE, 517, 250, 1, 0, 255, false);
  picture->Hide();
  favoriteMark = plane->AddText(nullptr, -1, "Favorite!", kPanelFont, 280, 18, 498, 531, 30, 18, -1);
  favoriteMark->Hide();
  Show(1);
}

// Turns the position into a variant id, looks up its entry and rewrites the texts in place. It
// also stops with -1, before the panel changes, when there is no plane or the id has no entry.
int SolGameInfo::Show(int position) {
  const int id = GetChooserGame(position);
  SolitaireGameInfoEntry entry;
  if (id < 0 || !Plane() || !FindGameInfo(id, entry)) return -1;
  picture->SetView(entry.picture);
  picture->Show();
  PanelText(name, 280, 22, 498, 176, 18, 1)->SetText(GetString(entry.nameKey.c_str()));
  name->Show();
  char line[96];
  std::snprintf(line, sizeof line, "Decks: %d", entry.decks);
  PanelText(decks, 280, 22, 498, 219, 17, 1)->SetText(line);
  decks->Show();
  // Shares its box at 498, 219 with the deck count; only the justification, 18 against 17, sets
  // the two apart.
  PanelText(difficulty, 280, 22, 498, 219, 18, 1)->SetText(GetString(entry.difficultyKey.c_str()));
  difficulty->Show();
  PanelText(description, 280, 100, 498, 447, 5, 1)->SetText(GetString(entry.descriptionKey.c_str()));
  description->Show();
  // Asks the live box and not the stored favourites, so a tick shows up here before it has been
  // saved.
  if (room0Sol && room0Sol->IsFavoriteChecked(id))
    favoriteMark->Show();
  else
    favoriteMark->Hide();
  std::snprintf(line, sizeof line, "Win/Attempts: %d/%d", GetSolitaireWon(id), GetSolitairePlayed(id));
  PanelText(record, 280, 18, 498, 531, 17, 30)->SetText(line);
  record->Show();
  return id;
}

// ---------------------------------------------------------------------------
Room0Sol::Room0Sol() {
  room0Sol = this;
  SetPicture(PICTURE);
}

// The plane owns the buttons, boxes and the panel's pictures and texts.
Room0Sol::~Room0Sol() {
  // The panel object itself was not handed to the plane, so the room frees it.
  delete info;
  // A newer chooser may already have put itself here, and its pointer must survive.
  if (room0Sol == this) room0Sol = nullptr;
}

kivPoint Room0Sol::GetFavoritePosition(int position) {
  static constexpr kivPoint kArcade[] = {{492, 88}, {545, 118}, {597, 88}, {692, 88}, {646, 118}};
  // Three columns of fifteen rows, 30 apart. Position 17 gives x 170 and row 16 % 15 = 1, so y is
  // 119.
  if (position >= 1 && position <= 45) return {position <= 15 ? 8 : position <= 30 ? 170 : 313, 89 + 30 * ((position - 1) % 15)};
  if (position >= 46 && position <= 50) return kArcade[position - 46];
  return {0, 0};
}

void Room0Sol::Init() {
  kivRoom::Init();
  kivPlane* plane = Plane();
  if (!plane) return;
  for (int p = 0; p < SOL_CHOOSER_POSITIONS; ++p) {
    GameTypeButton*& button = buttons[static_cast<size_t>(p)];
    if (!button) {
      button = new GameTypeButton(p);
      plane->AddButton(button, -1, FIRST_BUTTON_VIEW + p, 0, 0, 1, nullptr, -1, -1, -1, -1, 0);
      // A variant still to come can be seen but not chosen.
      if (p > 0 && !RoomSol::IsBuiltVariant(GetChooserGame(p))) button->Disable();
    }
    // The back button has no box, so boxes[0] stays null and the loops over the boxes start at 1.
    if (p == 0) continue;
    SolFavoriteButton*& box = boxes[static_cast<size_t>(p)];
    if (!box) {
      box = new SolFavoriteButton;
      box->SetGameButton(button);
      const kivPoint at = GetFavoritePosition(p);
      plane->AddCheckBox(box, -1, FAVORITE_VIEW, at.x, at.y, 2, nullptr, -1, -1, -1, -1, 0, 0);
    }
  }
  buttons[0]->SetHotKey(kEscape);
  if (!info) {
    info = new SolGameInfo;
    info->Init();
  }
  CheckFavoriteBoxes();
  // SolGameInfo::Init has already shown position 1, but before the boxes were ticked; this second
  // call brings the favourite mark up to date.
  if (info) info->Show(1);
}

int Room0Sol::CountFavorites() {
  int count = 0;
  for (int p = 1; p < SOL_CHOOSER_POSITIONS; ++p)
    if (boxes[static_cast<size_t>(p)] && boxes[static_cast<size_t>(p)]->IsChecked()) ++count;
  return count;
}

// Only adds ticks: a box whose variant is not a stored favourite keeps the state it has.
void Room0Sol::CheckFavoriteBoxes() {
  for (int p = 1; p < SOL_CHOOSER_POSITIONS; ++p)
    if (SolFavoriteButton* box = boxes[static_cast<size_t>(p)]; box && IsSolitaireFavorite(GetChooserGame(p))) box->Check();
}

void Room0Sol::StoreFavorites() {
  for (int p = 1; p < SOL_CHOOSER_POSITIONS; ++p)
    if (SolFavoriteButton* box = boxes[static_cast<size_t>(p)]) SetSolitaireFavorite(GetChooserGame(p), box->IsChecked());
  // Only the store gets the default variant; its box stays unticked.
  if (CountFavorites() == 0) SetSolitaireFavorite(SOL_DEFAULT_VARIANT, true);
}

bool Room0Sol::IsFavoriteChecked(int id) {
  const int p = GetChooserPosition(id);
  return p > 0 && boxes[static_cast<size_t>(p)] && boxes[static_cast<size_t>(p)]->IsChecked();
}

}  // namespace sol
