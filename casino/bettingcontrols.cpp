/*
 * Turns clicks on chips, arrows and the eraser into changes of the active player's bet. The
 * buttons hold no bet themselves: each calls back into the controls, which read the bet from the
 * player, limit it and store it there again. Init builds the pieces, Enable fits them to the
 * player before betting, and Disable switches them off again. The four chips are a window of
 * consecutive values on a fixed ladder, and m_nMaxChip, worked out from the bankroll and the
 * table, limits how far up that window may slide.
 */
#include "casino/bettingcontrols.h"

#include <algorithm>

#include "casino/bettag.h"
#include "casino/casinoplayer.h"
#include "casino/casinoroom.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/services.h"

namespace {

constexpr int REPEAT_DELAY = 60, REPEAT_INTERVAL = 6;
// The controls sit on the menu bar's strip (drawn at 10000 to 10002), in the
// order arrows, chips and eraser, the amount, the hint; below the shade a
// drop list lays over the screen (10099).
constexpr int CYCLER_PRIORITY = 10050, CHIP_PRIORITY = 10060, ERASER_PRIORITY = 10060, TEXT_PRIORITY = 10070;
// The chips' first values and places: the second and third stand swapped,
// the row reading 1, 10, 5, 25 in creation order.
constexpr double kFirstValues[BettingControls::CHIPS] = {1, 5, 10, 25};
constexpr int kChipX[BettingControls::CHIPS] = {455, 530, 492, 567};
constexpr int CHIP_Y = 428;
constexpr int ERASER_X = 309, ERASER_Y = 450;
constexpr int TEXT_START_X = 450, TEXT_START_Y = 462, TEXT_WIDTH = 100, TEXT_HEIGHT = 16;
constexpr int JUSTIFY_LEFT_TOP = 5, JUSTIFY_CENTRED = 48;
constexpr int TAG_WIDTH = 50, TAG_HEIGHT = 15, TAG_PRIORITY = 10080;
constexpr int32_t kTopChip = 100000000;
// The largest chip by what may be bet, largest first; below all of them 50.
constexpr int32_t kMaxChips[] = {100000000, 10000000, 1000000, 500000, 100000, 50000,
                                 25000,     10000,    5000,    1000,   500,    100};
constexpr int32_t kSmallestMaxChip = 50;

kivPlane* MainPlane() { return KIVshell ? KIVshell->pMainPlane : nullptr; }

// Exact comparison of doubles works because chips take their values from the ladder itself or from
// equal constants, and 0.25 has an exact binary form. A value not on the ladder gives -1.
int LadderIndex(double value) {
  for (int i = 0; i < BettingControls::LADDER_SIZE; ++i)
    if (BettingControls::LADDER[i] == value) return i;
  return -1;
}

// Takes the pointer by reference so that the owner's own field becomes null; a second call then
// does nothing, and code that tests the field can build the piece anew.
template <class T>
void DeleteFeature(T*& feature) {
  if (!feature) return;
  feature->Hide();
  delete feature;
  feature = nullptr;
}

// Whether a is more money than b.
bool Exceeds(const Money& a, const Money& b) { return a.IsGreater(b.dollars, b.cents); }

}  // namespace

// ---------------------------------------------------------------------------
// The buttons.

CasinoChipButton::CasinoChipButton(BettingControls& controls, double value) : m_rControls(controls), m_dValue(value) {
  SetPixelHitTest(true);
  SetRepeat(REPEAT_DELAY, REPEAT_INTERVAL);
}

void CasinoChipButton::SetValue(double value) {
  m_dValue = value;
  SetView(ViewOf(value));
}

// The value 1 is not in the table and gets 1016 as the fallback, as does any unlisted value. The
// first row made by Init agrees with this table: CHIP_VIEW + 1 is 1017, the picture of 5.
int32_t CasinoChipButton::ViewOf(double value) {
  static const struct {
    double value;
    int32_t view;
  } kViews[] = {{0.25, 1069},    {5, 1017},      {10, 1018},      {25, 1019},      {50, 1020},      {100, 1021},
                {500, 1022},     {1000, 1023},   {5000, 1024},    {10000, 1025},   {25000, 1026},   {50000, 1027},
                {100000, 1028},  {500000, 1029}, {1000000, 1030}, {10000000, 1088}, {100000000, 1087}};
  for (const auto& v : kViews)
    if (v.value == value) return v.view;
  return 1016;
}

