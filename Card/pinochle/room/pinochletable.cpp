/*
 * Mirrors the state of the Pinochle game on screen and passes the person's mouse on a card back to
 * it. A picture finds its card by deck index; a press, drag or release goes through Send to the
 * game, and the table is then synced at once so the result shows. Sync copies from the game to the
 * pictures, the score board, the trump indicator and the stock, and writes back just the end of a
 * flight, by clearing a card's moving flag. When the last flying card has landed, Sync cues the
 * room script, so a flight needs further Sync calls to finish.
 */
#include "Card/pinochle/room/pinochletable.h"

#include <algorithm>
#include <string>

#include "Card/carddisplay.h"
#include "Card/cardroom.h"
#include "Card/cardroomscript.h"
#include "Card/pinochle/pinochlegame.h"
#include "Card/pinochle/room/pinochledialogs.h"
#include "Card/pinochle/room/pinochleroom.h"
#include "Card/pinochle/room/pinochlewidgets.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

// The table's pictures lie this much higher than the game's card heights:
// over the table's own pictures and the person's figure, under the
// opponents' figures (100) only where the game asks for less.
constexpr int CARD_PRIORITY_BASE = 0;
constexpr int SCORE_FONT = 35;
constexpr int STOCK_X = 677, STOCK_Y = 212;

// The score board's rows of names (left, top, right, bottom) and the two
// sides' totals and bid amounts.
struct Box {
  // Right and bottom are edges, not sizes: a frame's size comes from subtraction, so the first
  // name row is 91 wide and 15 high.
  int left, top, right, bottom;
};
// The whole board stands this far in from the window's corner, so that its
// frame shows whole.
constexpr int BOARD_DX = 3, BOARD_DY = 4;
// Indexed by the game's bidMarkerRow; TOTALS and BID_POINTS below are indexed by the side, 0 or 1.
constexpr Box NAME_ROWS[4] = {{9, 8, 100, 23}, {9, 22, 100, 34}, {9, 48, 100, 63}, {9, 62, 100, 74}};
constexpr Box TOTALS[2] = {{106, 22, 141, 34}, {106, 62, 141, 74}};
constexpr int BID_POINTS[2][2] = {{108, 21}, {108, 61}};

// Null while there is no room, so callers test the result before they use it.
PinochleGame* Game() { return roomPinochle ? roomPinochle->GetGame() : nullptr; }

// How far a card chosen for a meld stands out of its hand.
constexpr int MELD_RAISE = 13;

// Made hidden; a later sync decides whether the view shows.
kivView* MakeView(int32_t view, int x, int y, int priority) {
  auto* v = new kivView;
  v->SetViewAndInit(view, x, y, priority, -1);
  v->Hide();
  return v;
}

kivText* MakeText(int x, int y, int width, int height, int priority) {
  auto* text = new kivText;
  text->Init("", SCORE_FONT, width, height, x, y, priority, 0, -1);
  text->Hide();
  return text;
}

// The 100 by 100 size is a placeholder: SyncScoreBoard sizes and places a frame before it shows
// it.
kivRect* MakeFrame() {
  auto* frame = new kivRect;
  frame->InitAt(0, 0, 1001, -1);
  frame->SetFrameColor(255, 0, 0);
  frame->SetAlpha(64);
  frame->SetSize(100, 100);
  frame->Hide();
  return frame;
}

using pinochlewidgets::Place;
using pinochlewidgets::ShowOrHide;

void SetText(kivText* text, const std::string& value) { pinochlewidgets::SetTextOf(text, value); }

}  // namespace

// ---------------------------------------------------------------------------
// A card's picture.

PinochleCardDisplay::PinochleCardDisplay(int index) : CardDisplay(0), m_nIndex(index) {
  // The game moves a dragged card; the picture only follows.
  m_bDraggable = false;
  SetCard(EMPTY_CARD);
  Hide();
}

// The selection frame is made on first need, so it may still be null here, which delete accepts.
PinochleCardDisplay::~PinochleCardDisplay() { delete m_poSelection; }

// Looked up afresh on each call, so the picture holds no card pointer that a change of deck could
// leave stale.
PinochleCard* PinochleCardDisplay::GetGameCard() const {
  PinochleGame* game = Game();
  return game && game->deck ? game->deck->At(m_nIndex) : nullptr;
}

