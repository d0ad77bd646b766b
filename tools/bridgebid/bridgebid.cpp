// Asks the computer bridge player for one call and shows the call with every
// other mark it left.
//
//   pellor-bridge-bid --hand "S:AKJ52 H:Q3 D:K84 C:J2" [--calls "1H 2H"]
//                     [--seat 1..4] [--vul] [--oppvul] [--partscore N]
//   pellor-bridge-bid --hand "..." --auction "1H X P" [--vul] [--oppvul]
//                     [--partscore N]
//
// --calls are our side's calls so far, the opponents passing; --seat is the
// seat from the dealer of our side's first call (of the caller when there is
// none). --auction is every call from the dealer's on, both sides', the
// player asked calling next. Prints "call 1N", "marks 1S:2 Pass:1" and
// "settled yes|no".
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/common/bridgebidcase.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: pellor-bridge-bid --hand \"S:AKJ52 H:Q3 D:K84 C:J2\" [--calls \"1H 2H\"] [--seat 1..4] "
               "[--vul] [--oppvul] [--partscore N]\n"
               "       pellor-bridge-bid --hand \"...\" --auction \"1H X P\" [--vul] [--oppvul] [--partscore N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  BridgeBidCase question;
  bool haveHand = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const bool hasValue = i + 1 < argc;
    if (option == "--vul") {
      question.m_bVulnerable = true;
    } else if (option == "--oppvul") {
      question.m_bOpponentsVulnerable = true;
    } else if (option == "--hand" && hasValue) {
      question.m_sHand = argv[++i];
      haveHand = true;
    } else if (option == "--calls" && hasValue) {
      question.m_sCalls = argv[++i];
    } else if (option == "--auction" && hasValue) {
      question.m_sAuction = argv[++i];
    } else if ((option == "--seat" || option == "--partscore") && hasValue) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || value < 0 || value > 99) return Usage();
      (option == "--seat" ? question.m_nSeat : question.m_nPartScore) = static_cast<int>(value);
    } else {
      return Usage();
    }
  }
  if (!haveHand || (!question.m_sAuction.empty() && !question.m_sCalls.empty())) return Usage();
  BridgeBidAnswer answer;
  std::string why;
  if (!BridgeBidAsk(question, answer, why)) {
    std::fprintf(stderr, "pellor-bridge-bid: %s\n", why.c_str());
    return 1;
  }
  if (answer.m_nCorrect != 1) {
    std::fprintf(stderr, "pellor-bridge-bid: the rules chose %d calls\n", answer.m_nCorrect);
    return 1;
  }
  std::printf("call %s\nmarks %s\nsettled %s\n", BridgeBidCallName(answer.m_nCall).c_str(),
              BridgeBidLesserMarks(answer).c_str(), answer.m_bSettled ? "yes" : "no");
  return 0;
}
