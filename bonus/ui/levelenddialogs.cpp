/*
 * Shows the result of a won level. The statistic dialog turns the level's numbers into four scored
 * rows, counts them up with one Step an Update until done, and books the total in the profile when
 * its button is pressed. RowValue computes and stores a row's score, SetRow displays the stored
 * score, and GetTotal adds the scores up, so a row must be computed before it is shown. The
 * completed dialog reads the same player state to choose its page, face and reward text, and its
 * buttons choose the next screen. Both make their suits in Load and remove them in HideControls.
 */
#include "bonus/ui/levelenddialogs.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "bonus/engine/imagepack.h"
#include "bonus/engine/sound.h"
#include "bonus/game/screen/ggame.h"
#include "bonus/ui/gameapplication.h"
#include "bonus/ui/gamecontext.h"
#include "bonus/ui/htmlview.h"
#include "bonus/ui/particlesystem.h"
#include "bonus/ui/profile.h"
#include "bonus/ui/ruleset.h"
#include "bonus/ui/screenhelpers.h"

using screens::Named;

namespace {

constexpr int32_t kKeyEnter = 13;
constexpr int32_t kStrewEffect = 2;  // the effect table's row of the strewn stars

std::string Framed(const char* format, const char* text) {
  // A longer text is cut to 599 characters plus the closing null.
  char line[600];
  std::snprintf(line, sizeof line, format, text);
  return line;
}

void SetCaption(CDialog* dialog, const char* name, const std::string& text) {
  // A name the dialog does not have is passed over without an error, here and in the two helpers
  // below.
  if (CControl* control = dialog->FindControl(name)) {
    control->SetCaption(text.c_str());
    control->MarkChanged();
  }
}

void MoveUp(CDialog* dialog, const char* name, int16_t by) {
  if (CControl* control = dialog->FindControl(name)) {
    control->MoveTo(control->PosX(), static_cast<int16_t>(control->PosY() - by));
    control->MarkChanged();
  }
}

// The named controls to the end of the draw list, in front of the rest.
void ToFront(CDialog* dialog, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    CControl* control = dialog->FindControl(name);
    if (!control) continue;
    // Taking a control out and adding it again puts it last in the list, so of the names given,
    // later ones are drawn over earlier ones.
    dialog->RemoveObject(control);
    dialog->AddObject(control);
  }
}

}  // namespace

int OnEnterIsOk(CDialog* dialog, int key) {
  // The call names CDialog explicitly to bypass the virtual dispatch: both dialogs' OnKeyDown
  // overrides call this function, and a plain call would recurse without end.
  const int result = dialog->CDialog::OnKeyDown(key);
  // Asked after the base has handled the key, so an Enter that already ended the dialog there does
  // not issue the command as well.
  if (key == kKeyEnter && dialog->IsRunning()) {
    if (CControl* ok = dialog->FindControl("btnOK")) dialog->OnCommand(ok);
  }
  return result;
}

// ---- Level statistic ------------------------------------------------------

