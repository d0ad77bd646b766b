/*
 * Builds the dialog where the signed-in player changes presentation settings, fills its controls
 * from the shell and the player, and writes them back on request. Init adds each group of controls
 * the product supports and then calls LoadSettings; ApplyChoice leads to SaveSettings. Controls
 * are not held in members but looked up by id, and a lookup that finds nothing means the product
 * lacks that control, so its setting is left as it was. Ids above ID_MOVIE differ between products
 * and must pass through ControlId both when a control is made and when it is looked up.
 */
#include "shell/environmentdialog.h"

#include "kivlib/kivcheckbox.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivgroupbox.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivslider.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"
#include "shell/dialogparts.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

using namespace dialogparts;

namespace {

constexpr int DIALOG_VIEW = 3100215;
constexpr int MUSIC_LIST_VIEW = 3300214;
constexpr int DIALOG_WIDTH = 520;
constexpr int DIALOG_HEIGHT = 428;
constexpr int SPEED_GROUP_Y = 161;
constexpr int ROW_X = 14;
constexpr int FIRST_ROW_Y = 57;
constexpr int ROW_STEP = 25;
constexpr int LABEL_GAP = 20;
constexpr int RIGHT_X = 281;
constexpr int SLIDER_MAX = 10;
// Below a slider's title, from the top of its group.
constexpr int SLIDER_TITLE_BOTTOM = 22;
// The stored game speed runs opposite to the slider: stored 3 shows as 10 - 3 = 7, and slider 7 is
// saved as 3. It equals SLIDER_MAX, so the subtraction stays within 0 to 10 both ways.
constexpr int GAME_SPEED_MAX = 10;

// Null when there is no shell or nobody is signed in; LoadSettings then falls back to the random
// song and to warnings switched on.
GameSettings* UserSettings() {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  return user ? &user->GetSettings() : nullptr;
}

uint8_t Byte(bool on) { return on ? 1 : 0; }

}  // namespace

// ---------------------------------------------------------------------------
void EnvironmentDialogHelpGroupBox::HandleEvent(kivEvent& event) {
  // The base class handles the event first. The dialog is reached through its global, so an event
  // that comes while that is null gets the base handling and no rollover lookup.
  HelpGroupBox::HandleEvent(event);
  if (!g_poEnvironmentDialog) return;
  UpdateHelpBox(this, event, g_poEnvironmentDialog->UpdateRolloverHelp(event));
}

// ---------------------------------------------------------------------------
EnvironmentDialog::EnvironmentDialog() { SetClaimsAllEvents(true); }

EnvironmentDialog::~EnvironmentDialog() = default;

// AddSpeedGroup takes both the slider's place and its frame's top from this, so an override moves
// the whole group together.
int EnvironmentDialog::GetSpeedGroupY() { return SPEED_GROUP_Y; }
void EnvironmentDialog::AfterSave() {}

// Ids up to ID_MOVIE are the same in every product. Where the style has no warnings id, the later
// ones close up by one: ID_ATTITUDE 10 becomes 9 and ID_VOLUME 14 becomes 13. That 13 is also the
// raw ID_MUSIC, so an unmapped id can name the wrong control. Without a shell the ids pass
// unchanged.
int EnvironmentDialog::ControlId(int cardGamesId) const {
  if (cardGamesId <= ID_MOVIE) return cardGamesId;
  Shell* shell = GetShell();
  if (shell && !shell->GetSettingsDialogStyle().environmentHasWarningsId)
    return cardGamesId == ID_WARNINGS ? -1 : cardGamesId - 1;
  return cardGamesId;
}

// Decides which music control is built: more than one song gives the list, a single song gives the
// volume slider instead, and no songs give neither.
bool EnvironmentDialog::HasMusicList() {
  Shell* shell = GetShell();
  return shell && shell->GetNumSongs() > 1;
}

