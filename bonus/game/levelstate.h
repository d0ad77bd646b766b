// The rules of the level in play outside the card patterns: the clock and
// its limit, the bonus bar and score multiplier, jokers, removers and hints,
// target points, redeals, the events for the in-game screen and the level's
// statistics.
#pragma once

#include <cstdint>

#include "bonus/engine/array.h"
#include "bonus/engine/text.h"

class CCard;
class CCfg;
class CGameButtons;
class CPileBase;
class GAnalyser;

// What the level state needs of its game.
class CLevelGame {
 public:
  virtual ~CLevelGame() = default;
  virtual GAnalyser* GetLevelAnalyser() = 0;
  virtual CGameButtons* GetLevelButtons() = 0;
  virtual int32_t GetPileCount() const = 0;
  virtual CPileBase* GetPileRecord(int32_t index) = 0;
  virtual void AddJokerCard() = 0;
  virtual void AddRemoverCard() = 0;
  // Moves a card of the kind (1 joker, 2 remover) from the pack onto the
  // pile: 1 when one came.
  virtual int32_t TakeFromPack(int32_t pile, int32_t kind) = 0;
  virtual void RecordLevelBonus(int32_t what, int32_t amount) = 0;
  virtual void HideStockCounter() = 0;
  virtual int32_t GetStepCount() const = 0;
  virtual CString GetTypeName() const = 0;
};

struct LevelEvent {
  int32_t code = 0;
  int32_t first = 0;
  int32_t second = 0;
};

enum LevelEventCode : int32_t {
  EVENT_JOKERS = 1,
  EVENT_REMOVERS = 2,
  EVENT_TIME = 3,
  EVENT_HINTS = 6,
  EVENT_SOUND = 7,
  EVENT_PILE_EFFECT = 8,
  EVENT_SCORE_MARK = 9,
};

// Thirteen values, as the profile keeps them summed up too.
struct LevelStatistics {
  static constexpr int32_t kCount = 13;
  int32_t values[kCount] = {};
};

// Adds a level's record into the cumulative one.
void FoldLevelStatistics(LevelStatistics& cumulative, const LevelStatistics& level);

class CLevelState {
 public:
  enum ClockState : int32_t { CLOCK_NEW, CLOCK_READY, CLOCK_RUNNING, CLOCK_PAUSED, CLOCK_STOPPED, CLOCK_FINISHED };
  static constexpr int32_t kMaxHints = 12;
  static constexpr int32_t kMovedFlags = 255;

  CLevelState();
  void SetGame(CLevelGame* game) { m_game = game; }

  // Reads the level's parameters from its tune; a jokers or removers count
  // of 0 or more replaces the tune's.
  void LoadParameters(CCfg& tune, int32_t jokers, int32_t removers);
  void ResetClock();
  void SetClockRunning(int32_t flag);
  void StopClock();
  void Finish();
  void Update();

  int32_t GetTime() const;
  int32_t GetTimeLeftPercent() const;
  bool IsRunning() const { return m_clockState == CLOCK_RUNNING; }
  int32_t GetClockState() const { return m_clockState; }
  int32_t GetMultiplier() const;
  int32_t AddScore(int32_t points);
  int32_t AddBonusScore(int32_t points);
  int32_t GetTotalScore() const { return m_score + m_bonusScore; }
  void AddSequenceProgress(int32_t units);
  void AddMarkProgress();
  void AddTime(int32_t seconds);
  int32_t SelectBonus();

  void PushEvent(int32_t code, int32_t first, int32_t second);
  void PushSound(int32_t sound) { PushEvent(EVENT_SOUND, sound, 0); }
  void PushPileEffect(int32_t pile, int32_t mode) { PushEvent(EVENT_PILE_EFFECT, pile, mode); }
  void PushScoreMark() { PushEvent(EVENT_SCORE_MARK, 0, 0); }
  void PushHints(int32_t change) { PushEvent(EVENT_HINTS, change, 0); }
  bool HasEvents() const { return m_events.GetCount() > 0; }
  int32_t PopEvent();
  int32_t PeekEventCode() const;
  const int32_t* GetLastEventValues() const { return m_lastEventValues; }

  int32_t UseHint();
  // A hint that played nothing is not spent.
  void ReturnHint() { ++m_hints; }
  void OnCardMoved(const CPileBase* source, const CPileBase* target, const CCard* card);
  CPileBase* SetRedeals(int32_t n);

  void SetAdvisorMoving(int32_t flag) { m_advisorMoving = flag; }
  void EmptyBar() { m_bar = 0; }
  float GetBar() const { return m_bar; }
  void SetBar(float bar) { m_bar = bar; }
  int32_t GetHints() const { return m_hints; }
  int32_t GetTimeLimit() const { return m_timeLimit; }
  int32_t GetJokers() const { return m_jokers; }
  int32_t GetJokersInPile() const { return m_jokersInPile; }
  int32_t GetRemovers() const { return m_removers; }
  int32_t GetRemoversInPile() const { return m_removersInPile; }
  int32_t GetMaxJokers() const { return m_maxJokers; }
  int32_t GetMaxRemovers() const { return m_maxRemovers; }
  int32_t GetBonusCursor() const { return m_bonusCursor; }
  int32_t GetTargetReached() const { return m_targetReached; }
  int32_t GetRedealsAllowed() const { return m_redealsAllowed; }
  const LevelStatistics& GetStatistics() const { return m_statistics; }
  // The no-moves-left screen sells jokers and removers into the record.
  LevelStatistics& GetStatistics() { return m_statistics; }

 private:
  // After a rise: a full bar grants a bonus (with the time bonus) or stays full.
  void CheckBarFull();
  // The first pile of the kind, or -1.
  int32_t FindPileOfKind(int32_t kind) const;
  // Grants the jokers or removers of a bonus event.
  void GrantCards(bool jokers);
  void SetGlobal(const char* name, int32_t value);
  int32_t GetGlobal(const char* name) const;

  CLevelGame* m_game = nullptr;
  LevelStatistics m_statistics;
  int32_t m_bonusCursor = 0;
  int32_t m_score = 0;
  int32_t m_bonusScore = 0;
  int32_t m_startTick = -1;
  int32_t m_timeLimit = 0;
  int32_t m_elapsed = 0;
  int32_t m_lastUpdate = 0;
  int32_t m_timeBonusSeconds = 0;
  int32_t m_timeBonusExists = 0;
  float m_barDecay = 0;
  float m_barIncrease = 0;
  float m_sequenceIncrease = 0;
  float m_bar = 0;
  int32_t m_jokersInPile = 0, m_removersInPile = 0;
  int32_t m_jokers = 0, m_removers = 0;
  int32_t m_maxJokers = 0, m_maxRemovers = 0;
  int32_t m_jokersByTime = 0, m_removersByTime = 0;
  int32_t m_points = 0;
  int32_t m_targetPoints = 0;
  int32_t m_targetReached = 0;
  int32_t m_redealsAllowed = 0;
  int32_t m_advisorMoving = 0;
  int32_t m_hints = 0;
  int32_t m_clockState = CLOCK_NEW;
  int32_t m_moved[kMovedFlags] = {};
  CString m_redealsVariable;
  CArray<LevelEvent> m_events;
  int32_t m_lastEventValues[2] = {};
};
