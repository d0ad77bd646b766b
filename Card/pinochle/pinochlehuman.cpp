// The person's decisions through the dialogs: a bid or a pass, the trump
// suit, and the meld box's Add, Done, OK and two-hand Done, with the box's
// title and the review's raised meld cards. The table's widgets only pass
// the clicks on; every check of the rules is made here.
#include <string>
#include <vector>

#include "Card/cardtext.h"
#include "Card/pinochle/pinochleai.h"
#include "Card/pinochle/pinochlegame.h"
#include "kivlib/platform/osutil.h"

// --- Bidding -----------------------------------------------------------------

int PinochleGame::GetBidMinimum() const {
  const PinochlePlayer* p = GetPlayer(currentPlayer);
  if (bidWinner != -1 && p) return p->bid;
  return GetGameType() == PGT_DOUBLEPACK ? 500 : 100;
}

std::string PinochleGame::GetBidInfoText() const {
  const PinochlePlayer* p = GetPlayer(currentPlayer);
  if (bidWinner == -1 || !p) return "";
  const char* sid = GetPlayer(bidWinner) == p->GetPartner() ? "SID_PINOCHLE_PARTNERSBID_FORMAT"
                                                             : "SID_PINOCHLE_OPPONENTSSBID_FORMAT";
  return FillTextFields(m_rHooks.GetString(sid), {std::to_string(highBid).c_str()});
}

void PinochleGame::OpenHumanBidding() {
  if (PinochlePlayer* p = GetPlayer(currentPlayer)) p->hasBid = p->passed = false;
}

bool PinochleGame::HumanBid(int value) {
  PinochlePlayer* p = GetPlayer(currentPlayer);
  if (!ASSERT_HELD(p != nullptr)) return false;
  p->bid = static_cast<int16_t>(value);
  // The spin box offers nothing below the lowest legal bid; a lower value
  // is refused all the same.
  if (value <= highBid) {
    m_rHooks.ShowMessage(m_rHooks.GetString("SID_PINOCHLE_MUSTBIDHIGHER"), "SID_PINOCHLE_INVALIDBID");
    return false;
  }
  if (GetGameType() == PGT_DOUBLEPACK && !HoldsAnyMarriage(*p)) {
    m_rHooks.ShowMessage(m_rHooks.GetString("SID_PINOCHLE_MUSTHAVEMARRIAGETOBID"), "SID_PINOCHLE_INVALIDBID");
    return false;
  }
  m_rHooks.HideBiddingDialog();
  SendMove(GMPI_BID, p->seat, p->bid);
  return true;
}

void PinochleGame::HumanPass() {
  PinochlePlayer* p = GetPlayer(currentPlayer);
  if (!ASSERT_HELD(p != nullptr)) return;
  p->bid = highBid;
  m_rHooks.HideBiddingDialog();
  SendMove(GMPI_BID, p->seat, 0);
}

bool PinochleGame::HumanChooseTrump(int suit) {
  PinochlePlayer* winner = GetPlayer(bidWinner);
  if (!ASSERT_HELD(winner != nullptr) || suit < CLUBS || suit > SPADES) return false;
  trumpSuit = static_cast<int16_t>(suit);
  if (GetGameType() == PGT_DOUBLEPACK && (!winner->hand->FindCard(KING, suit) || !winner->hand->FindCard(QUEEN, suit))) {
    m_rHooks.ShowMessage(m_rHooks.GetString("SID_PINOCHLE_MARRIAGEREQUIRED2"), "SID_PINOCHLE_INVALIDSUIT");
    return false;
  }
  m_rHooks.CloseTrumpDialog();
  SendMove(GMPI_CHOOSETRUMP, winner->seat, suit);
  return true;
}

// --- The meld box ------------------------------------------------------------

void PinochleGame::UpdateMeldTitle(PinochlePlayer* player) {
  if (!player) return;
  const bool stillMelding = meldMode == 2 && !player->didMeld;
  const std::string points = std::to_string(player->meldPoints);
  if (player->IsHumanPlayer()) {
    if (player->meldPoints != 0)
      meldTitle = FillTextFields(m_rHooks.GetString("SID_PINOCHLE_YOURMELD_FORMAT"), {points.c_str()});
    else
      meldTitle = m_rHooks.GetString(stillMelding ? "SID_PINOCHLE_YOURMELD_STILLMELDING" : "SID_PINOCHLE_YOURMELD");
  } else if (player->meldPoints != 0) {
    meldTitle = FillTextFields(m_rHooks.GetString("SID_PINOCHLE_PLAYERMELD_FORMAT"),
                               {player->GetPlayerName(), points.c_str()});
  } else {
    const char* sid = stillMelding ? "SID_PINOCHLE_PLAYERMELD_STILLMELDING" : "SID_PINOCHLE_MELD_FORMAT3";
    meldTitle = FillTextFields(m_rHooks.GetString(sid), {player->GetPlayerName()});
  }
}

namespace {

// The player's meld points taken from the list, after the finder added
// points to it.
void TakeMeldPoints(PinochleGame& g, PinochlePlayer* p, int points) {
  const int score = g.ScoreMeldListForPlayer(p);
  ASSERT(score == p->meldPoints + points);
  p->meldPoints = static_cast<int16_t>(score);
}

}  // namespace

