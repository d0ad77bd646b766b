// The War table: the two characters with their plaques, each seat's
// face-down hand pile, the cards on the table in columns, and a small
// battlefield of three units a side that fire at each other when a battle
// is decided. The person plays by clicking the hand pile (or the space bar);
// each played card's animation (WarPlayACardScript) runs in the room
// script's place: the card flies out, a tie lays the face-down cards, a won
// battle turns them over, lets the winner's unit fire at one of the loser's
// (destroying it when the battle ended a war, a helicopter passing and a new
// unit driving in), and sweeps the table into the winner's pile.
#pragma once

#include <cstdint>

#include "Card/carddisplay.h"
#include "Card/cardtabledisplay.h"
#include "Card/war/wargame.h"
#include "kivlib/kivobject.h"
#include "kivlib/kivscript.h"
#include "shell/messagebox.h"

class WarRoom;
class kivActor;
class kivView;

// Pictures and sounds of the table.
constexpr int32_t WAR_ROOM_VIEW = 4056;
constexpr int32_t WAR_WAR_EXPLOSION_VIEW = 2387;
constexpr int32_t WAR_EXPLOSION_VIEWS[2] = {2389, 2388};
constexpr int32_t WAR_HELICOPTER_VIEW = 2390;
constexpr int32_t WAR_UNIT_VIEWS[2] = {2391, 2394};
constexpr int32_t WAR_SHADOW_VIEW = 2395;
constexpr int32_t WAR_DESTROYED_VIEWS[2] = {2399, 2402};
// A replacement unit drives in from off the table.
constexpr int WAR_NEW_UNIT_Y_SOUTH = 430;
constexpr int WAR_NEW_UNIT_Y_NORTH = -80;
constexpr int WAR_SOUND_CARD = 4002;
constexpr int WAR_SOUND_TIE = 4018;
constexpr int WAR_SOUND_FIRE = 6000;
constexpr int WAR_SOUND_EXPLOSION = 3409035;
constexpr int WAR_SOUND_NEW_UNIT = 4073;

// Help ids of the table's pictures under the pointer.
constexpr int WAR_HELP_OWN_CARD = 1000509;
constexpr int WAR_HELP_OWN_PILE = 1000351;
constexpr int WAR_HELP_OTHER_PILE = 1000352;
constexpr int WAR_HELP_OWN_UNIT = 1000356;
constexpr int WAR_HELP_OWN_UNIT_DESTROYED = 1000357;
constexpr int WAR_HELP_OTHER_UNIT = 1000358;
constexpr int WAR_HELP_OTHER_UNIT_DESTROYED = 1000359;

// Where things stand on the table.
int WarGetTableX(int column);
int WarGetTableY(int seat);
int WarGetPileX(int seat);
int WarGetPileY(int seat);
// The first cel of a unit's aim (-2 .. 2) on the seat's side.
int WarGetAimCel(int seat, int aim);

// A card on the table: it takes no click.
class WarCardDisplay : public CardDisplay {
 public:
  explicit WarCardDisplay(int seat) : CardDisplay(seat) {}
  bool AcceptsLeftMouseDown(kivEvent&) override { return false; }
  bool AcceptsRightMouseDown(kivEvent&) override { return false; }
};

// The seat's hand pile: a click (either button) or the space bar plays its
// card when the game lets it.
class WarStockDisplay : public StockDisplay {
 public:
  explicit WarStockDisplay(int seat) : StockDisplay(0, 0), m_nSeat(seat) {}
  bool CanClick() override;
  void OnClick() override;
  void RightMouseDown(kivEvent& event) override { LeftMouseDown(event); }
  void RightMouseUp(kivEvent& event) override { LeftMouseUp(event); }
  bool AcceptsRightMouseDown(kivEvent& event) override { return AcceptsLeftMouseDown(event); }
  bool AcceptsKeyPress(kivEvent& event) override;
  void KeyPress(kivEvent& event) override;
  int GetSeat() const { return m_nSeat; }

 private:
  int m_nSeat;
};

class WarPlayerDisplay : public kivObject {
 public:
  static constexpr int COLUMNS = WAR_PILE_SIZE;

  ~WarPlayerDisplay() override;
  void Init(int seat);
  // The seat as the state has it: the character, the pile, the table's
  // columns (face up, then the war's face-down cards) and the units.
  void Refresh();
  void PlaceCharacter();
  void RefreshUnits();
  // An intact unit from a random start, going round; asserts when all
  // three are destroyed.
  int PickIntactUnit();
  void AimUnit(int unit, int target);
  void SetFiringCel(int unit, int step);
  void Hide();
  // The table cards shown.
  int CountShown() const;

