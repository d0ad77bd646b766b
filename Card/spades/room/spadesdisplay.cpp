/*
 * Draws the Spades table from the room's live state and turns clicks, dropped cards and button
 * presses into plays and bids. SpadesDisplay owns the seats, score panel, bid controls and
 * dialogs; its Refresh passes down to the seats and the score, which read the state anew rather
 * than keep copies of it. Input runs the other way: a card checks the turn and the rules before it
 * asks the game to play it, and OnButton checks that the seat is the next bidder before it sets a
 * bid. During the lesson both paths also depend on the display's wait step, which is cleared
 * before the lesson moves on. Init must come before the rest.
 */
#include "Card/spades/room/spadesdisplay.h"

#include <string>

#include "Card/cardroom.h"
#include "Card/cardroomscript.h"
#include "Card/cardtext.h"
#include "Card/spades/room/spadesroom.h"
#include "Card/spades/room/spadesreview.h"
#include "Card/spades/room/spadesshellhooks.h"
#include "Card/spades/room/spadesstandings.h"
#include "Card/spades/spadesai.h"
#include "Card/spades/spadesgame.h"
#include "Card/spades/spadesstate.h"
#include "Card/spades/spadestutorial.h"
#include "host/host.h"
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

namespace {

constexpr int LABEL_FONT = 31, LABEL_PRESSED_FONT = 69, LABEL_DISABLED_FONT = 66;
constexpr int TITLE_FONT = 73;
constexpr int SCORE_FONT = 35;

// These look the objects up through spadesRoom at each call instead of keeping pointers, so they
// give null when there is no room. Callers test the result before they use it.
SpadesState* State() { return spadesRoom ? spadesRoom->GetState() : nullptr; }
SpadesGame* Game() { return spadesRoom ? spadesRoom->GetGame() : nullptr; }
SpadesDisplay* Display() { return spadesRoom ? spadesRoom->GetDisplay() : nullptr; }
kivPlane* MainPlane() { return KIVshell ? KIVshell->pMainPlane : nullptr; }

bool IsTutorial() { return spadesRoom && spadesRoom->IsTutorialActive(); }

using cardtable::ShowOrHide;

// Sounds go out through the room's hooks; without a room or hooks the call does nothing.
void PlaySound(int sound) {
  if (spadesRoom && spadesRoom->GetHooks()) spadesRoom->GetHooks()->PlaySound(sound);
}

}  // namespace

// ---------------------------------------------------------------------------
// The layout.

kivPoint SpadesDisplay::GetCharacterPosition(int position) { return GetTrickTableSeatPosition(position); }

// The seat says who the player is, the position where on the table that player is drawn. Only a
// human at the bottom, position 0, gets the place beside the hand; a human at another position
// stands where any opponent would. The seat is range-checked before the shell is asked about it.
kivPoint SpadesDisplay::GetFigurePosition(int seat, int position) {
  Shell* shell = GetShell();
  const bool person = position == 0 && shell && seat >= 0 && seat < SPADES_NUM_PLAYERS && shell->IsPlayerHuman(seat);
  return person ? GetTrickTablePersonSeatPosition() : GetCharacterPosition(position);
}

kivPoint SpadesDisplay::GetPlayedCardPosition(int position) { return GetTrickTableCardPosition(position); }

kivPoint SpadesDisplay::GetHandCardPosition(int position, int n, int handSize, bool faceUp, bool reverse) {
  // Both checks only report: nothing is clamped, and the values go on to the table layout as
  // given.
  if (handSize > SPADES_HAND_SIZE) Assert("handSize <= SPADES_HAND_SIZE", __FILE__, __LINE__);
  if (n >= handSize) Assert("n < handSize", __FILE__, __LINE__);
  // A position outside the table is taken as the top.
  if (position < 0 || position > 3) position = 2;
  return GetTrickTableHandCardPosition(position, n, handSize, SPADES_HAND_SIZE, faceUp, reverse);
}

int SpadesDisplay::GetHandCardOrder(int, int n, int handSize, bool faceUp, bool) {
  // Face-up cards stack in hand order and face-down ones the other way round: in a hand of 13,
  // card 0 gets order 12 and card 12 gets order 0. Position and reverse play no part.
  return faceUp ? n : handSize - 1 - n;
}

