#include "Card/skat/room/skatreview.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "Card/cardtabledisplay.h"
#include "Card/skat/room/skatroom.h"
#include "Card/skat/skatsettings.h"
#include "Card/skat/skatstate.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivgroupbox.h"
#include "kivlib/kivtext.h"
#include "Card/cardtext.h"
#include "kivlib/platform/services.h"

namespace {

SkatState* State() { return skatRoom ? skatRoom->GetState() : nullptr; }

CardReviewLayout Layout() {
  CardReviewLayout layout;
  layout.handSize = SKAT_HAND_SIZE;
  layout.trickCount = SKAT_HAND_SIZE;
  const kivPoint hand[4] = {{173, 458}, {23, 188}, {173, 38}, {443, 188}};
  for (int position = 0; position < 4; ++position) layout.handPoints[position] = hand[position];
  layout.titleJustification = JUSTIFY_RIGHT | JUSTIFY_VCENTER;
  return layout;
}

bool IsSkatSeat(int seat) { return seat >= 0 && seat < SKAT_NUM_PLAYERS; }

// The right-hand column below the trick panel: the contract, then the skat
// with its two cards side by side, then the original-skat button.
constexpr int GROUP_FONT = 72, TEXT_FONT = 31, LABEL_FONT = 72, PRESSED_FONT = 75, DISABLED_FONT = 74;
constexpr int TRICK_FONT = 72, CONCEDED_FONT = 31;
constexpr int COLUMN_X = 591, COLUMN_WIDTH = 164;
constexpr int BID_BOX_Y = 270, BID_BOX_HEIGHT = 76;
constexpr int SKAT_BOX_Y = 350, SKAT_BOX_HEIGHT = 136;
constexpr kivPoint SKAT_CARD_POINTS[2] = {{COLUMN_X + 10, SKAT_BOX_Y + 18}, {COLUMN_X + 84, SKAT_BOX_Y + 18}};
constexpr int ORIGINAL_SKAT_VIEW = 3300222;
constexpr kivPoint ORIGINAL_SKAT_POINT = {COLUMN_X + 40, SKAT_BOX_Y + SKAT_BOX_HEIGHT + 6};

void ShowAt(kivFeature* feature, kivPoint at) {
  feature->MoveTo(at.x, at.y);
  feature->Show();
}

}  // namespace

// ---------------------------------------------------------------------------
// One seat of the review.

// A conceded hand shows no trick; else each trick card has its card points:
// beside the card in the whole hand's review, under the seat's name in the
// last trick's, where the three cards lie over each other and a plate on a
// card would hide another's corner.
void SkatReviewTricksPlayer::UpdateExtras(bool lastTrickOnly, int t, bool) {
  const SkatState* s = State();
  CardReviewCardDisplay* card = GetTrickCard();
  if (!IsSkatSeat(m_nSeat)) {
    card->Hide();
    HideNamePlate();
    HidePoints();
    return;
  }
  if (s && s->GetConceder() >= 0) card->Hide();
  const int points = SkatState::GetCardPoints(GetRank(card->GetCard()));
  if (t < 1 || !card->IsShown()) {
    HidePoints();
  } else if (lastTrickOnly) {
    kivView* name = GetNamePlate();
    ShowPoints(points, {name->GetX() + (name->GetWidth() - PLATE_WIDTH) / 2, name->GetY() + name->GetHeight() + 2});
  } else {
    ShowTrickCardPoints(points);
  }
}

// ---------------------------------------------------------------------------
// The review dialog.

SkatReviewTricksDialog::SkatReviewTricksDialog() : CardReviewDialog(Layout()) {}

SkatReviewTricksDialog::~SkatReviewTricksDialog() {
  DeleteAll(m_apSkat);
}