  WarCardDisplay* GetCard(int column) const { return column >= 0 && column < COLUMNS ? m_apCards[column] : nullptr; }
  WarStockDisplay* GetPile() const { return m_poPile; }
  kivActor* GetUnit(int unit) const { return unit >= 0 && unit < WAR_UNITS ? m_apUnits[unit] : nullptr; }
  kivView* GetShadow(int unit) const { return unit >= 0 && unit < WAR_UNITS ? m_apShadows[unit] : nullptr; }
  int GetSeat() const { return m_nSeat; }

 private:
  int m_nSeat = 0;
  WarCardDisplay* m_apCards[COLUMNS] = {};
  WarStockDisplay* m_poPile = nullptr;
  kivActor* m_apUnits[WAR_UNITS] = {};
  kivView* m_apShadows[WAR_UNITS] = {};
};

// The box that names the winner at the end of a game. The space bar plays
// the person's cards, and a player pressing it through the game would
// answer the box unread: it answers the Enter key and clicks only.
class WarGameOverBox : public kivMessageBox {
 public:
  WarGameOverBox() : kivMessageBox(true, nullptr) {}
  void HandleEvent(kivEvent& event) override;
};

class WarDisplay : public CardTableDisplay<WarTable, WarGame, WarRoom> {
 public:
  WarDisplay(WarGame& game, WarRoom& room);
  ~WarDisplay() override;

  void Init();
  // Both seats from the state; the helicopter hidden.
  void Show() override;
  void StartPlayCard(int seat, int winner, bool closeCall, CardCode card,
                     const CardCode (&warCards)[2][WAR_CARDS_PER_WAR]) override;
  void ShowGameOver() override;
  bool IsBusy() override;
  void Hide();
  void PlaceCharacters();
  // Drops the card's animation, the speech and every motion.
  void StopAll();
  // The seat's plaque number and hand pile, delta cards on.
  void AddToCardCount(int seat, int delta);
  // The explosion's picture and middle for a shot at the loser's unit: a
  // war's destroying one on the unit, else a near miss at random.
  void ChooseExplosion(int loser, int targetUnit, bool war, int32_t& view, int& x, int& y);
  void FlyHelicopter(int loser, int destroyed, bool replaceUnit, kivScript* script);
  // The help id of the feature under the pointer; a destroyed unit's second
  // id goes to secondId (when given), which is 0 for everything else.
  int GetHelpId(kivFeature* feature, int* secondId = nullptr);

  WarPlayerDisplay* GetPlayer(int seat) const { return seat == 0 || seat == 1 ? m_apPlayers[seat] : nullptr; }
  kivActor* GetExplosion() const { return m_poExplosion; }
  kivActor* GetHelicopter() const { return m_poHelicopter; }
  int Random(int limit);

  // The moment's counts for the card's animation.
  using WarTable::ChooseBattleLine;
  using WarTable::ChooseTieLine;
  using WarTable::FiresAtUnits;
  using WarTable::IsBigWar;
  using WarTable::IsWarOnTable;
  // The table's counts from the pictures shown.
  void CountShown();

 private:
  WarPlayerDisplay* m_apPlayers[2] = {};
  kivActor* m_poExplosion = nullptr;
  kivActor* m_poHelicopter = nullptr;
};

// One played card's animation; its states follow the card out, the war's
// face-down cards, the turn of the war cards, the firing, the explosion, the
// helicopter and the new unit, and the sweep into the winner's pile.
class WarPlayACardScript : public kivScript {
 public:
  WarPlayACardScript(int seat, int winner, bool closeCall, CardCode card,
                     const CardCode (&warCards)[2][WAR_CARDS_PER_WAR]);
  void DoState() override;
  // Sends the card from the seat's pile to the column.
  void DealToTable(int seat, int column, CardCode card, bool faceDown);

 private:
  int m_nSeat, m_nWinner, m_nLoser = -1;
  bool m_bCloseCall;
  CardCode m_nCard;
  CardCode m_aWarCards[2][WAR_CARDS_PER_WAR];
  int m_nFiringUnit = 0, m_nTargetUnit = 0, m_nFiringStep = 0, m_nExplosionCel = 0;
  int32_t m_nExplosionView = 0;
  int m_nExplosionX = 0, m_nExplosionY = 0;
  bool m_bReplaceUnit = false;
};

extern WarDisplay* warDisplay;
