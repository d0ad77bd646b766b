// The Gin table: the two hands (South at the bottom, North at the top), the
// stock and the discard pile, the knock and pass buttons, the score panel
// with the Oklahoma up-card box, and the standings after each hand. It is
// redrawn from the rules record on every Refresh and changes the record only
// through the turn flow: a click on a pile draws, a click on a hand card (or
// a drop on the pile) discards, a drop along the hand reorders it, and the
// buttons pass or arm a knock.
#pragma once

#include <cstdint>

#include "Card/card.h"
#include "Card/carddisplay.h"
#include "Card/gin/ginstate.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivobject.h"
#include "kivlib/platform/geometry.h"

class GinRoom;
class kivButton;
class kivText;
class kivView;

// Pictures, buttons and sounds of the table.
constexpr int32_t GIN_KNOCK_VIEW = 27195;
constexpr int32_t GIN_PASS_VIEW = 27197;
constexpr int32_t GIN_SCORE_PANEL_VIEW = 3100021;
constexpr int32_t GIN_UPCARD_BOX_VIEW = 3106000;
constexpr int32_t GIN_STANDINGS_VIEW = 3100270;
constexpr int32_t GIN_SUIT_VIEW = 3100004;  // + suit: the suit's small mark
constexpr int GIN_BUTTON_KNOCK = 1000;
constexpr int GIN_BUTTON_PASS = 1001;
constexpr int GIN_SOUND_SHUFFLE = 4001;
constexpr int GIN_SOUND_DEAL = 4002;
constexpr int GIN_SOUND_KNOCK = 4013;
constexpr int GIN_SOUND_CARD = 4016;
constexpr int GIN_SOUND_DISCARD = 4017;
constexpr int GIN_SOUND_SHUTOUT = 4031;

constexpr int GIN_STOCK_X = 332, GIN_PILE_X = 442, GIN_PILES_Y = 204;
constexpr int GIN_STANDINGS_ROWS = 14;

// Where the seat's character stands, where its card at the index lies (while
// the hand is played or after it ended) and how high it is drawn. A seat
// outside 0..1 asserts and is read as 0.
kivPoint GinCharacterPosition(int seat);
kivPoint GinHandCardPosition(int seat, int index, bool handOver);
int GinCardPriority(int seat, int index);
// The showdown order of a hand: sets, runs, the defender's lay-offs (one
// group, unless the knocker went gin) and the other deadwood, each group
// ended by an EMPTY_CARD.
int GinShowdownOrder(GinState& state, int seat, CardCode* out, int slots);
// Where a card dropped at x of a hand whose shown cards lie at xs (left to
// right) goes: the new index of the card that was at from, or -1 when the
// drop is not on the hand.
int GinReorderTarget(const int* xs, int count, int from, int x);

class GinCardDisplay : public CardDisplay {
 public:
  explicit GinCardDisplay(int owner) : CardDisplay(owner) {}
  void MouseMove(kivEvent& event) override;
  bool CanPlay() override;
  void OnClick() override;
  void OnDrop() override;
  int GetDragPriority() override { return 200; }
  // The drop at a table point.
  void DropAt(int x, int y);
};

class GinPlayerDisplay : public kivObject {
 public:
  ~GinPlayerDisplay() override;
  void SetSeat(int seat);
  void Layout();
  void PlaceCard(int index, CardCode card, int xOffset, bool handOver = false);
  void UpdatePlaque();
  GinCardDisplay* GetCard(int i) const { return i >= 0 && i < GIN_HAND_SIZE ? m_apCards[i] : nullptr; }
  // The shown picture of the card, or null.
  GinCardDisplay* FindCard(CardCode card) const;
  void StopMotions();
  int GetSeat() const { return m_nSeat; }

 private:
  int m_nSeat = -1;
  GinCardDisplay* m_apCards[GIN_HAND_SIZE] = {};
};

// What the stock and the discard pile share: the right button acts as the
// left.
class GinPileDisplay : public StockDisplay {
 public:
  GinPileDisplay() : StockDisplay(0, 0) {}
  void RightMouseDown(kivEvent& event) override { LeftMouseDown(event); }
  void RightMouseUp(kivEvent& event) override { LeftMouseUp(event); }

 protected:
  // The hand is on, the room idle, the current seat a person holding fewer
  // than eleven cards.
  bool HumanMayDraw();
};

