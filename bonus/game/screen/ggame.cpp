/*
 * Runs the screen on which a deal is played: it builds the deal, passes mouse, keys and buttons to
 * it, and shows its clock, bonus and hints through dialog controls and particle effects. NewGame
 * creates the game, and StartLevel opens it to input once the dealing has come to rest. Update
 * steps the game, empties its event queue and reads its result, which leads to EndLevel and, after
 * the table is cleared, to the next NewGame. m_levelStarted and m_levelOutcome keep these stages
 * in order. Other screens are opened by numbered commands, and Redraw reacts when one closes.
 */
#include "bonus/game/screen/ggame.h"

#include <cstdio>
#include <cstring>

#include "bonus/engine/alert.h"
#include "bonus/engine/blitters.h"
#include "bonus/engine/dictionary.h"
#include "bonus/engine/htmllog.h"
#include "bonus/engine/image.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/keys.h"
#include "bonus/engine/sound.h"
#include "bonus/game/gameconfig.h"
#include "bonus/game/gameinit.h"
#include "bonus/ui/gameapplication.h"
#include "bonus/ui/gamecontext.h"
#include "bonus/ui/label.h"
#include "bonus/ui/particlesystem.h"
#include "bonus/ui/profile.h"

namespace {

// Codes as TranslateVirtualKey returns them, not the virtual key numbers of Windows.
constexpr int32_t kKeyEscape = 11, kKeyBackspace = 12;
constexpr const char* kRoomFolder = "800x600/INTERFACE";
constexpr const char* kCorrupted = "Resource file is corrupted! Please reinstall";

// A dialog control as the game layer handles it.
class CWrappedControl : public CGameControl {
 public:
  // Borrows the control without owning it, so the control must outlive the wrapper.
  explicit CWrappedControl(CControl* control) : m_control(control) {}
  const char* GetCaption() const override {
    // The text is kept in a member so that the returned pointer stays valid after the call, until
    // the caption is asked for again.
    m_caption = m_control->GetCaption();
    return m_caption.GetText();
  }
  void SetCaption(const char* text) override { m_control->SetCaption(text); }
  void Hide() override { m_control->Hide(); }
  void SetNormal() override {
    m_control->SetNormal();
    m_control->MarkChanged();
  }
  void SetDisabled() override {
    m_control->SetDisabled();
    m_control->MarkChanged();
  }
  void MoveTo(int32_t x, int32_t y) override {
    m_control->MoveTo(static_cast<int16_t>(x), static_cast<int16_t>(y));
    m_control->MarkChanged();
  }

 private:
  CControl* m_control;
  mutable CString m_caption;
};

// The name of hint flag `index` ("Flag_0", "Flag_1", ...). The buffer holds the
// name of any int32_t, so no name can be cut short.
struct FlagName {
  explicit FlagName(int32_t index) { std::snprintf(text, sizeof text, "Flag_%d", static_cast<int>(index)); }
  // Five characters of prefix, eleven for the longest number and the closing zero make 17 bytes.
  char text[sizeof "Flag_-2147483648"];
};

}  // namespace

// Gives out one wrapper for each name and keeps it in m_wrapped, so repeated calls return the same
// pointer. The wrapper belongs to this object and callers must not delete it.
CGameControl* CDialogGameControls::FindControl(const char* name) {
  if (!name) return nullptr;
  CControl* control = m_dialog.FindControl(name);
  if (!control) return nullptr;
  std::unique_ptr<CGameControl>& wrapped = m_wrapped[name];
  if (!wrapped) wrapped = std::make_unique<CWrappedControl>(control);
  return wrapped.get();
}

GGame::GGame() = default;

GGame::~GGame() {
  // The game goes first: its sprites leave the group that draws them.
  m_game.reset();
  m_group.RemoveFromScreen();
}

// Null without a context or when the application is of another type, so callers have to test it.
GameApplication* GGame::App() const {
  return GetContext() ? dynamic_cast<GameApplication*>(GetContext()->GetApplication()) : nullptr;
}

// Needs a context with a profile and does not test for either, which is why Init checks both
// before calling it.
PlayerState& GGame::Player() const { return GetContext()->GetProfile()->Current(); }

void GGame::Command(int16_t command) {
  if (GameApplication* app = App()) app->ShowScreen(command);
}

void GGame::PlayGameSound(int32_t number) {
  if (CSoundEngine* sounds = GetContext() ? GetContext()->GetSoundEngine() : nullptr) sounds->PlaySound(number, 1);
}

// The leading :: reaches the free function of the same name; without it these three members would
// not get past their own class.
int GGame::LoadScrambledCfg(const char* path, CCfg& cfg) { return ::LoadScrambledCfg(path, cfg); }

int GGame::LoadTune(int32_t pattern, CCfg& cfg) { return ::LoadTune(pattern, cfg); }