int32_t CLevelStatisticDialog::Load(CGameContext* context, CLevelState* level, int32_t timePercent) {
  // The pointer is kept, and RowValue reads the score and hints through it in later frames, so the
  // level must outlive the counting. The statistics are copied; without a level they stay at their
  // defaults.
  m_level = level;
  m_timePercent = timePercent;
  m_stats = level ? level->GetStatistics() : LevelStatistics();
  if (!LoadCfg(context, 0, 0, "level_statistic.cfg", 1)) return 0;
  SetCaption(this, "txtLevelCompletedDuration", screens::Duration(m_stats.values[2]));
  m_barFrames = static_cast<int16_t>(GetCfg().GetI("Dialog.PG_x_offs_max", 0));
  CImagePack* pack = context->GetImagePack();
  m_firstBar = pack ? pack->FindImage("PROGERSS_1", 0, 0x8000) : -1;
  ProfileBlock& profile = *context->GetProfile();
  const PlayerState& player = profile.Current();
  const bool bonus = player.mode == 2;
  // A headline whose text the dictionary lacks keeps the dialog file's
  // caption.
  if (bonus) {
    if (const char* text = screens::Text(context, "labelBonusGames"))
      SetCaption(this, "lblGLevel", Framed("      %s      ", text));
    char key[32];
    // The dictionary numbers the bonus titles from an offset of 10: bonusGame 3 looks up
    // "Title:L_13".
    std::snprintf(key, sizeof key, "Title:L_%ld", static_cast<long>(player.bonusGame + 10));
    if (const char* text = screens::Text(context, key)) SetCaption(this, "lblGameName", text);
  } else {
    if (const char* text = screens::Text(context, "KDG2_U_level")) {
      char line[600];
      std::snprintf(line, sizeof line, "       %s %ld       ", text, static_cast<long>(profile.selectedLevel));
      SetCaption(this, "lblGLevel", line);
    }
    if (CRuleset* ruleset = context->GetRuleset()) {
      // The selected level counts from 1 and the rule index from 0, so level 1 asks for rule 0.
      const std::string name = ruleset->GetRuleName(profile.selectedLevel - 1, 0);
      SetCaption(this, "lblGameName", Framed("      %s      ", name.c_str()));
    }
  }
  if (const char* text = screens::Text(context, "KDG2_U_clear"))
    SetCaption(this, "lblCleared", Framed("      %s      ", text));
  // The crown of the finished table waits for the end of the counting too.
  for (const char* cover : {"Cover1", "Cover2", "Cover3", "Cover4", "CoverAll"}) screens::Show(this, cover, false);
  // The suits are made before BringToFront runs, so that the panel's controls can then be moved in
  // front of them.
  m_suits.Make(this, pack, &context->random);
  // Quick play has no level headline: the two captions below move up into the gap, and "btnOK2"
  // takes the place of "btnOK". OnCommand treats both buttons alike.
  if (player.quickPlay && FindControl("lblGLevel")) {
    screens::Show(this, "lblGLevel", false);
    MoveUp(this, "lblGameName", 30);
    MoveUp(this, "lblCleared", 40);
    screens::Show(this, "btnOK", false);
    screens::Show(this, "btnOK2", true);
  } else {
    screens::Show(this, "btnOK2", false);
    screens::Show(this, "btnOK", true);
  }
  ResetRows();
  BringToFront();
  return 1;
}

// "PR_Num5" is the total, which has a number but no bar; hence five captions and four bars. The
// stored scores are cleared too, as GetTotal sums them whatever the captions say.
void CLevelStatisticDialog::ResetRows() {
  for (const char* name : {"PR_Num1", "PR_Num2", "PR_Num3", "PR_Num4", "PR_Num5"}) SetCaption(this, name, " 0 ");
  for (const char* name : {"PROGERSS_1", "PROGERSS_2", "PROGERSS_3", "PROGERSS_4"}) screens::Show(this, name, false);
  std::fill(std::begin(m_rowScore), std::end(m_rowScore), 0);
}

void CLevelStatisticDialog::BringToFront() {
  ToFront(this, {"bgtotscore", "Background", "btnOK", "PR_Num1", "PR_Num2", "PR_Num3", "PR_Num4", "PR_Num5",
                 "lblGLevel", "lblGameName", "lblCleared", "PROGERSS_1", "PROGERSS_2", "PROGERSS_3", "PROGERSS_4",
                 "btnOK2"});
  // The rest of what the panel shows stands in front of it too: the suits
  // tumble behind the whole panel, clear of its captions, its time, the
  // rows' marks and the total on its plaque.
  ToFront(this, {"txtLevelCompletedDuration", "lblRow1", "lblRow2", "lblRow3", "lblRow4", "lblTotal", "Cover1",
                 "Cover2", "Cover3", "Cover4", "CoverAll", "bgtotscore", "PR_Num5"});
}