// A card was found only if Game() was not null, so the second call to Game() needs no test of its
// own.
bool PinochleCardDisplay::CanPlay() {
  PinochleCard* card = GetGameCard();
  return card && !IsHidden() && Game()->CanHumanAct();
}

// Returns whether the game took the event. A missing or hidden card sends nothing and counts as
// not taken.
bool PinochleCardDisplay::Send(kivEvent& event, int kind) {
  PinochleCard* card = GetGameCard();
  PinochleGame* game = Game();
  if (!card || !game || IsHidden()) return false;
  const bool taken =
      game->HandleCardEvent(card, static_cast<PinochleGame::CardEventKind>(kind), event.m_nX, event.m_nY, event.m_bClaimed);
  // Synced whether or not the game took the event, so a dragged card's picture follows each move
  // without waiting for another Sync.
  if (PinochleTable* table = roomPinochle ? roomPinochle->GetTable() : nullptr) table->Sync();
  return taken;
}

void PinochleCardDisplay::LeftMouseDown(kivEvent& event) {
  if (cardBeingDragged) return;
  if (!Send(event, PinochleGame::CARD_PRESS_LEFT)) return;
  event.m_bClaimed = true;
  // The game decides whether the press begins a drag; the shared flag, which blocks further
  // presses, is set only if it marked the card as dragging.
  if (PinochleCard* card = GetGameCard(); card && card->dragging) cardBeingDragged = true;
}

void PinochleCardDisplay::RightMouseDown(kivEvent& event) {
  if (cardBeingDragged) return;
  if (Send(event, PinochleGame::CARD_PRESS_RIGHT)) event.m_bClaimed = true;
}

// Acts only for the card the game is dragging, and claims the event whatever the game answers.
void PinochleCardDisplay::MouseMove(kivEvent& event) {
  PinochleCard* card = GetGameCard();
  if (!card || !card->dragging) return;
  Send(event, PinochleGame::CARD_MOVE);
  event.m_bClaimed = true;
}

void PinochleCardDisplay::LeftMouseUp(kivEvent& event) {
  PinochleCard* card = GetGameCard();
  if (!card || !card->dragging) return;
  // Cleared before the release is sent, so the game's handling and the sync after it already run
  // with no drag in progress.
  cardBeingDragged = false;
  Send(event, PinochleGame::CARD_RELEASE_LEFT);
  event.m_bClaimed = true;
}

// Uses the picture's present position, so SyncCards calls it after placing the picture. Switching
// it off hides the frame and keeps it for reuse.
void PinochleCardDisplay::ShowSelection(bool on, int cel, int priority) {
  if (!on) {
    if (m_poSelection && !m_poSelection->IsHidden()) m_poSelection->Hide();
    return;
  }
  if (!m_poSelection) m_poSelection = MakeView(PINOCHLE_SELECTION_VIEW, GetX(), GetY(), priority);
  m_poSelection->SetCel(cel);
  m_poSelection->SetPriority(priority);
  Place(m_poSelection, GetX(), GetY());
  ShowOrHide(m_poSelection, true);
}

// ---------------------------------------------------------------------------
// The table.

PinochleSpot PinochleTable::GetShownPlace(const PinochleCard& card) {
  // A highlighted card that has left its owner's hand stays at its plain place; the raise is for
  // cards still in the hand.
  PinochleSpot at{card.x, card.y};
  const PinochlePlayer* owner = card.owner;
  if (!card.highlighted || !owner || !owner->hand || owner->hand->IndexOf(&card) < 0) return at;
  // Indexed by the owner's position: 0 moves up, 1 right, 2 down, 3 left. A card at (50, 200) held
  // by position 1 is shown at (63, 200). The game's own x and y stay unchanged.
  static constexpr PinochleSpot kToward[4] = {{0, -MELD_RAISE}, {MELD_RAISE, 0}, {0, MELD_RAISE}, {-MELD_RAISE, 0}};
  const PinochleSpot step = kToward[std::clamp(static_cast<int>(owner->position), 0, 3)];
  return {at.x + step.x, at.y + step.y};
}

