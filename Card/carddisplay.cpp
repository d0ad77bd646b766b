/*
 * Turns card codes into pictures and puts them on the table, as single cards that can be dragged,
 * as stacks and as hands around four seats. GetCardViewNumber and GetCardCelNumber work as a pair:
 * the first picks the view from the room's face set, the second the cel within it, and
 * CardDisplay::Show applies both. StockDisplay builds its pile from CardDisplay objects and
 * shadows that it creates when first needed and then reuses. The flag cardBeingDragged is shared
 * by all card displays, so that a right click is refused while a card is held. The remaining
 * functions compute fixed table positions and keep no state.
 */
#include "Card/carddisplay.h"

#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/resourcemanager.h"
#include "shell/room.h"
#include "shell/shell.h"

bool cardBeingDragged = false;

namespace {

// The face set a room answers when there is no room to ask.
constexpr int32_t STANDARD_FACE_SET = 3150144;

// Each card of a stack lies this much off the one below, the pairs taken in
// turn, so that a pile looks hand-made rather than ruled.
constexpr int STOCK_OFFSETS[13][2] = {{0, 0},  {-1, -1}, {1, 0}, {0, -1}, {-1, 1}, {1, 0}, {0, -1},
                                      {-1, 0}, {0, -1},  {1, 1}, {-1, -1}, {1, 0}, {-1, 0}};

// A room of a product without a choice of fronts answers no set: the
// standard one.
int32_t RoomFaceSet() {
  Room* room = GetCurrentRoom();
  const int32_t set = room ? room->GetCardBack() : 0;
  return set ? set : STANDARD_FACE_SET;
}

// The joker pictures of the older face sets, as offsets from the shell's
// first front picture; -1 when the set keeps its jokers as cels.
int JokerOffset(int32_t set, bool clubs) {
  switch (set) {
    case 27127: return clubs ? 7 : 6;
    case 27694: return clubs ? 3 : 2;
    case 3150000:
    case 3150002: return clubs ? 9 : 8;
    case 3150001: return clubs ? 11 : 10;
    case 3150003: return clubs ? 5 : 4;
    case 2800: return clubs ? 1 : 0;
    case 3150140:
    case 3150144:
    case 3150148:
    case 3150152:
    case 3150156:
    case 3150160:
    case 3150164:
    case 3150168: return -1;
    default:
      Assert("false", __FILE__, __LINE__);
      return clubs ? 1 : 0;
  }
}

// True when one view holds the whole pack as cels, false when each card has a view of its own.
// Without a shell the number alone decides.
bool IsOnePictureSet(int32_t view) {
  Shell* shell = GetShell();
  return shell ? shell->IsPictureCardBack(view) : view > 3149999;
}

}  // namespace

int32_t GetCardViewNumber(CardCode card, bool faceDown, int design) {
  Shell* shell = GetShell();
  // The back is chosen before the card is looked at, so a card code that is no real card is never
  // taken apart here.
  if (card == FACE_DOWN_CARD || faceDown) return shell ? shell->GetCardBack() : STANDARD_FACE_SET;
  const int32_t set = RoomFaceSet();
  if (GetRank(card) == JOKER) {
    const int suit = GetSuit(card);
    if (suit != CLUBS && suit != DIAMONDS) Assert("false", __FILE__, __LINE__);
    const int offset = JokerOffset(set, suit == CLUBS);
    // This set keeps its jokers as cels of the ordinary view, and GetCardCelNumber then picks 52
    // or 53.
    if (offset < 0) return set + design;
    return (shell ? shell->GetCardFrontViewBase() : 0) + offset;
  }
  int32_t view = set + design;
  if (IsOnePictureSet(view)) return view;
  // From here on each card has its own view, thirteen to a suit in the order spades, clubs,
  // diamonds, hearts.
  switch (GetSuit(card)) {
    case SPADES: break;
    case CLUBS: view += 13; break;
    case DIAMONDS: view += 26; break;
    case HEARTS: view += 39; break;
    default: Assert("false", __FILE__, __LINE__); break;
  }
  const int rank = GetRank(card);
  // Both ace codes stay on the first view of the suit, and the others follow: rank 2 adds 1 and
  // rank 13 adds 12, so the thirteenth heart lies 39 + 12 = 51 past the start.
  if (rank != ACELOW && rank != ACEHIGH) view += rank - 1;
  return view;
}