int GGame::LoadGameCfg(CCfg& cfg) { return ::LoadGameCfg(cfg, m_settings, m_list); }

int32_t GGame::Init(CGameContext* context) {
  m_timePercent = 0;
  m_tinted = nullptr;
  // The controls exist only after this load, so every lookup by name has to come after it.
  const int32_t loaded = LoadCfg(context, 0, 0, "main_form.cfg", 1);
  m_fadeLevel = 0;
  if (CControl* takeScore = Control("btnTakeScore")) takeScore->Hide();
  PlaceEffects();
  if (context && context->GetProfile()) Player().quickPlay = 0;
  if (CControl* time = Control("lblTime")) time->SetCaption(" ");
  SetHintFlags(0);
  return loaded;
}

void GGame::PlaceEffects() {
  CArray<int32_t> values;
  GetCfg().GetIArray("Dialog.PartFX_pos", values);
  m_effectPositions.clear();
  for (int32_t i = 0; i < values.GetCount(); ++i) m_effectPositions.push_back(values[i]);
  // Exactly ten numbers are needed, five pairs of x and y. With any other count no effect is
  // placed.
  if (m_effectPositions.size() != 10 || !GetContext()) return;
  const auto& v = m_effectPositions;
  auto place = [&](int32_t system, int32_t xIndex, int32_t spin) {
    if (CParticleSystem* s = GetContext()->GetEffectSystem(system)) s->SetPosition(v[xIndex], v[xIndex + 1], spin);
  };
  place(kExplosion, 0, 1);
  place(kImplosion, 2, 1);
  place(kPileEffect, 6, 1);
  // The hint mark, the score marks and any system numbered between them share the last pair, so
  // this loop relies on the order of those constants.
  for (int32_t n = kHintMark; n < kFirstScoreMark + kScoreMarks; ++n) place(n, 8, 0);
}

int32_t GGame::OnLoaded() {
  CImagePack* pack = GetContext() ? GetContext()->GetImagePack() : nullptr;
  const int32_t flag = pack ? pack->FindImage("Flag_mark", 0, 0x8000) : -1;
  // Without the flag picture nothing below is set up: no flags, bars, bonus mark or tinted table.
  if (flag < 0) return 0;
  CCfg& cfg = GetCfg();
  const int32_t colX = cfg.GetI("Dialog.FlagColX", 0), colY = cfg.GetI("Dialog.FlagColY", 0);
  const int32_t stepX = cfg.GetI("Dialog.IterOffsetX", 0), stepY = cfg.GetI("Dialog.IterOffsetY", 0);
  for (int32_t i = 0; i < kFlags; ++i) {
    auto* label = new CLabel();
    // SetHintFlags finds the flags again by these names, so both places must build them in the
    // same way.
    label->SetName(FlagName(i).text);
    label->InitPlain(pack, static_cast<int16_t>(colX + i * stepX), static_cast<int16_t>(colY + i * stepY), flag, 0);
    AddControl(label);
    label->visible = 1;
  }
  if (CControl* right = Control("Background_right")) {
    // Taking the control out and adding it again puts it behind the flags in the dialog's order.
    RemoveObject(right);
    AddObject(right);
  }
  if (!m_sprites.HasPack()) m_sprites.Bind(pack, &GetContext()->random);
  CCfg game;
  // Besides this local configuration, the call fills m_settings and m_list, which NewGame needs to
  // select a game.
  LoadGameCfg(game);
  m_timeBar.Setup(this, 1, game, pack->FindImage("PROGRESSBAR2", 0, 0x8000));
  m_bonusBar.Setup(this, 0, game, pack->FindImage("PROGRESSBAR1", 0, 0x8000));
  // May be negative when the picture is missing; ShowBonus then keeps the mark hidden.
  m_bonusMark = pack->FindImage("BONUS_MARK", 0, 0x8000);
  auto* bonus = new CLabel();
  bonus->SetName("lblBonusMul");
  bonus->InitPlain(pack, static_cast<int16_t>(cfg.GetI("Dialog.lblBonusMul_X", 0)),
                   static_cast<int16_t>(cfg.GetI("Dialog.lblBonusMul_Y", 0)), m_bonusMark, 0);
  AddControl(bonus);
  bonus->Hide();
  // The tinted table: a copy of the room picture, drawn keyed at an opacity.
  m_tinted = Control("BlueBackground");
  if (m_tinted) {
    m_tinted->kind = KIND_KEYED_OPACITY;
    m_tinted->alpha = 0;
    m_tinted->Hide();
  }
  m_group.Attach(this);
  return 1;
}

// ---- Building a deal ------------------------------------------------------

bool GGame::IsPlayable() const { return m_list.current > 0; }

