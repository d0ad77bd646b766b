#include "Card/pinochle/room/pinochlereview.h"

#include <algorithm>
#include <string>

#include "Card/pinochle/pinochlegame.h"
#include "Card/pinochle/room/pinochleroom.h"
#include "Card/pinochle/room/pinochleshellhooks.h"
#include "Card/pinochle/room/pinochletable.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/services.h"

namespace {

constexpr int SHOW_MELD_VIEW = 3300239;
constexpr int LABEL_FONT = 72, PRESSED_FONT = 75, DISABLED_FONT = 74;
constexpr kivPoint CENTRE_POINT{400, 242};
// The first twelve tricks of the two-hand game are played from the hand
// the stock refills.
constexpr int TWO_HAND_STOCK_TRICKS = 12;

// By table position: the meld points' plate, the shift of a hand's first
// card in the double-pack game and the offsets of its two rows, and the
// direction toward the table's centre.
constexpr kivPoint MELD_PLATE_POINTS[4] = {{254, 393}, {170, 286}, {254, 188}, {345, 286}};
constexpr kivPoint TWO_ROW_SHIFT[4] = {{6, 3}, {-3, 4}, {6, -3}, {3, 4}};
constexpr kivPoint ROW_OFFSETS[4][2] = {{{0, -33}, {8, 0}}, {{33, 0}, {0, 8}}, {{0, 0}, {8, 33}}, {{0, -8}, {-33, 0}}};
constexpr kivPoint RAISE[4] = {{0, -13}, {13, 0}, {0, 13}, {-13, 0}};

PinochleGame* Game() { return roomPinochle && roomPinochle->IsSetUp() ? roomPinochle->GetGame() : nullptr; }

kivPoint Plus(kivPoint a, kivPoint b) { return {a.x + b.x, a.y + b.y}; }

void Place(kivFeature* feature, kivPoint at) {
  feature->MoveTo(at.x, at.y);
  feature->Show();
}

CardCode CardOf(uint8_t code) {
  return IsPinochleCode(code) ? MakeCard(PinochleCodeRank(code), PinochleCodeSuit(code)) : EMPTY_CARD;
}

const PinochleStateRecord& Checkpoint(const PinochleGame& g, int t) {
  return g.history[std::clamp(t, 0, PINOCHLE_HISTORY_CHECKPOINTS - 1)];
}

// Lowest first; of equal cards the melded copy, then the raised one, first.
bool BelongsAfter(const PinochleReviewCard& a, const PinochleReviewCard& b) {
  if (a.card != b.card) return CodeSortsBefore(a.card, b.card);
  if (a.melded != b.melded) return b.melded;
  return b.raised && !a.raised;
}

CardReviewLayout Layout(int tricks) {
  CardReviewLayout layout;
  layout.handSize = PINOCHLE_MAX_HAND;
  layout.trickCount = tricks;
  layout.titleJustification = JUSTIFY_RIGHT | JUSTIFY_VCENTER;
  return layout;
}

}  // namespace

// ---------------------------------------------------------------------------
// One seat of the review.

void PinochleReviewTricksPlayer::HideAll() {
  for (int i = 0; i < PINOCHLE_MAX_HAND; ++i) {
    GetHandCard(i)->Hide();
    GetShade(i)->Hide();
  }
  GetTrickCard()->Hide();
  HidePoints();
  HideNamePlate();
}

void PinochleReviewTricksPlayer::UpdateExtras(bool lastTrickOnly, int t, bool held) {
  PinochleGame* g = Game();
  if (!g || m_nSeat >= g->GetNumberOfPlayers()) {
    HideAll();
    return;
  }
  const int p = std::clamp(m_poReview->GetTablePosition(m_nSeat), 0, 3);
  // North's name clears the upper of its two rows.
  if (!lastTrickOnly && g->GetGameType() == PGT_DOUBLEPACK && p == 2) {
    const kivPoint plate = Plus(REVIEW_PLATE_POINTS[0][2], {0, 30});
    Place(GetNamePlate(), plate);
    Place(GetNameText(), plate);
  }

  CardReviewCardDisplay* trick = GetTrickCard();
  const bool stockTrick = g->IsTwoHand() && t <= TWO_HAND_STOCK_TRICKS;
  if (held && !lastTrickOnly) {
    const PinochlePlayer* player = g->GetPlayer(m_nSeat);
    ShowPoints(player ? player->meldPoints : 0, MELD_PLATE_POINTS[p]);
  } else if (trick->IsShown() && !stockTrick) {
    ShowTrickCardPoints(g->GetCardPoints(trick->GetCard()));
  } else {
    HidePoints();
  }
  if (!lastTrickOnly) LayOutHand(t, held);
}

