// The Canasta table: the four hands (South's in columns by rank, the others
// in a line), one meld rack per partnership, the stock and the discard pile,
// the score panel, the undo, ask-partner and end-hand buttons, the frozen
// pile marker and the standings dialog, all drawn from the rules record. It
// turns the person's clicks and drags into moves: every move is first put to
// the rules, and a refusal shows the rules' reason.
#pragma once

#include "Card/card.h"
#include "Card/carddisplay.h"
#include "Card/canasta/canastastate.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivobject.h"

class kivRect;
struct CanastaTutorialMove;
class kivText;
class kivView;

// Pictures of the table.
constexpr int32_t CANASTA_MELD_EMPTY_VIEW = 3115100;
constexpr int32_t CANASTA_MELD_VIEW = 3115101;
constexpr int32_t CANASTA_RED_THREES_EMPTY_VIEW = 3115103;
constexpr int32_t CANASTA_RED_THREES_VIEW = 3115104;
constexpr int32_t CANASTA_BLACK_THREES_EMPTY_VIEW = 3115105;
constexpr int32_t CANASTA_BLACK_THREES_VIEW = 3115106;
constexpr int32_t CANASTA_CANASTA_VIEW = 3115107;
constexpr int32_t CANASTA_RANK_LABEL_VIEW = 3115109;
constexpr int32_t CANASTA_DIGIT_VIEW = 3115110;
constexpr int32_t CANASTA_FROZEN_VIEW = 3115120;
constexpr int32_t CANASTA_UNDO_VIEW = 3115121;
constexpr int32_t CANASTA_ASK_VIEW = 3115122;
constexpr int32_t CANASTA_END_HAND_VIEW = 3115123;
constexpr int32_t CANASTA_RACK_WE_VIEW = 3115130;
constexpr int32_t CANASTA_RACK_THEY_VIEW = 3115131;
constexpr int32_t CANASTA_PILE_BASE_VIEW = 3115140;
constexpr int32_t CANASTA_SCORE_PANEL_VIEW = 3100020;
constexpr int32_t CANASTA_STANDINGS_VIEW = 3100242;

// The table's buttons.
constexpr int CANASTA_BUTTON_UNDO = 0;
constexpr int CANASTA_BUTTON_END_HAND = 1;
constexpr int CANASTA_BUTTON_ASK = 2;

// The drop area for discards (edges included).
constexpr int CANASTA_DISCARD_LEFT = 280, CANASTA_DISCARD_TOP = 120;
constexpr int CANASTA_DISCARD_RIGHT = 630, CANASTA_DISCARD_BOTTOM = 320;
constexpr int CANASTA_STOCK_X = 355, CANASTA_STOCK_Y = 165;
constexpr int CANASTA_DISCARD_X = 465, CANASTA_DISCARD_Y = 165;

struct CanastaHandLayout {
  int characterX, characterY;
  int firstCardX, firstCardY;
  int emptyTargetX, emptyTargetY;
  int stepX, stepY;
  int maxExtent;
};

// Where a hand card lies and how high it is drawn.
struct CanastaHandPlace {
  int x, y, priority;
};

class CanastaCardDisplay : public CardDisplay {
 public:
  explicit CanastaCardDisplay(int owner) : CardDisplay(owner) {}

  void MouseMove(kivEvent& event) override;
  void SetPriority(int priority) override;
  bool CanPlay() override;
  void OnClick() override;
  void OnDrop() override;
  // The drop at a point of the table (the plane's last mouse position).
  void DropAt(int x, int y);
};

class CanastaPlayerDisplay : public kivObject {
 public:
  ~CanastaPlayerDisplay() override;
  void Init(int seat);
  void Refresh();
  void PlaceCharacter();
  int GetTopCardX();
  int GetTopCardY();
  CanastaCardDisplay* GetCard(int i) const { return i >= 0 && i < CANASTA_MAX_CARDS ? m_apCards[i] : nullptr; }
  // The shown face-up display of the card, or null.
  CanastaCardDisplay* FindCard(CardCode card) const;
  void StopMotions();

 private:
  CanastaCardDisplay* TopShown();