int32_t GetCardCelNumber(CardCode card, int design, bool faceDown) {
  // A back has one cel per design, so the turn is chosen by cel here, while a face is turned by
  // its view.
  if (card == FACE_DOWN_CARD || faceDown) return design;
  // Where each card has its own view, the picture is cel 0.
  if (!IsOnePictureSet(GetCardViewNumber(card, false, 0))) return 0;
  int rank = GetRank(card);
  if (rank == JOKER) {
    if (GetSuit(card) == DIAMONDS) return 52;
    if (GetSuit(card) == CLUBS) return 53;
    Assert("false", __FILE__, __LINE__);
    return 0;
  }
  // The cels run from two up to ace, unlike the separate views, which begin with the ace. Both ace
  // codes must therefore become the high one.
  if (rank == ACELOW) rank = ACEHIGH;
  // Suit 1 with rank 2 gives 13 + 2 - 15 = 0, and suit 4 with rank 14 gives 52 + 14 - 15 = 51,
  // just before the two jokers.
  return GetSuit(card) * 13 + rank - 15;
}

// ---------------------------------------------------------------------------
void CardTablePreload::Hold(uint32_t type, int32_t number) {
  ResourceManager* manager = gApp ? gApp->m_poResourceManager : nullptr;
  if (!manager || number <= 0) return;
  // Each once: a set with one picture per design answers it for every card.
  for (Resource* held : m_apHeld)
    if (held->GetType() == type && held->GetNumber() == number) return;
  // One entry stands for one GetResource call, which Release matches with one ReleaseResource. A
  // resource that cannot be had is simply not listed.
  if (Resource* resource = manager->GetResource(type, number)) m_apHeld.push_back(resource);
}

// The views depend on the current room's face set and the shell's back at the time of the call, so
// a later change of either is not covered. Jokers are not held. With a set of one picture per
// design, the 52 cards of a design come down to a single entry.
void CardTablePreload::HoldCards(int designs) {
  for (int design = 0; design < designs; ++design)
    for (int suit = CLUBS; suit <= SPADES; ++suit)
      for (int rank = TWO; rank <= ACEHIGH; ++rank) Hold(RT_TEX, GetCardViewNumber(MakeCard(rank, suit), false, design));
  Hold(RT_TEX, GetCardViewNumber(FACE_DOWN_CARD, true, 0));
  if (Room* room = GetCurrentRoom()) {
    Hold(RT_TEX, room->GetPlaqueView(false));
    Hold(RT_TEX, room->GetPlaqueView(true));
  }
}

void CardTablePreload::HoldSounds(std::initializer_list<int32_t> sounds) {
  for (int32_t sound : sounds) Hold(RT_OGG, sound);
}

void CardTablePreload::Release() {
  ResourceManager* manager = gApp ? gApp->m_poResourceManager : nullptr;
  if (manager)
    for (Resource* held : m_apHeld) manager->ReleaseResource(held);
  // The list is emptied even without a manager, so a second Release gives nothing back twice.
  m_apHeld.clear();
}

// ---------------------------------------------------------------------------
CardDisplay::CardDisplay(int owner, kivPlane* plane) : m_nOwner(owner) {
  m_bDraggable = true;
  if (plane) SetPlane(plane);
  kivProp::Init();
}

CardDisplay::~CardDisplay() = default;

