// The Skat table: each seat's character with its plaque (the bid, the
// contract and the announcements), its fan of cards and its card in the
// trick; the skat, the tray in which the declarer lays two cards away, the
// score and key panels, the Schenken, Kontra, last-trick and replay buttons
// and the invisible play area a card is dropped into. The display keeps no
// game data: every Refresh hands the 32 card views out afresh from the rules
// state. It creates the dialogs the person answers and closes them.
#pragma once

#include <cstdint>
#include <string>

#include "Card/carddisplay.h"
#include "Card/skat/skatstate.h"
#include "kivlib/kivobject.h"
#include "kivlib/platform/geometry.h"

class kivButton;
class kivRect;
class kivText;
class kivView;
class SkatBidDialog;
class SkatContractDialog;
class SkatGame;
class SkatPickupSkatDialog;
class SkatRamschBidGrandDialog;
class SkatRoom;
class SkatScoreDialog;
class SkatReviewTricksDialog;

// Pictures of the table.
constexpr int32_t SKAT_MARK_VIEW = 3100009;
constexpr int32_t SKAT_ILLEGAL_VIEW = 3100014;
constexpr int32_t SKAT_TRAY_VIEW = 3100013;
constexpr int32_t SKAT_TAG_FOREHAND = 3118000;
constexpr int32_t SKAT_TAG_THIRD = 3118001;
constexpr int32_t SKAT_TAG_DEALER = 3118002;
constexpr int32_t SKAT_CONTRACT_ICON = 3118002;  // + contract for null and grand
constexpr int32_t SKAT_TAG_SCHNEIDER = 3118009;
constexpr int32_t SKAT_TAG_SCHWARZ = 3118010;
constexpr int32_t SKAT_TAG_OPEN = 3118011;
constexpr int32_t SKAT_TAG_KONTRA = 3118012;  // 3118013 Re, 3118014 the third doubling
constexpr int32_t SKAT_SUIT_VIEW = 3100058;    // + contract for the four suits
constexpr int32_t SKAT_SCORE_PANEL_VIEW = 3118020;
constexpr int32_t SKAT_KEY_PANEL_VIEW = 3118021;
constexpr int32_t SKAT_KEY_PART_VIEW = 3118022;
constexpr int32_t SKAT_RAMSCH_BANNER_VIEW = 3118025;
constexpr int32_t SKAT_KONTRA_VIEW = 3118040;
constexpr int32_t SKAT_RE_VIEW = 3118041;
constexpr int32_t SKAT_SCHENKEN_VIEW = 3118042;
// The buttons on the room's plane (the tray's OK shares the Schenken id:
// the Schenken button is hidden while a skat is laid away).
constexpr int SKAT_BUTTON_SCHENKEN = 100;
constexpr int SKAT_BUTTON_TRAY_OK = 100;
constexpr int SKAT_BUTTON_KONTRA = 101;
constexpr int SKAT_BUTTON_REVIEW = 102;
constexpr int SKAT_BUTTON_REPLAY = 103;
constexpr int SKAT_POOL_SIZE = 32;
// The play area a card is dropped into.
constexpr int SKAT_PLAY_X = 175, SKAT_PLAY_Y = 125, SKAT_PLAY_WIDTH = 450, SKAT_PLAY_HEIGHT = 320;
constexpr int SKAT_TRAY_X = 265, SKAT_TRAY_Y = 170;

// A card view of the pool: its owner and place change with each redraw. The
// person plays a card by a right press or by dropping it into the play area,
// and lays the skat away by the same into the tray.
class SkatCardDisplay : public CardDisplay {
 public:
  SkatCardDisplay() : CardDisplay(-1) {}
  bool CanPlay() override;
  bool AcceptsLeftMouseDown(kivEvent& event) override;
  bool AcceptsRightMouseDown(kivEvent& event) override;
  void OnClick() override;
  void OnDrop() override;

