/*
 * Shows the amounts of a CasinoBet as stacks of chip actors and turns mouse events into bet
 * changes and an amount tag. ShowChips removes a stack and rebuilds it from GetShownAmount, by way
 * of SplitIntoChips and AddChip; the virtual methods let BlackjackBetArea choose places and
 * pictures and add a second column for a doubled hand. A click changes the bet itself, and Update
 * then redraws the stacks that differ from what was last drawn. The areas own their chips, and a
 * null pointer marks a slot without one.
 */
#include "casino/blackjack/room/betareadisplay.h"

#include <string>

#include "kivlib/kivevent.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivrect.h"
#include "kivlib/platform/services.h"

namespace {

constexpr int kTagWidth = 65;
constexpr int kWideTagWidth = 85;
constexpr int kTagHeight = 15;
constexpr int kTagPriority = 3000;
// Two chips on one point look like one: one of them is nudged by four pixels.
constexpr int kNudges[4][2] = {{0, -4}, {0, 4}, {-4, 0}, {4, 0}};

}  // namespace

// --- BetAreaDisplay -----------------------------------------------------------------

BetAreaDisplay::~BetAreaDisplay() {
  // In a destructor the call reaches this class's own RemoveAllChips and RemoveChips, not the
  // overrides, so a derived area must delete its additional chips itself.
  RemoveAllChips();
  delete m_poTag;
}

void BetAreaDisplay::ShowChips(int position, int hand) {
  const Money amount = GetShownAmount(position, hand);
  // Removed before the tests below, so that a stack whose money is gone or hidden disappears.
  // Amounts under one dollar have no chips either.
  RemoveChips(position, hand);
  if (amount.dollars <= 0 || !m_poBet || m_poBet->GetHooks().HidesSeatMoney(position)) return;
  int chips[CASINO_STACK_CHIPS];
  const int count = SplitIntoChips(amount.dollars, chips);
  for (int i = 0; i < count; ++i) AddChip(position, hand, i, chips[i]);
  kivActor** stack = m_apChips[position][hand];
  // Offsets can cancel the step between two chips: one set 2 pixels up and the next 2 pixels down
  // but 4 higher by its step land on the same point.
  if (count == 2 && stack[0] && stack[1] && stack[0]->GetX() == stack[1]->GetX() &&
      stack[0]->GetY() == stack[1]->GetY()) {
    kivActor* moved = RandomNumber(2) != 0 ? stack[1] : stack[0];
    const int* nudge = kNudges[RandomBetween(0, 3)];
    moved->MoveTo(stack[0]->GetX() + nudge[0], stack[0]->GetY() + nudge[1]);
  }
}

void BetAreaDisplay::AddChip(int position, int hand, int i, int denomination) {
  delete m_apChips[position][hand][i];
  kivActor* chip = new kivActor;
  m_apChips[position][hand][i] = chip;
  chip->SetPlane(GetPlane());
  chip->SetViewAndInit(GetChipView(), GetChipX(position, hand),
                       GetChipY(position, hand) + i * GetChipStep(position, hand), GetStackBase() + i, -1);
  // Each denomination has three cels, picked at random, with the smallest first: the 1 dollar
  // chip, index 16, starts at cel 0, the 25 dollar chip, index 13, at 9 and the largest at 48.
  chip->SetCel(3 * (CASINO_DENOMINATIONS - 1 - denomination) + RandomNumber(3));
  chip->Show();
}

void BetAreaDisplay::RemoveChips(int position, int hand) {
  for (kivActor*& chip : m_apChips[position][hand]) {
    delete chip;
    // The slots must be null again, since AddChip and the destructor delete whatever they hold.
    chip = nullptr;
  }
}

void BetAreaDisplay::RemoveAllChips() {
  for (int position = 0; position < CASINO_POSITIONS; ++position)
    for (int hand = 0; hand < CASINO_HANDS; ++hand) RemoveChips(position, hand);
}