PinochleTable::PinochleTable() {
  // One picture for each possible deck index, made once; slots beyond the current deck's size stay
  // hidden.
  for (int i = 0; i < PINOCHLE_MAX_CARDS; ++i) m_apCards[i] = new PinochleCardDisplay(i);
  m_poTrump = MakeView(PINOCHLE_TRUMP_VIEW, 739, 4, 2);
  m_poCaption = MakeView(PINOCHLE_TRUMP_CAPTION_VIEW, 736, 69, 2);
  m_poStock = new StockDisplay(0, 0);
  m_poStock->InitAt(STOCK_X, STOCK_Y, 120, -1);
  m_poStock->Hide();
  m_poScore = MakeView(PINOCHLE_SCORE_VIEW, BOARD_DX - 1, BOARD_DY - 1, 1);
  for (int team = 0; team < 2; ++team) {
    // A partnership's names take two lines.
    m_apNames[team] = MakeText(BOARD_DX + 7, BOARD_DY + (team ? 45 : 5), 90, 28, 10);
    m_apTotals[team] = MakeText(BOARD_DX + 104, BOARD_DY + (team ? 45 : 5), 35, 25, 10);
  }
  m_poNameFrame = MakeFrame();
  m_poTotalFrame = MakeFrame();
  m_poBidAmount = MakeText(109, 24, 110, 15, 1001);
  // Without a main plane neither button is made and both pointers stay null.
  if (kivPlane* main = KIVshell ? KIVshell->pMainPlane : nullptr) {
    const kivPoint review = GetTrickTableReviewButtonPosition();
    const kivPoint replay = GetTrickTableEndReplayButtonPosition();
    m_poReviewButton = main->AddButton(nullptr, PINOCHLE_REVIEW_BUTTON, CardRoom::TABLE_BUTTON_VIEW, review.x,
                                       review.y, 1, nullptr, -1, -1, -1, -1, 0);
    m_poReplayButton = main->AddButton(nullptr, PINOCHLE_REPLAY_BUTTON, CardRoom::TABLE_BUTTON_SMALL_VIEW, replay.x,
                                       replay.y, 1, nullptr, -1, -1, -1, -1, 0);
    m_poReviewButton->Hide();
    m_poReplayButton->Hide();
  }
}

PinochleTable::~PinochleTable() {
  // The dialogs are planes the shell deletes once disposed.
  if (m_poBidding) m_poBidding->Dispose();
  if (m_poTrumpDialog) m_poTrumpDialog->Dispose();
  // The meld box is deleted directly, unlike the two dialogs above, which are disposed.
  delete m_poMeldBox;
  for (PinochleCardDisplay*& card : m_apCards) {
    delete card;
    card = nullptr;
  }
  for (kivFeature* f : std::initializer_list<kivFeature*>{m_poStock, m_poTrump, m_poCaption, m_poScore, m_apNames[0],
                                                          m_apNames[1], m_apTotals[0], m_apTotals[1], m_poNameFrame,
                                                          m_poTotalFrame, m_poBidAmount})
    delete f;
}

// Compares pointers, not card values, since a Pinochle pack holds duplicates of the same card.
PinochleCardDisplay* PinochleTable::FindCardDisplay(const PinochleCard* card) const {
  PinochleGame* game = Game();
  if (!card || !game || !game->deck) return nullptr;
  for (int i = 0; i < game->deck->Size() && i < PINOCHLE_MAX_CARDS; ++i)
    if (game->deck->At(i) == card) return m_apCards[i];
  return nullptr;
}

// Without a game or deck everything stays as last shown. The meld box comes last, so it refreshes
// after the cards are up to date.
void PinochleTable::Sync() {
  PinochleGame* game = Game();
  if (!game || !game->deck) return;
  SyncCards(*game);
  SyncScoreBoard(*game);
  SyncTrumpAndStock(*game);
  if (m_poMeldBox && !m_poMeldBox->IsHidden()) m_poMeldBox->Refresh();
}

