/*
 * Draws the whole table from the game record and turns clicks, drops and dialog choices into
 * moves. Refresh is the centre: it has each seat hide its cards and lay out again what the record
 * holds, then updates the dealer's marker, the scores, the trump sign and the buttons. A person's
 * card is checked against the rules here before it is handed to the game flow, which makes the
 * move. The static layout functions at the end work out places and priorities from a seat, an
 * index and a count alone. The card and seat classes reach the table through the global
 * pitchDisplay, so they do nothing useful without it.
 */
#include "Card/pitch/room/pitchdisplay.h"

#include <cstdio>

#include "Card/cardroomscript.h"
#include "Card/cardshellhooks.h"
#include "Card/cardtabledisplay.h"
#include "Card/pitch/pitchgame.h"
#include "Card/pitch/room/pitchdialogs.h"
#include "Card/pitch/room/pitchreview.h"
#include "Card/pitch/room/pitchroom.h"
#include "Card/pitch/room/pitchscripts.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/plaque.h"
#include "shell/shell.h"
#include "shell/util.h"

// Set by the constructor and cleared by the destructor of the same display; code that may run
// outside that time tests it for null.
PitchDisplay* pitchDisplay = nullptr;

namespace {

constexpr int HAND_PRIORITY = 10;
constexpr int TRICK_PRIORITY = PITCH_TRICK_PRIORITY;
constexpr int CHARACTER_PRIORITY = 200;
constexpr int STEP_FACE_UP = 20;
constexpr int STEP_FACE_DOWN = 15;
// Two rows of 12 hold the 24 cards that one seat could take in a hand.
constexpr int TAKEN_ROW = 12;

// By seat: 0 at the bottom, 1 at the left, 2 at the top, 3 at the right, so play runs clockwise.
constexpr kivPoint kSeats[PITCH_NUM_PLAYERS] = {{270, 416}, {10, 210}, {220, 5}, {690, 210}};
constexpr kivPoint kTricks[PITCH_NUM_PLAYERS] = {{362, 264}, {279, 217}, {362, 134}, {409, 217}};
constexpr kivPoint kFans[PITCH_NUM_PLAYERS] = {{310, 394}, {50, 182}, {324, 3}, {638, 186}};

// A seat's pile of taken cards: its first card's place, the step to the
// next card of a row and to the next row, whether the cards run from the
// row's end and whether a short row is centred, the face's turn, and
// whether the second row lies beneath the first.
struct TakenLayout {
  kivPoint origin, along, nextRow;
  bool reversed, centred;
  int design;
  bool secondRowBeneath;
};
// West's and East's piles stand upright between their plaques and the
// standings that open over the table while the piles show (West's plaque
// ends at x 118, the standings run from 220 to 580, East's plaque begins at
// 682), East's high enough to end above the person's figure in the corner
// below it (from y 422): each card 15 below the one before, its index in the
// strip it leaves. West's second row lies over the first, just right of the
// first row's indices; East's beneath it, its indices in the strip left of
// the first row. Sideways they would not fit beside the plaques, and a
// second row outward would lie under the seat's figure.
constexpr TakenLayout kTaken[PITCH_NUM_PLAYERS] = {
    {{250, 374}, {20, 0}, {10, 35}, false, true, 0, false},
    {{120, 160}, {0, 15}, {17, 10}, false, true, 0, false},
    {{324, 3}, {20, 0}, {10, 35}, true, false, 2, false},
    {{605, 128}, {0, 15}, {-17, 10}, false, true, 0, true},
};

Shell* TheShell() { return GetShell(); }

using cardshell::IsPlayerHuman;
using cardtable::SeatCharacter;

// A seat's point of one of the tables; seat 0's after an assertion.
kivPoint SeatPoint(const kivPoint (&points)[PITCH_NUM_PLAYERS], int seat) {
  if (!PitchState::IsSeat(seat)) {
    Assert("false", __FILE__, __LINE__);
    return points[0];
  }
  return points[seat];
}

// The cards of the slots in the order the hand-order option shows them.
int Ordered(const CardCode* slots, int count, bool lastFirst, CardCode* out) {
  // Empty slots are skipped, so the result is packed whichever end is read first: A, B and four
  // empty slots give B, A when the last comes first. The caller's array must have room for count
  // cards.
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const CardCode card = slots[lastFirst ? count - 1 - i : i];
    if (card != EMPTY_CARD) out[n++] = card;
  }
  return n;
}

}  // namespace

