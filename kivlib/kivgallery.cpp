#include "kivlib/kivgallery.h"

#include <cstdio>
#include <string>

#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivcycle.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kiveditbox.h"
#include "kivlib/kivgroupbox.h"
#include "kivlib/kivlistbox.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivscroll.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivslider.h"
#include "kivlib/kivspinbox.h"
#include "kivlib/kivtab.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivtimer.h"

namespace {

// The pictures, by the numbers the shell's dialogs use for the same widgets.
enum Picture : int {
  BUTTON_LARGE = 3300200,   // OK of the message box
  BUTTON_SMALL = 3300222,   // the dialogs' buttons
  BUTTON_WIDE = 3300223,
  CHECK_BOX = 3300201,
  RADIO_BUTTON = 3300202,
  ARROW_UP = 3300203,       // a list's back arrow, a spin box's up button
  ARROW_DOWN = 3300204,     // a list's forward arrow, a spin box's down button
  ARROW_LEFT = 3300205,     // the picture strip's back arrow
  ARROW_RIGHT = 3300206,    // its forward arrow
  LIST_THUMB = 3300207,
  STRIP_THUMB = 3300208,
  LIST_FRAME = 3300216,
  LIST_SELECTION = 3300217,
  STRIP_FRAME = 3300218,
  SLIDER_RULER = 3300211,
  SLIDER_THUMB = 3300212,
  SPIN_FRAME = 3300231,
  TAB_GAME = 3100219,
  TAB_PLAYERS = 3100220,
  DIALOG_PANEL = 3100224,   // the message box
};

// Fonts: body text, marked and disabled rows, button labels in their states,
// section titles and the caption.
constexpr int FONT_BODY = 31;
constexpr int FONT_MARKED = 69;
constexpr int FONT_DISABLED = 66;
constexpr int FONT_LABEL = 72;
constexpr int FONT_LABEL_PRESSED = 75;
constexpr int FONT_LABEL_DISABLED = 74;
constexpr int FONT_SECTION = 47;
constexpr int FONT_CAPTION = 73;

// The frames' colours: dark blue-grey lines on parchment.
constexpr int INK_R = 35, INK_G = 60, INK_B = 71;
constexpr int PAPER_R = 246, PAPER_G = 240, PAPER_B = 222;

// Widget ids, for the status line.
enum Id : int {
  ID_OK = 1,
  ID_CANCEL,
  ID_ROLLOVER,
  ID_SOUND,
  ID_MUSIC,
  ID_SPEECH,
  ID_EASY,
  ID_NORMAL,
  ID_HARD,
  ID_DIFFICULTY,
  ID_NAME,
  ID_TABS,
  ID_TAB_GAME,
  ID_TAB_PLAYERS,
  ID_PASSING,
  ID_JOKERS,
  ID_ADD_PLAYER,
  ID_SPIN,
  ID_SLIDER,
  ID_LIST,
  ID_STRIP,
  ID_PANES,
  ID_PANE_FRONT,
  ID_PANE_BACK,
  ID_PLAY,
  ID_DEAL,
  ID_DIALOG_OK,
  ID_DIALOG_CANCEL,
};

const char* NameOf(int id) {
  static const char* const names[] = {
      "",           "OK",      "Cancel",     "Rollover",   "Sound effects", "Music",       "Speech",
      "Easy",       "Normal",  "Hard",       "Difficulty", "Name",          "Tabs",        "Game tab",
      "Players tab", "Allow passing", "Jokers wild", "Add player", "Points to win", "Volume", "Game list",
      "Colour strip", "Panes", "Front pane", "Back pane", "Play",       "Deal",          "Dialog OK",
      "Dialog Cancel"};
  return id > 0 && id < static_cast<int>(sizeof names / sizeof names[0]) ? names[id] : "?";
}

const char* const GAMES[] = {"Bridge",     "Canasta", "Crazy Eights", "Cribbage",     "Euchre", "Gin Rummy",
                             "Go Fish",    "Hearts",  "Memory Match", "Old Maid",     "Pinochle", "Pitch",
                             "Poker",      "Rummy",   "Skat",         "Solitaire",    "Spades",  "Spite and Malice",
                             "Crook",      "War"};
constexpr int GAME_COUNT = sizeof GAMES / sizeof GAMES[0];

// The strip's colours, one item each.
constexpr uint32_t SWATCHES[] = {0x3C14DC, 0x1E69D2, 0x20A5DA, 0x32CD9A, 0x228B22, 0x8B8B00,
                                 0xCD5A6A, 0x8B3D48, 0x82004B, 0x9314FF, 0x696969, 0x2A2AA5};
constexpr int SWATCH_COUNT = sizeof SWATCHES / sizeof SWATCHES[0];

kivPlane* MainPlane() { return KIVshell ? KIVshell->pMainPlane : nullptr; }

// A titled frame around one part of the gallery.
kivGroupBox* AddSection(kivPlane* plane, const char* title, int x, int y, int width, int height) {
  return plane->AddGroupBox(nullptr, -1, title, FONT_SECTION, width, height, x, y, 1, 251, 251, 251, 161, 161, 161,
                            true);
}

kivText* AddLine(kivPlane* plane, const char* text, int x, int y, int width, int justification = JUSTIFY_LEFT) {
  return plane->AddText(nullptr, -1, text, FONT_BODY, width, 16, x, y, 5, justification | JUSTIFY_VCENTER, -1);
}

kivButton* AddLabelledButton(kivPlane* plane, kivButton* button, int id, int view, int x, int y,
                             const char* label) {
  return plane->AddButton(button, id, view, x, y, 5, label, FONT_LABEL, FONT_LABEL_PRESSED, FONT_LABEL_DISABLED,
                          -1, 0);
}

// A slider that tells the room its value.
class GallerySlider : public kivSlider {
 public:
  void OnValueChanged() override {
    char text[48];
    std::snprintf(text, sizeof text, "Volume set to %d", GetValue());
    if (auto* room = dynamic_cast<kivGalleryRoom*>(g_poCurRoom)) room->Report(text);
  }
};

// A spin box that tells the room its value.
class GallerySpinBox : public kivSpinBox {
 public:
  void Step(int direction) override {
    kivSpinBox::Step(direction);
    char text[48];
    std::snprintf(text, sizeof text, "Points to win: %d", GetValue());
    if (auto* room = dynamic_cast<kivGalleryRoom*>(g_poCurRoom)) room->Report(text);
  }
};

// A plain scroll box over a strip of colours, four at a time.
class GalleryStrip : public kivScrollBox {
 public:
  static constexpr int VISIBLE = 4;

