// The Rummy moves that fly cards across the table, each run as the room
// script's child: the deal, a discard, a draw from the stock, a take from
// the discard pile and the computer's melds. Each flies its own card
// pictures at the player's game speed, applies its move to the rules state
// when the cards have arrived, redraws the table and hands the step back. A
// script deleted before its end (a new game, a restore) applies nothing.
//
// The scripts know nothing of windows: what they move and where things lie
// they ask of a RummyScriptTable. The room's table answers with its card
// pictures; RummyHeadlessTable answers for the simulator and the tests, so
// the scripts play whole games without a window.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "Card/card.h"
#include "Card/cardmover.h"
#include "Card/rummy/rummy.h"
#include "Card/rummy/rummytable.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/geometry.h"

class Random;
class RummyState;

// The sounds of the shuffle, of a card dealt to the person, of a card
// picked up and of cards put down.
constexpr int RUMMY_SOUND_SHUFFLE = 4001;
constexpr int RUMMY_SOUND_DEAL_CARD = 4002;
constexpr int RUMMY_SOUND_PICK_UP = 4016;
constexpr int RUMMY_SOUND_PUT_DOWN = 4017;
// The priorities of cards in flight.
constexpr int RUMMY_FLIGHT_PRIORITY = 1000;
constexpr int RUMMY_TAKE_START_PRIORITY = 100;
constexpr int RUMMY_DEAL_PRIORITY = 36;
// The game speed's kinds: 1 for the deal's motion (1 above speed 4, else
// 0), 4 for a card's ticks per step (0: nothing flies).
constexpr int RUMMY_SPEED_DEAL = 1;
constexpr int RUMMY_SPEED_CARD = 4;
// The deal waits this long before the shuffle, and this long between cards.
constexpr int RUMMY_DEAL_PAUSE = 60;
constexpr int RUMMY_DEAL_CARD_PAUSE = 2;

// The table the controller plays through, running each move as a script;
// what the scripts ask of the table, the room and the shell.
class RummyScriptTable : public RummyTable {
 public:
  using RummyTable::RummyTable;

  void RunDeal() override;
  void RunDrawFromStock(int seat) override;
  void RunTakeDiscards(int seat, int index) override;
  void RunMelds(int seat, const RummyMove* moves, int count) override;
  void RunDiscard(int seat, CardCode card, int x, int y) override;

  RummyState& GetState() { return State(); }
  Random& GetRandom();
  // The game speed of the kind (RUMMY_SPEED_DEAL, RUMMY_SPEED_CARD).
  virtual int GetGameSpeed(int kind) = 0;
  // Plays the game sound; the cue script (when given) is cued when the
  // sound ends, or at the next step when it cannot play.
  virtual void PlaySound(int sound, kivScript* cue) = 0;
  virtual bool ShowsAllHands() { return false; }
  // The person's move tells a running lesson to go on.
  virtual void StepLesson(int /*seat*/) {}
  // Runs the script as the table's one animation.
  virtual void RunScript(kivScript* script) = 0;
  // The script's move is applied: the table redraws, the controller steps
  // and the script is dropped, which deletes it. Nothing of the script may
  // be touched after.
  virtual void HandBack(kivScript* script) = 0;

  // --- Pictures: null when the table has none showing -----------------------------
  // A card picture of the script's own, hidden, showing the back.
  virtual std::unique_ptr<CardMover> MakeCard() = 0;
  // The seat's hand picture of the index (hand order), the pile's picture of
  // the index and a meld's first picture, each with where it lies.
  virtual CardMover* HandCardMover(int seat, int index, kivPoint& at) = 0;
  virtual CardMover* PileCardMover(int index, kivPoint& at) = 0;
  virtual CardMover* MeldCardMover(int meld, kivPoint& at) = 0;
  // The stock's top card picture: where it lies; false without one.
  virtual bool GetStockTop(kivPoint& at) = 0;
  // The stock shown with count cards and this top face (count 0 hides it).
  virtual void ShowStock(int /*count*/, CardCode /*top*/) {}
  // The new-meld marker, shown at the point; and where it lies now.
  virtual void ShowNewMeldMarker(kivPoint /*at*/) {}
  virtual kivPoint GetNewMeldMarker() = 0;
  // Where the dealer's cards fly from: its character's anchor.
  virtual kivPoint GetDealerAnchor(int seat) = 0;
};

// What the scripts share: the table and the ending.
class RummyMoveScript : public kivScript {
 public:
  explicit RummyMoveScript(RummyScriptTable& table) : m_rTable(table) {}

 protected:
  // A flying picture of the script's own, hidden, showing the back.
  std::unique_ptr<CardMover> MakeFlyer();
  int Speed(int kind) { return m_rTable.GetGameSpeed(kind); }
  RummyState& State() { return m_rTable.GetState(); }
  // Whether the seat's hand shows its faces.
  bool ShowsFaces(int seat);
  // Hands the step back; the script is deleted, so nothing of it may be
  // touched after.
  void Finish() { m_rTable.HandBack(this); }

  RummyScriptTable& m_rTable;
};

