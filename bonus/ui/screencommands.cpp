// The screen commands: every screen and action of the program by number.
#include <cstring>

#include "bonus/engine/alert.h"
#include "bonus/engine/dictionary.h"
#include "bonus/engine/sound.h"
#include "bonus/game/screen/ggame.h"
#include "bonus/ui/dialog.h"
#include "bonus/ui/gameapplication.h"
#include "bonus/ui/particlesystem.h"
#include "bonus/ui/profile.h"
#include "bonus/ui/promptdialog.h"
#include "bonus/ui/startscreens.h"
#include "bonus/ui/quickplay.h"
#include "bonus/ui/betweendeals.h"
#include "bonus/ui/enternamedialog.h"
#include "bonus/ui/gamemap.h"
#include "bonus/ui/houseshop.h"
#include "bonus/ui/levelenddialogs.h"
#include "bonus/ui/mainmenu.h"
#include "bonus/ui/optionsdialog.h"
#include "bonus/ui/selectplayerdialog.h"
#include "bonus/ui/storyscreens.h"
#include "bonus/ui/topscoresdialog.h"
#include "bonus/ui/ruleset.h"
#include "bonus/engine/oggplayer.h"

namespace {

constexpr int32_t kPromptSound = 17;
constexpr int16_t kQuit = 10;
constexpr const char* kHouseShopDamaged =
    "The house shop cannot open: its pictures or its screen are missing or damaged.\n\n"
    "Your progress has been saved. Please reinstall Selvo Solitaire.";

}  // namespace

// Takes ownership of the screen: it goes on the stack if load returns nonzero, otherwise it is
// deleted and the program quits through command 10. Callers must not touch the pointer after a
// false result, and those that park the other screens do so only after true.
bool GameApplication::PushLoaded(CDialog* screen, const std::function<int32_t(CDialog*)>& load) {
  if (!load(screen)) {
    delete screen;
    ShowScreen(kQuit);
    return false;
  }
  PushScreen(screen);
  return true;
}

// Loads a plain OK and Cancel dialog whose two outcomes run the commands next and alternative; 0
// matches no command in ShowScreen and so does nothing. With quitOnFailure false, a prompt that
// fails to load is simply not shown.
bool GameApplication::ShowPrompt(const char* fileName, int16_t next, int16_t alternative, bool quitOnFailure) {
  auto* prompt = new CPromptDialog();
  if (!prompt->Load(m_context.get(), fileName, next, alternative)) {
    delete prompt;
    if (quitOnFailure) ShowScreen(kQuit);
    return false;
  }
  PushScreen(prompt);
  return true;
}

// The quit alert promises that the progress is kept: the profile is written
// first, and when that fails the alert says so, and why, instead.
void GameApplication::ShowQuitAlert() {
  host::WriteFailure why = host::WriteFailure::NONE;
  // A profile that was never read is not written, and this then counts as nothing to tell. The
  // usual alert follows in that case.
  m_unsavedTold = m_profileRead && !m_context->SaveProfile(&why);
  if (!m_unsavedTold) {
    ShowPrompt("quit_alert.cfg", kQuit, 0);
    return;
  }
  if (!ShowPrompt("quit_unsaved_alert.cfg", kQuit, 0)) return;
  const char* key = why == host::WriteFailure::NO_ROOM             ? "prompt_quitunsaved_noroom"
                    : why == host::WriteFailure::NOT_ALLOWED       ? "prompt_quitunsaved_readonly"
                    : why == host::WriteFailure::FOLDER_IN_THE_WAY ? "prompt_quitunsaved_folder"
                                                                   : "prompt_quitunsaved_other";
  const CDictionary* dictionary = m_context->GetDictionary();
  const CString* text = dictionary ? dictionary->Find(CString(key)) : nullptr;
  // The prompt was pushed just above, so it is the top screen. If the label or the text is absent,
  // the caption from the dialog file stays.
  CControl* label = GetTop() ? GetTop()->FindControl("lblText") : nullptr;
  if (text && label) label->SetCaption(text->GetText());
}

void GameApplication::ApplySettings() {
  const PlayerState& state = m_context->GetProfile()->Current();
  if (CSoundEngine* sounds = m_context->GetSoundEngine()) {
    sounds->Enable(state.soundOn);
    sounds->SetMasterVolume(state.soundVolume);
  }
  if (COggPlayer* music = m_context->GetMusicPlayer()) {
    // The volume is set even when no tune is started, so it already holds if music begins later.
    if (state.musicOn == 1) m_context->PlayTune(0, 1);
    music->SetVolume(state.musicVolume);
  }
  SetFullScreen(state.fullScreen != 0);
}

