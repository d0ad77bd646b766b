// The eight scripts that move the Canasta cards: the deal, the turn-up of
// the first discard, a hand card into a meld, the top discard into a meld, a
// stock card into a hand, the rest of the pile into a hand, a pile take with
// the cards that make it legal, and a computer's melds with its discard.
// Each flies its cards at the player's game speed, performs the move in the
// rules state when its card arrives, and hands back to the room script.
//
// The scripts know nothing of windows: what they show and where things lie
// on the table they ask of a CanastaScriptTable. The room answers with its
// card pictures; the simulator and the tests answer with their own, so the
// scripts play whole games without a window.
#pragma once

#include <memory>
#include <vector>

#include "Card/canasta/canastaai.h"
#include "Card/canasta/canastagame.h"
#include "Card/canasta/canastastate.h"
#include "Card/cardmover.h"
#include "Card/cardscripttable.h"
#include "kivlib/kivscript.h"

// Priorities of a card in flight.
constexpr int CANASTA_FLIGHT_PRIORITY = 200;
constexpr int CANASTA_LANDED_PRIORITY = 150;
// Where a card drawn from the stock starts.
constexpr int CANASTA_STOCK_START_X = 355, CANASTA_STOCK_START_Y = 165;

struct CanastaPoint {
  int x = 0;
  int y = 0;
};

// What the scripts ask of the table, the room and the shell, beyond what
// every game's scripts ask. The game speed's kinds: 1 deal motion, 4 card
// motion; 0 means no animation.
class CanastaScriptTable : public CardScriptTableBase<CanastaState, CanastaGame> {
 public:
  // --- Pictures ---------------------------------------------------------------
  // A card picture of the script's own (owner 1 for the turn-up, else 0).
  virtual std::unique_ptr<CardMover> MakeCard(int owner) = 0;
  // The picture of the card in a person's hand, null when it does not show.
  virtual CardMover* FindHandCard(int seat, CardCode card) = 0;
  // The seat's first hand picture.
  virtual CardMover* GetHandCard(int seat) = 0;
  // The discard pile itself, showing its count and top card.
  virtual CardMover* GetDiscardPile() = 0;
  // Shows the bases under both piles.
  virtual void ShowPileBases() {}

  // --- Places -------------------------------------------------------------------
  virtual CanastaPoint GetDealerAnchor(int seat) = 0;
  virtual CanastaPoint GetTopCard(int seat) = 0;
  virtual CanastaPoint GetStockNextCard() = 0;
  virtual CanastaPoint GetDiscardNextCard() = 0;
  virtual CanastaPoint GetMeldSlot(int team, int row) = 0;
  // A meld lit while a card flies into it (it takes no clicks meanwhile).
  virtual void HighlightMeld(int team, int row, bool on) = 0;
};

// Where a card drawn by South lands: its place in South's rank columns as
// the hand will show it.
CanastaPoint GetCanastaSouthDrawTarget(const CardCode* hand, CardCode card);

// The ticks per step of the card at the index of a computer's sequence: the
// far seats' long sequences speed up.
int GetCanastaSequenceTicks(int seat, int index, int speed);

// What every move script shares.
// The melds of a plan, card by card.
struct CanastaPlanList {
  CardCode cards[CANASTA_MAX_CARDS] = {};
  int rows[CANASTA_MAX_CARDS] = {};
  int index = 0;
};

class CanastaMoveScriptBase : public kivScript {
 public:
  explicit CanastaMoveScriptBase(CanastaScriptTable& table) : m_rTable(table) {}

 protected:
  CanastaState& State() { return m_rTable.GetState(); }
  // v, the card motion's ticks per step.
  int Speed() { return m_rTable.GetGameSpeed(4); }
  void Sound(kivScript* cue = nullptr) { m_rTable.PlaySound(CANASTA_SOUND_CARD, cue); }
  // The moving card of a seat's hand: a person's own picture of the card
  // (asserted present, else the first), a computer's first picture turned
  // face up.
  CardMover* SeatCard(int seat, CardCode card);
  // An own card laid out, face or back up, where its flight starts.
  static void PlaceCard(CardMover* card, CardCode face, bool faceDown, CanastaPoint at);
  // The mover flies to the point at the ticks per step, and the state
  // follows; at 0 ticks (no animation) the state follows at once.
  void Fly(CardMover* mover, CanastaPoint to, int ticks, int state);
  void Highlight(int seat, int row, bool on) { m_rTable.HighlightMeld(CanastaState::TeamOf(seat), row, on); }
  void HandBack() { m_rTable.HandBack(this); }
  // The list's next card sent to its meld, landing in state `landed` (at
  // once when v, the move speed, is 0; else at `ticks` per step); false,
  // and nothing sent, when the list is done.
  bool FlyNextListed(int seat, const CanastaPlanList& list, int v, int ticks, int landed);
  // The list's card put in its meld, the list moved on and state `next`
  // cued.
  void LandListed(int seat, CanastaPlanList& list, int next);

  CanastaScriptTable& m_rTable;
};

class CanastaDealScript : public CanastaMoveScriptBase {
 public:
  explicit CanastaDealScript(CanastaScriptTable& table);
  void DoState() override;
  CardMover* GetMovingCard() const { return m_pCard.get(); }

 private:
  int m_nReceiver = 0;
  int m_nRounds = 0;
  LogicalDeck m_oDeck;
  std::unique_ptr<CardMover> m_pCard;
};

