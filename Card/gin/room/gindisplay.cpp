/*
 * Draws the Gin table from the record in the room's state and turns the person's clicks and drops
 * into moves. A card, pile or button checks whose turn it is, whether a script is running and what
 * the lesson permits, then asks the room's game for the move. In the other direction Refresh lays
 * out hands, piles, score and buttons anew from the record. The parts find the room through the
 * global ginDisplay, so without a display they take no input. Create builds the parts and has to
 * follow the constructor.
 */
#include "Card/gin/room/gindisplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "Card/cardroomscript.h"
#include "Card/cardroom.h"
#include "Card/cardshellhooks.h"
#include "Card/cardtabledisplay.h"
#include "Card/gin/gintutorial.h"
#include "Card/gin/room/gingame.h"
#include "Card/gin/room/ginscripts.h"
#include "Card/gin/room/ginroom.h"
#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/soundmanager.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/plaque.h"
#include "shell/player.h"
#include "shell/shell.h"
#include "shell/util.h"

GinDisplay* ginDisplay = nullptr;

namespace {

constexpr int PILE_PRIORITY = 50;
constexpr int BUTTON_PRIORITY = 50;
constexpr int CHARACTER_PRIORITY = 100;
// The distance from the last card of one showdown group to the first card of the next; inside a
// group the cards lie 20 apart.
constexpr int SHOWDOWN_GAP = 60;
// A drop this near the discard pile (either way) is a discard.
constexpr int PILE_DROP_REACH = 50;
// A card released this near where it was picked up was clicked.
constexpr int CLICK_SLOP = 4;
constexpr int32_t OK_VIEW = 3300228;
constexpr int32_t MARKER_VIEW = 2300604;

// firstCard and step place the hand during play. firstShowdownCard starts the hand laid open at
// the end, which uses a spacing of 20 for both seats.
struct SeatPlaces {
  kivPoint character;
  kivPoint firstCard;
  int step;
  kivPoint firstShowdownCard;
};

// Seat 0 spreads its cards by 30, so the card at index 10 starts at 227 + 300 = 527; seat 1 uses
// 20, which puts the same card at 272 + 200 = 472.
constexpr SeatPlaces kSeats[GIN_NUM_PLAYERS] = {
    {{175, 413}, {227, 389}, 30, {335, 440}},
    {{175, 25}, {272, 10}, 20, {335, 30}},
};

// The person's figure stands left of their hand: clear of the first card,
// with the decor placed around it (at most 60 to its left and 100 to its
// right), so nothing of it covers a card and no card hides the face.
constexpr kivPoint kPersonCharacter = {120, 413};

// A wrong seat is reported and then treated as seat 0, so kSeats is not read outside its bounds.
int CheckedSeat(int seat) {
  if (seat == 0 || seat == 1) return seat;
  Assert("seat >= 0 && seat < 2", "gindisplay", __LINE__);
  return 0;
}

Shell* TheShell() { return GetShell(); }

GinRoom* TheRoom() { return ginDisplay ? &ginDisplay->Room() : nullptr; }

GinState* TheState() {
  GinRoom* room = TheRoom();
  return room ? &room->State() : nullptr;
}

// A missing room counts as busy, which turns input off while there is no table.
bool IsBusy() {
  GinRoom* room = TheRoom();
  return !room || room->IsScriptBusy();
}

bool IsHuman(int seat) {
  GinRoom* room = TheRoom();
  return room && room->IsPlayerHuman(seat);
}

bool IsTutorial() {
  GinRoom* room = TheRoom();
  return room && room->IsTutorialActive();
}

int TutorialStep() { return ginDisplay ? ginDisplay->GetTutorialStep() : 0; }

// The lesson's refusal of a move it did not ask for; the table is drawn
// again after it.
void RefuseInTutorial(const char* key) {
  ShowMessageBox(GetString(key), GetString("SID_GENERIC_TUTORIAL"), host::MBS_OK);
  if (ginDisplay) ginDisplay->Refresh();
}

// The player made the move the lesson waits for: it moves on to its row.
void TutorialMovesOn(bool cue) {
  GinRoom* room = TheRoom();
  if (!room || !room->IsTutorialActive()) return;
  room->GetTutorialStep();
  if (cue) room->ContinueTutorial(true);
}

bool ShowAllHands() {
  Shell* shell = TheShell();
  return shell && shell->GetShowAllHands();
}

void PlaySound(int sound) {
  cardtable::PlaySound(sound);
}

using cardtable::ShowOrHide;

void EnableAndShow(kivButton* button, bool on) {
  if (!button) return;
  if (on) {
    button->Enable();
    button->Show();
  } else {
    button->Disable();
    button->Hide();
  }
}

// The format must hold a single integer conversion. The result is cut after 255 characters.
std::string Format(const char* format, int value) {
  char text[256];
  std::snprintf(text, sizeof text, format ? format : "%d", value);
  return text;
}

std::string FormatText(const char* format, const char* value) {
  char text[256];
  std::snprintf(text, sizeof text, format ? format : "%s", value ? value : "");
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// Places on the table.

kivPoint GinCharacterPosition(int seat) {
  seat = CheckedSeat(seat);
  Shell* shell = GetShell();
  return seat == 0 && shell && shell->IsPlayerHuman(0) ? kPersonCharacter : kSeats[seat].character;
}

kivPoint GinHandCardPosition(int seat, int index, bool handOver) {
  const SeatPlaces& places = kSeats[CheckedSeat(seat)];
  if (handOver) return {places.firstShowdownCard.x + 20 * index, places.firstShowdownCard.y};
  return {places.firstCard.x + places.step * index, places.firstCard.y};
}

// Rising by two leaves an odd number free between neighbours for a card being dragged: cards 0 and
// 1 have 10 and 12, so 11 lies between them.
int GinCardPriority(int seat, int index) {
  CheckedSeat(seat);
  return 10 + 2 * index;
}

// Lists the hand in showdown order, with EMPTY_CARD as a gap after each meld, after the laid-off
// cards and after the other deadwood. Four walks over the grouping each pick one kind. A set of
// sevens, a run of 2 to 4 and a lone king give 7 7 7 _ 2 3 4 _ K _. The result counts the gaps
// too, and entries beyond slots are dropped.
int GinShowdownOrder(GinState& state, int seat, CardCode* out, int slots) {
  const GinStateRecord& r = state.m_oRecord;
  CardCode grouping[GIN_GROUPING_SIZE];
  state.GroupHand(seat, r.seats[seat].hand, nullptr, grouping);
  CardCode knockerGrouping[GIN_GROUPING_SIZE];
  const int knocker = r.knocker;
  // This reads the deadwood stored for the knocker, so the hand must have been scored before. Zero
  // means gin, after which nothing is laid off. Without a knocker the value is -1, which is
  // nobody's opponent, and the test fails.
  const bool laysOff = knocker == GinState::Opponent(seat) && r.seats[knocker].deadwood != 0;
  if (laysOff) state.GroupHand(knocker, r.seats[knocker].hand, nullptr, knockerGrouping);
  int n = 0;
  auto put = [&](CardCode card) {
    if (n < slots) out[n++] = card;
  };
  // Passes: 0 sets, 1 runs, 2 lay-offs, 3 the other deadwood.
  for (int pass = 0; pass < 4; ++pass) {
    bool opened = false;
    for (int g = 0; g < GIN_GROUPING_SIZE && grouping[g] != EMPTY_CARD; g = GinState::NextGroup(grouping, g)) {
      const int size = GinState::GroupSize(grouping, g);
      if (size >= 3) {
        const bool set = GinState::FindSetWith(grouping, grouping[g]) && GetRank(grouping[g]) == GetRank(grouping[g + 1]);
        if ((pass == 0) != set || pass > 1) continue;
        for (int i = 0; i < size; ++i) put(grouping[g + i]);
        put(EMPTY_CARD);
        continue;
      }
      if (pass < 2) continue;
      for (int i = 0; i < size; ++i) {
        const CardCode card = grouping[g + i];
        const bool layOff = laysOff && GinState::CanLayOff(card, grouping, knockerGrouping);
        if ((pass == 2) != layOff) continue;
        put(card);
        opened = true;
      }
    }
    // One gap closes the whole pass, so the laid-off cards stay together as one group; a pass that
    // found no card adds no gap.
    if (opened) put(EMPTY_CARD);
  }
  return n;
}

// Gives the index the moved card will have in the hand, or -1 when x points at no place. xs holds
// the left edges, with the card's old place at from. For edges 227 257 287 317 and from = 1, x =
// 290 is on card 2 and gives 2; x = 230 is on card 0 and gives 1, its old index; x = 270 is over
// its own gap and gives -1.
int GinReorderTarget(const int* xs, int count, int from, int x) {
  int firstOther = from == 0 ? 1 : 0;
  int lastOther = from == count - 1 ? count - 2 : count - 1;
  // With a single card there is no other card to go by.
  if (firstOther >= count || lastOther < 0) return -1;
  if (x >= xs[firstOther] - 30 && x < xs[firstOther]) return 0;
  for (int i = 0; i < count; ++i) {
    if (i == from) continue;
    // No neighbour covers the last card, so its reach is wider: a drop up to 60 right of its left
    // edge still puts the moved card at the end.
    const int reach = i == lastOther ? 60 : 30;
    if (x < xs[i] || x > xs[i] + reach) continue;
    // Right behind card i, counted without the moved card.
    return i < from ? i + 1 : i;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// A hand card.

bool GinCardDisplay::CanPlay() {
  GinState* state = TheState();
  if (!state || !ginDisplay || state->IsHandOver() || IsBusy()) return false;
  const int owner = GetOwner();
  if (!IsHuman(owner) || state->m_oRecord.currentSeat != owner) return false;
  return !IsTutorial() || GinTutorialAllowsCard(TutorialStep());
}

// Discards the card. The hand must be full, meaning a card has been drawn; otherwise the table is
// just drawn again. In the lesson the missing knock is tested before the card, since at the knock
// step no card is the expected one. The armed knock travels with the discard, so this click is
// also what completes a knock.
void GinCardDisplay::OnClick() {
  GinState* state = TheState();
  GinRoom* room = TheRoom();
  if (!state || !room || !CanPlay()) return;
  const int seat = state->m_oRecord.currentSeat;
  if (state->CountHand(seat) != GIN_HAND_SIZE) {
    ginDisplay->Refresh();
    return;
  }
  if (IsTutorial()) {
    const int step = TutorialStep();
    if (GinTutorialNeedsKnock(step) && !state->m_oRecord.knockArmed) {
      RefuseInTutorial("SID_GIN_INVALIDTUTORIALDICARDWITHOUTKNOCK");
      return;
    }
    if (GetCard() != GinTutorialExpectedDiscard(step)) {
      RefuseInTutorial("SID_GIN_INVALIDTUTORIALDISCARD");
      return;
    }
    TutorialMovesOn(false);
  }
  room->Game().Discard(seat, GetCard(), state->m_oRecord.knockArmed);
}

void GinCardDisplay::MouseMove(kivEvent& event) {
  CardDisplay::MouseMove(event);
  if (!IsLeftDown() || IsTutorial() || !ginDisplay) return;
  GinPlayerDisplay* player = ginDisplay->GetPlayer(GetOwner());
  // Shown just above the card it would land behind, so the gap shows.
  int xs[GIN_HAND_SIZE];
  int from = -1, count = 0;
  for (int i = 0; i < GIN_HAND_SIZE; ++i) {
    GinCardDisplay* card = player->GetCard(i);
    if (!card || !card->IsShown()) break;
    if (card == this) from = i;
    // The dragged card counts with the place it was lifted from, because its current x follows the
    // mouse.
    xs[count++] = card == this ? GetDragStartX() : card->GetX();
  }
  if (from < 0) return;
  const int target = GinReorderTarget(xs, count, from, GetX());
  if (target < 0) {
    SetPriority(GetDragPriority());
    return;
  }
  // The other cards keep their old priorities while target is counted without the moved card,
  // hence the correction by 2. From 1 to 2: 14 - 1 + 2 = 15, between cards 2 and 3. From 3 to 1:
  // 12 - 1 = 11, between cards 0 and 1. Target 0 gives 9, below card 0.
  SetPriority(target == 0 ? GinCardPriority(GetOwner(), 0) - 1 : GinCardPriority(GetOwner(), target) - 1 + 2 * (target >= from));
}

void GinCardDisplay::OnDrop() {
  // Both distances must be small, so a slight slip of the mouse during a click does not turn it
  // into a drop.
  if (std::abs(GetX() - GetDragStartX()) <= CLICK_SLOP && std::abs(GetY() - GetDragStartY()) <= CLICK_SLOP) {
    RestoreDragStart();
    OnClick();
    return;
  }
  DropAt(GetX(), GetY());
}

// A drop near the discard pile is a discard and goes through OnClick; a drop on the hand moves the
// card to another place in it; elsewhere the card goes back. RestoreDragStart puts the picture
// back before a move is made, since the layout that follows comes from the record.
void GinCardDisplay::DropAt(int x, int y) {
  GinState* state = TheState();
  if (!state || !ginDisplay || !CanPlay()) {
    RestoreDragStart();
    if (ginDisplay) ginDisplay->Refresh();
    return;
  }
  if (std::abs(x - GIN_PILE_X) <= PILE_DROP_REACH && std::abs(y - GIN_PILES_Y) <= PILE_DROP_REACH) {
    RestoreDragStart();
    OnClick();
    return;
  }
  // The lesson permits no rearranging, and MouseMove gives no preview during it either.
  if (IsTutorial()) {
    RestoreDragStart();
    ginDisplay->Refresh();
    return;
  }
  GinPlayerDisplay* player = ginDisplay->GetPlayer(GetOwner());
  int xs[GIN_HAND_SIZE];
  int from = -1, count = 0;
  bool onHand = false;
  for (int i = 0; i < GIN_HAND_SIZE; ++i) {
    GinCardDisplay* card = player->GetCard(i);
    if (!card || !card->IsShown()) break;
    if (card == this) {
      from = i;
      xs[count++] = GetDragStartX();
      continue;
    }
    xs[count++] = card->GetX();
    // The height has to fit as well: from 30 above to 40 below the top edge of another card in the
    // hand.
    if (y >= card->GetY() - 30 && y <= card->GetY() + 40) onHand = true;
  }
  const int target = onHand && from >= 0 ? GinReorderTarget(xs, count, from, x) : -1;
  RestoreDragStart();
  CardCode* hand = state->m_oRecord.seats[GetOwner()].hand;
  // The hand is rearranged in the record itself, so the new order outlasts the next Refresh.
  // Moving 3 to 1 turns A B C D into A D B C; the cards between shift right over themselves, which
  // needs the backward copy. Moving 0 to 2 gives B C A D.
  if (target >= 0 && target != from && from < state->CountHand(GetOwner())) {
    const CardCode moved = hand[from];
    if (target < from)
      std::copy_backward(hand + target, hand + from, hand + from + 1);
    else
      std::copy(hand + from + 1, hand + target + 1, hand + from);
    hand[target] = moved;
  }
  ginDisplay->Refresh();
}

// ---------------------------------------------------------------------------
// A seat.

GinPlayerDisplay::~GinPlayerDisplay() {
  DeleteAll(m_apCards);
}

// To be called once for a seat: it makes a picture for each place in the hand, which the
// destructor deletes, and a second call would lose the first pictures. They stay hidden until
// PlaceCard fills them.
void GinPlayerDisplay::SetSeat(int seat) {
  m_nSeat = CheckedSeat(seat);
  if (Shell* shell = TheShell()) {
    if (Character* character = shell->GetCharacter(m_nSeat)) {
      character->SetPriority(CHARACTER_PRIORITY);
      const kivPoint at = GinCharacterPosition(m_nSeat);
      character->MoveTo(at.x, at.y);
    }
  }
  for (GinCardDisplay*& card : m_apCards) {
    card = new GinCardDisplay(m_nSeat);
    card->SetCard(EMPTY_CARD);
    card->Hide();
  }
}

GinCardDisplay* GinPlayerDisplay::FindCard(CardCode card) const {
  return FindShownCard(m_apCards, card);
}

void GinPlayerDisplay::StopMotions() {
  StopAllMotions(m_apCards);
}

void GinPlayerDisplay::PlaceCard(int index, CardCode card, int xOffset, bool handOver) {
  GinState* state = TheState();
  // The index must lie below the number of cards the record holds for the seat, so the record has
  // to be up to date before the pictures are placed.
  if (index < 0 || index >= GIN_HAND_SIZE || (state && index >= state->CountHand(m_nSeat))) {
    Assert("index < handCount", "gindisplay", __LINE__);
    return;
  }
  GinCardDisplay* picture = m_apCards[index];
  const bool faceDown = card == FACE_DOWN_CARD;
  picture->SetCard(card);
  picture->SetFaceDown(faceDown);
  picture->SetDesign(faceDown ? 1 : 0);
  // In the showdown xOffset already contains the whole distance from the first card, so the index
  // passed here is 0.
  const kivPoint at = GinHandCardPosition(m_nSeat, handOver ? 0 : index, handOver);
  picture->MoveTo(at.x + xOffset, at.y);
  picture->SetPriority(GinCardPriority(m_nSeat, index));
  picture->Show();
}

void GinPlayerDisplay::Layout() {
  GinState* state = TheState();
  if (!state || m_nSeat < 0) return;
  UpdatePlaque();
  // Hiding the pictures first deals with a hand that has shrunk: those not placed again below stay
  // hidden.
  for (GinCardDisplay* card : m_apCards) card->Hide();
  const GinSeat& seat = state->m_oRecord.seats[m_nSeat];
  const int n = state->CountHand(m_nSeat);
  if (state->IsHandOver() && n >= GIN_DEAL_SIZE) {
    CardCode order[2 * GIN_HAND_SIZE + 4];
    const int count = GinShowdownOrder(*state, m_nSeat, order, static_cast<int>(std::size(order)));
    int index = 0, offset = 0;
    for (int i = 0; i < count && index < n; ++i) {
      if (order[i] == EMPTY_CARD) {
        // The next card moves on by 20 through its index anyway, so 40 is added here. After cards
        // at 0, 20 and 40 the next group starts at 40 + 20 * 3 = 100, which is 60 past the last
        // card.
        offset += SHOWDOWN_GAP - 20;
        continue;
      }
      PlaceCard(index, order[i], offset + 20 * index, true);
      ++index;
    }
    return;
  }
  const bool hidden = m_nSeat == 1 && !ShowAllHands();
  for (int i = 0; i < n; ++i) PlaceCard(i, hidden ? FACE_DOWN_CARD : seat.hand[i], 0);
}

void GinPlayerDisplay::UpdatePlaque() {
  GinState* state = TheState();
  Shell* shell = TheShell();
  Character* character = shell && m_nSeat >= 0 ? shell->GetCharacter(m_nSeat) : nullptr;
  if (!state || !character) return;
  character->SetPriority(CHARACTER_PRIORITY);
  const kivPoint at = GinCharacterPosition(m_nSeat);
  character->MoveTo(at.x, at.y);
  character->Show(false, 0);
  Plaque* plaque = character->GetPlaque();
  kivText* score = plaque ? plaque->GetScoreText() : nullptr;
  if (!score) return;
  const GinSeat& seat = state->m_oRecord.seats[m_nSeat];
  // Once the game is over, gameTotal takes the place of the running gameScore.
  score->SetText(
      Format(GetString("SID_GIN_SCORE_FORMAT"), state->IsGameOver() ? seat.gameTotal : seat.gameScore).c_str());
}

// ---------------------------------------------------------------------------
// The piles.

bool GinPileDisplay::HumanMayDraw() {
  GinState* state = TheState();
  if (!state || state->IsHandOver() || IsBusy()) return false;
  const int seat = state->m_oRecord.currentSeat;
  // A full hand means that the card is already drawn and a discard is due.
  return IsHuman(seat) && state->CountHand(seat) < GIN_HAND_SIZE;
}

bool GinStockDisplay::CanClick() { return HumanMayDraw() && (!IsTutorial() || GinTutorialAllowsStock(TutorialStep())); }

void GinStockDisplay::OnClick() {
  GinState* state = TheState();
  GinRoom* room = TheRoom();
  if (!state || !room || !CanClick()) return;
  // The first two turns are about the up card, so the stock stays closed and the person has to
  // take that card or pass.
  if (state->m_oRecord.turn <= 2) {
    ShowMessageBox(GetString("SID_GIN_MUSTPASS"), GetString("SID_GIN_GIN"), host::MBS_OK);
    return;
  }
  TutorialMovesOn(false);
  room->Game().DrawFromStock(state->m_oRecord.currentSeat);
}

bool GinDiscardsDisplay::CanClick() {
  // HumanMayDraw has to come first: it is false without a state, so the pointer can be used after
  // it.
  return HumanMayDraw() && TheState()->CountDiscards() > 0 &&
         (!IsTutorial() || GinTutorialAllowsDiscards(TutorialStep()));
}

void GinDiscardsDisplay::OnClick() {
  GinState* state = TheState();
  GinRoom* room = TheRoom();
  if (!state || !room || !CanClick()) return;
  TutorialMovesOn(false);
  room->Game().DrawFromDiscards(state->m_oRecord.currentSeat);
}

// ---------------------------------------------------------------------------
// The score panel.

void GinScoreDisplay::Init() {
  kivPlane* main = KIVshell ? KIVshell->pMainPlane : nullptr;
  if (!main) return;
  const int x = 1, y = 27;
  m_poPanel = main->AddView(nullptr, -1, GIN_SCORE_PANEL_VIEW, x, y, 1, 0, 255, false);
  const int width = m_poPanel ? m_poPanel->GetWidth() : 150;
  m_poHeading = main->AddText(nullptr, -1, "", 31, width - 20, 16, x + 10, y + 5, 2, JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  for (int seat = 0; seat < GIN_NUM_PLAYERS; ++seat) {
    m_apNames[seat] = main->AddText(nullptr, -1, "", 31, 100, 14, x + 10, y + 25 + 20 * seat, 2,
                                    JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
    m_apScores[seat] = main->AddText(nullptr, -1, "", 31, 50, 14, x + 90, y + 25 + 20 * seat, 2,
                                     JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
  }
  m_poBox = main->AddView(nullptr, -1, GIN_UPCARD_BOX_VIEW, 5, 82, 3, 0, 255, false);
  m_poUpCard = main->AddText(nullptr, -1, "", 31, 141, 14, 6, 87, 4, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poKnock = main->AddText(nullptr, -1, "", 31, 141, 14, 6, 98, 4, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poSuit = main->AddView(nullptr, -1, GIN_SUIT_VIEW + 1, 126, 87, 4, 0, 255, false);
  Hide();
}

void GinScoreDisplay::Show() {
  GinState* state = TheState();
  if (!state || !m_poPanel) return;
  const GinStateRecord& r = state->m_oRecord;
  // A match for points shows the match scores next to the names, a match over games the games won,
  // in line with the heading.
  const bool points = state->GetGinMatchKind() == GIN_MATCH_POINTS;
  std::string heading;
  if (points)
    heading = Format(GetString("SID_GIN_SCORETOWIN_FORMAT"), state->GetGinMatchPoints());
  else if (state->GetGinMatchGames() == 1)
    heading = Format(GetString("SID_GIN_1GAMETOWIN_FORMAT"), 1);
  else
    heading = Format(GetString("SID_GIN_GAMESTOWIN_FORMAT"), state->GetGinMatchGames());
  m_poPanel->Show();
  m_poHeading->SetText(heading.c_str());
  m_poHeading->Show();
  for (int seat = 0; seat < GIN_NUM_PLAYERS; ++seat) {
    m_apNames[seat]->SetText(cardshell::GetPlayerName(seat));
    m_apNames[seat]->Show();
    m_apScores[seat]->SetText(Format("%d", points ? r.seats[seat].matchScore : r.seats[seat].gamesWon).c_str());
    m_apScores[seat]->Show();
  }
  // In Oklahoma the up card sets the knock limit, so the box with both is shown for that game type
  // and hidden for the other.
  const bool box = state->GetGinGameType() == GIN_TYPE_OKLAHOMA && r.upCard != EMPTY_CARD;
  for (kivFeature* feature : {static_cast<kivFeature*>(m_poBox), static_cast<kivFeature*>(m_poUpCard),
                              static_cast<kivFeature*>(m_poKnock), static_cast<kivFeature*>(m_poSuit)})
    ShowOrHide(feature, box);
  if (!box) return;
  // The rank as the cards show it: "A", "2" to "10", "J", "Q", "K".
  char code[8];
  FormatCardCode(code, GetRank(r.upCard), GetSuit(r.upCard), false);
  std::string letter(code);
  // The card code ends in the suit letter, which has its own picture here: "10H" becomes "10".
  if (!letter.empty()) letter.pop_back();
  m_poUpCard->SetText(FormatText(GetString("SID_GIN_UPCARD_FORMAT"), letter.c_str()).c_str());
  m_poSuit->SetView(GIN_SUIT_VIEW + GetSuit(r.upCard));
  // The string made by Format lives until SetText returns, so its pointer can be passed straight
  // on.
  m_poKnock->SetText(r.knockValue == 0 ? GetString("SID_GIN_GINREQUIRED")
                                       : Format(GetString("SID_GIN_KNOCKVALUE_FORMAT"), r.knockValue).c_str());
}

void GinScoreDisplay::Hide() {
  for (kivFeature* feature :
       {static_cast<kivFeature*>(m_poPanel), static_cast<kivFeature*>(m_poHeading), static_cast<kivFeature*>(m_apNames[0]),
        static_cast<kivFeature*>(m_apNames[1]), static_cast<kivFeature*>(m_apScores[0]),
        static_cast<kivFeature*>(m_apScores[1]), static_cast<kivFeature*>(m_poBox), static_cast<kivFeature*>(m_poUpCard),
        static_cast<kivFeature*>(m_poKnock), static_cast<kivFeature*>(m_poSuit)})
    ShowOrHide(feature, false);
}

// ---------------------------------------------------------------------------
// The standings.

namespace {

// The index is the row number used in ShowScores: 0 the names, 1 to 6 the hand, 7 and 8 the
// running game, 9 to 11 the finished game, 12 and 13 the match. Heights, numbered label strings
// and the dividing lines in Init depend on that order.
constexpr int kRowY[GIN_STANDINGS_ROWS] = {29, 47, 63, 81, 97, 113, 131, 149, 165, 181, 197, 215, 233, 249};
constexpr int kColumnX[3] = {14, 184, 304};
constexpr int kColumnWidth[3] = {160, 110, 110};

}  // namespace

GinStandingsDialog::~GinStandingsDialog() {
  delete m_poUpCard;
  m_poUpCard = nullptr;
}

void GinStandingsDialog::Init() {
  SetPicture(GIN_STANDINGS_VIEW, 0);
  MoveTo(140, 158);
  for (int row = 0; row < GIN_STANDINGS_ROWS; ++row)
    for (int column = 0; column < 3; ++column)
      m_apCells[row][column] =
          AddText(nullptr, -1, "", 31, kColumnWidth[column], 16, kColumnX[column], kRowY[row], 2,
                  (column == 0 ? JUSTIFY_LEFT : JUSTIFY_CENTER) | JUSTIFY_VCENTER, -1);
  // Thin lines under the names and above the game's and the match's totals.
  for (int y : {45, 129, 231}) AddRect(nullptr, -1, 400, 1, 14, y, 1, 35, 60, 71, 35, 60, 71);
  m_poOk = AddButton(nullptr, 0, OK_VIEW, 440, 231, 3, GetString("SID_GENERIC_OK"), 72, 75, 74, -1, '\r');
  m_poMarker = AddView(nullptr, -1, MARKER_VIEW, 0, 0, 100, 0, 255, false);
  m_poUpCardLabel = AddText(nullptr, -1, GetString("SID_GIN_UPCARD"), 31, 80, 16, 432, 78, 2,
                            JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poUpCard = new CardDisplay(-1, this);
  m_poUpCard->MoveTo(435, 96);
  m_poUpCard->SetPriority(5);
  m_poTitle = AddText(nullptr, -1, "", 73, 507, 25, 3, 3, 2, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
}

// The label comes from the row number, so a row that needs another label must get it after this
// call, as ShowScores does for the bonus. m_abShown records the row for IsRowShown.
void GinStandingsDialog::SetRow(int row, const char* first, const char* second) {
  m_abShown[row] = true;
  kivText** cells = m_apCells[row];
  cells[0]->SetText(GetNumberedString("SID_GIN_SCORELABLES_", row));
  cells[1]->SetText(first ? first : "");
  cells[2]->SetText(second ? second : "");
  for (int column = 0; column < 3; ++column) cells[column]->Show();
}

void GinStandingsDialog::SetNumbers(int row, int first, int second) {
  SetRow(row, Format("%d", first).c_str(), Format("%d", second).c_str());
}

const char* GinStandingsDialog::GetCellText(int row, int column) const {
  kivText* cell = row >= 0 && row < GIN_STANDINGS_ROWS && column >= 0 && column < 3 ? m_apCells[row][column] : nullptr;
  return cell && cell->GetText() ? cell->GetText() : "";
}

bool GinStandingsDialog::IsRowShown(int row) const { return row >= 0 && row < GIN_STANDINGS_ROWS && m_abShown[row]; }

const char* GinStandingsDialog::GetTitleText() const {
  return m_poTitle && m_poTitle->GetText() ? m_poTitle->GetText() : "";
}

// Fills the sheet from the record. Hide goes first to clear the rows of an earlier showing,
// because rows are set just where they apply: 1 to 6 after a hand, 9 to 11 after a game. During a
// hand that leaves the names, the running game and the match.
void GinStandingsDialog::ShowScores() {
  GinState* state = TheState();
  if (!state) return;
  GinStateRecord& r = state->m_oRecord;
  Hide();
  Show();
  ShowOrHide(m_poOk, true);
  const bool handOver = state->IsHandOver();
  const int winner = handOver ? state->GetHandWinner() : -1;
  const bool gameOver = state->IsGameOver();
  const GinSeat* s = r.seats;
  SetRow(0, cardshell::GetPlayerName(0), cardshell::GetPlayerName(1));
  if (handOver) {
    if (s[0].layOffPoints > 0 || s[1].layOffPoints > 0)
      SetRow(1, s[0].layOffPoints > 0 ? Format("%d", s[0].layOffPoints).c_str() : "",
             s[1].layOffPoints > 0 ? Format("%d", s[1].layOffPoints).c_str() : "");
    SetNumbers(2, s[0].deadwood, s[1].deadwood);
    if (s[0].handDifference != 0 || s[1].handDifference != 0)
      SetRow(3, s[0].handDifference ? Format("%d", s[0].handDifference).c_str() : "",
             s[1].handDifference ? Format("%d", s[1].handDifference).c_str() : "");
    // Gin and undercut share one row, and the label tells which it was. It must be set after
    // SetRow, which writes the label belonging to the row number.
    if (winner >= 0 && (s[winner].ginBonus != 0 || s[winner].undercutBonus != 0)) {
      const std::string amount = Format("%d", s[winner].ginBonus + s[winner].undercutBonus);
      SetRow(4, winner == 0 ? amount.c_str() : "", winner == 1 ? amount.c_str() : "");
      m_apCells[4][0]->SetText(GetString(s[winner].ginBonus != 0 ? "SID_GIN_GINBONUS" : "SID_GIN_UNDERCUTBONUS"));
    }
    if (winner >= 0 && s[winner].spadeDoubling != 0) {
      const std::string amount = Format("%d", s[winner].spadeDoubling);
      SetRow(5, winner == 0 ? amount.c_str() : "", winner == 1 ? amount.c_str() : "");
    }
    SetNumbers(6, s[0].handScore, s[1].handScore);
  }
  SetNumbers(7, s[0].gameScore, s[1].gameScore);
  SetNumbers(8, s[0].boxes, s[1].boxes);
  if (gameOver) {
    // Over means that one seat has reached GIN_GAME_POINTS, so if it is not seat 0, seat 1 is
    // taken.
    const int gameWinner = s[0].gameScore >= GIN_GAME_POINTS ? 0 : 1;
    std::string cells[2];
    for (int seat = 0; seat < GIN_NUM_PLAYERS; ++seat) {
      char text[64];
      // With a game bonus of 100 and three boxes the winner's cell reads "100 + (3 x 25)"; a loser
      // with one box gets "1 x 25", and one without boxes "0".
      if (seat == gameWinner)
        std::snprintf(text, sizeof text, "%d + (%d x 25)", s[seat].gameBonus, s[seat].boxes);
      else if (s[seat].boxes > 0)
        std::snprintf(text, sizeof text, "%d x 25", s[seat].boxes);
      else
        std::snprintf(text, sizeof text, "0");
      cells[seat] = text;
    }
    SetRow(9, cells[0].c_str(), cells[1].c_str());
    SetNumbers(10, s[0].gameTotal, s[1].gameTotal);
    const int difference = s[gameWinner].gameTotal - s[1 - gameWinner].gameTotal;
    const bool shutout = s[gameWinner].shutoutBonus != 0;
    if (shutout) PlaySound(GIN_SOUND_SHUTOUT);
    char text[64];
    // After a shutout a difference of 250 reads "250 x 2", so the doubling is shown and not worked
    // out. The loser's cell is 0.
    std::snprintf(text, sizeof text, shutout ? "%d x 2" : "%d", difference);
    SetRow(11, gameWinner == 0 ? text : "0", gameWinner == 1 ? text : "0");
  }
  SetNumbers(12, s[0].matchScore, s[1].matchScore);
  SetNumbers(13, s[0].gamesWon, s[1].gamesWon);

  std::string title = std::string(GetString("SID_GIN_STANDINGS")) + " " +
                      GetString(state->GetGinGameType() == GIN_TYPE_OKLAHOMA ? "SID_GIN_OKLAHOMAGIN" : "SID_GIN_GINRUMMY");
  int marked = -1;
  if (handOver) {
    const bool matchOver = state->IsMatchOver();
    if (winner < 0) {
      title = GetString("SID_GIN_TIEDHAND");
    } else if (matchOver && state->GetGinMatchKind() == GIN_MATCH_GAMES && s[0].matchScore == s[1].matchScore) {
      title = GetString("SID_GIN_TIEDMATCH");
    } else {
      // The widest result gives the title: match before game before hand. The winner of the match
      // is asked for separately, as it need not be the winner of the last hand.
      int named = winner;
      const char* what = "SID_GIN_HAND";
      if (matchOver) {
        named = state->GetMatchWinner();
        what = "SID_GIN_MATCH";
        marked = named;
      } else if (gameOver) {
        what = "SID_GIN_GAME";
      }
      char text[256];
      std::snprintf(text, sizeof text, GetString("SID_GIN_WINS_FORMAT"), cardshell::GetPlayerName(named),
                    GetString(what));
      title = text;
    }
  }
  m_poTitle->SetText(title.c_str());
  m_poTitle->Show();
  if (m_poMarker && marked >= 0) {
    // Column 0 holds the labels, so the column of a seat is its number plus one.
    m_poMarker->MoveTo(kColumnX[marked + 1] + 2, kRowY[0] - 6);
    m_poMarker->Show();
  }
  const bool oklahoma = state->GetGinGameType() == GIN_TYPE_OKLAHOMA && r.upCard != EMPTY_CARD;
  if (oklahoma) {
    m_poUpCard->SetCard(r.upCard);
    m_poUpCard->SetFaceDown(false);
    m_poUpCard->Show();
  } else {
    m_poUpCard->Hide();
  }
  ShowOrHide(m_poUpCardLabel, oklahoma);
}

void GinStandingsDialog::Hide() {
  for (int row = 0; row < GIN_STANDINGS_ROWS; ++row) {
    m_abShown[row] = false;
    for (kivText* cell : m_apCells[row]) ShowOrHide(cell, false);
  }
  ShowOrHide(m_poMarker, false);
  ShowOrHide(m_poUpCard, false);
  ShowOrHide(m_poUpCardLabel, false);
  ShowOrHide(m_poOk, false);
  ShowOrHide(m_poTitle, false);
  kivDialogBox::Hide();
}

void GinStandingsDialog::ButtonClicked(int) {
  // The sheet is closed before the room is cued, so that the next step starts without it on the
  // table.
  Hide();
  if (GinRoom* room = TheRoom()) room->CueStep(0);
}

// ---------------------------------------------------------------------------
// The table.

GinDisplay::GinDisplay(GinRoom& room) : m_rRoom(room) { ginDisplay = this; }

GinDisplay::~GinDisplay() {
  DeleteAll(m_apPlayers);
  delete m_poScore;
  m_poScore = nullptr;
  delete m_poStandings;
  m_poStandings = nullptr;
  delete m_poMoving;
  m_poMoving = nullptr;
  // The global is cleared only while it still points here, since a newer display may have taken it
  // over.
  if (ginDisplay == this) ginDisplay = nullptr;
}

void GinDisplay::Create() {
  for (int seat = 0; seat < GIN_NUM_PLAYERS; ++seat) {
    m_apPlayers[seat] = new GinPlayerDisplay;
    m_apPlayers[seat]->SetSeat(seat);
  }
  m_poScore = new GinScoreDisplay;
  m_poScore->Init();
  m_poStandings = new GinStandingsDialog;
  m_poStandings->Init();
  m_poStandings->Hide();
  m_poMoving = new CardDisplay(-1);
  m_poMoving->SetCard(FACE_DOWN_CARD);
  m_poMoving->Hide();
  kivPlane* main = KIVshell ? KIVshell->pMainPlane : nullptr;
  // Without a main plane the buttons and the piles stay unmade; Refresh tests for them before use.
  if (!main) return;
  m_poKnock = main->AddButton(nullptr, GIN_BUTTON_KNOCK, GIN_KNOCK_VIEW, 358, 527, BUTTON_PRIORITY, nullptr, -1, -1,
                              -1, -1, 0);
  m_poPass = main->AddButton(nullptr, GIN_BUTTON_PASS, GIN_PASS_VIEW, 358, 327, BUTTON_PRIORITY, nullptr, -1, -1, -1,
                             -1, 0);
  EnableAndShow(m_poKnock, false);
  EnableAndShow(m_poPass, false);
  m_poStock = new GinStockDisplay;
  m_poStock->SetPlane(main);
  m_poStock->Init();
  m_poStock->SetPriority(PILE_PRIORITY);
  m_poStock->MoveTo(GIN_STOCK_X, GIN_PILES_Y);
  m_poStock->Hide();
  m_poDiscards = new GinDiscardsDisplay;
  m_poDiscards->SetPlane(main);
  m_poDiscards->Init();
  m_poDiscards->SetPriority(PILE_PRIORITY);
  m_poDiscards->MoveTo(GIN_PILE_X, GIN_PILES_Y);
  m_poDiscards->Hide();
}

// Lays out the whole table from the record and the lesson step. It does not depend on what was
// drawn before, so it can follow a change to the record and also serves to put a dragged card back
// in its place.
void GinDisplay::Refresh() {
  GinState& state = m_rRoom.State();
  const GinStateRecord& r = state.m_oRecord;
  if (KIVshell)
    KIVshell->SetWindowTitle(
        GetString(state.GetGinGameType() == GIN_TYPE_OKLAHOMA ? "SID_GIN_OKLAHOMAGIN" : "SID_GIN_GINRUMMY"));
  for (GinPlayerDisplay* player : m_apPlayers)
    if (player) player->Layout();
  // The marker stands at the dealer, not at the seat to move, and is hidden before the first
  // match.
  if (r.dealer < 0 || r.dealer >= GIN_NUM_PLAYERS || r.matchesStarted == 0)
    m_rRoom.HideTurnMarker();
  else
    m_rRoom.ShowTurnMarker(r.dealer);
  if (m_poScore) m_poScore->Show();
  if (m_poStock) {
    const int stock = state.CountStock();
    if (stock > 0)
      m_poStock->ShowStack(stock, ShowAllHands() ? state.GetTopStock() : FACE_DOWN_CARD);
    else
      m_poStock->Hide();
  }
  if (m_poDiscards) {
    // Once somebody has knocked, the pile shows a back, as the discard that goes with a knock is
    // laid face down.
    const int discards = state.CountDiscards();
    if (discards > 0)
      m_poDiscards->ShowStack(discards, r.knocker >= 0 ? FACE_DOWN_CARD : state.GetTopDiscard());
    else
      m_poDiscards->Hide();
  }
  const int seat = r.currentSeat;
  const bool person = !state.IsHandOver() && IsHuman(seat) && !state.NeedsDeal();
  // Knocking needs a drawn card and is no longer offered once armed. Passing belongs to the first
  // two turns, while the up card is still waiting, and gives way to the knock button.
  bool knock = person && r.awaitingDiscard && !r.knockArmed && state.CountHand(seat) == GIN_HAND_SIZE;
  bool pass = person && !knock && r.awaitingUpCard && r.turn <= 2;
  if (IsTutorial()) {
    // In the lesson its step lists replace the usual conditions, so a button appears just where
    // the script asks for it.
    knock = person && GinTutorialNeedsKnock(m_nTutorialStep) && !r.knockArmed;
    pass = person && GinTutorialAllowsPass(m_nTutorialStep);
  }
  EnableAndShow(m_poKnock, knock);
  EnableAndShow(m_poPass, pass);
}

void GinDisplay::UpdatePlaques() {
  for (GinPlayerDisplay* player : m_apPlayers)
    if (player) player->UpdatePlaque();
}

void GinDisplay::ShowStandings() {
  if (m_poStandings) m_poStandings->ShowScores();
}

void GinDisplay::HideStandings() {
  if (m_poStandings) m_poStandings->Hide();
}

void GinDisplay::StopAnimations() {
  StopCardTable(&m_rRoom, true);
  if (gApp && gApp->m_poSoundManager) gApp->m_poSoundManager->StopAllChannels();
  for (GinPlayerDisplay* player : m_apPlayers)
    if (player) player->StopMotions();
  if (m_poMoving) {
    m_poMoving->SetMotion(nullptr);
    m_poMoving->Hide();
  }
}

void GinDisplay::ButtonClicked(int id) {
  GinState& state = m_rRoom.State();
  GinStateRecord& r = state.m_oRecord;
  if (state.IsHandOver() || m_rRoom.IsScriptBusy() || !IsHuman(r.currentSeat)) return;
  const bool tutorial = IsTutorial();
  if (id == GIN_BUTTON_KNOCK) {
    const bool allowed = tutorial ? GinTutorialNeedsKnock(m_nTutorialStep)
                                  : r.awaitingDiscard && state.CountHand(r.currentSeat) == GIN_HAND_SIZE;
    if (!allowed) return;
    PlaySound(GIN_SOUND_KNOCK);
    // This merely arms the knock. It takes place with the next discard, to which OnClick passes
    // the flag.
    r.knockArmed = true;
    Refresh();
    TutorialMovesOn(true);
    return;
  }
  if (id != GIN_BUTTON_PASS) return;
  if (tutorial) {
    // The lesson replays the pass when it sets up its next row.
    if (GinTutorialAllowsPass(m_nTutorialStep)) TutorialMovesOn(true);
    return;
  }
  if (r.awaitingUpCard && r.turn <= 2) m_rRoom.Game().Pass(r.currentSeat);
}

// ---------------------------------------------------------------------------
// The lesson.

void GinDisplay::SetUpTutorialStep(int topic, int step) {
  StopAnimations();
  HideStandings();
  // No step list contains 0, so moves by the person are refused while the table is rebuilt, until
  // SetTutorialStep sets the new step and draws the table.
  m_nTutorialStep = 0;
  m_rRoom.SeatLessonCharacters();
  const bool standings = SetUpGinTutorialState(m_rRoom.State(), topic, step);
  if (standings && m_poStandings) {
    // Only the lesson's own buttons move it on.
    m_poStandings->SetDisabled(true);
    ShowStandings();
  }
}

// Plays a deal or a move of the tutor in seat 1 through the game. Steps and cards must agree with
// the script in SetUpGinTutorialState, which makes the same moves when a later step is set up;
// otherwise the table would change between two rows.
void GinDisplay::PlayTutorialMove(int step) {
  GinGame& game = m_rRoom.Game();
  switch (step) {
    case GIN_TUTORIAL_STEP_DEAL_A:
      m_rRoom.StartChildScript(new GinDealScript(game, GetGinTutorialDeck(0)));
      break;
    case GIN_TUTORIAL_STEP_DEAL_B:
      m_rRoom.StartChildScript(new GinDealScript(game, GetGinTutorialDeck(1)));
      break;
    case 10:
    case 32:
      game.Pass(1);
      break;
    case 14:
      game.DrawFromDiscards(1);
      break;
    case 19:
    case 34:
    case 39:
      game.DrawFromStock(1);
      break;
    case 15:
      game.Discard(1, MakeCard(JACK, CLUBS), false);
      break;
    case 20:
      game.Discard(1, MakeCard(10, HEARTS), false);
      break;
    case 35:
      game.Discard(1, MakeCard(9, DIAMONDS), false);
      break;
    case 40:
      game.Discard(1, MakeCard(QUEEN, DIAMONDS), false);
      break;
    default:
      // The player's own move, made by Next: the next row's table holds it.
      m_rRoom.ContinueTutorial(true);
      break;
  }
}

void GinDisplay::SetTutorialStep(int step) {
  m_nTutorialStep = step;
  Refresh();
}

// Writes x, y and 1 for each card found, one triple after the other; a card that is not shown
// leaves no hole. Entries behind the last triple are not touched, so the caller has to clear out
// beforehand to find the end.
void GinDisplay::GetTutorialPointers(int step, int32_t* out) {
  if (!out) return;
  CardCode cards[8];
  const int n = GetGinTutorialPointerCards(step, cards, 8);
  CardDisplay* hand[GIN_HAND_SIZE];
  for (int i = 0; i < GIN_HAND_SIZE; ++i) hand[i] = m_apPlayers[0] ? m_apPlayers[0]->GetCard(i) : nullptr;
  int count = 0;
  for (int i = 0; i < n; ++i) {
    CardDisplay* display = CardRoom::FindCardDisplay(hand, GIN_HAND_SIZE, cards[i]);
    if (!display || !display->IsShown()) continue;
    const kivPoint at = CardRoom::GetPointerPosition(display);
    out[3 * count] = at.x;
    out[3 * count + 1] = at.y;
    out[3 * count + 2] = 1;
    ++count;
  }
}

void GinDisplay::EndTutorial() {
  m_nTutorialStep = 0;
  // Takes back the SetDisabled of SetUpTutorialStep; otherwise the standings would stay disabled
  // in normal play.
  if (m_poStandings) m_poStandings->SetDisabled(false);
}