// A plain card takes no mouse presses, since both Accepts methods below ask CanPlay first.
bool CardDisplay::CanPlay() { return false; }
void CardDisplay::OnClick() {}
void CardDisplay::OnDrop() {}
int32_t CardDisplay::GetCardView() { return GetCardViewNumber(m_nCard, m_bFaceDown, m_nDesign); }
int32_t CardDisplay::GetCardCel() { return GetCardCelNumber(m_nCard, m_nDesign, m_bFaceDown); }
int CardDisplay::GetDragPriority() { return 500; }

bool CardDisplay::AcceptsLeftMouseDown(kivEvent&) { return CanPlay(); }
bool CardDisplay::AcceptsRightMouseDown(kivEvent&) { return CanPlay() && !cardBeingDragged; }

void CardDisplay::LeftMouseDown(kivEvent& event) {
  // A second press during a drag must not replace the stored start position and priority.
  if (m_bLeftDown) return;
  if (ContainsEvent(event)) {
    MouseDown(event);
    event.m_bClaimed = true;
  }
  cardBeingDragged = true;
  if (m_bDraggable) {
    // Keeping the distance from the card's corner to the mouse stops the card from jumping. A card
    // at (100, 50) grabbed at (120, 90) stores (20, 40), and a move to (200, 200) puts it at (180,
    // 160).
    m_nDragOffsetX = event.m_nX - GetX();
    m_nDragOffsetY = event.m_nY - GetY();
    m_nDragStartX = GetX();
    m_nDragStartY = GetY();
    m_nDragStartPriority = GetPriority();
    // The old priority is saved just above, so RestoreDragStart can undo this lift.
    SetPriority(GetDragPriority());
  }
}

void CardDisplay::MouseMove(kivEvent& event) {
  if (ContainsEvent(event)) event.m_bClaimed = true;
  if (m_bLeftDown && m_bDraggable) MoveTo(event.m_nX - m_nDragOffsetX, event.m_nY - m_nDragOffsetY);
}

void CardDisplay::LeftMouseUp(kivEvent& event) {
  MouseUp(event);
  if (ContainsEvent(event)) event.m_bClaimed = true;
  // OnDrop runs while cardBeingDragged is still true and the card still has its drag priority. It
  // is called for a card that cannot be dragged too.
  OnDrop();
  cardBeingDragged = false;
}

void CardDisplay::RightMouseUp(kivEvent&) {}

void CardDisplay::RightMouseDown(kivEvent& event) {
  if (m_bLeftDown || m_bRightDown || cardBeingDragged) return;
  if (ContainsEvent(event)) {
    // A right click never drags: pressed and released at once.
    MouseDown(event);
    MouseUp(event);
    event.m_bClaimed = true;
  }
  OnClick();
}

// View and cel are worked out afresh on each call, so this is also how a changed card, design or
// face reaches the screen. An empty card hides the display instead.
void CardDisplay::Show() {
  if (m_nCard == EMPTY_CARD) {
    Hide();
    return;
  }
  SetView(GetCardView());
  SetCel(GetCardCel());
  kivActor::Show();
}

// Makes sense only after a left press on a draggable card, as nothing else stores these values.
void CardDisplay::RestoreDragStart() {
  MoveTo(m_nDragStartX, m_nDragStartY);
  SetPriority(m_nDragStartPriority);
}

// ---------------------------------------------------------------------------
StockDisplay::StockDisplay(int, int design) : m_nDesign(design) {}

StockDisplay::~StockDisplay() {
  // The pictures are the stock's; a plane that disposed of its cast before
  // the stock went has deleted them already.
  kivPlane* plane = GetPlane();
  // Asking the cast whether it still holds the pointer avoids deleting a picture a second time.
  // Without a plane, the stock deletes whatever it has.
  auto owned = [plane](kivFeature* f) { return f && (!plane || plane->GetCast().Contains(f)); };
  for (CardDisplay*& card : m_apCards) {
    if (owned(card)) delete card;
    card = nullptr;
  }
  for (kivView*& shadow : m_apShadows) {
    if (owned(shadow)) delete shadow;
    shadow = nullptr;
  }
}