  ~GalleryStrip() override {
    for (kivRect* swatch : m_apoSwatches) delete swatch;
  }
  int GetNumItems() override { return SWATCH_COUNT; }
  int GetNumVisibleItems() override { return VISIBLE; }
  void DrawItem(int item, int row) override {
    kivRect* swatch = Swatch(row);
    swatch->SetFillColor(SWATCHES[item]);
    swatch->SetShown(IsShown());
  }
  void ClearRow(int row) override { Swatch(row)->Hide(); }
  void Hide() override {
    kivScrollBox::Hide();
    for (kivRect* swatch : m_apoSwatches)
      if (swatch) swatch->Hide();
  }

 private:
  kivRect* Swatch(int row) {
    kivRect*& swatch = m_apoSwatches[row];
    if (!swatch) {
      swatch = MakeWidgetPart(new kivRect);
      swatch->SetPlane(GetPlane());
      swatch->InitRect(34, 96, GetX() + 8 + row * 37, GetY() + 8, GetPriority() + 1, -1);
      swatch->SetFrameColor(INK_R, INK_G, INK_B);
    }
    return swatch;
  }

  kivRect* m_apoSwatches[VISIBLE] = {};
};

// A clock that counts up from 12:34 in a text.
class GalleryClock : public kivTimer {
 public:
  explicit GalleryClock(kivText* text) : m_poText(text) {}
  void ShowTime(int) override {
    char text[16];
    const int seconds = GetSeconds();
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    m_poText->SetText(text);
  }