void SkatReviewTricksDialog::InitExtras() {
  m_poBidBox = AddGroupBox(nullptr, -1, GetString("SID_SKAT_BID"), GROUP_FONT, COLUMN_WIDTH, BID_BOX_HEIGHT, COLUMN_X,
                           BID_BOX_Y, 1, 230, 230, 220, 35, 60, 71, false);
  m_poBidText = AddText(nullptr, -1, "", TEXT_FONT, COLUMN_WIDTH - 12, BID_BOX_HEIGHT - 22, COLUMN_X + 6,
                        BID_BOX_Y + 18, 2, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  m_poSkatBox = AddGroupBox(nullptr, -1, GetString("SID_SKAT_SKAT"), GROUP_FONT, COLUMN_WIDTH, SKAT_BOX_HEIGHT,
                            COLUMN_X, SKAT_BOX_Y, 1, 230, 230, 220, 35, 60, 71, false);
  for (SkatReviewTricksCardDisplay*& card : m_apSkat) {
    card = new SkatReviewTricksCardDisplay(-1, this);
    card->SetCard(EMPTY_CARD);
    card->Hide();
  }
  m_poOriginalSkat = new SkatShowOriginalSkatButton(this);
  AddButton(m_poOriginalSkat, -1, ORIGINAL_SKAT_VIEW, ORIGINAL_SKAT_POINT.x, ORIGINAL_SKAT_POINT.y, 2,
            GetString("SID_SKAT_ORIGINALSKAT"), LABEL_FONT, PRESSED_FONT, DISABLED_FONT, -1, 0);
  for (kivFeature* feature : std::initializer_list<kivFeature*>{m_poBidBox, m_poBidText, m_poSkatBox, m_poOriginalSkat})
    feature->Hide();
}

int SkatReviewTricksDialog::GetTablePosition(int seat) const {
  return IsSkatSeat(seat) ? SkatState::GetDisplayPosition(seat) : 2;
}

bool SkatReviewTricksDialog::HasGame() const { return State() != nullptr; }

void SkatReviewTricksDialog::ButtonClicked(int id) {
  const SkatState* s = State();
  if ((id == ID_PREVIOUS || id == ID_NEXT) && s && s->GetConceder() >= 0) return;
  CardReviewDialog::ButtonClicked(id);
}

void SkatReviewTricksDialog::HandCardClicked(CardReviewCardDisplay* display) {
  const SkatState* s = State();
  if (s && s->GetConceder() >= 0) return;
  CardReviewDialog::HandCardClicked(display);
}

const char* SkatReviewTricksDialog::GetPlayerName(int seat) const {
  return IsSkatSeat(seat) ? CardReviewDialog::GetPlayerName(seat) : nullptr;
}

int SkatReviewTricksDialog::GetTrickInPlay() const { return State()->GetTrickNumber(); }

int SkatReviewTricksDialog::GetLastReviewTrick() const {
  const SkatState* s = State();
  return s ? std::clamp(s->GetTrickNumber() - 1, 1, SKAT_HAND_SIZE) : 1;
}

CardCode SkatReviewTricksDialog::Played(const SkatState& s, int t, int seat) {
  if (t < 1 || t > SKAT_HAND_SIZE || !IsSkatSeat(seat)) return EMPTY_CARD;
  return s.current.players[seat].played[t - 1];
}

// The first trick's leader is forehand, each later one's the winner of the
// trick before; a trick nobody has played to has none.
int SkatReviewTricksDialog::GetTrickLeader(int t) const {
  const SkatState& s = *State();
  if (t < 1 || t > SKAT_HAND_SIZE || t > s.GetTrickNumber()) return -1;
  const int leader = t == 1 ? s.GetForehand() : s.current.trickWinner[t - 2];
  return IsSkatSeat(leader) && Played(s, t, leader) != EMPTY_CARD ? leader : -1;
}

CardCode SkatReviewTricksDialog::GetTrickCard(int t, int seat) const {
  return GetTrickLeader(t) >= 0 ? Played(*State(), t, seat) : EMPTY_CARD;
}

// Who led and who took the trick, its card points, and a Kontra or Re
// said in it.
int SkatReviewTricksDialog::DescribeTrick(int t, std::string& text) {
  const SkatState& s = *State();
  const int leader = GetTrickLeader(t);
  const int winner = t < s.GetTrickNumber() ? s.current.trickWinner[t - 1] : -1;
  if (!IsSkatSeat(leader) || !IsSkatSeat(winner)) {
    text.clear();
    return -1;
  }
  int points = 0;
  for (int seat = 0; seat < SKAT_NUM_PLAYERS; ++seat) {
    const CardCode card = Played(s, t, seat);
    if (card != EMPTY_CARD) points += SkatState::GetCardPoints(GetRank(card));
  }
  auto line = [this](const char* key, int seat) {
    const char* name = GetPlayerName(seat);
    return FillTextFields(GetString(key), {name ? name : ""});
  };
  text = line("SID_SKAT_LEADER_FORMAT", leader) + "\n" + line("SID_SKAT_WINNER_FORMAT", winner) + "\n" +
         FillTextFields(GetString("SID_SKAT_TRICKVALUE_FORMAT"), {std::to_string(points).c_str()});
  // A line more for each Kontra or Re said in the trick.
  auto add = [&](const char* key, int seat) {
    text += '\n';
    text += line(key, seat);
  };
  const int declarer = s.GetDeclarer();
  for (int seat = 0; seat < SKAT_NUM_PLAYERS; ++seat)
    if (seat != declarer && s.GetKontraTrick(seat) == t) add("SID_SKAT_KONTRASAID_FORMAT", seat);
  if (IsSkatSeat(declarer) && s.GetKontraTrick(declarer) == t) add("SID_SKAT_RESAID_FORMAT", declarer);
  return winner;
}

int SkatReviewTricksDialog::GetTrickOfCard(CardCode card, bool) const {
  const SkatState& s = *State();
  if (card == EMPTY_CARD || card == FACE_DOWN_CARD) return 0;
  for (int t = 1; t <= SKAT_HAND_SIZE; ++t)
    for (int seat = 0; seat < SKAT_NUM_PLAYERS; ++seat)
      if (Played(s, t, seat) == card) return t;
  return 0;
}

// The hand as it was played: the seat's card of every trick and the cards
// it still holds, sorted for the contract in the player's order.
int SkatReviewTricksDialog::GetHand(int seat, int, CardCode* cards) const {
  const SkatState& s = *State();
  if (!IsSkatSeat(seat)) return 0;
  int count = 0;
  if (IsHeld()) {
    for (int i = 0; i < SKAT_HAND_SIZE; ++i)
      if (const CardCode card = s.GetDealtHandCard(seat, i); card != EMPTY_CARD) cards[count++] = card;
    SkatState::SortCardsForContract(cards, count, s.GetContract());
    OrderAlongHand(cards, count, GetTablePosition(seat), SkatSettings::GetSortAscending(s.Hooks()));
    return count;
  }
  for (int t = 1; t <= SKAT_HAND_SIZE && count < SKAT_HAND_SIZE; ++t)
    if (Played(s, t, seat) != EMPTY_CARD) cards[count++] = Played(s, t, seat);
  for (int i = 0; i < SKAT_HAND_SLOTS && count < SKAT_HAND_SIZE; ++i) {
    const CardCode card = s.GetHandCard(seat, i);
    if (card != EMPTY_CARD && GetTrickOfCard(card, false) == 0) cards[count++] = card;
  }
  SkatState::SortCardsForContract(cards, count, s.GetContract());
  OrderAlongHand(cards, count, GetTablePosition(seat), SkatSettings::GetSortAscending(s.Hooks()));
  return count;
}

void SkatReviewTricksDialog::ReplayFrom(int t) {
  // Only a hand played to its end is played again; the last trick's review
  // during play offers no Replay.
  if (IsLastTrickOnly() || !State()->IsHandOver()) return;
  if (skatRoom) skatRoom->StartReplay(t, t == 1 && AskToReplayAgain("SID_CARD_ASKREPLAYREBID"));
}

void SkatReviewTricksDialog::UpdateExtras(int, bool held) {
  const SkatState& s = *State();
  const bool whole = !IsLastTrickOnly();
  const bool ramsch = s.GetContract() == SKATCT_RAMSCH;
  // Only a pushed-on Ramsch is worth playing again: a plain one is dealt
  // and played out with no choice before the first card.
  const bool plainRamsch = ramsch && s.GetRamschVersion() != SKATR_SCHIEBERAMSCH;
  // A hand resigned before its first card has no play to take up again.
  const bool offered = whole && !plainRamsch && !s.IsHandGame() && !s.HasDeclarerResigned() &&
                       !(skatRoom && skatRoom->IsShowingStandings());
  if (kivButton* replay = GetReplayButton(); replay && !offered) replay->Hide();
  // A conceded hand: its heading says so, and there is no trick to step to.
  const bool conceded = s.GetConceder() >= 0;
  if (kivText* label = GetTrickLabel()) {
    if (conceded && whole) {
      label->SetFont(CONCEDED_FONT, -1, KIV_DEFAULT_TEXT_COLOR);
      label->SetText(GetString("SID_SKAT_HAND_CONCEDED"));
    } else if (label->GetFont() != TRICK_FONT) {
      label->SetFont(TRICK_FONT, -1, KIV_DEFAULT_TEXT_COLOR);
    }
  }
  if (conceded && whole) {
    GetPreviousButton()->Disable();
    GetNextButton()->Disable();
    GetLeaderMarker()->Hide();
    GetWinnerMarker()->Hide();
    GetHistoryText()->SetText("");
  }
  for (kivFeature* feature : std::initializer_list<kivFeature*>{m_poBidBox, m_poBidText, m_poSkatBox, m_poOriginalSkat,
                                                                m_apSkat[0], m_apSkat[1]})
    feature->Hide();
  if (!whole) return;

  // The contract: who played it and what, or how it was given up; a
  // Ramsch round has nobody to name.
  std::string bid;
  if (ramsch) {
    bid = GetString("SID_SKAT_RAMSCHROUND");
  } else {
    const int seat = s.GetConceder() >= 0 ? s.GetConceder() : s.GetDeclarer();
    const char* name = IsSkatSeat(seat) ? GetPlayerName(seat) : nullptr;
    bid = std::string(name ? name : "") + "\n\n";
    if (s.HasDeclarerResigned())
      bid += GetString("SID_SKAT_RESIGNED");
    else if (s.HaveDefendersConceded())
      bid += GetString("SID_SKAT_DECLAREDSCHENKEN");
    else
      bid += s.GetBidText(true);
  }
  m_poBidText->SetText(bid.c_str());
  m_poBidBox->Show();
  m_poBidText->Show();

  // The skat as it lies now, or as it was dealt while the button is held.
  const CardCode* skat = held ? s.GetOriginalSkat() : s.GetSkat();
  m_poSkatBox->Show();
  for (int i = 0; i < 2; ++i) {
    if (skat[i] == EMPTY_CARD) continue;
    m_apSkat[i]->SetCard(skat[i]);
    m_apSkat[i]->SetFaceDown(false);
    m_apSkat[i]->SetPriority(i + 2);
    ShowAt(m_apSkat[i], SKAT_CARD_POINTS[i]);
  }
  m_poOriginalSkat->Show();
}