void StockDisplay::Init() { kivActor::Init(); }

bool StockDisplay::CanClick() { return false; }
void StockDisplay::OnClick() {}

CardDisplay* StockDisplay::CreateCardDisplay(kivPlane* plane) { return new CardDisplay(0, plane); }

int32_t StockDisplay::GetShadowView() { return 3150701; }

// Adds up the first n offsets. Card i of the pile lies at the sum of i + 1 of them, because
// ShowStack adds an offset before it places the card.
int StockDisplay::GetStackOffsetX(int n) {
  int sum = 0;
  for (int i = 0; i < n; ++i) sum += STOCK_OFFSETS[i % 13][0];
  return sum;
}

int StockDisplay::GetStackOffsetY(int n) {
  int sum = 0;
  for (int i = 0; i < n; ++i) sum += STOCK_OFFSETS[i % 13][1];
  return sum;
}

// Shows count copies of the same card, counted from the bottom. Surplus pictures are hidden rather
// than deleted, so the shown ones form an unbroken run from index 0, and the pile can grow again
// without creating them anew.
void StockDisplay::ShowStack(int count, CardCode card) {
  if (count > MAX_STACK) {
    Assert("count <= MAX_STACK", __FILE__, __LINE__);
    count = MAX_STACK;
  }
  if (count < 0) count = 0;
  const int x = GetX();
  const int y = GetY();
  int dx = 0;
  int dy = 0;
  for (int i = 0; i < count; ++i) {
    dx += STOCK_OFFSETS[i % 13][0];
    dy += STOCK_OFFSETS[i % 13][1];
    CardDisplay*& picture = m_apCards[static_cast<size_t>(i)];
    if (!picture) {
      picture = CreateCardDisplay(GetPlane());
      // The constructor of CardDisplay already initialises the prop, so the check keeps that from
      // happening twice.
      if (!picture->IsInitialised()) picture->Init();
    }
    picture->SetCard(card);
    picture->SetDesign(m_nDesign);
    // Each card lies one priority above the one below it, so the pile takes up the count
    // priorities just above the stock's own.
    picture->SetPriority(GetPriority() + i + 1);
    picture->MoveTo(x + dx, y + dy);
    picture->Show();
    kivView*& shadow = m_apShadows[static_cast<size_t>(i)];
    if (!shadow) {
      shadow = new kivView;
      shadow->SetPlane(GetPlane());
      // The shadows all share the stock's priority, which puts them beneath the whole pile.
      shadow->SetViewAndInit(GetShadowView(), x + dx - 2, y + dy - 1, GetPriority(), -1);
    }
    shadow->MoveTo(x + dx - 2, y + dy - 1);
    // The bottom card casts no shadow.
    if (i == 0)
      shadow->Hide();
    else
      shadow->Show();
  }
  for (int i = count; i < MAX_STACK; ++i) {
    if (m_apCards[static_cast<size_t>(i)]) m_apCards[static_cast<size_t>(i)]->Hide();
    if (m_apShadows[static_cast<size_t>(i)]) m_apShadows[static_cast<size_t>(i)]->Hide();
  }
  kivActor::Show();
}

void StockDisplay::MoveTo(int x, int y) {
  // The distance must be taken before kivActor::MoveTo changes the stock's own position. Hidden
  // pictures move along as well, so all keep their places in the pile.
  const int dx = x - GetX();
  const int dy = y - GetY();
  if (dx != 0 || dy != 0) {
    for (size_t i = 0; i < m_apCards.size(); ++i) {
      if (m_apCards[i]) m_apCards[i]->MoveTo(m_apCards[i]->GetX() + dx, m_apCards[i]->GetY() + dy);
      if (m_apShadows[i]) m_apShadows[i]->MoveTo(m_apShadows[i]->GetX() + dx, m_apShadows[i]->GetY() + dy);
    }
  }
  kivActor::MoveTo(x, y);
}

