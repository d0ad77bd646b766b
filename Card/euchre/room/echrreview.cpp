/*
 * Supplies the shared trick review with euchre's layout, cards, names and texts, read from
 * euchGame when the base class asks for them. Cards the game reports as NO_CARD are handed to the
 * base as EMPTY_CARD. The two UpdateExtras methods choose what is shown on top: the seat's one
 * places the dealer's discard, the dialog's one handles the button, the label and the turned card.
 * ReplayFrom leaves the review and restarts the game from a checkpoint.
 */
#include "Card/euchre/room/echrreview.h"

#include "Card/euchre/echrgame.h"
#include "Card/euchre/room/echrroom.h"
#include "Card/euchre/room/echrtable.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/services.h"

namespace {

constexpr int SHOW_DISCARD_VIEW = 3300239;
constexpr int LABEL_FONT = 72, PRESSED_FONT = 75, DISABLED_FONT = 74;
// The game's "no card" (all bits set).
constexpr CardCode NO_CARD = static_cast<CardCode>(0xFFFF);
constexpr kivPoint CENTRE_POINT = {250, 242};

// By seat: South, West, North, East.
constexpr kivPoint DISCARD_POINTS[4] = {{250, 311}, {170, 266}, {250, 186}, {295, 266}};
// Toward the centre, by seat.
constexpr kivPoint RAISE[4] = {{0, -15}, {15, 0}, {0, 15}, {-15, 0}};

// The hand points follow the same seat order as DISCARD_POINTS: South, West, North, East.
CardReviewLayout Layout() {
  CardReviewLayout layout;
  layout.handSize = 5;
  layout.trickCount = 5;
  const kivPoint hand[4] = {{217, 458}, {23, 232}, {217, 38}, {443, 232}};
  for (int seat = 0; seat < 4; ++seat) layout.handPoints[seat] = hand[seat];
  layout.passedOutTitle = "SID_EUCHRE_REVIEWHAND";
  layout.passedOutInstructions = "SID_EUCHRE_REBIDINSTRUCTIONS";
  return layout;
}

void Place(kivFeature* feature, kivPoint at) {
  feature->MoveTo(at.x, at.y);
  feature->Show();
}

// NO_CARD hides the display, so callers can pass the code of a card that may not exist.
void ShowCard(CardDisplay* display, CardCode code, kivPoint at, int priority) {
  if (code == NO_CARD) {
    display->Hide();
    return;
  }
  display->SetCard(code);
  display->SetFaceDown(false);
  display->SetPriority(priority);
  Place(display, at);
}

CardCode CodeOf(const EuchreCard* card) { return card ? card->GetCardCode() : NO_CARD; }

CardCode OrEmpty(CardCode code) { return code == NO_CARD ? EMPTY_CARD : code; }

// True implies that both the game and its dealer exist; the callers below rely on this and do not
// test the dealer again.
bool DealerHasDiscarded() {
  const EuchrePlayer* dealer = euchGame ? euchGame->GetDealer() : nullptr;
  return dealer && dealer->IsDiscarded();
}

}  // namespace

// ---------------------------------------------------------------------------
// One seat of the review: the discard takes the trick card's place.

void EuchreReviewTricksPlayer::UpdateExtras(bool /*lastTrickOnly*/, int /*t*/, bool held) {
  const EuchrePlayer* dealer = euchGame ? euchGame->GetDealer() : nullptr;
  // DealerHasDiscarded must stand before the use of dealer, which may be null otherwise.
  if (held && DealerHasDiscarded() && dealer->GetIndex() == m_nSeat)
    ShowCard(m_poDiscardCard, CodeOf(euchGame->GetDiscard()), DISCARD_POINTS[m_nSeat], 2);
  else
    m_poDiscardCard->Hide();
}

// ---------------------------------------------------------------------------
// The review dialog: the game's checkpoints.

EuchreReviewTricksDialog::EuchreReviewTricksDialog() : CardReviewDialog(Layout()) {}

EuchreReviewTricksDialog::~EuchreReviewTricksDialog() {
  // The centre card was made with new and not added through AddText or AddButton as the label and
  // the button were, so it is deleted here.
  delete m_poCentreCard;
  m_poCentreCard = nullptr;
}

bool EuchreReviewTricksDialog::HasGame() const { return euchGame != nullptr; }

// This and the queries below use euchGame without a test, so they may be called only while HasGame
// is true.
int EuchreReviewTricksDialog::GetTrickInPlay() const { return euchGame->GetTrickNumber(); }

int EuchreReviewTricksDialog::GetTrickLeader(int t) const { return euchGame->GetTrickLeader(t); }

CardCode EuchreReviewTricksDialog::GetTrickCard(int t, int seat) const {
  // Tricks count from 1; at 0 no card has been played yet.
  return t < 1 ? EMPTY_CARD : OrEmpty(euchGame->GetPlayedCardCode(t, seat));
}

int EuchreReviewTricksDialog::DescribeTrick(int t, std::string& text) {
  char history[256] = "";
  const int winner = euchGame->FormatTrickHistory(t, history, static_cast<int>(sizeof history));
  text = history;
  return winner;
}

int EuchreReviewTricksDialog::GetTrickOfCard(CardCode card, bool /*reportMissing*/) const {
  return euchGame->FindTrickOfCard(card);
}

