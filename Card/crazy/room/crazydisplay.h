// The Crazy Eights table: up to four seats with their characters and hands
// (with exactly two players the second sits at North), the draw and discard
// piles, the message board, the suit buttons and the chosen suit, the rules
// card and direction arrow of very crazy eights and the standings. It turns
// the person's right clicks, drops, draw-pile clicks, the space bar and the
// suit buttons into moves after asking the rules, and runs the deal, each
// play or draw and a named suit as animations in the room script's place.
#pragma once

#include <cstdint>

#include "Card/card.h"
#include "Card/carddealscript.h"
#include "Card/carddisplay.h"
#include "Card/cardtabledisplay.h"
#include "Card/crazy/crazytable.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivobject.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/geometry.h"

class CrazyRoom;
class CrazyState;
class kivActor;
class kivButton;
class kivFeature;
class kivText;
class kivView;

// Pictures of the table.
constexpr int32_t CRAZY_TABLE_VIEW = 3406001;
constexpr int32_t CRAZY_BOARD_VIEW = 3406002;
constexpr int32_t CRAZY_CHOOSE_SUIT_VIEW = 3406004;
constexpr int32_t CRAZY_BACK_VIEW = 3406006;
constexpr int32_t CRAZY_SUIT_BUTTONS_VIEW = 3406010;
constexpr int32_t CRAZY_RULES_CARD_VIEW = 3406020;
constexpr int32_t CRAZY_ARROW_VIEW = 3406021;
constexpr int32_t CRAZY_ARROW_BACK_VIEW = 3406022;
constexpr int32_t CRAZY_FACES_VIEW = 3406032;
constexpr int32_t CRAZY_INDICATOR_VIEW = 27747;
// The suit buttons' ids: spades, clubs, diamonds, hearts.
constexpr int CRAZY_SUIT_BUTTON = 1000;
// A card counts as dropped on the discards with its whole picture inside.
constexpr int CRAZY_DROP_LEFT = 384, CRAZY_DROP_TOP = 214, CRAZY_DROP_RIGHT = 513, CRAZY_DROP_BOTTOM = 384;

// Where a seat sits and where its first card lies.
struct CrazySeatLayout {
  int characterX, characterY;
  int firstCardX, firstCardY;
  bool runsDown;
};

// The table position a seat takes: seat 1 sits at North when two play.
int CrazyLayoutSeat(int seat, int occupiedSeats);
CrazySeatLayout CrazyGetSeatLayout(int layoutSeat);
// Card i of a hand of n at the layout seat (face down or up).
kivPoint CrazyCardPosition(int layoutSeat, int i, int n, bool faceDown);
// How high card i of a face-up hand (in hand slot slot) is drawn.
int CrazyFaceUpPriority(int layoutSeat, int i, int slot);
// The back cel (the card's orientation) at the layout seat.
int CrazyBackCel(int layoutSeat, bool faceDown);
// The face cel of a card; the special cards of very crazy eights take their
// own cels when asked.
int CrazyFaceCel(CardCode card, bool specialCels);
// The card picture for the orientation.
int32_t CrazyFaceView(int backCel);
// Whether a card picture of the size at (x, y) lies wholly on the discards.
bool CrazyIsOnDiscards(int x, int y, int width, int height);
// The message board's key for a message code, and the refusal message for a
// card that may not be played under the pending draw value.
const char* CrazyMessageKey(int code);
const char* CrazyRefusalKey(int penalty);

class CrazyCardDisplay : public CardDisplay {
 public:
  explicit CrazyCardDisplay(int owner) : CardDisplay(owner) {}
  int32_t GetCardView() override;
  int32_t GetCardCel() override;
  int GetDragPriority() override { return 1060; }

 protected:
  virtual bool UsesSpecialCels();
};

class CrazyClickableCardDisplay : public CrazyCardDisplay {
 public:
  explicit CrazyClickableCardDisplay(int owner) : CrazyCardDisplay(owner) {}
  bool CanPlay() override;
  void OnClick() override;
  void OnDrop() override;

 protected:
  bool UsesSpecialCels() override;

 private:
  bool CanPlayNow(bool whileDragged);
};

class CrazyStockDisplay : public StockDisplay {
 public:
  explicit CrazyStockDisplay(bool isDrawPile) : StockDisplay(0, 0), m_bIsDrawPile(isDrawPile) {}
  void RightMouseDown(kivEvent& event) override { LeftMouseDown(event); }
  void RightMouseUp(kivEvent& event) override { LeftMouseUp(event); }
  void KeyPress(kivEvent& event) override;
  bool AcceptsKeyPress(kivEvent& event) override;
  bool CanClick() override;
  void OnClick() override;
  CardDisplay* CreateCardDisplay(kivPlane* plane) override;
  bool IsDrawPile() const { return m_bIsDrawPile; }

 private:
  bool m_bIsDrawPile;
};

