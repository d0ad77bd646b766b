/*
 * Copies the player's stored settings into the dialog's controls, previews changes while the
 * dialog is open, and keeps or undoes them when it closes. Load fills the controls, Update passes
 * the slider positions to the music player and sound engine on each call, and OnCommand applies
 * clicks. RequestClose alone writes to the player state here, and it picks storing or restoring by
 * the dialog's result, so the result must be set before it is called. Controls are looked up by
 * name, and one missing from the cfg leaves its setting alone.
 */
#include "bonus/ui/optionsdialog.h"

#include <string>

#include "bonus/engine/oggplayer.h"
#include "bonus/engine/sound.h"
#include "bonus/ui/gameapplication.h"
#include "bonus/ui/gamecontext.h"
#include "bonus/ui/profile.h"
#include "bonus/ui/scrollbar.h"

namespace {

// The position is set even on a disabled slider, so closing with OK while the music is off writes
// the same volume back instead of losing it. The cast yields null for a missing control or one
// that is no scroll bar, and both are passed over.
void SetSlider(CControl* control, int32_t value, bool enabled) {
  auto* slider = dynamic_cast<CScrollBar*>(control);
  if (!slider) return;
  slider->SetRange(0, COptionsDialog::kVolumeMax);
  slider->SetPosition(value);
  if (enabled) {
    slider->SetNormal();
  } else {
    slider->SetDisabled();
  }
  slider->MarkChanged();
}

void Check(CControl* control, bool checked) {
  if (!control) return;
  control->SetChecked(checked ? 1 : 0);
  control->MarkChanged();
}

GameApplication* AppOf(CGameContext* context) {
  return context ? dynamic_cast<GameApplication*>(context->GetApplication()) : nullptr;
}

}  // namespace

int32_t COptionsDialog::Load(CGameContext* context) {
  const int32_t loaded = LoadCfg(context, 0, 0, "options.cfg", 1);
  if (!loaded) return 0;
  const PlayerState& player = context->GetProfile()->Current();
  Check(FindControl("cbSound"), player.soundOn != 0);
  SetSlider(FindControl("slMusic"), player.musicVolume, player.musicOn != 0);
  SetSlider(FindControl("slSound"), player.soundVolume, player.soundOn != 0);
  Check(FindControl("cbFullscreen1"), player.fullScreen != 0);
  Check(FindControl("cbFullscreen2"), player.fullScreen == 0);
  Check(FindControl("cbHelp"), player.help != 0);
  return loaded;
}

// -1 lies outside the slider's range of 0 to kVolumeMax, so callers can tell a missing slider from
// a volume of 0 by testing for >= 0.
int32_t COptionsDialog::SliderValue(const char* name) const {
  const auto* slider = dynamic_cast<const CScrollBar*>(FindControl(name));
  return slider ? slider->GetPosition() : -1;
}

bool COptionsDialog::Checked(const char* name) const {
  const CControl* control = FindControl(name);
  return control && control->IsChecked();
}

int COptionsDialog::Update() {
  CGameContext* context = GetContext();
  if (IsRunning() && context) {
    const int32_t music = SliderValue("slMusic");
    if (COggPlayer* player = context->GetMusicPlayer(); player && music >= 0) {
      // A silent music player is still one that plays: 0 is taken as 1.
      const int32_t volume = music == 0 ? 1 : music;
      // Update runs over and over, so the volume is passed on only when it differs from the one in
      // force. The comparison uses the adjusted value: with the slider at 0 the player holds 1,
      // and comparing with 0 would set it again each time.
      if (player->GetVolume() != volume) player->SetVolume(volume);
    }
    const int32_t sound = SliderValue("slSound");
    if (CSoundEngine* sounds = context->GetSoundEngine(); sounds && sound >= 0 && sounds->GetMasterVolume() != sound)
      sounds->SetMasterVolume(sound);
  }
  return CDialog::Update();
}

void COptionsDialog::RequestClose() {
  CGameContext* context = GetContext();
  PlayerState& player = context->GetProfile()->Current();
  // A result other than 0 means cancelled. The previews have already changed the volumes, the
  // sound switch and the screen mode, so each is set again from the player state, which has not
  // been touched yet.
  if (GetResult() != 0) {
    COggPlayer* music = context->GetMusicPlayer();
    if (music) music->SetVolume(player.musicVolume);
    if (CSoundEngine* sounds = context->GetSoundEngine()) {
      sounds->SetMasterVolume(player.soundVolume);
      sounds->Enable(player.soundOn);
    }
    if (music && player.musicOn == 0) {
      music->Stop();
    } else if (music && !music->IsPlaying()) {
      context->PlayTune(0, 1);
    }
    if (GameApplication* app = AppOf(context)) app->SetFullScreen(player.fullScreen != 0);
  } else {
    // The controls hold the choices by now; a slider that reads -1 keeps the stored volume.
    if (const int32_t music = SliderValue("slMusic"); music >= 0) player.musicVolume = music;
    if (const int32_t sound = SliderValue("slSound"); sound >= 0) player.soundVolume = sound;
    if (FindControl("cbFullscreen1")) player.fullScreen = Checked("cbFullscreen1") ? 1 : 0;
    if (FindControl("cbHelp")) player.help = Checked("cbHelp") ? 1 : 0;
    // The sound check box is kept too, and heard at once.
    if (FindControl("cbSound")) {
      player.soundOn = Checked("cbSound") ? 1 : 0;
      if (GameApplication* app = AppOf(context)) app->ShowScreen(9);
    }
  }
  CDialog::RequestClose();
}

int32_t COptionsDialog::OnCommand(CControl* control) {
  if (!control) return 0;
  const std::string name = control->GetName().GetText();
  GameApplication* app = AppOf(GetContext());
  if (name == "btnOK") {
    // Hands over the slider's exact position, so a 0 reaches the player as 0 and not as the 1 that
    // Update uses.
    if (COggPlayer* music = GetContext()->GetMusicPlayer(); music && SliderValue("slMusic") >= 0)
      music->SetVolume(SliderValue("slMusic"));
    SetResult(0);
    SetNextScreens(0, GetNextScreen1());
    RequestClose();
  } else if (name == "btnCancel") {
    SetResult(1);
    SetNextScreens(0, GetNextScreen1());
    RequestClose();
  } else if (name == "btnCredits") {
    SetResult(0);
    SetNextScreens(0, GetNextScreen1());
    if (app) app->ShowScreen(40);
  } else if (name == "cbFullscreen1" || name == "cbFullscreen2") {
    // Turns a click on either button into one mode. Unticking cbFullscreen2 gives false == false,
    // so full screen; ticking it gives true == false, so a window.
    const bool full = control->IsChecked() == (name == "cbFullscreen1");
    if (app) app->SetFullScreen(full);
    // The two buttons of the pair always say the one mode in force.
    Check(FindControl("cbFullscreen1"), full);
    Check(FindControl("cbFullscreen2"), !full);
  } else if (name == "cbHelp") {
    control->SetPressed();
  } else if (name == "cbSound") {
    // Heard at once, as the sliders are; stored on OK.
    if (CSoundEngine* sounds = GetContext()->GetSoundEngine()) sounds->Enable(control->IsChecked() ? 1 : 0);
  } else {
    return 0;
  }
  return 1;
}
