// The cribbage table as the player sees and touches it: two seats (seat 0 at
// the bottom, seat 1 at the top) with their characters and hands, the crib
// beside the dealer's hand, the stock with the starter, the played cards in
// one row per seat with the running count, the box naming the points just
// pegged, the tray for the two crib cards with its OK button and the Go
// button. Every part redraws itself from the game record; clicks and drags
// on cards and buttons go to the rules and the turn flow. The deal, the two
// cards laid into the crib and a card played run as animations in the room
// script's place.
#pragma once

#include <cstdint>

#include "Card/card.h"
#include "Card/carddealscript.h"
#include "Card/carddisplay.h"
#include "Card/cardtabledisplay.h"
#include "Card/cribbage/cribbagetable.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivobject.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/geometry.h"

class CribbageBoardDisplay;
class CribbageHandScoreDialog;
class CribbageMugginsScoreDialog;
class CribbageQuickCountsDialog;
class CribbageQuickMugginsScoreDialog;
class CribbageRoom;
class CribbageStandingsDialog;
class CribbageState;
class kivPlane;
class kivText;

// Pictures of the table.
constexpr int32_t CRIBBAGE_COUNT_VIEW = 3102000;
constexpr int32_t CRIBBAGE_PEG_POINTS_VIEW = 3102001;  // one to three lines: 3102001-3102003
constexpr int32_t CRIBBAGE_PEG_TAG_FIRST = 3102020;
constexpr int32_t CRIBBAGE_PEG_TAG_LAST = 3102029;
constexpr int32_t CRIBBAGE_GO_VIEW = 27650;
constexpr int32_t CRIBBAGE_TRAY_VIEW = 3100013;
constexpr int32_t CRIBBAGE_DIM_VIEW = 3100014;
constexpr int32_t CRIBBAGE_OK_VIEW = 3300229;
constexpr int CRIBBAGE_GO_BUTTON_ID = 3102100;
constexpr int CRIBBAGE_TRAY_OK_ID = 3102101;

// The user's game speed of the kind.
int CribbageGameSpeed(int kind);

// Where things lie on the table.
kivPoint CribbageSeatOrigin(int seat);
kivPoint CribbageCardPosition(int seat, int index);
int CribbageCardPriority(int seat, int index);
IntRect CribbageDropRect(int seat);
// The plaque tag showing a seat's peg colour on the board.
int32_t CribbagePegTagView(int board, bool firstColour);
// The string ids of a board's two peg colours.
const char* CribbageFirstPegColorName(int board);
const char* CribbageSecondPegColorName(int board);

// A card of a hand, the crib, the play or the tray.
class CribbageCardDisplay : public CardDisplay {
 public:
  explicit CribbageCardDisplay(int owner) : CardDisplay(owner) {}
  void MouseMove(kivEvent& event) override;
  bool CanPlay() override;
  void OnClick() override;
  void OnDrop() override;
};

// The stock with the starter on it; it never reacts to a click.
class CribbageStockDisplay : public StockDisplay {
 public:
  CribbageStockDisplay() : StockDisplay(0, 0) {}
  bool CanClick() override { return false; }
  void OnClick() override {}
  void RightMouseDown(kivEvent& event) override { LeftMouseDown(event); }
  void RightMouseUp(kivEvent& event) override { LeftMouseUp(event); }
};

class CribbagePlayerDisplay : public kivObject {
 public:
  ~CribbagePlayerDisplay() override;
  void Init(int seat);
  void PlaceCharacter();
  void UpdatePegTag();
  void ShowCharacter();
  void Refresh();
  void PlaceCard(int index, CardCode card, int dx);
  // The picture showing the card (the pictures take the shown hand first),
  // or none.
  CribbageCardDisplay* FindCardDisplay(CardCode card);
  CribbageCardDisplay* GetCard(int i) const { return i >= 0 && i < 6 ? m_apCards[i] : nullptr; }
  void StopMotions();

 private:
  int m_nSeat = -1;
  CribbageCardDisplay* m_apCards[6] = {};
};

class CribbageCribDisplay : public kivObject {
 public:
  ~CribbageCribDisplay() override;
  void Init();
  void Refresh();
  kivPoint GetSlotPosition(int slot);
  int GetSlotPriority(int slot);
  CribbageCardDisplay* GetCard(int i) const { return i >= 0 && i < 5 ? m_apCards[i] : nullptr; }