// The five cards as dealt (after the dealer's discard): the seat's card of
// each trick, the hand's card where it played none.
int EuchreReviewTricksDialog::GetHand(int seat, int t, CardCode* cards) const {
  // Slot i is matched with trick i + 1: slot 2 takes the card the seat played to trick 3, or the
  // hand's card 2 if it has not played there. At t 0 the played cards are skipped and the hand
  // alone is read.
  for (int i = 0; i < 5; ++i) {
    cards[i] = t == 0 ? NO_CARD : euchGame->GetPlayedCardCode(i + 1, seat);
    if (cards[i] == NO_CARD) cards[i] = euchGame->GetHandCardCode(seat, i);
  }
  // Sorting works on the game's own codes, so NO_CARD becomes EMPTY_CARD only afterwards.
  if (euchGame->GetCardSorting() != 0) euchGame->SortCodesLikeHand(seat, cards, 5, t != 0);
  for (int i = 0; i < 5; ++i) cards[i] = OrEmpty(cards[i]);
  return 5;
}

const char* EuchreReviewTricksDialog::GetPlayerName(int seat) const { return euchGame->Hooks().GetPlayerName(seat); }

bool EuchreReviewTricksDialog::IsPassedOut() const { return euchGame->IsPassedOut(); }

// Show Discard raises the turned card the dealer picked up.
kivPoint EuchreReviewTricksDialog::GetHeldShift(int seat, CardCode card) const {
  const CardCode turned = CodeOf(euchGame->GetUpcard());
  // The NO_CARD test keeps a missing turned card from matching a missing hand card. West's card,
  // for example, moves 15 pixels to the right.
  return DealerHasDiscarded() && card == turned && turned != NO_CARD ? RAISE[seat] : kivPoint{0, 0};
}

// The extras start hidden; UpdateExtras reveals them when they apply.
void EuchreReviewTricksDialog::InitExtras() {
  m_poDiscardLabel = AddText(nullptr, -1, GetString("SID_EUCHRE_DISCARD"), LABEL_FONT, 530, 20, 4, 265, 1,
                             JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poShowDiscard = new CardReviewHoldButton(this);
  AddButton(m_poShowDiscard, -1, SHOW_DISCARD_VIEW, 585, 284, 1, GetString("SID_EUCHRE_SHOWDISCARD"), LABEL_FONT,
            PRESSED_FONT, DISABLED_FONT, -1, 0);
  m_poCentreCard = new CardReviewCardDisplay(-1, this);
  m_poCentreCard->SetCard(EMPTY_CARD);
  m_poCentreCard->MoveTo(CENTRE_POINT.x, CENTRE_POINT.y);
  m_poCentreCard->Hide();
  m_poDiscardLabel->Hide();
  m_poShowDiscard->Hide();
}

void EuchreReviewTricksDialog::UpdateExtras(int /*t*/, bool held) {
  const bool passedOut = IsPassedOut();
  // True for a hand that was bid and is open to full review. Otherwise Show Discard is hidden and
  // holding it has no effect here.
  const bool whole = !passedOut && !IsLastTrickOnly();
  const bool discarded = DealerHasDiscarded();
  if (whole) {
    m_poShowDiscard->SetLabelText(GetString(discarded ? "SID_EUCHRE_SHOWDISCARD" : "SID_EUCHRE_SHOWTOPCARD"));
    m_poShowDiscard->Show();
  } else {
    m_poShowDiscard->Hide();
  }
  // The turned card in the middle: a hand nobody bid, or one whose dealer
  // left it while the button is held.
  if (passedOut || (whole && held && !discarded))
    ShowCard(m_poCentreCard, CodeOf(euchGame->GetUpcard()), CENTRE_POINT, 1);
  else
    m_poCentreCard->Hide();
  const EuchrePlayer* dealer = euchGame->GetDealer();
  if (whole && held && discarded) {
    // Indexed by the dealer's place at the table, not by seat; a place outside 0 to 3 uses the
    // bottom entry. The label is 530 wide with centred text, so x 20 centres the words at 285.
    static constexpr kivPoint kLabelPoints[4] = {{20, 302}, {20, 282}, {-20, 292}, {60, 292}};
    const int position = dealer->GetPosition();
    Place(m_poDiscardLabel, kLabelPoints[position >= 0 && position < 4 ? position : EUCHRE_BOTTOM]);
  } else {
    m_poDiscardLabel->Hide();
  }
}

void EuchreReviewTricksDialog::ReplayFrom(int t) {
  EuchreTable* table = roomEuchre ? roomEuchre->GetTable() : nullptr;
  if (table) table->HideStandings();
  // Only a replay from the first trick asks whether to bid again; a yes restarts from 0 instead of
  // 1.
  const bool rebid = t == 1 && AskToReplayAgain("SID_CARD_ASKREPLAYREBID");
  EuchreHooks& hooks = euchGame->Hooks();
  // Going back to trick 0 or 1 leaves no finished trick to review, so the review button and its
  // menu command go. A replay from trick 3 keeps both.
  if (t < 2) {
    hooks.ShowButton(EUCHRE_REVIEW_BUTTON, false);
    hooks.EnableMenuCommand(EUCHRE_REVIEW_COMMAND, false);
  }
  euchGame->StartReplay(rebid ? 0 : t);
}
