#include "Card/crook/crookai.h"

#include "kivlib/platform/osutil.h"

namespace {

bool IsFive(CardCode card) { return GetRank(card) == FIVE; }

// Over the hand in index order, the last card the value test passes, a
// five kept over the others when fives are wanted and the others kept over
// fives when not.
template <class Passes>
int ChooseLast(const CrookState& state, int seat, bool wantFive, Passes passes) {
  int best = -1;
  CardCode bestCard = EMPTY_CARD;
  if (seat >= 0 && seat < CROOK_NUM_PLAYERS)
    for (int i = 0; i < CROOK_HAND_SIZE; ++i) {
      const CardCode c = state.live.seats[seat].hand[i];
      if (c == EMPTY_CARD || !passes(CrookState::GetCardValue(c))) continue;
      if (best == -1 || IsFive(c) == wantFive || IsFive(bestCard) != wantFive) {
        best = i;
        bestCard = c;
      }
    }
  if (best == -1) {
    Assert("bestMatch != -1", __FILE__, __LINE__);
    return 0;
  }
  return best;
}

}  // namespace

void CrookAI::Pause(bool refresh) {
  CrookHooks& hooks = m_rState.Hooks();
  if (refresh) hooks.Refresh();
  // Replaces the immediate cue a finished move's NextTurn set.
  hooks.CueNextStep(hooks.GetGameSpeed(2));
}

void CrookAI::Play() {
  const int seat = m_rState.GetCurrentSeat();
  const bool capture = m_rState.CanCaptureAny();
  const bool build = m_rState.CanBuildAny();
  const CardCode card = m_rState.GetSelectedHandCard();
  if (card == EMPTY_CARD) {
    m_rGame.SelectHandCard(capture ? ChooseCaptureCard(seat) : build ? ChooseBuildCard(seat) : ChooseDiscardCard(seat));
    Pause(true);
  } else if (!capture && !build) {
    m_rGame.Discard();
    m_rState.Hooks().Refresh();
  } else if (m_rState.CountSelectedTableCards() > 0) {
    if (capture)
      m_rGame.Capture();
    else
      m_rGame.Build();
    Pause(false);
  } else {
    if (capture)
      m_rState.SelectSubsetSum(CrookState::GetCardValue(card));
    else
      m_rState.SelectBuildWith(seat, CrookState::GetCardValue(card));
    Pause(true);
  }
}


// The last capturing five, else the last capturing card: a five is worth
// four points more to whoever takes it.
int CrookAI::ChooseCaptureCard(int seat) const {
  return ChooseLast(m_rState, seat, true, [this](int value) { return m_rState.SubsetSumExists(value); });
}

// The last buildable card that is not a five, else the last buildable five.
int CrookAI::ChooseBuildCard(int seat) const {
  return ChooseLast(m_rState, seat, false, [this](int value) { return m_rState.CanBuildWith(value); });
}

// The first card of the highest rank that is not a five; the last five
// when the hand holds only fives.
int CrookAI::ChooseDiscardCard(int seat) const {
  if (seat < 0 || seat >= CROOK_NUM_PLAYERS) return 0;
  const CardCode* hand = m_rState.live.seats[seat].hand;
  int best = 0;
  for (int i = 1; i < CROOK_HAND_SIZE && hand[i] != EMPTY_CARD; ++i)
    if ((!IsFive(hand[i]) && GetRank(hand[i]) > GetRank(hand[best])) || IsFive(hand[best])) best = i;
  return best;
}
