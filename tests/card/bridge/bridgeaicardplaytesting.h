// Shared by the card-play tests: whole deals played by the computer players
// through BridgeState, each card asked the way the adapter asks it (the
// opening lead from the bidding system, every later card from the card-play
// engine, on a play record kept in step with the table), and hand-made
// positions in the model's own terms.
#pragma once

#include <functional>
#include <vector>

#include "Card/bridge/bridgeaistandard.h"
#include "Card/bridge/bridgeaitrial.h"
#include "bridgeaitesting.h"
#include "bridgetesting.h"

namespace bridgeaitest {

inline CardCode FromAI(const BridgeAICard& card) {
  return MakeCard(15 - card.GetRankCode(), 18 - card.GetSuitCode());
}

// A deal for hand-made positions: South has the spades, West the red and
// black honours, North and East the small cards. Seats: South, West, North,
// East.
inline const std::vector<std::string> kPlayDeal = {
    "AS KS QS 5S 4S AH 3H 2H KD 2D AC 3C 2C", "JS 10S KH QH JH 10H AD QD JD KC QC JC 10C",
    "9S 8S 7S 6S 9H 8H 10D 9D 8D 9C 8C 7C 6C", "3S 2S 7H 6H 5H 4H 7D 6D 5D 4D 3D 5C 4C"};

// A hand-made position in the model: the four hands (the game's seats South,
// West, North, East), the dealer, the calls and the cards played so far.
struct BridgeAIPosition {
  BridgeAIAuction auction;
  BridgeAIPlay play;
  BridgeAIScore score;

  BridgeAIPosition(const std::vector<std::string>& hands, int dealer, const std::string& calls) {
    auction.StartAuction(ToAISeat(dealer));
    for (int call : bridgetest::Calls(calls)) auction.AddCall(ToAICall(call));
    for (int seat = 0; seat < 4; ++seat) play.SetHand(ToAISeat(seat), AIHand(hands[static_cast<size_t>(seat)]));
    play.StartPlay(auction.GetDeclarer().GetLeftHandOpponent(), auction.GetContract().GetBid().GetDenomination());
  }
  BridgeAIPosition& Play(const std::string& cards) {
    for (const BridgeAICard& card : AICards(cards)) play.PlayCard(card);
    return *this;
  }
  // The situation of the seat to play, built as a real decision builds it.
  BridgeAIPlaySituation Situation(const BridgeAIPlayer& player) const {
    BridgeAIPlaySituation s;
    player.StartPlaySituation(s, play, auction, score, player);
    FillScoreSituation(s);
    BridgeAIPlayer::MarkLegalPlays(s);
    return s;
  }
};

class BridgeAICardPlayTable : public bridgetest::BridgeTable {
 protected:
  void TearDown() override {
    BridgeAIPlayer::FreeTrialCache();
    bridgetest::BridgeTable::TearDown();
  }

  // A shuffled deal bid with random calls until one is not passed out.
  void DealAndBid(BridgeAIAuction& auction, BridgeAIPlay& play) {
    for (;;) {
      if (H().rubberNotStarted) m_oState.StartRubber();
      DealShuffled();
      auction.StartAuction(ToAISeat(H().dealer));
      for (int seat = m_oState.GetCurrentBidder(); seat != -1; seat = m_oState.GetCurrentBidder()) {
        const int call = RandomCall(seat);
        m_oState.MakeCall(seat, call);
        auction.AddCall(ToAICall(call));
      }
      if (!H().passedOut) break;
      m_oState.NewHand(false);
    }
    play.Clear();
    for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat) {
      BridgeAIHand hand;
      for (CardCode card : H().seats[seat].hand) hand.AddCard(ToAI(card));
      play.SetHand(ToAISeat(seat), hand);
    }
    m_oState.ExposeDummy();
    play.StartPlay(auction.GetDeclarer().GetLeftHandOpponent(), auction.GetContract().GetBid().GetDenomination());
  }

  // The computer's card for the seat to play, as the adapter asks for it;
  // with m_bHeuristicsOnly every card after the opening lead comes from the
  // heuristics alone (the engine's trial mode, as inside a play-out).
  CardCode AskCard(const BridgeAIPlay& play, const BridgeAIAuction& auction, int strength) {
    const BridgeAIPlayerSAYC player(strength);
    const BridgeAIPlayerSAYC understanding(strength);
    const BridgeAIScore score;
    if (play.GetCurrentRound() == 1 && play.GetPlaysCurrentRound() == 0) {
      BridgeAIHand hand = play.GetHand(play.GetCurrentPlaySeat());
      return FromAI(player.GetOpeningLead(hand, auction, score, understanding));
    }
    if (!m_bHeuristicsOnly) return FromAI(player.GetPlay(play, auction, score, understanding));
    BridgeAIPlaySituation s;
    player.StartPlaySituation(s, play, auction, score, understanding);
    FillScoreSituation(s);
    return FromAI(player.GetTrialPlay(play, s));
  }
  bool m_bHeuristicsOnly = false;

  // Plays a whole new deal at the skill; the cards in the order played.
  // Stops at the first card the table refuses.
  // The check, when given, sees every position the engine decided at
  // (trick 2 on), before the card is played.
  using DecisionCheck = std::function<void(const BridgeAIPlay&, const BridgeAIAuction&)>;
  std::vector<CardCode> PlayDeal(int strength, const DecisionCheck& check = nullptr) {
    BridgeAIPlayer::FreeTrialCache();
    BridgeAIAuction auction;
    BridgeAIPlay play;
    DealAndBid(auction, play);
    std::vector<CardCode> cards;
    while (!m_oState.IsHandOver()) {
      const int seat = m_oState.GetCurrentPlayer();
      const CardCode card = AskCard(play, auction, strength);
      if (check && (play.GetCurrentRound() > 1 || play.GetPlaysCurrentRound() > 0)) check(play, auction);
      int mustFollow = 0;
      if (!m_oState.ValidPlay(seat, card, mustFollow)) {
        ADD_FAILURE() << "seat " << seat << " card " << card << " is not legal";
        break;
      }
      cards.push_back(card);
      m_oState.PlayCard(seat, card);
      play.PlayCard(ToAI(card));
      if (m_oState.IsTrickComplete()) Sweep();
    }
    m_oState.ScoreHand();
    if (m_oState.IsRubberOver())
      m_oState.NewRubber();
    else
      m_oState.NewHand(false);
    return cards;
  }
};

}  // namespace bridgeaitest