// A move of one flight in two steps: TakeOff sends the card on its way
// (Fly, or at no speed a cue straight to the landing), Land makes the state
// follow, and the turn is handed back. The seat's card may fly as a picture
// of the script's own.
class CanastaFlightScript : public CanastaMoveScriptBase {
 public:
  void DoState() final;

 protected:
  // ownCard: the script makes a hidden picture of its own for the flight,
  // owned as the owner number says.
  CanastaFlightScript(CanastaScriptTable& table, int seat, CardCode card, bool ownCard, int owner = 0);
  virtual void TakeOff() = 0;
  virtual void Land() = 0;
  // The script's own picture hidden, when it has one.
  void HideOwnCard() {
    if (m_pCard) m_pCard->Hide();
  }

  int m_nSeat;
  CardCode m_nCard;
  std::unique_ptr<CardMover> m_pCard;
};

class CanastaDealDiscardScript : public CanastaFlightScript {
 public:
  CanastaDealDiscardScript(CanastaScriptTable& table, CardCode card);

 private:
  void TakeOff() override;
  void Land() override;
};

class CanastaPlayCardScript : public CanastaFlightScript {
 public:
  CanastaPlayCardScript(CanastaScriptTable& table, int seat, CardCode card, int row);

 private:
  void TakeOff() override;
  void Land() override;
  int m_nRow;
};

class CanastaPlayDiscardCardScript : public CanastaFlightScript {
 public:
  CanastaPlayDiscardCardScript(CanastaScriptTable& table, int seat, CardCode card);

 private:
  void TakeOff() override;
  void Land() override;
};

class CanastaDrawCardScript : public CanastaFlightScript {
 public:
  CanastaDrawCardScript(CanastaScriptTable& table, int seat, CardCode card);

 private:
  void TakeOff() override;
  void Land() override;
};

class CanastaDrawDiscardPileScript : public CanastaFlightScript {
 public:
  CanastaDrawDiscardPileScript(CanastaScriptTable& table, int seat);

 private:
  void TakeOff() override;
  void Land() override;
};

class CanastaPlayDiscardCardAndLegalizeScript : public CanastaMoveScriptBase {
 public:
  CanastaPlayDiscardCardAndLegalizeScript(CanastaScriptTable& table, int seat, CardCode card,
                                          const CanastaMeldPlan& plan);
  void DoState() override;

 private:
  int m_nSeat;
  CardCode m_nCard;
  CanastaMeldPlan m_oPlan;
  CanastaPlanList m_oList;
  std::unique_ptr<CardMover> m_pCard;
  CardMover* m_pMoving = nullptr;
};

class CanastaPlaySequenceScript : public CanastaMoveScriptBase {
 public:
  CanastaPlaySequenceScript(CanastaScriptTable& table, int seat, const CanastaMeldPlan& plan, CardCode discard,
                            bool discardOnly);
  void DoState() override;

 private:
  int m_nSeat;
  CanastaMeldPlan m_oPlan;
  CardCode m_nDiscard;
  bool m_bDiscardOnly;
  CanastaPlanList m_oList;
  CardMover* m_pMoving = nullptr;
};

// The script that carries out the move.
kivScript* MakeCanastaMoveScript(CanastaScriptTable& table, const CanastaMove& move);

// A table without pictures, for the simulator and the tests: a script runs
// to its end at once, its flights and sounds ending as soon as they begin.
// At a speed above 0 the scripts still take their flights, which are logged.
class CanastaHeadlessTable : public CanastaScriptTable {
 public:
  using Flight = CardFlight;

  CanastaHeadlessTable(CanastaState& state, CanastaGame& game);
  ~CanastaHeadlessTable() override;

  // Runs the move's script to its end; false when it stalls.
  bool Run(const CanastaMove& move);
  // Runs a script made for this table to its end and deletes it.
  bool Run(kivScript* script);

  void SetSpeed(int speed) { m_nSpeed = speed; }
  const std::vector<Flight>& GetFlights() const { return m_aFlights; }
  void ClearFlights() { m_aFlights.clear(); }
  int GetSoundCount(int sound) const;

  CanastaState& GetState() override { return m_rState; }
  CanastaGame& GetGame() override { return m_rGame; }
  int GetGameSpeed(int kind) override;
  void PlaySound(int sound, kivScript* /*cue*/) override { m_aSounds.push_back(sound); }
  void HandBack(kivScript*) override { m_bHandedBack = true; }
  std::unique_ptr<CardMover> MakeCard(int owner) override;
  CardMover* FindHandCard(int seat, CardCode card) override;
  CardMover* GetHandCard(int seat) override;
  CardMover* GetDiscardPile() override;
  CanastaPoint GetDealerAnchor(int seat) override { return {seat * 100, 0}; }
  CanastaPoint GetTopCard(int seat) override { return {seat * 100, 300}; }
  CanastaPoint GetStockNextCard() override { return {355, 165}; }
  CanastaPoint GetDiscardNextCard() override { return {465, 165}; }
  CanastaPoint GetMeldSlot(int team, int row) override { return {team * 1000 + row, 500}; }
  void HighlightMeld(int team, int row, bool on) override;
  // The melds lit now.
  int GetLitMelds() const { return m_nLit; }

 private:
  using Mover = HeadlessCardMover;
  CanastaState& m_rState;
  CanastaGame& m_rGame;
  int m_nSpeed = 0;
  bool m_bHandedBack = false;
  int m_nLit = 0;
  std::vector<Flight> m_aFlights;
  std::vector<int> m_aSounds;
  std::vector<std::unique_ptr<Mover>> m_aBorrowed;
};
