// One run of a typical onadd pile script (about 60 lexemes), the work the
// hint advisor repeats for every movable card and target after each move;
// the goal is under 2 microseconds a run. Timed beside the fixed cost of a
// run of an empty block in the same process.
#include <benchmark/benchmark.h>

#include <string>

#include "bonus/game/ganalyser.h"

namespace {

// Card functions as a game would answer them, without a game behind them.
struct CardHandlers : CScriptHandlers {
  void Value(CAnalyser& run, int32_t code, int32_t& pos, int32_t& value) override {
    int32_t p = run.NextPos(pos);
    if (run.CodeAt(p) != LEX_PAREN_OPEN) return;
    int32_t argument = run.ReadArgument(p, -1);
    if (run.CodeAt(p) == LEX_PAREN_CLOSE) p = run.NextPos(p);
    pos = p;
    switch (code) {
      case 53: value = argument % 7; break;                    // get_cards_count
      case 56: value = argument % 13 + 1; break;               // get_card_value
      case 57: value = (argument / 13) % 2; break;             // get_card_color
      case 69: value = argument > 1 ? argument * 3 + 1 : -1; break;  // get_top_card
      default: value = -1; break;
    }
  }
};

// A foundation of one suit going up: an empty pile takes an ace, else the
// next card of the top card's colour.
const char* const kOnAdd =
    "{ top = get_top_card(pile); v = get_card_value(card);"
    "  if (top == 0 - 1) { if (v == ACE) { result = 1; } }"
    "  else { if (v == get_card_value(top) + 1) {"
    "    if (get_card_color(card) == get_card_color(top)) { result = 1; gadded = gadded + 1; } } } }";

struct Prepared {
  GAnalyser analyser;
  CardHandlers handlers;
  char onAdd[1024];
  char empty[1024];

  Prepared() {
    analyser.DeclareBuiltins();
    analyser.Compile(kOnAdd, onAdd);
    analyser.FinishDeclarations();
    analyser.Compile(kOnAdd, onAdd);
    analyser.Compile("{ }", empty);
    analyser.SetHandlers(&handlers);
  }
};

void BM_OnAddScript(benchmark::State& state) {
  Prepared prepared;
  int32_t card = 0;
  for (auto _ : state) {
    bool allowed = prepared.analyser.MakeEnterpretation(prepared.onAdd, 4, card, 2, 1);
    benchmark::DoNotOptimize(allowed);
    card = (card + 1) % 52;
  }
  state.counters["lexemes"] = static_cast<double>(std::char_traits<char>::length(prepared.onAdd));
}
BENCHMARK(BM_OnAddScript);

void BM_EmptyBlockBaseline(benchmark::State& state) {
  Prepared prepared;
  for (auto _ : state) benchmark::DoNotOptimize(prepared.analyser.MakeEnterpretation(prepared.empty, 4, 0, 2, 1));
}
BENCHMARK(BM_EmptyBlockBaseline);

}  // namespace

BENCHMARK_MAIN();