// Replaces the current deal by the one that the player's mode and level ask for. A restart only
// sweeps the cards off the bottom; Update sees the cleared table later and calls this again with
// force set.
void GGame::NewGame(int32_t force, int32_t jokers, int32_t removers, int32_t restart) {
  PlayerState& player = Player();
  if (restart) {
    if (m_game) m_game->ClearTable(0);
    return;
  }
  const bool bonusMode = player.mode == 2;
  // Bonus games are numbered after the normal ones: with a total of 100, bonus game 3 is current
  // at 103. An unforced call keeps a deal that is the right one and still being played.
  const bool mayStay = force == 0 && (bonusMode ? m_list.bonusSelected && m_list.current == m_list.total + player.bonusGame
                                                : !m_list.bonusSelected && m_list.current == player.level);
  if (mayStay && m_levelOutcome == OUTCOME_PLAYING) return;
  if (m_game) {
    // Has to come before the reset, since the texts are reached through the game.
    HideViewTexts();
    m_game.reset();
  }
  m_carrying = m_pileUnderPress = m_pressed = 0;
  m_pileUnderPress = -1;
  // No deal can be shown without the card pictures, so the player's state is saved and the
  // application closed.
  if (!m_sprites.Load()) {
    if (CHtmlLog* log = GetContext()->GetLog()) log->Error("GGame::NewGame(): %s", kCorrupted);
    if (GameApplication* app = App()) app->SaveAndExit(kCorrupted);
    return;
  }
  if (bonusMode) {
    m_list.Select(player.bonusGame, true);
  } else {
    m_list.Select(player.level, false);
  }
  // Without a playable game in "Game.cfg" every deal would fail the same
  // way: the log says it once and the table stays empty.
  if (!IsPlayable()) {
    if (!m_noGamesSaid) {
      m_noGamesSaid = true;
      if (CHtmlLog* log = GetContext()->GetLog()) log->Error("GGame::NewGame(): %s names no playable game", GAME_CFG_PATH);
    }
    return;
  }
  m_game = std::make_unique<CPlayerGame>(&m_group, &GetContext()->random, &m_settings, &m_list);
  m_game->SetPileMaker(&m_pileViews);
  ApplyCardBack();
  const int32_t pattern = m_list.GetPatternNumber();
  if (!LoadTune(pattern, m_settings.tune)) {
    ShowAlert("Tune file not found");
    return;
  }
  m_timeBar.SetBarVisible(1);
  m_bonusBar.SetBarVisible(1);
  const int32_t backInd = m_settings.tune.GetI("BackInd", 0);
  // Loading also recomputes the tint for every pixel, so it is skipped when the picture is already
  // the right one.
  if (Control("Background") && backInd != m_backgroundIndex) LoadBackground(backInd);
  // Levels 1, 11, 21 and so on, and every quick game, open with the fade from the room to the
  // table; other levels start on the table.
  if ((player.level - 1) % 10 == 0 || player.level == 1 || player.quickPlay) {
    // Going through the room first restarts the fade, because SetBackgroundMode ignores a mode
    // that is already set.
    SetBackgroundMode(MODE_ROOM);
    SetBackgroundMode(MODE_FADE_IN);
  } else {
    SetBackgroundMode(MODE_TABLE);
  }
  m_game->SetScoreOffset(player.quickPlay ? 0 : player.storyTotal);
  CSoundEngine* sounds = GetContext()->GetSoundEngine();
  m_game->GetButtons().Setup(&m_controls, &m_settings, sounds, m_game.get());
  if (!m_game->Reset(1)) {
    m_game.reset();
    return;
  }
  {
    GGameInit init(m_game.get(), &m_sprites, pattern, sounds);
    init.StartGame(m_settings, jokers, removers);
  }
  m_levelOutcome = OUTCOME_PLAYING;
  // Blocks mouse and buttons until the dealing comes to rest and Update calls StartLevel.
  m_levelStarted = 0;
  ResortSprites();
  m_game->SetScoreLabel(m_controls.FindControl("lblGScore"));
  ShowLabels();
  SetHintFlags(m_game->GetLevelState().GetHints());
  SetLevelLabel();
}

void GGame::ShowLabels() {
  CControl* name = Control("lblGameName");
  if (!name) return;
  const CString type = m_list.GetTypeName(), game = m_list.GetGameName();
  char text[512];
  std::snprintf(text, sizeof text, "%s: %s", type.GetText(), game.GetText());
  name->SetCaption(text);
}