  void SetOwner(int seat) { m_nOwner = seat; }
  int GetIndex() const { return m_nIndex; }
  void SetIndex(int index) { m_nIndex = index; }

 private:
  bool Refuses();
  int m_nIndex = 0;
};

class SkatPlayerDisplay : public kivObject {
 public:
  ~SkatPlayerDisplay() override;
  void Init(int seat);
  void Update(bool namesOnly, bool reveal);
  void Hide();
  void UpdateBidText(bool force);
  void UpdatePlaque();

  kivText* GetBidText() const { return m_poBidText; }
  kivText* GetHandText() const { return m_poHandText; }
  kivView* GetMark(int i) const { return i >= 0 && i < SKAT_HAND_SIZE ? m_apMarks[i] : nullptr; }
  kivView* GetContractIcon() const { return m_poIcon; }
  SkatCardDisplay* GetHandCard(int i) const { return i >= 0 && i < SKAT_HAND_SLOTS ? m_apHand[i] : nullptr; }
  SkatCardDisplay* GetTrickCard() const { return m_poTrick; }

 private:
  void LayoutTexts(bool showIcon);
  int m_nSeat = 0;
  SkatCardDisplay* m_apHand[SKAT_HAND_SLOTS] = {};
  SkatCardDisplay* m_poTrick = nullptr;
  kivView* m_apMarks[SKAT_HAND_SIZE] = {};
  kivText* m_poBidText = nullptr;
  kivText* m_poHandText = nullptr;
  kivView* m_poIcon = nullptr;
  // The bid line this seat showed last in the auction.
  std::string m_sSaid;
};

// The two slots the declarer lays the skat into, with their OK button. The
// cards stay in the hand until OK lays both away, so a game saved meanwhile
// loses none.
class SkatTray : public kivObject {
 public:
  ~SkatTray() override;
  void Init();
  void Show();
  void Hide();
  void OnButton(int id);
  bool AddCard(SkatCardDisplay* card);
  void RemoveCard(SkatCardDisplay* card);
  void Clear();
  static kivPoint GetSlotPosition(int index);
  int GetNumberCardsInTray() const;
  bool Holds(CardCode card) const;
  CardCode GetSlotCard(int i) const { return i >= 0 && i < SKAT_SKAT_SIZE ? m_anCards[i] : EMPTY_CARD; }
  bool IsShown() const { return m_bShown; }
  SkatCardDisplay* GetSlotView(int i) const { return i >= 0 && i < SKAT_SKAT_SIZE ? m_apViews[i] : nullptr; }

 private:
  kivView* m_poView = nullptr;
  kivButton* m_poOk = nullptr;
  kivText* m_poTitle = nullptr;
  SkatCardDisplay* m_apViews[SKAT_SKAT_SIZE] = {};
  CardCode m_anCards[SKAT_SKAT_SIZE] = {EMPTY_CARD, EMPTY_CARD};
  bool m_bShown = false;
};

// The players, their scores, the card points taken and the hand number.
class SkatScoreDisplay : public kivObject {
 public:
  static constexpr int X = 0, Y = 0;
  void Init();
  void Update();
  void Hide();
  kivText* GetName(int row) const { return row >= 0 && row < 3 ? m_apNames[row] : nullptr; }
  kivText* GetScore(int row) const { return row >= 0 && row < 3 ? m_apScores[row] : nullptr; }
  kivText* GetPoints(int row) const { return row >= 0 && row < 3 ? m_apPoints[row] : nullptr; }
  kivText* GetHandNumber() const { return m_poHand; }
  kivText* GetPointsHeader() const { return m_poPointsHeader; }
  kivText* GetScoreHeader() const { return m_poScoreHeader; }

 private:
  kivView* m_poBackground = nullptr;
  kivText* m_apNames[3] = {};
  kivText* m_apScores[3] = {};
  kivText* m_apPoints[3] = {};
  kivText* m_poHand = nullptr;
  kivText* m_poPointsHeader = nullptr;
  kivText* m_poPlayerHeader = nullptr;
  kivText* m_poScoreHeader = nullptr;
};