// ---------------------------------------------------------------------------
// The cards.

bool PitchCardDisplay::CanPlay() {
  // Input is refused while a script runs and unless the flow is waiting for this very seat. The
  // test for an empty trick slot keeps a second click from playing another card in the same trick.
  if (!pitchRoom || !pitchDisplay || pitchRoom->IsScriptBusy()) return false;
  PitchState& state = pitchDisplay->State();
  const int owner = GetOwner();
  return IsPlayerHuman(owner) && pitchDisplay->Game().IsAwaitingCard(owner) && state.GetCurrentPlayer() == owner &&
         state.GetPlayerCardPlayed(owner) == EMPTY_CARD && state.IsBiddingOver() && !state.IsTrickComplete();
}

void PitchCardDisplay::OnClick() {
  if (!pitchDisplay || !CanPlay()) return;
  // The reason is filled in by IsValidPlay, and its value picks the message shown for a refused
  // card.
  int reason = PITCH_PLAY_VALID;
  if (pitchDisplay->State().IsValidPlay(GetOwner(), GetCard(), &reason))
    pitchDisplay->Game().PlayCard(GetOwner(), GetCard());
  else
    pitchDisplay->ShowIllegalPlayMessage(reason);
}

void PitchCardDisplay::OnDrop() {
  // The turn may have changed while the card was being dragged, so the right to play is checked
  // again at the drop.
  if (!pitchDisplay || !CanPlay()) {
    RestoreDragStart();
    return;
  }
  // The whole card must lie inside the play area; one that overlaps its edge goes back without a
  // message.
  const bool inside = GetX() >= PITCH_PLAY_X && GetX() + GetWidth() <= PITCH_PLAY_X + PITCH_PLAY_WIDTH &&
                      GetY() >= PITCH_PLAY_Y && GetY() + GetHeight() <= PITCH_PLAY_Y + PITCH_PLAY_HEIGHT;
  if (inside) {
    int reason = PITCH_PLAY_VALID;
    if (pitchDisplay->State().IsValidPlay(GetOwner(), GetCard(), &reason)) {
      // The one path that does not restore the card's place: from here the game flow decides where
      // it goes.
      pitchDisplay->Game().PlayCard(GetOwner(), GetCard());
      return;
    }
    pitchDisplay->ShowIllegalPlayMessage(reason);
  }
  RestoreDragStart();
}

// ---------------------------------------------------------------------------
// A seat.

PitchPlayerDisplay::~PitchPlayerDisplay() {
  // The seat owns the card displays that Init made with new.
  DeleteAll(m_apHand);
  delete m_poTrick;
  m_poTrick = nullptr;
  DeleteAll(m_apTaken);
}

void PitchPlayerDisplay::Init(int seat) {
  m_nSeat = seat;
  if (Character* character = SeatCharacter(seat)) {
    const kivPoint at = PitchDisplay::GetSeatPosition(seat);
    character->MoveTo(at.x, at.y);
    character->SetPriority(CHARACTER_PRIORITY);
  }
  // Cards start blank and hidden. Update later sets the face, design, place and priority of each
  // one it shows.
  auto prepare = [seat](CardDisplay* card) {
    card->SetDesign(seat);
    card->SetCard(EMPTY_CARD);
    card->Hide();
  };
  for (PitchCardDisplay*& card : m_apHand) prepare(card = new PitchCardDisplay(seat));
  prepare(m_poTrick = new PitchCardDisplay(seat));
  for (PitchTakenCardDisplay*& card : m_apTaken) prepare(card = new PitchTakenCardDisplay(seat));
}

void PitchPlayerDisplay::StopMotions() {
  // This only ends the movement. A Refresh afterwards puts the cards where the record says, as
  // happens when a replay is ended.
  for (PitchCardDisplay* card : m_apHand) card->SetMotion(nullptr);
  m_poTrick->SetMotion(nullptr);
}

