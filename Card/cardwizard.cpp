// The card-games shell's setup-wizard pages: the characters' speech and
// chattiness first, then the win animation and music, then a last word.
#include <cstdint>

#include "Card/cardshell.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivslider.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/util.h"

namespace {

constexpr int NUM_PAGES = 3;
constexpr int HEADING_FONT = 72;
constexpr int BODY_FONT = 31;
constexpr int CHECK_FONT = 31;
constexpr int CHECK_HIGHLIGHT_FONT = 69;
constexpr int CHECK_DISABLED_FONT = 66;
constexpr int CHECK_BOX_VIEW = 3300201;
constexpr int SLIDER_VIEW = 3300211;
constexpr int SLIDER_THUMB_VIEW = 3300212;
constexpr int SLIDER_ID = 0;
constexpr int SLIDER_X = 201;
constexpr int SLIDER_Y = 320;
// The slider's upper end. The chosen value is later narrowed to a uint8_t, which 10 fits easily.
constexpr int CHATTINESS_MAX = 10;
constexpr int TEXT_X = 138;
constexpr int TEXT_WIDTH = 340;
constexpr int LABEL_GAP = 20;

// The pages' texts 1 to 16: page, string id, heading or body, place and
// height. Texts 7 to 9 name the chattiness slider's ends and its title.
struct WizardText {
  int page;
  const char* sid;
  bool heading;
  int x, y, width, height;
};

// The position in this table fixes a text's id in the dialog: entry i gets id i + 1, both when it
// is built and when it is shown. The string ids run out of step with it, because WIZARD7, 15 and
// 16 are check box labels: the seventh entry holds WIZARD8 but has id 7.
constexpr WizardText kTexts[] = {
    {0, "SID_CARD_WIZARD1", true, TEXT_X, 40, TEXT_WIDTH, 24},
    {0, "SID_CARD_WIZARD2", false, TEXT_X, 66, TEXT_WIDTH, 54},
    {0, "SID_CARD_WIZARD3", true, TEXT_X, 126, TEXT_WIDTH, 24},
    {0, "SID_CARD_WIZARD4", false, TEXT_X, 152, TEXT_WIDTH, 40},
    {0, "SID_CARD_WIZARD5", true, TEXT_X, 206, TEXT_WIDTH, 24},
    {0, "SID_CARD_WIZARD6", false, TEXT_X, 232, TEXT_WIDTH, 36},
    {0, "SID_CARD_WIZARD8", false, 200, 300, 140, 18},
    {0, "SID_CARD_WIZARD9", false, 208, 342, 90, 18},
    {0, "SID_CARD_WIZARD10", false, 312, 342, 110, 18},
    {1, "SID_CARD_WIZARD11", true, TEXT_X, 40, TEXT_WIDTH, 24},
    {1, "SID_CARD_WIZARD12", false, TEXT_X, 66, TEXT_WIDTH, 70},
    {1, "SID_CARD_WIZARD13", true, TEXT_X, 176, TEXT_WIDTH, 24},
    {1, "SID_CARD_WIZARD14", false, TEXT_X, 202, TEXT_WIDTH, 70},
    {2, "SID_CARD_WIZARD17", true, TEXT_X, 40, TEXT_WIDTH, 24},
    {2, "SID_CARD_WIZARD18", false, TEXT_X, 66, TEXT_WIDTH, 120},
    {2, "SID_CARD_WIZARD19", false, TEXT_X, 196, TEXT_WIDTH, 120},
};
constexpr int NUM_TEXTS = static_cast<int>(sizeof kTexts / sizeof kTexts[0]);

// The three check boxes: page, label, place.
struct WizardCheck {
  int page;
  const char* sid;
  int x, y;
};

// The order is shared with the code that fills and reads the boxes: 0 is the characters' speech, 1
// the win animation, 2 the music. Moving an entry without changing both places would tie a label
// to another setting.
constexpr WizardCheck kChecks[] = {
    {0, "SID_CARD_WIZARD7", TEXT_X, 276},
    {1, "SID_CARD_WIZARD15", TEXT_X, 146},
    {1, "SID_CARD_WIZARD16", TEXT_X, 282},
};

// A control the dialog does not have is passed over, so a missing one does not stop the rest of
// the page from switching.
void ShowIf(kivFeature* feature, bool shown) {
  if (!feature) return;
  if (shown)
    feature->Show();
  else
    feature->Hide();
}

}  // namespace