class CrazyPlayerDisplay : public kivObject {
 public:
  ~CrazyPlayerDisplay() override;
  void Init(int seat);
  void Refresh(bool lookAway);
  void PlaceCharacter();
  kivPoint GetCardPosition(int index, bool faceDown) const;
  int GetBackCel(bool faceDown) const;
  int GetLayoutSeat() const;
  CrazyClickableCardDisplay* GetCard(int i) const { return i >= 0 && i < 52 ? m_apCards[i] : nullptr; }
  // The display showing the card, or -1.
  int FindCard(CardCode card) const;
  void StopMotions();

 private:
  int m_nSeat = 0;
  CrazyClickableCardDisplay* m_apCards[52] = {};
};

class CrazyStandingsDialog : public kivDialogBox {
 public:
  CrazyStandingsDialog() : kivDialogBox(true, nullptr) {}
  void Init() override;
  void ShowScores();
  void Hide();
  void ButtonClicked(int id) override;
  kivText* GetCell(int row, int column) const { return m_apCells[row][column]; }
  kivButton* GetOkButton() const { return m_poOk; }

 private:
  kivButton* m_poOk = nullptr;
  kivText* m_apCells[6][3] = {};
  kivView* m_poMarker = nullptr;
  kivText* m_poTitleText = nullptr;
};

class CrazyDisplay : public CardTableDisplay<CrazyTable, CrazyGame, CrazyRoom> {
 public:
  CrazyDisplay(CrazyGame& game, CrazyRoom& room);
  ~CrazyDisplay() override;

  void Init();
  void Refresh(bool lookAway) override;
  void ShowStandings() override { ShowResult(); }
  void RunDeal() override;
  void RunPlayCard(int seat, CardCode card) override;
  void RunChooseSuit() override;

  void PlaceCharacters();
  void ShowResult();
  void StopAnimations();
  void OnButton(int id);
  void ShowMessage();
  int GetHoverHelp(kivFeature* feature);
  int GetSpecialEffectSound();
  static bool UsesOwnCardSet() { return true; }

  CrazyPlayerDisplay* GetPlayer(int seat) const { return seat >= 0 && seat < 4 ? m_apPlayers[seat] : nullptr; }
  CrazyStockDisplay* GetDrawPile() const { return m_poDrawPile; }
  CrazyStockDisplay* GetDiscardPile() const { return m_poDiscardPile; }
  kivButton* GetSuitButton(int i) const { return i >= 0 && i < 4 ? m_apSuitButtons[i] : nullptr; }
  kivActor* GetSuitIndicator() const { return m_poSuitIndicator; }
  kivView* GetRulesCard() const { return m_poRulesCard; }
  kivActor* GetDirectionArrow() const { return m_poArrow; }
  kivText* GetMessageText() const { return m_poMessage; }
  CrazyStandingsDialog* GetStandings() const { return m_poStandings; }
  CrazyState& State();
  // The suit indicator takes the chosen suit's picture at the cel.
  void SetIndicatorSuit(int suit, int cel);

 private:
  CrazyPlayerDisplay* m_apPlayers[4] = {};
  kivView* m_poBoard = nullptr;
  kivButton* m_apSuitButtons[4] = {};
  kivActor* m_poSuitIndicator = nullptr;
  kivView* m_poRulesCard = nullptr;
  kivActor* m_poArrow = nullptr;
  CrazyStockDisplay* m_poDrawPile = nullptr;
  CrazyStockDisplay* m_poDiscardPile = nullptr;
  kivText* m_poMessage = nullptr;
  kivView* m_poChooseSuit = nullptr;
  CrazyStandingsDialog* m_poStandings = nullptr;
};

// The deal, a card at a time from the dealer to each seat in turn.
class CrazyDealScript : public CardDealScript {
 public:
  CrazyDealScript();

 protected:
  bool IsTableReady() override;
  int Dealer() override;
  // The next seat taken.
  int NextSeat(int seat) override;
  // A seat's card flies only to a seat the table shows.
  bool HasSeatPicture(int seat) override;
  // The dealer's corner of the layout for the seats taken.
  kivPoint DealerPlace(int dealer) override;
  // The back in the first design.
  void ReadyFlight(CardDisplay& moving, int seat, int round) override;
  kivPoint LandingPlace(int seat, int round) override;
  // Into the seat's hand, the table drawn again.
  void Land(int seat, CardCode card, bool animated) override;
  // Seven cards each at a table of two, else five.
  bool IsDealt(int cards, int rounds) override;
  // The rest makes the draw pile; its top card turns up as the discard.
  void FinishDeal(LogicalDeck& rest) override;
};

// A card played (or, for EMPTY_CARD, drawn) by the seat.
class CrazyPlayCardScript : public CardPlayScript<CrazyCardDisplay> {
 public:
  using CardPlayScript::CardPlayScript;
  void DoState() override;

 private:
  bool m_bTurnPassed = false;
};

// The named suit grows over the discards.
class CrazyChooseSuitScript : public kivScript {
 public:
  void DoState() override;
};

extern CrazyDisplay* crazyDisplay;