std::string PitchPlayerDisplay::PlaqueText(PitchState& state, int seat) {
  const int bid = state.GetBid(seat);
  // No bid yet gives an empty line, unlike a pass, which is 0 and gets its own words.
  if (bid == -1) return std::string();
  // The count tells whether the bidding is still open: with fewer than four bids made, every bid
  // so far is shown.
  int bidders = 0;
  for (int s = 0; s < PITCH_NUM_PLAYERS; ++s)
    if (state.GetBid(s) != -1) ++bidders;
  char text[256] = {};
  // Once the bidding is over only the high bidder's plaque keeps its bid,
  // unless everybody passed.
  // A pass reads as one, not as a bid of nothing.
  if (bidders < PITCH_NUM_PLAYERS || state.AllPassed() || seat == state.FindBidWinner()) {
    if (bid == 0)
      std::snprintf(text, sizeof text, "%s", GetString("SID_PITCH_PASSED"));
    else
      std::snprintf(text, sizeof text, GetString("SID_PITCH_BID_FORMAT"), bid);
  }
  // Copied here because the buffer is used again below.
  std::string line = text;
  // In a smudge hand, once trump is named, each plaque also counts tricks, 8 taken cards being 2.
  // The high bidder's count follows the bid; for the others it is the whole line.
  if (state.GetHighBid() == PITCH_SMUDGE && state.GetTrump() != 0) {
    const char* key = seat == state.FindBidWinner() ? "SID_PITCH_SSTAKEN_FORMAT" : "SID_PITCH_TAKEN_FORMAT";
    std::snprintf(text, sizeof text, GetString(key), state.GetTricksTaken(seat));
    line += text;
  }
  return line;
}

void PitchPlayerDisplay::UpdatePlaque() {
  Character* character = SeatCharacter(m_nSeat);
  if (!character || !pitchDisplay) return;
  character->Show(false, 0);
  const std::string text = PlaqueText(pitchDisplay->State(), m_nSeat);
  if (Plaque* plaque = character->GetPlaque()) {
    // The text is set before the plaque's Update, so that the update works with the new line.
    if (kivText* line = plaque->GetScoreText()) line->SetText(text.c_str());
    plaque->Update(0);
  }
}

