// Hearts in the simulator: the Hearts tool's table with all four seats the
// computer player, driven by the game's own turn flow (HeartsGame) as the
// room drives it, with every animation finished at once; each move is one
// trick, or the close of a hand.
#include <memory>

#include "Card/card.h"
#include "Card/hearts/room/heartsgame.h"
#include "kivlib/platform/osutil.h"
#include "tools/cardsim/cardsimgames.h"
#include "tools/hearts/heartsrandomplay.h"

namespace {

// The room as the simulator plays it: a cue waits for the next doit, an
// animation is finished at the next doit, and nothing is shown or spoken.
class SimFlowHooks : public HeartsGameHooks {
 public:
  enum class Pending { None, Deal, Pass, Play, Sweep };

  void CueTurn(int) override { cued = true; }
  void RunDealScript() override { pending = Pending::Deal; }
  void RunPassScript() override { pending = Pending::Pass; }
  void RunPlayCardScript(int seat, CardCode card) override {
    pending = Pending::Play;
    playSeat = seat;
    playCard = card;
  }
  void RunSweepScript(int) override { pending = Pending::Sweep; }

  // One doit of the room script; false when nothing was waiting (the flow
  // stalled).
  bool Doit(HeartsGame& game) {
    const Pending was = pending;
    pending = Pending::None;
    switch (was) {
      case Pending::Deal: game.FinishDeal(); return true;
      case Pending::Pass: game.FinishPass(); return true;
      case Pending::Play: game.FinishPlay(playSeat, playCard); return true;
      case Pending::Sweep: game.FinishSweep(); return true;
      case Pending::None: break;
    }
    if (!cued) return false;
    cued = false;
    game.Step();
    return true;
  }

  bool cued = false;
  Pending pending = Pending::None;
  int playSeat = -1;
  CardCode playCard = EMPTY_CARD;
};

class HeartsCardSim : public CardSimGame {
 public:
  const char* GetName() const override { return "Hearts"; }

  void NewGame(Random&) override {
    // A table of its own per game, going on with the run's sequence.
    m_pTable = std::make_unique<HeartsRandomTable>(std::nullopt);
    m_pTable->SetComputerSeats(0xF);
    m_oFlow = SimFlowHooks();
    m_pGame = std::make_unique<HeartsGame>(m_pTable->State(), m_pTable->AI(), m_pTable->Hooks(), m_oFlow,
                                           m_pTable->Generator());
    m_pGame->NewGame();
  }

  // Doits until a trick is recorded or a hand is closed; false once the
  // game is over (its standings shown, before the next game is dealt).
  bool PlayMove(Random&) override {
    const HeartsStateRecord& r = m_pTable->State().m_oRecord;
    const int trick = r.trickNumber;
    const int hand = r.handNumber;
    for (int doit = 0; doit < 1000; ++doit) {
      if (!m_oFlow.Doit(*m_pGame)) {
        ASSERT(false);  // the flow stopped without waiting for anything
        return false;
      }
      if (r.gameEndHandled && r.standingsShown) return false;
      if (r.trickNumber != trick || r.handNumber != hand) return true;
    }
    ASSERT(false);
    return false;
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
  SimFlowHooks m_oFlow;
  std::unique_ptr<HeartsGame> m_pGame;
};

}  // namespace

std::unique_ptr<CardSimGame> heartsCardSim() { return std::make_unique<HeartsCardSim>(); }