  int m_nSeat = 0;
  CanastaCardDisplay* m_apCards[CANASTA_MAX_CARDS] = {};
};

class CanastaMeldDisplay : public kivButton {
 public:
  ~CanastaMeldDisplay() override;
  void Setup(int team, int row);
  void ShowCards();
  void HideCards();

  bool WantsEvent(kivEvent& event) override;
  void Hide() override;
  void Show() override;
  void Click() override {}
  void SetState(int state) override;

  int GetTeam() const { return m_nTeam; }
  int GetRow() const { return m_nRow; }
  bool AcceptsClicks() const { return m_bAcceptsClicks; }
  void SetAcceptsClicks(bool on) { m_bAcceptsClicks = on; }
  // Whether the point lies on the display.
  bool Contains(int x, int y);
  kivView* GetCountDigit() const { return m_poCountDigit; }
  kivView* GetTensDigit() const { return m_poTensDigit; }
  kivView* GetWildDigit() const { return m_poWildDigit; }
  CanastaCardDisplay* GetCard(int i) const { return i >= 0 && i < CANASTA_ROW_SLOTS ? m_apCards[i] : nullptr; }

 private:
  int m_nTeam = 0;
  int m_nRow = 0;
  bool m_bAcceptsClicks = true;
  kivView* m_poRankLabel = nullptr;
  kivView* m_poCountDigit = nullptr;
  kivView* m_poWildDigit = nullptr;
  kivView* m_poTensDigit = nullptr;
  CanastaCardDisplay* m_apCards[CANASTA_ROW_SLOTS] = {};
};

class CanastaMeldRackDisplay : public kivObject {
 public:
  void Init(int team);
  void Show();
  CanastaMeldDisplay* GetMeld(int row) const { return row >= 0 && row < CANASTA_ROWS ? m_apMelds[row] : nullptr; }
  kivView* GetBackground() const { return m_poBackground; }

 private:
  int m_nTeam = 0;
  CanastaMeldDisplay* m_apMelds[CANASTA_ROWS] = {};
  kivView* m_poBackground = nullptr;
};

class CanastaScoreDisplay : public kivObject {
 public:
  void Init();
  void Refresh();
  kivText* GetScoreText(int team) const { return team == 0 ? m_poWeScore : m_poTheyScore; }
  kivText* GetNamesText(int team) const { return team == 0 ? m_poWeNames : m_poTheyNames; }

 private:
  kivView* m_poBackground = nullptr;
  kivText* m_poWeNames = nullptr;
  kivText* m_poWeScore = nullptr;
  kivText* m_poTheyNames = nullptr;
  kivText* m_poTheyScore = nullptr;
};

class CanastaStandingsDialog : public kivDialogBox {
 public:
  explicit CanastaStandingsDialog(bool modal);
  void Init() override;
  void ButtonClicked(int id) override;
  void ShowScores();
  void Hide();

  bool IsModal() const { return m_bModal; }
  const char* GetCellText(int row, int column) const;
  const char* GetTitleText() const;
  kivView* GetWinnerMarker() const { return m_poWinnerMarker; }
  kivButton* GetOkButton() const { return m_poOk; }

 private:
  void SetCell(int row, int column, const char* text);
  void SetNumber(int row, int column, int value);

  bool m_bModal;
  kivButton* m_poOk = nullptr;
  kivRect* m_apLines[4] = {};
  kivRect* m_apLineShadows[4] = {};
  kivText* m_apCells[10][3] = {};
  kivView* m_poWinnerMarker = nullptr;
  kivText* m_poTitleText = nullptr;
};

// What the stock and the discard pile share: the right button acts as the
// left, and a release counts only when nobody has taken the event, the pile
// shows and it can be clicked.
class CanastaPileDisplay : public StockDisplay {
 public:
  CanastaPileDisplay() : StockDisplay(0, 0) {}
  void RightMouseDown(kivEvent& event) override { LeftMouseDown(event); }
  void LeftMouseUp(kivEvent& event) override;
  void RightMouseUp(kivEvent& event) override { LeftMouseUp(event); }
};

class CanastaStockDisplay : public CanastaPileDisplay {
 public:
  void Init() override;
  bool CanClick() override;
  void OnClick() override;
};

