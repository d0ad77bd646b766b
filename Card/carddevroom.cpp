/*
 * Lays out sample cards on the main plane and offers a sample settings page to try the dialog
 * with. Init places one row per face set, then jokers, backs, a stock and the tutorial panel, and
 * adds the button that leads through ButtonClicked to the settings dialog. BuildSettingsPage fills
 * the page from m_nPace and m_bFaceUp, and ApplySettingsPage writes the user's choice back to
 * them. The room owns the card displays and the stock and deletes them in its destructor.
 */
#include "Card/carddevroom.h"

#include <iterator>

#include "Card/carddisplay.h"
#include "Card/cardtutorial.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivtext.h"
#include "shell/settingsdialog.h"
#include "shell/settingspage.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

namespace {

constexpr int LABEL_FONT = 106;
constexpr int ROW_TOP = 6;
constexpr int ROW_STEP = 137;
constexpr int CARDS_X = 170;
constexpr int CARD_WIDTH = 75;
constexpr int CARD_HEIGHT = 113;
constexpr int GAP = 10;
constexpr int PRIORITY = 10;

// A card picture of one face set, whatever set the user chose.
class SetCardDisplay : public CardDisplay {
 public:
  explicit SetCardDisplay(int32_t set) : CardDisplay(0), m_nSet(set) {}
  // Adding the design to the fixed set bypasses the room's chosen face set. Only the view is
  // replaced: the cel still comes from CardDisplay, and a face-down card shows the usual back
  // whatever the set.
  int32_t GetCardView() override { return IsFaceDown() ? CardDisplay::GetCardView() : m_nSet + GetDesign(); }

 private:
  int32_t m_nSet;
};

// The panel's sample topics: the texts every game shares, one with pictures.
const CardTutorialRecord kSampleTopics = {
    0,
    0,
    "SID_CARD_DEVROOM_TITLE",
    {{"SID_TUTORIAL_SUMMARY", "SID_TUTORIAL_CHANGEPLAYER", 600, -1, 0, 0, 0, 0},
     {"SID_TUTORIAL_HOWTOPLAY", "SID_TUTORIAL_STATISTICS_INSTRUCTIONS", 600, -1, 0, 0, 0, 0},
     {"SID_TUTORIAL_RULES", "SID_TUTORIAL_PLAYERS_INSTRUCTIONS", 600, -1, 2300507, 2300506, 130, 0},
     {"SID_TUTORIAL_OPTIONS", "SID_TUTORIAL_ADJUSTBET_INSTRUCTIONS", 600, 120, 0, 0, 0, 0}}};

// The sample page's help: the text of the control under the mouse.
const SettingsHelpItem kSampleHelp[] = {
    {CardDevRoom::GROUP_PACE, 0, 'R', "SID_CARD_DEVROOM_PACE_HELP"},
    {CardDevRoom::GROUP_PACE, 1, 'R', "SID_CARD_DEVROOM_PACE_HELP"},
    {CardDevRoom::GROUP_PACE, 2, 'R', "SID_CARD_DEVROOM_PACE_HELP"},
    {CardDevRoom::GROUP_FACE_UP, 0, 'C', "SID_CARD_DEVROOM_FACEUP_HELP"},
};

class SampleHelpText : public kivText {
 public:
  void HandleEvent(kivEvent& event) override {
    kivText::HandleEvent(event);
    ShowControlHelp(this, event, kSampleHelp, static_cast<int>(std::size(kSampleHelp)));
  }
};

constexpr const char* kPaceKeys[] = {"SID_CARD_DEVROOM_PACE1", "SID_CARD_DEVROOM_PACE2", "SID_CARD_DEVROOM_PACE3"};

}  // namespace

CardDevRoom::~CardDevRoom() {
  for (CardDisplay* display : m_aDisplays) delete display;
  m_aDisplays.clear();
  delete m_poStock;
  m_poStock = nullptr;
}

// The display goes into m_aDisplays, which owns it from then on. Card, design and face must be set
// before Show, because Show works out the view and cel from them.
void CardDevRoom::AddCard(int32_t set, CardCode card, int design, int x, int y, bool faceDown) {
  auto* display = new SetCardDisplay(set);
  display->MoveTo(x, y);
  display->SetPriority(PRIORITY);
  display->SetCard(card);
  display->SetDesign(design);
  display->SetFaceDown(faceDown);
  display->Show();
  m_aDisplays.push_back(display);
}

