// The computer bridge players' card play on seeded deals, judged against
// Debian's double-dummy solver and timed:
//   bridge_ai_bench [--skill 1|2|3|all] [--deals N] [--seed S]
// The players bid every deal once (the bidding does not depend on the
// skill), so each skill plays the same contracts; then every seat plays at
// the skill, the opening lead from the bidding system and every later card
// from the card-play engine, asked as the game's adapter asks.
//
// Quality: the double-dummy tricks each side gives away by its own cards,
// card by card (the declarer's side by declarer's and dummy's cards, the
// defence by the defenders' cards, the opening lead included), per deal with
// a 95 % interval, and the paired difference of each skill from the
// beginner's on the same deals. Time: the thread's processor time of every
// engine decision with more than one legal card.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kivlib/platform/random.h"
#include "tools/common/bridgeskill.h"

namespace {

void Usage(const char* program) { std::fprintf(stderr, "usage: %s [--skill 1|2|3|all] [--deals N] [--seed S]\n", program); }

// The mean, over the deals, of a's value less b's, with its 95 % interval.
bridgeskill::Mean PairedDifference(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> difference(a.size());
  for (size_t i = 0; i < a.size(); ++i) difference[i] = a[i] - b[i];
  return bridgeskill::MeanOf(difference);
}

}  // namespace

int main(int argc, char** argv) {
  int firstSkill = BridgeAIPlayer::BEGINNER, lastSkill = BridgeAIPlayer::ADVANCED;
  int count = 300;
  unsigned seed = 1;
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc) {
      Usage(argv[0]);
      return 2;
    }
    if (!std::strcmp(argv[i], "--skill")) {
      if (std::strcmp(argv[i + 1], "all") != 0) firstSkill = lastSkill = std::atoi(argv[i + 1]);
    } else if (!std::strcmp(argv[i], "--deals")) {
      count = std::atoi(argv[i + 1]);
    } else if (!std::strcmp(argv[i], "--seed")) {
      seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    } else {
      Usage(argv[0]);
      return 2;
    }
  }
  if (firstSkill < BridgeAIPlayer::BEGINNER || lastSkill > BridgeAIPlayer::ADVANCED || count < 1) {
    Usage(argv[0]);
    return 2;
  }
  bridgedds::Start();
  Random engineRandom(seed);  // the engine's tie-breaks and trial deals
  int passedOut = 0;
  std::vector<double> callMs;
  const std::vector<bridgeskill::Deal> deals = bridgeskill::BidDeals(seed, count, &passedOut, &callMs);
  std::printf("%d deals (seed %u, %d passed out and skipped); %zu calls, p50 %.3f ms, p99 %.3f ms\n", count, seed,
              passedOut, callMs.size(), bridgeskill::Percentile(callMs, 0.5), bridgeskill::Percentile(callMs, 0.99));
  std::printf("| skill | decisions | p50 | p99 | slowest | declarer side gives away | defence gives away | "
              "vs beginner, declarer | vs beginner, defence | tricks vs table | best leads |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
  std::vector<double> beginnerDeclarer, beginnerDefence;
  for (int skill = firstSkill; skill <= lastSkill; ++skill) {
    engineRandom.Seed(seed + static_cast<unsigned>(skill));
    const bridgeskill::SkillResult r = bridgeskill::PlaySet(skill, deals, true);
    const bridgeskill::Mean declarer = bridgeskill::MeanOf(r.declarerDeficit);
    const bridgeskill::Mean defence = bridgeskill::MeanOf(r.defenceDeficit);
    if (skill == BridgeAIPlayer::BEGINNER) {
      beginnerDeclarer = r.declarerDeficit;
      beginnerDefence = r.defenceDeficit;
    }
    char versus[2][40] = {"-", "-"};
    if (skill != BridgeAIPlayer::BEGINNER && !beginnerDeclarer.empty()) {
      const bridgeskill::Mean a = PairedDifference(r.declarerDeficit, beginnerDeclarer);
      const bridgeskill::Mean b = PairedDifference(r.defenceDeficit, beginnerDefence);
      std::snprintf(versus[0], sizeof versus[0], "%+.2f ± %.2f", a.mean, a.halfWidth);
      std::snprintf(versus[1], sizeof versus[1], "%+.2f ± %.2f", b.mean, b.halfWidth);
    }
    std::printf("| %d | %zu | %.2f ms | %.2f ms | %.1f ms | %.2f ± %.2f | %.2f ± %.2f | %s | %s | %+.2f | %.0f%% |\n",
                skill, r.decisionMs.size(), bridgeskill::Percentile(r.decisionMs, 0.5),
                bridgeskill::Percentile(r.decisionMs, 0.99),
                r.decisionMs.empty() ? 0.0 : *std::max_element(r.decisionMs.begin(), r.decisionMs.end()),
                declarer.mean, declarer.halfWidth, defence.mean, defence.halfWidth, versus[0], versus[1],
                static_cast<double>(r.tricksAgainstTable) / count, 100.0 * r.optimalLeads / count);
    std::fflush(stdout);
  }
  return 0;
}