Money BetAreaDisplay::GetShownAmount(int position, int hand) {
  return m_poBet ? m_poBet->GetAmount(position, hand) : Money();
}

int BetAreaDisplay::CountChips(int position, int hand) const {
  int n = 0;
  for (kivActor* chip : m_apChips[position][hand])
    if (chip) ++n;
  return n;
}

bool BetAreaDisplay::FindChipAt(kivEvent& event, int& position, int& hand) {
  // The first hit in order of position, hand and chip wins. Without a hit, position and hand keep
  // the caller's values.
  for (int p = 0; p < CASINO_POSITIONS; ++p)
    for (int h = 0; h < CASINO_HANDS; ++h)
      for (kivActor* chip : m_apChips[p][h])
        if (chip && chip->ContainsEvent(event)) {
          position = p;
          hand = h;
          return true;
        }
  return false;
}

void BetAreaDisplay::ShowBetTag(int position, int hand) {
  // Hidden first, so that the early returns below cannot leave the tag of another stack standing.
  HideBetTag();
  if (!m_poBet) return;
  BlackjackHooks& hooks = m_poBet->GetHooks();
  // Taken from the bet and not from GetShownAmount, so a doubled hand's tag names the full bet
  // although each column shows half.
  const Money amount = m_poBet->GetAmount(position, hand);
  if (!hooks.ShowsBetTags() || !m_poBet->HasAmount(position, hand)) return;
  // The tag is made when first needed, then kept and reused until the destructor deletes it.
  if (!m_poTag) {
    m_poTag = new BetTag;
    m_poTag->SetPlane(GetPlane());
    m_poTag->Init("", TAG_FONT, kTagWidth, kTagHeight, 0, 0, kTagPriority, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
    m_poTag->Hide();
  }
  std::string text;
  int width = 0;
  // The hooks may supply text and width; otherwise the amount is formatted here, with the wider
  // tag from 1,000,000 dollars on.
  if (!hooks.FormatMoneyText(amount, text, width)) {
    char formatted[32];
    text = FormatMoney(amount.dollars, amount.cents, formatted, true, true, false);
    width = amount.dollars >= 1000000 ? kWideTagWidth : kTagWidth;
  }
  m_poTag->SetWidth(width);
  m_poTag->SetSize(width, kTagHeight);
  m_poTag->SetText(text.c_str());
  m_poTag->MoveTo(GetTagX(position, hand), GetTagY(position, hand));
  m_poTag->Show();
  hooks.HideOtherPlayerDisplays(position);
}

void BetAreaDisplay::HideBetTag() {
  if (m_poTag) m_poTag->Hide();
}

void BetAreaDisplay::AfterClick(kivEvent& event, bool acted) {
  if (!acted) return;
  // MouseMove ignores a claimed event, so the claim has to come after it. It is set here as well
  // because MouseMove claims nothing when no chip lies under the pointer, as after the last one
  // was taken back.
  MouseMove(event);
  event.m_bClaimed = true;
}

void BetAreaDisplay::LeftMouseUp(kivEvent& event) {
  kivView::LeftMouseUp(event);
  if (!m_poBet || !ContainsEvent(event)) return;
  AfterClick(event, m_poBet->PlaceCurrentBet());
}

void BetAreaDisplay::RightMouseUp(kivEvent& event) {
  kivView::RightMouseUp(event);
  if (!m_poBet || !ContainsEvent(event)) return;
  AfterClick(event, m_poBet->TakeBackBet());
}

void BetAreaDisplay::MouseMove(kivEvent& event) {
  if (event.m_bClaimed) return;
  int position = 0;
  int hand = 0;
  if (FindChipAt(event, position, hand)) {
    ShowBetTag(position, hand);
    event.m_bClaimed = true;
  } else {
    HideBetTag();
  }
}

void BetAreaDisplay::Show() {
  kivView::Show();
  ShowAllChips();
}

void BetAreaDisplay::ShowAllChips() {
  for (int position = 0; position < CASINO_POSITIONS; ++position)
    for (int hand = 0; hand < CASINO_HANDS; ++hand) ShowChips(position, hand);
}

// --- BlackjackBetArea -----------------------------------------------------------------

namespace {

// Each seat's stack places: entry 0 the bet circle of a single hand, then
// the places of split hands in columns (as their cards lie).
constexpr kivPoint kStackPoints[BJ_SEATS][6] = {
    {{343, 285}, {325, 255}, {405, 255}, {380, 164}, {325, 164}, {405, 164}},
    {{233, 286}, {147, 252}, {225, 252}, {207, 164}, {156, 164}, {234, 164}},
    {{490, 265}, {478, 223}, {557, 223}, {524, 125}, {475, 125}, {558, 125}},
    {{95, 259}, {2, 223}, {81, 223}, {61, 125}, {2, 125}, {81, 125}},
};
constexpr kivPoint kInsurancePoints[BJ_SEATS] = {{323, 305}, {243, 306}, {455, 235}, {110, 234}};
// The seats' chip pictures after the shared one: each seat sees its chips
// from its own side of the table.
constexpr int kSeatChipView[BJ_SEATS] = {1, 0, 2, 3};

// A pixel or two either way, drawn anew for every chip.
int Jitter() {
  const int by = RandomNumber(3);
  return RandomNumber(2) != 0 ? -by : by;
}

}  // namespace

BlackjackBetArea::~BlackjackBetArea() {
  // Deletes the second columns, which the base destructor does not reach.
  for (int hand = 0; hand < CASINO_HANDS; ++hand) RemoveSecondColumn(hand);
}

kivPoint BlackjackBetArea::StackPoint(BlackjackState& state, int seat, int hand) {
  // The dealer's row is a valid position but has no places here, so it gets the origin.
  if (seat < 0 || seat >= BJ_SEATS || hand < 0 || hand >= CASINO_HANDS) return kivPoint{};
  // The place depends on how many hands hold money now, so a change to one hand can move another's
  // stack. A lone stack lies in the bet circle whatever its hand number.
  switch (state.GetBet(seat).CountHandsWithAmount(seat)) {
    case 1: return kStackPoints[seat][0];
    case 2:
      // Here the second amount is the insurance and not a split hand, so it lies at its own place.
      if (hand == 1 && state.IsInsuranceTaken(seat)) return kInsurancePoints[seat];
      return kStackPoints[seat][hand + 1];
    case 3: return kStackPoints[seat][hand + 1];
    // Four hands skip entry 3, the middle place that the third of three hands uses: hands 0 to 3
    // take entries 1, 2, 4 and 5. A fourth hand therefore moves hand 2 from entry 3 to 4.
    case 4: return kStackPoints[seat][hand < 2 ? hand + 1 : hand + 2];
    default: return kivPoint{};
  }
}

void BlackjackBetArea::ShowChips(int position, int hand) {
  // Noted even when no chip gets drawn, for an empty or hidden stack, so that Update does not
  // repeat the work each time. The place is noted without its random offset.
  if (position == m_nSeat)
    m_aDrawn[hand] = {m_poBet ? m_poBet->GetAmount(position, hand) : Money(), StackPoint(m_rState, position, hand),
                      m_rState.IsDoubled(position, hand), m_poBet && m_poBet->GetHooks().HidesSeatMoney(position)};
  BetAreaDisplay::ShowChips(position, hand);
}

void BlackjackBetArea::AddChip(int position, int hand, int i, int denomination) {
  BetAreaDisplay::AddChip(position, hand, i, denomination);
  if (position != m_nSeat || !m_rState.IsDoubled(position, hand)) return;
  kivActor* chip = m_apChips[position][hand][i];
  // 33 is both the narrow width and the first cel of the wide chips: 25,000 dollars, index 6, ends
  // at cel 32 and is 33 pixels wide, while 50,000, index 5, starts at 33 and is 46 wide.
  const int width = chip->GetCel() < NARROW_CHIP ? NARROW_CHIP : WIDE_CHIP;
  // The two columns straddle the stack's place. Both columns of a hand on
  // the left of a seat's pair shift together, whichever hand is in play
  // when the stack is redrawn, so that a settled stack stays put.
  int x = GetChipX(position, hand);
  // With narrow chips on x 343 and no offset, hand 0 gets its columns at 327 and 360; hand 1 would
  // start at 343 itself.
  if (hand == 0 || hand == 2) x -= width / 2;
  const int y = GetChipY(position, hand) + GetChipStep(position, hand) * i;
  // The base class placed this chip with an offset of its own. It is moved to the x and y drawn
  // here, which its neighbour in the second column shares, so the pair stays level.
  chip->MoveTo(x, y);
  delete m_apExtra[hand][i];
  kivActor* extra = new kivActor;
  m_apExtra[hand][i] = extra;
  extra->SetPlane(GetPlane());
  extra->SetViewAndInit(GetChipView(), x + width, y, chip->GetPriority(), -1);
  extra->SetCel(3 * (CASINO_DENOMINATIONS - 1 - denomination) + RandomNumber(3));
  extra->Show();
}

void BlackjackBetArea::RemoveSecondColumn(int hand) {
  for (kivActor*& chip : m_apExtra[hand]) {
    delete chip;
    chip = nullptr;
  }
}

void BlackjackBetArea::RemoveChips(int position, int hand) {
  // The base ShowChips gets here through the virtual call, so redrawing a stack also drops its
  // second column when the hand is no longer doubled.
  if (position == m_nSeat) RemoveSecondColumn(hand);
  BetAreaDisplay::RemoveChips(position, hand);
}

void BlackjackBetArea::RemoveAllChips() {
  BetAreaDisplay::RemoveAllChips();
  // The base loop reaches the second columns only if m_nSeat is one of the table positions; this
  // covers other values too.
  for (int hand = 0; hand < CASINO_HANDS; ++hand) RemoveSecondColumn(hand);
}

Money BlackjackBetArea::GetShownAmount(int position, int hand) {
  Money amount = BetAreaDisplay::GetShownAmount(position, hand);
  // Half of a doubled bet in each column.
  if (position >= 0 && position < BJ_SEATS && m_rState.IsDoubled(position, hand)) amount.dollars /= 2;
  return amount;
}

int BlackjackBetArea::GetChipView() {
  // Seat 0 uses view 5010, seat 1 5009, seat 2 5011 and seat 3 5012; a number that is no seat
  // falls back to 5009.
  return CHIP_VIEW + (m_nSeat >= 0 && m_nSeat < BJ_SEATS ? kSeatChipView[m_nSeat] : 0);
}

// The offset is drawn anew on each call, so two calls for the same stack may differ. Code that
// compares places has to use StackPoint.
int BlackjackBetArea::GetChipX(int position, int hand) { return StackPoint(m_rState, position, hand).x + Jitter(); }

int BlackjackBetArea::GetChipY(int position, int hand) { return StackPoint(m_rState, position, hand).y + Jitter(); }

void BlackjackBetArea::Update() {
  if (!m_poBet) return;
  for (int hand = 0; hand < CASINO_HANDS; ++hand) {
    const Drawn& drawn = m_aDrawn[hand];
    const Money amount = m_poBet->GetAmount(m_nSeat, hand);
    const kivPoint point = StackPoint(m_rState, m_nSeat, hand);
    // The place is compared as well as the amount: when seat 0 splits, hand 0 may keep its bet but
    // moves from (343, 285) to (325, 255). Comparing GetChipX and GetChipY instead would redraw
    // resting stacks again and again.
    if (amount.dollars != drawn.amount.dollars || amount.cents != drawn.amount.cents || point.x != drawn.point.x ||
        point.y != drawn.point.y || m_rState.IsDoubled(m_nSeat, hand) != drawn.doubled ||
        m_poBet->GetHooks().HidesSeatMoney(m_nSeat) != drawn.hidden)
      ShowChips(m_nSeat, hand);
  }
}
