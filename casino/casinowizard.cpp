// The casino's pages of the setup wizard: the shared dialog pages and
// applies, the casino shell fills its pages with the casino's choices.
#include <cstring>

#include "casino/casinoplayer.h"
#include "casino/casinoshell.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivslider.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "shell/dialogparts.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/setupwizarddialog.h"
#include "shell/util.h"

namespace {

constexpr int TEXT_X = 138;
constexpr int TEXT_WIDTH = 340;
constexpr int HEADING_FONT = 72;
constexpr int BODY_FONT = 31;
constexpr int DISABLED_FONT = 66;
constexpr int MARKED_FONT = 69;
constexpr int JUSTIFY_LEFT_TOP = 5;
constexpr int CHECK_VIEW = 3200201;
constexpr int BUTTON_VIEW = 3200222;
constexpr int SLIDER_VIEW = 3200211;
constexpr int THUMB_VIEW = 3200212;
constexpr int PICTURE_X = 6;
constexpr int PICTURE_Y = 36;
constexpr int ID_SLIDER = 0;
constexpr int ID_ALL_BUTTON = 8;
// The highest id in kTexts. ShowSetupWizardPage walks from 1 up to it, so a text with a higher id
// would never be shown or hidden with its page.
constexpr int LAST_TEXT = 18;
// The wizard's check boxes by their place after the first id.
constexpr int BOX_SPEECH = 0;
constexpr int BOX_PLAY_ALONE = 1;
constexpr int BOX_ANIMATIONS = 2;
constexpr int BOX_MUSIC = 3;
constexpr int BOX_FIRST_GAME = 4;
// Equals BOX_FIRST_GAME plus NUM_GAMES, 4 + 1. Another name in kGameNames needs this raised too,
// or ShowSetupWizardPage passes over the new box on each page.
constexpr int BOXES = 5;

// The games whose tutorial the third page offers, by the game table's order.
constexpr const char* kGameNames[] = {"SID_BLACKJACK"};
constexpr int NUM_GAMES = static_cast<int>(sizeof kGameNames / sizeof kGameNames[0]);

// How one text is drawn. The x and the width are not kept here, since only texts 8 and 9 depart
// from TEXT_X and TEXT_WIDTH and BuildSetupWizardPage works those out.
struct PageText {
  int id;
  const char* sid;
  int font;
  int y;
  int height;
};
// The ids run from 1 without a gap and in page order, because kPageTexts names a page's texts by
// first and last id. They do not follow the numbers in the string names: id 7 shows
// SID_CASINO_WIZARD8, while SID_CASINO_WIZARD7 labels the speech box.
const PageText kTexts[] = {
    {1, "SID_CASINO_WIZARD1", HEADING_FONT, 40, 22},  {2, "SID_CASINO_WIZARD2", BODY_FONT, 64, 46},
    {3, "SID_CASINO_WIZARD3", HEADING_FONT, 112, 20}, {4, "SID_CASINO_WIZARD4", BODY_FONT, 134, 30},
    {5, "SID_CASINO_WIZARD5", BODY_FONT, 322, 15},    {6, "SID_CASINO_WIZARD6", BODY_FONT, 340, 30},
    {7, "SID_CASINO_WIZARD8", HEADING_FONT, 228, 20}, {8, "SID_CASINO_WIZARD9", BODY_FONT, 296, 15},
    {9, "SID_CASINO_WIZARD10", BODY_FONT, 296, 15},   {10, "SID_CASINO_WIZARD11", HEADING_FONT, 40, 22},
    {11, "SID_CASINO_WIZARD12", BODY_FONT, 64, 62},   {12, "SID_CASINO_WIZARD21", HEADING_FONT, 130, 20},
    {13, "SID_CASINO_WIZARD22", BODY_FONT, 152, 62},  {14, "SID_CASINO_TUTORIALS", HEADING_FONT, 40, 22},
    {15, "SID_CASINO_TUTORIALS_HELP", BODY_FONT, 64, 78}, {16, "SID_CASINO_WIZARD17", HEADING_FONT, 40, 22},
    {17, "SID_CASINO_WIZARD18", BODY_FONT, 64, 94},   {18, "SID_CASINO_WIZARD19", BODY_FONT, 164, 94},
};
// The texts each page shows, first to last.
constexpr int kPageTexts[4][2] = {{1, 9}, {10, 13}, {14, 15}, {16, 18}};

// A box the dialog does not have counts as unticked.
bool Checked(kivDialogBox* dialog, int id) {
  kivCheckBox* box = dialog->GetCheckBox(id);
  return box && box->IsChecked();
}

void ShowFeature(kivFeature* feature, bool show) {
  if (!feature) return;
  if (show)
    feature->Show();
  else
    feature->Hide();
}

void AddBox(kivDialogBox* dialog, int id, const char* sid, int y, bool on) {
  kivCheckBox* box = dialog->AddCheckBox(nullptr, id, CHECK_VIEW, TEXT_X, y, 1, GetString(sid), BODY_FONT, BODY_FONT,
                                         DISABLED_FONT, MARKED_FONT, 20, 0);
  dialogparts::SetChecked(box, on);
}

bool AnyGameChecked(kivDialogBox* dialog, int firstId) {
  for (int game = 0; game < NUM_GAMES; ++game)
    if (Checked(dialog, firstId + BOX_FIRST_GAME + game)) return true;
  return false;
}

}  // namespace

