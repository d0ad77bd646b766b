/*
 * Answers the card table's questions by rebuilding the whole position from m_rState each time. The
 * Build methods replay the recorded calls and tricks into model objects. GetCall and GetPlay hand
 * those to a player made for the strength, then turn the answer back into the game's numbers and
 * test it against the table's own rules before returning it. GetRemark asks no player: it reads
 * the last call or the finished hand and picks a situation number. The To and From converters rest
 * on the model counting downwards where the game counts upwards.
 */
#include "Card/bridge/bridgeai.h"

#include "Card/bridge/bridgeaistandard.h"
#include "Card/bridge/bridgestate.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

namespace {

constexpr int SITUATION_PASS = 1084;
constexpr int SITUATION_DOUBLE = 4004;
constexpr int SITUATION_REDOUBLE = 4006;
constexpr int SITUATION_BID_LEVEL1 = 1108;  // .. 1114 at the seven level
constexpr int SITUATION_NOTRUMP = 4005;
constexpr int SITUATION_MADE = 1063;
constexpr int SITUATION_DEFEATED = 1046;

}  // namespace

// ---------------------------------------------------------------------------
// The numbering.

BridgeAIPlayerSAYC BridgeAI::CreatePlayer(int strength) {
  return BridgeAIPlayerSAYC(strength == 2 || strength == 3 ? strength : 1);
}

// Rank and suit are forced into range before the lookups, because Find returns null for a number
// outside its run and the result is dereferenced at once.
BridgeAICard BridgeAI::ToAICard(CardCode card) {
  int rank = GetRank(card), suit = GetSuit(card);
  if (rank < 2 || rank > 14) {
    Assert("false", "bridgeai", __LINE__);
    rank = 14;
  }
  if (suit < 1 || suit > 4) {
    Assert("false", "bridgeai", __LINE__);
    suit = 4;
  }
  // The model numbers high cards first. An ace (14) becomes 1 and a two becomes 13, while suits 1
  // to 4 become 17 down to 14.
  return BridgeAICard(*BridgeAICard::Rank::Find(15 - rank), *BridgeAICard::Suit::Find(18 - suit));
}

// Undoes ToAICard with the same two constants, so both must change together: model rank 1 gives 15
// - 1 = 14, the ace.
CardCode BridgeAI::FromAICard(const BridgeAICard& card) {
  return MakeCard(15 - card.GetRankCode(), 18 - card.GetSuitCode());
}

// The inner arithmetic brings a negative seat into 0 to 3, and the + 2 turns the table half way
// round to the model's order. Seat 0 gives SEATS[2]; seat -1 becomes 3 and gives SEATS[1].
// Partners remain partners, since two places apart stays two places apart.
const BridgeAISeat& BridgeAI::ToAISeat(int seat) { return *BridgeAISeat::SEATS[((seat % 4 + 4) % 4 + 2) % 4]; }

BridgeAICall BridgeAI::ToAICall(int call) {
  if (call < BRIDGE_CALL_PASS || call > BRIDGE_CALL_7NT) {
    Assert("false", "bridgeai", __LINE__);
    call = BRIDGE_CALL_PASS;
  }
  if (call == BRIDGE_CALL_PASS) return BridgeAICall(BridgeAICall::Pass);
  if (call == BRIDGE_CALL_DOUBLE) return BridgeAICall(BridgeAICall::Double);
  if (call == BRIDGE_CALL_REDOUBLE) return BridgeAICall(BridgeAICall::Redouble);
  // What is left is a bid. Level and denomination also run downwards in the model: 3NT has level 3
  // and strain 4, so it looks up 30 - 3 = 27 and 22 - 4 = 18.
  const int level = BridgeCallLevel(call);
  const int strain = BridgeCallDenomination(call) - 1;  // clubs 0 .. notrump 4
  return BridgeAICall(
      BridgeAIBid(*BridgeAIBid::OddTricks::Find(30 - level), *BridgeAIBid::Denomination::Find(22 - strain)));
}