// Each card at its slot, the turned-up trump raised, and a shade over each
// copy played before the shown trick (over every card outside a meld while
// Show Melds is held).
void PinochleReviewTricksPlayer::LayOutHand(int t, bool held) {
  PinochleGame& g = *Game();
  auto* review = static_cast<PinochleReviewTricksDialog*>(m_poReview);
  const std::vector<PinochleReviewCard> list = review->GetHandList(m_nSeat, t);
  const int n = static_cast<int>(list.size());
  const bool twoRows = g.GetGameType() == PGT_DOUBLEPACK;
  const bool twoHand = g.IsTwoHand();
  const int p = std::clamp(review->GetTablePosition(m_nSeat), 0, 3);
  const int rowLength = twoRows ? PINOCHLE_MAX_HAND : n;
  for (int i = 0; i < PINOCHLE_MAX_HAND; ++i) {
    CardReviewCardDisplay* display = GetHandCard(i);
    kivView* shade = GetShade(i);
    if (i >= n) {
      display->Hide();
      shade->Hide();
      continue;
    }
    const PinochleReviewCard& entry = list[i];
    kivPoint at = PinochleReviewTricksDialog::GetSlotPoint(p, i, twoRows);
    if (entry.raised && (held || twoHand)) at = Plus(at, RAISE[p]);
    const int priority = p == 3 ? 2 * (rowLength - i) : 2 * (i + 1);
    display->SetCard(entry.card);
    display->SetFaceDown(false);
    display->SetDesign(p);
    display->SetPriority(priority);
    Place(display, at);

    // Which copy this is: the equal cards before it, and in the two-hand
    // game's last tricks those the seat already played from the stock hand.
    int copy = 0;
    for (int j = i - 1; j >= 0 && list[j].card == entry.card; --j) ++copy;
    if (twoHand && t > TWO_HAND_STOCK_TRICKS)
      for (int tr = 1; tr <= TWO_HAND_STOCK_TRICKS; ++tr) copy += g.GetCheckpointCard(tr, m_nSeat) == entry.card;
    bool shaded;
    if (held)
      shaded = !entry.melded;
    else if (twoHand && t <= TWO_HAND_STOCK_TRICKS)
      shaded = false;
    else
      shaded = g.FindTrickOfCard(entry.card, m_nSeat, copy) < t;
    shade->SetCel(twoHand ? 0 : m_nSeat % 2);
    shade->SetPriority(priority + 1);
    shade->MoveTo(at.x, at.y);
    if (shaded)
      shade->Show();
    else
      shade->Hide();
  }
}

// ---------------------------------------------------------------------------
// The review dialog.

PinochleReviewTricksDialog::PinochleReviewTricksDialog(int tricks) : CardReviewDialog(Layout(tricks)) {}

PinochleReviewTricksDialog::~PinochleReviewTricksDialog() {
  delete m_poCentreCard;
  m_poCentreCard = nullptr;
}

kivPoint PinochleReviewTricksDialog::GetSlotPoint(int position, int slot, bool twoRows) {
  const int p = std::clamp(position, 0, 3);
  const kivPoint first = CardReviewLayout{}.handPoints[p];
  const kivPoint step = p % 2 ? kivPoint{0, REVIEW_HAND_STEP} : kivPoint{REVIEW_HAND_STEP, 0};
  if (!twoRows) return {first.x + slot * step.x, first.y + slot * step.y};
  const int along = slot % 10 + 1;
  const kivPoint row = ROW_OFFSETS[p][slot < 10 ? 0 : 1];
  return {first.x + TWO_ROW_SHIFT[p].x + along * step.x + row.x, first.y + TWO_ROW_SHIFT[p].y + along * step.y + row.y};
}

