/*
 * Plays one deal of a card pattern without a user and reports how it went. RunAutoplayCommand
 * makes plain card pictures, hands them to a CAutoplayDeal and then goes through settings,
 * loading, dealing, playing and undoing in that order, since each stage works on what the earlier
 * ones prepared. Play follows the advisor's own pick, while Solve falls back on a depth-first
 * search that moves the one shared game forwards and backwards instead of copying it. Both depend
 * on Settle, because positions, history and results are read once the game is idle.
 */
#include "tools/selvotool/autoplay.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <filesystem>
#include <iostream>

#include "bonus/engine/files.h"
#include "bonus/engine/imagepack.h"
#include "bonus/game/codereader.h"
#include "bonus/game/gameconfig.h"
#include "bonus/game/gameinit.h"
#include "bonus/game/gamesprites.h"
#include "bonus/game/pattern.h"
#include "host/host.h"
#include "tools/selvotool/cardpack.h"

namespace {

const char* const kSuitLetters = "SCHD";

// Jokers and removers are named before value and suit are looked at. Value 12 with suit 2 gives
// "QH"; a value outside 1 to 13 is written as its number and a suit outside 0 to 3 adds no letter,
// so neither table is read past its end.
std::string CardName(const CCard& card) {
  if (card.IsJoker()) return "joker";
  if (card.IsRemover()) return "remover";
  static const char* const kValues[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  const int32_t value = card.GetValue();
  std::string name = value >= 1 && value <= 13 ? kValues[value] : std::to_string(value);
  const int32_t suit = card.GetSuit();
  if (suit >= 0 && suit < 4) name += kSuitLetters[suit];
  return name;
}

// RESULT_UNTESTED, which Play reports when the moves run out, has no case of its own and comes out
// as "undecided".
const char* ResultName(int32_t result) {
  switch (result) {
    case RESULT_WON: return "won";
    case RESULT_LOST: return "lost (no useful move left)";
    case RESULT_CAN_FINISH: return "won (the rest goes home by itself)";
    default: return "undecided";
  }
}

}  // namespace

// Both early returns leave m_bLoaded false, so callers test IsLoaded before using the sprites. A
// folder already made stays in m_folder, so the destructor removes it after a failed load too.
CPlainCardSprites::CPlainCardSprites() {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  // A folder nobody else holds: creating it fails when it exists.
  for (int32_t n = 0; n < 10000 && m_folder.empty(); ++n) {
    const std::filesystem::path folder = base / ("selvo-autoplay-" + std::to_string(n));
    if (std::filesystem::create_directory(folder, error)) m_folder = folder.string();
  }
  if (m_folder.empty() || !WriteCardPack(m_folder)) return;
  PackFailure failure;
  if (!m_pack.TryLoad(m_folder.c_str(), 0, 0, &failure)) return;
  // The sprites get pointers to two members declared before them, which are therefore destroyed
  // after them.
  m_sprites.Bind(&m_pack, &m_random);
  m_bLoaded = m_sprites.Load() == 1;
}

// The error_code overload of remove_all reports a failure instead of throwing, which a destructor
// must not do. An empty m_folder means that no folder was made.
CPlainCardSprites::~CPlainCardSprites() {
  std::error_code error;
  if (!m_folder.empty()) std::filesystem::remove_all(m_folder, error);
}

void CAutoplayGame::EndFlights() {
  // The result is tested as in play, but a decided deal keeps its cards on
  // the table: the automatic player looks at them and takes steps back.
  CCardGame::EndFlights();
  // GAME_IDLE is the state Settle waits for, so this ends its loop.
  SetState(GAME_IDLE);
}

// The game is given pointers to the group, random, settings and list members; those are declared
// before m_game and so outlive it. The sprite store is held by reference and must outlive the
// whole deal.
CAutoplayDeal::CAutoplayDeal(CGameSprites& sprites, int32_t seed) : m_sprites(sprites), m_random(seed) {
  // Cascade steps that show a run when no game file gives them.
  m_settings.cardsStepX = 16;
  m_settings.cardsStepY = 20;
  m_settings.effectsOn = 0;
  for (const char* name : {"btnUndo", "btnHint", "btnTakeScore", "lblScore"}) m_controls.Add(name);
  m_game = std::make_unique<CAutoplayGame>(&m_group, &m_random, &m_settings, &m_list);
  m_game->GetButtons().Setup(&m_controls, &m_settings, nullptr, m_game.get());
  m_game->Reset(1);
}

void CAutoplayDeal::ReadSettings(int32_t pattern) {
  CCfg cfg;
  // Numbers above 1000 are split into a list number and a flag: 1005 selects 5 with true, 5
  // selects 5 with false, and 1000 itself is passed unchanged with false. LoadTune below takes the
  // number unsplit.
  if (LoadGameCfg(cfg, m_settings, m_list)) m_list.Select(pattern > 1000 ? pattern - 1000 : pattern, pattern > 1000);
  LoadTune(pattern, m_settings.tune);
  // The player plays from the compiled files, without flight effects.
  m_settings.translate = 0;
  // Set after LoadGameCfg, which is handed m_settings and could otherwise have the last word.
  m_settings.effectsOn = 0;
}

// Replaces whatever ReadSettings selected by a list of one entry, with total and current set to
// match, so it has to come after ReadSettings.
void CAutoplayDeal::SetTypeName(const char* type) {
  m_list.types.RemoveAll();
  m_list.names.RemoveAll();
  m_list.types.Add(CString(type));
  m_list.names.Add(CString(type));
  m_list.total = 1;
  m_list.current = 1;
  m_list.bonusSelected = 0;
}

bool CAutoplayDeal::Load(int32_t pattern, const std::string& source, CHtmlLog* log) {
  if (source.empty()) {
    m_settings.translate = 0;
    // The constructor does the building and returns nothing to test, so the pile count tells
    // whether the pattern was read.
    GGameInit init(m_game.get(), &m_sprites, pattern, nullptr);
    return m_game->GetPileCount() > 0;
  }
  m_game->SetView(&m_sprites);
  CPileList piles;
  PatternRecord record;
  bool read = false;
  std::error_code error;
  // With an error_code, is_directory gives false for a path that does not exist, so such a source
  // takes the file branch and fails on loading there.
  if (std::filesystem::is_directory(source, error)) {
    read = ReadPatternSource(pattern, source.c_str(), m_game->GetAnalyser(), piles, record, log);
  } else {
    const std::filesystem::path path(source);
    // The reader wants name and folder apart: "decks/a.txt" becomes "a.txt" in "decks", and a bare
    // "a.txt" gets the folder ".".
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    CodeReader reader;
    read = reader.LoadFile(path.filename().string().c_str(), folder.c_str()) == CodeReader::LOADED &&
           ReadPattern(reader, m_game->GetAnalyser(), piles, record, log);
  }
  if (!read) return false;
  ApplyPattern(*m_game, &m_sprites, record, piles, nullptr);
  return m_game->GetPileCount() > 0;
}

// The dealt position and score are recorded after Settle, because UndoAll compares against them
// later and needs the cards at rest.
void CAutoplayDeal::Deal(int32_t jokers, int32_t removers) {
  m_game->StartGame(m_settings, jokers, removers);
  Settle();
  m_game->RestartOpenStep();
  m_dealt = Where();
  m_nDealtScore = m_game->GetLevelState().GetTotalScore();
}

// The limit keeps a game that does not come to rest from blocking the tool: the loop gives up and
// returns the limit itself. An idle game returns 0 without an update.
int32_t CAutoplayDeal::Settle(int32_t limit) {
  int32_t frames = 0;
  while (m_game->GetState() != GAME_IDLE && frames < limit) {
    m_game->Update(20, 0, 0);
    ++frames;
  }
  return frames;
}

// A hint counts as played only when the history grew, so a move that FindMove reported but that
// left no step behind gives false, which ends the loop in Play. The advisor-moving flag is set
// only around FindMove and is cleared before the flights settle.
bool CAutoplayDeal::Step() {
  Settle();
  const int32_t before = m_game->GetHistory().GetCount();
  CLevelState& level = m_game->GetLevelState();
  level.SetAdvisorMoving(1);
  const int32_t played = m_game->GetAdvisor().FindMove(0);
  level.SetAdvisorMoving(0);
  if (!played) return false;
  Settle();
  // A turn-over flies nothing, so the result is tested here too.
  if (m_game->GetResult() == RESULT_UNTESTED) m_game->CheckResult();
  return m_game->GetHistory().GetCount() > before;
}

// Names the step by its first card move, flip or click and passes over other records; with none of
// these it gives only their number. The step has already been played, so the card is looked up
// where it now lies. Piles are numbered from 0 inside and from 1 in the text: source 0 and target
// 6 read as pile 1 to pile 7.
std::string CAutoplayDeal::DescribeLastStep() {
  CMoveHistory& history = m_game->GetHistory();
  if (history.GetCount() == 0) return "nothing";
  const CMoveStep& step = *history.At(history.GetCount() - 1);
  for (int32_t i = 0; i < step.GetCount(); ++i) {
    const CMoveRecord& r = step.At(i);
    const int32_t pile = m_game->PileOfCard(r.card);
    const CCard* card = pile >= 0 ? m_game->GetPile(pile)->FindCard(r.card) : nullptr;
    const std::string name = card ? CardName(*card) : "card " + std::to_string(r.card);
    if (r.kind == MOVE_CARD) {
      return name + " from pile " + std::to_string(r.source + 1) + " to pile " + std::to_string(r.target + 1);
    }
    if (r.kind == MOVE_FLIP) return "turns " + name + " over on pile " + std::to_string(r.source + 1);
    if (r.kind == MOVE_CLICK) return "clicks pile " + std::to_string(r.source + 1);
  }
  return std::to_string(step.GetCount()) + " records";
}

// RESULT_CAN_FINISH does not stop the loop: hints go on until the deal is decided, a step fails or
// the moves run out, and a result still at that value is then reported as a win.
AutoplayReport CAutoplayDeal::Play(int32_t maxMoves, std::ostream* trace) {
  AutoplayReport report;
  CLevelState& level = m_game->GetLevelState();
  while (report.moves < maxMoves && m_game->GetResult() != RESULT_WON && m_game->GetResult() != RESULT_LOST) {
    if (!Step()) {
      // Nothing playable, or a hint the pile scripts refused.
      if (m_game->GetResult() != RESULT_CAN_FINISH) m_game->SetResult(RESULT_LOST);
      break;
    }
    ++report.moves;
    if (trace) {
      *trace << "move " << report.moves << ": " << DescribeLastStep() << " (score " << level.GetTotalScore()
             << ")\n";
    }
  }
  report.result = m_game->GetResult() == RESULT_CAN_FINISH ? RESULT_WON : m_game->GetResult();
  if (report.result == RESULT_LOST && report.moves >= maxMoves) report.result = RESULT_UNTESTED;
  report.score = level.GetTotalScore();
  return report;
}

// The face goes into the lowest bit beside the id, so card 5 gives 10 face down and 11 face up,
// and turning a card makes a new position. The bar ends each pile, so the key also shows where one
// pile stops and the next begins.
std::string CAutoplayDeal::PositionKey() {
  const AutoplayPosition p = Where();
  std::string key;
  for (const auto& pile : p.piles) {
    for (const auto& card : pile) key += static_cast<char>(card.first * 2 + card.second);
    key += '|';
  }
  for (int32_t g : p.globals) key += std::to_string(g) + ",";
  return key;
}

void CAutoplayDeal::TakeBack() {
  m_game->ReplayStepBackwards();
  m_game->RestartOpenStep();
  Settle();
  // A RESULT_LOST left from the abandoned branch would make the next Search call return at once,
  // and CheckResult is only called on an untested game.
  m_game->SetResult(RESULT_UNTESTED);
}

// On true the winning moves stay in the history, where Solve counts them; on false each move tried
// has been taken back. The game, nodes and seen are shared by all levels of the recursion, so a
// position reached by two orders of moves is expanded once.
bool CAutoplayDeal::Search(int32_t depth, int32_t maxDepth, int32_t& nodes, int32_t nodeCap,
                           std::set<std::string>& seen) {
  if (m_game->GetResult() == RESULT_WON || m_game->GetResult() == RESULT_CAN_FINISH) return true;
  if (m_game->GetResult() == RESULT_LOST || depth >= maxDepth || nodes >= nodeCap) return false;
  // Counted before the duplicate test, so a repeated position also uses up some of nodeCap.
  ++nodes;
  const std::string key = PositionKey();
  if (!seen.insert(key).second) return false;
  CHintAdvisor& advisor = m_game->GetAdvisor();
  advisor.FindMove(1);
  // Copied out of the advisor because the recursion calls FindMove on the same advisor while the
  // loop over these moves is still running.
  std::vector<CMoveRecord> moves;
  const CMoveStep& candidates = advisor.GetCandidates();
  for (int32_t i = 0; i < candidates.GetCount(); ++i) {
    if (candidates.At(i).extra > 0) moves.push_back(candidates.At(i));
  }
  // The stable sort keeps the advisor's order among equals. With extras 3, 0, 7, 3 the 0 has been
  // dropped above and the order becomes 7, 3, 3.
  std::stable_sort(moves.begin(), moves.end(),
                   [](const CMoveRecord& a, const CMoveRecord& b) { return a.extra > b.extra; });
  for (const CMoveRecord& move : moves) {
    const int32_t before = m_game->GetHistory().GetCount();
    advisor.PlayMove(move);
    Settle();
    // A refused move added no step, so it is skipped without TakeBack, which would undo the step
    // that led to this position.
    if (m_game->GetHistory().GetCount() == before) continue;
    if (m_game->GetResult() == RESULT_UNTESTED) m_game->CheckResult();
    if (Search(depth + 1, maxDepth, nodes, nodeCap, seen)) return true;
    TakeBack();
    if (nodes >= nodeCap) return false;
  }
  return false;
}

AutoplayReport CAutoplayDeal::Solve(int32_t maxMoves, int32_t nodeCap, std::ostream* trace) {
  AutoplayReport report = Play(maxMoves, nullptr);
  if (report.result == RESULT_WON) {
    if (trace) *trace << "won by hints alone\n";
  } else {
    while (m_game->GetHistory().GetCount() > 0) TakeBack();
    // Needed even when the loop above did nothing: if the very first hint failed, the history is
    // empty but Play left RESULT_LOST, and Search would give up at once.
    m_game->SetResult(RESULT_UNTESTED);
    int32_t nodes = 0;
    std::set<std::string> seen;
    const bool won = Search(0, maxMoves, nodes, nodeCap, seen);
    if (trace) *trace << "searched " << nodes << " positions: " << (won ? "a winning line" : "no winning line") << "\n";
    report.result = won ? RESULT_WON : RESULT_LOST;
    report.moves = m_game->GetHistory().GetCount();
    report.score = m_game->GetLevelState().GetTotalScore();
  }
  return report;
}

// The loop relies on each ReplayStepBackwards shortening the history. The score is compared as
// well, since the position does not contain it.
bool CAutoplayDeal::UndoAll() {
  Settle();
  while (m_game->GetHistory().GetCount() > 0) {
    m_game->ReplayStepBackwards();
    m_game->RestartOpenStep();
    Settle();
  }
  return Where() == m_dealt && m_game->GetLevelState().GetTotalScore() == m_nDealtScore;
}

AutoplayPosition CAutoplayDeal::Where() {
  AutoplayPosition p;
  for (int32_t i = 0; i < m_game->GetPileCount(); ++i) {
    const CTablePile& pile = *m_game->GetPile(i);
    p.piles.emplace_back();
    for (int32_t k = 0; k < pile.GetCount(); ++k) {
      p.piles.back().emplace_back(pile.GetCardAt(k)->GetId(), pile.GetCardAt(k)->IsFaceUp());
    }
  }
  p.pack = m_game->GetPack().GetCards().GetCount();
  CIntList globals;
  m_game->GetAnalyser().SaveGlobals(globals);
  for (int32_t i = 0; i < globals.GetCount(); ++i) p.globals.push_back(globals[i]);
  return p;
}

int RunAutoplayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  int32_t pattern = -1, seed = 1, maxMoves = 2000, nodes = 20000;
  bool solve = false;
  std::string source, data, type;
  // A flag that needs a value but comes last drops to the final else, like an unknown word. That
  // branch resets pattern and moves i to the end, so even a pattern read earlier leads to the
  // usage text.
  for (size_t i = 0; i < args.size(); ++i) {
    const bool more = i + 1 < args.size();
    if (args[i] == "--pattern" && more) pattern = std::atoi(args[++i].c_str());
    else if (args[i] == "--seed" && more) seed = std::atoi(args[++i].c_str());
    else if (args[i] == "--moves" && more) maxMoves = std::atoi(args[++i].c_str());
    else if (args[i] == "--source" && more) source = args[++i];
    else if (args[i] == "--data" && more) data = args[++i];
    else if (args[i] == "--type" && more) type = args[++i];
    else if (args[i] == "--nodes" && more) nodes = std::atoi(args[++i].c_str());
    else if (args[i] == "--solve") solve = true;
    else pattern = -1, i = args.size();
  }
  if (pattern < 0) {
    err << "usage: selvo-tool autoplay --pattern N --seed S [--source DIR|FILE] [--data DIR] [--type NAME] "
           "[--moves N] [--solve [--nodes N]]\n";
    return 2;
  }
  host::SetBackend(nullptr);
  if (!data.empty()) SetSelvoProgramFolder(std::filesystem::absolute(data).string() + "/");
  // Declared before deal, which keeps a reference to these sprites, so it is destroyed after it.
  CPlainCardSprites cards;
  if (!cards.IsLoaded()) {
    err << "cannot make the card pictures in the temporary folder\n";
    return 1;
  }
  CAutoplayDeal deal(cards.Sprites(), seed);
  deal.ReadSettings(pattern);
  if (!type.empty()) deal.SetTypeName(type.c_str());
  if (!deal.Load(pattern, source)) {
    err << "pattern " << pattern << ": no piles (the pattern did not read; see its debug log)\n";
    return 1;
  }
  deal.Deal();
  int32_t dealt = 0;
  for (const auto& pile : deal.DealtPosition().piles) dealt += static_cast<int32_t>(pile.size());
  const CString typeName = deal.Game().GetTypeName();
  out << "pattern " << pattern << " (" << (typeName.GetLength() ? typeName.GetText() : "no type") << "), seed "
      << seed << ": " << dealt << " cards dealt on " << deal.Game().GetPileCount() << " piles\n";
  const AutoplayReport report = solve ? deal.Solve(maxMoves, nodes, &out) : deal.Play(maxMoves, &out);
  out << "result: " << ResultName(report.result) << " after " << report.moves << " moves, score " << report.score
      << "\n";
  // Read before UndoAll, which empties the history.
  const int32_t steps = deal.Game().GetHistory().GetCount();
  const bool restored = deal.UndoAll();
  out << "undo: " << steps << " steps taken back, "
      << (restored ? "the dealt position and score are back" : "the dealt position or score did NOT come back")
      << "\n";
  // Printed last, so that alerts raised while undoing are shown too.
  for (const auto& box : host::Headless().ShownBoxes()) {
    if (box.caption == "Alert") out << "alert: " << box.text << "\n";
  }
  // A lost deal still gives 0, because the exit code follows the undo check and not the result of
  // the play.
  return restored ? 0 : 1;
}