Money CasinoChipButton::AmountOf(double value) {
  // The half rounds to the nearest cent before the cut to an integer: 0.25 becomes 25.5 and then
  // 25 cents.
  if (value < 1) return MakeMoney(0, static_cast<int32_t>(value * 100 + 0.5));
  return MakeMoney(static_cast<int32_t>(value), 0);
}

void CasinoChipButton::Click() { m_rControls.AdjustBet(AmountOf(m_dValue)); }

void CasinoChipButton::RightClick() {
  const Money amount = AmountOf(m_dValue);
  // Both parts change sign, since AdjustedBet takes an amount for a removal when either part is
  // negative.
  m_rControls.AdjustBet(MakeMoney(-amount.dollars, -amount.cents));
}

void CasinoChipButton::RightMouseDown(kivEvent& event) {
  event.m_bClaimed = true;
  m_bRightDown = true;
  SetState(BUTTON_PRESSED);
}

// Taken off when the right button is let go over the chip, as a click.
void CasinoChipButton::RightMouseUp(kivEvent& event) {
  event.m_bClaimed = true;
  // The press is remembered and forgotten before anything else, so a release counts once, and one
  // whose press began elsewhere takes nothing off.
  const bool pressed = m_bRightDown;
  m_bRightDown = false;
  const bool inside = ContainsEvent(event);
  SetState(inside ? BUTTON_HIGHLIGHTED : BUTTON_NORMAL);
  if (pressed && inside) RightClick();
}

ChipButtonCycleButton::ChipButtonCycleButton(BettingControls& controls, int direction)
    : m_rControls(controls), m_nDirection(direction) {
  SetRepeat(REPEAT_DELAY, REPEAT_INTERVAL);
}

void ChipButtonCycleButton::Click() { m_rControls.CycleChips(m_nDirection); }

ClearCurrentBetButton::ClearCurrentBetButton(BettingControls& controls) : m_rControls(controls) {
  SetPixelHitTest(true);
}

ClearCurrentBetButton::~ClearCurrentBetButton() { DeleteTag(); }

void ClearCurrentBetButton::DeleteTag() { DeleteFeature(m_poTag); }

// The hint follows unclaimed mouse moves alone: it is made on the first move over the eraser, kept
// while the pointer stays, and deleted on the first move outside or once the eraser is hidden.
// Every event still goes on to the button, so clicking works as usual.
void ClearCurrentBetButton::HandleEvent(kivEvent& event) {
  if (event.m_nType == EVT_MOUSE_MOVE && !event.m_bClaimed) {
    if (!IsHidden() && ContainsEvent(event)) {
      if (!m_poTag) {
        m_poTag = new BetTag;
        m_poTag->SetPlane(GetPlane());
        m_poTag->Init(GetString("SID_BETCONTROL_ERASEBET"), BettingControls::TAG_FONT, TAG_WIDTH, TAG_HEIGHT, GetX(),
                      GetY() - TAG_HEIGHT, TAG_PRIORITY, JUSTIFY_CENTRED, -1);
        m_poTag->SetBackgroundColor(255, 255, 204);
        m_poTag->Show();
      }
    } else {
      DeleteTag();
    }
  }
  kivButton::HandleEvent(event);
}

void ClearCurrentBetButton::Click() { m_rControls.ClearBet(); }

// ---------------------------------------------------------------------------
// The controls.

BettingControls::BettingControls(CasinoRoom& room) : m_rRoom(room) {}

// Deleting the eraser also deletes the hint it may be showing, through its own destructor.
BettingControls::~BettingControls() {
  for (CasinoChipButton*& chip : m_apChips) DeleteFeature(chip);
  for (ChipButtonCycleButton*& cycler : m_apCyclers) DeleteFeature(cycler);
  DeleteFeature(m_poEraser);
  DeleteFeature(m_poBetText);
}

// Null when nobody is in turn or the active player is not a CasinoPlayer; callers test for it.
CasinoPlayer* BettingControls::CurrentPlayer() { return dynamic_cast<CasinoPlayer*>(m_rRoom.GetActivePlayer()); }

CasinoPlayer* BettingControls::HumanPlayer() {
  CasinoPlayer* player = CurrentPlayer();
  return player && player->IsHuman() ? player : nullptr;
}

