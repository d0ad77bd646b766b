// The screens at the end of a won level: the level statistic, whose four
// bonus rows count up one after the other into a total, and in the story the
// level completed screen with the old man's face, a page about the next
// level and the money earned (or, after the last level, the game completed
// screen). Card suits tumble down behind both.
#pragma once

#include <cstdint>

#include "bonus/game/levelstate.h"
#include "bonus/ui/dialog.h"
#include "bonus/ui/fallingsuit.h"

// The end screens' key handling: the dialog's own, then Enter issues the
// command of "btnOK" when there is one.
int OnEnterIsOk(CDialog* dialog, int key);

class CLevelStatisticDialog : public CDialog {
 public:
  static constexpr int32_t kRows = 4;
  static constexpr int32_t kSoundCount = 14, kSoundRowDone = 15;

  // Loads "level_statistic.cfg" for the won level: the load's result.
  int32_t Load(CGameContext* context, CLevelState* level, int32_t timePercent);

  int Update() override;
  int OnKeyDown(int key) override { return OnEnterIsOk(this, key); }
  int32_t OnCommand(CControl* control) override;
  void HideControls() override;

  // A row's bar frame after done of the counting; sets the row's score. A
  // row outside 1 to 4 gives 0 and changes nothing.
  int32_t RowValue(int32_t row, int32_t done, int32_t of);
  void SetRow(int32_t row, int32_t frame);
  // One frame of the counting (counter 0, 1, 2 ...; -1 shows everything at
  // once): false when it is over.
  bool Step(int32_t counter);
  void ResetRows();
  void BringToFront();
  void HideSuits() { m_suits.Hide(); }

  int32_t GetRowScore(int32_t row) const { return row >= 1 && row <= kRows ? m_rowScore[row - 1] : 0; }
  int32_t GetTotal() const;
  int32_t GetBarFrames() const { return m_barFrames; }
  bool IsFinished() const { return m_finished != 0; }
  int32_t GetStep() const { return m_step; }
  CFallingSuits& GetSuits() { return m_suits; }

 protected:
  // Where the counting's sounds go; tests listen here.
  virtual void PlayRowSound(int32_t number, int32_t restart);

 private:
  void ShowTotal();

  LevelStatistics m_stats;
  CLevelState* m_level = nullptr;
  int32_t m_timePercent = 0;
  int16_t m_barFrames = 0;
  int32_t m_rowScore[kRows] = {};
  int32_t m_step = 0;
  int32_t m_finished = 0;
  int32_t m_lastRowPositive = 0;
  int32_t m_firstBar = -1;
  CFallingSuits m_suits;
};

class CLevelCompletedDialog : public CDialog {
 public:
  static constexpr int32_t kLastLevel = 100;
  static constexpr int32_t kStrewSystem = 3, kStrewX = 400, kStrewY = 260;

  ~CLevelCompletedDialog() override;
  // Loads "level_completed.cfg", or "game_completed.cfg" after the last
  // level: the load's result.
  int32_t Load(CGameContext* context, CLevelState* level);

  int Update() override;
  int OnKeyDown(int key) override { return OnEnterIsOk(this, key); }
  int32_t OnCommand(CControl* control) override;
  void HideControls() override;

  // The page of the next level that was shown ("" for none).
  const std::string& GetPage() const { return m_page; }
  CFallingSuits& GetSuits() { return m_suits; }

 private:
  LevelStatistics m_stats;
  std::string m_page;
  bool m_strewing = false;
  CFallingSuits m_suits;
};
