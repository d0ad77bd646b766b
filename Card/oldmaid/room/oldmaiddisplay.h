// The Old Maid table: each seat's character and up to fourteen animal cards
// round the table, the pair highlights, the two puffs over a vanishing pair,
// the tutorial switch in the corner and the standings that name the loser.
// The card pictures take the person's clicks (through the base table's
// ClickCard); the deal, a pair's removal, a card taken and the end of a game
// run as animation scripts in the room script's place, each applying the
// base table's move when it shows it.
#pragma once

#include <cstdint>

#include "Card/carddealscript.h"
#include "Card/carddisplay.h"
#include "Card/cardtabledisplay.h"
#include "Card/oldmaid/oldmaidtable.h"
#include "kivlib/kivcycle.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivobject.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/geometry.h"

class OldMaidRoom;
class kivProp;
class kivText;
class kivView;

// Pictures and sounds of the table.
constexpr int32_t OLDMAID_ROOM_VIEW = 3108000;
constexpr int32_t OLDMAID_PUFF_VIEW = 3108004;
constexpr int32_t OLDMAID_SWITCH_VIEW = 3108005;
constexpr int32_t OLDMAID_BACK_VIEW = 3108030;
constexpr int32_t OLDMAID_TROLL_VIEW = 3108031;
constexpr int32_t OLDMAID_FACES_VIEW = 3108032;  // + orientation, cel rank - 1
constexpr int32_t OLDMAID_TROLL_LEFT_VIEW = 3108036;
constexpr int32_t OLDMAID_TROLL_RIGHT_VIEW = 3108037;
constexpr int32_t OLDMAID_HIGHLIGHT_VIEW = 3108038;
// How far the person's chosen card stands above the hand.
constexpr int OLDMAID_CHOSEN_LIFT = 12;
constexpr int32_t OLDMAID_STANDINGS_VIEW = 3100243;
constexpr int32_t OLDMAID_OK_VIEW = 3300228;
constexpr int OLDMAID_SOUND_TROLL_A = 3108000;
constexpr int OLDMAID_SOUND_TROLL_B = 3108001;
constexpr int OLDMAID_SOUND_SMOKE = 3108002;
constexpr int OLDMAID_SOUND_SMOKE_BACK = 3108003;
constexpr int OLDMAID_SOUND_ANIMALS = 3108009;  // + rank
constexpr int OLDMAID_STANDINGS_OK = 100;

// Where a table position's character and first card lie.
struct OldMaidSeatLayout {
  int characterX, characterY;
  int cardsX, cardsY;
  bool horizontal;
};

OldMaidSeatLayout OldMaidGetSeatLayout(int position);
// The cards' orientation at a table position (a lone troll turned back).
int OldMaidOrientation(int position, bool loneTroll);

// Its fade takes 64 doits.
class OldMaidCardDisplay : public HandCardDisplay {
 public:
  explicit OldMaidCardDisplay(int seat) : HandCardDisplay(seat, 4) {}
  ~OldMaidCardDisplay() override;

  int32_t GetCardView() override;
  int32_t GetCardCel() override;
  bool WantsEvent(kivEvent& event) override;
  void LeftMouseDown(kivEvent& event) override;

  void SetHighlight(bool on);
  bool IsHighlighted() const;
  kivView* GetHighlight() const { return m_poHighlight; }
  // Still, and hidden with its highlight.
  void Still() override;

 private:
  kivView* m_poHighlight = nullptr;
};

class OldMaidPlayerDisplay : public kivObject {
 public:
  ~OldMaidPlayerDisplay() override;
  void Init(int seat);
  void Layout(bool charactersOnly);
  OldMaidCardDisplay* GetCard(int slot) const {
    return slot >= 0 && slot < OLDMAID_HAND_SLOTS ? m_apCards[slot] : nullptr;
  }
  // The slot of the display, -1 when it is none of this seat's.
  int FindDisplay(const kivFeature* feature) const;
  int GetPosition() const;
  // Where the lap's card of the deal lands.
  kivPoint GetDealTarget(int lap) const;
  // The point just past a hand of n cards, where a taken card lands.
  kivPoint GetEndOfHand(int n) const;
  void StartTrollChange(kivScript* script);

 private:
  int m_nSeat = 0;
  OldMaidCardDisplay* m_apCards[OLDMAID_HAND_SLOTS] = {};
};

class OldMaidTutorialSwitch : public kivView {
 public:
  bool WantsEvent(kivEvent& event) override;
  void LeftMouseDown(kivEvent& event) override;
  // Cel 0 with the tutorial on, 1 off.
  void Show() override;
};