// The score grows with done / of while the bar shrinks from its full length to nothing. With a
// time percentage of 50 and 100 bar frames, row 2 is worth 500 of at most 1000: at 0 of 100 it
// gives score 0 and frame 50, at 25 of 100 score 125 and frame 37.
int32_t CLevelStatisticDialog::RowValue(int32_t row, int32_t done, int32_t of) {
  if (row < 1 || row > kRows) return 0;
  int32_t value = 0, factor = 1, maximum = 1;
  switch (row) {
    case 1:
      value = m_level ? m_level->GetTotalScore() : 0;
      maximum = 5000;
      break;
    case 2:
      value = m_timePercent * 10;
      maximum = 1000;
      break;
    case 3:
      value = m_stats.values[7] + m_stats.values[8] + (m_level ? m_level->GetHints() : 0);
      factor = 50;
      maximum = 1100;
      break;
    default:
      // Fewer is better in this row: a statistic of 200 leaves 50 and scores 500, and from 250
      // upwards the row scores nothing.
      value = std::max(0, 250 - m_stats.values[11]);
      factor = 10;
      maximum = 2500;
      break;
  }
  // A count out of zero is taken as finished, which also avoids the division by zero.
  const double f = of != 0 ? static_cast<double>(done) / of : 1.0;
  const double s = static_cast<double>(factor) * value;
  // Only the bar is capped by the row's maximum; the score itself may go beyond it.
  const double ratio = std::min(1.0, s / maximum);
  m_rowScore[row - 1] = f < 1 ? static_cast<int32_t>(f * s) : static_cast<int32_t>(s);
  // Step reads this flag on its next call to decide whether the row that was just counted earns a
  // sound.
  m_lastRowPositive = s > 0 ? 1 : 0;
  if (done == 0) {
    const int32_t frame = static_cast<int32_t>(m_barFrames * ratio);
    // A small positive score would round down to an empty bar, so it gets at least frame 1.
    return frame == 0 && s > 0 ? 1 : frame;
  }
  return f > 1 ? 0 : static_cast<int32_t>((1 - f) * m_barFrames * ratio);
}

void CLevelStatisticDialog::SetRow(int32_t row, int32_t frame) {
  if (row < 1 || row > kRows) return;
  char name[32], text[32];
  std::snprintf(name, sizeof name, "PR_Num%ld", static_cast<long>(row));
  std::snprintf(text, sizeof text, " %d ", m_rowScore[row - 1]);
  SetCaption(this, name, text);
  std::snprintf(name, sizeof name, "PROGERSS_%ld", static_cast<long>(row));
  CControl* bar = FindControl(name);
  if (!bar) return;
  CImagePack* pack = GetContext() ? GetContext()->GetImagePack() : nullptr;
  // Callers that count pass RowValue minus 1, so a row worth nothing arrives as -1 and gets no bar
  // picture. The same holds when the first bar picture was not found.
  screens::ShowPicture(bar, pack, frame >= 0 && m_firstBar >= 0 ? m_firstBar + frame : -1);
}

int32_t CLevelStatisticDialog::GetTotal() const {
  int32_t sum = 0;
  for (int32_t score : m_rowScore) sum += score;
  return sum;
}

void CLevelStatisticDialog::ShowTotal() {
  char text[32];
  std::snprintf(text, sizeof text, " %d ", GetTotal());
  SetCaption(this, "PR_Num5", text);
}

// Counter 0 does nothing, 1 to 99 hold every bar at full length with its score at 0, and each
// following hundred counts one row. Counter 237, for example, shows row 2 at 38 of 100. At 500 the
// last row's cover appears and the counting ends.
bool CLevelStatisticDialog::Step(int32_t counter) {
  if (counter == 0) return true;
  if (counter < 0) {
    for (int32_t row = 1; row <= kRows; ++row) SetRow(row, RowValue(row, 100, 100));
    ShowTotal();
    return false;
  }
  if (counter < 100) {
    for (int32_t row = 1; row <= kRows; ++row) SetRow(row, RowValue(row, 0, 100) - 1);
    return true;
  }
  const int32_t row = counter / 100, done = counter % 100;
  if (m_lastRowPositive) PlayRowSound(kSoundCount, 0);
  // A new row begins, so the one before it is complete. Its flag must be used here, before
  // RowValue below overwrites it with the new row's.
  if (done == 0 && row > 1) {
    char cover[16];
    std::snprintf(cover, sizeof cover, "Cover%d", static_cast<int>(row - 1));
    screens::Show(this, cover, true);
    ShowTotal();
    if (m_lastRowPositive) PlayRowSound(kSoundRowDone, 1);
    m_lastRowPositive = 0;
  }
  // At counter 500 the row is 5: RowValue and SetRow both turn it away, so this changes nothing.
  SetRow(row, RowValue(row, done + 1, 100) - 1);
  return row < 5;
}

