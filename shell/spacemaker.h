// Room decorating: the decor items a player bought, arranged around the
// portrait. The decorating dialog places, removes, sells, nudges and
// restacks them; the character code draws them beside the portrait and
// calls the per-item rules here at every doit and click; the cuckoo clock
// draws its hands, dials, doors and bird over its body.
#pragma once

#include <cstdint>

#include "kivlib/kivdialogbox.h"
#include "kivlib/kivlistbox.h"
#include "kivlib/kivview.h"

class Player;
class Rewards;
struct SpaceMakerItem;
struct CatalogItem;
class kivText;
class kivButton;

// ---------------------------------------------------------------------------
// The per-item rules, called by the character code with the owning player
// and the entry of its account.

// A left button-down on a drawn item: its action on the table, a selection
// in the decorating dialog.
void OnDecorItemClicked(Player* player, int entry);
// The item's action (a sound, a light switched, a bite taken); the account
// is saved for the items whose state should last.
void DoDecorItemAction(Player* player, int entry);
// One doit of the item's animation; clockIndex is the clock's number among
// the portrait's clocks (-1 for other items).
void DoitDecorItem(Player* player, int entry, int clockIndex);
// The cel the item's view shows now.
int GetDecorItemCel(Player* player, int entry);

// The same rules on the entry alone; each returns whether the entry's state
// should be saved at once. For tests and the functions above.
bool DecorClick(SpaceMakerItem& item);
void DecorDoit(SpaceMakerItem& item);
int DecorCel(const SpaceMakerItem& item);

// ---------------------------------------------------------------------------
// The cuckoo clock: six views over the clock's body (two day dials, the hour
// and minute hands, the doors and the cuckoo), set from the local time and
// the entry's animation state.
class RewardsCuckooClock : public kivView {
 public:
  static constexpr int32_t VIEW = 2600609;
  static constexpr int32_t SOUND_CUCKOO = 2600366;
  static constexpr int PARTS = 6;

  RewardsCuckooClock();
  ~RewardsCuckooClock() override;

  // The parts go on the plane of the portrait's body.
  void Create(Player* player);
  void Update(int entry, int clockIndex);
  void Hide() override;

  int GetLastHour() const { return m_nLastHour; }
  kivView* GetPart(int i) const { return i >= 0 && i < PARTS ? m_apoParts[i] : nullptr; }

  // The cel of dial part 0 to 3 at a local time.
  static int PartCel(int part, int hour, int minute);
  // One doit of the cuckoo's schedule for the entry at a local time; true
  // when the cuckoo calls on this doit. lastHour is the clock's own.
  static bool Schedule(SpaceMakerItem& item, int& lastHour, int hour, int minute);
  // The schedule as the character code runs it, on the main plane only.
  void Doit(int entry, int hour, int minute);

 private:
  kivView* m_apoParts[PARTS] = {};
  Player* m_player = nullptr;
  int m_nEntry = -1;
  int m_nClockIndex = -1;
  int m_nLastHour = -1;
};

// The local hour and minute of the host's calendar clock.
void GetDecorLocalTime(int& hour, int& minute);

// ---------------------------------------------------------------------------
// A list of the decorating dialog: one row per entry, sorted by name, the
// entry's index carried as the row's value and hidden code.
class SpaceMakerItemListBox : public kivListBox {
 public:
  void OnRowDoubleClicked(kivListBoxText* row) override;
  // The row of an entry; -1 when none.
  int FindEntry(int entry);
  // Adds an entry's row (not sorted).
  void AddEntry(int entry, int32_t itemId);
  // The selected row's entry; -1 when nothing is selected.
  int GetSelectedEntry();
};

class SpacemakerDialog : public kivDialogBox {
 public:
  enum : int {
    ID_TITLE = 0,
    ID_DONE = 1,
    ID_CLOSE = 2,
    ID_IN_USE = 3,
    ID_CLOSET = 4,
    ID_OWNED = 5,
    ID_LIMIT = 6,
    ID_PLACE = 7,
    ID_SELL = 8,
    ID_SELL_LABEL = 9,
    ID_SELL_VALUE = 10,
    ID_BALANCE_LABEL = 11,
    ID_BALANCE = 12,
    ID_PICTURE = 13,
    ID_NAME = 15,
    ID_LEFT = 16,
    ID_RIGHT = 17,
    ID_UP = 18,
    ID_DOWN = 19,
    ID_NEXT_POSITION = 20,
    ID_FORWARD = 22,
    ID_BACK = 23,
  };
  static constexpr int32_t NO_PLAQUE_VIEW = 2300620;
  static constexpr int32_t CLOCK_ITEM = 10056;

  SpacemakerDialog();
  ~SpacemakerDialog() override;

  void Init() override;
  void ButtonClicked(int id) override;
  void ListChanged(int id) override;
  void Refresh();
  // Selects the row of an entry in the list of items in use.
  void SelectEntry(int entry);

  Player* GetPlayer() const { return m_poPlayer; }
  Rewards* GetRewards() const { return m_poRewards; }
  SpaceMakerItemListBox* GetList(int id) const { return id == ID_IN_USE ? m_poInUse : m_poCloset; }
  int32_t GetPlaqueView() const { return m_nPlaqueView; }
  const IntRect& GetItemFrame() const { return m_oItemFrame; }
  // The Adjust frame, in which the portrait and its decor stand.
  const IntRect& GetAdjustFrame() const { return m_oAdjustFrame; }

  // The arrangement rules, on an account's entries.
  static void Restack(Rewards& rewards);
  static void NextPosition(Rewards& rewards, int entry);
  static void MoveForwardBack(Rewards& rewards, int entry, int direction);
  static void BringToFront(Rewards& rewards, int entry);
  static void SendToBack(Rewards& rewards, int entry);
  // Whether the bounds let the entry move one step by (dx, dy) (one of them
  // 0) and some preset moves it along that axis.
  static bool CanMove(Rewards& rewards, int entry, int dx, int dy);
  static void MoveBy(Rewards& rewards, int entry, int dx, int dy);
  // The offsets an entry is drawn at: its own, kept within the item's
  // bounds, so an offset saved under older spots still shows inside the
  // Adjust frame.
  static void DrawnOffset(const CatalogItem& row, const SpaceMakerItem& item, int& dx, int& dy);

 private:
  // From one list to the other, or sold when to is null.
  void MoveItem(SpaceMakerItemListBox* from, SpaceMakerItemListBox* to);
  void PlacePlaque(int entry);
  void FillLists();

  Player* m_poPlayer = nullptr;
  Rewards* m_poRewards = nullptr;
  SpaceMakerItemListBox* m_poInUse = nullptr;
  SpaceMakerItemListBox* m_poCloset = nullptr;
  int32_t m_nPlaqueView = NO_PLAQUE_VIEW;
  IntRect m_oItemFrame{};  // the selected item's frame
  IntRect m_oAdjustFrame{};
};
