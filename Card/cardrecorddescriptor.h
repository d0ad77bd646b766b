// The descriptor of a game whose player's block is one settings record (its
// options, then its statistics, read and written by the record's Sync). The
// block is read, changed and written back here once: the options set back to
// their defaults, the options page's choices stored in the signed-in user's
// block, the statistics cleared and shown, a reward's amount under the
// user's options. The game answers only what it does with the record.
//
// A block that is missing reads as a fresh record; one that is short is
// never written (see ChangeSettingsRecord).
#pragma once

#include <cstdint>

#include "Card/carddescriptor.h"
#include "shell/player.h"
#include "shell/statisticsdialog.h"

template <class Settings>
class CardRecordDescriptor : public CardDescriptor {
 public:
  using CardDescriptor::CardDescriptor;

  // The options back to their defaults; the statistics stay.
  void SetDefaultOptions(GameSettingsBlock* block) override {
    ChangeSettingsRecord<Settings>(block, Size(), [this](Settings& settings) { ResetOptions(settings); });
  }
  // The options of the page's block carried to the user's own.
  void StoreOptions(GameSettingsBlock* block) override {
    CopySettingsRecord<Settings>(block, UserBlock(GetFacts().gameNumber), Size(),
                                 [this](const Settings& from, Settings& to) { CopyOptions(from, to); });
  }
  void ResetStatistics(GameSettingsBlock* block) override {
    ChangeSettingsRecord<Settings>(block, Size(), [this](Settings& settings) { ClearStatistics(settings); });
  }
  // The dialog's player's statistics; nothing for a player without the
  // game's block.
  void FillStatistics(StatisticsDialog* dialog, int /*page*/) override {
    Player* profile = dialog ? dialog->GetPlayer() : nullptr;
    GameSettingsBlock* block = profile ? profile->GetGameSettings(GetFacts().gameNumber) : nullptr;
    if (block) ShowStatistics(*dialog, ReadSettings(block));
  }
  int32_t GetRewardValue(int triggerId) override {
    return RewardValue(ReadSettings(UserBlock(GetFacts().gameNumber)), triggerId);
  }

 protected:
  // The options of from carried to to, the rest of to kept.
  virtual void CopyOptions(const Settings& from, Settings& to) const = 0;
  // The options a reset sets back: a fresh record's, unless the game resets
  // others too.
  virtual void ResetOptions(Settings& settings) const { CopyOptions(Settings{}, settings); }
  virtual void ClearStatistics(Settings& settings) const = 0;
  virtual void ShowStatistics(StatisticsDialog& dialog, const Settings& settings) = 0;
  // The trigger's amount under the options; 0 for an unknown trigger.
  virtual int32_t RewardValue(const Settings& settings, int triggerId) const = 0;

  // The named fields carried from one record to the other: the usual
  // CopyOptions.
  template <class... Fields>
  static void CopyFields(const Settings& from, Settings& to, Fields Settings::*... fields) {
    ((to.*fields = from.*fields), ...);
  }

  // The block's record; a fresh record without a block.
  Settings ReadSettings(GameSettingsBlock* block) const {
    Settings settings;
    if (block) ReadGameSettingsRecord(block, Size(), settings);
    return settings;
  }

 private:
  int Size() const { return GetFacts().settingsSize; }
};