// ---------------------------------------------------------------------------
// A card on the table.

bool SpadesCardDisplay::CanPlay() {
  // Asks whether the owner may play at all now, not whether this card is legal; IsLegalPlay
  // decides that afterwards. The owner must be a human whose turn it is, with no card in the trick
  // yet, bidding finished and the trick still open. A busy script blocks play, so a card can't be
  // started in the middle of a scripted step.
  SpadesState* state = State();
  if (!state || !spadesRoom || spadesRoom->IsScriptBusy()) return false;
  const int owner = GetOwner();
  if (!state->IsHuman(owner) || state->live.currentPlayer != owner) return false;
  if (state->GetPlayerCardPlayed(owner) != EMPTY_CARD) return false;
  if (!state->IsBiddingDone() || state->IsTrickComplete()) return false;
  // In the lesson only while it waits for a card of the person.
  return !IsTutorial() || (Display() && Display()->GetTutorialWaitStep() != 0);
}

bool SpadesCardDisplay::IsInsideDropArea(int x, int y, int width, int height) {
  return IsInsideTrickTableDropArea(x, y, width, height);
}

// Checks the card against the rules but not the turn; OnDrop asks CanPlay before it comes here.
void SpadesCardDisplay::OnClick() {
  SpadesState* state = State();
  SpadesGame* game = Game();
  if (!state || !game) return;
  int reason = SPADES_LEGAL;
  if (!state->IsLegalPlay(GetOwner(), GetCard(), &reason)) {
    if (SpadesDisplay* display = Display()) display->ShowInvalidPlay(reason);
    return;
  }
  Play();
}

// The lesson takes only the card it asks for, and moves on past the row
// that waited for it.
void SpadesCardDisplay::Play() {
  SpadesGame* game = Game();
  if (!game) return;
  if (IsTutorial()) {
    SpadesDisplay* display = Display();
    if (!display || !display->IsTutorialPlayAllowed(GetOwner(), GetCard())) {
      if (display) display->ShowInvalidPlay(SPADES_INVALID_TUTORIAL);
      return;
    }
    // With the wait step at 0, CanPlay refuses further cards in the lesson until it waits again.
    // GetTutorialStep is called for its effect of moving the lesson on, so its result is dropped.
    display->SetTutorialWaitStep(0, 0);
    spadesRoom->GetTutorialStep();
  }
  game->StartPlayCard(GetOwner(), GetCard());
}

void SpadesCardDisplay::OnDrop() {
  SpadesState* state = State();
  SpadesGame* game = Game();
  if (!state || !game) return;
  // Pressed and released in place: a click.
  if (GetX() == GetDragStartX() && GetY() == GetDragStartY()) {
    // The card has not moved, so only its stacking priority has to be put back before the click is
    // handled.
    SetPriority(GetDragStartPriority());
    if (CanPlay()) OnClick();
    return;
  }
  const bool inside = IsInsideDropArea(GetX(), GetY(), GetWidth(), GetHeight());
  // The reason stays SPADES_LEGAL unless IsLegalPlay is reached and refuses. The || stops at the
  // first failure, so a card dropped outside the area or out of turn goes back without a message,
  // while one that breaks a rule goes back with its reason shown.
  int reason = SPADES_LEGAL;
  if (!inside || !CanPlay() || !state->IsLegalPlay(GetOwner(), GetCard(), &reason)) {
    RestoreDragStart();
    // Only a refused card wholly inside the area says why.
    if (inside && reason != SPADES_LEGAL)
      if (SpadesDisplay* display = Display()) display->ShowInvalidPlay(reason);
    return;
  }
  // The card is legal but not the one the lesson asks for. Play will refuse it with a message but
  // does not move it, so it must return to its place here first.
  if (IsTutorial() && Display() && !Display()->IsTutorialPlayAllowed(GetOwner(), GetCard())) RestoreDragStart();
  Play();
}

// ---------------------------------------------------------------------------
// A seat.