int PinochleGame::AddSelection() {
  PinochlePlayer* p = GetPlayer(currentPlayer);
  if (!ASSERT_HELD(p != nullptr && ai != nullptr)) return 0;
  // Each press makes one meld group: the first kind the finder reaches.
  const int points = ai->MeldNext(p);
  TakeMeldPoints(*this, p, points);
  UpdateMeldTitle(p);
  if (points == 0) m_rHooks.ShowMessage(m_rHooks.GetString("SID_PINOCHLE_BADMELD"), "SID_GENERIC_INVALIDPLAY");
  p->LowerAllCards();
  m_rHooks.ShowMeldBox(true);
  return points;
}

void PinochleGame::FinishMelding() {
  PinochlePlayer* p = GetPlayer(currentPlayer);
  if (!ASSERT_HELD(p != nullptr)) return;
  meldMode = 2;
  meldingPlayer = p;
  p->LowerAllCards();
  SendMeld(p);
  UpdateMeldTitle(p);
  m_rHooks.ShowMeldBox(true);
}

void PinochleGame::DismissMeldBox() {
  CloseMeldBox();
  CheckReward(3, 0);
}

bool PinochleGame::FinishTwoHandMeld() {
  // The trick's winner melds; the box shows nobody else.
  PinochlePlayer* p = meldingPlayer ? meldingPlayer : GetPlayer(currentPlayer);
  if (!ASSERT_HELD(p != nullptr && ai != nullptr)) return false;
  const int points = ai->MeldNext(p);
  if (points == 0 && p->CountSelected() > 0) {
    m_rHooks.ShowMessage(m_rHooks.GetString("SID_PINOCHLE_BADMELD_TWOPLAYER"), "SID_GENERIC_INVALIDPLAY");
    p->LowerAllCards();
    return false;
  }
  // A meld, or no card raised: nothing melded this turn.
  TakeMeldPoints(*this, p, points);
  p->LowerAllCards();
  CloseMeldBox();
  if (points != 0) ShowScores();
  m_rHooks.SetNextState(6);
  m_rHooks.CueAfter(0);
  if (deck->GetTopCard() >= 0) {
    p->hand->LayoutTwoHand();
  } else {
    p->hand->Layout(true);
    if (players[1]) players[1]->hand->Layout(true);
  }
  waitingForHuman = false;
  return true;
}

bool PinochleGame::CanFinishMelding() const {
  const PinochlePlayer* p = GetPlayer(currentPlayer);
  if (meldMode != 1 || !p) return false;
  for (const PinochleCard* c : p->hand->Cards())
    if (c->highlighted) return false;
  return true;
}

std::string PinochleGame::FormatMeldRow(PinochlePlayer* player, int row) {
  if (!ASSERT_HELD(player && row >= 0 && row < MELD_TILES)) return "";
  const MeldEntry& e = player->melds[row];
  if (meldMode == 2) HighlightMeldCards(e.meldType, e.suit, e.count);
  return GetMeldRowText(player, row);
}

void PinochleGame::HighlightMeldCards(int meldType, int suit, int count) {
  PinochlePlayer* p = meldingPlayer;
  if (!p) return;
  p->LowerAllCards();
  const PinochleHand& hand = *p->hand;
  // A listed card no longer in the hand is passed over.
  auto raise = [&](int rank, int cardSuit, int meldClass) {
    PinochleCard* c = hand.FindUsedUnhighlightedCard(rank, cardSuit, meldClass);
    if (c) c->SetHighlighted(true);
    return c;
  };
  // A royal marriage beside a run of trump: the run's king and queen are
  // taken first and lowered again at the end, so the marriage's own show.
  std::vector<PinochleCard*> passedOver;
  int row = -1;
  for (int copy = 0; copy < count && copy < 4; ++copy) {
    switch (meldType) {
      case mtDix: raise(NINE, trumpSuit, PIN_SPECIAL); break;
      case mtPinochle:
        raise(JACK, DIAMONDS, PIN_SPECIAL);
        raise(QUEEN, SPADES, PIN_SPECIAL);
        break;
      case mtAces:
      case mtKings:
      case mtQueens:
      case mtJacks:
        for (int s = CLUBS; s <= SPADES; ++s) raise(ACEHIGH - (meldType - mtAces), s, PIN_AROUND);
        break;
      case mtRoyalMarriage:
        if (p->FindMeld(mtRun, trumpSuit, row) > 0)
          for (int rank : {KING, QUEEN})
            if (PinochleCard* c = raise(rank, suit, PIN_SEQUENCE)) passedOver.push_back(c);
        [[fallthrough]];
      case mtMarriage:
        raise(KING, suit, PIN_SEQUENCE);
        raise(QUEEN, suit, PIN_SEQUENCE);
        break;
      case mtRun:
        for (int rank : {ACEHIGH, TEN, KING, QUEEN, JACK}) raise(rank, trumpSuit, PIN_SEQUENCE);
        break;
      default: break;
    }
  }
  for (PinochleCard* c : passedOver) c->SetHighlighted(false);
}