void CLevelStatisticDialog::PlayRowSound(int32_t number, int32_t restart) {
  if (GetContext() && GetContext()->GetSoundEngine()) GetContext()->GetSoundEngine()->PlaySound(number, restart);
}

int CLevelStatisticDialog::Update() {
  if (!m_finished) {
    if (Step(m_step)) {
      ++m_step;
    } else {
      // Set once, so the closing sound, the cover and the total's plaque picture come a single
      // time, and the step counter stands still afterwards.
      m_finished = 1;
      PlayRowSound(kSoundRowDone, 1);
      screens::Show(this, "CoverAll", true);
      if (CControl* total = FindControl("bgtotscore")) {
        CImagePack* pack = GetContext()->GetImagePack();
        screens::ShowPicture(total, pack, pack->FindImage("BG_TOTSCORE", 0, 0x8000));
      }
    }
  }
  if (IsOpening() && GetContext()) GetContext()->SelectTune(0, 1);
  m_suits.Animate();
  return CDialog::Update();
}

int32_t CLevelStatisticDialog::OnCommand(CControl* control) {
  if (!Named(control, "btnOK") && !Named(control, "btnOK2")) return 0;
  // A second press while closing is swallowed; otherwise the sum would be added to the story total
  // twice.
  if (IsClosed()) return 1;
  CGameContext* context = GetContext();
  HideSuits();
  // The button may be pressed in the middle of the counting, when later rows still hold 0.
  // Completing all rows first makes the sum the full one.
  Step(-1);
  const int32_t sum = GetTotal();
  ProfileBlock& profile = *context->GetProfile();
  PlayerState& player = profile.Current();
  const bool quick = player.quickPlay != 0;
  // Quick play records this level's sum alone, while the story adds it to a running total and
  // records that.
  if (quick) {
    profile.RecordScore(sum);
  } else {
    player.storyTotal += sum;
    profile.RecordScore(player.storyTotal);
  }
  SetResult(0);
  if (!quick) {
    SetNextScreens(20, 0);
    // Entries count from 0, so level 100 is entry 99.
    if (player.levelDone[CLevelCompletedDialog::kLastLevel - 1]) player.storyCompleted = 1;
  }
  RequestClose();
  if (quick) context->PlayTune(0, 0);
  return 1;
}

void CLevelStatisticDialog::HideControls() {
  m_suits.Remove();
  CDialog::HideControls();
}

// ---- Level completed ------------------------------------------------------

CLevelCompletedDialog::~CLevelCompletedDialog() {
  CGameContext* context = GetContext();
  GameApplication* app = screens::AppOf(context);
  // The effect system belongs to the context and not to this dialog, so it is detached from the
  // game screen here, but only if Load attached it.
  if (m_strewing && context && app && app->GetGame()) {
    if (CParticleSystem* system = context->GetEffectSystem(kStrewSystem)) system->DetachFromScreen(app->GetGame());
  }
}

