// Room 1000, the main menu: every game as a large picture button in a
// carousel, the chosen game in the middle with its two neighbours beside it,
// arrows that turn the carousel and a strip of small pictures of the five
// games before and the five after. Clicking the game in the middle chooses it
// as the Games menu would. A game whose entry offers further choices opens a
// sub-screen, a second carousel of those choices, with a button to go back.
// A game the registry names but whose descriptor is not there yet stands in
// the carousel with its picture and says so when it is clicked.
// Unpacking every game's picture is most of the screen's making: the games
// the carousel and its strip show get theirs before the first frame, the
// others a few frames later or as soon as the carousel turns; its song
// starts after the first frame too.
#pragma once

#include <cstdint>

#include "Card/cardroom.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivscript.h"

class MainScreenLayoutManager;
class kivPane;
class kivText;
class kivView;
struct MenuItemRecord;

// A game's button: choosing it sends its id to the room's menu commands as
// the Games menu does.
class NavButton : public kivRolloverButton {
 public:
  void Click() override;
};

// A game that is not at the table yet: a click tells the player so.
class NavComingSoonButton : public NavButton {
 public:
  void Click() override;
};

// The room's script: waits for an outside cue and then takes the player back
// one level of panes.
class NavHideSubscreenScript : public kivScript {
 public:
  void DoState() override;
};

class MainNavigation : public CardRoom {
 public:
  static constexpr int MAIN_SLOTS = 21;
  static constexpr int SUB_SLOTS = 100;
  static constexpr int STRIP_PLACES = 5;

  // Feature ids.
  static constexpr int ID_NOTHING = 100;
  static constexpr int ID_BACK = 101;
  static constexpr int ID_PREVIOUS = 103;
  static constexpr int ID_NEXT = 104;
  static constexpr int ID_PANE_GROUP = 105;
  static constexpr int ID_SPARE = 106;
  static constexpr int ID_PANE = 1;

  MainNavigation();
  ~MainNavigation() override;

  void Init() override;
  void Doit() override;
  void ModalDoit() override;
  void HandleEvent(kivEvent& event) override;
  void ButtonClicked(int id) override;
  bool InitMenu(kivMenu* menu, int menuId) override;
  // The main menu has no game menus, no game to lose and is never idle.
  bool HasGameMenus() override;
  bool IsGameOver() override;
  bool IsIdle() override;
  // Only while its song waits for the first frame.
  bool PlaysOwnMusic() override;

  // Makes a navigation button for the id at the layout manager's point and
  // puts it on the pane's page. record null: the room's item of that id.
  kivButton* CreateNavButton(int id, const MenuItemRecord* record, const MainScreenLayoutManager& layout, int level,
                             kivPane* pane, bool hideLabel, bool advance);
  // Places the buttons, neighbours and strip of the list on show.
  void UpdateCarousel();
  void CloseSubScreen();
  void HideMainButtons();
  // Null: "Main Menu".
  void SetTitle(const char* text);
  void CreateTitle();
  // Takes the player one level of panes back (nothing at the first level).
  void HideSubscreen();
  static int GetLevelOffset(int level);

  bool IsSubScreenOpen() const { return m_bSubScreen; }
  // True while some main buttons still wait for their pictures.
  bool HasLooksToLoad() const { return m_bLooksPending; }
  int GetMainSelection() const { return m_nMainSelection; }
  int GetSubSelection() const { return m_nSubSelection; }
  int GetSubCount() const { return m_nSubCount; }
  int GetLoopCount() const { return m_nLoopCount; }
  kivButton* GetMainButton(int slot) const;
  kivButton* GetSubButton(int slot) const;
  kivButton* GetSpareButton() const { return m_poSpareButton; }
  kivView* GetCentreView() const { return m_poCentreView; }
  // side 0 the places before the chosen entry, 1 those after; k from 1 to 5.
  kivView* GetStripView(int side, int k) const;
  kivText* GetTitle() const { return m_poTitle; }
  kivView* GetTitleOrnament(int side) const { return m_apoTitleOrnaments[side]; }

 private:
  // The list on show: the sub-screen's while it is open, else the main one.
  kivButton** ShownSlots(int& count, int*& selection);
  // The slot next to from in the direction (-1 or 1), skipping empty slots;
  // from itself when the walk comes back to it.
  static int StepSlot(kivButton* const* slots, int count, int from, int direction);
  // A game of the registry whose descriptor is not there yet.
  kivButton* CreateComingSoonButton(int32_t gameId, const MainScreenLayoutManager& layout, kivPane* pane);
  // Puts a button just added to the plane on the pane's page, with its loop,
  // its label's look and its level's offset, and counts it.
  void PlaceNavButton(kivButton* button, int loop, int level, kivPane* pane, bool hideLabel);
  void RemoveNavButton(kivButton* button);
  kivPane* GetPane() const;
  int GetLevel() const;
  // Gives the main buttons of the slots the carousel shows around the
  // chosen one (all: every slot) the pictures they wait for.
  void LoadLooks(bool all);
  void LoadLook(int slot);
  // Counts the room's doits after its making and loads the waiting
  // pictures once a frame has surely been shown.
  void CountDoit();

  // A main button's picture while it waits for it.
  struct Look {
    int view = 0;
    int loop = 0;
  };

  int m_nButtonCounter = 0;
  int m_nLoopCount = 1;
  kivPlane* m_poPlane = nullptr;
  int m_nMainSelection = 0;
  int m_nSubSelection = 0;
  kivButton* m_apoMainButtons[MAIN_SLOTS] = {};
  kivButton* m_apoSubButtons[SUB_SLOTS] = {};
  kivButton* m_poSpareButton = nullptr;
  bool m_bSubScreen = false;
  int m_nSubCount = 0;
  kivView* m_poCentreView = nullptr;
  kivView* m_apoStripViews[2][STRIP_PLACES] = {};
  kivText* m_poTitle = nullptr;
  kivView* m_apoTitleOrnaments[2] = {};
  // While the main buttons are made they get no picture; the picture each
  // waits for.
  bool m_bMakingWithoutLooks = false;
  Look m_oLastLook;
  Look m_aoMainLooks[MAIN_SLOTS] = {};
  bool m_bLooksPending = false;
  int m_nDoitsSinceInit = 0;
  bool m_bSongWaits = false;
};