// Deals thirteen cards to each seat one at a time, the dealer's opponent
// first, the rest to the stock and its last card on the pile. Dealing is
// marked in the state while the script lives; a deal cut short takes its
// cards back and waits to be dealt again.
class RummyDealScript : public RummyMoveScript {
 public:
  explicit RummyDealScript(RummyScriptTable& table);
  ~RummyDealScript() override;
  void DoState() override;
  CardMover* GetFlyer() const { return m_pFlyer.get(); }

 private:
  int m_nTarget = 0;
  int m_nLap = 1;
  bool m_bDealt = false;
  LogicalDeck m_oDeck;
  std::unique_ptr<CardMover> m_pFlyer;
};

class RummyDiscardScript : public RummyMoveScript {
 public:
  // x, y: where a dragged card was let go (0, 0: it leaves from the hand).
  RummyDiscardScript(RummyScriptTable& table, int seat, CardCode card, int x, int y);
  void DoState() override;
  CardMover* GetFlyer() const { return m_pFlyer.get(); }

 private:
  int m_nSeat;
  CardCode m_nCard;
  std::unique_ptr<CardMover> m_pFlyer;
  int m_nX, m_nY;
};

class RummyDrawCardFromStockScript : public RummyMoveScript {
 public:
  RummyDrawCardFromStockScript(RummyScriptTable& table, int seat);
  void DoState() override;

 private:
  int m_nSeat;
  std::unique_ptr<CardMover> m_pFlyer;
};

class RummyDrawDiscardsScript : public RummyMoveScript {
 public:
  RummyDrawDiscardsScript(RummyScriptTable& table, int seat, int index);
  void DoState() override;
  // How many pictures took off (tests).
  int GetFlights() const { return m_nFlights; }

 private:
  int m_nSeat;
  int m_nIndex;
  int m_nTaken = 0;
  int m_nFlights = 0;
  CardCode m_nCard = EMPTY_CARD;
  std::array<std::unique_ptr<CardMover>, RUMMY_DECK_SIZE> m_apFlyers;
};

// Flies the computer's planned moves one by one from its hand to the meld
// each goes to (the new-meld marker for a meld not yet begun), plays each
// on landing and marks the seat's melds done at the end. The plan is copied:
// the computer may plan again meanwhile.
class RummyMeldScript : public RummyMoveScript {
 public:
  RummyMeldScript(RummyScriptTable& table, int seat, const RummyMove* moves, int count);
  void DoState() override;
  CardMover* GetFlyer() const { return m_pFlyer.get(); }

 private:
  int m_nSeat;
  size_t m_nMove = 0;
  std::vector<RummyMove> m_aMoves;
  std::unique_ptr<CardMover> m_pFlyer;
};

// A table without pictures, for the simulator and the tests: a move's
// script runs to its end at once, its waits, flights and sounds ending as
// soon as they begin. At a speed above 0 the scripts still take their
// flights, which are logged with the refreshes and sounds. Begin and Step
// run a script one state at a time instead.
class RummyHeadlessTable : public RummyScriptTable {
 public:
  using Flight = CardFlight;

  explicit RummyHeadlessTable(RummyGame& game);
  ~RummyHeadlessTable() override;

  void SetSpeed(int speed) { m_nSpeed = speed; }
  // Whether the moves' scripts run to their end as soon as they start (the
  // default); when off, each waits for Step.
  void SetRunAtOnce(bool atOnce) { m_bAtOnce = atOnce; }
  // One state of the running script; false when none runs.
  bool Step();
  // Deletes the running script, as the room's table does on a new game.
  void StopAnimations() override;
  bool IsBusy() override { return m_pScript != nullptr; }
  kivScript* GetScript() const { return m_pScript.get(); }

  const std::vector<Flight>& GetFlights() const { return m_aFlights; }
  void ClearFlights() { m_aFlights.clear(); }
  const std::vector<int>& GetSounds() const { return m_aSounds; }
  int GetRefreshCount() const { return m_nRefreshes; }
  // A pile picture the table lacks (tests); -1 for none.
  int missingPileCard = -1;
  // Called at every refresh, for a test to look at the state then.
  std::function<void()> onRefresh;

  void Refresh() override;
  int GetGameSpeed(int kind) override;
  void PlaySound(int sound, kivScript* /*cue*/) override { m_aSounds.push_back(sound); }
  void RunScript(kivScript* script) override;
  void HandBack(kivScript* script) override;
  std::unique_ptr<CardMover> MakeCard() override;
  CardMover* HandCardMover(int seat, int index, kivPoint& at) override;
  CardMover* PileCardMover(int index, kivPoint& at) override;
  CardMover* MeldCardMover(int meld, kivPoint& at) override;
  bool GetStockTop(kivPoint& at) override;
  kivPoint GetNewMeldMarker() override;
  kivPoint GetDealerAnchor(int seat) override { return {seat * 100, 0}; }

 private:
  CardMover* Picture(kivPoint at);

  int m_nSpeed = 0;
  int m_nRefreshes = 0;
  bool m_bAtOnce = true;
  std::vector<Flight> m_aFlights;
  std::vector<int> m_aSounds;
  std::vector<std::unique_ptr<HeadlessCardMover>> m_aPictures;
  std::unique_ptr<kivScript> m_pScript;
  // The script being handed back (deleted when its state ends).
  std::unique_ptr<kivScript> m_pDone;
};
