/*
 * Runs the screen on which a game is picked: a carousel with the chosen button in front, its
 * neighbours beside it and a strip of small pictures below. Init builds the plane and one array of
 * main buttons; a click that names a menu fills a second array, the sub-screen. ShownSlots tells
 * which array and selection are in force from m_bSubScreen, and UpdateCarousel places buttons and
 * pictures from them, so it has to follow a change of selection or screen. Main buttons may be
 * made without pictures, whose looks wait in m_aoMainLooks until LoadLooks hands them over.
 * CountDoit ends that wait and the song's.
 */
#include "Shared/mainnavigation.h"

#include <cstring>
#include <string>

#include "Shared/navlayout.h"
#include "kivlib/kivdroplist.h"
#include "kivlib/kivmenu.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtab.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/sprite.h"
#include "shell/roominterface.h"
#include "shell/roommenus.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

// The screen's pictures.
constexpr int PICTURE = 3100500;
constexpr int PRELOADED_GLOW = 3100503;
constexpr int BACK_BUTTON_VIEW = 3100505;
constexpr int LOOPED_LOOK = 3100501;  // its loops count the button looks
// The picture of a button whose id has no row in NAV_LOOKS, unless the caller of CreateNavButton
// asks for the looped look.
constexpr int DEFAULT_LOOK = 3200928;
constexpr int ARROW_BACK_VIEW = 3200510;
constexpr int ARROW_FORWARD_VIEW = 3200511;
constexpr int SHELF_VIEW = 3200512;
constexpr int ODD_STUD_VIEW = 3200513;
constexpr int EVEN_STUD_VIEW = 3200514;
constexpr int LEFT_ORNAMENT_VIEW = 3200515;
constexpr int RIGHT_ORNAMENT_VIEW = 3200516;

// Where the carousel stands.
constexpr kivPoint CHOSEN_AT{226, 229};
constexpr kivPoint PREVIOUS_AT{144, 254};
constexpr kivPoint NEXT_AT{388, 254};
constexpr kivPoint ARROW_BACK_AT{146, 288};
constexpr kivPoint ARROW_FORWARD_AT{572, 288};
constexpr kivPoint BACK_BUTTON_AT{336, 200};
constexpr kivPoint SHELF_AT{29, 510};
constexpr int STRIP_CENTRE_X = 407;
// The k-th strip pictures are centred this far times k from the middle: for k = 1 at 407 - 65 =
// 342 and 407 + 65 = 472.
constexpr int STRIP_SPACING = 65;
constexpr int STRIP_HIGH_Y = 470;  // the middle and the second and fourth places
constexpr int STRIP_LOW_Y = 505;   // the first, third and fifth places
constexpr int STUD_CENTRE_X = 391;
constexpr int ODD_STUD_Y = 514;
constexpr int EVEN_STUD_Y = 504;
constexpr int FURNITURE_PRIORITY = 100;
constexpr int CHOSEN_PRIORITY = 1;
constexpr int NEIGHBOUR_PRIORITY = 0;
constexpr int CONTROL_PRIORITY = 3;
constexpr int PANE_GROUP_PRIORITY = 2;

// The title and its ornaments.
constexpr int TITLE_ID = 2;
constexpr int TITLE_FONT = 72;
constexpr int TITLE_Y = 177;
constexpr int TITLE_HEIGHT = 21;
constexpr int TITLE_CENTRE_X = 400;
constexpr int TITLE_JUSTIFICATION = JUSTIFY_LEFT | JUSTIFY_RIGHT;
constexpr int ORNAMENT_Y = 167;
constexpr int ORNAMENT_WIDTH = 165;
constexpr int ORNAMENT_GAP = 6;
// Stands in for half the title's width only until CreateTitle calls SetTitle, which moves both
// ornaments to fit the real text.
constexpr int FIRST_ORNAMENT_HALF_WIDTH = 60;
constexpr const char* DEFAULT_TITLE = "Main Menu";

// The buttons' labels and sounds.
constexpr int LABEL_FONT = 77;
constexpr int LABEL_MARGIN = 28;
constexpr int HIDDEN_LABEL_JUSTIFICATION = JUSTIFY_CENTER | JUSTIFY_VCENTER;
constexpr int SHOWN_LABEL_JUSTIFICATION = JUSTIFY_LEFT | JUSTIFY_VCENTER;
// The two sounds of a button lie side by side, two ids per button look: with the counter at 3 they
// are 3200506 and 3200507.
constexpr int HOVER_SOUND = 3200500;
constexpr int ALT_HOVER_SOUND = 3200501;

// The drop list of a game's choices opens centred on its button.
constexpr int DROPLIST_ANCHOR = MENU_ANCHOR_TOP_LEFT;

// The picture of every id that has one: {id, view, loop, cel}, ended by id 0.
struct NavLook {
  int32_t id;
  int32_t view;
  int32_t loop;
  int32_t cel;
};