std::vector<PinochleReviewCard> PinochleReviewTricksDialog::GetHandList(int seat, int t) const {
  std::vector<PinochleReviewCard> list;
  const PinochleGame* g = Game();
  if (!g || seat < 0 || seat >= g->GetNumberOfPlayers()) return list;
  const int n = std::min(g->GetHandSize(), PINOCHLE_MAX_HAND);
  const int type = g->GetGameType();
  if (g->IsTwoHand() && t <= TWO_HAND_STOCK_TRICKS) {
    // The hand held as trick t began; its first melded card stands out.
    const PinochleSeatRecord& record = Checkpoint(*g, t).seats[seat];
    bool raisedOne = false;
    for (int i = 0; i < n; ++i) {
      const CardCode card = CardOf(record.hand[i]);
      if (card == EMPTY_CARD) continue;
      const bool raised = !raisedOne && record.meldId[i] > 0;
      raisedOne |= raised;
      list.push_back({card, false, raised});
    }
  } else if (g->IsTwoHand()) {
    for (int i = 0; i < n; ++i) {
      const CardCode card = g->GetCheckpointCard(TWO_HAND_STOCK_TRICKS + 1 + i, seat);
      if (card != EMPTY_CARD) list.push_back({card, false, false});
    }
  } else {
    // The hand as play began, with its melds; in the turned-up-trump games
    // one copy of the trump card turned at the deal (melded as the dix) or
    // taken for it is raised.
    const PinochleSeatRecord& record = Checkpoint(*g, 1).seats[seat];
    for (int i = 0; i < n; ++i) {
      const CardCode card = CardOf(record.hand[i]);
      if (card != EMPTY_CARD) list.push_back({card, record.meldId[i] > 0, false});
    }
    if (type == PGT_TEAMPINOCHLE || type == PGT_FOURHANDPINOCHLE) {
      const CardCode turned = CardOf(Checkpoint(*g, 0).trumpCard);
      const CardCode taken = CardOf(Checkpoint(*g, 1).trumpCard);
      bool dixMelded = false;
      for (int row = 0; row < std::min<int>(record.meldsInList, MELD_TILES); ++row)
        dixMelded |= record.melds[row].meldType == mtTurnedDix;
      const bool owner = Checkpoint(*g, 1).trumpCardOwnerIndex == seat;
      for (PinochleReviewCard& entry : list) {
        if (dixMelded && entry.card == turned && turned != EMPTY_CARD) {
          entry.melded = entry.raised = true;
          break;
        }
        if (owner && entry.card == taken && taken != EMPTY_CARD) {
          entry.raised = true;
          break;
        }
      }
    }
  }
  // A bubble sort keeps the order of the flags among equal cards.
  for (size_t pass = 0; pass + 1 < list.size(); ++pass)
    for (size_t i = 0; i + 1 < list.size() - pass; ++i)
      if (BelongsAfter(list[i], list[i + 1])) std::swap(list[i], list[i + 1]);
  if (!g->GetSortAscending()) std::reverse(list.begin(), list.end());
  // East's cards run the other way along its side.
  if (GetTablePosition(seat) == 3) std::reverse(list.begin(), list.end());
  return list;
}

int PinochleReviewTricksDialog::GetTablePosition(int seat) const {
  const PinochleGame* g = Game();
  return g && g->GetNumberOfPlayers() == 2 && seat == 1 ? 2 : seat;
}

// The copy clicked: the equal cards before it in its seat's hand say which
// time the seat played it.
void PinochleReviewTricksDialog::HandCardClicked(CardReviewCardDisplay* display) {
  PinochleGame* g = Game();
  const int seat = display ? display->GetOwner() : -1;
  if (!g || g->IsTwoHand() || IsLastTrickOnly() || seat < 0 || seat >= g->GetNumberOfPlayers()) return;
  CardReviewSeat* player = CardReviewDialog::GetPlayer(seat);
  int copy = 0;
  for (int i = 0; i < PINOCHLE_MAX_HAND && player->GetHandCard(i) != display; ++i) {
    const CardReviewCardDisplay* other = player->GetHandCard(i);
    copy = other->IsShown() && other->GetCard() == display->GetCard() ? copy + 1 : 0;
  }
  const int trick = g->FindTrickOfCard(display->GetCard(), seat, copy);
  if (trick >= 1 && trick <= g->GetNumberOfTricks()) JumpToTrick(trick);
}

bool PinochleReviewTricksDialog::HasGame() const { return Game() != nullptr; }

int PinochleReviewTricksDialog::GetTrickInPlay() const { return Game()->GetTrickNumber(); }