int BridgeAI::FromAICall(const BridgeAICall& call) {
  const BridgeAICall::Type& type = call.GetType();
  if (type == BridgeAICall::Pass) return BRIDGE_CALL_PASS;
  if (type == BridgeAICall::Double) return BRIDGE_CALL_DOUBLE;
  if (type == BridgeAICall::Redouble) return BRIDGE_CALL_REDOUBLE;
  if (type != BridgeAICall::Bid) Assert("aicall.GetType() == BridgeAICall::Bid", "bridgeai", __LINE__);
  const BridgeAIBid bid = call.GetBid();
  // A level or strain outside its range is reported and replaced by the highest one, so the number
  // returned below stays within the table's calls.
  int level = 30 - bid.GetOddTricksCode();
  if (level < 1 || level > 7) {
    Assert("aibid.GetOddTricks() == BridgeAIBid::SevenOddTricks", "bridgeai", __LINE__);
    level = 7;
  }
  int strain = 22 - bid.GetDenominationCode();
  if (strain < 0 || strain > 4) {
    Assert("aibid.GetDenomination() == BridgeAIBid::NotrumpDenomination", "bridgeai", __LINE__);
    strain = 4;
  }
  // Five bids to a level, with one club at 4, after pass, double and redouble. One club is 5 + 0 -
  // 1 = 4, 3NT is 15 + 4 - 1 = 18 and 7NT is 35 + 4 - 1 = 38.
  return 5 * level + strain - 1;
}

// ---------------------------------------------------------------------------
// The model built from the table.

BridgeAIHand BridgeAI::BuildHand(int seat) {
  // After -1 is resolved the seat is still tested, so a table with no current player yields an
  // empty hand and an assertion, not a read outside the arrays.
  if (seat == -1) seat = m_rState.GetCurrentPlayer();
  BridgeAIHand hand;
  if (seat < 0 || seat >= BRIDGE_NUM_PLAYERS) {
    Assert("p >= 0", "bridgeai", __LINE__);
    return hand;
  }
  const BridgeHandState& h = m_rState.GetHandState();
  // The tricks before this one, the card on this trick, then the hand.
  for (int t = 1; t < h.trickNumber && t <= BRIDGE_NUM_TRICKS; ++t)
    if (h.tricks[t - 1].cards[seat] != EMPTY_CARD) hand.AddCard(ToAICard(h.tricks[t - 1].cards[seat]));
  const CardCode played = h.seats[seat].played;
  if (played != EMPTY_CARD && !(h.trickNumber >= 1 && h.trickNumber <= BRIDGE_NUM_TRICKS &&
                                h.tricks[h.trickNumber - 1].cards[seat] == played))
    hand.AddCard(ToAICard(played));
  for (CardCode card : h.seats[seat].hand)
    if (card != EMPTY_CARD) hand.AddCard(ToAICard(card));
  return hand;
}

BridgeAIAuction BridgeAI::BuildAuction() {
  const BridgeHandState& h = m_rState.GetHandState();
  BridgeAIAuction auction;
  // The dealer has to be set first: AddCall works out whose turn it is, and from that whether a
  // double is legal, by counting from the dealer.
  auction.StartAuction(ToAISeat(h.dealer));
  // The table keeps calls by seat, so a running count for each seat turns table order into that
  // seat's call number, from 1. With dealer 2, k = 5 is seat 3, and it is that seat's second call.
  int counts[BRIDGE_NUM_PLAYERS] = {};
  for (int k = 0; k < h.callCount; ++k) {
    const int seat = (h.dealer + k) % BRIDGE_NUM_PLAYERS;
    const int call = m_rState.GetCall(seat, ++counts[seat]);
    auction.AddCall(ToAICall(call));
  }
  return auction;
}