int CardShell::GetNumSetupWizardPages() { return NUM_PAGES; }

// Pages count from 1 here, while the tables and the page shown count from 0, so callers add 1.
// Other numbers give 0.
int32_t CardShell::GetSetupWizardPicture(int page) {
  switch (page) {
    case 1: return 3100250;
    case 2: return 3100251;
    case 3: return 3100252;
    default: return 0;
  }
}

// Puts the controls of all three pages into the one dialog at once; ShowSetupWizardPage then picks
// which of them are seen. The check boxes take the ids firstId to firstId + 2, so the same firstId
// must be passed when showing and applying.
void CardShell::BuildSetupWizardPage(kivDialogBox* dialog, int firstId, Player* player) {
  if (!dialog) return;
  for (int page = 0; page < NUM_PAGES; ++page)
    dialog->AddView(nullptr, page, GetSetupWizardPicture(page + 1), 0, 0, 1, 0, 255, false);
  for (int i = 0; i < NUM_TEXTS; ++i) {
    const WizardText& t = kTexts[i];
    dialog->AddText(nullptr, i + 1, GetString(t.sid), t.heading ? HEADING_FONT : BODY_FONT, t.width, t.height, t.x,
                    t.y, 1, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  }
  // Without a player there are no settings to start from: all three boxes are then ticked and the
  // chattiness stands at 5.
  GameSettings* settings = player ? &player->GetSettings() : nullptr;
  const bool checked[3] = {!settings || settings->m_bCharactersSpeak != 0, !settings || settings->m_bWinAnimation != 0,
                           !settings || settings->m_bMusicOn != 0};
  for (int i = 0; i < 3; ++i) {
    kivCheckBox* box = dialog->AddCheckBox(nullptr, firstId + i, CHECK_BOX_VIEW, kChecks[i].x, kChecks[i].y, 1,
                                           GetString(kChecks[i].sid), CHECK_FONT, CHECK_FONT, CHECK_DISABLED_FONT,
                                           CHECK_HIGHLIGHT_FONT, LABEL_GAP, 0);
    if (box && checked[i]) box->Check();
  }
  // The slider's id 0 is also the first page picture's id; the two are told apart by being fetched
  // through GetSlider and GetView.
  kivSlider* slider = dialog->AddSlider(nullptr, SLIDER_ID, SLIDER_VIEW, SLIDER_X, SLIDER_Y, 1, SLIDER_THUMB_VIEW,
                                        0, 0, 206, 1, 0, CHATTINESS_MAX);
  if (slider) slider->SetValue(settings ? settings->m_nChattiness : 5, true);
}

// Goes through every control and shows or hides it by its page, so it does not matter which page
// was up before. A page outside 0 to 2 hides them all.
void CardShell::ShowSetupWizardPage(kivDialogBox* dialog, int page, int firstId) {
  if (!dialog) return;
  for (int p = 0; p < NUM_PAGES; ++p) ShowIf(dialog->GetView(p), p == page);
  for (int i = 0; i < NUM_TEXTS; ++i) ShowIf(dialog->GetText(i + 1), kTexts[i].page == page);
  for (int i = 0; i < 3; ++i) ShowIf(dialog->GetCheckBox(firstId + i), kChecks[i].page == page);
  ShowIf(dialog->GetSlider(SLIDER_ID), page == 0);
}

// Reads the controls of all pages, whichever is showing, and writes straight into the player's
// settings. A missing check box is stored as 0, whereas a missing slider leaves the chattiness as
// it was.
void CardShell::ApplySetupWizardPage(kivDialogBox* dialog, int firstId, Player* player) {
  if (!dialog || !player) return;
  GameSettings& settings = player->GetSettings();
  auto checked = [&](int i) -> uint8_t {
    kivCheckBox* box = dialog->GetCheckBox(firstId + i);
    return box && box->IsChecked() ? 1 : 0;
  };
  settings.m_bCharactersSpeak = checked(0);
  settings.m_bWinAnimation = checked(1);
  settings.m_bMusicOn = checked(2);
  if (kivSlider* slider = dialog->GetSlider(SLIDER_ID))
    settings.m_nChattiness = static_cast<uint8_t>(slider->GetValue());
}