// Deals the cards for a new game, or repeats the deal when again is set. A repeat shows no wait
// prompt, leaves the tune counter alone and keeps the record of help already shown.
void GameApplication::NewDeal(bool again) {
  PlayerState& state = m_context->GetProfile()->Current();
  // The table of a new deal is in the picture, whatever end screen parked it.
  ParkScreens(0);
  CPromptDialog* wait = nullptr;
  if (!again) {
    // The counter alternates between 2 and 1: from 2 it drops to 1, and from 1 it would reach 0
    // and is set back to 2.
    if (--m_tuneCounter < 1) m_tuneCounter = 2;
    wait = new CPromptDialog();
    if (wait->Load(m_context.get(), "please_wait.cfg", 0, 0)) {
      PushScreen(wait);
      // NewGame runs before this function returns, so the prompt is updated by hand to appear
      // ahead of it.
      wait->Update();
    } else {
      delete wait;
      // Cleared so that the PopScreen below runs only if the prompt was really pushed.
      wait = nullptr;
    }
  }
  if (m_game) {
    // The carried jokers and removers are spent on the deal.
    if (!again) m_game->ClearHelpShown();
    m_game->NewGame(1, state.carriedJokers, state.carriedRemovers, again ? 1 : 0);
    // -1 stands for nothing carried. The reset must follow NewGame, which receives the old values.
    if (state.carriedJokers >= 0 || state.carriedRemovers >= 0) state.carriedJokers = state.carriedRemovers = -1;
  }
  if (wait) PopScreen();
  m_context->SetTuneCounter(m_tuneCounter);
  state.dealPrepared = again ? 0 : 1;
  state.redealPending = 0;
}

void GameApplication::SetSelectedLevel() {
  ProfileBlock& profile = *m_context->GetProfile();
  const PlayerState& state = profile.Current();
  // Outside bonus mode the level number is used as it is.
  if (state.mode != 2) {
    profile.selectedLevel = state.level;
    return;
  }
  CRuleset* ruleset = m_context->GetRuleset();
  const int16_t b = static_cast<int16_t>(state.bonusGame);
  const int16_t s = ruleset ? ruleset->GetStandardRuleCount() : 0;
  const int16_t r = ruleset ? ruleset->GetRuleCount() : 0;
  // Bonus rules follow the standard ones, and a number past the last bonus rule wraps round once.
  // With 40 standard rules out of 50, bonus game 3 gives 43, while 12 gives 40 + 12 - 10 = 42.
  // Without a ruleset both counts are 0 and the bonus number itself remains.
  profile.selectedLevel = b <= r - s ? s + b : s + b - (r - s);
}