// The person at the bottom stands beside the hand, clear of the cards; the
// opponents stand over theirs.
void SpadesPlayerDisplay::PlaceCharacter() {
  Character* character = cardtable::SeatCharacter(m_nSeat);
  Shell* shell = GetShell();
  if (!character || !shell) return;
  const kivPoint at = SpadesDisplay::GetFigurePosition(m_nSeat, m_nSeat);
  character->SetPriority(100);
  // Refresh comes through here each time, so a figure that already stands in its place is not
  // moved again.
  if (character->GetX() != at.x || character->GetY() != at.y) character->MoveTo(at.x, at.y);
}

void SpadesPlayerDisplay::Init(int seat) {
  // The seat must be set first, because PlaceCharacter reads it.
  m_nSeat = seat;
  PlaceCharacter();
  m_oCards.Make(seat);
}

void SpadesPlayerDisplay::RefreshPlaque() {
  SpadesState* state = State();
  Character* character = cardtable::SeatCharacter(m_nSeat);
  if (!state || !character) return;
  character->Show(false, 0);
  Plaque* plaque = character->GetPlaque();
  kivText* line = plaque ? plaque->GetScoreText() : nullptr;
  if (!line) return;
  const SpadesSeat& seat = state->live.seats[m_nSeat];
  // A negative bid means that the seat has not bid yet. The line is emptied so that the bid of the
  // hand before does not stay on the plaque.
  if (seat.bid < 0) {
    line->SetText("");
    return;
  }
  // A bid of 0 reads as the bid panel names it, Nil; a double nil is a nil
  // with the blind flag, the same word with the doubled one after it.
  const std::string bid = seat.bid == 0 ? GetString("SID_SPADES_BIDNIL") : std::to_string(seat.bid);
  // The fields are the bid, the doubled word or nothing, and the tricks taken: a bid of 4 with 2
  // tricks passes "4", "" and "2". The temporary string from to_string lives until the end of this
  // statement, so its c_str() must not be kept in a variable.
  const std::string text =
      FillTextFields(GetString("SID_SPADES_BIDTAKEN_FORMAT"),
                     {bid.c_str(), seat.blind ? GetString("SID_SPADES_DOUBLED") : "",
                      std::to_string(state->GetTricksTaken(m_nSeat)).c_str()});
  line->SetText(text.c_str());
}

void SpadesPlayerDisplay::Refresh() {
  SpadesState* state = State();
  SpadesDisplay* display = Display();
  if (!state || !display) return;
  const SpadesStateData& r = state->live;
  const SpadesSeat& seat = r.seats[m_nSeat];
  const int position = state->GetPosition(m_nSeat);
  PlaceCharacter();
  RefreshPlaque();
  // All the seat's cards are hidden first and the current ones shown again below; otherwise a card
  // that has left the hand would stay on the table.
  m_oCards.Hide();

  // The played card stays in view after the trick is complete, until the trick is marked as swept.
  if (!r.trickSwept && seat.cardPlayed != EMPTY_CARD)
    m_oCards.ShowTrickCard(m_nSeat, seat.cardPlayed, r.leader, SpadesDisplay::GetPlayedCardPosition(position));

  // The count also serves as the end of the loops below, so the hand must be packed to the front:
  // five cards left have to lie in slots 0-4. A gap among them is reported by the assertion.
  const int handSize = CountCardsOfSuit(seat.hand, SPADES_HAND_SIZE, ANY_SUIT);
  bool faceUp = true;
  // The lesson's example tricks show every hand (but not while it deals).
  const bool lessonShowsAll = display->IsTutorialTricksLesson() && !display->IsTutorialDealing();
  // The cases go by rank: the lesson's example tricks override everything, then come the rules for
  // a person, then those for the other seats.
  if (lessonShowsAll) {
    faceUp = true;
  } else if (state->IsHuman(m_nSeat)) {
    // The person sees the hand once asked to bid and shown it (not while
    // weighing a double nil), and after bidding.
    if (seat.bid == -1 && (r.currentPlayer != m_nSeat || seat.blind)) faceUp = false;
  } else if (seat.bid == -1 || (!display->GetShowAllHands() && r.trickNumber < SPADES_HAND_OVER)) {
    // A seat that is not human stays face down until it has bid, even when all hands are to be
    // shown. After its bid, that setting or the end of the hand turns it up.
    faceUp = false;
  }
  m_bFaceUp = faceUp;
  // Without a room or hooks there is no setting to read, and the hand falls back to descending
  // order.
  const bool descending = !(spadesRoom && spadesRoom->GetHooks() &&
                            SpadesSettings::GetSortAscending(*spadesRoom->GetHooks()));
  // Face-down hands and the top seat's hand, position 2, are laid out in reverse.
  const bool reverse = !faceUp || position == 2;
  // Sorting works on a copy, so drawing never changes the card order in the game state.
  CardCode sorted[SPADES_HAND_SIZE];
  for (int i = 0; i < handSize; ++i) {
    sorted[i] = seat.hand[i];
    if (sorted[i] == EMPTY_CARD) Assert("sortedCards[i] != EMPTY_CARD", __FILE__, __LINE__);
  }
  SortCards(sorted, handSize, 4);
  // The sorted copy is read from its end for descending order: with five cards, place 0 shows
  // sorted[4] and place 4 shows sorted[0].
  for (int i = 0; i < handSize; ++i)
    m_oCards.ShowHandCard(i, m_nSeat, descending ? sorted[handSize - 1 - i] : sorted[i], faceUp,
                          SpadesDisplay::GetHandCardPosition(position, i, handSize, faceUp, reverse),
                          SpadesDisplay::GetHandCardOrder(position, i, handSize, faceUp, reverse));
}