void StockDisplay::Hide() {
  for (size_t i = 0; i < m_apCards.size(); ++i) {
    if (m_apCards[i]) m_apCards[i]->Hide();
    if (m_apShadows[i]) m_apShadows[i]->Hide();
  }
  kivActor::Hide();
}

// Only shown cards count, not shadows or the stock's own position, so an empty stock cannot be
// hit.
bool StockDisplay::ContainsEvent(kivEvent& event) {
  for (CardDisplay* card : m_apCards)
    if (card && card->IsShown() && card->ContainsEvent(event)) return true;
  return false;
}

void StockDisplay::LeftMouseDown(kivEvent& event) {
  if (!event.m_bClaimed && IsShown() && CanClick()) MouseDown(event);
}

void StockDisplay::LeftMouseUp(kivEvent& event) {
  // A click needs the press to have begun on the stock and the release to fall on one of its
  // cards. It is tested before the base class handles the release, while m_bLeftDown still tells
  // of the press.
  if (ContainsEvent(event) && m_bLeftDown && CanClick()) {
    event.m_bClaimed = true;
    OnClick();
  }
  kivActor::LeftMouseUp(event);
}

// Searches from the top, so the highest shown picture sets the count.
int StockDisplay::GetVisibleCount() {
  for (int i = MAX_STACK - 1; i >= 0; --i) {
    CardDisplay* card = m_apCards[static_cast<size_t>(i)];
    if (card && card->IsShown()) return i + 1;
  }
  return 0;
}

// Callers should make sure that a card is showing. On an empty stock this asserts and returns the
// bottom picture, which may be hidden or null.
CardDisplay* StockDisplay::GetTopCardDisplay() {
  const int visible = GetVisibleCount();
  if (visible > 0) return m_apCards[static_cast<size_t>(visible - 1)];
  Assert("false", __FILE__, __LINE__);
  return m_apCards[0];
}

int StockDisplay::GetTopCardX() {
  const int visible = GetVisibleCount();
  return visible > 0 ? m_apCards[static_cast<size_t>(visible - 1)]->GetX() : GetX();
}

int StockDisplay::GetTopCardY() {
  const int visible = GetVisibleCount();
  return visible > 0 ? m_apCards[static_cast<size_t>(visible - 1)]->GetY() : GetY();
}

// The added 1 covers the next card's own offset. With four cards shown, five offsets sum to (-1,
// -1), so a stock at (660, 330) gives (659, 329).
int StockDisplay::GetNextCardX() { return GetX() + GetStackOffsetX(GetVisibleCount() + 1); }
int StockDisplay::GetNextCardY() { return GetY() + GetStackOffsetY(GetVisibleCount() + 1); }

CardDisplay* StockDisplay::GetCardDisplay(int index) const {
  return index >= 0 && index < MAX_STACK ? m_apCards[static_cast<size_t>(index)] : nullptr;
}

kivView* StockDisplay::GetShadow(int index) const {
  return index >= 0 && index < MAX_STACK ? m_apShadows[static_cast<size_t>(index)] : nullptr;
}

// Puts the prop back to full opacity, since a finished fade leaves the last alpha in place when it
// hides the prop.
void CardFadeCycle::Init(kivProp* prop, bool hide) {
  kivCycle::Init(prop, hide);
  m_nSteps = 0;
  if (prop) prop->SetAlpha(255);
}

void CardFadeCycle::Doit() {
  kivProp* prop = GetProp();
  if (!prop) return;
  ++m_nSteps;
  // With a step of 50 the alpha falls to 205, 155, 105, 55 and 5, and the sixth call hides the
  // prop and ends the cycle. The step must be above 0, or the end is never reached.
  if (m_nSteps * m_nAlphaStep > 255) {
    prop->Hide();
    CycleDone();
    return;
  }
  prop->SetAlpha(255 - m_nSteps * m_nAlphaStep);
}

