// The Crook table: up to four characters with their plaques and hands round
// the table, the row of table cards across the middle, the stock, the
// Match, Build and Discard buttons, and the standings between rounds. The
// person plays by clicking a hand card, clicking table cards and pressing a
// button; every click shows the whole table again from the state. The deal
// and the refills run card by card as animations in the room script's place
// (CrookDealScript, CrookRefreshHandScript), the cards flying at game speeds
// above 4.
#pragma once

#include <cstdint>
#include <vector>

#include "Card/carddisplay.h"
#include "Card/cardstandings.h"
#include "Card/cardtabledisplay.h"
#include "Card/crook/crookgame.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivobject.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/geometry.h"

class CrookRoom;
class kivButton;
class kivText;
class kivView;

// Pictures and sounds of the table.
constexpr int32_t CROOK_BUTTON_VIEW = 3300239;
constexpr int CROOK_SOUND_SHUFFLE = 4001;
constexpr int CROOK_SOUND_DEALT = 4002;

// The buttons' ids (the room passes them to OnButton).
constexpr int CROOK_BUTTON_DISCARD = 1;
constexpr int CROOK_BUTTON_MATCH = 2;
constexpr int CROOK_BUTTON_BUILD = 3;
constexpr int CROOK_STANDINGS_OK = CardSeatStandingsDialog::ID_OK;

constexpr int CROOK_POOL_SIZE = 40;
// The row of table cards and how far a selected card stands out.
constexpr int CROOK_TABLE_Y = 263;
constexpr int CROOK_SELECTED_RISE = 10;

// A table place (0 South, 1 West, 2 North, 3 East): where its character
// and first hand card stand, which way its hand runs, whether its hand is
// hidden (backs, tighter).
struct CrookSeatLayout {
  int characterX, characterY;
  int firstX, firstY;
  bool leftToRight;
  bool hidden;
};

CrookSeatLayout CrookGetSeatLayout(int place);
// Where table slot i of count lies.
int CrookGetTableX(int slot, int count);

class CrookCardDisplay : public CardDisplay {
 public:
  CrookCardDisplay() : CardDisplay(0) { m_bDraggable = false; }

  // Any button's press on the card, when nothing else took it.
  bool WantsEvent(kivEvent& event) override;
  void LeftMouseDown(kivEvent& event) override;
  void RightMouseDown(kivEvent& event) override;
  void LeftMouseUp(kivEvent&) override {}
  void RightMouseUp(kivEvent&) override {}
  void MouseMove(kivEvent&) override {}

  // The seat for a hand card, -1 for a table card; its hand index or slot;
  // the side (0 upright, 1 and 3 turned for the West and East places).
  void Place(int owner, int index, int side) {
    m_nOwner = owner;
    m_nIndex = index;
    m_nSide = side;
  }
  int GetIndex() const { return m_nIndex; }
  int GetSide() const { return m_nSide; }

 private:
  int m_nIndex = 0;
  int m_nSide = 0;
};

class CrookDisplay;

class CrookPlayerDisplay : public kivObject {
 public:
  explicit CrookPlayerDisplay(CrookDisplay& display) : m_rDisplay(display) {}
  void Init(int seat);
  // The character and plaque, then (unless characterOnly) the hand.
  void Refresh(bool characterOnly);
  // Where hand card k lands in the deal.
  kivPoint GetDealTarget(int k) const;
  // The side of a card at the seat's place.
  int GetCardSide(bool faceDown) const;
  int GetPlace() const;
  bool IsHidden() const;
  int GetSeat() const { return m_nSeat; }

 private:
  CrookDisplay& m_rDisplay;
  int m_nSeat = 0;
};

class CrookStandingsDialog : public CardSeatStandingsDialog {
 public:
  CrookStandingsDialog() : CardSeatStandingsDialog(CROOK_NUM_PLAYERS, 4, 120) {}
  // The status line, the seats' names and scores, and the winner's marker.
  void Open(bool continueFlow);
  void ButtonClicked(int id) override;
  kivView* GetMarker() const { return GetCrown(); }

 private:
  bool m_bContinue = false;
};

class CrookDisplay : public CardTableDisplay<CrookTable, CrookGame, CrookRoom> {
 public:
  CrookDisplay(CrookGame& game, CrookRoom& room);
  ~CrookDisplay() override;

  void Init();
  void Show() override;
  void RunDeal() override;
  void RunRefill() override;
  void ShowStandings(bool continueFlow) override;
  bool IsStandingsOpen() override;
  // Ends a deal or refill animation, every motion and the speech.
  void StopAll();
  void OnButton(int id);

  // The pool's next free display (the pool is handed out afresh at every
  // Show); null when all 40 are out.
  CrookCardDisplay* NextPoolCard();
  CrookCardDisplay* GetPoolCard(int i) const { return i >= 0 && i < CROOK_POOL_SIZE ? m_apPool[i] : nullptr; }
  // The shown display of the seat's hand card or (seat -1) the table slot.
  CrookCardDisplay* FindCard(int seat, int index) const;
  CrookPlayerDisplay* GetPlayer(int seat) const {
    return seat >= 0 && seat < CROOK_NUM_PLAYERS ? m_apPlayers[seat] : nullptr;
  }
  kivButton* GetButton(int id) const;
  // The move button under the point that the person's picks leave unlit,
  // on the person's turn; 0 when there is none.
  int GetRefusedButtonAt(int x, int y) const;
  // A press on an unlit move button: the refusal's sound, and beside the
  // buttons why the move is not allowed, for a few seconds.
  void RefuseMove(int id);
  // Counts down the refusal's words (the room's doit); a new pick or move
  // takes them away at once.
  void Tick();
  void ClearRefusal() { HideRefusal(); }
  kivText* GetRefusalNotice() const { return m_poNotice; }
  // The badge shown on the build in the table slot; null when the slot
  // shows no build.
  kivText* GetBuildBadge(int slot) const;
  StockDisplay* GetStock() const { return m_poStock; }
  CrookStandingsDialog* GetStandings() const { return m_poStandings; }
  bool ShowsAllHands() const { return m_bShowAllHands; }

 private:
  // The badge of the table's build number i (pooled like the cards).
  kivText* NextBadge(size_t i);
  void HideRefusal();

  CrookPlayerDisplay* m_apPlayers[CROOK_NUM_PLAYERS] = {};
  CrookCardDisplay* m_apPool[CROOK_POOL_SIZE] = {};
  std::vector<kivText*> m_aBadges;
  std::vector<int> m_aBadgeSlots;
  kivText* m_poNotice = nullptr;
  int m_nNoticeTicks = 0;
  int m_nCursor = 0;
  kivButton* m_apButtons[3] = {};
  StockDisplay* m_poStock = nullptr;
  CrookStandingsDialog* m_poStandings = nullptr;
  bool m_bShowAllHands = false;
};

// The deal (refill: false) or a refill of the hands, card by card from the
// seat after the dealer; a card flies from the dealer to its place at game
// speeds above 4.
class CrookDealScript : public kivScript {
 public:
  explicit CrookDealScript(bool refill = false);
  ~CrookDealScript() override;
  void DoState() override;

 private:
  bool m_bRefill;
  int m_nTarget = 0;
  int m_nCount = 0;
  int m_nCards = 0;
  int m_nLeftOver = 0;
  LogicalDeck m_oDeck;
  CrookCardDisplay* m_poFlying = nullptr;
};

class CrookRefreshHandScript : public CrookDealScript {
 public:
  CrookRefreshHandScript() : CrookDealScript(true) {}
};

extern CrookDisplay* crookDisplay;