class OldMaidStandingsDialog : public kivDialogBox {
 public:
  OldMaidStandingsDialog() : kivDialogBox(true, nullptr) {}
  void Init() override;
  void ShowLoser();
  void ButtonClicked(int id) override;
  void SetRestart(bool restart) { m_bRestart = restart; }

 private:
  bool m_bRestart = false;
};

class OldMaidDisplay : public CardTableDisplay<OldMaidTable, OldMaidGame, OldMaidRoom> {
 public:
  OldMaidDisplay(OldMaidGame& game, OldMaidRoom& room);
  ~OldMaidDisplay() override;

  void Init();
  void Reset() override;
  void Refresh() override { RefreshAll(); }
  void RunDeal() override;
  void RunRemovePair(int first, int second) override;
  void RunPickCard(int displaySlot, int cardSlot) override;
  void RunHandDone() override;
  void ShowStandings(bool restart) override;
  void SetHighlight(int seat, int slot, bool on) override;
  void SetTutorialSwitchCel(int cel) override;

  void RefreshAll();
  void LayoutCharacters();
  // The animal's voice, or one of the troll's two sounds.
  void PlayCardSound(CardCode card, kivScript* script);
  int GetCardHint(kivFeature* feature);
  // A click on the switch: the tutorial option turned over.
  void ToggleTutorialMode();

  OldMaidPlayerDisplay* GetPlayer(int seat) const {
    return seat >= 0 && seat < OLDMAID_NUM_PLAYERS ? m_apPlayers[seat] : nullptr;
  }
  kivProp* GetPuff(int i) const { return i == 0 ? m_poPuff1 : m_poPuff2; }
  OldMaidTutorialSwitch* GetSwitch() const { return m_poSwitch; }
  OldMaidStandingsDialog* GetStandings() const { return m_poStandings; }
  bool ShowsAllHands() const { return m_bShowAllHands; }

 private:
  OldMaidPlayerDisplay* m_apPlayers[OLDMAID_NUM_PLAYERS] = {};
  OldMaidStandingsDialog* m_poStandings = nullptr;
  kivProp* m_poPuff1 = nullptr;
  kivProp* m_poPuff2 = nullptr;
  OldMaidTutorialSwitch* m_poSwitch = nullptr;
  bool m_bShowAllHands = false;
};

// The deal: the 41 cards one at a time from the dealer's left.
class OldMaidDealScript : public CardDealScript {
 public:
  OldMaidDealScript();

 protected:
  bool IsTableReady() override;
  // The pause of the game's second speed.
  int OpeningPause(bool animated) override;
  // The seats and their places: the dealer's figure's corner, each hand's
  // deal targets.
  int Dealer() override;
  int NextSeat(int seat) override;
  kivPoint DealerPlace(int dealer) override;
  bool HasSeatPicture(int seat) override;
  kivPoint LandingPlace(int seat, int round) override;
  // The card turns to lie as the receiver's hand does.
  void ReadyFlight(CardDisplay& moving, int seat, int round) override;
  void Land(int seat, CardCode card, bool animated) override;
  // The whole deck goes out.
  bool IsDealt(int cards, int rounds) override;
  void FinishDeal(LogicalDeck& rest) override;
};

// The end of a game: every hand face up, the loser's line, then the change
// to the troll.
class OldMaidHandDoneScript : public kivScript {
 public:
  void DoState() override;
};

// The loser's character vanishes in smoke, a troll wobbles in its place for
// a while, and a second smoke brings the character back: 255 ticks.
class OldMaidChangeToTrollScript : public kivScript {
 public:
  explicit OldMaidChangeToTrollScript(int seat);
  ~OldMaidChangeToTrollScript() override;
  void ChangeState(int state) override;

 private:
  int m_nSeat;
  kivView* m_poSmoke = nullptr;
  kivView* m_poTroll = nullptr;
  int32_t m_nView = OLDMAID_TROLL_LEFT_VIEW;
  int m_nSmokeCel = 0;
  int m_nTrollCel = 6;
};

// One pair of the current hand flies to the middle and vanishes.
class OldMaidRemoveSinglePairScript : public kivScript {
 public:
  OldMaidRemoveSinglePairScript(int first, int second);
  void ChangeState(int state) override;

 private:
  int m_nFirst, m_nSecond;
  OldMaidCardDisplay* m_poFirst = nullptr;
  OldMaidCardDisplay* m_poSecond = nullptr;
};

// One card of the neighbour's travels to the end of the current hand.
class OldMaidPickCardScript : public kivScript {
 public:
  OldMaidPickCardScript(int displaySlot, int cardSlot);
  void ChangeState(int state) override;

 private:
  int m_nDisplaySlot, m_nCardSlot;
  int m_nNeighbour = 0;
  OldMaidCardDisplay* m_poCard = nullptr;
};

extern OldMaidDisplay* oldMaidDisplay;