void PinochleTable::SyncCards(PinochleGame& game) {
  const int size = std::min(game.deck->Size(), PINOCHLE_MAX_CARDS);
  const int speed = game.Hooks().GetGameSpeed(0);
  bool arrived = false;
  for (int i = 0; i < PINOCHLE_MAX_CARDS; ++i) {
    PinochleCardDisplay* picture = m_apCards[i];
    PinochleCard* card = i < size ? game.deck->At(i) : nullptr;
    if (!card || !card->shown) {
      // A card hidden in mid-flight loses its motion and counts as arrived; otherwise its moving
      // flag would hold back the script's cue for good.
      if (picture->GetMotion()) picture->SetMotion(nullptr);
      ShowOrHide(picture, false);
      picture->ShowSelection(false, 0, 0);
      if (card && card->moving) {
        card->moving = false;
        arrived = true;
      }
      continue;
    }
    const CardCode code = card->GetCardValue();
    const bool faceDown = !card->faceUp;
    const bool wasHidden = picture->IsHidden();
    // Must be worked out before the setters below, which overwrite the old values it compares.
    const bool changed = wasHidden || picture->GetCard() != code || picture->IsFaceDown() != faceDown ||
                         picture->GetDesign() != card->turn;
    picture->SetCard(code);
    picture->SetFaceDown(faceDown);
    picture->SetDesign(card->turn);
    picture->SetPriority(card->priority + CARD_PRIORITY_BASE);
    const PinochleSpot place = GetShownPlace(*card);
    const bool atPlace = picture->GetX() == place.x && picture->GetY() == place.y;
    if (card->moving && !picture->GetMotion() && !atPlace && !wasHidden) {
      // A flight: from where the picture lies now to the card's place, at
      // the game's card speed; its end is seen by the next Sync.
      cardtable::MoveCard(picture, {place.x, place.y}, std::max(1, speed), nullptr);
    } else if (!picture->GetMotion() && !atPlace) {
      // A jump without flight: for a card not marked moving, such as a dragged one, or for a
      // picture that was hidden and so has no visible starting point.
      picture->MoveTo(place.x, place.y);
    }
    // Tested after the placing above, so a moving card that jumped, or was already in place,
    // counts as arrived in this same pass.
    if (card->moving && !picture->GetMotion() && picture->GetX() == place.x && picture->GetY() == place.y) {
      card->moving = false;
      arrived = true;
    }
    if (changed) picture->Show();
    picture->ShowSelection(card->highlighted, card->highlightCel, card->highlightPriority + CARD_PRIORITY_BASE);
  }
  // The last flying card has landed (a trick goes to its winner four cards
  // at once): the room script takes its next state.
  bool flying = false;
  // Any card still moving delays the cue. If four cards land in separate syncs, the first three
  // cue nothing and the fourth cues the script once.
  for (int i = 0; i < size && !flying; ++i) flying = game.deck->At(i)->moving;
  if (arrived && !flying && roomPinochle && roomPinochle->GetScript()) roomPinochle->GetScript()->CueAfter(0);
}

void PinochleTable::SyncScoreBoard(PinochleGame& game) {
  const bool shown = game.scoreBoardShown;
  ShowOrHide(m_poScore, shown);
  for (int team = 0; team < 2; ++team) {
    const std::string* names = game.teamNames[team];
    // The names are formatted again only when one of them differs from what the label was last
    // given.
    if (names[0] != m_aShownNames[team][0] || names[1] != m_aShownNames[team][1]) {
      m_aShownNames[team][0] = names[0];
      m_aShownNames[team][1] = names[1];
      if (Shell* shell = GetShell()) shell->FormatPartnerNames(names[0].c_str(), names[1].c_str(), m_apNames[team]);
    }
    SetText(m_apTotals[team], game.teamTotals[team]);
    ShowOrHide(m_apNames[team], shown);
    ShowOrHide(m_apTotals[team], shown);
  }
  // The range tests protect the lookups below: the row indexes NAME_ROWS, and a negative bid
  // winner has no side.
  const bool markers = shown && game.bidMarkersShown && game.bidMarkerRow >= 0 && game.bidMarkerRow < 4 &&
                       game.bidWinner >= 0;
  if (markers) {
    const Box& row = NAME_ROWS[game.bidMarkerRow];
    // Seats 0 and 2 give side 0, seats 1 and 3 side 1. With row 2 and bid winner 3, the name frame
    // is 91 by 15 at (8, 50), the total frame 35 by 12 at (105, 64), and the bid amount stands at
    // (107, 63).
    const int side = game.bidWinner % 2;
    const Box& total = TOTALS[side];
    m_poNameFrame->SetSize(row.right - row.left, row.bottom - row.top);
    Place(m_poNameFrame, BOARD_DX + row.left - 4, BOARD_DY + row.top - 2);
    m_poTotalFrame->SetSize(total.right - total.left, total.bottom - total.top);
    Place(m_poTotalFrame, BOARD_DX + total.left - 4, BOARD_DY + total.top - 2);
    SetText(m_poBidAmount, std::to_string(game.highBid));
    Place(m_poBidAmount, BOARD_DX + BID_POINTS[side][0] - 4, BOARD_DY + BID_POINTS[side][1] - 2);
  }
  // Shown after being sized and placed, so no frame appears at its old spot.
  ShowOrHide(m_poNameFrame, markers);
  ShowOrHide(m_poTotalFrame, markers);
  ShowOrHide(m_poBidAmount, markers);
}

