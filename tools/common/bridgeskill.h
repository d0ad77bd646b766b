// The computer bridge players' card-play skill, measured against the
// double-dummy solver: a set of seeded deals bid once by the bidding player,
// then played with every seat at one skill. Each side's own cards are judged
// by how many double-dummy tricks they give away. Used by the card-play
// benchmark and the long skill test; no program links the solver.
#pragma once

#include <algorithm>
#include <cmath>
#include <ctime>
#include <random>
#include <vector>

#include "Card/bridge/bridgeaistandard.h"
#include "tools/common/bridgeairandom.h"
#include "tools/common/bridgedds.h"

namespace bridgeskill {

// The processor time this thread has used, in milliseconds: a decision's
// cost on one core is what the thread itself spends, whatever runs beside it.
inline double ThreadMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

struct Deal {
  BridgeAIHand hands[4];
  BridgeAIAuction auction;
};

// `count` deals from `seed` that the players bid to a contract, the dealer
// turning with each deal, neither side vulnerable; passed-out deals are
// skipped and counted in `passedOut`. The bidding does not depend on the
// skill, so every skill plays the same contracts.
inline std::vector<Deal> BidDeals(unsigned seed, int count, int* passedOut = nullptr,
                                  std::vector<double>* callMs = nullptr) {
  std::mt19937 random(seed);
  const BridgeAIPlayerSAYC player(BridgeAIPlayer::ADVANCED);
  const BridgeAIScore score;
  std::vector<Deal> deals;
  int skipped = 0;
  while (static_cast<int>(deals.size()) < count) {
    const BridgeAIRandomDeal dealt(random);
    Deal deal;
    for (int seat = 0; seat < 4; ++seat) deal.hands[seat] = dealt.hands[seat];
    deal.auction.StartAuction(BridgeAISeat::FromIndex(static_cast<int>(deals.size() + skipped) % 4));
    while (deal.auction.IsAuctionInProgress()) {
      const double start = ThreadMs();
      const BridgeAICall call =
          player.GetCall(deal.hands[deal.auction.GetCurrentCallSeat().GetIndex()], deal.auction, score, player);
      if (callMs) callMs->push_back(ThreadMs() - start);
      deal.auction.AddCall(call);
    }
    if (deal.auction.GetContract().GetType() == BridgeAIContract::NoContract)
      ++skipped;
    else
      deals.push_back(deal);
  }
  if (passedOut) *passedOut = skipped;
  return deals;
}

// Whether the engine really decides here: more than one legal card.
inline bool IsRealDecision(const BridgeAIPlay& play) {
  const BridgeAIHand& hand = play.GetHand(play.GetCurrentPlaySeat());
  int legal = 0;
  for (int i = 1; i <= hand.CountUnplayedCards(); ++i) legal += play.IsCardPlayLegal(hand.GetUnplayedCard(i));
  return legal > 1;
}

struct Played {
  bridgedds::Analysis analysis;
  // Tricks made by the declarer's side, and its double-dummy tricks.
  int made = 0;
  int ddTricks = 0;
};

// Plays the deal out with every seat at the player's skill: the opening lead
// from the bidding system, every later card from the card-play engine, as
// the game's adapter asks. Each real decision's processor time goes to
// `decisionMs` when given.
inline Played PlayDeal(const BridgeAIPlayerSAYC& player, const Deal& deal, std::vector<double>* decisionMs = nullptr) {
  const BridgeAIScore score;
  BridgeAIPlay play;
  for (int seat = 0; seat < 4; ++seat) play.SetHand(BridgeAISeat::FromIndex(seat), deal.hands[seat]);
  play.StartPlay(deal.auction.GetDeclarer().GetLeftHandOpponent(), deal.auction.GetContract().GetBid().GetDenomination());
  BridgeAIPlayer::FreeTrialCache();
  while (!play.IsFinished()) {
    BridgeAICard card;
    if (play.GetCurrentRound() == 1 && play.GetPlaysCurrentRound() == 0) {
      card = player.GetOpeningLead(play.GetHand(play.GetCurrentPlaySeat()), deal.auction, score, player);
    } else if (decisionMs && IsRealDecision(play)) {
      const double start = ThreadMs();
      card = player.GetPlay(play, deal.auction, score, player);
      decisionMs->push_back(ThreadMs() - start);
    } else {
      card = player.GetPlay(play, deal.auction, score, player);
    }
    play.PlayCard(card);
  }
  BridgeAIPlayer::FreeTrialCache();
  Played played;
  played.analysis = bridgedds::Analyse(play, deal.hands);
  const BridgeAISeat& declarer = deal.auction.GetDeclarer();
  played.made = play.CountTricksWon(declarer) + play.CountTricksWon(declarer.GetPartner());
  played.ddTricks = played.analysis.tricks[0];
  return played;
}

// A mean with the half-width of its 95 % interval (normal approximation,
// fair for a few hundred deals).
struct Mean {
  double mean = 0;
  double halfWidth = 0;
};
inline Mean MeanOf(const std::vector<double>& values) {
  Mean m;
  if (values.empty()) return m;
  for (double v : values) m.mean += v;
  m.mean /= static_cast<double>(values.size());
  if (values.size() < 2) return m;
  double variance = 0;
  for (double v : values) variance += (v - m.mean) * (v - m.mean);
  variance /= static_cast<double>(values.size() - 1);
  m.halfWidth = 1.96 * std::sqrt(variance / static_cast<double>(values.size()));
  return m;
}

inline double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

// One skill's play of the whole set.
struct SkillResult {
  std::vector<double> declarerDeficit, defenceDeficit, decisionMs;
  int optimalLeads = 0;
  int tricksAgainstTable = 0;
};
inline SkillResult PlaySet(int skill, const std::vector<Deal>& deals, bool timed) {
  const BridgeAIPlayerSAYC player(skill);
  SkillResult result;
  for (const Deal& deal : deals) {
    const Played played = PlayDeal(player, deal, timed ? &result.decisionMs : nullptr);
    result.declarerDeficit.push_back(played.analysis.deficit);
    result.defenceDeficit.push_back(played.analysis.defenceDeficit);
    result.optimalLeads += played.analysis.openingLeadOptimal;
    result.tricksAgainstTable += played.made - played.ddTricks;
  }
  return result;
}

}  // namespace bridgeskill