// Can be called again: a piece that exists is kept with its current value, and only missing ones
// are made. New chips start disabled and wait for Enable, and the amount stays unshown until
// UpdateBetText places it.
void BettingControls::Init() {
  kivPlane* plane = MainPlane();
  for (int i = 0; i < CHIPS; ++i) {
    if (m_apChips[i]) continue;
    m_apChips[i] = new CasinoChipButton(*this, kFirstValues[i]);
    if (plane) m_apChips[i]->SetPlane(plane);
    m_apChips[i]->SetViewAndInit(CHIP_VIEW + i, kChipX[i], CHIP_Y, CHIP_PRIORITY, -1);
    m_apChips[i]->Disable();
  }
  for (CasinoChipButton* chip : m_apChips) chip->Show();
  for (int i = 0; i < 2; ++i) {
    if (m_apCyclers[i]) continue;
    // The index doubles as the direction, 0 for DOWN and 1 for UP, and picks the picture after
    // CYCLER_VIEW.
    m_apCyclers[i] = new ChipButtonCycleButton(*this, i);
    if (plane) m_apCyclers[i]->SetPlane(plane);
    // Each arrow's picture carries its own place.
    m_apCyclers[i]->SetViewAndInit(CYCLER_VIEW + i, 0, 0, CYCLER_PRIORITY, -1);
    m_apCyclers[i]->Disable();
    m_apCyclers[i]->Show();
  }
  if (!m_poEraser) {
    m_poEraser = new ClearCurrentBetButton(*this);
    if (plane) m_poEraser->SetPlane(plane);
    m_poEraser->SetViewAndInit(ERASER_VIEW, ERASER_X, ERASER_Y, ERASER_PRIORITY, -1);
    m_poEraser->Show();
  }
  // Runs after the chips and arrows exist, because the arrows' states are read from the values of
  // the first and last chip.
  UpdateButtonStates();
  if (!m_poBetText) {
    m_poBetText = new kivText;
    if (plane) m_poBetText->SetPlane(plane);
    m_poBetText->Init("", TEXT_FONT, TEXT_WIDTH, TEXT_HEIGHT, TEXT_START_X, TEXT_START_Y, TEXT_PRIORITY,
                      JUSTIFY_LEFT_TOP, -1);
    // Dark letters on a strip of parchment: they read on the dark bar.
    m_poBetText->SetBackgroundColor(246, 234, 204);
  }
}

void BettingControls::Enable() {
  UpdateBetText();
  for (CasinoChipButton* chip : m_apChips)
    if (chip) chip->Enable();
  if (m_poEraser) m_poEraser->Enable();
  CasinoPlayer* player = HumanPlayer();
  if (!player) return;
  // The arrows get their state here, by way of UpdateButtonStates, rather than being enabled
  // outright like the chips.
  UpdateChipRange();
  // UpdateChipRange compares dollars alone; this check adds the cents. With a bankroll of 20.25, a
  // bet of 20.50 passes the first test and is cleared here.
  if (Exceeds(player->GetCurrentBet(), player->GetBankroll())) player->SetCurrentBet(Money());
  // The amount shown follows a bet the range or the bankroll cleared.
  UpdateBetText();
  const Money bet = player->GetCurrentBet();
  player->BuildChipStacks(bet.dollars, bet.cents, false);
}

void BettingControls::Disable() {
  for (CasinoChipButton* chip : m_apChips)
    if (chip) chip->Disable();
  for (ChipButtonCycleButton* cycler : m_apCyclers)
    if (cycler) cycler->Disable();
  if (m_poEraser) m_poEraser->Disable();
  if (m_poBetText) m_poBetText->Hide();
}

// Finds the largest chip within the smaller of bankroll and table maximum. A bankroll of 30000 at
// a table of 500 gives 500; 750 without a maximum also gives 500. A bankroll of 20 still gives 50,
// the least this returns.
int32_t BettingControls::MaxChipFor(int32_t bankrollDollars, int32_t tableMaximum) {
  const int32_t limit = tableMaximum != 0 ? std::min(bankrollDollars, tableMaximum) : bankrollDollars;
  for (int32_t chip : kMaxChips)
    if (chip <= limit) return chip;
  return kSmallestMaxChip;
}

void BettingControls::UpdateChipRange() {
  CasinoPlayer* player = CurrentPlayer();
  if (!player) return;
  int minimum = 0, maximum = 0;
  m_rRoom.GetTableLimits(minimum, maximum);
  const Money bankroll = player->GetBankroll();
  if (bankroll.dollars < player->GetCurrentBet().dollars) player->SetCurrentBet(Money());
  // Set before the calls below, which compare the last chip with it. If the limit drops to 100
  // while the row shows 50, 100, 500, 1000, two steps down bring it to 10, 25, 50, 100.
  m_nMaxChip = MaxChipFor(bankroll.dollars, maximum);
  UpdateButtonStates();
  // Each step changes chip 3, so this ends; a chip off the ladder stops it.
  for (int guard = 0; m_apChips[3] && m_apChips[3]->GetValue() > m_nMaxChip && guard < LADDER_SIZE; ++guard)
    CycleChips(ChipButtonCycleButton::DOWN);
}