// ---------------------------------------------------------------------------
// The four-seat trick table.

namespace {

// Both tables are indexed by seat: 0 at the bottom, 1 left, 2 at the top and 3 right.
constexpr kivPoint TRICK_TABLE_SEATS[4] = {{306, 440}, {9, 193}, {206, 2}, {691, 193}};
constexpr kivPoint TRICK_TABLE_CARDS[4] = {{362, 264}, {279, 217}, {362, 134}, {409, 217}};

// Keeps the table lookups within bounds: a wrong position asserts and is then treated as seat 0.
int TrickTablePosition(int position) {
  if (position >= 0 && position < 4) return position;
  Assert("false", __FILE__, __LINE__);
  return 0;
}

}  // namespace

kivPoint GetTrickTableSeatPosition(int position) { return TRICK_TABLE_SEATS[TrickTablePosition(position)]; }

kivPoint GetTrickTableCardPosition(int position) { return TRICK_TABLE_CARDS[TrickTablePosition(position)]; }

// The person's figure at the bottom right; its plaque (46 pixels high, 58
// while flagged) hangs 75 below and ends above the menu bar at y 555.
kivPoint GetTrickTablePersonSeatPosition() { return {640, 422}; }

// The buttons (132 x 28) stand side by side along the table's foot, ending
// above the menu bar at y 555 and below every hand: the left seat's ends at
// y 509 with thirteen cards face up (Bridge's dummy there too), the
// person's at y 508 (Pitch's six-card hand, from x 260, at y 522).
kivPoint GetTrickTableReviewButtonPosition() { return {8, 524}; }
kivPoint GetTrickTableEndReplayButtonPosition() { return {146, 524}; }

// Gives the place of card n, from 0 to handSize - 1, in a seat's hand. The hand runs along one
// axis from the layout's start, and fullHand is the size it is centred against.
kivPoint GetTrickTableHandCardPosition(int position, int n, int handSize, int fullHand, bool faceUp, bool flip) {
  struct Layout {
    kivPoint start;
    int dx, dy;
    bool centred, reversed;
  };
  static constexpr Layout LAYOUTS[4] = {
      {{242, 395}, 1, 0, true, false},
      {{45, 156}, 0, 1, true, false},
      {{312, 3}, 1, 0, false, true},
      {{643, 156}, 0, 1, true, true},
  };
  const Layout& layout = LAYOUTS[TrickTablePosition(position)];
  const int spacing = faceUp ? 20 : 8;
  bool reversed = layout.reversed;
  if (flip) reversed = !reversed;
  // Face-down cards run the other way, as if seen from behind. A hand that is both flipped and
  // face down therefore ends up in the layout's own order.
  if (!faceUp) reversed = !reversed;
  kivPoint at = layout.start;
  if (layout.centred) {
    // A face-down hand lies in the middle of a full face-up one's span.
    if (!faceUp) {
      // 20 and 8 are the two spacings chosen above and must change with them. For a full hand of
      // 13 the shift is 12 * 13 / 2 = 78, which moves the bottom seat's start from 242 to 320.
      at.x += layout.dx * (20 - 8) * fullHand / 2;
      at.y += layout.dy * (20 - 8) * fullHand / 2;
    }
    // Half the room of the missing cards goes in front. Eleven of 13 cards face up at the bottom
    // seat start at 242 + 2 * 20 / 2 = 262 and end at 462. The top seat is not centred and starts
    // at x 312 for any size.
    at.x += (fullHand - handSize) * spacing * layout.dx / 2;
    at.y += (fullHand - handSize) * spacing * layout.dy / 2;
  }
  // Only the order is mirrored, and the hand covers the same span. With five cards face up at the
  // top seat, card 0 takes slot 4 at x 312 + 80 = 392.
  if (reversed) n = handSize - 1 - n;
  at.x += n * spacing * layout.dx;
  at.y += n * spacing * layout.dy;
  return at;
}
