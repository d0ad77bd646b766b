// The computer bridge players measured against Debian's double-dummy solver
// (libdds), for the card-play benchmark and its solver test only; no program
// links the solver. The solver numbers hands North 0 .. West 3 and suits
// spades 0 .. clubs 3, as the players' model does, and ranks 2 .. 14.
#pragma once

#include <dds/dll.h>

#include "Card/bridge/bridgeaiauction.h"
#include "Card/bridge/bridgeaiplay.h"

namespace bridgedds {

inline void Start() { SetMaxThreads(1); }

inline int SuitOf(const BridgeAICard& card) { return card.GetSuit().GetSlot(); }
inline int RankOf(const BridgeAICard& card) { return 15 - card.GetRankCode(); }
inline BridgeAICard CardOf(int suit, int rank) {
  return BridgeAICard(*BridgeAICard::Rank::Find(15 - rank), *BridgeAICard::SUITS[suit]);
}
// Spades 0, hearts 1, diamonds 2, clubs 3, notrump 4.
inline int StrainOf(const BridgeAIBid::Denomination& denomination) {
  if (denomination == BridgeAIBid::NotrumpDenomination) return 4;
  return denomination.GetSuit().GetSlot();
}
inline const BridgeAIBid::Denomination& DenominationOf(int strain) {
  return *BridgeAIBid::Denomination::Find(strain == 4 ? BridgeAIBid::NotrumpDenomination.GetCode()
                                                      : BridgeAIBid::SpadesDenomination.GetCode() + strain);
}

inline void AddCards(unsigned int (&holding)[DDS_SUITS], const BridgeAIHand& hand, bool unplayedOnly) {
  const int first = unplayedOnly ? hand.CountPlayedCards() : 0;
  for (int slot = first; slot < hand.CountPlayedCards() + hand.CountUnplayedCards(); ++slot) {
    const BridgeAICard card = hand.GetSlot(slot);
    holding[SuitOf(card)] |= 1u << RankOf(card);
  }
}

// Double-dummy tricks of every strain and declarer: [strain][seat index].
inline ddTableResults Table(const BridgeAIHand (&hands)[4]) {
  ddTableDeal deal{};
  for (int seat = 0; seat < 4; ++seat) AddCards(deal.cards[seat], hands[seat], false);
  ddTableResults results{};
  CalcDDtable(deal, &results);
  return results;
}

inline int HighCardPoints(const BridgeAIHand& hand) {
  int points = 0;
  for (int slot = 0; slot < BridgeAIHand::SIZE; ++slot) {
    const int rank = hand.GetSlot(slot).GetRankCode();
    if (rank <= 4) points += 5 - rank;
  }
  return points;
}

// The solver test's contract, without bidding: the side with more high-card
// points, its stronger hand declaring, in the strain
// that hand makes most tricks in double-dummy, at the level it makes. False
// when that is below one odd trick (the deal is passed out).
struct Contract {
  int declarer = 0;
  int strain = 4;
  int level = 0;
  int ddTricks = 0;
};
inline bool ChooseContract(const BridgeAIHand (&hands)[4], Contract& contract) {
  int hcp[4];
  for (int seat = 0; seat < 4; ++seat) hcp[seat] = HighCardPoints(hands[seat]);
  const int side = hcp[0] + hcp[2] >= hcp[1] + hcp[3] ? 0 : 1;
  contract.declarer = hcp[side] >= hcp[side + 2] ? side : side + 2;
  const ddTableResults table = Table(hands);
  contract.ddTricks = -1;
  for (int strain : {4, 0, 1, 2, 3}) {
    if (table.resTable[strain][contract.declarer] > contract.ddTricks) {
      contract.ddTricks = table.resTable[strain][contract.declarer];
      contract.strain = strain;
    }
  }
  contract.level = contract.ddTricks - 6;
  return contract.level >= 1;
}

// The contract bid by the declarer as dealer, then three passes.
inline BridgeAIAuction Auction(const Contract& contract) {
  BridgeAIAuction auction;
  auction.StartAuction(BridgeAISeat::FromIndex(contract.declarer));
  const BridgeAIBid bid(*BridgeAIBid::OddTricks::Find(BridgeAIBid::OneOddTrick.GetCode() + 1 - contract.level),
                        DenominationOf(contract.strain));
  auction.AddCall(BridgeAICall(bid));
  for (int pass = 0; pass < 3; ++pass) auction.AddCall(BridgeAICall(BridgeAICall::Pass));
  return auction;
}

// The position of the play for the solver: trump, the trick's leader and
// cards, and every hand's unplayed cards.
inline deal Position(const BridgeAIPlay& play) {
  deal position{};
  position.trump = StrainOf(play.GetTrump());
  const int round = play.GetCurrentRound();
  const int leader = play.GetTrickLead(round).GetIndex();
  position.first = leader;
  for (int i = 0; i < play.GetPlaysCurrentRound(); ++i) {
    const BridgeAICard card = play.GetCardPlayed(round, BridgeAISeat::FromIndex((leader + i) % 4));
    position.currentTrickSuit[i] = SuitOf(card);
    position.currentTrickRank[i] = RankOf(card);
  }
  for (int seat = 0; seat < 4; ++seat) AddCards(position.remainCards[seat], play.GetHand(BridgeAISeat::FromIndex(seat)), true);
  return position;
}

// One double-dummy best card for the seat to play.
inline BridgeAICard BestCard(const BridgeAIPlay& play) {
  futureTricks future{};
  SolveBoard(Position(play), -1, 1, 1, &future, 0);
  return CardOf(future.suit[0], future.rank[0]);
}

// The double-dummy tricks of the declarer's side after each card of a whole
// play: [0] before the opening lead .. [52] at the end.
struct Analysis {
  int tricks[53] = {};
  // Tricks the declarer's side lost to its own cards.
  int deficit = 0;
  // Tricks the defenders lost to theirs, the opening lead included.
  int defenceDeficit = 0;
  bool openingLeadOptimal = false;
};
inline Analysis Analyse(const BridgeAIPlay& finished, const BridgeAIHand (&hands)[4]) {
  Analysis analysis;
  deal start{};
  start.trump = StrainOf(finished.GetTrump());
  const int leader = finished.GetTrickLead(1).GetIndex();
  start.first = leader;
  for (int seat = 0; seat < 4; ++seat) AddCards(start.remainCards[seat], hands[seat], false);
  playTraceBin trace{};
  int sides[52];
  for (int round = 1; round <= BridgeAIPlay::NUM_TRICKS; ++round) {
    const int lead = finished.GetTrickLead(round).GetIndex();
    for (int i = 0; i < 4; ++i) {
      const int seat = (lead + i) % 4;
      const BridgeAICard card = finished.GetCardPlayed(round, BridgeAISeat::FromIndex(seat));
      sides[trace.number] = seat % 2;
      trace.suit[trace.number] = SuitOf(card);
      trace.rank[trace.number] = RankOf(card);
      ++trace.number;
    }
  }
  solvedPlay solved{};
  AnalysePlayBin(start, trace, &solved, 0);
  const int declarerSide = (leader + 1) % 2;
  for (int i = 0; i < solved.number && i < 53; ++i) analysis.tricks[i] = solved.tricks[i];
  for (int i = 1; i < solved.number && i <= 52; ++i) {
    if (sides[i - 1] == declarerSide && solved.tricks[i] < solved.tricks[i - 1])
      analysis.deficit += solved.tricks[i - 1] - solved.tricks[i];
    if (sides[i - 1] != declarerSide && solved.tricks[i] > solved.tricks[i - 1])
      analysis.defenceDeficit += solved.tricks[i] - solved.tricks[i - 1];
  }
  analysis.openingLeadOptimal = solved.number > 1 && solved.tricks[1] <= solved.tricks[0];
  return analysis;
}

}  // namespace bridgedds