void EnvironmentDialog::Init() {
  SetPanel(this, ProductView(DIALOG_VIEW), DIALOG_WIDTH, DIALOG_HEIGHT);
  AddSeparator(this, 259, 35, 342, true);
  AddSeparator(this, 3, 384, 514, false);
  // Right-justified to the dialog's edge, with room for the whole word and
  // a line of the title font (centred where a 17-pixel box at y 6 would be).
  AddText(nullptr, -1, GetString("SID_SHELL_ENVIRONMENT"), TITLE_FONT, 155, 25, 355, 2, 1,
          JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
  AddOkCancelApply(this, 244, 392, 1);
  AddGeneralGroup();
  AddCharacterGroup();
  AddSpeedGroup();
  AddMusicGroup();
  m_poHelpBox = new EnvironmentDialogHelpGroupBox;
  CreateHelpBox(this, m_poHelpBox, 9, 284, 243, 83);
  // Must come after the groups are added, since it finds its controls by id and skips those that
  // do not exist yet.
  LoadSettings();
}

// Animations, sound effects, background noise, the intro movie and the
// reward warnings down the left column; a box the product does not offer
// leaves its row empty, but the last two close up when there is no noise.
void EnvironmentDialog::AddGeneralGroup() {
  Shell* shell = GetShell();
  const bool noise = shell && shell->ProductHasBackgroundNoise();
  const bool movie = shell && shell->ProductHasIntroMovie();
  const bool warnings = shell && shell->AreRewardsEnabled();
  // The row sets the height: row 0 stands at y 57 and row 3 at 57 + 3 * 25 = 132.
  auto check = [this](int id, int row, const char* sid) {
    AddCheckBox(nullptr, id, ProductView(CHECK_BOX_VIEW), ROW_X, FIRST_ROW_Y + row * ROW_STEP, 1, GetString(sid),
                BODY_FONT, BODY_FONT, DISABLED_FONT, MARKED_FONT, LABEL_GAP, 0);
  };
  check(ID_ANIMATIONS, 0, "SID_SHELL_ANIMATIONS");
  check(ID_SOUNDS, 1, "SID_SHELL_SOUNDEFFECTS");
  if (noise) check(ID_NOISE, 2, "SID_SHELL_BACKGROUNDNOISE");
  // Without the noise box, the movie box moves from row 3 to row 2 and the warnings box from row 4
  // to row 3.
  const int closeUp = noise ? 0 : 1;
  if (movie) check(ID_MOVIE, 3 - closeUp, "SID_SHELL_SHOWINTROMOVIE");
  // Rewards can be enabled in a product whose dialog has no number for this box; ControlId then
  // gives -1 and no box is made.
  if (warnings && ControlId(ID_WARNINGS) >= 0) check(ControlId(ID_WARNINGS), 4 - closeUp, "SID_SHELL_SHOWREWARDSWARNINGS");
  // The frame loses one row's height for a missing noise box and one for missing warnings: 142,
  // 117 or 92 pixels. A missing movie box does not shrink it, because its row stays empty.
  const int height = 142 - (noise ? 0 : ROW_STEP) - (warnings ? 0 : ROW_STEP);
  int r, g, b;
  FrameColour(r, g, b);
  AddGroupBox(nullptr, -1, GetString("SID_SHELL_GENERAL"), HEADING_FONT, 243, height, 9, 44, 1, r, g, b, r, g, b,
              false);
}

// A slider with its title above and its two ends named below, in an
// untitled group box from boxTop.
void EnvironmentDialog::AddSliderGroup(int id, int y, const char* titleSid, const char* lowSid, const char* highSid,
                                       int boxTop, int boxHeight) {
  // Title, end labels and ruler are placed from y, while the frame has its own top and height, so
  // that a caller can enclose more than the slider.
  AddText(nullptr, -1, GetString(titleSid), HEADING_FONT, 212, 20, RIGHT_X + 2, y + 2, 1,
          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  AddText(nullptr, -1, GetString(lowSid), BODY_FONT, 61, 15, 288, y + 43, 1, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  AddText(nullptr, -1, GetString(highSid), BODY_FONT, 100, 15, 392, y + 43, 1, JUSTIFY_RIGHT | JUSTIFY_TOP, -1);
  Shell* shell = GetShell();
  // Without a shell the offset is 0, which puts the ruler under the title: for y 71 it stands at
  // 71 + 22 = 93, where a positive offset would leave it at 71.
  const int thumbOffset = shell ? shell->GetSettingsDialogStyle().sliderThumbOffset : 0;
  // A ruler picture that stands its thumb lower leaves room for the title
  // above its track; a plain ruler stands below the title, so that the thumb
  // never hides it.
  const int rulerY = thumbOffset > 0 ? y : y + SLIDER_TITLE_BOTTOM;
  AddSlider(nullptr, id, ProductView(SLIDER_VIEW), RIGHT_X, rulerY, 1, ProductView(SLIDER_THUMB_VIEW), thumbOffset, -2, 198, 1,
            0, SLIDER_MAX);
  int r, g, b;
  FrameColour(r, g, b);
  AddGroupBox(nullptr, -1, "", HEADING_FONT, 243, boxHeight, 267, boxTop, 1, r, g, b, r, g, b, false);
}

void EnvironmentDialog::AddCharacterGroup() {
  Shell* shell = GetShell();
  // Without computer characters neither the speech box nor the attitude slider is made, and
  // loading and saving pass over both.
  if (!shell || shell->GetNumAICharacters() <= 0) return;
  AddCheckBox(nullptr, ID_SPEECH, ProductView(CHECK_BOX_VIEW), RIGHT_X, 50, 1, GetString("SID_SHELL_CHARACTERSPEECH"),
              BODY_FONT, BODY_FONT, DISABLED_FONT, MARKED_FONT, LABEL_GAP, 0);
  // The group holds the speech box too, so that it ends above the speed's.
  AddSliderGroup(ControlId(ID_ATTITUDE), 71, "SID_SHELL_ATTITUDE", "SID_SHELL_SERIOUS", "SID_SHELL_TALKATIVE", 44, 100);
}

// With the default position the frame runs from 161 - 8 = 153 to 153 + 81 = 234, below the
// character frame, which ends at 44 + 100 = 144, and above the music controls, which start at 242
// or 244.
void EnvironmentDialog::AddSpeedGroup() {
  Shell* shell = GetShell();
  if (!shell || !shell->ProductHasGameSpeed()) return;
  AddSliderGroup(ControlId(ID_SPEED), GetSpeedGroupY(), "SID_SHELL_SPEED", "SID_SHELL_SLOW", "SID_SHELL_FAST",
                 GetSpeedGroupY() - 8, 81);
}

void EnvironmentDialog::AddMusicGroup() {
  Shell* shell = GetShell();
  if (!shell || shell->GetNumSongs() <= 0) return;
  const bool list = HasMusicList();
  AddCheckBox(nullptr, ControlId(ID_MUSIC), ProductView(CHECK_BOX_VIEW), RIGHT_X, list ? 244 : 251, 2,
              GetString("SID_SHELL_BACKGROUNDMUSIC"), BODY_FONT, BODY_FONT, DISABLED_FONT, MARKED_FONT, LABEL_GAP, 0);
  if (list) {
    // The music box names the list from the band across its top.
    kivListBox* songs = AddRowsList(this, nullptr, ControlId(ID_SONGS), MUSIC_LIST_VIEW, 272, 242, 6, 1);
    // Shown for the rows that FillMusicList disables because their song is not available.
    songs->SetDisabledItemMessage(GetString("SID_SHELL_REWARDS_MUSIC_UNAVAILABLE"),
                                  GetString("SID_SHELL_REWARDS_WARNING"));
    // The list takes the place of the volume slider, so the two never stand together; SaveSettings
    // relies on this when it tries the list first and the slider only otherwise.
    return;
  }
  AddSliderGroup(ControlId(ID_VOLUME), 271, "SID_SHELL_VOLUME", "SID_SHELL_LOW", "SID_SHELL_HIGH", 244, 100);
}

// The songs by name, those not bought greyed, and the random choice last.
void EnvironmentDialog::FillMusicList() {
  kivListBox* songs = GetListBox(ControlId(ID_SONGS));
  Shell* shell = GetShell();
  if (!songs) {
    Assert("GetListBox(ED_LISTBOX_BACKGROUDMUSIC)", __FILE__, __LINE__);
    return;
  }
  if (!shell) return;
  // LoadSettings may run more than once on the same dialog; emptying the list first keeps the
  // songs from appearing twice.
  songs->RemoveAllItems();
  for (int i = 0; i < shell->GetNumSongs(); ++i) {
    const int32_t id = shell->GetSongId(i);
    kivListBoxItem* row = songs->AddItem(new MusicListText(id), shell->GetSongName(id), -1, id);
    // Availability is asked by the song's position, not by the id that the row carries.
    row->SetEnabled(shell->IsSongAvailable(i));
  }
  // Sorting comes before the random row is added, or that row would be sorted in among the names.
  // After it a row's position no longer matches the shell's song index, so rows are matched by
  // song id.
  songs->SortItems();
  songs->AddItem(new MusicListText(-1), GetString("SID_SHELL_RANDOM"), -1, -1);
}

// ---------------------------------------------------------------------------
void EnvironmentDialog::LoadSettings() {
  // Most values are read from the shell's current state; the chosen song and the warnings flag
  // come from the player's settings and have defaults when there is no player. The list is filled
  // before a row in it is selected.
  Shell* shell = GetShell();
  GameSettings* settings = UserSettings();
  if (!shell) return;
  const bool list = HasMusicList();
  if (list) FillMusicList();
  // Does nothing for a box the product does not have, so the calls below need no checks of their
  // own.
  auto set = [this](int id, bool on) {
    kivCheckBox* box = GetCheckBox(id);
    if (!box) return;
    if (on)
      box->Check();
    else
      box->Uncheck();
  };
  set(ID_SPEECH, shell->IsCharacterSpeechOn());
  set(ID_ANIMATIONS, shell->IsWinAnimationOn());
  set(ID_SOUNDS, shell->IsSoundOn());
  set(ControlId(ID_MUSIC), shell->IsMusicOn());
  set(ID_NOISE, shell->IsBackgroundNoiseOn());
  set(ID_MOVIE, !g_bSkipMovie);
  set(ControlId(ID_WARNINGS), !settings || settings->m_bShowRewardsWarning != 0);

  // Searches for the row with the stored song id; -1 matches the random row. A stored song whose
  // row is disabled is not selected, so the list can open with no row chosen by this loop.
  if (kivListBox* songs = list ? GetListBox(ControlId(ID_SONGS)) : nullptr) {
    const int32_t song = settings ? settings->m_nSong : -1;
    for (int i = 0; i < songs->GetNumItems(); ++i) {
      auto* row = dynamic_cast<MusicListText*>(songs->GetItem(i));
      if (row && row->GetSongId() == song && row->IsEnabled()) {
        songs->Select(i, true);
        break;
      }
    }
  }
  if (kivSlider* volume = GetSlider(ControlId(ID_VOLUME))) volume->SetValue(shell->GetMusicVolume(), true);
  if (kivSlider* attitude = GetSlider(ControlId(ID_ATTITUDE))) attitude->SetValue(shell->GetCharacterChattiness(), true);
  // Flipped so that the right end, labelled fast, stands for the lowest stored number.
  if (kivSlider* speed = GetSlider(ControlId(ID_SPEED))) speed->SetValue(GAME_SPEED_MAX - shell->GetGameSpeed(0), true);

  // The song is the game room's to play: from other rooms, or in a room that
  // plays its own music, it cannot be chosen.
  Room* room = GetCurrentRoom();
  // Disabled after the selection is made, so the list still shows the current song, and
  // SaveSettings still reads its selected row.
  if (kivListBox* songs = GetListBox(ControlId(ID_SONGS)); songs && (!shell->IsGameRoom(-1) || (room && room->PlaysOwnMusic())))
    songs->Disable();
}

// Copies each existing control's value into the player's settings, then saves the profile, and
// last lets the music and the room take up the new values. Without a signed-in player nothing is
// written, not even the movie choice.
void EnvironmentDialog::SaveSettings() {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  if (!user) return;
  GameSettings& settings = user->GetSettings();
  // The output byte is left untouched when the box is missing, which keeps the stored value for
  // features this product does not show.
  auto checked = [this](int id, uint8_t& out) {
    if (kivCheckBox* box = GetCheckBox(id)) out = Byte(box->IsChecked());
  };
  checked(ID_ANIMATIONS, settings.m_bWinAnimation);
  checked(ID_SOUNDS, settings.m_bSoundEffects);
  checked(ID_NOISE, settings.m_bBackgroundNoise);
  checked(ID_SPEECH, settings.m_bCharactersSpeak);
  checked(ControlId(ID_MUSIC), settings.m_bMusicOn);
  if (kivSlider* attitude = GetSlider(ControlId(ID_ATTITUDE))) settings.m_nChattiness = static_cast<uint8_t>(attitude->GetValue());
  if (kivSlider* speed = GetSlider(ControlId(ID_SPEED)))
    settings.m_nGameSpeed = static_cast<uint8_t>(GAME_SPEED_MAX - speed->GetValue());
  if (kivListBox* songs = GetListBox(ControlId(ID_SONGS))) {
    // A null selected item casts to null, and the song chosen earlier is then kept.
    if (auto* row = dynamic_cast<MusicListText*>(songs->GetSelectedItem())) settings.m_nSong = row->GetSongId();
  } else if (kivSlider* volume = GetSlider(ControlId(ID_VOLUME))) {
    settings.m_nMusicVolume = volume->GetValue();
  }
  if (kivCheckBox* movie = GetCheckBox(ID_MOVIE)) {
    // The movie choice is stored the other way round, as a skip flag, in a global and in the
    // application's own settings, so it is not part of the player's profile.
    g_bSkipMovie = !movie->IsChecked();
    if (gApp && gApp->m_poSettings) gApp->m_poSettings->SetInt("SkipMovie", g_bSkipMovie ? 1 : 0);
  }
  if (kivCheckBox* warnings = GetCheckBox(ControlId(ID_WARNINGS))) {
    settings.m_bShowRewardsWarning = Byte(warnings->IsChecked());
    // An empty profile path skips this direct save; SaveUser below is called either way.
    if (user->GetProfilePath()[0]) user->Save();
  }
  // Comes before SaveUser, so that whatever an override adds to the settings is in them when the
  // user is saved.
  AfterSave();
  shell->SaveUser();
  shell->StartRoomMusic();
  if (Room* room = GetCurrentRoom()) room->OnEnvironmentChanged();
}

// Pairs each control with its help string and leaves it to ShowRollover to find the one under the
// event. The lookups run anew on each call, and a control the product lacks gives a null entry in
// the table.
bool EnvironmentDialog::UpdateRolloverHelp(kivEvent& event) {
  Shell* shell = GetShell();
  const bool perGame = shell && shell->ProductHasPerGameMusic();
  return ShowRollover(
      m_poHelpBox, event,
      {{GetButton(ID_OK), "SID_SHELL_ENVIRONMENT_ROLLOVER_OK"},
       {GetButton(ID_CANCEL), "SID_SHELL_ENVIRONMENT_ROLLOVER_CANCEL"},
       {GetButton(ID_APPLY), "SID_SHELL_ENVIRONMENT_ROLLOVER_APPLY"},
       {GetCheckBox(ID_SPEECH), "SID_SHELL_ENVIRONMENT_ROLLOVER_SPEECH"},
       {GetCheckBox(ID_ANIMATIONS), "SID_SHELL_ENVIRONMENT_ROLLOVER_ANIMATIONS"},
       {GetCheckBox(ControlId(ID_MUSIC)), "SID_SHELL_ENVIRONMENT_ROLLOVER_MUSIC"},
       {GetCheckBox(ID_NOISE), "SID_SHELL_ENVIRONMENT_ROLLOVER_NOISE"},
       {GetCheckBox(ID_SOUNDS), "SID_SHELL_ENVIRONMENT_ROLLOVER_SOUNDS"},
       {GetCheckBox(ID_MOVIE), "SID_SHELL_ENVIRONMENT_ROLLOVER_MOVIE"},
       {GetCheckBox(ControlId(ID_WARNINGS)), "SID_SHELL_ENVIRONMENT_ROLLOVER_WARNINGS"},
       {GetSlider(ControlId(ID_ATTITUDE)), "SID_SHELL_ENVIRONMENT_ROLLOVER_ATTITUDE"},
       {GetSlider(ControlId(ID_SPEED)), "SID_SHELL_ENVIRONMENT_ROLLOVER_SPEED"},
       {GetSlider(ControlId(ID_VOLUME)), "SID_SHELL_ENVIRONMENT_ROLLOVER_VOLUME"},
       {GetListBox(ControlId(ID_SONGS)), perGame ? "SID_SHELL_ENVIRONMENT_ROLLOVER_MUSIC_CHOICE_SOMEGAMES"
                                      : "SID_SHELL_ENVIRONMENT_ROLLOVER_MUSIC_CHOICE"}});
}

// ---------------------------------------------------------------------------

void EnvironmentDialog::ApplyChoice(bool) { SaveSettings(); }

// The dialog does not dispose of itself but asks the current room to close it; with no room it
// stays as it is.
void EnvironmentDialog::Close() {
  if (Room* room = GetCurrentRoom()) room->CloseEnvironmentDialog();
}
