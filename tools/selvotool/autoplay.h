// The automatic player of the developers' tools and tests: one deal of a
// pattern, built from the data folders or from a source, dealt with a seed
// and played by the hint advisor move by move. The game keeps its table
// when the deal is decided (no clearing flight), so every step can still be
// taken back and checked.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "bonus/engine/spritegroup.h"
#include "bonus/game/gamecontrols.h"
#include "bonus/game/gamelist.h"
#include "bonus/game/gamesettings.h"
#include "bonus/game/playergame.h"
#include "bonus/game/subtractiverandom.h"

#include "bonus/engine/imagepack.h"
#include "bonus/game/gamesprites.h"

class CHtmlLog;

// A sprite store on a small pack of plain pictures, written to a folder of
// its own and removed with it: the automatic player needs the cards' places,
// not their looks, and small pictures keep its flights cheap.
class CPlainCardSprites {
 public:
  CPlainCardSprites();
  ~CPlainCardSprites();
  CPlainCardSprites(const CPlainCardSprites&) = delete;
  CPlainCardSprites& operator=(const CPlainCardSprites&) = delete;
  bool IsLoaded() const { return m_bLoaded; }
  CGameSprites& Sprites() { return m_sprites; }

 private:
  std::string m_folder;
  CImagePack m_pack;
  CSubtractiveRandom m_random{1};
  CGameSprites m_sprites;
  bool m_bLoaded = false;
};

// The game the automatic player drives: a decided deal stays on the table.
class CAutoplayGame : public CPlayerGame {
 public:
  using CPlayerGame::CPlayerGame;

 protected:
  void EndFlights() override;
};

// Where every card lies (pile by pile, id and face), the pack's size and the
// script globals.
struct AutoplayPosition {
  std::vector<std::vector<std::pair<int32_t, int32_t>>> piles;
  int32_t pack = 0;
  std::vector<int32_t> globals;
  bool operator==(const AutoplayPosition& other) const = default;
};

struct AutoplayReport {
  int32_t result = RESULT_UNTESTED;  // won, lost, or untested when the moves ran out
  int32_t moves = 0;
  int32_t score = 0;
  int32_t undoChecked = 0;  // 1 when every step was taken back
  int32_t undoRestored = 0; // 1 when that gave back the dealt position and score
};

class CAutoplayDeal {
 public:
  // The sprite store gives the card sizes; the seed shuffles the pack.
  CAutoplayDeal(CGameSprites& sprites, int32_t seed);

  // Reads "Game.cfg" and the pattern's tune from the data folders when
  // they are there, and selects the pattern's game (its type name).
  void ReadSettings(int32_t pattern);
  // The game type the advisor plays by, when no game file names it.
  void SetTypeName(const char* type);
  // Builds the deal: from the compiled file (source empty), from the
  // numbered source in a folder, or from a source file. False when the
  // pattern gave no piles.
  bool Load(int32_t pattern, const std::string& source, CHtmlLog* log = nullptr);
  // Deals (jokers and removers below 0: the tune's) and lets the cards settle.
  void Deal(int32_t jokers = -1, int32_t removers = -1);

  // Steps frames until nothing moves (at most limit): the frames stepped.
  int32_t Settle(int32_t limit = 5000);
  // One hint: true when the advisor played a move.
  bool Step();
  // Hints until won, lost or maxMoves; each move told to trace.
  AutoplayReport Play(int32_t maxMoves, std::ostream* trace);
  // Hints first; when they do not win, every step is taken back and a
  // depth-first search tries the advisor's candidates (best first), taking
  // each back with ReplayStepBackwards, until won or nodeCap positions were
  // looked at. The report's moves are the winning line's.
  AutoplayReport Solve(int32_t maxMoves, int32_t nodeCap, std::ostream* trace);
  // Takes back every step; true when the dealt position and score return.
  bool UndoAll();

  AutoplayPosition Where();
  CPlayerGame& Game() { return *m_game; }
  CGameSettings& Settings() { return m_settings; }
  CSpriteGroup& Group() { return m_group; }
  const AutoplayPosition& DealtPosition() const { return m_dealt; }
  int32_t DealtScore() const { return m_nDealtScore; }

 private:
  std::string DescribeLastStep();
  bool Search(int32_t depth, int32_t maxDepth, int32_t& nodes, int32_t nodeCap, std::set<std::string>& seen);
  std::string PositionKey();
  void TakeBack();

  CGameSprites& m_sprites;
  CSubtractiveRandom m_random;
  CGameSettings m_settings;
  CGameList m_list;
  CSpriteGroup m_group;
  CPlainControls m_controls;
  std::unique_ptr<CAutoplayGame> m_game;
  AutoplayPosition m_dealt;
  int32_t m_nDealtScore = 0;
};

// selvo-tool autoplay --pattern N --seed S [--source DIR|FILE] [--data DIR]
// [--type NAME] [--moves N] [--solve [--nodes N]]: plays one deal by hints
// (and with --solve searches on when hints do not win) and prints each move,
// the result, the moves, the score and the undo check. 0 when the deal was
// played and the undo check held, 1 otherwise, 2 for a bad command line.
int RunAutoplayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