void PitchPlayerDisplay::Update() {
  if (!pitchDisplay) return;
  PitchState& state = pitchDisplay->State();
  const PitchRecord& r = state.live;
  const int s = m_nSeat;
  // Everything is hidden first and only what the record holds is shown again, so Update may be
  // called at any time and leaves no card from an earlier position.
  UpdatePlaque();
  for (PitchCardDisplay* card : m_apHand) card->Hide();
  for (PitchTakenCardDisplay* card : m_apTaken) card->Hide();
  m_poTrick->Hide();

  // The trick: the leader's card lowest, each later card above.
  const CardCode played = state.GetPlayerCardPlayed(s);
  // Once the sweep has started the seat's card may still be in the record, but it is no longer
  // drawn in the middle.
  if (!r.m_bSweepStarted && played != EMPTY_CARD) {
    const kivPoint at = PitchDisplay::GetTrickCardPosition(s);
    m_poTrick->SetCard(played);
    m_poTrick->SetFaceDown(false);
    m_poTrick->SetDesign(s);
    m_poTrick->MoveTo(at.x, at.y);
    // The seat's distance from the leader in playing order. With seat 2 leading, seat 1 gets (1 -
    // 2 + 4) % 4 = 3 and lies on top; adding 4 keeps the remainder from going negative.
    m_poTrick->SetPriority(TRICK_PRIORITY + (s - r.m_cLeader + PITCH_NUM_PLAYERS) % PITCH_NUM_PLAYERS);
    m_poTrick->Show();
  }

  const bool lastFirst = GetPitchSortOption(state.GetHooks()) == 0;
  const int handSize = state.GetHandSize(s);
  const bool faceUp = IsPlayerHuman(s) || pitchDisplay->ShowsAllHands();
  // GetHandCardPosition turns the order round again for backs, so this flip cancels that for the
  // other seats. At seat 2, flipped either way, faces run from the left and backs from the right.
  const bool flip = !faceUp || s == 2;
  // Sized for the larger use: the same array takes the hand first and the taken cards later.
  CardCode cards[PITCH_TAKEN_SIZE];
  const int held = Ordered(r.m_aPlayer[s].awHand, PITCH_HAND_SIZE, lastFirst, cards);
  for (int k = 0; k < held && k < handSize; ++k) {
    PitchCardDisplay* card = m_apHand[k];
    card->SetCard(faceUp ? cards[k] : FACE_DOWN_CARD);
    card->SetFaceDown(!faceUp);
    // Backs use the design of the opposite seat, so seat 1 draws its backs with design 3.
    card->SetDesign(faceUp ? s : (s + 2) % PITCH_NUM_PLAYERS);
    const kivPoint at = PitchDisplay::GetHandCardPosition(s, k, handSize, faceUp, flip);
    card->MoveTo(at.x, at.y);
    card->SetPriority(HAND_PRIORITY + PitchDisplay::GetHandCardPriority(s, k, handSize, faceUp));
    card->Show();
  }

  // The taken piles are laid out only when the hand is over, which includes a hand that everybody
  // passed.
  if (!state.IsHandOver()) return;
  CardCode* taken = state.live.m_aPlayer[s].awTaken;
  // This sorts the pile in the live record itself, not a copy, so afterwards awTaken is in sorted
  // order and no longer in the order of taking. Without a trump, as after four passes, nothing is
  // sorted.
  if (state.GetTrump() >= CLUBS && state.GetTrump() <= SPADES) SortCards(taken, PITCH_TAKEN_SIZE, state.GetTrump());
  const int takenSize = state.GetTakenSize(s);
  const int count = Ordered(taken, PITCH_TAKEN_SIZE, lastFirst, cards);
  for (int k = 0; k < count && k < takenSize; ++k) {
    PitchTakenCardDisplay* card = m_apTaken[k];
    card->SetCard(cards[k]);
    card->SetFaceDown(false);
    card->SetDesign(PitchDisplay::GetTakenCardDesign(s));
    // The flip at seat 2 undoes that layout's own reversal, so its cards run from left to right.
    const kivPoint at = PitchDisplay::GetTakenCardPosition(s, k, takenSize, s == 2);
    card->MoveTo(at.x, at.y);
    card->SetPriority(PitchDisplay::GetTakenCardPriority(s, k));
    card->Show();
  }
}

// ---------------------------------------------------------------------------
// The score panel.

void PitchScoreDisplay::Init() {
  kivPlane* main = KIVshell ? KIVshell->pMainPlane : nullptr;
  // Without a main plane no control is made, and Refresh tests each pointer for that reason.
  if (!main) return;
  m_poBackground = main->AddView(nullptr, -1, PITCH_SCORE_PANEL_VIEW, -1, 27, 1, 0, 255, false);
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
    // One line per seat, 16 apart: seat 0 at 33, seat 3 at 81, with the score at the same height
    // as its name.
    m_apNames[seat] = main->AddText(nullptr, -1, "", 35, 88, 15, 9, 33 + 16 * seat, 10,
                                    JUSTIFY_LEFT | JUSTIFY_VCENTER, 12);
    m_apScores[seat] = main->AddText(nullptr, -1, "", 35, 35, 15, 116, 33 + 16 * seat, 10,
                                     JUSTIFY_LEFT | JUSTIFY_VCENTER, 12);
  }
}

void PitchScoreDisplay::Refresh() {
  if (m_poBackground) m_poBackground->Show();
  Shell* shell = TheShell();
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
    if (m_apNames[seat]) {
      const char* name = shell ? shell->GetPlayerName(seat) : nullptr;
      m_apNames[seat]->SetTextFit(name ? name : "");
      m_apNames[seat]->Show();
    }
    if (m_apScores[seat] && pitchDisplay) {
      m_apScores[seat]->SetNumber(pitchDisplay->State().GetScore(seat));
      m_apScores[seat]->Show();
    }
  }
}

// ---------------------------------------------------------------------------
// The table.

PitchDisplay::PitchDisplay(PitchRoom& room, PitchState& state, PitchGame& game)
    : m_rRoom(room), m_rState(state), m_rGame(game) {
  pitchDisplay = this;
}