void GGame::SetLevelLabel() {
  CControl* level = Control("lblGLevel");
  CControl* name = Control("lblGameName");
  const PlayerState& player = Player();
  const int32_t selected = GetContext()->GetProfile()->selectedLevel;
  if (level) {
    const CString* word = GetContext()->GetDictionary() ? GetContext()->GetDictionary()->Find(CString("KDG2_U_level"))
                                                        : nullptr;
    char text[256] = "";
    // Without a dictionary or the word in it, the caption stays empty.
    if (word) std::snprintf(text, sizeof text, "%s %ld", word->GetText(), static_cast<long>(selected));
    level->SetCaption(text);
  }
  if (!level || !name) return;
  if (player.mode == 2) {
    char key[32];
    // Bonus titles start after the tenth entry: bonus game 2 reads Title:L_12.
    std::snprintf(key, sizeof key, "Title:L_%ld", static_cast<long>(player.bonusGame + 10));
    const CString* title = GetContext()->GetDictionary() ? GetContext()->GetDictionary()->Find(CString(key)) : nullptr;
    // When no title is found, the name that ShowLabels set before stays.
    if (title) name->SetCaption(title->GetText());
  } else {
    name->SetNormal();
    name->MarkChanged();
  }
  if (player.quickPlay || player.mode == 2) {
    level->Hide();
  } else {
    level->SetNormal();
    level->MarkChanged();
  }
}

void GGame::ResortSprites() {
  if (m_game) m_game->ResortNow();
}

void GGame::HideViewTexts() {
  if (m_game) m_game->GetButtons().HideAllViewTexts();
}

// ---- The frame step -------------------------------------------------------

void GGame::ShowTime() {
  CControl* time = Control("lblTime");
  if (!time) return;
  CLevelState* level = GetLevelState();
  char text[32];
  // The percentage is shown ten times as large: 45 reads 450. Without a game the label shows a
  // zero.
  std::snprintf(text, sizeof text, "%2ld", static_cast<long>((level ? level->GetTimeLeftPercent() : 0) * 10));
  // A text label keeps its caption with a line break at the end.
  if (std::string(time->GetCaption().GetText()) != std::string(text) + "\n") time->SetCaption(text);
}

// Uses m_game without a test, so it may be called only while a game exists.
void GGame::ShowBonus() {
  CLevelState& level = m_game->GetLevelState();
  m_bonusBar.SetPercent(static_cast<int32_t>(level.GetBar()));
  CControl* mark = Control("lblBonusMul");
  if (!mark) return;
  if (m_bonusMark < 1) {
    mark->Hide();
    return;
  }
  // The pictures for the multipliers follow each other in the pack: with the first at 40, a
  // multiplier of 3 shows 42.
  const CFixed image(m_bonusMark + level.GetMultiplier() - 1);
  if (mark->frame.ToInt() != image.ToInt() || mark->IsHidden()) {
    mark->frame = image;
    // Brings the hidden label back as one that is only looked at, the same way SetHintFlags shows
    // a flag.
    mark->SetDisabled();
    mark->MarkChanged();
  }
}

// Moves the opacity by 10 in each frame, so a full fade takes 26 frames. Fading in ends at 260 and
// fading out at -5; both are clamped because a byte would turn 260 into 4.
void GGame::StepFade() {
  if (m_backgroundMode == MODE_FADE_IN) {
    m_fadeLevel += 10;
    if (m_tinted) m_tinted->alpha = static_cast<uint8_t>(m_fadeLevel > 255 ? 255 : m_fadeLevel);
    if (m_fadeLevel >= 255) SetBackgroundMode(MODE_TABLE);
  } else if (m_backgroundMode == MODE_FADE_OUT) {
    m_fadeLevel -= 10;
    if (m_tinted) m_tinted->alpha = static_cast<uint8_t>(m_fadeLevel < 0 ? 0 : m_fadeLevel);
    if (m_fadeLevel <= 0) SetBackgroundMode(MODE_ROOM);
  }
}

// Steps the game before its events and result are read, so a move that ends in this frame is
// answered in the same frame.
int GGame::Update() {
  ShowTime();
  m_timeBar.Step();
  m_bonusBar.Step();
  StepFade();
  if (m_game) {
    m_game->Update(30, m_cursorX, m_cursorY);
    CLevelState& level = m_game->GetLevelState();
    if (m_settings.tune.GetI("TimeBonusExists", 0) != 0) ShowBonus();
    if (level.IsRunning()) m_timePercent = level.GetTimeLeftPercent();
    m_timeBar.SetPercent(level.GetTimeLeftPercent());
    while (m_game && m_game->GetLevelState().HasEvents()) {
      // The code has to be read before the pop; HandleEvent takes the values of the event just
      // popped from the level state.
      const int32_t code = m_game->GetLevelState().PeekEventCode();
      m_game->GetLevelState().PopEvent();
      HandleEvent(code);
    }
    PlayerState& player = Player();
    // Clearing followed by idle means the table is empty and the next deal is due. After a win on
    // every tenth level it waits for the fade back to the room: level 20 waits, level 21 goes on
    // at once. dealPrepared keeps a second deal from being made.
    if (m_game && m_game->GetPreviousState() == GAME_CLEARING && m_game->GetState() == GAME_IDLE &&
        !player.dealPrepared &&
        (m_backgroundMode == MODE_ROOM || player.level % 10 != 0 || m_game->GetResult() != RESULT_WON)) {
      for (int32_t n = 1; n <= CGameContext::kEffects; ++n) {
        // The level completed effect is left out so that it can play on into the next deal.
        CParticleSystem* system = n == kLevelCompleted ? nullptr : GetContext()->GetEffectSystem(n);
        if (system) system->StopAll();
      }
      player.dealPrepared = 1;
      Command(11);
      NewGame(1, player.carriedJokers, player.carriedRemovers, 0);
      Command(12);
    } else if (m_game) {
      // EndLevel changes the outcome, so this holds for one frame of a deal at most.
      if (m_game->IsDecided() && m_game->GetState() == GAME_IDLE && m_levelOutcome == OUTCOME_PLAYING)
        EndLevel(m_game->GetResult() == RESULT_WON || m_game->GetResult() == RESULT_CAN_FINISH ? 1 : 0);
      if (m_game && !m_levelStarted && m_game->GetState() == GAME_IDLE) StartLevel();
    }
    if (m_game && m_game->GetState() == GAME_CLEARING) {
      HideViewTexts();
      if (CControl* takeScore = Control("btnTakeScore")) takeScore->Hide();
      // True in many frames of the clearing, but once the fade runs, setting the same mode again
      // does nothing and the fade is not restarted.
      if (m_backgroundMode != MODE_ROOM && m_game->GetResult() == RESULT_WON && player.level > 0 &&
          player.level % 10 == 0)
        SetBackgroundMode(MODE_FADE_OUT);
    }
  }
  return CDialog::Update();
}