// The row with id 0 ends the search, so a new row goes before it and no entry can use id 0.
constexpr NavLook NAV_LOOKS[] = {
    {100032, 3100905, 0, 0},  {100043, 3100906, 0, 0},  {100057, 3100907, 0, 0},  {3101000, 3100918, 0, 0},
    {3102000, 3100912, 0, 0}, {3103000, 3100916, 0, 0}, {3104000, 3100926, 0, 0}, {3105000, 3100919, 0, 0},
    {3106000, 3100914, 0, 0}, {3107000, 3100913, 0, 0}, {3108000, 3100911, 0, 0}, {3109000, 3100933, 0, 0},
    {3110000, 3100922, 0, 0}, {3111000, 3100909, 0, 0}, {3112000, 3100920, 0, 0}, {3113000, 3100917, 0, 0},
    {3114000, 3100915, 0, 0}, {3115000, 3100910, 0, 0}, {3116000, 3100921, 0, 0}, {3117000, 3100928, 0, 0},
    {3118000, 3100924, 0, 0}, {3124000, 3100923, 0, 0}, {3130000, 3100929, 0, 0}, {3100002, 3100908, 0, 0},
    {3122000, 3100927, 0, 0}, {3208027, 3100931, 0, 0}, {3235000, 3100932, 0, 0}, {3217000, 3100930, 0, 0},
    {0, 0, 0, 0},
};

// Null when the id has no row. CreateNavButton then falls back to a general look, while Init
// leaves out a game that cannot be offered yet.
const NavLook* FindLook(int32_t id) {
  for (const NavLook* row = NAV_LOOKS; row->id != 0; ++row)
    if (row->id == id) return row;
  return nullptr;
}

// The menu's items until its end, separators left out.
template <class F>
void ForEachItem(const MenuDefinition& menu, F action) {
  // A menu that fills all MENU_MAX_ITEMS places needs no -1 at its end; the index is tested first
  // so that nothing is read past the array.
  for (int i = 0; i < MENU_MAX_ITEMS && menu.items[i] != -1; ++i)
    if (menu.items[i] != MENU_SEPARATOR) action(menu.items[i]);
}

// Shows a view's picture centred on x.
void ShowCentred(kivView* view, int picture, int loop, int centreX, int y) {
  if (!view) return;
  view->SetView(picture);
  view->SetLoop(loop);
  view->SetCel(0);
  // The width is read after the view, loop and cel are set, so the centring goes by the new
  // picture. One 90 wide centred on 407 starts at 362.
  view->MoveTo(centreX - view->GetWidth() / 2, y);
  view->Show();
}

}  // namespace

// ---------------------------------------------------------------------------
void NavButton::Click() {
  // The click goes to the current room as if the entry had been picked from its Games menu.
  if (g_poCurRoom) g_poCurRoom->MenuCommand(GetID(), MENU_GAMES);
}

void NavComingSoonButton::Click() {
  ShowMessageBox(GetString("SID_SHELL_NAV_COMINGSOON"), GetString("SID_SHELL_NAV_COMINGSOON_CAPTION"), 0);
}