class CanastaDiscardStockDisplay : public CanastaPileDisplay {
 public:
  void Init() override;
  bool CanClick() override;
  void OnClick() override;
};

class CanastaDisplay : public kivObject {
 public:
  ~CanastaDisplay() override;

  void Init();
  void Refresh();
  void PlaceCharacters();
  void ShowStandings(bool modal);
  void HideStandings();
  void StopAnimations();
  void OnButton(int id);
  void ResetMeldClickFlags();

  static void GetHandLayout(int seat, CanastaHandLayout& out);
  // Where the seat's n hand cards lie: South's in columns by rank (the hand
  // sorted by rank), the others' along their side, closer while face down.
  static void GetHandPlaces(int seat, const CardCode* hand, int n, bool faceUp, CanastaHandPlace* out);
  static void GetMeldSlotPosition(int team, int row, int& x, int& y, int32_t& picture);

  // The lesson (canastadisplaytutorial.cpp). Rebuilds the table as it
  // stands at the step.
  void SetUpTutorialStep(int topic, int step);
  // Starts the computers' moves of the step (or South's, for Next).
  void PlayTutorialStep(int topic, int step);
  // The step whose moves the player must make.
  void SetTutorialStep(int topic, int step);
  // Pointers {x, y, kind} for the row of the step, before the next step's
  // move.
  void GetTutorialPointers(int topic, int step, int nextStep, int32_t* out);
  // What the player may do at the lesson's step.
  bool TutorialAllowsDraw(int seat) const;
  bool TutorialAllowsPileTake(int seat) const;
  bool TutorialAllowsCard(int seat, CardCode card, bool byClick) const;
  bool TutorialAllowsWildMeld(int seat, CardCode card, int row) const;
  // A discard must be the step's own discard, not a meld of the same card.
  bool TutorialAllowsDiscard(int seat, CardCode card) const;

  CanastaPlayerDisplay* GetPlayer(int seat) const { return seat >= 0 && seat < 4 ? m_apPlayers[seat] : nullptr; }
  CanastaMeldRackDisplay* GetRack(int team) const { return team == 0 || team == 1 ? m_apRacks[team] : nullptr; }
  CanastaScoreDisplay* GetScorePanel() const { return m_poScore; }
  CanastaStandingsDialog* GetStandings(bool modal) const { return modal ? m_poStandingsModal : m_poStandingsPanel; }
  CanastaStockDisplay* GetStock() const { return m_poStock; }
  CanastaDiscardStockDisplay* GetDiscardPile() const { return m_poDiscardPile; }
  kivButton* GetUndoButton() const { return m_poUndo; }
  kivButton* GetAskButton() const { return m_poAsk; }
  kivButton* GetEndHandButton() const { return m_poEndHand; }
  kivButton* GetFrozenMarker() const { return m_poFrozen; }
  kivView* GetPileBase(int i) const { return m_apPileBases[i & 1]; }
  int GetTutorialStep() const { return m_nTutorialStep; }
  bool GetShowAllHands() const { return m_bShowAllHands; }

 private:
  void AskPartner();
  // The lesson's first card row of the player's step, asserted South's.
  const CanastaTutorialMove* TutorialRow() const;

  CanastaPlayerDisplay* m_apPlayers[4] = {};
  CanastaScoreDisplay* m_poScore = nullptr;
  CanastaStandingsDialog* m_poStandingsModal = nullptr;
  CanastaStandingsDialog* m_poStandingsPanel = nullptr;
  CanastaStockDisplay* m_poStock = nullptr;
  CanastaDiscardStockDisplay* m_poDiscardPile = nullptr;
  CanastaMeldRackDisplay* m_apRacks[2] = {};
  kivView* m_apPileBases[2] = {};
  kivButton* m_poUndo = nullptr;
  kivButton* m_poAsk = nullptr;
  kivButton* m_poEndHand = nullptr;
  kivButton* m_poFrozen = nullptr;
  kivRect* m_poDiscardArea = nullptr;
  int m_nTutorialStep = 0;
  bool m_bShowAllHands = false;
};

extern CanastaDisplay* canastaDisplay;