// Puts the features of all four pages into one dialog; ShowSetupWizardPage then picks the ones to
// be seen. Without a player the boxes start unticked and the slider stands at 5.
void CasinoShell::BuildSetupWizardPage(kivDialogBox* dialog, int firstId, Player* player) {
  if (!dialog) return;
  auto* casino = dynamic_cast<CasinoPlayer*>(player);
  const GameSettings* settings = player ? &player->GetSettings() : nullptr;
  for (int page = 0; page < 4; ++page)
    dialog->AddView(nullptr, page, GetSetupWizardPicture(page + 1), PICTURE_X, PICTURE_Y, 1, 0, 255, false);
  for (const PageText& text : kTexts) {
    // Texts 8 and 9 share the line at y 296, below the slider. Text 8 starts at 138 and text 9 at
    // 278; being 200 wide, text 9 ends at 478, the right edge of the 340 wide texts too.
    const bool end = text.id == 8 || text.id == 9;
    const int x = text.id == 9 ? TEXT_X + 140 : TEXT_X;
    dialog->AddText(nullptr, text.id, GetString(text.sid), text.font, end ? 200 : TEXT_WIDTH, text.height, x, text.y, 1,
                    text.id == 9 ? 6 : JUSTIFY_LEFT_TOP, -1);
  }
  AddBox(dialog, firstId + BOX_SPEECH, "SID_CASINO_WIZARD7", 172, settings && settings->m_bCharactersSpeak);
  // The box asks the reverse of what the player stores: ticked means not playing with others. A
  // player that is no CasinoPlayer leaves it clear.
  AddBox(dialog, firstId + BOX_PLAY_ALONE, "SID_CASINO_WIZARD20", 197, casino && !casino->PlaysWithOthers());
  if (kivSlider* slider =
          dialog->AddSlider(nullptr, ID_SLIDER, SLIDER_VIEW, TEXT_X, 272, 1, THUMB_VIEW, 0, -2, 198, 1, 0, 10))
    slider->SetValue(settings ? settings->m_nChattiness : 5, true);
  AddBox(dialog, firstId + BOX_ANIMATIONS, "SID_CASINO_WIZARD15", 224, settings && settings->m_bWinAnimation);
  AddBox(dialog, firstId + BOX_MUSIC, "SID_CASINO_WIZARD23", 249, settings && settings->m_bMusicOn);
  for (int game = 0; game < NUM_GAMES; ++game)
    AddBox(dialog, firstId + BOX_FIRST_GAME + game, kGameNames[game], 150 + 25 * game,
           casino && casino->IsTutorialOn());
  // Must come after the game boxes are added, since it reads their ticks back. One ticked game is
  // enough for the button to offer all off.
  const bool anyOn = AnyGameChecked(dialog, firstId);
  dialog->AddButton(nullptr, ID_ALL_BUTTON, BUTTON_VIEW, TEXT_X, 160 + 25 * NUM_GAMES, 1,
                    GetString(anyOn ? "SID_CASINO_WIZARDS_ALLOFF" : "SID_CASINO_WIZARDS_ALLON"), HEADING_FONT, 75, 74,
                    -1, 0);
}