void CardDevRoom::Init() {
  CardRoom::Init();
  Shell* shell = GetShell();
  kivPlane* main = KIVshell ? KIVshell->pMainPlane : nullptr;
  // Leaves the room without displays or stock, which the destructor copes with, as m_poStock is
  // still null.
  if (!shell || !main) return;

  // A row per face set: upright (South), West, North and East.
  const CardCode samples[4] = {MakeCard(QUEEN, SPADES), MakeCard(KING, HEARTS), MakeCard(ACEHIGH, DIAMONDS),
                               MakeCard(JACK, CLUBS)};
  // Rows start at y 6, 143, 280 and 417, so a fifth face set would be left out.
  for (int front = 0; front < shell->GetNumCardFronts() && front < 4; ++front) {
    const int32_t set = GetDefaultCardBack() + shell->GetCardFrontOffset(front);
    const int top = ROW_TOP + ROW_STEP * front;
    main->AddText(nullptr, -1, shell->GetCardFrontName(front), LABEL_FONT, 420, 16, CARDS_X, top, PRIORITY,
                  JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
    int x = CARDS_X;
    for (int design = 0; design < 4; ++design) {
      const bool sideways = design % 2 == 1;
      // A sideways card is 113 wide and 75 high, so it is lowered by (113 - 75) / 2 = 19 to sit
      // level with the middle of the upright ones.
      const int sidewaysDrop = (CARD_HEIGHT - CARD_WIDTH) / 2;
      AddCard(set, samples[design], design, x, top + 18 + (sideways ? sidewaysDrop : 0), false);
      // The step follows the width as turned: the cards of a row stand at x 170, 255, 378 and 463.
      x += (sideways ? CARD_HEIGHT : CARD_WIDTH) + GAP;
    }
  }

  // The jokers of the standard set, the user's back upright and turned, and
  // a stock of backs.
  const int32_t standard = GetDefaultCardBack();
  // For jokers the suit only tells the two pictures apart.
  AddCard(standard, MakeCard(JOKER, DIAMONDS), 0, 620, 24, false);
  AddCard(standard, MakeCard(JOKER, CLUBS), 0, 705, 24, false);
  AddCard(standard, FACE_DOWN_CARD, 0, 620, 161, true);
  AddCard(standard, FACE_DOWN_CARD, 2, 705, 161, true);
  m_poStock = new StockDisplay(0, 0);
  // The position and priority must be set before ShowStack, which places each card relative to
  // them.
  m_poStock->InitAt(660, 330, PRIORITY, -1);
  m_poStock->ShowStack(24, FACE_DOWN_CARD);

  // The panel, as a game room shows it, with sample topics.
  if (!cardTutorialDialog) {
    cardTutorialDialog = new CardTutorialDialog;
    cardTutorialDialog->Init();
  }
  cardTutorialDialog->SetHome(GetTutorialDialogOffset());
  cardTutorialDialog->LoadTopics(4, &kSampleTopics);
  cardTutorialDialog->Show();
  cardTutorialDialog->Refresh();

  main->AddButton(nullptr, ID_SETTINGS, 3300222, 620, 470, PRIORITY, GetString("SID_GENERIC_SETTINGS"), 72, 75, 74, -1,
                  0);
}

void CardDevRoom::ButtonClicked(int id) {
  if (id == ID_SETTINGS) {
    OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
    return;
  }
  CardRoom::ButtonClicked(id);
}

void CardDevRoom::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox*, int) {
  SettingsDialog* page = g_poSettingsDialog;
  if (!page) return;
  page->AddRadioGroupByKey(GROUP_PACE, GetString("SID_CARD_DEVROOM_PACE"), 20, 80, 220,
                           static_cast<int>(std::size(kPaceKeys)), kPaceKeys, -1);
  // The selection is an index into kPaceKeys, so the initial pace of 1 marks the second button.
  page->SetRadioSelection(GROUP_PACE, m_nPace);
  page->AddCheckBox(GROUP_FACE_UP, GetString("SID_CARD_DEVROOM_FACEUP"), 270, 95);
  if (m_bFaceUp) page->SetChecked(GROUP_FACE_UP);
  page->AddHelpBox(GROUP_HELP, 20, 200, 475, 4, new SampleHelpText);
}

void CardDevRoom::ApplySettingsPage(kivDialogBox*, int) {
  SettingsDialog* page = g_poSettingsDialog;
  if (!page) return;
  m_nPace = page->GetRadioSelection(GROUP_PACE);
  m_bFaceUp = page->IsChecked(GROUP_FACE_UP);
}

// Turning the hands over waits for a new deal.
bool CardDevRoom::SettingsNeedRestart(kivDialogBox*, int) {
  SettingsDialog* page = g_poSettingsDialog;
  return page && page->IsChecked(GROUP_FACE_UP) != m_bFaceUp;
}