int32_t CLevelCompletedDialog::Load(CGameContext* context, CLevelState* level) {
  m_stats = level ? level->GetStatistics() : LevelStatistics();
  if (!context) return 0;
  PlayerState& player = context->GetProfile()->Current();
  const bool gameDone = player.levelDone[kLastLevel - 1] != 0;
  GameApplication* app = screens::AppOf(context);
  CImagePack* pack = context->GetImagePack();
  if (gameDone) {
    if (!LoadCfg(context, 0, 0, "game_completed.cfg", 1)) return 0;
  } else {
    if (!LoadCfg(context, 0, 0, "level_completed.cfg", 1)) return 0;
    const int32_t backIndex = app && app->GetGame() ? app->GetGame()->GetSettings().tune.GetI("BackInd", 0) : 0;
    const int32_t face = pack ? pack->FindImage("OLDMANFACE_1", 0, 0x8000) : -1;
    if (CControl* label = FindControl("lblOldManFace"))
      screens::ShowPicture(label, pack, face >= 0 ? face + 2 * backIndex : -1);
    const int32_t levelNumber = player.level;
    char page[64];
    // Every tenth level has a page of its own: level 20 gives (20 - 1) / 10 + 1 = 2, thus
    // "text_after_level_2.hlp". Other levels draw one of the general pages at random.
    if (levelNumber % 10 == 0) {
      std::snprintf(page, sizeof page, "text_after_level_%ld.hlp", static_cast<long>((levelNumber - 1) / 10 + 1));
    } else {
      std::snprintf(page, sizeof page, "text_next_level_%d.hlp", static_cast<int>(context->random.Range(1, 4)));
    }
    m_page = page;
    if (auto* view = dynamic_cast<CHtmlView*>(FindControl("viewRules"))) {
      char money[96];
      std::snprintf(money, sizeof money, "<F s=12 c=FFFFFF>$%d<F s=12 c=3c3018>", player.lastWin);
      // A card back takes precedence over a bonus game if both were unlocked; with neither, a
      // blank fills the page's last place.
      const char* last = player.cardBackUnlockedNow ? screens::Text(context, "txt_and_a_cardback")
                         : player.bonusUnlockedNow  ? screens::Text(context, "txt_and_a_bonusgame")
                                                    : " ";
      view->LoadFormattedPage(page, screens::Text(context, "txt_youearned"), money,
                              screens::Text(context, "txt_spending_money"), last);
      view->SetDisabled();
    }
  }
  SetCaption(this, "txtLevelCompletedDuration", screens::Duration(m_stats.values[2]));
  if (CParticleSystem* system = context->GetEffectSystem(kStrewSystem); system && app && app->GetGame()) {
    system->SetEffect(context->GetEffect(kStrewEffect));
    system->AttachToScreen(app->GetGame());
    system->SetPosition(kStrewX, kStrewY, 1);
    // Remembered for the destructor, which must undo the attachment.
    m_strewing = true;
  }
  m_suits.Make(this, pack, &context->random);
  // As in the statistic, this follows the making of the suits so that the panel ends up in front.
  ToFront(this, {"BackCongr"});
  if (!gameDone) ToFront(this, {"lblOldManFace", "Background", "btnOK", "viewRules", "btnMainMenu"});
  return 1;
}

int CLevelCompletedDialog::Update() {
  m_suits.Animate();
  return CDialog::Update();
}

int32_t CLevelCompletedDialog::OnCommand(CControl* control) {
  if (!control) return 0;
  if (IsClosed()) return 1;
  CGameContext* context = GetContext();
  PlayerState& player = context->GetProfile()->Current();
  if (Named(control, "btnOK")) {
    SetResult(0);
    if (CParticleSystem* system = context->GetEffectSystem(kStrewSystem)) system->StopAll();
    // True only in the story when the first level is done and the second is not; that one time a
    // different screen follows, and no tune is started here.
    if (!player.quickPlay && player.levelDone[0] && !player.levelDone[1]) {
      SetNextScreens(54, 0);
    } else {
      context->PlayTune(0, 0);
      SetNextScreens(0, 0);
    }
  } else if (Named(control, "btnMainMenu")) {
    SetResult(0);
    SetNextScreens(25, 0);
    player.quickPlay = 0;
  }
  // Reached for any control, not just the two named; another one closes the dialog without setting
  // a result or next screens.
  RequestClose();
  return 1;
}

void CLevelCompletedDialog::HideControls() {
  m_suits.Remove();
  CDialog::HideControls();
}