 private:
  CribbageCardDisplay* m_apCards[5] = {};
};

// The played cards in two rows, with a dimming view over each card of a
// finished count series; the dimming is mirrored in the game record so that
// a restored game shows it again.
class CribbageTrickDisplay : public kivObject {
 public:
  ~CribbageTrickDisplay() override;
  void Init();
  void Refresh();
  void DimAll();
  void DimSeat(int seat);
  void ClearDimming();
  void RestoreDimming();
  // Where the seat's next played card goes.
  kivPoint GetNextSlot(int seat) const;
  CribbageCardDisplay* GetCard(int i) const { return i >= 0 && i < 8 ? m_apCards[i] : nullptr; }
  kivView* GetDimming(int i) const { return i >= 0 && i < 8 ? m_apDims[i] : nullptr; }

 private:
  void PlaceCard(int slot, CardCode card);
  void Dim(int slot);

  CribbageCardDisplay* m_apCards[8] = {};
  kivView* m_apDims[8] = {};
  int m_aCursorX[2] = {315, 315};
  int m_aRowY[2] = {290, 167};
  int m_nCounter = 5;
  kivPoint m_aNext[2] = {{315, 290}, {315, 167}};
};

class CribbageCountDisplay : public kivView {
 public:
  void Init() override;
  void SetCount(int count);
  void Show() override;
  void Hide() override;
  kivText* GetText() const { return m_poText; }

 private:
  kivText* m_poText = nullptr;
};

class CribbagePegPointsDisplay : public kivView {
 public:
  void Show(bool heels, bool go, int goSeat);
  void Hide() override;
  kivText* GetLine(int i) const { return i >= 0 && i < 3 ? m_apLines[i] : nullptr; }
  int CountShownLines() const;

 private:
  kivText* m_apLines[3] = {};
};

class CribbageTrayOkayButton : public kivButton {
 public:
  void Click() override;
};

class CribbageGoButton : public kivButton {
 public:
  void Click() override;
};

class CribbageTrayDisplay : public kivView {
 public:
  ~CribbageTrayDisplay() override;
  void Init() override;
  bool IsWanted();
  void Show() override;
  void Hide() override;
  void PlaceSlotCard(int slot, CardCode card, int dx);
  void LockSelection();
  void HideMovingCards();
  void ClearLock() { m_bLocked = false; }
  IntRect GetTrayRect();
  CribbageCardDisplay* GetSlotCard(int i) const { return i >= 0 && i < 2 ? m_apSlots[i] : nullptr; }
  CribbageCardDisplay* GetMovingCard(int i) const { return i >= 0 && i < 2 ? m_apMoving[i] : nullptr; }
  CribbageTrayOkayButton* GetOkButton() const { return m_poOk; }

 private:
  CribbageCardDisplay* m_apSlots[2] = {};
  CribbageCardDisplay* m_apMoving[2] = {};
  bool m_bLocked = false;
  kivText* m_poLabel = nullptr;
  CribbageTrayOkayButton* m_poOk = nullptr;
};

class CribbageDisplay : public CardTableDisplay<CribbageTable, CribbageGame, CribbageRoom> {
 public:
  CribbageDisplay(CribbageGame& game, CribbageRoom& room);
  ~CribbageDisplay() override;

  void Init();
  void Refresh() override;
  void ShowGoButton(bool show, bool enable) override;
  void HideHands() override;
  void ClearTable() override;
  void RefreshCrib() override;
  void ShowPegPoints(bool heels, bool go, int goSeat) override;
  void HidePegPoints() override;
  void DimAll() override;
  void DimSeat(int seat) override;
  void ClearDimming() override;
  void ResetPegs() override;
  void ShowStandings() override;
  void OpenHandScoreDialog(bool isCrib) override;
  void OpenMugginsDialog(int points, bool isCrib) override;
  void OpenQuickCountsDialog() override;
  void OpenQuickMugginsDialog(int points, bool isCrib) override;
  void RunDeal() override;
  void RunMoveCardsToCrib(int seat, CardCode card1, CardCode card2) override;
  void RunPlayCard(int seat, CardCode card) override;
  void RunMovePeg(bool advanceSeatAfter, bool pegOtherSeat) override;
  // A scoring dialog closed by its OK: the display forgets it.
  void DialogClosed(kivPlane* dialog);
  // After a restored game: the pegs stand where the record says, and each
  // seat's back peg moves next.
  void RestorePegs();

