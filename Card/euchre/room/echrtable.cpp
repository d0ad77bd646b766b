/*
 * Shows the game's cards as pictures and carries the mouse back to the game. Each picture is tied
 * to a place in the deck, and Sync copies face, design, position and height from the card there. A
 * mouse event goes through Send to the game, which may change the cards; SyncTray and then Sync
 * bring the table into line. MoveCard puts the game's card at its goal at once and lets the
 * picture travel after it. The bid and standings dialogs are made on first use, the other parts in
 * the constructor.
 */
#include "Card/euchre/room/echrtable.h"

#include <algorithm>

#include "Card/cardroomscript.h"
#include "Card/euchre/echrgame.h"
#include "Card/euchre/room/echrbid.h"
#include "Card/euchre/room/echrreview.h"
#include "Card/euchre/room/echrroom.h"
#include "Card/euchre/room/echrscore.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

// The kitty: the four undealt cards, the turned one on top.
constexpr int KITTY_X = 363, KITTY_Y = 200;
// The room script's state while the dealer discards. It must match that script's own numbering,
// since dropping into the tray and SyncTray work in this state only.
constexpr int DISCARD_STATE = 7;

Shell* TheShell() { return GetShell(); }

// Gives 0 without a shell, so a caller that needs a real step time must set its own minimum, as
// MoveCard does.
int GameSpeed(int kind) {
  Shell* shell = TheShell();
  return shell ? shell->GetGameSpeed(kind) : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// A card's picture.

EuchreCardDisplay::EuchreCardDisplay(int index) : CardDisplay(0), m_nIndex(index) {
  // The game moves the card while it is dragged; the picture only follows.
  m_bDraggable = false;
  // Starts empty and hidden. Sync counts a hidden picture as changed, so it appears as soon as the
  // game shows its card.
  SetCard(EMPTY_CARD);
  Hide();
}

// Looked up by index on each call and not stored, so a new deck needs no rewiring. Null when there
// is no game or no deck.
EuchreCard* EuchreCardDisplay::GetGameCard() const {
  return euchGame && euchGame->GetDeck() ? euchGame->GetDeck()->At(m_nIndex) : nullptr;
}

bool EuchreCardDisplay::CanPlay() {
  EuchreCard* card = GetGameCard();
  return card && euchGame && euchGame->GetCurrentPlayer() && !euchGame->IsCardLocked(card) && !IsHidden();
}

// Returns whether the game took the event. The tray is settled before the pictures, so that
// whatever the tray changes is drawn by the same Sync.
bool EuchreCardDisplay::Send(kivEvent& event, int type, bool right) {
  EuchreCard* card = GetGameCard();
  if (!card || !euchGame || !euchGame->GetCurrentPlayer()) return false;
  EuchreCardEvent e;
  e.type = static_cast<EuchreCardEvent::Type>(type);
  e.rightButton = right;
  e.x = event.m_nX;
  e.y = event.m_nY;
  if (type == EuchreCardEvent::MOUSE_DOWN) {
    // The picture is taller than the game's card: a press on its lower
    // edge is a press on the card.
    EuchreRect r;
    card->GetBounds(r);
    // If the card's bottom is 290, a press at 296 is sent as 290. Moves and releases are sent as
    // they are, because a drag may go anywhere.
    e.x = std::min(std::max(e.x, r.left), r.right);
    e.y = std::min(std::max(e.y, r.top), r.bottom);
  }
  const bool taken = euchGame->HandleCardEvent(card, e);
  if (roomEuchre && roomEuchre->GetTable()) {
    const bool dragging = (type == EuchreCardEvent::MOUSE_DOWN && !right) || type == EuchreCardEvent::MOUSE_MOVE;
    // Naming the dragged card lets the tray release it to the mouse. Right presses, releases and
    // refused events pass null, and a card leaving the tray is then removed in the ordinary way.
    roomEuchre->GetTable()->SyncTray(dragging && taken ? card : nullptr);
    roomEuchre->GetTable()->Sync();
  }
  return taken;
}

void EuchreCardDisplay::LeftMouseDown(kivEvent& event) {
  // cardBeingDragged is shared by all the pictures, so one drag at a time is possible across the
  // whole table.
  if (m_bDragging || cardBeingDragged) return;
  // The game is asked first: a press it refuses starts no drag and stays unclaimed for others.
  if (!Send(event, EuchreCardEvent::MOUSE_DOWN, false)) return;
  MouseDown(event);
  event.m_bClaimed = true;
  m_bDragging = true;
  cardBeingDragged = true;
}

// A right press never starts a drag, so neither drag flag is set and no release is expected.
void EuchreCardDisplay::RightMouseDown(kivEvent& event) {
  if (m_bDragging || cardBeingDragged) return;
  if (Send(event, EuchreCardEvent::MOUSE_DOWN, true)) event.m_bClaimed = true;
}

void EuchreCardDisplay::MouseMove(kivEvent& event) {
  if (!m_bDragging) return;
  Send(event, EuchreCardEvent::MOUSE_MOVE, false);
  // Claimed whatever the game answers, as the drag owns the mouse until the button comes up.
  event.m_bClaimed = true;
}

void EuchreCardDisplay::LeftMouseUp(kivEvent& event) {
  if (!m_bDragging) return;
  MouseUp(event);
  // Both flags are cleared however the release turns out; a flag left set would block every later
  // press.
  m_bDragging = false;
  cardBeingDragged = false;
  event.m_bClaimed = true;
  EuchreCard* card = GetGameCard();
  EuchreTable* table = roomEuchre ? roomEuchre->GetTable() : nullptr;
  DiscardTray* tray = table ? table->GetTray() : nullptr;
  // While the dealer discards, a card let go on the empty tray goes into it.
  const bool intoTray = card && euchGame && tray && roomEuchre->GetScript() &&
                        roomEuchre->GetScript()->GetState() == DISCARD_STATE && tray->GetCount() == 0 &&
                        tray->Contains(event.m_nX, event.m_nY);
  // intoTray is worked out before this call because handling the release can change the script's
  // state, the card's place and the tray's count.
  Send(event, EuchreCardEvent::MOUSE_UP, false);
  if (intoTray) {
    // The game's count and the tray's own content are set together, as SyncTray compares the two.
    // The last Sync then draws the card where it now lies.
    euchGame->trayCount = 1;
    tray->AddCard(card);
    cardtable::PlaySound(4002);
    table->Sync();
  }
}

// ---------------------------------------------------------------------------
// The table.

EuchreTable::EuchreTable() {
  // Picture i stands for the deck's card i; Sync and FindCardDisplay rely on this.
  for (int i = 0; i < 24; ++i) m_apCards[i] = new EuchreCardDisplay(i);
  kivPlane* main = KIVshell ? KIVshell->pMainPlane : nullptr;
  m_poKitty = new StockDisplay(0, 0);
  m_poKitty->InitAt(KITTY_X, KITTY_Y, 5, -1);
  m_poKitty->Hide();
  // Without a main plane the two buttons stay null, which ShowButton allows for.
  if (main) {
    m_poReviewButton = main->AddButton(nullptr, EUCHRE_REVIEW_BUTTON, CardRoom::TABLE_BUTTON_VIEW,
                                       CardRoom::GetTableSize().x, CardRoom::GetTableSize().y, 1, nullptr, -1, -1,
                                       -1, -1, 0);
    m_poEndReplayButton = main->AddButton(nullptr, EUCHRE_END_REPLAY_BUTTON, CardRoom::TABLE_BUTTON_SMALL_VIEW,
                                          CardRoom::GetTableSizeSmall().x, CardRoom::GetTableSizeSmall().y, 1,
                                          nullptr, -1, -1, -1, -1, 0);
    m_poReviewButton->Hide();
    m_poEndReplayButton->Hide();
  }
  m_poTray = new DiscardTray;
  m_poTray->SetViewAndInit(EUCHRE_TRAY_VIEW, 265, 182, 1, -1);
  m_poTray->Hide();
  // The corner score is the one part not hidden here; the others wait until the game asks for
  // them.
  m_poScoreDisplay = new EuchreScoreDisplay;
  m_poScoreDisplay->Create();
  m_poScoreBoard = new ScoreBoard;
  m_poScoreBoard->Init();
  m_poScoreBoard->Hide();
  m_poReview = new EuchreReviewTricksDialog;
  m_poReview->Init();
  m_poReview->Hide();
}

// The two table buttons were made by the main plane and are not deleted here. The standings and
// bid dialogs may never have been opened, so their pointers can be null.
EuchreTable::~EuchreTable() {
  CloseBidDialogs();
  for (EuchreCardDisplay*& card : m_apCards) {
    delete card;
    card = nullptr;
  }
  delete m_poKitty;
  m_poKitty = nullptr;
  delete m_poTray;
  m_poTray = nullptr;
  delete m_poStandings;
  m_poStandings = nullptr;
  delete m_poReview;
  m_poReview = nullptr;
  delete m_poScoreBoard;
  m_poScoreBoard = nullptr;
  delete m_poScoreDisplay;
  m_poScoreDisplay = nullptr;
}

EuchreCardDisplay* EuchreTable::FindCardDisplay(const EuchreCard* card) const {
  if (!card || !euchGame || !euchGame->GetDeck()) return nullptr;
  // GetCardDisplay checks the range, so an index outside 0 to 23 gives null.
  return GetCardDisplay(euchGame->GetDeck()->IndexOf(card));
}

void EuchreTable::Sync() {
  Euchre_Deck* deck = euchGame ? euchGame->GetDeck() : nullptr;
  if (!deck) return;
  for (int i = 0; i < deck->Size() && i < 24; ++i) {
    EuchreCard* card = deck->At(i);
    EuchreCardDisplay* picture = m_apCards[i];
    if (!card->IsShown()) {
      if (!picture->IsHidden()) picture->Hide();
      continue;
    }
    const CardCode code = card->GetCardCode();
    const bool faceDown = !card->IsFaceUp();
    // Compared before the setters below overwrite the old values. A change of place alone doesn't
    // count, as MoveTo handles it.
    const bool changed = picture->IsHidden() || picture->GetCard() != code || picture->IsFaceDown() != faceDown ||
                         picture->GetDesign() != card->GetDesign();
    picture->SetCard(code);
    picture->SetFaceDown(faceDown);
    picture->SetDesign(card->GetDesign());
    // A flying picture is left alone: its card is already at the goal, so moving it here would
    // make it jump there and spoil the flight.
    if (!picture->GetMotion() && (picture->GetX() != card->GetX() || picture->GetY() != card->GetY()))
      picture->MoveTo(card->GetX(), card->GetY());
    // A card at height 3 is drawn at 53.
    picture->SetPriority(card->GetPriority() + EUCHRE_CARD_PRIORITY_BASE);
    if (changed) picture->Show();
  }
}

// The card must not be null. It has to be in the deck to have a picture that can fly.
void EuchreTable::MoveCard(EuchreCard* card, int x, int y, kivScript* cue) {
  EuchreCardDisplay* picture = FindCardDisplay(card);
  // The picture starts where the card was, as it looked there.
  Sync();
  // The game's card arrives at once, so the rules see its final place while the picture is still
  // under way.
  card->MoveTo(x, y);
  // No visible picture means no flight and no arrival, so the script is cued now or it would wait
  // for ever.
  if (!picture || picture->IsHidden()) {
    Sync();
    if (cue) cue->CueAfter(0);
    return;
  }
  // At least one tick a step, also when GameSpeed gives 0.
  picture->SetTicksPerStep(std::max(1, GameSpeed(0)));
  picture->SetMotion(new kivMotionTo(cue, x, y, false));
}

// With its motion gone, a shown picture is set at its card's place by the next Sync.
void EuchreTable::StopMotions() {
  for (EuchreCardDisplay* card : m_apCards)
    if (card) card->SetMotion(nullptr);
}

void EuchreTable::SyncTray(const EuchreCard* dragged) {
  if (!euchGame || !m_poTray || !roomEuchre || !roomEuchre->GetScript()) return;
  if (roomEuchre->GetScript()->GetState() != DISCARD_STATE) return;
  EuchrePlayer* dealer = euchGame->GetDealer();
  EuchreHand* hand = dealer ? dealer->GetHand() : nullptr;
  if (!hand) return;
  for (int i = 0; i < hand->Size(); ++i) {
    EuchreCard* card = hand->At(i);
    // A card counts as lying in the tray when its position equals the tray's place exactly. That
    // is compared with the game's mark, and a card is added or taken out when the two disagree.
    const bool atPlace = card->GetX() == m_poTray->GetPlaceX() && card->GetY() == m_poTray->GetPlaceY();
    if (card->IsMarked() && !atPlace && m_poTray->GetCount() == 0 && euchGame->trayCount == 1) {
      m_poTray->AddCard(card);
    } else if (!card->IsMarked() && atPlace && m_poTray->GetCount() > 0) {
      // Taken out: by a right click it goes home; a press starts a drag
      // from the tray, and the game puts it back when it is let go.
      if (card == dragged) {
        m_poTray->Release();
      } else {
        m_poTray->RemoveCard(card);
      }
    }
  }
}

void EuchreTable::ShowKitty(CardCode top) {
  if (!m_poKitty) return;
  // Remembered so that RefreshCards can show the same stack again.
  m_nKittyTop = top;
  m_poKitty->ShowStack(4, top);
}

void EuchreTable::HideKitty() {
  if (m_poKitty) m_poKitty->Hide();
}

void EuchreTable::ShowButton(int id, bool show) {
  // An unknown id gives null and is ignored.
  kivButton* button = id == EUCHRE_REVIEW_BUTTON ? m_poReviewButton
                      : id == EUCHRE_END_REPLAY_BUTTON ? m_poEndReplayButton
                                                       : nullptr;
  if (!button) return;
  if (show)
    button->Show();
  else
    button->Hide();
}

void EuchreTable::OpenBidDialog(int kind) {
  if (kind == 1) {
    // Made on first need and used again after that. Once closed or forgotten the pointer is null,
    // and the next call makes a new dialog.
    if (!m_poPassTake) {
      m_poPassTake = new PassTakeOrAloneDialog;
      m_poPassTake->Init();
    }
    m_poPassTake->MoveTo(470, 200);
    m_poPassTake->Open();
  } else if (kind == 2) {
    if (!m_poPickTrump) {
      m_poPickTrump = new PickTrumpDialog;
      m_poPickTrump->Init();
    }
    m_poPickTrump->MoveTo(315, 114);
    m_poPickTrump->Open();
  }
}

void EuchreTable::CloseBidDialogs() {
  if (m_poPassTake) m_poPassTake->Dispose();
  // Cleared so that the next OpenBidDialog doesn't use a disposed dialog. One that closes by its
  // own button is forgotten through the Forget methods, so it isn't disposed of twice.
  m_poPassTake = nullptr;
  if (m_poPickTrump) m_poPickTrump->Dispose();
  m_poPickTrump = nullptr;
}

void EuchreTable::ShowTray(bool show) {
  if (!m_poTray) return;
  if (show)
    m_poTray->Show();
  else
    m_poTray->Hide();
}

void EuchreTable::RefreshCards() {
  // Hidden cards are skipped because Show would reveal them.
  for (EuchreCardDisplay* card : m_apCards)
    if (card && !card->IsHidden()) card->Show();
  if (m_poKitty && !m_poKitty->IsHidden()) m_poKitty->ShowStack(4, m_nKittyTop);
}

// ---------------------------------------------------------------------------
// The score, the standings and the review.

void EuchreTable::PlaceScoreBoard(int x, int y) {
  if (!m_poScoreBoard) return;
  m_poScoreBoard->MoveTo(x, y);
  m_poScoreBoard->Update();
}

void EuchreTable::HideScoreBoard() {
  if (m_poScoreBoard) m_poScoreBoard->Hide();
}

void EuchreTable::RefreshScore() {
  // One of the two is updated, not both: the board while it shows, otherwise the corner panel.
  if (m_poScoreBoard && m_poScoreBoard->IsShown())
    m_poScoreBoard->Update();
  else if (m_poScoreDisplay)
    m_poScoreDisplay->Update();
}

void EuchreTable::ShowStandings() {
  // Centred only when made. HideStandings keeps the dialog for the next opening, while
  // DisposeStandings makes the next one start afresh.
  if (!m_poStandings) {
    m_poStandings = new EuchreStandingsDialog;
    m_poStandings->Init();
    m_poStandings->Center(0, 0);
  }
  m_poStandings->Open();
}

void EuchreTable::DisposeStandings() {
  if (m_poStandings) m_poStandings->Dispose();
  m_poStandings = nullptr;
}

void EuchreTable::HideStandings() {
  if (m_poStandings) m_poStandings->Hide();
}

void EuchreTable::OpenReview(bool lastTrickOnly, bool keepTrick) {
  if (m_poReview) m_poReview->Open(lastTrickOnly, keepTrick);
}
