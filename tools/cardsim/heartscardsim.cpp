// Hearts in the simulator: the Hearts tool's table with all four seats the
// computer player; each move plays one hand through the rules.
#include <memory>

#include "Card/card.h"
#include "kivlib/platform/osutil.h"
#include "tools/cardsim/cardsimgames.h"
#include "tools/hearts/heartsrandomplay.h"

namespace {

class HeartsCardSim : public CardSimGame {
 public:
  const char* GetName() const override { return "Hearts"; }

  void NewGame(Random& random) override {
    // A table of its own per game, seeded from the run's generator.
    m_pTable = std::make_unique<HeartsRandomTable>(random.Range(0xFFFFFFFFu));
    m_pTable->SetComputerSeats(0xF);
    m_pTable->State().NewGame();
  }

  bool PlayMove(Random&) override {
    HeartsState& state = m_pTable->State();
    if (state.m_oRecord.handScored) {
      if (state.IsGameFinished()) return false;
      m_pTable->NextHand();
    }
    m_pTable->PlayHand();
    // What the table found wrong is logged as an assertion, which the run
    // counts.
    const HeartsPlayTally& tally = m_pTable->Tally();
    ASSERT(tally.badHands == 0);
    ASSERT(tally.illegalPlays == 0);
    ASSERT(tally.passMistakes == 0);
    ASSERT(tally.speechWithoutSeat == 0);
    return !state.IsGameFinished();
  }

  std::vector<int> GetDeck() const override { return CardSimDeck(DECK_STANDARD); }

  // Before the deal the pack holds every card; then the hands and the tricks
  // played do. Once the hand is over the tricks hold them all: a claim writes
  // the remaining tricks and leaves the hands as they were for the table to
  // show.
  std::vector<int> GetCardsInPlay() const override {
    const HeartsStateRecord& r = m_pTable->State().m_oRecord;
    if (r.trickNumber == 0) return GetDeck();
    std::vector<int> cards;
    if (r.trickNumber <= HEARTS_NUM_TRICKS)
      for (const HeartsSeat& seat : r.seats) CardSimAddCards(cards, seat.hand, HEARTS_HAND_SIZE);
    for (const HeartsTrick& trick : r.tricks) CardSimAddCards(cards, trick.cards, HEARTS_NUM_PLAYERS);
    return cards;
  }

  // The first seat with the lowest score.
  int GetWinner() const override {
    for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
      if (m_pTable->State().IsGameWinner(p)) return p;
    return -1;
  }

  void SyncState(RecordStream& stream) override { m_pTable->State().m_oRecord.Sync(stream); }

 private:
  std::unique_ptr<HeartsRandomTable> m_pTable;
};

}  // namespace

std::unique_ptr<CardSimGame> MakeHeartsCardSim() { return std::make_unique<HeartsCardSim>(); }