PitchDisplay::~PitchDisplay() {
  DeleteAll(m_apPlayers);
  delete m_poScore;
  delete m_poBid;
  delete m_poStandings;
  delete m_poReview;
  // Cleared only if it still points here, so that a display made later keeps its own entry.
  if (pitchDisplay == this) pitchDisplay = nullptr;
}

void PitchDisplay::Init() {
  // Opening the table comes first; its answer decides whether every hand is drawn face up.
  m_bShowAllHands = OpenCardTable("SID_PITCH_PITCH");
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
    m_apPlayers[seat] = new PitchPlayerDisplay;
    m_apPlayers[seat]->Init(seat);
  }
  kivPlane* main = KIVshell ? KIVshell->pMainPlane : nullptr;
  if (main) {
    m_poTrumpSign = main->AddView(nullptr, -1, PITCH_TRUMP_SIGN_VIEW, 739, 4, 1, 0, 255, false);
    m_poTrumpLabel = main->AddView(nullptr, -1, PITCH_TRUMP_LABEL_VIEW, 160, 0, 1, 0, 255, false);
    m_poTrumpSign->Hide();
    m_poTrumpLabel->Hide();
  }
  m_poScore = new PitchScoreDisplay;
  m_poScore->Init();
  m_poBid = new PitchBidDialog;
  m_poBid->Init();
  // The dialogs are built once and put away at once, so they exist for the whole game but show
  // only when asked for.
  m_poBid->Close();
  m_poStandings = new PitchStandingsDialog;
  m_poStandings->Init();
  m_poStandings->Close();
  m_poReview = new PitchReviewTricksDialog;
  m_poReview->Init();
  m_poReview->Hide();
  // The buttons below need the main plane. Without one their pointers are not set here, and
  // Refresh skips them.
  if (!main) return;
  const kivPoint review = GetTrickTableReviewButtonPosition();
  const kivPoint endReplay = GetTrickTableEndReplayButtonPosition();
  m_poReviewButton = main->AddButton(nullptr, PITCH_BUTTON_REVIEW, CardRoom::TABLE_BUTTON_VIEW, review.x, review.y, 1,
                                     nullptr, -1, -1, -1, -1, 0);
  m_poEndReplayButton = main->AddButton(nullptr, PITCH_BUTTON_END_REPLAY, CardRoom::TABLE_BUTTON_SMALL_VIEW,
                                        endReplay.x, endReplay.y, 1, nullptr, -1, -1, -1, -1, 0);
  // The same rectangle that OnDrop tests, kept without a frame and hidden.
  m_poPlayArea = main->AddRect(nullptr, 0, PITCH_PLAY_WIDTH, PITCH_PLAY_HEIGHT, PITCH_PLAY_X, PITCH_PLAY_Y, 1000, 0,
                               0, 0, 0, 0, 0);
  m_poPlayArea->NoFrame();
  m_poPlayArea->Hide();
  m_poReviewButton->Hide();
  m_poEndReplayButton->Hide();
}

void PitchDisplay::Refresh() {
  for (PitchPlayerDisplay* player : m_apPlayers)
    if (player) player->Update();
  const int dealer = m_rState.GetDealer();
  // The room's turn marker is used here to mark the dealer, not the player whose turn it is.
  if (PitchState::IsSeat(dealer)) m_rRoom.ShowTurnMarker(dealer);
  else m_rRoom.HideTurnMarker();
  if (m_poScore) m_poScore->Refresh();
  const int trump = m_rState.GetTrump();
  if (m_poTrumpSign && m_poTrumpLabel) {
    if (trump >= CLUBS && trump <= SPADES) {
      // The four signs have consecutive view numbers in suit order: suit 1 uses the first view and
      // suit 4 the one three above it.
      m_poTrumpSign->SetView(PITCH_TRUMP_SIGN_VIEW + trump - 1);
      m_poTrumpSign->Show();
      m_poTrumpLabel->Show();
    } else {
      m_poTrumpSign->Hide();
      m_poTrumpLabel->Hide();
    }
  }
  // The trick number passes 1 only after a full trick, so from then on there is something to
  // review. The button and the menu item follow the same test.
  const bool reviewable = m_rState.GetTrickNumber() > 1;
  if (m_poReviewButton) {
    if (reviewable) m_poReviewButton->Show();
    else m_poReviewButton->Hide();
  }
  m_rRoom.EnableMenuItem(PITCH_COMMAND_REVIEW, reviewable);
  if (m_poEndReplayButton) {
    if (m_rRoom.IsShowingStandings()) m_poEndReplayButton->Show();
    else m_poEndReplayButton->Hide();
  }
}