// Only a trick whose leader put a card to it has a record.
int PinochleReviewTricksDialog::GetTrickLeader(int t) const {
  const PinochleGame* g = Game();
  if (t < 1 || t > GetLayout().trickCount) return -1;
  const int leader = g->GetCheckpointLeader(t);
  return leader >= 0 && leader < g->GetNumberOfPlayers() && g->GetCheckpointCard(t, leader) != EMPTY_CARD ? leader
                                                                                                         : -1;
}

CardCode PinochleReviewTricksDialog::GetTrickCard(int t, int seat) const {
  return GetTrickLeader(t) >= 0 ? Game()->GetCheckpointCard(t, seat) : EMPTY_CARD;
}

int PinochleReviewTricksDialog::DescribeTrick(int t, std::string& text) {
  return Game()->GetTrickHistoryText(t, &text);
}

int PinochleReviewTricksDialog::GetHand(int seat, int t, CardCode* cards) const {
  const std::vector<PinochleReviewCard> list = GetHandList(seat, t);
  for (size_t i = 0; i < list.size(); ++i) cards[i] = list[i].card;
  return static_cast<int>(list.size());
}

const char* PinochleReviewTricksDialog::GetPlayerName(int seat) const {
  const PinochleGame* g = Game();
  return g && seat < g->GetNumberOfPlayers() ? CardReviewDialog::GetPlayerName(seat) : "";
}

void PinochleReviewTricksDialog::InitExtras() {
  m_poShowMeld = new PinochleShowMeldCardsButton(this);
  AddButton(m_poShowMeld, -1, SHOW_MELD_VIEW, 585, 284, 1, GetString("SID_PINOCHLE_SHOWMELDCARDS"), LABEL_FONT,
            PRESSED_FONT, DISABLED_FONT, -1, 0);
  m_poShowMeld->Hide();
  m_poCentreCard = new CardReviewCardDisplay(-1, this);
  m_poCentreCard->SetCard(EMPTY_CARD);
  m_poCentreCard->MoveTo(CENTRE_POINT.x, CENTRE_POINT.y);
  m_poCentreCard->Hide();
}

void PinochleReviewTricksDialog::UpdateExtras(int t, bool /*held*/) {
  const PinochleGame* g = Game();
  const bool whole = !IsLastTrickOnly();
  if (whole && !g->IsTwoHand())
    m_poShowMeld->Show();
  else
    m_poShowMeld->Hide();
  // The two-hand game's turned-up trump as the trick began, while the stock
  // lasts.
  const CardCode trump = CardOf(Checkpoint(*g, t).trumpCard);
  if (whole && g->IsTwoHand() && t <= TWO_HAND_STOCK_TRICKS && trump != EMPTY_CARD) {
    m_poCentreCard->SetCard(trump);
    m_poCentreCard->SetFaceDown(false);
    m_poCentreCard->SetPriority(1);
    Place(m_poCentreCard, CENTRE_POINT);
  } else {
    m_poCentreCard->Hide();
  }
}

// Replay from trick t: the standings go, the first trick asks whether the
// auction (or the meld) is to be made again, and the game is rebuilt from
// the checkpoint with the room in replay mode; the table's Replay button
// ends it.
void PinochleReviewTricksDialog::ReplayFrom(int t) {
  PinochleGame* g = Game();
  if (!g) return;
  g->claimed = g->claimOffered = false;
  roomPinochle->DismissStandings();
  bool again = false;
  if (t == 1) {
    const int type = g->GetGameType();
    if (type == PGT_TEAMAUCTION || type == PGT_DOUBLEPACK)
      again = AskToReplayAgain("SID_CARD_ASKREPLAYREBID");
    else if (type == PGT_TEAMPINOCHLE || type == PGT_FOURHANDPINOCHLE)
      again = AskToReplayAgain("SID_CARD_ASKREPLAYREMELD");
  }
  PinochleHooks& hooks = g->Hooks();
  hooks.SetReplaying(true);
  if (t < 2) hooks.EnableMenuItem(PINOCHLE_REVIEW_MENU_ITEM, false);
  if (PinochleTable* table = roomPinochle->GetTable()) table->StopMotions();
  g->RestoreCheckpoint(again ? 0 : t);
  hooks.ShowReplayButton(true);
}