BridgeAIPlay BridgeAI::BuildPlay() {
  const BridgeHandState& h = m_rState.GetHandState();
  BridgeAIPlay play;
  // Hands go in before any card is replayed, and they include cards from earlier tricks, because
  // the loops below play those tricks again from the start.
  for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat) play.SetHand(ToAISeat(seat), BuildHand(seat));
  int denomination = h.contractDenomination;
  if (denomination < BRIDGE_DENOMINATION_CLUBS || denomination > BRIDGE_DENOMINATION_NOTRUMP) {
    Assert("denomination == BRIDGE_DENOMINATION_NOTRUMP", "bridgeai", __LINE__);
    denomination = BRIDGE_DENOMINATION_NOTRUMP;
  }
  // Without a valid declarer South stands in, so that an opening leader can still be named: the
  // seat after the declarer.
  const int declarer = h.declarer >= 0 && h.declarer < BRIDGE_NUM_PLAYERS ? h.declarer : SOUTH;
  play.StartPlay(ToAISeat(BridgeState::GetNextSeat(declarer)),
                 *BridgeAIBid::Denomination::Find(22 - (denomination - 1)));
  // Finished tricks are replayed from each trick's own leader, so the model receives the cards in
  // the order they fell and not in seat order.
  for (int t = 1; t < h.trickNumber && t <= BRIDGE_NUM_TRICKS; ++t) {
    const BridgeTrick& trick = h.tricks[t - 1];
    for (int i = 0; i < BRIDGE_NUM_PLAYERS; ++i) {
      const CardCode card = trick.cards[(trick.leader + i) % BRIDGE_NUM_PLAYERS];
      if (card != EMPTY_CARD) play.PlayCard(ToAICard(card));
    }
  }
  // The trick on the table is read in playing order from its leader. The first seat without a card
  // ends it, as no later seat can have played yet.
  for (int i = 0; i < BRIDGE_NUM_PLAYERS; ++i) {
    const CardCode card = h.seats[(h.leader + i) % BRIDGE_NUM_PLAYERS].played;
    if (card == EMPTY_CARD) break;
    play.PlayCard(ToAICard(card));
  }
  return play;
}

BridgeAIScore BridgeAI::BuildScore() {
  const BridgeHandState& h = m_rState.GetHandState();
  BridgeAIScore score;
  const BridgeAIPartnership* sides[BRIDGE_NUM_SIDES] = {&BridgeAIPartnership::NorthSouth,
                                                        &BridgeAIPartnership::EastWest};
  // Games won by both sides plus one is the game in progress: at one game each it is 1 + 1 + 1 =
  // 3. A sum outside 1 to 3 is reported and clamped, since it chooses a score row below.
  int currentGame = h.score[BRIDGE_ROW_GAMES_WON][0] + h.score[BRIDGE_ROW_GAMES_WON][1] + 1;
  if (currentGame < 1 || currentGame > 3) {
    Assert("currentGame >= 1 && currentGame <= 3", "bridgeai", __LINE__);
    currentGame = currentGame < 1 ? 1 : 3;
  }
  for (int side = 0; side < BRIDGE_NUM_SIDES; ++side) {
    score.SetVulnerable(*sides[side], h.vulnerable[side] != 0);
    // The four-deal game keeps part scores in a row of their own; in a rubber they stand in the
    // row of the current game, so game 2 reads BRIDGE_ROW_GAME1 + 1.
    const int part = m_rState.IsFourDealInForce() ? h.score[BRIDGE_ROW_PART_SCORE][side]
                                                  : h.score[BRIDGE_ROW_GAME1 + currentGame - 1][side];
    score.SetPartScore(*sides[side], part);
  }
  return score;
}

// ---------------------------------------------------------------------------
// The questions.

int BridgeAI::GetCall(int seat, int strength, int opponentStrength) {
  const BridgeAIPlayerSAYC player = CreatePlayer(strength);
  const BridgeAIPlayerSAYC understanding = CreatePlayer(opponentStrength);
  // The hand is taken from the seat to play, while seat is what ValidCall tests below. Callers
  // must therefore ask for the seat whose turn it is.
  const BridgeAIHand hand = BuildHand(-1);
  const BridgeAIAuction auction = BuildAuction();
  const BridgeAIScore score = BuildScore();
  const int call = FromAICall(player.GetCall(hand, auction, score, understanding));
  if (m_rState.ValidCall(seat, call)) return call;
  // An answer the table refuses is reported and replaced by a pass.
  Assert("bridgeState->ValidCall(p, returnValue)", "bridgeai", __LINE__);
  return BRIDGE_CALL_PASS;
}