// The key across the top: card values, the order of trumps and plain
// cards with the suits' pictures, and the contract's value; in Ramsch its
// stage and multiplier.
class SkatKeyDisplay : public kivObject {
 public:
  static constexpr int ENTRIES = 20;
  static constexpr int VALUE_ITEMS = 8;
  static constexpr int COLUMNS = 3;
  static constexpr int NULL_COLUMN_WIDTH = 100;
  void Init();
  void Show();
  void Hide();
  void ShowCardValues();
  void ShowTrumpKey();
  void ShowContractValue();
  // One entry of the trump key: the rank (after a dash), then the contract's
  // suit picture unless contract is 0; the x right after it.
  int AddEntry(int rank, int contract, int x, int y, bool dash);

  int GetEntriesUsed() const { return m_nTextsUsed; }
  int GetSymbolsUsed() const { return m_nSymbolsUsed; }
  kivText* GetEntry(int i) const { return i >= 0 && i < ENTRIES ? m_apEntries[i] : nullptr; }
  kivView* GetSymbol(int i) const { return i >= 0 && i < ENTRIES ? m_apSymbols[i] : nullptr; }
  kivText* GetTrumpTitle() const { return m_poTrumpTitle; }
  kivText* GetCardsTitle() const { return m_poCardsTitle; }
  kivText* GetCardValuesTitle() const { return m_poCardValues; }
  kivText* GetColumn(int i) const { return i >= 0 && i < COLUMNS ? m_apColumns[i] : nullptr; }
  kivText* GetValueTitle() const { return m_poValueTitle; }
  kivText* GetFormulaLine(int i) const { return i >= 0 && i < 2 ? m_apFormula[i] : nullptr; }
  kivText* GetValueText(int i) const { return i >= 0 && i < VALUE_ITEMS ? m_apValueTexts[i] : nullptr; }
  kivView* GetValueSymbol(int i) const { return i >= 0 && i < VALUE_ITEMS ? m_apValueSymbols[i] : nullptr; }
  kivText* GetRamschLabel() const { return m_poRamschLabel; }
  kivView* GetMultiplier() const { return m_poMultiplier; }
  kivView* GetBanner() const { return m_poBanner; }
  bool IsShown() const { return m_bShown; }

 private:
  bool ShowRamschInfo();
  void HideEntries();
  void HideValueItems();
  int m_nSymbolsUsed = 0;
  int m_nTextsUsed = 0;
  kivView* m_poBackground = nullptr;
  kivView* m_apParts[3] = {};
  kivText* m_poCardValues = nullptr;
  kivText* m_poTrumpTitle = nullptr;
  kivText* m_poCardsTitle = nullptr;
  kivText* m_poValueTitle = nullptr;
  kivText* m_apColumns[COLUMNS] = {};
  kivText* m_apEntries[ENTRIES] = {};
  kivView* m_apSymbols[ENTRIES] = {};
  kivText* m_apFormula[2] = {};
  kivText* m_poRamschLabel = nullptr;
  kivText* m_apValueTexts[VALUE_ITEMS] = {};
  kivView* m_apValueSymbols[VALUE_ITEMS] = {};
  kivView* m_poBanner = nullptr;
  kivView* m_poMultiplier = nullptr;
  bool m_bShown = false;
};

class SkatDisplay : public kivObject {
 public:
  SkatDisplay(SkatRoom& room, SkatState& state, SkatGame& game);
  ~SkatDisplay() override;

  void Init();
  void Refresh(bool reveal);
  void UpdatePlayers(bool namesOnly, bool reveal);
  void HideAll();
  void Reset();
  void ShowSkat();
  void UpdateBidTexts();
  void UpdatePlaques();
  void HideKontraButton();