  void PlaceCharacters();
  void UpdatePegTags();
  void StopActivity();
  void RestoreDimming();

  CribbagePlayerDisplay* GetPlayer(int seat) const { return seat == 0 || seat == 1 ? m_apPlayers[seat] : nullptr; }
  CribbageCribDisplay* GetCrib() const { return m_poCrib; }
  CribbageTrickDisplay* GetTrick() const { return m_poTrick; }
  CribbageStockDisplay* GetStock() const { return m_poStock; }
  CribbageGoButton* GetGoButton() const { return m_poGo; }
  CribbageTrayDisplay* GetTray() const { return m_poTray; }
  CribbageCountDisplay* GetCount() const { return m_poCount; }
  CribbagePegPointsDisplay* GetPegPoints() const { return m_poPegPoints; }
  CribbageBoardDisplay* GetBoard() const { return m_poBoard; }
  CribbageStandingsDialog* GetStandings() const { return m_poStandings; }
  CribbageHandScoreDialog* GetHandScoreDialog() const { return m_poHandScore; }
  CribbageMugginsScoreDialog* GetMugginsDialog() const { return m_poMuggins; }
  CribbageQuickCountsDialog* GetQuickCountsDialog() const { return m_poQuickCounts; }
  CribbageQuickMugginsScoreDialog* GetQuickMugginsDialog() const { return m_poQuickMuggins; }

 private:
  CribbagePlayerDisplay* m_apPlayers[2] = {};
  CribbageCribDisplay* m_poCrib = nullptr;
  CribbageTrickDisplay* m_poTrick = nullptr;
  CribbageStockDisplay* m_poStock = nullptr;
  CribbagePegPointsDisplay* m_poPegPoints = nullptr;
  CribbageGoButton* m_poGo = nullptr;
  CribbageTrayDisplay* m_poTray = nullptr;
  CribbageCountDisplay* m_poCount = nullptr;
  CribbageBoardDisplay* m_poBoard = nullptr;
  CribbageStandingsDialog* m_poStandings = nullptr;
  CribbageHandScoreDialog* m_poHandScore = nullptr;
  CribbageMugginsScoreDialog* m_poMuggins = nullptr;
  CribbageQuickCountsDialog* m_poQuickCounts = nullptr;
  CribbageQuickMugginsScoreDialog* m_poQuickMuggins = nullptr;
};

// The twelve cards dealt one at a time, the pone's first.
class CribbageDealScript : public CardDealScript {
 public:
  CribbageDealScript();
  // The deal counts as finished however it ends.
  ~CribbageDealScript() override;

 protected:
  bool IsTableReady() override;
  // The person's hand shows face up; both are hidden between two people.
  void BeforeDeal() override;
  int Dealer() override;
  int NextSeat(int seat) override;
  kivPoint DealerPlace(int dealer) override;
  void ReadyFlight(CardDisplay& moving, int seat, int round) override;
  kivPoint LandingPlace(int seat, int round) override;
  void Land(int seat, CardCode card, bool animated) override;
  bool IsDealt(int, int rounds) override { return rounds >= 6; }
  // The rest makes the stock; the hands are sorted and the discard begins.
  void FinishDeal(LogicalDeck& rest) override;
  int PauseBetweenCards() override { return 2; }
};

// A seat's two cards flown face down into the crib.
class CribbageMoveCardsToCribScript : public kivScript {
 public:
  CribbageMoveCardsToCribScript(int seat, CardCode card1, CardCode card2);
  void DoState() override;

 private:
  int m_nSeat;
  CardCode m_aCards[2];
  CribbageCardDisplay* m_apPictures[2] = {};
  kivPoint m_aTargets[2] = {};
  int m_aPriorities[2] = {};
  int m_nCounter = 0;
};

// A card flown to its place in the seat's row of the play.
class CribbagePlayCardScript : public CardPlayScript<CribbageCardDisplay> {
 public:
  using CardPlayScript::CardPlayScript;
  void DoState() override;
};

extern CribbageDisplay* cribbageDisplay;
