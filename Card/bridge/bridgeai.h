// The computer players' adapter. For each question of the game (a seat's
// call, a seat's card, a character's remark) it translates bridgeState into
// the computer players' value model, asks a fresh player, translates the
// answer back into the game's numbering and keeps nothing (the trial-deal
// cache of the card play aside).
#pragma once

#include "Card/bridge/bridgeaiauction.h"
#include "Card/bridge/bridgeaiplay.h"
#include "Card/bridge/bridgeaistandard.h"
#include "Card/card.h"
#include "kivlib/kivobject.h"

class BridgeState;

// A remark before its seat and situation are chosen: the table's lines
// matter fully unless a remark says otherwise.
constexpr CardRemark BRIDGE_BLANK_REMARK{-1, -1, -1, 0.0, 1.0};

// Remark kinds.
constexpr int BRIDGE_REMARK_CALL = 1;
constexpr int BRIDGE_REMARK_DENOMINATION = 2;
constexpr int BRIDGE_REMARK_HAND = 3;

class BridgeAI : public kivObject {
 public:
  explicit BridgeAI(BridgeState& state) : m_rState(state) {}
  ~BridgeAI() override = default;

  // The call (1..38) of the seat to bid; pass when the computer's answer
  // cannot be made.
  int GetCall(int seat, int strength, int opponentStrength);
  // The card of the seat to play; the first legal card when the computer's
  // answer cannot be played.
  CardCode GetPlay(int seat, int strength, int opponentStrength);
  // Fills the remark of the kind; false when there is none. silent: the seat
  // is a person whose character cannot speak (kinds 1 and 2).
  virtual bool GetRemark(int kind, CardRemark& remark, int seat, bool silent = false);

  // The player of the strength (2 intermediate, 3 advanced, else beginner).
  static BridgeAIPlayerSAYC CreatePlayer(int strength);
  // The model's values of the game's, and back.
  static BridgeAICard ToAICard(CardCode card);
  static CardCode FromAICard(const BridgeAICard& card);
  static const BridgeAISeat& ToAISeat(int seat);
  static BridgeAICall ToAICall(int call);
  static int FromAICall(const BridgeAICall& call);

  // The seat's 13 cards as dealt (played ones included); -1 the seat to play.
  BridgeAIHand BuildHand(int seat);
  BridgeAIAuction BuildAuction();
  BridgeAIPlay BuildPlay();
  BridgeAIScore BuildScore();

 private:
  CardCode FirstLegalCard(int seat);

  BridgeState& m_rState;
};