class GinStockDisplay : public GinPileDisplay {
 public:
  bool CanClick() override;
  void OnClick() override;
};

class GinDiscardsDisplay : public GinPileDisplay {
 public:
  bool CanClick() override;
  void OnClick() override;
};

class GinScoreDisplay : public kivObject {
 public:
  void Init();
  void Show();
  void Hide();
  kivText* GetHeading() const { return m_poHeading; }
  kivText* GetScore(int seat) const { return m_apScores[seat & 1]; }
  kivText* GetUpCardText() const { return m_poUpCard; }
  kivText* GetKnockText() const { return m_poKnock; }
  kivView* GetUpCardBox() const { return m_poBox; }

 private:
  kivView* m_poPanel = nullptr;
  kivText* m_poHeading = nullptr;
  kivText* m_apNames[2] = {};
  kivText* m_apScores[2] = {};
  kivView* m_poBox = nullptr;
  kivText* m_poUpCard = nullptr;
  kivText* m_poKnock = nullptr;
  kivView* m_poSuit = nullptr;
};

class GinStandingsDialog : public kivDialogBox {
 public:
  GinStandingsDialog() : kivDialogBox(true, nullptr) {}
  // The up-card picture is the dialog's own, not one of its controls: it
  // goes with the dialog.
  ~GinStandingsDialog() override;
  void Init() override;
  void ButtonClicked(int id) override;
  void ShowScores();
  void Hide();
  const char* GetCellText(int row, int column) const;
  bool IsRowShown(int row) const;
  const char* GetTitleText() const;
  kivView* GetMarker() const { return m_poMarker; }
  CardDisplay* GetUpCard() const { return m_poUpCard; }
  kivButton* GetOkButton() const { return m_poOk; }

 private:
  void SetRow(int row, const char* first, const char* second);
  void SetNumbers(int row, int first, int second);

  kivButton* m_poOk = nullptr;
  kivText* m_apCells[GIN_STANDINGS_ROWS][3] = {};
  bool m_abShown[GIN_STANDINGS_ROWS] = {};
  kivView* m_poMarker = nullptr;
  CardDisplay* m_poUpCard = nullptr;
  kivText* m_poUpCardLabel = nullptr;
  kivText* m_poTitle = nullptr;
};

class GinDisplay : public kivObject {
 public:
  explicit GinDisplay(GinRoom& room);
  ~GinDisplay() override;

  void Create();
  void Refresh();
  void UpdatePlaques();
  void ShowStandings();
  void HideStandings();
  void StopAnimations();
  void ButtonClicked(int id);

  // The lesson: the table rebuilt for the step, the step's move played,
  // the step the player must make, and the cards to point at.
  void SetUpTutorialStep(int topic, int step);
  void PlayTutorialMove(int step);
  void SetTutorialStep(int step);
  void GetTutorialPointers(int step, int32_t* out);
  void EndTutorial();

  GinRoom& Room() { return m_rRoom; }
  GinPlayerDisplay* GetPlayer(int seat) const { return m_apPlayers[seat & 1]; }
  GinScoreDisplay* GetScorePanel() const { return m_poScore; }
  GinStandingsDialog* GetStandings() const { return m_poStandings; }
  GinStockDisplay* GetStock() const { return m_poStock; }
  GinDiscardsDisplay* GetDiscards() const { return m_poDiscards; }
  kivButton* GetKnockButton() const { return m_poKnock; }
  kivButton* GetPassButton() const { return m_poPass; }
  // The card picture the scripts fly.
  CardDisplay* GetMovingCard() const { return m_poMoving; }
  int GetTutorialStep() const { return m_nTutorialStep; }

 private:
  GinRoom& m_rRoom;
  int m_nTutorialStep = 0;
  GinPlayerDisplay* m_apPlayers[GIN_NUM_PLAYERS] = {};
  GinScoreDisplay* m_poScore = nullptr;
  GinStandingsDialog* m_poStandings = nullptr;
  kivButton* m_poKnock = nullptr;
  kivButton* m_poPass = nullptr;
  GinStockDisplay* m_poStock = nullptr;
  GinDiscardsDisplay* m_poDiscards = nullptr;
  CardDisplay* m_poMoving = nullptr;
};

// The table of the Gin room, while it exists.
extern GinDisplay* ginDisplay;