CardCode BridgeAI::GetPlay(int seat, int strength, int opponentStrength) {
  const BridgeAIPlayerSAYC player = CreatePlayer(strength);
  const BridgeAIPlayerSAYC understanding = CreatePlayer(opponentStrength);
  const BridgeAIAuction auction = BuildAuction();
  const BridgeAIScore score = BuildScore();
  const BridgeHandState& h = m_rState.GetHandState();
  CardCode card = EMPTY_CARD;
  // The opening lead is chosen from the leader's own hand and the auction alone. Every other card
  // goes through BuildPlay, which carries all four hands and the tricks so far.
  if (h.trickNumber == 1 && seat == h.leader && h.seats[seat].played == EMPTY_CARD)
    card = FromAICard(player.GetOpeningLead(BuildHand(seat), auction, score, understanding));
  else
    card = FromAICard(player.GetPlay(BuildPlay(), auction, score, understanding));
  int mustFollow = 0;
  // The turn is tested first, so ValidPlay is not asked about a seat that is not to play.
  // mustFollow is filled by the call and not used here.
  if (seat == m_rState.GetCurrentPlayer() && m_rState.ValidPlay(seat, card, mustFollow)) return card;
  // An answer the table refuses is reported and replaced by the first legal card.
  Assert("bridgeState->ValidPlay(p, card)", "bridgeai", __LINE__);
  return FirstLegalCard(seat);
}

// Tries the hand in its stored order and gives EMPTY_CARD for a seat out of range or a hand with
// no legal card, so callers must be ready for that value.
CardCode BridgeAI::FirstLegalCard(int seat) {
  if (seat < 0 || seat >= BRIDGE_NUM_PLAYERS) return EMPTY_CARD;
  for (CardCode card : m_rState.GetHandState().seats[seat].hand) {
    int mustFollow = 0;
    if (card != EMPTY_CARD && m_rState.ValidPlay(seat, card, mustFollow)) return card;
  }
  return EMPTY_CARD;
}