// ---------------------------------------------------------------------------
// The score panel.

void SpadesScoreDisplay::Init() {
  kivPlane* main = MainPlane();
  if (!main) return;
  m_poPanel = main->AddView(nullptr, -1, SPADES_SCORE_PANEL_VIEW, -1, 27, 1, 0, 255, false);
  for (int team = 0; team < 2; ++team) {
    // The first team's lines start at y 32, the second's at 72.
    const int y = 32 + 40 * team;
    // Two lines each: a partnership's names, a score over its bags.
    m_apNames[team] = main->AddText(nullptr, -1, "", SCORE_FONT, 90, 28, 7, y, 10, JUSTIFY_LEFT | JUSTIFY_TOP, 12);
    m_apScores[team] = main->AddText(nullptr, -1, "", SCORE_FONT, 40, 28, 99, y, 10, JUSTIFY_LEFT | JUSTIFY_TOP, 12);
  }
}

void SpadesScoreDisplay::Refresh() {
  SpadesState* state = State();
  Shell* shell = GetShell();
  if (!state || !shell) return;
  for (int team = 0; team < 2; ++team) {
    // Init leaves without making the texts when there is no main plane, so a missing one is
    // skipped here.
    if (!m_apNames[team] || !m_apScores[team]) continue;
    // Partners sit two seats apart: team 0 is seats 0 and 2, team 1 is seats 1 and 3.
    const int first = team == 0 ? 0 : 1;
    shell->FormatPartnerNames(shell->GetPlayerName(first), shell->GetPlayerName(first + 2), m_apNames[team]);
    // Filled by the GetScore call below. Only a count of exactly 1 takes the singular word, so 0
    // bags reads as plural.
    int bags = 0;
    const int score = state->GetScore(team == 0 ? 0 : 3, &bags);
    const std::string text =
        FillTextFields(GetString("SID_SPADES_SCOREBAGS_FORMAT"),
                       {std::to_string(score).c_str(), std::to_string(bags).c_str(),
                        GetString(bags == 1 ? "SID_SPADES_BAG_SINGLE" : "SID_SPADES_BAG_PLURAL")});
    m_apScores[team]->SetText(text.c_str());
  }
}

// ---------------------------------------------------------------------------
// The bid controls.