 private:
  kivText* m_poText;
};

// Moves its actor back and forth between two points for ever.
class ShuttleScript : public kivScript {
 public:
  ShuttleScript(int x1, int x2, int y) : m_nX1(x1), m_nX2(x2), m_nY(y) {}
  void DoState() override {
    auto* actor = dynamic_cast<kivActor*>(GetClient());
    if (!actor) return;
    const int state = GetState();
    SetNextState(1 - state);
    actor->SetMotion(new kivMotionTo(this, state == 0 ? m_nX2 : m_nX1, m_nY, false));
  }

 private:
  int m_nX1, m_nX2, m_nY;
};

// A dialog over the room with two panes; what its controls report goes to
// the room as from any plane.
class GalleryDialog : public kivDialogBox {
 public:
  GalleryDialog() : kivDialogBox(false, nullptr) {}
  void Init() override {
    SetPicture(DIALOG_PANEL, 0);
    SetTitle("A dialog box", FONT_CAPTION, 6, 3);
    AddEtchedHLine(12, 32, 376);
    const char* labels[] = {"Front pane", "Back pane"};
    const char* notes[] = {"The selected pane's page takes input.", "This page stays drawn, frozen."};
    const int ids[] = {ID_PLAY, ID_DEAL};
    const char* buttons[] = {"Play", "Deal"};
    for (int i = 0; i < 2; ++i) {
      const int x = 16 + i * 188;
      kivPaneGroup* group = AddPane(nullptr, nullptr, ID_PANE_FRONT + i, ID_PANES, i == 0 ? TAB_GAME : TAB_PLAYERS,
                                    x, 42, 5, labels[i], FONT_LABEL, -1, -1, -1);
      kivPane* pane = dynamic_cast<kivPane*>(group->FindTab(ID_PANE_FRONT + i));
      CentreLabel(pane);
      kivText* note = AddText(nullptr, -1, notes[i], FONT_BODY, 176, 34, x, 76, 5, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
      pane->AddPageFeature(note);
      pane->AddPageFeature(AddLabelledButton(this, nullptr, ids[i], BUTTON_SMALL, x + 40, 110, buttons[i]));
    }
    GetPaneGroup(ID_PANES)->CheckIndex(0);
    AddEtchedHLine(12, 146, 376);
    AddLabelledButton(this, nullptr, ID_DIALOG_OK, BUTTON_SMALL, 210, 154, "OK");
    AddLabelledButton(this, nullptr, ID_DIALOG_CANCEL, BUTTON_SMALL, 302, 154, "Cancel");
  }

  // Tab labels stand at the tab's left edge, sized to their text: centre
  // them across the tab.
  static void CentreLabel(kivTab* tab) {
    if (!tab || !tab->GetLabel()) return;
    tab->SetLabelOffset((tab->GetWidth() - tab->GetLabel()->GetWidth()) / 2, 0);
    tab->MoveTo(tab->GetX(), tab->GetY());
  }
};

}  // namespace

const std::vector<kivGalleryPicture>& GetGalleryPictures() {
  static const std::vector<kivGalleryPicture> pictures = {
      {BUTTON_LARGE, 104, 30, 4, GALLERY_BUTTON},     {BUTTON_SMALL, 84, 28, 4, GALLERY_BUTTON},
      {BUTTON_WIDE, 140, 28, 4, GALLERY_BUTTON},      {CHECK_BOX, 18, 18, 8, GALLERY_CHECK_BOX},
      {RADIO_BUTTON, 18, 18, 8, GALLERY_RADIO},       {ARROW_UP, 18, 16, 4, GALLERY_ARROW_UP},
      {ARROW_DOWN, 18, 16, 4, GALLERY_ARROW_DOWN},    {ARROW_LEFT, 18, 18, 4, GALLERY_ARROW_LEFT},
      {ARROW_RIGHT, 18, 18, 4, GALLERY_ARROW_RIGHT},  {LIST_THUMB, 18, 20, 1, GALLERY_THUMB},
      {STRIP_THUMB, 30, 18, 1, GALLERY_THUMB},        {LIST_FRAME, 232, 132, 1, GALLERY_FRAME},
      {LIST_SELECTION, 200, 16, 1, GALLERY_SELECTION}, {STRIP_FRAME, 160, 136, 1, GALLERY_FRAME},
      {SLIDER_RULER, 220, 24, 1, GALLERY_RULER},      {SLIDER_THUMB, 14, 24, 1, GALLERY_THUMB},
      {SPIN_FRAME, 64, 40, 1, GALLERY_FRAME},         {TAB_GAME, 120, 28, 2, GALLERY_TAB},
      {TAB_PLAYERS, 120, 28, 2, GALLERY_TAB},         {DIALOG_PANEL, 400, 190, 1, GALLERY_PANEL},
  };
  return pictures;
}

kivGalleryRoom::kivGalleryRoom() = default;
kivGalleryRoom::~kivGalleryRoom() = default;

void kivGalleryRoom::Init() {
  kivRoom::Init();
  kivPlane* main = MainPlane();
  if (!main) return;
  SetBackgroundColor(PAPER_R, PAPER_G, PAPER_B);
  main->AddText(nullptr, -1, "Widget gallery", FONT_CAPTION, 400, 26, 16, 10, 5, JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  m_poStatus =
      main->AddText(nullptr, -1, "", FONT_BODY, 370, 20, 416, 13, 5, JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
  BuildButtons();
  BuildChecks();
  BuildTexts();
  BuildShapes();
  BuildProps();
  BuildTabs();
  BuildSlider();
  BuildList();
  BuildStrip();
  BuildDialog();
  Report("Try the widgets: what they report shows here.");
}

void kivGalleryRoom::Report(const char* text) {
  if (m_poStatus) m_poStatus->SetText(text);
}

void kivGalleryRoom::ButtonClicked(int id) {
  // A check box's click follows its change, which says more.
  kivPlane* main = MainPlane();
  if (main && main->GetCheckBox(id)) return;
  Report((std::string(NameOf(id)) + " clicked").c_str());
}

void kivGalleryRoom::CheckBoxChanged(int id) {
  kivPlane* main = MainPlane();
  kivCheckBox* box = main ? main->GetCheckBox(id) : nullptr;
  if (!box) return;  // radio buttons and tabs report their clicks
  Report((std::string(NameOf(id)) + (box->IsChecked() ? " on" : " off")).c_str());
}

void kivGalleryRoom::ListChanged(int id) {
  kivPlane* main = MainPlane();
  kivListBox* list = main ? main->GetListBox(id) : nullptr;
  if (!list || !list->GetSelectedItem()) return;
  Report((std::string("Chose ") + list->GetSelectedItem()->GetText()).c_str());
}

// ---------------------------------------------------------------------------
void kivGalleryRoom::BuildButtons() {
  kivPlane* main = MainPlane();
  AddSection(main, "Buttons", 16, 50, 246, 104);
  AddLabelledButton(main, nullptr, ID_OK, BUTTON_LARGE, 30, 68, "OK");
  AddLabelledButton(main, nullptr, ID_CANCEL, BUTTON_SMALL, 160, 69, "Cancel")->Disable();
  AddLabelledButton(main, new kivRolloverButton, ID_ROLLOVER, BUTTON_WIDE, 30, 110, "Rollover");
  AddLine(main, "Key: Enter", 178, 116, 80);
  main->GetButton(ID_OK)->SetHotKey('\r');
}

void kivGalleryRoom::BuildChecks() {
  kivPlane* main = MainPlane();
  AddSection(main, "Check boxes and radio buttons", 16, 170, 246, 108);
  const char* checks[] = {"Sound effects", "Music", "Speech"};
  for (int i = 0; i < 3; ++i) {
    kivCheckBox* box = main->AddCheckBox(nullptr, ID_SOUND + i, CHECK_BOX, 28, 188 + i * 28, 5, checks[i], FONT_BODY,
                                         -1, FONT_DISABLED, -1, 24, 0);
    if (i == 0) box->Check();
    if (i == 2) box->Disable();
  }
  const char* radios[] = {"Easy", "Normal", "Hard"};
  for (int i = 0; i < 3; ++i)
    main->AddRadioButton(nullptr, nullptr, ID_EASY + i, ID_DIFFICULTY, RADIO_BUTTON, 160, 188 + i * 28, 5, radios[i],
                         FONT_BODY, -1, FONT_DISABLED, -1, 24, 0);
  main->GetRadioButtonGroup(ID_DIFFICULTY)->CheckId(ID_NORMAL);
}

void kivGalleryRoom::BuildTexts() {
  kivPlane* main = MainPlane();
  AddSection(main, "Text and edit box", 16, 294, 246, 124);
  main->AddText(nullptr, -1,
                "Text wraps within its box, left, centred or right, in the engine's fonts: glyph sheets, "
                "bitmap fonts and TrueType faces.",
                FONT_BODY, 222, 62, 28, 308, 5, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  AddLine(main, "Your name:", 28, 386, 70);
  main->AddEditBox(nullptr, ID_NAME, 0, 104, 386, "Pellor", FONT_BODY, 140, 16, 0, 0, 5, 24,
                   JUSTIFY_LEFT | JUSTIFY_VCENTER)
      ->SetCaretIndex(6);
}

void kivGalleryRoom::BuildShapes() {
  kivPlane* main = MainPlane();
  AddSection(main, "Rectangles and lines", 16, 434, 246, 70);
  main->AddRect(nullptr, -1, 60, 36, 30, 452, 5, INK_R, INK_G, INK_B, 255, 238, 196);
  main->AddRect(nullptr, -1, 60, 36, 100, 452, 5, 160, 40, 40, 0, 0, 0);
  main->AddLine(nullptr, -1, 176, 488, 246, 452, 5, INK_R, INK_G, INK_B, 255, 4);
  main->AddLine(nullptr, -1, 176, 452, 246, 488, 5, 160, 40, 40, 255, 4);
}

void kivGalleryRoom::BuildProps() {
  kivPlane* main = MainPlane();
  AddSection(main, "Views, props, actors and a clock", 16, 520, 246, 66);
  // A view, a prop whose cycler steps through the check box's cels, and an
  // actor shuttling along the section.
  main->AddView(nullptr, -1, RADIO_BUTTON, 30, 544, 5, 4, 255, false);
  auto* cycling = new kivProp;
  main->AddView(cycling, -1, CHECK_BOX, 58, 544, 5, 0, 255, false);
  cycling->SetTicksPerCel(20);
  cycling->SetCycle(new kivCycleForward);
  auto* shuttle = new kivActor;
  main->AddView(shuttle, -1, SLIDER_THUMB, 96, 540, 5, 0, 255, false);
  shuttle->SetStepSize(2);
  shuttle->SetTicksPerStep(1);
  shuttle->SetScript(new ShuttleScript(96, 176, 540));
  kivText* time = AddLine(main, "", 200, 544, 50, JUSTIFY_RIGHT);
  auto* clock = new GalleryClock(time);
  main->AddView(clock, -1, 0, 200, 544, 5, 0, 255, false);
  clock->InitTimer(false);
  clock->CountUpFrom(12 * 60 + 34);
}

void kivGalleryRoom::BuildTabs() {
  kivPlane* main = MainPlane();
  main->AddRect(nullptr, -1, 246, 156, 278, 77, 1, INK_R, INK_G, INK_B, 236, 230, 210);
  const int views[] = {TAB_GAME, TAB_PLAYERS};
  const char* labels[] = {"Game", "Players"};
  kivTab* tabs[2] = {};
  for (int i = 0; i < 2; ++i) {
    kivTabGroup* group = main->AddTab(nullptr, nullptr, ID_TAB_GAME + i, ID_TABS, views[i], 280 + i * 122, 50, 5,
                                      labels[i], FONT_LABEL, -1, -1, -1);
    tabs[i] = group->FindTab(ID_TAB_GAME + i);
    GalleryDialog::CentreLabel(tabs[i]);
  }
  // The game page: check boxes and a spin box.
  tabs[0]->AddPageFeature(main->AddCheckBox(nullptr, ID_PASSING, CHECK_BOX, 292, 92, 5, "Allow passing", FONT_BODY,
                                            -1, FONT_DISABLED, -1, 24, 0));
  tabs[0]->AddPageFeature(main->AddCheckBox(nullptr, ID_JOKERS, CHECK_BOX, 292, 120, 5, "Jokers wild", FONT_BODY, -1,
                                            FONT_DISABLED, -1, 24, 0));
  tabs[0]->AddPageFeature(AddLine(main, "Points to win:", 292, 170, 110));
  auto* spin = new GallerySpinBox;
  main->AddSpinBox(spin, ID_SPIN, SPIN_FRAME, 410, 158, 5, ARROW_DOWN, 44, 20, ARROW_UP, 44, 4, "", FONT_BODY,
                   FONT_DISABLED, 33, 16, 7, 12, 100, 2000, 50, JUSTIFY_CENTER | JUSTIFY_VCENTER);
  spin->SetValue(500);
  tabs[0]->AddPageFeature(spin);
  tabs[0]->AddPageFeature(AddLine(main, "Selected tab: cel 0, the others cel 1.", 292, 206, 222));
  // The players page.
  tabs[1]->AddPageFeature(AddLine(main, "Seats at the table:", 292, 96, 200));
  tabs[1]->AddPageFeature(AddLabelledButton(main, nullptr, ID_ADD_PLAYER, BUTTON_WIDE, 292, 122, "Add player"));
  main->GetTabGroup(ID_TABS)->CheckIndex(0);
}

void kivGalleryRoom::BuildSlider() {
  kivPlane* main = MainPlane();
  AddSection(main, "Slider", 278, 250, 246, 80);
  auto* slider = new GallerySlider;
  main->AddSlider(slider, ID_SLIDER, SLIDER_RULER, 291, 270, 5, SLIDER_THUMB, 0, -2, 198, 1, 0, 10);
  slider->SetValue(7, true);
  AddLine(main, "Low", 296, 300, 60);
  AddLine(main, "High", 446, 300, 60, JUSTIFY_RIGHT);
}

void kivGalleryRoom::BuildList() {
  kivPlane* main = MainPlane();
  AddSection(main, "List box", 540, 50, 246, 156);
  kivListBox* list = main->AddListBox(nullptr, ID_LIST, LIST_FRAME, 547, 66, 5, 0, ARROW_DOWN, 211, 108, ARROW_UP,
                                      211, 22, LIST_THUMB, 211, 38, 88, 211, 38, 18, 70, 7, 24, 200, 16, 6, FONT_BODY,
                                      FONT_MARKED, FONT_DISABLED, 0, 0, 0, LIST_SELECTION);
  list->SetDisabledItemMessage("That game is not in this gallery.", "Widget gallery");
  for (int i = 0; i < GAME_COUNT; ++i) list->AddItem(nullptr, GAMES[i], -1, i);
  list->GetItem(9)->SetEnabled(false);
  list->Select(7, true);
  // The frame's header band.
  main->AddText(nullptr, -1, "Games", FONT_SECTION, 200, 20, 554, 68, 8, JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
}

void kivGalleryRoom::BuildStrip() {
  kivPlane* main = MainPlane();
  AddSection(main, "Scroll box", 540, 222, 246, 166);
  auto* strip = new GalleryStrip;
  main->AddScrollBox(strip, ID_STRIP, STRIP_FRAME, 583, 242, 5, 1, ARROW_RIGHT, 138, 113, ARROW_LEFT, 4, 113,
                     STRIP_THUMB, 113, 22, 108, 22, 113, 116, 18);
  strip->Scroll(false, 3);
}

void kivGalleryRoom::BuildDialog() {
  auto* dialog = new GalleryDialog;
  dialog->Init();
  dialog->MoveTo(386, 398);
  dialog->Show();
}