  // The person's dialogs.
  void OpenBidDialog();
  void HideBidDialog();
  void OpenPickupSkatDialog();
  void ClosePickupSkatDialog();
  void OpenContractDialog();
  void CloseContractDialog();
  void OpenRamschBidGrandDialog();
  void CloseRamschBidGrandDialog();
  void OpenScoreDialog();
  void HideScoreDialogs();
  // The trick review: the last trick, or the whole hand (with keepTrick at
  // the trick it showed last).
  void OpenTrickReview(bool lastTrickOnly, bool keepTrick);
  void ShowIllegalPlayMessage(CardCode card);

  // --- The layout ---------------------------------------------------------------------
  static kivPoint GetSeatPosition(int position);
  static kivPoint GetTrickCardPosition(int position);
  static kivPoint GetSkatPosition(int index);
  static kivPoint GetHandCardPosition(int position, int n, int handSize, bool faceUp, bool flip);
  static int GetHandCardPriority(int n, int handSize, bool faceUp);

  // The next view of the pool (the last one again when all are taken).
  SkatCardDisplay* TakeView();
  SkatCardDisplay* GetPoolView(int i) const { return i >= 0 && i < SKAT_POOL_SIZE ? m_apPool[i] : nullptr; }
  int GetNextFree() const { return m_nNextFree; }
  SkatPlayerDisplay* GetPlayer(int seat) const { return seat >= 0 && seat < SKAT_NUM_PLAYERS ? m_apPlayers[seat] : nullptr; }
  SkatCardDisplay* GetSkatView(int i) const { return i >= 0 && i < SKAT_SKAT_SIZE ? m_apSkat[i] : nullptr; }
  SkatTray* GetTray() const { return m_poTray; }
  SkatScoreDisplay* GetScorePanel() const { return m_poScore; }
  SkatKeyDisplay* GetKeyPanel() const { return m_poKey; }
  SkatBidDialog* GetBidDialog() const { return m_poBid; }
  SkatPickupSkatDialog* GetPickupDialog() const { return m_poPickup; }
  SkatContractDialog* GetContractDialog() const { return m_poContract; }
  SkatRamschBidGrandDialog* GetRamschGrandDialog() const { return m_poRamschGrand; }
  SkatScoreDialog* GetScoreDialog() const { return m_poScoreDialog; }
  SkatReviewTricksDialog* GetReview() const { return m_poReviewDialog; }
  kivButton* GetButton(int id) const;
  kivRect* GetPlayArea() const { return m_poPlayArea; }
  bool ShowsAllHands() const { return m_bShowAllHands; }
  SkatRoom& Room() { return m_rRoom; }
  SkatState& State() { return m_rState; }
  SkatGame& Game() { return m_rGame; }

 private:
  void UpdateTray();
  void UpdateButtons();

  SkatRoom& m_rRoom;
  SkatState& m_rState;
  SkatGame& m_rGame;
  int m_nNextFree = 0;
  SkatPlayerDisplay* m_apPlayers[SKAT_NUM_PLAYERS] = {};
  SkatCardDisplay* m_apPool[SKAT_POOL_SIZE] = {};
  SkatCardDisplay* m_apSkat[SKAT_SKAT_SIZE] = {};
  SkatBidDialog* m_poBid = nullptr;
  SkatPickupSkatDialog* m_poPickup = nullptr;
  SkatContractDialog* m_poContract = nullptr;
  SkatRamschBidGrandDialog* m_poRamschGrand = nullptr;
  SkatScoreDialog* m_poScoreDialog = nullptr;
  SkatReviewTricksDialog* m_poReviewDialog = nullptr;
  SkatTray* m_poTray = nullptr;
  SkatScoreDisplay* m_poScore = nullptr;
  SkatKeyDisplay* m_poKey = nullptr;
  kivButton* m_poSchenken = nullptr;
  kivButton* m_poKontra = nullptr;
  kivButton* m_poReview = nullptr;
  kivButton* m_poReplay = nullptr;
  kivRect* m_poPlayArea = nullptr;
  bool m_bShowAllHands = false;
};

// The table while a Skat room exists.
extern SkatDisplay* skatDisplay;