// Nothing in the program cues the script; it waits for as long as the room
// stays.
void NavHideSubscreenScript::DoState() {
  switch (GetState()) {
    case 0:
      CueIn(1, -1);
      break;
    case 1:
      DebugPrintf(">>> Target hit!\n");
      CueIn(1, -1);
      // The cast gives null for a missing client or one of another type, and then nothing is
      // hidden.
      if (auto* room = dynamic_cast<MainNavigation*>(GetClient())) room->HideSubscreen();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
MainNavigation::MainNavigation() = default;
MainNavigation::~MainNavigation() = default;

void MainNavigation::Init() {
  // The room's song starts after the first frame: decoding its first
  // moments is no part of the picture.
  m_bSongWaits = true;
  // The song's flag is set before this call so that PlaysOwnMusic already answers true should the
  // base class ask during its own set-up.
  Room::Init();
  m_nMainSelection = 0;
  Shell* shell = GetShell();
  m_poPlane = KIVshell ? KIVshell->pMainPlane : nullptr;
  // Nothing can be built without a plane and a shell. The later methods that use the plane outside
  // a shown sub-screen test it for null for this reason.
  if (!m_poPlane || !shell) return;
  m_poPlane->SetPicture(PICTURE, 0);
  if (gApp && gApp->m_poResourceManager) {
    gApp->m_poResourceManager->PreloadResource(RT_TEX, PRELOADED_GLOW);
    gApp->m_poResourceManager->PreloadResource(RT_TEX, BACK_BUTTON_VIEW);
  }

  // One loop is assumed unless the sprite can be read and reports more. The count is the modulus
  // of m_nButtonCounter, so it must not be zero. The sprite is fetched only for this number and
  // released at once.
  m_nLoopCount = 1;
  if (ResourceManager* resources = gApp ? gApp->m_poResourceManager : nullptr) {
    if (auto* looks = dynamic_cast<TSprite*>(resources->GetResource(RT_TEX, LOOPED_LOOK))) {
      if (looks->GetLoopCount() > 0) m_nLoopCount = looks->GetLoopCount();
      resources->ReleaseResource(looks);
    }
  }
  m_bSubScreen = false;
  m_bLooksPending = false;
  m_nDoitsSinceInit = 0;
  for (Look& look : m_aoMainLooks) look = Look{};
  m_nSubSelection = m_nSubCount = 0;
  for (kivButton*& slot : m_apoSubButtons) slot = nullptr;
  m_poSpareButton = nullptr;

  const MainScreenLayoutManager layout;
  kivPaneGroup* group =
      m_poPlane->AddPane(nullptr, nullptr, ID_PANE, ID_PANE_GROUP, 0, 0, 0, PANE_GROUP_PRIORITY, nullptr, -1, -1, -1, -1);
  kivPane* pane = GetPane();
  if (pane) pane->SetFreezePage(true);

  // The furniture of the strip.
  m_poPlane->AddView(nullptr, -1, SHELF_VIEW, SHELF_AT.x, SHELF_AT.y, FURNITURE_PRIORITY, 0, 255, false);
  // Made without a picture, like the strip views below; UpdateCarousel gives them the pictures of
  // the buttons they stand for.
  m_poCentreView = m_poPlane->AddView(nullptr, -1, 0, STRIP_CENTRE_X, STRIP_HIGH_Y, FURNITURE_PRIORITY, 0, 255, false);
  m_poPlane->AddView(nullptr, -1, EVEN_STUD_VIEW, STUD_CENTRE_X, EVEN_STUD_Y, FURNITURE_PRIORITY, 0, 255, false);
  // Works outwards from the middle, one stud and one strip view to each side. Odd places stand
  // lower than even ones: for k = 1 the studs are at x 326 and 456, y 514. The strip arrays count
  // from 0, hence k - 1.
  for (int k = 1; k <= STRIP_PLACES; ++k) {
    const bool odd = k % 2 == 1;
    const int stud = odd ? ODD_STUD_VIEW : EVEN_STUD_VIEW;
    const int studY = odd ? ODD_STUD_Y : EVEN_STUD_Y;
    m_poPlane->AddView(nullptr, -1, stud, STUD_CENTRE_X - STRIP_SPACING * k, studY, FURNITURE_PRIORITY, 0, 255, false);
    m_poPlane->AddView(nullptr, -1, stud, STUD_CENTRE_X + STRIP_SPACING * k, studY, FURNITURE_PRIORITY, 0, 255, false);
    const int stripY = odd ? STRIP_LOW_Y : STRIP_HIGH_Y;
    for (int side = 0; side < 2; ++side)
      m_apoStripViews[side][k - 1] =
          m_poPlane->AddView(nullptr, -1, 0, STRIP_CENTRE_X, stripY, FURNITURE_PRIORITY, 0, 255, false);
  }

  CreateTitle();

  m_poPlane->AddButton(nullptr, ID_PREVIOUS, ARROW_BACK_VIEW, ARROW_BACK_AT.x, ARROW_BACK_AT.y, CONTROL_PRIORITY,
                       nullptr, -1, -1, -1, -1, 0);
  m_poPlane->AddButton(nullptr, ID_NEXT, ARROW_FORWARD_VIEW, ARROW_FORWARD_AT.x, ARROW_FORWARD_AT.y,
                       CONTROL_PRIORITY, nullptr, -1, -1, -1, -1, 0);

  // One button per entry of every game's Games menu; a game the registry
  // names but cannot offer yet shows its picture and says so. The buttons
  // that stay in the slots are made without their pictures, which they get
  // below or after the first frame.
  const int games = shell->GetNumberOfGameRooms() < MAIN_SLOTS ? shell->GetNumberOfGameRooms() : MAIN_SLOTS;
  // The slot is the game's index in the registry. A game that yields no button leaves its slot
  // null, and StepSlot passes over such gaps.
  for (int game = 0; game < games; ++game) {
    RoomInterface* descriptor = shell->GetRoomInterface(game);
    if (!descriptor) {
      const int32_t id = shell->GetGameId(game);
      // Without a picture there is nothing to show for the game. This test is also what lets
      // CreateComingSoonButton use its look without checking it for null.
      if (id == 0 || !FindLook(id)) continue;
      m_bMakingWithoutLooks = true;
      m_apoMainButtons[game] = CreateComingSoonButton(id, layout, pane);
      // m_oLastLook holds the look of the latest button only, so it has to be copied before the
      // next one is made.
      m_aoMainLooks[game] = m_oLastLook;
      m_bMakingWithoutLooks = false;
      continue;
    }
    for (const MenuItemRecord* record = descriptor->GetGamesMenuItem(); record && record->commandId != MENU_END;
         ++record) {
      if (record->commandId == MENU_SEPARATOR) continue;
      // An earlier entry of the same game is not kept in the slot: it is
      // made with its picture as it stands.
      const MenuItemRecord* next = record + 1;
      while (next->commandId == MENU_SEPARATOR) ++next;
      // True for the last real entry, the one whose button stays in the slot. With the records A,
      // separator, B, end, A is made with its picture and B without. The look ahead relies on
      // MENU_END closing the list.
      m_bMakingWithoutLooks = next->commandId == MENU_END;
      if (kivButton* button = CreateNavButton(record->commandId, record, layout, 0, pane, true, false)) {
        m_apoMainButtons[game] = button;
        // A button made with its picture gets an empty Look, which LoadLook ignores. So if the
        // last entry cannot be made, the earlier button stays in the slot and keeps its picture.
        m_aoMainLooks[game] = m_bMakingWithoutLooks ? m_oLastLook : Look{};
      }
      m_bMakingWithoutLooks = false;
    }
  }
  // The carousel opens on the first game it holds.
  for (int slot = 0; slot < MAIN_SLOTS; ++slot) {
    if (m_apoMainButtons[slot]) {
      m_nMainSelection = slot;
      break;
    }
  }
  // Must come before UpdateCarousel, which copies each shown button's view into the strip and
  // would find no picture there yet.
  LoadLooks(false);
  UpdateCarousel();
  // The flag is raised only after UpdateCarousel has run; raised earlier, that call would load
  // every waiting picture before the first frame. Looks already handed over have view 0 and do not
  // count.
  for (const Look& look : m_aoMainLooks)
    if (look.view != 0) m_bLooksPending = true;

  SetScript(new NavHideSubscreenScript);
  if (group) group->CheckIndex(0);
  if (pane) pane->SetPageFollows(true);

  if (shell->IsComputerOnlyGame()) OpenLoginDialog(1, 0, -1, -1, false);
}

void MainNavigation::Doit() {
  Room::Doit();
  CountDoit();
}

// The sign-in dialog over the screen makes the room's doits modal ones.
void MainNavigation::ModalDoit() {
  Room::ModalDoit();
  CountDoit();
}

// The room is made in a doit, and the shell runs at most two doits before
// it shows their frame (more only to catch up after a nap on a still
// screen, which a new room is not): the third doit comes after the first
// frame.
void MainNavigation::CountDoit() {
  // The counter moves only while something waits. Counting from 0, the first two calls make it 1
  // and 2 and return; the third goes on. Once both flags are down the test stops before the
  // increment.
  if ((!m_bLooksPending && !m_bSongWaits) || ++m_nDoitsSinceInit < 3) return;
  if (m_bLooksPending) LoadLooks(true);
  if (m_bSongWaits) {
    // Lowered before the music is started, because PlaysOwnMusic reports this very flag. It goes
    // down even without a shell or sound manager, so the start is tried once and not at every
    // doit.
    m_bSongWaits = false;
    if (Shell* shell = GetShell(); shell && kivShell::SoundManager()) shell->StartRoomMusic();
  }
}

bool MainNavigation::PlaysOwnMusic() { return m_bSongWaits; }

// Hands a waiting look to its button and empties the record. View 0 marks nothing waiting, so a
// second call for the same slot changes nothing.
void MainNavigation::LoadLook(int slot) {
  Look& look = m_aoMainLooks[slot];
  kivButton* button = m_apoMainButtons[slot];
  if (look.view == 0 || !button) return;
  button->SetView(look.view);
  // PlaceNavButton set the loop while the button had no picture; it is set again now that the view
  // is there.
  button->SetLoop(look.loop);
  look = Look{};
}

void MainNavigation::LoadLooks(bool all) {
  if (all) {
    for (int slot = 0; slot < MAIN_SLOTS; ++slot) LoadLook(slot);
    m_bLooksPending = false;
    return;
  }
  // The chosen game and those its neighbours and the strip show.
  int before = m_nMainSelection;
  int after = m_nMainSelection;
  LoadLook(m_nMainSelection);
  // These steps must match those of UpdateCarousel, or a place on the strip could be drawn from a
  // button without its picture. With few games the two walks meet and name slots twice, which
  // LoadLook allows.
  for (int k = 1; k <= STRIP_PLACES; ++k) {
    before = StepSlot(m_apoMainButtons, MAIN_SLOTS, before, -1);
    after = StepSlot(m_apoMainButtons, MAIN_SLOTS, after, 1);
    LoadLook(before);
    LoadLook(after);
  }
}

void MainNavigation::HandleEvent(kivEvent& event) { Room::HandleEvent(event); }

bool MainNavigation::InitMenu(kivMenu* menu, int menuId) { return Room::InitMenu(menu, menuId); }

bool MainNavigation::HasGameMenus() { return false; }
// The room holds no game of its own, so it reports no game menus and no game in progress.
bool MainNavigation::IsGameOver() { return true; }
bool MainNavigation::IsIdle() { return false; }

// Levels 0 and 1 are not shifted; from there each level adds 30, so level 2 gives 30 and level 3
// gives 60.
int MainNavigation::GetLevelOffset(int level) { return level > 0 ? level * 30 - 30 : 0; }

kivButton* MainNavigation::GetMainButton(int slot) const {
  return slot >= 0 && slot < MAIN_SLOTS ? m_apoMainButtons[slot] : nullptr;
}

kivButton* MainNavigation::GetSubButton(int slot) const {
  return slot >= 0 && slot < SUB_SLOTS ? m_apoSubButtons[slot] : nullptr;
}

kivView* MainNavigation::GetStripView(int side, int k) const {
  // Side 0 is left of the middle and 1 right of it. k counts outwards from 1, as in the carousel's
  // loops, not from 0 like the array.
  if (side < 0 || side > 1 || k < 1 || k > STRIP_PLACES) return nullptr;
  return m_apoStripViews[side][k - 1];
}

kivPane* MainNavigation::GetPane() const { return m_poPlane ? m_poPlane->GetPane(ID_PANE, ID_PANE_GROUP) : nullptr; }

int MainNavigation::GetLevel() const {
  kivPaneGroup* group = m_poPlane ? m_poPlane->GetPaneGroup(ID_PANE_GROUP) : nullptr;
  const int level = group ? group->GetCheckedIndex() : 0;
  // A negative index from the group, like a missing group, counts as level 0, so that priorities
  // worked out from the level stay positive.
  return level > 0 ? level : 0;
}

// ---------------------------------------------------------------------------
kivButton* MainNavigation::CreateNavButton(int id, const MenuItemRecord* record, const MainScreenLayoutManager& layout,
                                           int level, kivPane* pane, bool hideLabel, bool advance) {
  if (!m_poPlane) return nullptr;
  MenuItemRecord item{};
  if (record) {
    // A record handed in is used as it stands; otherwise the id is looked up. If that fails, null
    // is returned before the button counter or m_oLastLook has changed.
    item = *record;
  } else if (!GetMenuItemData(id, &item)) {
    return nullptr;
  }
  MenuDefinition subMenu{};
  bool hasSubMenu = item.subMenu != -1;
  if (hasSubMenu && !GetMenuData(item.subMenu, &subMenu)) {
    Assert("0 && \"Goto submenu requested without proper menu definition (see GetGameMenus)\"", "MainNavigation",
           1173);
    // The entry goes on as one without a submenu and so becomes a NavButton.
    hasSubMenu = false;
  }
  // Decides the kind of button. No submenu gives a NavButton, which sends a command; a submenu of
  // plain entries gives a drop list; one with a further submenu inside gives a plain rollover
  // button, left for ButtonClicked to open as a sub-screen. A child whose record is not found
  // counts as plain.
  bool deep = false;
  if (hasSubMenu) {
    ForEachItem(subMenu, [&](int32_t child) {
      MenuItemRecord childItem{};
      if (GetMenuItemData(child, &childItem) && childItem.subMenu != -1) deep = true;
    });
  }

  int view = advance ? LOOPED_LOOK : DEFAULT_LOOK;
  // Without a table row the counter picks the loop, so neighbouring buttons differ in look; a row
  // overrides both view and loop.
  int loop = m_nButtonCounter;
  if (const NavLook* look = FindLook(id)) {
    view = look->view;
    loop = look->loop;
  }
  const char* label = GetString(item.label ? item.label : "SID_GENERIC_EMPTY");

  kivButton* button = nullptr;
  if (hasSubMenu && !deep) {
    auto* list = new kivRolloverDropListButton(item.subMenu, DROPLIST_ANCHOR, false, MENU_STYLE_NAVIGATION);
    list->SetSounds(0, HOVER_SOUND + 2 * m_nButtonCounter, ALT_HOVER_SOUND + 2 * m_nButtonCounter);
    const kivPoint at = layout.GetPoint();
    // The id is negated because ButtonClicked ignores ids below zero: a click on this button opens
    // its list and must not also open a sub-screen.
    m_poPlane->AddDropListButton(list, -id, m_bMakingWithoutLooks ? 0 : view, at.x, at.y, level * 4 + 3, item.subMenu,
                                 false, label, LABEL_FONT, -1, -1, -1);
    button = list;
  } else {
    auto* made = hasSubMenu ? new kivRolloverButton : new NavButton;
    made->SetSounds(0, HOVER_SOUND + 2 * m_nButtonCounter, ALT_HOVER_SOUND + 2 * m_nButtonCounter);
    const kivPoint at = layout.GetPoint();
    m_poPlane->AddButton(made, id, m_bMakingWithoutLooks ? 0 : view, at.x, at.y, level * 4 + 3, label, LABEL_FONT, -1,
                         -1, -1, 0);
    button = made;
  }
  // Noted even when the button was made with view 0; Init takes it from here to load the picture
  // later.
  m_oLastLook = {view, loop};
  PlaceNavButton(button, loop, level, pane, hideLabel);
  return button;
}

kivButton* MainNavigation::CreateComingSoonButton(int32_t gameId, const MainScreenLayoutManager& layout,
                                                  kivPane* pane) {
  const NavLook* look = FindLook(gameId);
  auto* button = new NavComingSoonButton;
  button->SetSounds(0, HOVER_SOUND + 2 * m_nButtonCounter, ALT_HOVER_SOUND + 2 * m_nButtonCounter);
  const kivPoint at = layout.GetPoint();
  const char* label = GetString("SID_SHELL_NAV_COMINGSOON_CAPTION");
  m_poPlane->AddButton(button, gameId, m_bMakingWithoutLooks ? 0 : look->view, at.x, at.y, CONTROL_PRIORITY, label,
                       LABEL_FONT, -1, -1, -1, 0);
  m_oLastLook = {look->view, look->loop};
  PlaceNavButton(button, look->loop, 0, pane, true);
  return button;
}

void MainNavigation::PlaceNavButton(kivButton* button, int loop, int level, kivPane* pane, bool hideLabel) {
  if (pane) pane->AddPageFeature(button);
  if (hideLabel) {
    button->SetLabelJustification(HIDDEN_LABEL_JUSTIFICATION);
    // The label is made transparent, not removed: ButtonClicked still reads its text for the
    // sub-screen's title.
    if (kivText* label = button->GetLabel()) label->SetAlpha(0);
  } else {
    button->SetLabelJustification(SHOWN_LABEL_JUSTIFICATION);
  }
  button->SetLabelMargin(LABEL_MARGIN, 0);
  button->SetLoop(loop);
  button->MoveTo(button->GetX() + GetLevelOffset(level), button->GetY());
  // Wraps within the loops of the looped look: with three the counter runs 0, 1, 2, 0. It also
  // picks the next button's sounds.
  m_nButtonCounter = (m_nButtonCounter + 1) % (m_nLoopCount > 0 ? m_nLoopCount : 1);
}

void MainNavigation::RemoveNavButton(kivButton* button) {
  if (!button || !m_poPlane) return;
  // The pane lets go of the button first, so that its page does not keep a pointer to a deleted
  // one. The caller has to clear its own slot.
  if (kivPane* pane = GetPane()) pane->RemovePageFeature(button);
  if (dynamic_cast<kivDropListButton*>(button))
    m_poPlane->DeleteDropListButton(button, -1);
  else
    m_poPlane->DeleteButton(button, -1);
}

// ---------------------------------------------------------------------------
kivButton** MainNavigation::ShownSlots(int& count, int*& selection) {
  // The selection is handed out as a pointer to the member itself, so ButtonClicked moves it by
  // writing through it. On a sub-screen the count covers only the filled slots; on the main screen
  // it includes gaps.
  if (m_bSubScreen) {
    count = m_nSubCount;
    selection = &m_nSubSelection;
    return m_apoSubButtons;
  }
  count = MAIN_SLOTS;
  selection = &m_nMainSelection;
  return m_apoMainButtons;
}

int MainNavigation::StepSlot(kivButton* const* slots, int count, int from, int direction) {
  if (count <= 0) return from;
  int slot = from;
  for (int step = 0; step < count; ++step) {
    // Adding count before the second remainder keeps the index positive, since C++ gives a
    // negative remainder here: from slot 0 of 5 going back, -1 becomes 4. Coming round to the
    // start ends the search, even if that slot is empty.
    slot = ((slot + direction) % count + count) % count;
    if (slot == from || slots[slot]) return slot;
  }
  return from;
}

void MainNavigation::UpdateCarousel() {
  // A turn before the waiting pictures came shows them from then on.
  if (m_bLooksPending) LoadLooks(true);
  int count = 0;
  int* selection = nullptr;
  kivButton** slots = ShownSlots(count, selection);
  const int chosen = *selection;
  // Place 0 is the chosen slot and each further place is a step from the last, so a short carousel
  // repeats itself. With slots 0, 1, 2 and 0 chosen, before runs 0, 2, 1, 0 and after runs 0, 1,
  // 2, 0.
  int before[STRIP_PLACES + 1] = {chosen};
  int after[STRIP_PLACES + 1] = {chosen};
  for (int k = 1; k <= STRIP_PLACES; ++k) {
    before[k] = StepSlot(slots, count, before[k - 1], -1);
    after[k] = StepSlot(slots, count, after[k - 1], 1);
  }

  for (int j = 0; j < count; ++j) {
    kivButton* button = slots[j];
    if (!button) continue;
    if (j == chosen) {
      button->Show();
      // Only the chosen button is enabled; the neighbours are shown disabled, so a click on them
      // does not open their entry.
      button->Enable();
      button->SetState(BUTTON_NORMAL);
      button->SetPriority(CHOSEN_PRIORITY);
      button->MoveTo(CHOSEN_AT.x, CHOSEN_AT.y);
      // One view serves the whole screen: the button shows its own loop, the middle of the strip
      // loop 1 and the other places loop 2. A new entry's picture needs these loops.
      ShowCentred(m_poCentreView, button->GetView(), 1, STRIP_CENTRE_X, STRIP_HIGH_Y);
    } else if (j == before[1] || j == after[1]) {
      button->Show();
      button->Disable();
      button->SetPriority(NEIGHBOUR_PRIORITY);
      // The test for the previous place comes first, so when both neighbours are one entry its
      // button stands there and the next place is left to the spare.
      const kivPoint at = j == before[1] ? PREVIOUS_AT : NEXT_AT;
      button->MoveTo(at.x, at.y);
    } else {
      button->Hide();
    }
  }
  // With one or two entries the first neighbours are one entry: the spare
  // button shows it in the next neighbour's place.
  kivButton* neighbour = count > 0 ? slots[after[1]] : nullptr;
  if (m_poSpareButton && neighbour && before[1] == after[1]) {
    m_poSpareButton->SetView(neighbour->GetView());
    m_poSpareButton->SetLoop(neighbour->GetLoop());
    m_poSpareButton->Show();
    m_poSpareButton->Disable();
    m_poSpareButton->SetPriority(NEIGHBOUR_PRIORITY);
    m_poSpareButton->MoveTo(NEXT_AT.x, NEXT_AT.y);
  }

  for (int k = 1; k <= STRIP_PLACES; ++k) {
    const int y = k % 2 == 1 ? STRIP_LOW_Y : STRIP_HIGH_Y;
    const int ends[2] = {before[k], after[k]};
    for (int side = 0; side < 2; ++side) {
      kivView* strip = m_apoStripViews[side][k - 1];
      kivButton* entry = count > 0 ? slots[ends[side]] : nullptr;
      if (!strip) continue;
      if (!entry) {
        strip->Hide();
        continue;
      }
      const int x = side == 0 ? STRIP_CENTRE_X - STRIP_SPACING * k : STRIP_CENTRE_X + STRIP_SPACING * k;
      ShowCentred(strip, entry->GetView(), 2, x, y);
    }
  }
  // The count is tested first, as a selection means nothing in an empty carousel. StepSlot then
  // finds no filled slot either, so the side pictures were hidden above.
  if (count <= 0 || !slots[chosen]) {
    if (m_poCentreView) m_poCentreView->Hide();
  }
}

// ---------------------------------------------------------------------------
void MainNavigation::ButtonClicked(int id) {
  // Drop-list buttons carry negated ids and end here; their lists do the work.
  if (id == ID_NOTHING || id < 0) return;
  const int level = GetLevel();
  int count = 0;
  int* selection = nullptr;
  kivButton** slots = ShownSlots(count, selection);
  switch (id) {
    case ID_BACK:
      // Closing lowers m_bSubScreen, so the update that follows works on the main slots and shows
      // again what HideMainButtons hid. m_nMainSelection was not touched, so the same game is in
      // front.
      CloseSubScreen();
      UpdateCarousel();
      return;
    case ID_PREVIOUS:
    case ID_NEXT:
      *selection = StepSlot(slots, count, *selection, id == ID_PREVIOUS ? -1 : 1);
      UpdateCarousel();
      return;
    default:
      break;
  }

  DebugPrintf("Click on %d\n", id);
  kivButton* chosen = count > 0 && *selection >= 0 && *selection < count ? slots[*selection] : nullptr;
  // Copied into a string of its own, because CloseSubScreen may delete the button that holds the
  // text before SetTitle uses it.
  const std::string title = chosen ? chosen->GetLabelText() : "";
  if (m_bSubScreen) CloseSubScreen();

  MenuDefinition menu{};
  m_bSubScreen = GetMenuData(id, &menu);
  if (!m_bSubScreen) return;
  const SubScreenLayoutManager layout;
  kivPane* pane = GetPane();
  ForEachItem(menu, [&](int32_t item) {
    // Entries beyond SUB_SLOTS are left out. Only buttons that were made are stored, so the slots
    // stay packed and m_nSubCount is also the next free index.
    if (m_nSubCount >= SUB_SLOTS) return;
    kivButton* button = CreateNavButton(item, nullptr, layout, level, pane, true, false);
    if (button) m_apoSubButtons[m_nSubCount++] = button;
  });
  // With at most two entries one step back and one step on reach the same slot; with three, from
  // slot 0, they reach 2 and 1 and no spare is needed. It stays hidden until UpdateCarousel places
  // it.
  if (m_nSubCount <= 2) {
    m_poSpareButton = m_poPlane->AddButton(nullptr, ID_SPARE, 0, 0, 0, level * 4 + 3, nullptr, -1, -1, -1, -1, 0);
    m_poSpareButton->Hide();
  }
  m_nSubSelection = 0;
  for (int slot = 0; slot < m_nSubCount; ++slot) {
    if (m_apoSubButtons[slot]) {
      m_nSubSelection = slot;
      break;
    }
  }
  // UpdateCarousel now sees only the sub-screen's slots, so the main buttons have to be hidden
  // here.
  HideMainButtons();
  UpdateCarousel();
  SetTitle(title.c_str());
  m_poPlane->AddButton(nullptr, ID_BACK, BACK_BUTTON_VIEW, BACK_BUTTON_AT.x, BACK_BUTTON_AT.y, level * 4 + 1, nullptr,
                       -1, -1, -1, -1, 0);
}

void MainNavigation::HideMainButtons() {
  for (kivButton* button : m_apoMainButtons) {
    if (!button) continue;
    button->Disable();
    button->Hide();
  }
}

void MainNavigation::CloseSubScreen() {
  for (kivButton*& button : m_apoSubButtons) {
    if (!button) continue;
    button->Disable();
    button->Hide();
    RemoveNavButton(button);
    // Emptied through the reference, so that no slot points to a deleted button when the next
    // sub-screen fills them.
    button = nullptr;
  }
  if (m_poSpareButton) {
    m_poPlane->DeleteButton(m_poSpareButton, -1);
    m_poSpareButton = nullptr;
  }
  // The buttons and the spare are cleared whether or not a sub-screen is marked open; the count,
  // the back button and the title are reset only if one was.
  if (!m_bSubScreen) return;
  m_nSubCount = 0;
  m_bSubScreen = false;
  if (m_poPlane) m_poPlane->DeleteButton(nullptr, ID_BACK);
  SetTitle(nullptr);
}

void MainNavigation::CreateTitle() {
  if (!m_poPlane) return;
  m_apoTitleOrnaments[0] =
      m_poPlane->AddView(nullptr, -1, LEFT_ORNAMENT_VIEW, TITLE_CENTRE_X - ORNAMENT_WIDTH - FIRST_ORNAMENT_HALF_WIDTH,
                         ORNAMENT_Y, CONTROL_PRIORITY, 0, 255, false);
  m_apoTitleOrnaments[1] = m_poPlane->AddView(nullptr, -1, RIGHT_ORNAMENT_VIEW,
                                              TITLE_CENTRE_X + FIRST_ORNAMENT_HALF_WIDTH, ORNAMENT_Y,
                                              CONTROL_PRIORITY, 0, 255, false);
  // The ornaments have to exist by now, as SetTitle sets them around the text. Null text gives the
  // default title.
  SetTitle(nullptr);
}

void MainNavigation::SetTitle(const char* text) {
  if (!m_poPlane) return;
  if (m_poTitle) m_poPlane->DeleteText(m_poTitle, -1);
  // The text is first made as wide as the plane so that it can be measured, then narrowed and
  // centred. A width of 200 puts it at x 300, the left ornament at 135 and the right one at 506.
  m_poTitle = m_poPlane->AddText(nullptr, TITLE_ID, text && text[0] ? text : DEFAULT_TITLE, TITLE_FONT,
                                 m_poPlane->GetWidth(), TITLE_HEIGHT, 0, TITLE_Y, CONTROL_PRIORITY,
                                 TITLE_JUSTIFICATION, -1);
  const int width = m_poTitle->GetWrappedWidth();
  m_poTitle->SetWidth(width);
  m_poTitle->MoveTo(TITLE_CENTRE_X - width / 2, TITLE_Y);
  if (m_apoTitleOrnaments[0])
    m_apoTitleOrnaments[0]->MoveTo(TITLE_CENTRE_X - ORNAMENT_WIDTH - width / 2, ORNAMENT_Y);
  if (m_apoTitleOrnaments[1])
    m_apoTitleOrnaments[1]->MoveTo(TITLE_CENTRE_X + width / 2 + ORNAMENT_GAP, ORNAMENT_Y);
}

// Only the panes of a level below the first can be left: at the first level
// the pane's page is the main carousel itself.
void MainNavigation::HideSubscreen() {
  kivPaneGroup* group = m_poPlane ? m_poPlane->GetPaneGroup(ID_PANE_GROUP) : nullptr;
  if (!group) return;
  const int level = group->GetCheckedIndex();
  if (level < 1) return;
  // The tab below is checked before the current one is deleted, so the group is not left with its
  // checked tab removed.
  if (kivTab* below = group->GetTab(level - 1)) below->Check();
  if (kivPane* above = m_poPlane->GetPane(level + 1, ID_PANE_GROUP)) above->ReleasePageFeatures();
  group->DeleteButton(level);
  // The level is the one read before the tab changed, so 1 means the carousel's own level is now
  // showing and the back button has no more use.
  if (level <= 1) {
    m_poPlane->DeleteView(nullptr, ID_NOTHING);
    m_poPlane->DeleteButton(nullptr, ID_BACK);
  }
}