bool BridgeAI::GetRemark(int kind, CardRemark& remark, int seat, bool silent) {
  // Every field is reset first, so a caller's earlier remark cannot show through when this returns
  // false or leaves the situation unset.
  remark = BRIDGE_BLANK_REMARK;
  remark.seat = seat;
  BridgeHandState& h = m_rState.GetHandState();
  if (kind == BRIDGE_REMARK_CALL || kind == BRIDGE_REMARK_DENOMINATION) {
    if (seat < 0 || seat >= BRIDGE_NUM_PLAYERS) {
      Assert("cp != -1", "bridgeai", __LINE__);
      return false;
    }
    // A silent seat gets its answer before its call is looked up: true for the call kind, with the
    // situation still -1, and false for the denomination kind.
    if (silent) return kind == BRIDGE_REMARK_CALL;
    const int count = m_rState.GetPlayerCallCount(seat);
    // A seat that has not called yields 0, which lies below the lowest call and so ends in the
    // assertion below.
    const int call = count > 0 ? m_rState.GetCall(seat, count) : 0;
    if (call < BRIDGE_CALL_PASS || call > BRIDGE_CALL_7NT) {
      Assert("false", "bridgeai", __LINE__);
      return false;
    }
    if (kind == BRIDGE_REMARK_CALL) {
      if (call == BRIDGE_CALL_PASS)
        remark.situation = SITUATION_PASS;
      else if (call == BRIDGE_CALL_DOUBLE)
        remark.situation = SITUATION_DOUBLE;
      else if (call == BRIDGE_CALL_REDOUBLE)
        remark.situation = SITUATION_REDOUBLE;
      else
        remark.situation = SITUATION_BID_LEVEL1 + BridgeCallLevel(call) - 1;
      return true;
    }
    // Pass, double and redouble name no denomination, so there is nothing to remark on.
    if (call < BRIDGE_CALL_1C) return false;
    // Indexed by denomination - 1, clubs to spades. Two hearts has denomination 3 and a level
    // above one, so it takes HIGHER[2], which is 1067.
    static constexpr int ONE_LEVEL[4] = {1051, 1054, 1066, 1120};
    static constexpr int HIGHER[4] = {1052, 1055, 1067, 1121};
    const int denomination = BridgeCallDenomination(call);
    if (denomination == BRIDGE_DENOMINATION_NOTRUMP)
      remark.situation = SITUATION_NOTRUMP;
    else
      remark.situation = (BridgeCallLevel(call) == 1 ? ONE_LEVEL : HIGHER)[denomination - 1];
    return true;
  }
  if (kind != BRIDGE_REMARK_HAND) {
    Assert("false", "bridgeai", __LINE__);
    return false;
  }
  if (h.passedOut || m_rState.IsDoubleDummyInForce()) return false;
  if (!m_rState.IsHandOver()) Assert("bridgeState->IsHandOver()", "bridgeai", __LINE__);
  const int declarer = h.declarer >= 0 && h.declarer < BRIDGE_NUM_PLAYERS ? h.declarer : SOUTH;
  const int declaringSide = BridgeState::GetSide(declarer);
  const bool humanSide = m_rState.IsSideHuman(declarer);
  // For the hand kind the seat passed in is replaced. North speaks for a human declaring side;
  // otherwise it is the declarer, or the partner when the draw is 0.
  remark.seat = humanSide ? NORTH : (RandomNumber(3) != 0 ? declarer : BridgeState::GetPartner(declarer));
  const bool fourDeal = m_rState.IsFourDealInForce();
  if (m_rState.IsRubberOver()) {
    const int ns = m_rState.GetTotalScore(SOUTH), ew = m_rState.GetTotalScore(WEST);
    // In the four-deal game a positive score in the fourth deal's row also counts as a win. The
    // side must lead on total score as well; when neither side meets both tests, control falls
    // through to the remarks on the contract.
    auto wins = [&](int seat) {
      const int side = BridgeState::GetSide(seat);
      return (fourDeal && h.score[BRIDGE_ROW_DEAL1 + 3][side] > 0) || m_rState.HasWonRubber(seat);
    };
    if (ns > ew && wins(SOUTH)) {
      remark = {NORTH, 4016, SITUATION_MADE, 0.01, 1.0};
      return true;
    }
    if (ew > ns && wins(WEST)) {
      const int speaker = RandomNumber(3) != 0 ? declarer : BridgeState::GetPartner(declarer);
      remark = {speaker, 4011, SITUATION_MADE, 0.01, 1.0};
      return true;
    }
  }
  const int level = h.contractLevel;
  // The contract needs six tricks more than its level, so a level of 4 is made with ten.
  const bool made = m_rState.GetSideTricks(declarer) >= level + 6;
  auto alternative = [&remark](int situation) {
    remark.situation = situation;
    remark.alternativeSituation = SITUATION_MADE;
    remark.alternativeChance = 0.01;
  };
  // The order of these tests matters: a doubled slam that is made gets the slam remark, and a
  // doubled game gets the doubled one.
  if (level >= 6 && made) {
    alternative(level == 7 ? (humanSide ? 4013 : 4008) : (humanSide ? 4015 : 4010));
  } else if (h.contractDoubles > 0 && made) {
    alternative(h.contractDoubles == 2 ? (humanSide ? 4014 : 4009) : (humanSide ? 4012 : 4007));
  } else if (made) {
    // In a rubber, a side that is not vulnerable yet has a game to its credit is taken to have won
    // that game with this hand.
    const bool game = fourDeal ? h.score[BRIDGE_ROW_BONUS][declaringSide] > 100
                               : !h.vulnerable[declaringSide] && h.score[BRIDGE_ROW_GAMES_WON][declaringSide] > 0;
    if (game)
      alternative(humanSide ? 1146 : 1140);
    else
      remark.situation = SITUATION_MADE;
  } else {
    remark.situation = SITUATION_DEFEATED;
  }
  return true;
}
