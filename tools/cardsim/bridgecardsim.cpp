// Bridge in the simulator: the rules (BridgeState) and four computer players
// (BridgeAI, the bidding and card-play engines), stepped as the table's turn
// flow steps them, without a window: the deal, each call, each card, each
// finished trick and each scored hand is one move. A game is one rubber of
// rubber bridge at the beginner's level.
#include <memory>

#include "Card/bridge/bridgeai.h"
#include "Card/bridge/bridgeaiplayer.h"
#include "Card/bridge/bridgestate.h"
#include "Card/card.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "tools/cardsim/cardsimgames.h"
#include "tools/common/bridgesilenthooks.h"

namespace {

class BridgeCardSim : public CardSimGame {
 public:
  const char* GetName() const override { return "Bridge"; }

  void NewGame(Random&) override {
    m_pHooks = std::make_unique<BridgeSilentHooks>(1);
    m_pState = std::make_unique<BridgeState>(*m_pHooks);
    m_pAI = std::make_unique<BridgeAI>(*m_pState);
    BridgeAIPlayer::FreeTrialCache();
    m_pState->Init();
    m_pState->NewRubber();
  }

  bool PlayMove(Random&) override {
    BridgeState& state = *m_pState;
    BridgeHandState& h = state.GetHandState();
    if (h.trickNumber == 0) {
      Deal();
      return true;
    }
    if (state.IsHandOver()) {
      if (!h.handScored) {
        if (!h.passedOut) ScoreHand();
        h.handScored = 1;
        return true;
      }
      if (state.IsRubberOver()) return false;
      h.handScored = 0;
      state.NewHand(false);
      return true;
    }
    if (state.IsTrickComplete()) {
      if (state.EndTrick() < 0) return false;  // reported by the state
      state.ClearPlayedCards();
      ++h.trickNumber;
      return true;
    }
    const int bidder = state.GetCurrentBidder();
    if (bidder != -1) {
      state.MakeCall(bidder, m_pAI->GetCall(bidder, state.GetStrengthOfCurrentSeat(), state.GetOpponentStrength()));
      return true;
    }
    const int seat = state.GetCurrentPlayerInPlay();
    if (seat < 0) {
      ASSERT(seat >= 0);
      return false;
    }
    const bool opening = !h.playStarted;
    state.PlayCard(seat, m_pAI->GetPlay(seat, state.GetStrengthOfCurrentSeat(), state.GetOpponentStrength()));
    if (opening) state.ExposeDummy();
    return true;
  }

  std::vector<int> GetDeck() const override { return CardSimDeck(DECK_STANDARD); }

  // Before the deal the pack; then the hands, the cards on the trick and
  // the tricks recorded.
  std::vector<int> GetCardsInPlay() const override {
    const BridgeHandState& h = m_pState->GetHandState();
    if (h.trickNumber == 0) return GetDeck();
    std::vector<int> cards;
    for (const BridgeSeatCards& seat : h.seats) {
      CardSimAddCards(cards, seat.hand, BRIDGE_HAND_SIZE);
      CardSimAddCards(cards, &seat.played, 1);
    }
    // A trick is recorded as it ends, in the same move that clears the
    // cards from the table.
    for (const BridgeTrick& trick : h.tricks)
      if (trick.leader >= 0) CardSimAddCards(cards, trick.cards, BRIDGE_NUM_PLAYERS);
    return cards;
  }

  // North-South (0) or East-West (1), by the rubber's totals.
  int GetWinner() const override {
    return m_pState->GetTotalScore(SOUTH) >= m_pState->GetTotalScore(WEST) ? 0 : 1;
  }

  void SyncState(RecordStream& stream) override { m_pState->GetHandState().Sync(stream); }

 private:
  // A played contract scores for one side or the other and takes nothing
  // from either.
  void ScoreHand() {
    BridgeState& state = *m_pState;
    const int before[2] = {state.GetTotalScore(SOUTH), state.GetTotalScore(WEST)};
    state.ScoreHand();
    const int after[2] = {state.GetTotalScore(SOUTH), state.GetTotalScore(WEST)};
    if (after[0] < before[0] || after[1] < before[1] || after[0] + after[1] == before[0] + before[1])
      Assert("a played hand adds to the score", __FILE__, __LINE__);
  }

  // Shuffled and dealt one by one from the dealer's left, as the table deals.
  void Deal() {
    BridgeState& state = *m_pState;
    BridgeHandState& h = state.GetHandState();
    h.trickNumber = 1;
    if (h.rubberNotStarted) state.StartRubber();
    LogicalDeck deck;
    deck.Build(0);
    deck.Shuffle(true);
    int seat = BridgeState::GetNextSeat(h.dealer);
    for (int n = 0; n < 52; ++n) {
      AddCard(h.seats[seat].hand, BRIDGE_HAND_SIZE, deck.DealCard());
      seat = BridgeState::GetNextSeat(seat);
    }
    for (BridgeSeatCards& cards : h.seats) SortCardsBySuit(cards.hand, BRIDGE_HAND_SIZE);
  }

  std::unique_ptr<BridgeSilentHooks> m_pHooks;
  std::unique_ptr<BridgeState> m_pState;
  std::unique_ptr<BridgeAI> m_pAI;
};

}  // namespace

std::unique_ptr<CardSimGame> bridgeCardSim() { return std::make_unique<BridgeCardSim>(); }