void GGame::StartLevel() {
  m_levelStarted = 1;
  m_game->StopDealSounds(-1);
  // The help opens by itself only once for this screen object, and only for players who have it
  // switched on.
  if (Player().help && !m_helpShown) {
    m_helpShown = 1;
    Command(31);
  }
  if (m_settings.tune.GetI("TimeLimit", -1) > 0) m_timeBar.SetBarVisible(1);
  // Comes last so that the time spent on dealing is not taken from the player.
  m_game->ResetClock();
}

void GGame::FireSystem(int32_t n) {
  if (CParticleSystem* system = GetContext()->GetEffectSystem(n)) system->Fire();
}

// Plays the effect for the event just popped: its first value names the pile to place the effect
// at, its second one chooses the variant. Any variant but 1, 2 and 3 fires nothing.
void GGame::FirePileEffect() {
  CLevelState& level = m_game->GetLevelState();
  const int32_t* values = level.GetLastEventValues();
  CParticleSystem* system = GetContext()->GetEffectSystem(kPileEffect);
  if (system) {
    int32_t x = 0, y = 0, depth = 0;
    m_game->GetPileEffectPoint(values[0], x, y, depth);
    system->SetPosition(x, y, 1);
  }
  CSoundEngine* sounds = GetContext()->GetSoundEngine();
  switch (values[1]) {
    case 1:
      FireSystem(kPileEffect);
      // SelectBonus stands first, so it is called for every event of this kind, even while another
      // sound is playing. The sound is heard only if it answers zero and nothing else is playing.
      if (!level.SelectBonus() && !(sounds && sounds->IsPlaying(-1))) PlayGameSound(kSoundPileEffect);
      break;
    case 2:
      PlayGameSound(kSoundPileEffect);
      FireSystem(kPileEffect);
      break;
    case 3:
      FireSystem(kPileEffect);
      PlayGameSound(kSoundPileEffect);
      break;
    default: break;
  }
}

void GGame::FireScoreMark() {
  CLevelState& level = m_game->GetLevelState();
  const int32_t multiplier = level.GetMultiplier();
  if (multiplier > 1) {
    CParticleSystem* oldest = nullptr;
    // Takes the system that fired longest ago, so that marks following quickly on each other
    // disturb the one nearest its end.
    for (int32_t n = kFirstScoreMark; n < kFirstScoreMark + kScoreMarks; ++n) {
      CParticleSystem* system = GetContext()->GetEffectSystem(n);
      if (system && (!oldest || system->framesSinceFire > oldest->framesSinceFire)) oldest = system;
    }
    // Descriptions 9 to 12 of the context: the marks of 100, 150, 200, 250.
    if (oldest) {
      // Multipliers 2 to 5 give 9 to 12, and higher ones stay at 12: for 8 it is 9 + 5 - 2.
      const int32_t description = 9 + (multiplier > 5 ? 5 : multiplier) - 2;
      oldest->SetEffect(GetContext()->GetEffect(description));
      oldest->Fire();
    }
  }
  // Counts for a multiplier of 1 too, although no mark is fired then.
  level.AddMarkProgress();
}

