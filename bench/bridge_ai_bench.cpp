// The computer bridge players' card play on seeded deals, timed and judged
// against Debian's double-dummy solver:
//   bridge_ai_bench --skill 1|2|3 --deals N --seed S
// Every seat plays at the skill, the opening lead from the bidding system and
// every later card from the card-play engine, asked as the game's adapter
// asks. The four players bid the deal first (the dealer turns with each
// deal, neither side vulnerable); a deal they pass out is skipped.
//
// Time, as the thread's processor time: every real decision (one that plays
// out trial deals), a role's first decision of the deal apart, against the
// solver's SolveBoard on the same position. Quality: the declarer side's double-dummy trick deficit per deal
// (tricks lost by declarer's and dummy's own cards), the tricks made against
// the double-dummy table, and the share of double-dummy-best opening leads.
// The bidding's own decisions are timed too.
#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "Card/bridge/bridgeaistandard.h"
#include "Card/bridge/bridgeaitrial.h"
#include "kivlib/platform/random.h"
#include "tools/common/bridgeairandom.h"
#include "tools/common/bridgedds.h"

namespace {

using Player = BridgeAIPlayer;

// The processor time this thread has used, in milliseconds: the machine the
// benchmark runs on is shared, and a decision's cost on one core is what the
// thread itself spends, whatever else runs beside it.
double ThreadMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

struct Times {
  std::vector<double> engine, solver;
  void Print(const char* name) const {
    if (engine.empty()) return;
    double engineSum = 0, solverSum = 0;
    for (double t : engine) engineSum += t;
    for (double t : solver) solverSum += t;
    std::printf("%-16s %6zu decisions  p50 %8.2f ms  p95 %8.2f ms  max %8.2f ms  engine/SolveBoard %6.1f\n", name,
                engine.size(), Percentile(engine, 0.5), Percentile(engine, 0.95),
                *std::max_element(engine.begin(), engine.end()), solverSum > 0 ? engineSum / solverSum : 0.0);
  }
};

// Whether the engine plays out trial deals here: more than one card, and
// not dummy with a single legal card.
bool IsRealDecision(const BridgeAIPlay& play, const BridgeAIAuction& auction, int& slot) {
  const BridgeAIHand& hand = play.GetHand(play.GetCurrentPlaySeat());
  if (hand.CountUnplayedCards() <= 1) return false;
  const int role = (play.GetCurrentPlaySeat().GetIndex() - auction.GetDeclarer().GetIndex() + 4) % 4;
  slot = role == Player::LEFT_DEFENDER ? 1 : role == Player::RIGHT_DEFENDER ? 2 : 0;
  if (role != Player::DUMMY) return true;
  int legal = 0;
  for (int i = 1; i <= hand.CountUnplayedCards(); ++i) legal += play.IsCardPlayLegal(hand.GetUnplayedCard(i));
  return legal > 1;
}

// The auction the four players bid on the deal from the dealer on.
BridgeAIAuction BidDeal(const BridgeAIPlayerSAYC& player, const BridgeAIHand (&hands)[4], const BridgeAIScore& score,
                        int dealer, std::vector<double>& callMs) {
  BridgeAIAuction auction;
  auction.StartAuction(BridgeAISeat::FromIndex(dealer));
  while (auction.IsAuctionInProgress()) {
    const double start = ThreadMs();
    const BridgeAICall call = player.GetCall(hands[auction.GetCurrentCallSeat().GetIndex()], auction, score, player);
    callMs.push_back(ThreadMs() - start);
    auction.AddCall(call);
  }
  return auction;
}

}  // namespace