void PitchDisplay::RefreshPlaques() {
  for (PitchPlayerDisplay* player : m_apPlayers)
    if (player) player->UpdatePlaque();
}

void PitchDisplay::ShowStandings() {
  if (m_poStandings) m_poStandings->Open();
}

void PitchDisplay::AskBid() {
  if (m_poBid) m_poBid->Open();
}

void PitchDisplay::CloseBidDialog() {
  if (m_poBid) m_poBid->Close();
}

void PitchDisplay::ShowIllegalPlayMessage(int reason) {
  const char* key = GetPitchReasonKey(reason);
  // A valid play or an unknown reason has no key, and then no box appears.
  if (!key) return;
  ShowMessageBox(GetString(key), GetString("SID_GENERIC_INVALIDPLAY"), 0);
}

void PitchDisplay::StopAnimations() {
  StopCardTable(&m_rRoom, false);
  for (PitchPlayerDisplay* player : m_apPlayers)
    if (player) player->StopMotions();
}

void PitchDisplay::OnChoice(int id) {
  // Read before the switch, because placing the bid can move the turn on to another seat.
  const int current = m_rState.GetCurrentPlayer();
  switch (id) {
    case PITCH_BUTTON_SMUDGE:
    case PITCH_BUTTON_PASS:
    case 1:
    case 2:
    case 3:
    case 4:
      m_rGame.Hooks().PlaySound(PITCH_SOUND_BUTTON);
      // The button ids double as bids: 1 to 4 are themselves and a pass is 0. Only the smudge
      // needs changing, to 5.
      m_rGame.PlaceBid(current, id == PITCH_BUTTON_SMUDGE ? PITCH_SMUDGE : id);
      CloseBidDialog();
      break;
    case PITCH_BUTTON_REVIEW:
      if (m_rState.GetTrickNumber() < 2) Assert("pitchState->GetTrickNumber() >= 2", __FILE__, __LINE__);
      if (m_poReview) m_poReview->Open(true, false);
      break;
    case PITCH_BUTTON_END_REPLAY:
      // An answer of 2 lets the replay go on; the break still leads to the Refresh at the end.
      if (ShowMessageBox(GetString("SID_CARD_CONFIRMENDREPLAY"), GetString("SID_CARD_REPLAYHAND"), 1) == 2) break;
      // Movements are stopped before the record is exchanged, so that none begun in the replay
      // runs on over the restored game. EndReplay then replaces the live record, and the table and
      // the standings are drawn from it afterwards.
      StopAnimations();
      CloseBidDialog();
      m_rGame.Hooks().SetReplaying(false);
      m_rState.EndReplay();
      Refresh();
      if (m_poStandings) m_poStandings->Open();
      if (m_poReview) m_poReview->Open(false, true);
      break;
    default: break;
  }
  Refresh();
}

// --- The layout ----------------------------------------------------------------------

// The person at the bottom stands beside the hand, clear of the cards.
kivPoint PitchDisplay::GetSeatPosition(int seat) {
  Shell* shell = GetShell();
  // A person at seat 0 stands at the shared place for trick games; a computer player there uses
  // the table of seats.
  if (seat == 0 && shell && shell->IsPlayerHuman(0)) return GetTrickTablePersonSeatPosition();
  return SeatPoint(kSeats, seat);
}

kivPoint PitchDisplay::GetTrickCardPosition(int seat) { return SeatPoint(kTricks, seat); }