void PinochleTable::SyncTrumpAndStock(PinochleGame& game) {
  // A suit outside clubs to spades hides the indicator and its caption. Suit 3 picks view 3112012.
  const bool trump = game.trumpIndicatorShown && game.trumpSuit >= CLUBS && game.trumpSuit <= SPADES;
  if (trump && m_poTrump->GetView() != PINOCHLE_TRUMP_VIEW + game.trumpSuit - 1)
    m_poTrump->SetView(PINOCHLE_TRUMP_VIEW + game.trumpSuit - 1);
  ShowOrHide(m_poTrump, trump);
  ShowOrHide(m_poCaption, trump);
  // The two-hand stock: the cards still to draw, under the turned trump.
  const int count = game.IsTwoHand() && game.trickNumber > 0 ? std::max(0, game.deck->GetTopCard() + 1) : 0;
  // The top card is an index, so 11 means 12 cards left and -1 means none; the drawn pile stops at
  // MAX_STACK.
  const int shown = std::min(count, StockDisplay::MAX_STACK);
  // The stored count starts at -1, which no real count equals, so the first sync sets the stock
  // either way.
  if (shown != m_nStockCount) {
    m_nStockCount = shown;
    if (shown > 0)
      m_poStock->ShowStack(shown, -1);
    else
      m_poStock->Hide();
  }
}

void PinochleTable::StopMotions() {
  // Clears the moving flags too, without noting an arrival, so stopping the flights does not cue
  // the room script by itself.
  for (PinochleCardDisplay* card : m_apCards)
    if (card) card->SetMotion(nullptr);
  if (PinochleGame* game = Game(); game && game->deck)
    for (int i = 0; i < game->deck->Size(); ++i) game->deck->At(i)->moving = false;
}

void PinochleTable::RefreshCards() {
  // Shows the visible pictures again. The stock needs its own call, because a sync skips it while
  // its count is unchanged.
  for (PinochleCardDisplay* card : m_apCards)
    if (card && !card->IsHidden()) card->Show();
  if (m_nStockCount > 0) m_poStock->ShowStack(m_nStockCount, -1);
}

void PinochleTable::ShowButton(int id, bool show) {
  kivButton* button = id == PINOCHLE_REVIEW_BUTTON   ? m_poReviewButton
                      : id == PINOCHLE_REPLAY_BUTTON ? m_poReplayButton
                                                     : nullptr;
  ShowOrHide(button, show);
}

void PinochleTable::OpenBidding() {
  // Built and centred on the first call; later calls just open the same dialog again.
  if (!m_poBidding) {
    m_poBidding = new PinHumanBiddingDialog;
    m_poBidding->Init();
    m_poBidding->Center(0, -33);
  }
  m_poBidding->Open();
}

void PinochleTable::HideBidding() {
  if (m_poBidding) m_poBidding->Hide();
}

void PinochleTable::OpenTrump(const char* promptSid) {
  // Drops an earlier dialog first, so the table holds one trump dialog at most.
  CloseTrump();
  m_poTrumpDialog = new PinTrumpDialog;
  m_poTrumpDialog->Init();
  m_poTrumpDialog->Center(0, -45);
  m_poTrumpDialog->Open();
  // A null prompt leaves the dialog's own text in place.
  if (m_poTrumpDialog->promptText && promptSid) m_poTrumpDialog->promptText->SetText(GetString(promptSid));
}

void PinochleTable::CloseTrump() {
  // The shell deletes the disposed dialog later; clearing the pointer keeps the table from using
  // it meanwhile.
  if (m_poTrumpDialog) m_poTrumpDialog->Dispose();
  m_poTrumpDialog = nullptr;
}

void PinochleTable::ShowMeldBox(bool shown) {
  // Closing a box that was never opened does nothing, so callers may hide it at any time.
  if (!m_poMeldBox) {
    if (!shown) return;
    m_poMeldBox = new PinMeldDialog;
  }
  if (shown) {
    m_poMeldBox->Show();
    return;
  }
  // Closed: the tiles go with it, so that none lies over the tricks or
  // carries into the next hand.
  m_poMeldBox->Hide();
  m_poMeldBox->HideMeldTiles();
}
