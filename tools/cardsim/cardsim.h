// pellor-cardsim: plays whole games between computer players, headless, from
// an explicit seed, which seeds the run once: every game goes on with the
// run's sequence. After every move it checks that no card was lost or made
// (the cards in play are the deal's cards), and at the end that no assertion
// was logged and that the games were dealt anew (at most one game in 200
// laid out as an earlier one was, by the layout after the first move that
// changed it from the pack's order); it prints the results, the
// distinct deals and a hash of every final state, so two runs of one seed
// can be compared. Each game joins the table of games the program is given.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class Random;
class RecordStream;

// One game's rules and computer players, as the simulator drives them.
class CardSimGame {
 public:
  virtual ~CardSimGame() = default;
  virtual const char* GetName() const = 0;
  // Deals a new game with the generator.
  virtual void NewGame(Random& random) = 0;
  // Plays one move of the player whose turn it is; false once the game is
  // over.
  virtual bool PlayMove(Random& random) = 0;
  // The cards of a whole deal, and every card now in the game (hands, piles,
  // tricks taken), in any order.
  virtual std::vector<int> GetDeck() const = 0;
  virtual std::vector<int> GetCardsInPlay() const = 0;
  // The cards as they lie, in their places' order, so two deals laid out
  // alike are one: by default the cards in play, where a game lists each
  // hand and pile in order (a game whose cards in play say less, such as
  // the pack whole, tells its layout itself).
  virtual std::vector<int> GetLayout() const { return GetCardsInPlay(); }
  // The seat that won the game over.
  virtual int GetWinner() const = 0;
  // How the results name GetWinner's seat ("won"; a game whose one result
  // is its loser says "lost").
  virtual const char* GetResultWord() const { return "won"; }
  // Lines of the game's own after the results of the games played (what
  // it counted over the whole run beside the wins).
  virtual void PrintSummary(std::FILE* /*out*/, long long /*games*/) const {}
  // The game's state, field by field.
  virtual void SyncState(RecordStream& stream) = 0;
  // Where a game that tells its hands as it plays writes them (none when
  // many games are played).
  virtual void SetLog(std::FILE* /*out*/) {}
};

struct CardSimEntry {
  int number;  // the game's room number
  std::unique_ptr<CardSimGame> (*make)();
};

// The state's bytes, hashed (64-bit FNV-1a).
uint64_t CardSimStateHash(CardSimGame& game);

// Runs "--game N --seed S --games K" over the given games, printing to out.
// Returns 0 when every game ended sound, 1 on a lost or made card, a logged
// assertion or deals repeated, 2 on a bad command line.
int RunCardSim(const std::vector<std::string>& args, const std::vector<CardSimEntry>& games, std::FILE* out);