kivPoint PitchDisplay::GetHandCardPosition(int seat, int n, int handSize, bool faceUp, bool flip) {
  const int step = faceUp ? STEP_FACE_UP : STEP_FACE_DOWN;
  kivPoint origin = SeatPoint(kFans, seat);
  const bool horizontal = seat == 0 || seat == 2;
  // The seat, the flip and the face each turn the order round once, and two turns cancel out. Seat
  // 3 with a card back as Update draws it is turned by all three and so ends reversed.
  bool reversed = seat == 2 || seat == 3;
  const bool centred = seat != 2;
  if (flip) reversed = !reversed;
  if (!faceUp) reversed = !reversed;
  // The assertions only report; the place is still worked out from the numbers given.
  if (handSize > PITCH_HAND_SIZE) Assert("handSize <= PITCH_HAND_SIZE", __FILE__, __LINE__);
  if (n >= handSize) Assert("n < handSize", __FILE__, __LINE__);
  int along = 0;
  if (centred) {
    // Backs lie closer: their fan starts further along to stay centred.
    if (!faceUp) along += (STEP_FACE_UP - STEP_FACE_DOWN) * PITCH_HAND_SIZE / 2;
    // Half the space of the missing cards goes before the first one. Four faces at seat 0 start (6
    // - 4) * 20 / 2 = 20 further along, at x 330, and the last lies at 390, so the fan keeps its
    // middle at 360.
    along += (PITCH_HAND_SIZE - handSize) * step / 2;
  }
  // Only the place is mirrored. The priority is worked out from the index before this step, in
  // GetHandCardPriority.
  if (reversed) n = handSize - 1 - n;
  along += n * step;
  if (horizontal) origin.x += along;
  else origin.y += along;
  return origin;
}

// Faces rise with the index and backs fall, so among six backs the first card has priority 5 and
// the last 0.
int PitchDisplay::GetHandCardPriority(int, int n, int handSize, bool faceUp) { return faceUp ? n : handSize - 1 - n; }

int PitchDisplay::GetTakenCardDesign(int seat) { return kTaken[PitchState::IsSeat(seat) ? seat : 0].design; }

// Each card over the one before it in its row; at East the whole first row
// over the second.
int PitchDisplay::GetTakenCardPriority(int seat, int n) {
  if (!kTaken[PitchState::IsSeat(seat) ? seat : 0].secondRowBeneath) return HAND_PRIORITY + n;
  // At East cards 0 to 11 get 12 to 23 and cards 12 to 23 get 0 to 11, before the base of 10 is
  // added: card 0 has 22 and card 12 has 10.
  return HAND_PRIORITY + (n < TAKEN_ROW ? TAKEN_ROW + n : n - TAKEN_ROW);
}

kivPoint PitchDisplay::GetTakenCardPosition(int seat, int n, int takenSize, bool flip) {
  const TakenLayout& layout = kTaken[PitchState::IsSeat(seat) ? seat : 0];
  if (!PitchState::IsSeat(seat)) Assert("false", __FILE__, __LINE__);
  // The caller's flip turns the layout's own direction round, so a flip on a reversed layout gives
  // the plain order.
  const bool reversed = layout.reversed != flip;
  if (takenSize > PITCH_TAKEN_SIZE) Assert("takenSize <= fullTakenSize", __FILE__, __LINE__);
  if (n >= takenSize) Assert("n < takenSize", __FILE__, __LINE__);
  kivPoint at = layout.origin;
  // A single short row is moved by half the space it leaves: 8 cards at West start (12 - 8) * 15 /
  // 2 = 30 lower, at y 190. With a full row or more nothing is moved.
  if (layout.centred && takenSize < TAKEN_ROW) {
    at.x += (TAKEN_ROW - takenSize) * layout.along.x / 2;
    at.y += (TAKEN_ROW - takenSize) * layout.along.y / 2;
  }
  int m = n;
  // With two rows each one is mirrored over its full 12 places, so card 12 gives m = 11 and starts
  // the second row from the far end. A single row is mirrored over the cards it has.
  if (reversed) m = takenSize > TAKEN_ROW ? 2 * TAKEN_ROW - 1 - n : takenSize - 1 - n;
  // The column comes from m but the row from n, so mirroring never moves a card to the other row.
  // Card 13 at East is column 1 of row 1: x 605 - 17 = 588 and y 128 + 15 + 10 = 153.
  at.x += (m % TAKEN_ROW) * layout.along.x + (n / TAKEN_ROW) * layout.nextRow.x;
  at.y += (m % TAKEN_ROW) * layout.along.y + (n / TAKEN_ROW) * layout.nextRow.y;
  return at;
}