void SpadesBidDisplay::Init() {
  kivPlane* main = MainPlane();
  if (!main) return;
  m_poPanel = main->AddView(nullptr, -1, SPADES_BID_PANEL_VIEW, 0, 0, 1, 0, 255, false);
  m_poPanel->CenterInPlane(0, 0);
  m_poPanel->MoveTo(m_poPanel->GetX() + 10, m_poPanel->GetY() - 40);
  // Read only after the panel has been centred and shifted, since every control below is placed
  // relative to this corner.
  const int px = m_poPanel->GetX(), py = m_poPanel->GetY();
  for (int i = 0; i < 13; ++i) {
    const std::string label = std::to_string(i + 1);
    // The button's id is the bid itself, 1 to 13, and OnButton relies on that. The buttons stand
    // 25 pixels apart, from px + 6 for bid 1 to px + 306 for bid 13.
    m_apNumbers[i] = main->AddButton(nullptr, i + 1, SPADES_NUMBER_BUTTON_VIEW, px + 25 * i + 6, py + 34, 10,
                                     label.c_str(), LABEL_FONT, LABEL_PRESSED_FONT, LABEL_DISABLED_FONT, -1, 0);
    m_apNumbers[i]->SetLabelMargin(-1, 0);
  }
  m_poShowHand = main->AddButton(nullptr, SPADES_BUTTON_SHOW_HAND, SPADES_BID_BUTTON_VIEW, px + 36, py + 84, 10,
                                 GetString("SID_SPADES_SHOWHAND"), LABEL_FONT, LABEL_PRESSED_FONT,
                                 LABEL_DISABLED_FONT, -1, 0);
  // Made without a label, because Show chooses between nil and double nil each time the controls
  // appear.
  m_poNil = main->AddButton(nullptr, SPADES_BUTTON_NIL, SPADES_BID_BUTTON_VIEW, px + 185, py + 84, 10, "", LABEL_FONT,
                            LABEL_PRESSED_FONT, LABEL_DISABLED_FONT, -1, 0);
  m_poTitle = main->AddText(nullptr, -1, GetString("SID_SPADES_BID"), TITLE_FONT, 40, 20, px + 280, py + 6, 2,
                            JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
}

// Sets the controls up for the current player, so the turn must already stand on the bidder.
// Without a valid seat it reports the error and hides everything rather than show controls that
// belong to nobody.
void SpadesBidDisplay::Show() {
  SpadesState* state = State();
  const int seat = state ? state->live.currentPlayer : -1;
  if (seat < 0 || seat >= SPADES_NUM_PLAYERS) {
    Assert("false", __FILE__, __LINE__);
    Hide();
    return;
  }
  // While the seat is blind, only Show Hand and double nil can be used. Once the hand has been
  // shown the flag is 0, and another call here enables the numbers, disables Show Hand and
  // relabels the last button as nil.
  const bool blind = state->IsBlind(seat);
  ShowOrHide(m_poPanel, true);
  ShowOrHide(m_poTitle, true);
  for (kivButton* button : m_apNumbers) {
    if (!button) continue;
    button->Show();
    button->SetEnabled(!blind);
  }
  if (m_poShowHand) {
    m_poShowHand->Show();
    m_poShowHand->SetEnabled(blind);
  }
  if (m_poNil) {
    m_poNil->SetLabelText(GetString(blind ? "SID_SPADES_BIDDOUBLENIL" : "SID_SPADES_BIDNIL"));
    m_poNil->Show();
  }
  m_bShown = true;
}

void SpadesBidDisplay::Hide() {
  ShowOrHide(m_poPanel, false);
  ShowOrHide(m_poTitle, false);
  for (kivButton* button : m_apNumbers) ShowOrHide(button, false);
  ShowOrHide(m_poShowHand, false);
  ShowOrHide(m_poNil, false);
  m_bShown = false;
}

// ---------------------------------------------------------------------------
// The table.

SpadesDisplay::~SpadesDisplay() {
  // The display owns these objects. The pointers must be null until Init sets them, because Init
  // can stop early and delete runs on them all the same. The views that came from the plane are
  // not deleted here.
  DeleteAll(m_apPlayers);
  delete m_poScore;
  delete m_poBid;
  delete m_poStandings;
  delete m_poReplayStandings;
  delete m_poReview;
}

void SpadesDisplay::Init() {
  m_bShowAllHands = OpenCardTable("SID_SPADES_SPADES");
  for (int seat = 0; seat < SPADES_NUM_PLAYERS; ++seat) {
    m_apPlayers[seat] = new SpadesPlayerDisplay;
    m_apPlayers[seat]->Init(seat);
  }
  m_poScore = new SpadesScoreDisplay;
  m_poScore->Init();
  m_poBid = new SpadesBidDisplay;
  m_poBid->Init();
  // The controls start hidden and come up only through ShowBidControls.
  m_poBid->Hide();
  kivPlane* main = MainPlane();
  // Without a main plane the dialogs and the broken-spades view are never made, which is why later
  // methods test these pointers.
  if (!main) return;
  m_poBrokenView = main->AddView(nullptr, -1, SPADES_BROKEN_VIEW, 738, 4, 1, 0, 255, false);
  m_poBrokenView->Hide();
  m_poStandings = new SpadesStandingsDialog;
  m_poStandings->Init();
  m_poStandings->HideStandings();
  // A second dialog of the same kind serves the replay, so the live game's standings are left as
  // they are; ShowStandings picks between the two.
  m_poReplayStandings = new SpadesStandingsDialog;
  m_poReplayStandings->Init();
  m_poReplayStandings->HideStandings();
  m_poReview = new SpadesReviewTricksDialog;
  m_poReview->Init();
  m_poReview->Hide();
  m_oControls.Init(main, SPADES_BUTTON_REVIEW, SPADES_BUTTON_END_REPLAY);
}

void SpadesDisplay::Refresh() {
  SpadesState* state = State();
  if (!state) return;
  const SpadesStateData& r = state->live;
  for (SpadesPlayerDisplay* player : m_apPlayers)
    if (player) player->Refresh();
  // The last argument allows the review button: it needs a trick number of at least 2 and no
  // lesson. OnButton asserts the same limit when the button is pressed.
  m_oControls.Refresh(spadesRoom, r.dealer, r.trickNumber >= 2 && !IsTutorial());
  if (m_poScore) m_poScore->Refresh();
  if (m_poBrokenView) {
    // The marker has a meaning only while tricks are played, so it is hidden before the first
    // trick and once the hand is over. In between, cel 1 shows that spades are broken and cel 0
    // that they are not.
    if (r.trickNumber == 0 || r.trickNumber >= SPADES_HAND_OVER) {
      m_poBrokenView->Hide();
    } else {
      m_poBrokenView->SetCel(state->AreSpadesBroken(true) ? 1 : 0);
      m_poBrokenView->Show();
    }
  }
}

// Updates only the bid and trick lines, without hiding and laying out the cards again as Refresh
// does.
void SpadesDisplay::RefreshPlaques() {
  for (SpadesPlayerDisplay* player : m_apPlayers)
    if (player) player->RefreshPlaque();
}

void SpadesDisplay::ShowBidControls() {
  if (m_poBid) m_poBid->Show();
  // Whether a person's hand lies face up depends on the turn and the blind flag, so the table is
  // drawn again along with the controls.
  Refresh();
}

void SpadesDisplay::HideBidControls() {
  if (m_poBid) m_poBid->Hide();
}

void SpadesDisplay::ShowStandings() {
  SpadesStandingsDialog* dialog =
      spadesRoom && spadesRoom->IsShowingStandings() ? m_poReplayStandings : m_poStandings;
  // If there is no dialog to show, the turn is cued at once instead.
  if (dialog)
    dialog->ShowStandings();
  else if (spadesRoom)
    spadesRoom->CueTurn(0);
}

void SpadesDisplay::HideStandings() {
  // Both dialogs are closed, whichever was open, so the caller need not know whether a replay was
  // running.
  if (m_poReplayStandings) m_poReplayStandings->HideStandings();
  if (m_poStandings) m_poStandings->HideStandings();
}

// The lesson's bid controls: Show Hand while the lesson waits for it, then
// only the bid it asks for; anything else says what it waits for.
void SpadesDisplay::OnTutorialButton(int id) {
  SpadesState* state = State();
  // A wait step of 0 means that the lesson is not asking for anything, so the press is ignored
  // without a message.
  if (!state || !spadesRoom || m_nTutorialWaitStep == 0) return;
  const int seat = state->live.currentPlayer;
  if (seat < 0 || state->GetNextBidder() != seat) return;
  if (id == SPADES_BUTTON_SHOW_HAND) {
    if (m_nTutorialWaitStep != SPADES_TUTORIAL_STEP_SHOW_HAND) return;
    PlaySound(SPADES_SOUND_BID_BUTTON);
    state->live.seats[seat].blind = 0;
  } else {
    if (id != SPADES_BUTTON_NIL && (id < 1 || id > 13)) return;
    const int bid = id == SPADES_BUTTON_NIL && state->IsBlind(seat) ? SPADES_BID_DOUBLE_NIL : id;
    // A refused bid returns with the wait step unchanged, so the lesson goes on waiting and the
    // person can try again.
    if (!IsTutorialPlayAllowed(seat, bid)) {
      ShowInvalidPlay(SPADES_INVALID_TUTORIAL);
      return;
    }
    PlaySound(SPADES_SOUND_BID_BUTTON);
    state->live.seats[seat].bid = static_cast<int8_t>(bid);
    state->live.seats[seat].blind = 0;
    HideBidControls();
  }
  // Reached only when the press was accepted. The wait is cleared before the lesson moves to its
  // next row, so that a new wait set from there is not wiped out.
  m_nTutorialWaitStep = 0;
  spadesRoom->GetTutorialStep();
  spadesRoom->ContinueTutorial(true);
}

void SpadesDisplay::ShowHandAfterReplay() {
  // The table is drawn first, from the state that EndReplay has left; then the live game's
  // standings open, and the review after them.
  Refresh();
  if (m_poStandings) m_poStandings->ShowStandings();
  if (m_poReview) m_poReview->Open(false, true);
}

// Stops the table's own activity and then the motions of each seat's cards.
void SpadesDisplay::StopActivity() {
  StopCardTable(spadesRoom, false);
  for (SpadesPlayerDisplay* player : m_apPlayers)
    if (player) player->StopMotions();
}

void SpadesDisplay::OnButton(int id) {
  SpadesState* state = State();
  SpadesGame* game = Game();
  if (!state || !game || !spadesRoom) return;
  // The lesson handles its presses entirely on its own, so none of the cases below, nor the
  // Refresh at the end, runs for it.
  if (IsTutorial()) {
    OnTutorialButton(id);
    return;
  }
  const int seat = state->live.currentPlayer;
  switch (id) {
    case SPADES_BUTTON_NIL:
      // A press counts only while the current player is also the next to bid; a late one, after
      // the bid has been made, does nothing.
      if (seat < 0 || state->GetNextBidder() != seat) break;
      PlaySound(SPADES_SOUND_BID_BUTTON);
      game->SetBid(seat, state->IsBlind(seat) ? SPADES_BID_DOUBLE_NIL : 0, false);
      HideBidControls();
      game->SayChat(seat, SPADES_EVENT_BID);
      break;
    case SPADES_BUTTON_SHOW_HAND:
      if (seat < 0 || state->GetNextBidder() != seat) break;
      PlaySound(SPADES_SOUND_BID_BUTTON);
      // Clearing the flag gives up the double nil. ShowBidControls then enables the numbers and
      // turns the hand face up.
      state->live.seats[seat].blind = 0;
      ShowBidControls();
      break;
    case SPADES_BUTTON_REVIEW:
      if (state->GetTrickNumber() < 2) Assert("spadesState->GetTrickNumber() >= 2", __FILE__, __LINE__);
      if (m_poReview) m_poReview->Open(true, false);
      break;
    case SPADES_BUTTON_END_REPLAY:
      if (!spadesRoom->IsShowingStandings()) break;
      // Any answer but OK leaves the replay running.
      if (ShowMessageBox(GetString("SID_CARD_CONFIRMENDREPLAY"), GetString("SID_CARD_REPLAYHAND"),
                         host::MBS_OKCANCEL) != host::IDR_OK)
        break;
      // Motions, bid controls and standings of the replay are cleared away before EndReplay
      // changes the state, so that none of them is left over the hand that is shown next.
      StopActivity();
      HideBidControls();
      HideStandings();
      spadesRoom->SetShowingStandings(false);
      state->EndReplay();
      ShowHandAfterReplay();
      break;
    default:
      // The remaining ids are the number buttons, where the id is the bid: button 5 bids 5. Any
      // other id falls out here.
      if (id < 1 || id > 13 || seat < 0 || state->GetNextBidder() != seat) break;
      game->SetBid(seat, id, false);
      HideBidControls();
      game->SayChat(seat, SPADES_EVENT_BID);
      break;
  }
  // Cases leave with break rather than return, so the table is drawn again even after a press that
  // was ignored.
  Refresh();
}
