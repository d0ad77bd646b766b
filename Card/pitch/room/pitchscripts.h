// The three moves of the Pitch table, each run as the room script's child:
// the deal, a card played to the trick and the trick swept to its winner.
// Each flies its cards at the player's game speed, does its part of the game
// through the flow's operations when its cards have arrived (the deal's
// cards go into the hands one by one, PitchGame::FinishDeal, FinishPlay,
// FinishSweep) and hands the room script back its step.
//
// The scripts know nothing of windows: what they move and where things lie
// they ask of a PitchScriptTable. The room answers with its card pictures;
// the simulator and the tests answer with PitchHeadlessTable, so the
// scripts play whole games without a window.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Card/card.h"
#include "Card/cardmover.h"
#include "Card/cardscripttable.h"
#include "Card/pitch/pitchgame.h"
#include "Card/pitch/pitchstate.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/geometry.h"

// The card the deal flies, and a played card in flight.
constexpr int PITCH_DEAL_FLIGHT_PRIORITY = 16;
constexpr int PITCH_FLIGHT_PRIORITY = 100;
// The trick's cards lie at these priorities and, once swept, this much
// lower: under every hand.
constexpr int PITCH_TRICK_PRIORITY = 17;
constexpr int PITCH_SWEPT_PRIORITY = 5;
// The deal waits this long before its first card.
constexpr int PITCH_DEAL_PAUSE = 60;
// The game speed's kinds.
constexpr int PITCH_SPEED_DEAL = 1;
constexpr int PITCH_SPEED_CARD = 4;

// What the scripts ask of the table, the room and the shell. The game
// speed's kinds are PITCH_SPEED_DEAL (1 when the deal flies, else 0) and
// PITCH_SPEED_CARD (the card motion's ticks per step; 0 means no animation).
// The script handed back has had its next step cued by the flow's operation.
class PitchScriptTable : public CardScriptTable<PitchState, PitchGame> {
 public:
  // A card of the seat's fan, and the seat's card of the trick.
  virtual kivPoint GetHandCardPosition(int seat, int n, int handSize, bool faceUp, bool flip);
  virtual kivPoint GetTrickCardPosition(int seat);
};

// Deals two rounds of three cards to each seat, from the seat after the
// dealer, the dealer last: 24 cards. A seat's hand is sorted as soon as it
// is complete, before the refresh that shows it.
class PitchDealScript : public kivScript {
 public:
  explicit PitchDealScript(PitchScriptTable& table);
  void DoState() override;
  CardMover* GetFlyingCard() const { return m_pCard.get(); }

 private:
  PitchScriptTable& m_rTable;
  int m_nSeat = 0;
  int m_nRound = 1;
  int m_nPacket = 0;
  // The hands the shuffle gave, each in the order its cards arrive.
  CardCode m_aDealt[PITCH_NUM_PLAYERS][PITCH_HAND_SIZE] = {};
  std::unique_ptr<CardMover> m_pCard;
};

// Flies the card from the seat's hand to its place in the trick and then
// plays it.
class PitchPlayCardScript : public kivScript {
 public:
  PitchPlayCardScript(PitchScriptTable& table, int seat, CardCode card)
      : m_rTable(table), m_nSeat(seat), m_nCard(card) {}
  void DoState() override;
  CardMover* GetMovingCard() const { return m_pMoving; }

 private:
  PitchScriptTable& m_rTable;
  int m_nSeat;
  CardCode m_nCard;
  CardMover* m_pMoving = nullptr;
};

// Moves the trick's four cards to the winner's character; the card of the
// seat opposite the winner cues the script when it arrives.
class PitchSweepCardsScript : public kivScript {
 public:
  PitchSweepCardsScript(PitchScriptTable& table, int winner) : m_rTable(table), m_nWinner(winner) {}
  void DoState() override;

 private:
  PitchScriptTable& m_rTable;
  int m_nWinner;
};

// A table without pictures, for the simulator and the tests: a script runs
// to its end at once, its waits, flights and sounds ending as soon as they
// begin. At a speed above 0 the scripts still take their flights, which are
// logged with the refreshes and sounds.
class PitchHeadlessTable : public PitchScriptTable {
 public:
  using Flight = CardFlight;

  PitchHeadlessTable(PitchState& state, PitchGame& game);
  ~PitchHeadlessTable() override;

  // Runs a script made for this table to its end and deletes it; false
  // when it stalls.
  bool Run(kivScript* script);
  // Starts a script made for this table; Step then runs one state of it at
  // a time, false once it has handed back.
  void Begin(kivScript* script);
  bool Step(kivScript* script);

  void SetSpeed(int speed) { m_nSpeed = speed; }
  const std::vector<Flight>& GetFlights() const { return m_aFlights; }
  const std::vector<int>& GetSounds() const { return m_aSounds; }
  int GetRefreshCount() const { return m_nRefreshes; }
  bool HandedBack() const { return m_bHandedBack; }
  // The last hand slot a script asked for, -1 before any.
  int GetLastHandSlot() const { return m_nLastHandSlot; }
  // The priority of the seat's trick card as the last script left it.
  int GetTrickPriority(int seat) const;
  // Called at every refresh, for a test to look at the record then.
  std::function<void()> onRefresh;

  PitchState& GetState() override { return m_rState; }
  PitchGame& GetGame() override { return m_rGame; }
  int GetGameSpeed(int kind) override;
  void PlaySound(int sound, kivScript* /*cue*/) override { m_aSounds.push_back(sound); }
  void Refresh() override;
  void HandBack(kivScript*) override { m_bHandedBack = true; }
  std::unique_ptr<CardMover> MakeCard() override;
  CardMover* GetHandCard(int seat, int slot) override;
  CardMover* GetTrickCard(int seat) override;
  kivPoint GetDealerAnchor(int seat) override { return {seat * 100, 0}; }
  kivPoint GetCharacterPoint(int seat) override { return {seat * 100, 600}; }

 private:
  using Mover = HeadlessCardMover;
  PitchState& m_rState;
  PitchGame& m_rGame;
  int m_nSpeed = 0;
  int m_nRefreshes = 0;
  int m_nLastHandSlot = -1;
  bool m_bHandedBack = false;
  std::vector<Flight> m_aFlights;
  std::vector<int> m_aSounds;
  std::vector<std::unique_ptr<Mover>> m_aPictures;
  Mover* m_apTrick[PITCH_NUM_PLAYERS] = {};
};
