// The in-game screen: the dialog of "main_form.cfg" on which a level is
// played. It owns the game in play with its sprites, settings and list of
// games; each frame it steps the game, shows the clock, the bonus bar, the
// multiplier and the hint flags, answers the level's events with sounds,
// prompts and particle effects, and ends the level when the game has a
// result. It lies at the bottom of the application's screen stack for the
// whole run.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bonus/engine/cfg.h"
#include "bonus/engine/spritegroup.h"
#include "bonus/game/gamecontrols.h"
#include "bonus/game/gamelist.h"
#include "bonus/game/gamesettings.h"
#include "bonus/game/gamesprites.h"
#include "bonus/game/playergame.h"
#include "bonus/ui/dialog.h"
#include "bonus/ui/levelbar.h"
#include "bonus/ui/pileview.h"

class CImage;
class GameApplication;
struct PlayerState;

// The dialog's controls as the game sees them: found by name, each wrapped
// once.
class CDialogGameControls : public CGameControls {
 public:
  explicit CDialogGameControls(CDialog& dialog) : m_dialog(dialog) {}
  CGameControl* FindControl(const char* name) override;
  // Wrappers of controls that are gone (the dialog was rebuilt).
  void Forget() { m_wrapped.clear(); }

 private:
  CDialog& m_dialog;
  std::map<std::string, std::unique_ptr<CGameControl>> m_wrapped;
};

class GGame : public CDialog {
 public:
  static constexpr int32_t kFlags = 12;
  static constexpr int32_t kBarFrames = CLevelBar::kFrames;
  enum BackgroundMode : int32_t { MODE_FADE_IN = 5, MODE_FADE_OUT = 6, MODE_TABLE = 7, MODE_ROOM = 8 };
  enum Outcome : int32_t { OUTCOME_PLAYING = 0, OUTCOME_WON = 1, OUTCOME_LOST = 2 };
  // The sounds the screen plays.
  static constexpr int32_t kSoundHint = 9, kSoundNew = 10, kSoundHintsGained = 17, kSoundPileEffect = 21;
  // The context's effect systems as this screen uses them.
  static constexpr int32_t kExplosion = 1, kImplosion = 2, kLevelCompleted = 3, kPileEffect = 4, kHintMark = 5,
                           kTimeMark = 6, kJokerMark = 7, kRemoverMark = 8, kRedealMark = 9, kFirstScoreMark = 10,
                           kScoreMarks = 6;

  GGame();
  ~GGame() override;

  // Loads "main_form.cfg" and sets the screen up: the load's result.
  int32_t Init(CGameContext* context);

  int Update() override;
  int OnKeyDown(int key) override;
  int OnKeyUp(int key) override;
  int OnLButtonDown(int x, int y) override;
  int OnLButtonDblClk(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnMouseMove(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  void Reload() override;
  int32_t OnLoaded() override;
  void Redraw(CDialog* closed) override;
  int32_t OnCommand(CControl* control) override;

  // Builds the deal of the selected game, or (restart) clears the table so
  // that the frame step deals the level again.
  void NewGame(int32_t force, int32_t jokers, int32_t removers, int32_t restart);
  void EndLevel(int32_t won);
  void PayLevelCash();
  CLevelState* GetLevelState();
  void PauseClock(int32_t pause);
  // 1, or 0 when n is outside 0..12.
  int32_t SetHintFlags(int32_t n);
  void SetBackgroundMode(int32_t mode);
  // Kind 1 a joker, 2 a remover: 1 when one was added.
  int32_t BuyExtra(int32_t kind);
  int32_t AdvanceGame(int32_t number, int32_t bonus);
  void RefreshBackground();
  void ApplyCardBack();
  // The tinted copy of the room picture in "BlueBackground".
  void RebuildTint();
  // Places the effect systems by "Dialog.PartFX_pos" when it holds ten
  // values.
  void PlaceEffects();

  // The game's configuration files (kept as free functions too, for the
  // tools that read them without a screen).
  static int LoadScrambledCfg(const char* path, CCfg& cfg);
  static int LoadTune(int32_t pattern, CCfg& cfg);
  int LoadGameCfg(CCfg& cfg);

  // What the tests and the application read.
  CPlayerGame* GetGame() const { return m_game.get(); }
  CGameSettings& GetSettings() { return m_settings; }
  CGameList& GetGameList() { return m_list; }
  CGameSprites& GetSprites() { return m_sprites; }
  CSpriteGroup& GetSpriteGroup() { return m_group; }
  const CLevelBar& GetTimeBar() const { return m_timeBar; }
  const CLevelBar& GetBonusBar() const { return m_bonusBar; }
  int32_t GetTimePercent() const { return m_timePercent; }
  int32_t GetBackgroundMode() const { return m_backgroundMode; }
  int32_t GetFadeLevel() const { return m_fadeLevel; }
  int32_t GetBackgroundIndex() const { return m_backgroundIndex; }
  int32_t GetLevelOutcome() const { return m_levelOutcome; }
  int32_t IsLevelStarted() const { return m_levelStarted; }
  int32_t IsCarrying() const { return m_carrying; }
  const std::vector<int32_t>& GetEffectPositions() const { return m_effectPositions; }
  void ClearHelpShown() { m_helpShown = 0; }
  void SetLevelOutcome(int32_t outcome) { m_levelOutcome = outcome; }

  // The tint of one pixel stored blue, green, red, with the three factors.
  static void TintPixel(uint8_t* bgr, int32_t b, int32_t g, int32_t r);

 protected:
  // Where the screen's sounds go; tests listen here.
  virtual void PlayGameSound(int32_t number);
  GameApplication* App() const;
  PlayerState& Player() const;

 private:
  void HandleEvent(int32_t code);
  void FirePileEffect();
  void FireScoreMark();
  void FireSystem(int32_t n);
  void StartLevel();
  void StepFade();
  void ShowTime();
  void ShowBonus();
  void ShowLabels();
  void SetLevelLabel();
  void ResortSprites();
  void HideViewTexts();
  // The room picture index of the pack "800x600/INTERFACE" into
  // "Background", then the tint.
  void LoadBackground(int32_t index);
  bool IsPlayable() const;
  void Command(int16_t command);
  CControl* Control(const char* name) const { return FindControl(name); }

  int32_t m_timePercent = 0;
  CLevelBar m_bonusBar;
  CLevelBar m_timeBar;
  int32_t m_helpShown = 0;
  std::unique_ptr<CPlayerGame> m_game;
  CGameSprites m_sprites;
  CGameSettings m_settings;
  CGameList m_list;
  // The piles of every deal are drawn: their places and number labels.
  CPileViewMaker m_pileViews;
  int32_t m_carrying = 0;
  int32_t m_pileUnderPress = -1;
  int32_t m_pressed = 0;
  int32_t m_levelOutcome = OUTCOME_WON;
  int32_t m_levelStarted = 0;
  int32_t m_backgroundIndex = -1;
  CSpriteGroup m_group;
  std::vector<int32_t> m_effectPositions;
  int32_t m_backgroundMode = 0;
  int32_t m_fadeLevel = 0;
  CControl* m_tinted = nullptr;
  CDialogGameControls m_controls{*this};
  int32_t m_bonusMark = -1;
  int32_t m_cursorX = 0, m_cursorY = 0;
  // "Game.cfg" named no game: said once in the log.
  bool m_noGamesSaid = false;
};