// Expects an event that has just been popped and a game that exists; both hold in Update's loop.
void GGame::HandleEvent(int32_t code) {
  PlayerState& player = Player();
  const int32_t* values = m_game->GetLevelState().GetLastEventValues();
  switch (code) {
    case EVENT_JOKERS:
    case EVENT_REMOVERS: {
      // The flag lives in the player's state, so each prompt is shown once per player and not once
      // per deal. The clock stops for it, and Redraw starts it again when the prompt closes.
      int32_t& shown = code == EVENT_JOKERS ? player.jokerPromptShown : player.removerPromptShown;
      if (!shown) {
        shown = 1;
        PauseClock(1);
        Command(code == EVENT_JOKERS ? 59 : 60);
      }
      FireSystem(code == EVENT_JOKERS ? kJokerMark : kRemoverMark);
      break;
    }
    case EVENT_TIME: FireSystem(kTimeMark); break;
    case EVENT_HINTS:
      PlayGameSound(kSoundHintsGained);
      SetHintFlags(m_game->GetLevelState().GetHints());
      if (CControl* hint = Control("btnHint")) {
        hint->SetNormal();
        hint->MarkChanged();
      }
      FireSystem(kHintMark);
      break;
    // The first value of the event is the number of the sound.
    case EVENT_SOUND: PlayGameSound(values[0]); break;
    case EVENT_PILE_EFFECT: FirePileEffect(); break;
    case EVENT_SCORE_MARK: FireScoreMark(); break;
    default: break;
  }
}

// ---- Ending a level -------------------------------------------------------

void GGame::EndLevel(int32_t won) {
  if (!m_game) return;
  if (CControl* score = Control("lblGScore")) score->SetCaption(" ");
  // The level is finished before its statistics are read, so that they are complete.
  m_game->FinishLevelState();
  if (CControl* name = Control("lblGameName")) name->SetCaption("");
  HideViewTexts();
  CLevelState& level = m_game->GetLevelState();
  // A copy, so clearing a value for a lost level does not alter the level's own statistics.
  LevelStatistics statistics = level.GetStatistics();
  if (!won) statistics.values[1] = 0;
  PlayerState& player = Player();
  FoldLevelStatistics(player.statistics, statistics);
  player.removerCount += statistics.values[4];
  if (won) {
    m_levelOutcome = OUTCOME_WON;
    Command(21);
    if (!player.quickPlay) PayLevelCash();
  } else {
    // Like the won branch, this leaves OUTCOME_PLAYING, which keeps Update from ending the level
    // twice.
    m_levelOutcome = OUTCOME_LOST;
    Command(22);
  }
}

void GGame::PayLevelCash() {
  CArray<int32_t> cash;
  GetCfg().GetIArray("Dialog.CashPerLevel", cash);
  // Level 1 reads the first entry. A level beyond the end of the list pays nothing and leaves
  // lastWin as it was.
  const int32_t i = GetContext()->GetProfile()->selectedLevel - 1;
  if (i < 0 || i >= cash.GetCount()) return;
  PlayerState& player = Player();
  player.lastWin = cash[i];
  player.money += cash[i];
}

// ---- Own operations -------------------------------------------------------

CLevelState* GGame::GetLevelState() { return m_game ? &m_game->GetLevelState() : nullptr; }

void GGame::PauseClock(int32_t pause) {
  if (m_game) m_game->GetLevelState().SetClockRunning(pause ? 0 : 1);
}

int32_t GGame::SetHintFlags(int32_t n) {
  // A number outside the range changes no flag. With 3, Flag_0 to Flag_2 are shown and the others
  // hidden.
  if (n < 0 || n > kFlags) return 0;
  for (int32_t i = 0; i < kFlags; ++i) {
    CControl* flag = Control(FlagName(i).text);
    if (!flag) continue;
    if (i < n) {
      flag->SetDisabled();
    } else {
      flag->Hide();
    }
    flag->MarkChanged();
  }
  return 1;
}

// The tinted table lies over the room picture, and its alpha decides how much of the room shows.
// Entering a fade sets its starting value, and StepFade carries it on to MODE_TABLE or MODE_ROOM.
void GGame::SetBackgroundMode(int32_t mode) {
  CControl* room = Control("Background");
  // Ignoring the current mode lets callers ask for it in every frame. Without both pictures the
  // mode does not change at all.
  if (!room || !m_tinted || mode == m_backgroundMode) return;
  switch (mode) {
    case MODE_FADE_IN:
      m_tinted->SetNormal();
      m_tinted->alpha = 0;
      m_fadeLevel = 0;
      break;
    case MODE_FADE_OUT:
      room->SetNormal();
      m_fadeLevel = 255;
      m_tinted->alpha = 255;
      break;
    case MODE_TABLE:
      m_tinted->SetNormal();
      m_tinted->alpha = 255;
      // The table is fully opaque at 255, so the room beneath it need not be drawn.
      room->Hide();
      break;
    case MODE_ROOM:
      room->SetNormal();
      m_tinted->Hide();
      m_tinted->alpha = 0;
      break;
    default: return;
  }
  room->MarkChanged();
  m_tinted->MarkChanged();
  m_backgroundMode = mode;
}

