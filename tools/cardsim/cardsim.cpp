#include "tools/cardsim/cardsim.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <unordered_set>

#include "host/host.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"

namespace {

// Games longer than this many moves are stuck, not long.
constexpr int MAX_MOVES = 100000;
// A run may deal one game in this many again (two random deals of a pack
// all but never match); more is a generator that goes round in circles.
constexpr long long MAX_REPEATS_IN = 200;

// The cards as first laid out, in their order, hashed (64-bit FNV-1a).
uint64_t DealHash(const std::vector<int>& cards) {
  uint64_t hash = 1469598103934665603ull;
  for (int card : cards) {
    hash ^= static_cast<uint32_t>(card);
    hash *= 1099511628211ull;
  }
  return hash;
}

size_t CountAsserts(const std::string& log) {
  size_t count = 0;
  for (size_t at = log.find("Assert:"); at != std::string::npos; at = log.find("Assert:", at + 1)) ++count;
  return count;
}

bool ParseNumber(const std::string& text, long long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtoll(text.c_str(), &end, 10);
  return end && *end == '\0';
}

}  // namespace

uint64_t CardSimStateHash(CardSimGame& game) {
  RecordStream out;
  game.SyncState(out);
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : out.Bytes()) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

int RunCardSim(const std::vector<std::string>& args, const std::vector<CardSimEntry>& games, std::FILE* out) {
  long long number = -1, seed = 1, count = 1;
  for (size_t i = 0; i < args.size(); ++i) {
    long long* target = args[i] == "--game" ? &number : args[i] == "--seed" ? &seed : args[i] == "--games" ? &count : nullptr;
    if (!target || i + 1 >= args.size() || !ParseNumber(args[i + 1], *target)) {
      std::fprintf(out, "usage: pellor-cardsim --game N [--seed S] [--games K]\n");
      return 2;
    }
    ++i;
  }
  auto entry = std::find_if(games.begin(), games.end(), [&](const CardSimEntry& e) { return e.number == number; });
  if (entry == games.end() || count < 1 || seed < 0 || seed > 0xFFFFFFFFll) {
    std::fprintf(out, "pellor-cardsim: no game %lld to play (or a seed or count out of range)\n", number);
    return 2;
  }

  std::unique_ptr<CardSimGame> game = entry->make();
  // A few games are for reading: the games that can tell their hands do.
  game->SetLog(count <= 20 ? out : nullptr);
  Random random(static_cast<uint32_t>(seed));
  const size_t assertsBefore = CountAsserts(host::Headless().DebugText());
  std::map<int, long long> wins;
  std::unordered_set<uint64_t> deals;
  uint64_t hash = 1469598103934665603ull;
  for (long long played = 0; played < count; ++played) {
    game->NewGame(random);
    // A game whose pack differs from game to game (Pinochle's types) gives
    // its deck anew after each deal of a new game.
    const std::vector<int> pack = game->GetDeck();
    std::vector<int> deck = pack;
    std::sort(deck.begin(), deck.end());
    bool dealt = false;
    int moves = 0;
    for (bool more = true; more; ++moves) {
      if (!dealt && moves > 0) {
        const std::vector<int> layout = game->GetLayout();
        if (layout != pack) {
          deals.insert(DealHash(layout));
          dealt = true;
        }
      }
      std::vector<int> cards = game->GetCardsInPlay();
      std::sort(cards.begin(), cards.end());
      if (cards != deck) {
        std::fprintf(out, "pellor-cardsim: %s game %lld move %d: the cards in play are not the deal's\n",
                     game->GetName(), played + 1, moves);
        return 1;
      }
      if (moves >= MAX_MOVES) {
        std::fprintf(out, "pellor-cardsim: %s game %lld does not end\n", game->GetName(), played + 1);
        return 1;
      }
      more = game->PlayMove(random);
    }
    if (!dealt) deals.insert(DealHash(game->GetLayout()));
    ++wins[game->GetWinner()];
    hash = (hash ^ CardSimStateHash(*game)) * 1099511628211ull;
  }
  const size_t asserts = CountAsserts(host::Headless().DebugText()) - assertsBefore;
  std::fprintf(out, "%s: %lld games from seed %lld\n", game->GetName(), count, seed);
  for (const auto& [seat, won] : wins) std::fprintf(out, "  seat %d %s %lld\n", seat, game->GetResultWord(), won);
  game->PrintSummary(out, count);
  std::fprintf(out, "  %zu distinct deals\n", deals.size());
  std::fprintf(out, "state hash %016llx\n", static_cast<unsigned long long>(hash));
  if (asserts) {
    std::fprintf(out, "pellor-cardsim: %zu assertion(s) logged\n", asserts);
    return 1;
  }
  if (static_cast<long long>(deals.size()) < count - count / MAX_REPEATS_IN) {
    std::fprintf(out, "pellor-cardsim: %lld games held only %zu distinct deals\n", count, deals.size());
    return 1;
  }
  return 0;
}