int main(int argc, char** argv) {
  int skill = Player::ADVANCED;
  int deals = 300;
  unsigned seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--skill")) skill = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--deals")) deals = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--seed")) seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    else {
      std::fprintf(stderr, "usage: %s --skill 1|2|3 --deals N --seed S\n", argv[0]);
      return 2;
    }
  }
  if (skill < Player::BEGINNER || skill > Player::ADVANCED || deals < 1) {
    std::fprintf(stderr, "usage: %s --skill 1|2|3 --deals N --seed S\n", argv[0]);
    return 2;
  }
  bridgedds::Start();
  Random engineRandom(seed);  // the engine's tie-breaks and trial deals
  std::mt19937 dealRandom(seed);
  const BridgeAIPlayerSAYC player(skill);
  const BridgeAIScore score;

  Times first, later;
  std::vector<double> deficits, callMs;
  int overTable = 0, underTable = 0, optimalLeads = 0, played = 0, skipped = 0, tricksAgainstTable = 0;
  while (played < deals) {
    const BridgeAIRandomDeal dealt(dealRandom);
    const BridgeAIAuction auction = BidDeal(player, dealt.hands, score, (played + skipped) % 4, callMs);
    if (auction.GetContract().GetType() == BridgeAIContract::NoContract) {
      ++skipped;
      continue;
    }
    const int ddTricks = bridgedds::Table(dealt.hands)
                             .resTable[bridgedds::StrainOf(auction.GetContract().GetBid().GetDenomination())]
                                      [auction.GetDeclarer().GetIndex()];
    BridgeAIPlay play;
    for (int seat = 0; seat < 4; ++seat) play.SetHand(BridgeAISeat::FromIndex(seat), dealt.hands[seat]);
    play.StartPlay(auction.GetDeclarer().GetLeftHandOpponent(), auction.GetContract().GetBid().GetDenomination());
    Player::FreeTrialCache();
    bool roleStarted[3] = {};
    while (!play.IsFinished()) {
      BridgeAICard card;
      int slot = 0;
      if (play.GetCurrentRound() == 1 && play.GetPlaysCurrentRound() == 0) {
        card = player.GetOpeningLead(play.GetHand(play.GetCurrentPlaySeat()), auction, score, player);
      } else if (IsRealDecision(play, auction, slot)) {
        const double start = ThreadMs();
        card = player.GetPlay(play, auction, score, player);
        const double engineMs = ThreadMs() - start;
        const deal position = bridgedds::Position(play);
        futureTricks future{};
        const double solverStart = ThreadMs();
        SolveBoard(position, -1, 3, 1, &future, 0);
        const double solverMs = ThreadMs() - solverStart;
        Times& times = roleStarted[slot] ? later : first;
        roleStarted[slot] = true;
        times.engine.push_back(engineMs);
        times.solver.push_back(solverMs);
      } else {
        card = player.GetPlay(play, auction, score, player);
      }
      play.PlayCard(card);
    }
    const bridgedds::Analysis analysis = bridgedds::Analyse(play, dealt.hands);
    deficits.push_back(analysis.deficit);
    const BridgeAISeat& declarer = auction.GetDeclarer();
    const int made = play.CountTricksWon(declarer) + play.CountTricksWon(declarer.GetPartner());
    tricksAgainstTable += made - ddTricks;
    overTable += made > ddTricks;
    underTable += made < ddTricks;
    optimalLeads += analysis.openingLeadOptimal;
    ++played;
  }
  Player::FreeTrialCache();

  double mean = 0;
  for (double d : deficits) mean += d;
  mean /= static_cast<double>(deficits.size());
  double variance = 0;
  for (double d : deficits) variance += (d - mean) * (d - mean);
  variance /= deficits.size() > 1 ? static_cast<double>(deficits.size() - 1) : 1.0;
  const double standardError = std::sqrt(variance / static_cast<double>(deficits.size()));

  std::printf("skill %d, %d deals (seed %u, %d passed out and skipped)\n", skill, played, seed, skipped);
  std::printf("%-16s %6zu calls      p50 %8.3f ms  p95 %8.3f ms  p99 %8.3f ms  max %8.3f ms\n", "bidding",
              callMs.size(), Percentile(callMs, 0.5), Percentile(callMs, 0.95), Percentile(callMs, 0.99),
              callMs.empty() ? 0.0 : *std::max_element(callMs.begin(), callMs.end()));
  first.Print("role's first");
  later.Print("later");
  Times all = first;
  all.engine.insert(all.engine.end(), later.engine.begin(), later.engine.end());
  all.solver.insert(all.solver.end(), later.solver.begin(), later.solver.end());
  all.Print("all real");
  std::printf("declarer deficit per deal %.3f +- %.3f tricks; tricks vs double-dummy table %+.3f per deal "
              "(%d over, %d under); double-dummy-best opening leads %.1f%%\n",
              mean, standardError, static_cast<double>(tricksAgainstTable) / played, overTable, underTable,
              100.0 * optimalLeads / played);
  std::printf("| %d | %d | %.1f / %.1f ms | %.1f ms | %.1f ms | %.0f ms | %.1f | %.2f ± %.2f | %+.2f | %.0f%% |\n", skill, played,
              Percentile(first.engine, 0.5), Percentile(first.engine, 0.95), Percentile(later.engine, 0.5),
              Percentile(all.engine, 0.95), all.engine.empty() ? 0.0 : *std::max_element(all.engine.begin(), all.engine.end()),
              [&] {
                double e = 0, s = 0;
                for (double t : all.engine) e += t;
                for (double t : all.solver) s += t;
                return s > 0 ? e / s : 0.0;
              }(),
              mean, standardError, static_cast<double>(tricksAgainstTable) / played, 100.0 * optimalLeads / played);
  return 0;
}