int32_t GGame::BuyExtra(int32_t kind) {
  if (!m_game || (kind != 1 && kind != 2)) return 0;
  CLevelState& level = m_game->GetLevelState();
  // A reference into the level's statistics, so the increment below takes effect at once. Kind 1
  // buys a joker and kind 2 a remover, each up to the level's maximum.
  int32_t& left = level.GetStatistics().values[kind == 1 ? 7 : 8];
  if (left >= (kind == 1 ? level.GetMaxJokers() : level.GetMaxRemovers())) return 0;
  ++left;
  return 1;
}

int32_t GGame::AdvanceGame(int32_t number, int32_t bonus) {
  if (CControl* name = Control("lblGameName")) name->SetCaption("");
  // Number 0 selects nothing and only asks which game is current.
  if (number != 0) {
    m_list.Select(number, bonus != 0);
    Player().level = m_list.current;
  }
  return m_list.current;
}

void GGame::RefreshBackground() {
  SetHintFlags(0);
  // Ten levels share a picture: 1 to 10 give 0, 11 gives 1 and 95 gives 9. Above level 100 the
  // picture stays as it is.
  const int32_t index = (Player().level - 1) / 10;
  if (index < 10) LoadBackground(index);
  RebuildTint();
}

void GGame::ApplyCardBack() {
  // Sets the back for sprites made later; the cards already on the table are changed through the
  // game.
  m_sprites.SetCardBack(Player().cardBack);
  if (m_game) m_game->ApplyCardBack(&m_sprites);
}

void GGame::LoadBackground(int32_t index) {
  auto* room = dynamic_cast<CBackground*>(Control("Background"));
  if (!room) return;
  // Position and anchor are passed back in, so only the picture changes.
  room->Init(GetContext()->GetImagePack(), room->PosX(), room->PosY(), index, kRoomFolder, room->anchor);
  room->MarkChanged();
  m_backgroundIndex = index;
  // The tinted table is computed from the room picture and would otherwise still show the old one.
  RebuildTint();
}

void GGame::TintPixel(uint8_t* bgr, int32_t b, int32_t g, int32_t r) {
  // The pixel is reduced to its mean before anything is written, so it can be changed in place.
  // Values 30, 60, 90 give 60, and a factor of 128 makes that 60 * 128 / 256 + 1 = 31. Factors
  // from 0 to 255 keep results between 1 and 255.
  const int32_t v = (bgr[0] + bgr[1] + bgr[2]) / 3;
  bgr[0] = static_cast<uint8_t>(v * b / 256 + 1);
  bgr[1] = static_cast<uint8_t>(v * g / 256 + 1);
  bgr[2] = static_cast<uint8_t>(v * r / 256 + 1);
}

void GGame::RebuildTint() {
  CControl* room = Control("Background");
  if (!room || !m_tinted || !GetContext()) return;
  CImagePack* pack = GetContext()->GetImagePack();
  const CImage* source = pack->GetImage(room->frame.ToInt());
  CImage* target = pack->GetImage(m_tinted->frame.ToInt());
  // The tint is written into a picture of the pack, so it must be another one than the room's, of
  // equal size and three bytes per pixel. Otherwise the old tint stays.
  if (!source || !target || source == target || source->width != target->width ||
      source->height != target->height || source->GetBytesPerPixel() != 3 || target->GetBytesPerPixel() != 3)
    return;
  CCfg& cfg = GetCfg();
  const int32_t b = cfg.GetI("Dialog.B_fade", 0), g = cfg.GetI("Dialog.G_fade", 0), r = cfg.GetI("Dialog.R_fade", 0);
  const uint8_t* from = source->GetPixels();
  uint8_t* to = target->GetPixels();
  if (!from || !to) return;
  const int32_t rowBytes = source->width * 3;
  for (int32_t y = 0; y < source->height; ++y) {
    // Rows are found by each picture's own pitch, which may be longer than the pixels of a row.
    const uint8_t* in = from + static_cast<size_t>(y) * source->GetPitch();
    uint8_t* out = to + static_cast<size_t>(y) * target->GetPitch();
    std::memcpy(out, in, static_cast<size_t>(rowBytes));
    for (int32_t x = 0; x < rowBytes; x += 3) TintPixel(out + x, b, g, r);
  }
  // The tint never makes black, the key of the keyed drawing.
  target->key = 0;
  m_tinted->MarkChanged();
}

// ---- Input ----------------------------------------------------------------

int GGame::OnKeyDown(int key) {
  const int32_t code = TranslateVirtualKey(key);
  if (code == kKeyEscape && m_game && m_levelStarted) {
    // Starting the clock serves as a test: if it then runs, it is stopped again and the menu
    // opens. If it does not run, the key is taken without effect.
    PauseClock(0);
    if (m_game->GetLevelState().IsRunning()) {
      PauseClock(1);
      Command(38);
    }
    return 1;
  }
  if (code == kKeyBackspace && m_game) {
    m_game->Undo();
    return 1;
  }
  return CDialog::OnKeyDown(key);
}