// Ids are counted for each kind of feature on its own: text 8 and button 8 are different things,
// each fetched by its own getter. A page outside 0 to 3 changes nothing.
void CasinoShell::ShowSetupWizardPage(kivDialogBox* dialog, int page, int firstId) {
  if (!dialog || page < 0 || page > 3) return;
  for (int id = 1; id <= LAST_TEXT; ++id)
    ShowFeature(dialog->GetText(id), id >= kPageTexts[page][0] && id <= kPageTexts[page][1]);
  for (int view = 0; view < 4; ++view) ShowFeature(dialog->GetView(view), view == page);
  ShowFeature(dialog->GetSlider(ID_SLIDER), page == 0);
  // Page 3 has texts and a picture only, so no case matches there and all five boxes are hidden.
  for (int box = 0; box < BOXES; ++box) {
    const bool shown = (page == 0 && box <= BOX_PLAY_ALONE) ||
                       (page == 1 && (box == BOX_ANIMATIONS || box == BOX_MUSIC)) ||
                       (page == 2 && box >= BOX_FIRST_GAME);
    ShowFeature(dialog->GetCheckBox(firstId + box), shown);
  }
  ShowFeature(dialog->GetButton(ID_ALL_BUTTON), page == 2);
}

// Answers the all button and no other id. The boxes are looked up from
// SetupWizardDialog::FIRST_PAGE_ID, so BuildSetupWizardPage must have been given that same first
// id.
void CasinoShell::UpdateSetupWizardPage(kivDialogBox* dialog, int id) {
  kivButton* all = dialog ? dialog->GetButton(ID_ALL_BUTTON) : nullptr;
  if (id != ID_ALL_BUTTON || !all) return;
  const char* allOff = GetString("SID_CASINO_WIZARDS_ALLOFF");
  // The label is the button's state and names what the click does. While it reads all off,
  // checkAll is false: the games are unticked and the label turns to all on for the next click.
  const bool checkAll = std::strcmp(all->GetLabelText(), allOff) != 0;
  for (int game = 0; game < NUM_GAMES; ++game)
    dialogparts::SetChecked(dialog->GetCheckBox(SetupWizardDialog::FIRST_PAGE_ID + BOX_FIRST_GAME + game), checkAll);
  all->SetLabelText(GetString(checkAll ? "SID_CASINO_WIZARDS_ALLOFF" : "SID_CASINO_WIZARDS_ALLON"));
}

void CasinoShell::ApplySetupWizardPage(kivDialogBox* dialog, int firstId, Player* player) {
  if (!dialog || !player) return;
  GameSettings& settings = player->GetSettings();
  settings.m_bCharactersSpeak = Checked(dialog, firstId + BOX_SPEECH) ? 1 : 0;
  // Without a slider the old chattiness stays, whereas a missing box is read as unticked.
  if (kivSlider* slider = dialog->GetSlider(ID_SLIDER))
    settings.m_nChattiness = static_cast<uint8_t>(slider->GetValue());
  settings.m_bWinAnimation = Checked(dialog, firstId + BOX_ANIMATIONS) ? 1 : 0;
  // One box for the casino's whole sound backdrop: the song and the room's
  // murmur go on and off together.
  settings.m_bMusicOn = Checked(dialog, firstId + BOX_MUSIC) ? 1 : 0;
  if (!ProductHasBackgroundNoise()) Assert("shell->ProductHasBackgroundNoise()", __FILE__, __LINE__);
  settings.m_bBackgroundNoise = settings.m_bMusicOn;
  if (auto* casino = dynamic_cast<CasinoPlayer*>(player)) {
    // Two fields are changed in a copy of the bank and the whole copy is stored, so the other
    // fields go back as they were. Only the first game's box is read, for the player's single
    // tutorial flag.
    CasinoPlayerBank bank = casino->GetBank();
    bank.playWithOthers = Checked(dialog, firstId + BOX_PLAY_ALONE) ? 0 : 1;
    bank.tutorialOn = Checked(dialog, firstId + BOX_FIRST_GAME) ? 1 : 0;
    casino->StoreBank(bank);
  }
}