// Runs one numbered command. The result is 0 whether or not the number is known, so it says
// nothing about success. Commands may call ShowScreen again to chain others, and each screen
// pushed that way lies above the earlier ones.
int32_t GameApplication::ShowScreen(int16_t command) {
  if (!m_context) return 0;
  PlayerState& state = m_context->GetProfile()->Current();
  switch (command) {
    case 4:
      // The intro's close finishes the start-up.
      PushLoaded(new CIntroScreen(), [&](CDialog* d) { return static_cast<CIntroScreen*>(d)->Load(m_context.get()); });
      break;
    case 5: NewDeal(false); break;
    case 6: NewDeal(true); break;
    case 9: ApplySettings(); break;
    case 10:
      // Set ahead of Close so that the flag already holds while closing.
      m_quitting = 1;
      Close();
      break;
    case 11:
      // A missing wait prompt is tolerated here, and GetTop is the prompt only when ShowPrompt
      // succeeded.
      if (ShowPrompt("please_wait.cfg", 0, 0, false)) GetTop()->Update();
      break;
    case 12: PopScreen(); break;
    case 13: ShowPrompt("house_story_screen.cfg", 0, 0); break;
    case 14:
      PushLoaded(new CStoryScreen(), [&](CDialog* d) { return static_cast<CStoryScreen*>(d)->Load(m_context.get(), 0); });
      break;
    case 16:
      // The quit alert is ignored until command 19 has marked the program as started.
      if (!m_context->started) break;
      m_exitAlert = 1;
      ShowQuitAlert();
      break;
    case 17: ShowPrompt("select_complexity.cfg", 0, 0); break;
    case 19:
      m_context->started = 1;
      ShowScreen(9);
      // With no player in the profile, the name entry follows at once.
      if (m_context->GetProfile()->GetCount() == 0) ShowScreen(43);
      break;
    case 20: {
      CLevelState* level = m_game ? m_game->GetLevelState() : nullptr;
      if (PushLoaded(new CLevelCompletedDialog(), [&](CDialog* d) {
            return static_cast<CLevelCompletedDialog*>(d)->Load(m_context.get(), level);
          }))
        ParkScreens(1);
      // The game advances even if the dialog did not load, but only after the dialog has been
      // given the level's state.
      if (m_game) m_game->AdvanceGame(-1, 0);
      break;
    }
    case 21:
      for (int32_t n = 1; n <= CGameContext::kEffects; ++n) {
        // Effect 3 is left running.
        CParticleSystem* system = n == 3 ? nullptr : m_context->GetEffectSystem(n);
        if (system) system->StopAll();
      }
      // Unlocking applies to story levels alone, not to bonus games or quick play.
      if (state.mode != 2 && state.level <= kLevels && !state.quickPlay) {
        // Walks down from the current level, then handles that level once more so that it comes
        // last: level 3 gives the indexes 2, 1, 0 and 2.
        for (int32_t i = state.level - 1; i >= 0; --i) UnlockForLevel(i);
        UnlockForLevel(state.level - 1);
      }
      {
        CLevelState* level = m_game ? m_game->GetLevelState() : nullptr;
        const int32_t percent = m_game ? m_game->GetTimePercent() : 0;
        if (PushLoaded(new CLevelStatisticDialog(), [&](CDialog* d) {
              return static_cast<CLevelStatisticDialog*>(d)->Load(m_context.get(), level, percent);
            }))
          ParkScreens(1);
      }
      break;
    case 22:
      PushLoaded(new CNoMovesLeftDialog(), [&](CDialog* d) { return static_cast<CNoMovesLeftDialog*>(d)->Load(m_context.get()); });
      break;
    case 25:
      // A deal in play is given up: the next deal is a new one.
      if (m_game && state.dealPrepared) {
        if (CLevelState* level = m_game->GetLevelState()) level->Finish();
        m_game->SetLevelOutcome(GGame::OUTCOME_WON);
      }
      // One main menu is enough: the one on the stack already serves.
      if (!FindScreen("main_menu.cfg"))
        PushLoaded(new CMainMenu(), [&](CDialog* d) { return static_cast<CMainMenu*>(d)->Load(m_context.get()); });
      break;
    case 27:
      PushLoaded(new CBonusGamesDialog(), [&](CDialog* d) { return static_cast<CBonusGamesDialog*>(d)->Load(m_context.get()); });
      break;
    case 28:
      if (m_game) m_game->RefreshBackground();
      break;
    case 29:
      PushLoaded(new COptionsDialog(), [&](CDialog* d) { return static_cast<COptionsDialog*>(d)->Load(m_context.get()); });
      break;
    case 30:
      // The game is reloaded before the story text covers it.
      if (m_game) m_game->Reload();
      if (PushLoaded(new CStoryTextDialog(), [&](CDialog* d) {
            return static_cast<CStoryTextDialog*>(d)->Load(m_context.get(), 1);
          }))
        ParkScreens(1);
      break;
    case 31:
    case 32:
      // Command 32 respects the player's help setting, while 31 shows the page regardless.
      if (command == 32 && !state.help) break;
      // Must precede the dialog, so that the profile names the current rule while the page loads.
      SetSelectedLevel();
      PushLoaded(new CHowToPlayDialog(), [&](CDialog* d) {
        return static_cast<CHowToPlayDialog*>(d)->Load(m_context.get(), command == 32 ? 1 : 0);
      });
      break;
    case 33:
      // The logo is handled without PushLoaded because its failure should not quit: it is deleted,
      // an alert is shown and the start-up continues.
      if (CLogoScreen* logo = CreateLogo()) {
        if (logo->Load(m_context.get())) {
          PushScreen(logo);
          break;
        }
        delete logo;
      }
      ShowAlert("Cannot initialize logo window!");
      // Without its logo the start-up goes on as the logo's close would.
      ShowScreen(34);
      break;
    case 34:
      // The order matters: the menu is pushed first, so the intro lies on top and uncovers the
      // menu when it closes.
      ShowScreen(25);
      ShowScreen(4);
      break;
    case 38:
    case 39:
      PushLoaded(new CLocalMenu(), [&](CDialog* d) {
        return static_cast<CLocalMenu*>(d)->Load(m_context.get(), command == 38 ? 1 : 0);
      });
      break;
    case 40: ShowPrompt("credits.cfg", 0, 0); break;
    case 43:
    case 44:
      PushLoaded(new CEnterNameDialog(), [&](CDialog* d) {
        // Command 44 hands over 51, the number of the map command below; 43 hands over 0.
        return static_cast<CEnterNameDialog*>(d)->Load(m_context.get(), command == 44 ? 51 : 0);
      });
      break;
    case 46:
      PushLoaded(new CTopScoresDialog(), [&](CDialog* d) { return static_cast<CTopScoresDialog*>(d)->Load(m_context.get()); });
      break;
    case 47: {
      // PushLoaded would quit through command 10 on failure; the shop instead saves and exits with
      // a message of its own.
      auto* shop = new CHouseShop();
      if (shop->Load(m_context.get())) {
        PushScreen(shop);
        break;
      }
      // A missing picture of an element has ended the program already.
      const bool ended = shop->IsMissingPicture();
      // The flag was copied out beforehand, since the shop cannot be asked after the delete.
      delete shop;
      if (!ended) SaveAndExit(kHouseShopDamaged);
      break;
    }
    case 48: ShowPrompt("clear_alert.cfg", 0, 0); break;
    case 49:
      PushLoaded(new CSelectPlayerDialog(),
                 [&](CDialog* d) { return static_cast<CSelectPlayerDialog*>(d)->Load(m_context.get()); });
      break;
    case 50:
      // Command 21 reads this flag and then unlocks nothing for the level.
      state.quickPlay = 1;
      PushLoaded(new CQuickPlayDialog(), [&](CDialog* d) {
        // Without a game the list pointer is null, and FillList then leaves the list box unfilled.
        return static_cast<CQuickPlayDialog*>(d)->Load(m_context.get(), m_game ? &m_game->GetGameList() : nullptr);
      });
      break;
    case 51:
      PushLoaded(new CGameMap(), [&](CDialog* d) { return static_cast<CGameMap*>(d)->Load(m_context.get(), 1); });
      if (state.storyPending) {
        // Cleared before the story opens, so it is shown once, above the map.
        state.storyPending = 0;
        ShowScreen(14);
      }
      break;
    case 52:
      ParkScreens(0);
      PushLoaded(new CGameMap(), [&](CDialog* d) { return static_cast<CGameMap*>(d)->Load(m_context.get(), 0); });
      break;
    case 53: ShowPrompt("delete_alert.cfg", 0, 0); break;
    case 54:
      // The other screens are parked only if the prompt is really there.
      if (ShowPrompt("buy_upgrade_ask.cfg", 0, 0)) ParkScreens(1);
      break;
    case 55: m_pack->UnloadRange(5000, 7000); break;
    case 56:
    case 57:
      PushLoaded(new CHelpDialog(), [&](CDialog* d) {
        // LoadCfg is called directly, as the two help pages differ only in their file.
        return d->LoadCfg(m_context.get(), 0, 0, command == 56 ? "map_help.cfg" : "house_help.cfg", 1);
      });
      break;
    case 58: ShowPrompt("pause.cfg", 0, 0); break;
    case 59:
    case 60:
      if (CSoundEngine* sounds = m_context->GetSoundEngine()) sounds->PlaySound(kPromptSound, 1);
      ShowPrompt(command == 59 ? "joker_prompt.cfg" : "remover_prompt.cfg", 0, 0);
      break;
    case 61:
      m_exitAlert = 1;
      // OK leads to command 25, which gives up the deal and brings in the main menu if none is on
      // the stack.
      ShowPrompt("quit_level.cfg", 25, 0);
      break;
    // Only OK reaches command 63, which does the clearing; Cancel runs 0 and changes nothing.
    case 62: ShowPrompt("ask_clear_map.cfg", 63, 0); break;
    case 63:
      std::memset(state.levelDone, 0, sizeof state.levelDone);
      state.storyTotal = 0;
      break;
    case 64:
      if (m_game) m_game->ApplyCardBack();
      break;
    default: break;
  }
  return 0;
}