int GGame::OnKeyUp(int) { return 1; }

int GGame::OnLButtonDblClk(int, int) { return 0; }

// Supports two ways of moving a card: holding the button and letting go over another pile, or
// picking up with one click and dropping with the next. m_carrying stays set between those two
// clicks.
int GGame::OnLButtonDown(int x, int y) {
  if (m_game && m_levelStarted) {
    m_pileUnderPress = m_game->PileAt(x, y);
    if (m_pressed || m_carrying) {
      m_pressed = m_carrying = 0;
      m_game->OnButtonUp(x, y);
    } else {
      m_pressed = 1;
      m_game->OnButtonDown(x, y);
      if (m_game->IsDragging()) {
        m_carrying = 1;
      } else {
        m_pressed = 0;
        // Nothing was picked up, so the press counts as a click at once and does not wait for the
        // release.
        m_game->OnButtonUp(x, y);
      }
    }
    ResortSprites();
    m_cursorX = x;
    m_cursorY = y;
    // Shows the result of the press without waiting for the next frame.
    Update();
  }
  return CDialog::OnLButtonDown(x, y);
}

int GGame::OnLButtonUp(int x, int y) {
  if (m_game && m_levelStarted) {
    const int32_t pile = m_game->PileAt(x, y);
    // Letting go over the pile of the press keeps the card in hand for the second click; over any
    // other pile it drops the card.
    if (pile != m_pileUnderPress) {
      m_pileUnderPress = pile;
      m_game->OnButtonUp(x, y);
      m_pressed = m_carrying = 0;
      ResortSprites();
    }
  }
  return CDialog::OnLButtonUp(x, y);
}

int GGame::OnMouseMove(int x, int y) {
  m_cursorX = x;
  m_cursorY = y;
  // During a drag the game gets the cursor from Update through m_cursorX and m_cursorY, so the
  // move is not passed on here.
  if (m_game && m_levelStarted && m_game->GetState() != GAME_DRAGGING) m_game->OnMouseMove(x, y);
  return CDialog::OnMouseMove(x, y);
}

int GGame::OnRButtonUp(int x, int y) { return CDialog::OnRButtonDown(x, y); }

int32_t GGame::OnCommand(CControl* control) {
  // Buttons are ignored until the level has started and while cards fly, so a command cannot cut
  // into a move.
  if (!m_game || !m_levelStarted || m_game->GetState() == GAME_FLYING || !control) return 0;
  const CString name = control->GetName();
  const char* n = name.GetText();
  if (std::strcmp(n, "btnUndo") == 0) {
    m_game->Undo();
  } else if (std::strcmp(n, "btnHint") == 0) {
    m_game->Hint(0, 0);
    PlayGameSound(kSoundHint);
    // Read after the hint, because a hint that played nothing has been given back by then.
    SetHintFlags(m_game->GetLevelState().GetHints());
  } else if (std::strcmp(n, "btnMenu") == 0) {
    PauseClock(1);
    Command(38);
  } else if (std::strcmp(n, "btnTakeScore") == 0) {
    m_game->TakeScore();
  } else if (std::strcmp(n, "btnNew") == 0) {
    PauseClock(1);
    m_levelStarted = 0;
    PlayGameSound(kSoundNew);
    Command(6);
  } else if (std::strcmp(n, "btnHelp") == 0) {
    PauseClock(1);
    Command(31);
  } else {
    return 0;
  }
  return 1;
}

// ---- Other screens --------------------------------------------------------

void GGame::Reload() {
  if (m_game) {
    m_game->HideTable();
    if (CControl* takeScore = Control("btnTakeScore")) takeScore->Hide();
  }
  // The room is set first so that the fade starts from the beginning even if one was already
  // running.
  SetBackgroundMode(MODE_ROOM);
  SetBackgroundMode(MODE_FADE_IN);
}

void GGame::Redraw(CDialog* closed) {
  // Without a closed dialog the name is empty and matches no branch, so closed is not null
  // wherever it is used below.
  const std::string file = closed ? closed->GetFileName() : std::string();
  const int16_t next = closed ? closed->GetNextScreen0() : 0;
  if (file == "buy_upgrade_ask.cfg" && next != 54) {
    Command(52);
    // Only a yes to the offer opens the shop over the map.
    if (closed->GetResult() == 0) Command(47);
  } else if (file == "remover_prompt.cfg" || file == "joker_prompt.cfg") {
    // Ends the pause that HandleEvent began when it opened the prompt.
    PauseClock(0);
  } else if ((file == "level_completed.cfg" && next != 54) || file == "game_completed.cfg" ||
             (file == "level_statistic.cfg" && Player().quickPlay)) {
    Command(25);
    Command(Player().quickPlay ? 50 : 52);
  }
  CDialog::Redraw(closed);
}