void BettingControls::UpdateButtonStates() {
  if (!CurrentPlayer() || !m_apChips[0] || !m_apChips[3]) return;
  // The down arrow stops at the row 1, 5, 10, 25, although the ladder begins at 0.25.
  if (m_apCyclers[0]) m_apCyclers[0]->SetEnabled(m_apChips[0]->GetValue() != 1);
  const double top = m_apChips[3]->GetValue();
  // The up arrow stops at the end of the ladder or at the largest chip allowed, whichever the last
  // chip meets first.
  if (m_apCyclers[1]) m_apCyclers[1]->SetEnabled(top != kTopChip && top != m_nMaxChip);
}

void BettingControls::CycleChips(int direction) {
  for (CasinoChipButton* chip : m_apChips)
    if (!chip) return;
  // Repeats the arrow's limit for direct calls: with a largest chip of 50, the row 1, 5, 10, 25
  // moves up once to 5, 10, 25, 50 and then stays.
  if (direction == ChipButtonCycleButton::UP && m_apChips[3]->GetValue() == m_nMaxChip) return;
  const int step = direction == ChipButtonCycleButton::UP ? 1 : -1;
  // The four stay consecutive: all move, or none when one would leave the
  // ladder.
  int next[CHIPS];
  for (int i = 0; i < CHIPS; ++i) {
    const int at = LadderIndex(m_apChips[i]->GetValue());
    next[i] = at < 0 ? -1 : at + step;
    if (next[i] < 0 || next[i] >= LADDER_SIZE) return;
  }
  // Written only after all four new places have passed the check, so a refused step leaves the row
  // untouched.
  for (int i = 0; i < CHIPS; ++i) m_apChips[i]->SetValue(LADDER[next[i]]);
  UpdateButtonStates();
}

void BettingControls::UpdateBetText() {
  CasinoPlayer* player = HumanPlayer();
  if (!player || !m_poBetText) return;
  char text[48];
  const Money bet = player->GetCurrentBet();
  m_poBetText->SetText(FormatMoney(bet.dollars, bet.cents, text, true, true, true));
  // Init creates the text at another place, so it is moved here before it is shown.
  m_poBetText->MoveTo(TEXT_X, TEXT_Y);
  m_poBetText->Show();
}

// Works out the new bet without touching the player. With a maximum of 100 and a large bankroll,
// 90 plus 25 gives 115 and is cut to 100. With a maximum of 500 and a bankroll of 110.50, 100 plus
// 25 becomes 110.50, the whole bankroll with its cents. Taking 25 from 10 gives nothing rather
// than a negative bet.
Money BettingControls::AdjustedBet(const Money& bet, const Money& amount, const Money& bankroll, int32_t maximum) {
  const bool adding = amount.dollars >= 0 && amount.cents >= 0;
  // Only adding stops at a limit; a chip can still be taken off a bet that stands at the maximum
  // or at the whole bankroll.
  if (adding && (bet.dollars == maximum || bet.Equals(bankroll.dollars, bankroll.cents))) return bet;
  Money next = bet.Plus(amount.dollars, amount.cents);
  if (next.dollars > maximum) next.dollars = maximum;
  // At the maximum the cents are dropped, or the bet would exceed it by less than a dollar.
  if (next.dollars == maximum) next.cents = 0;
  if (Exceeds(next, bankroll))
    next = bankroll;
  else if (next.dollars < 0 || next.cents < 0)
    next = Money();
  return next;
}

// Changes the bet of whichever casino player is in turn, but the amount shown is refreshed only
// when that player is a person.
void BettingControls::AdjustBet(const Money& amount) {
  CasinoPlayer* player = CurrentPlayer();
  if (!player) return;
  player->SetCurrentBet(AdjustedBet(player->GetCurrentBet(), amount, player->GetBankroll(), m_rRoom.GetMaximumBet()));
  UpdateBetText();
}

void BettingControls::ClearBet() {
  CasinoPlayer* player = HumanPlayer();
  if (!player) return;
  player->SetCurrentBet(Money());
  UpdateBetText();
  // Building stacks for an amount of zero brings the chips on the table in line with the cleared
  // bet.
  player->BuildChipStacks(0, 0, false);
}
