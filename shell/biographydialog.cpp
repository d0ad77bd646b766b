/*
 * Shows one computer character with its biography text and lets it speak. Init builds the panel,
 * places the paragraphs either by the product's layout or by measuring their wrapped text, then
 * has the dialog's own Player create the figure on this dialog and greet. Later mouse presses come
 * through HandleEvent, which tests the figure's head and body and calls Speak again. The character
 * number is checked in Init, because it indexes the name table that the text keys are made from.
 */
#include "shell/biographydialog.h"

#include <algorithm>
#include <iterator>

#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/characterpart.h"
#include "shell/dialogparts.h"
#include "shell/settingsdialog.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

using namespace dialogparts;

namespace {

constexpr int DIALOG_VIEW = 3100242;
constexpr int DIALOG_WIDTH = 336;
constexpr int DIALOG_HEIGHT = 262;
constexpr int OK_BUTTON_VIEW = 3300228;
constexpr int FRAME_VIEW = 3300232;
constexpr int FIGURE_X = 13;
constexpr int FIGURE_Y = 55;
constexpr int FIGURE_PRIORITY = 5;
constexpr int SEPARATOR_Y = 218;

// The paragraphs stand right of the figure's frame (12 + 124 wide), each as
// high as its wrapped lines within its bounds, the second under the first.
constexpr int TEXT_X = 140;
constexpr int TEXT_WIDTH = 188;
constexpr int FIRST_TEXT_Y = 43;
// The first paragraph ends between 43 + 85 = 128 and 43 + 150 = 193, and the second starts there.
// The separator at 218 then leaves the second between 90 and 25 pixels.
constexpr int FIRST_MIN_HEIGHT = 85;
constexpr int FIRST_MAX_HEIGHT = 150;
constexpr int SECOND_MIN_HEIGHT = 45;
constexpr int SECOND_MAX_HEIGHT = 90;

// The greeting and the answers to a click.
constexpr int SITUATION_GREETING = 1079;
constexpr int SITUATION_POKED = 1074;

// Indexed by character number, so the order must not change: 0 is BART, 21 JESSICA, 24 MARCUS and
// 28 YVONNE. The names become part of the string keys.
constexpr const char* kNames[AIBiographyDialog::LAST_CHARACTER + 1] = {
    "BART",   "ELAYNE", "GAX",   "HARLEY", "JASPER",  "MAURICE", "ETHEL", "MARVIN", "ROBIN", "ROSWELL",
    "TARDEE", "SCURVY", "RICK",  "CHLOE",  "HEDDA",   "JACK",    "RHETT", "TASHA",  "TONY",  "ANNE",
    "EDDIE",  "JESSICA", "JOE",  "KELLY",  "MARCUS",  "MICHELE", "NIGEL", "TOMMY",  "YVONNE"};
static_assert(std::size(kNames) == AIBiographyDialog::LAST_CHARACTER + 1);

// Jessica and Marcus have one paragraph only.
constexpr int32_t JESSICA = 21;
constexpr int32_t MARCUS = 24;

}  // namespace

std::string AIBiographyDialog::BiographyKey(int32_t character, int paragraph) {
  // The range check guards the table lookup below. As an example, character 0 with paragraph 2
  // gives SID_SHELL_BIO_BART2, while paragraph 3 gives an empty key.
  if (character < 0 || character > LAST_CHARACTER || paragraph < 1 || paragraph > 2) return {};
  if (paragraph == 2 && (character == JESSICA || character == MARCUS)) return {};
  return std::string("SID_SHELL_BIO_") + kNames[character] + std::to_string(paragraph);
}

AIBiographyDialog::AIBiographyDialog(int32_t character) : kivDialogBox(true, nullptr), m_nCharacter(character) {}

AIBiographyDialog::~AIBiographyDialog() = default;

void AIBiographyDialog::Init() {
  SetPanel(this, ProductView(DIALOG_VIEW), DIALOG_WIDTH, DIALOG_HEIGHT);
  AddText(nullptr, -1, GetString("SID_SHELL_BIOGRAPHY"), TITLE_FONT, 322, 25, 3, 3, 1, JUSTIFY_RIGHT | JUSTIFY_VCENTER,
          -1);
  // The carriage return makes the Enter key work as the button's shortcut.
  AddButton(nullptr, 0, ProductView(OK_BUTTON_VIEW), 125, 225, 1, GetString("SID_GENERIC_OK"), BUTTON_FONT,
            BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, '\r');
  AddSeparator(this, 3, SEPARATOR_Y, 329, false);

  // A number outside the table is reported and gets no paragraphs; the panel, button and frame are
  // still built, so the dialog can be closed.
  if (m_nCharacter < 0 || m_nCharacter > LAST_CHARACTER) {
    Assert("character <= 28", __FILE__, __LINE__);
  } else if (BiographyLayout layout; GetShell() && GetShell()->GetBiographyLayout(m_nCharacter, layout)) {
    AddParagraphs(layout);
  } else {
    const std::string first = BiographyKey(m_nCharacter, 1);
    kivText* text = AddText(nullptr, 0, GetString(first.c_str()), BODY_FONT, TEXT_WIDTH, FIRST_MAX_HEIGHT, TEXT_X,
                            FIRST_TEXT_Y, 1, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
    // The text is created at its greatest height, and its wrapped height is then measured and held
    // between 85 and 150. This must be done before the second paragraph is placed, since that one
    // starts at the resulting height.
    text->SetHeight(std::clamp(text->GetWrappedHeight(), FIRST_MIN_HEIGHT, FIRST_MAX_HEIGHT));
    const std::string second = BiographyKey(m_nCharacter, 2);
    // An empty key means the character has one paragraph, and no second text is created.
    if (!second.empty()) {
      const int y = FIRST_TEXT_Y + text->GetHeight();
      kivText* more = AddText(nullptr, 1, GetString(second.c_str()), BODY_FONT, TEXT_WIDTH, SECOND_MAX_HEIGHT,
                              TEXT_X, y, 1, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
      // The room above the separator wins over the minimum height, so min is applied after clamp.
      // If the first paragraph is 150 high, y is 193 and the second gets 218 - 193 = 25, although
      // its minimum is 45.
      more->SetHeight(std::min(std::clamp(more->GetWrappedHeight(), SECOND_MIN_HEIGHT, SECOND_MAX_HEIGHT),
                               SEPARATOR_Y - y));
    }
  }

  m_oPlayer.Init(-1, 0);
  // The frame starts one pixel left of and above the figure, at (12, 54), with priority 1 against
  // the figure's 5.
  AddView(nullptr, -1, ProductView(FRAME_VIEW), FIGURE_X - 1, FIGURE_Y - 1, 1, 0, 255, false);
  // The number is checked again because the first check only skipped the text; no figure may be
  // created for it.
  if (m_nCharacter < 0 || m_nCharacter > LAST_CHARACTER) return;
  // The dialog itself is passed as the plane the figure is drawn on. The figure may still be
  // missing afterwards, so it is tested before use.
  m_oPlayer.CreateCharacter(m_nCharacter, this, false, false, false);
  if (Character* character = m_oPlayer.GetCharacter()) {
    character->Show(false, 0);
    character->MoveTo(FIGURE_X, FIGURE_Y);
    character->SetPriority(FIGURE_PRIORITY);
  }
  Speak(SITUATION_GREETING);
}

// The product's own places: each paragraph exactly where and as large as
// it says; a paragraph of height 0 is left out.
void AIBiographyDialog::AddParagraphs(const BiographyLayout& layout) {
  // The id counts places, not texts shown: it advances even when the first paragraph is left out,
  // so the second keeps text id 1 and the key ending in 2.
  int id = 0;
  for (const BiographyParagraph* place : {&layout.first, &layout.second}) {
    const std::string key = BiographyKey(m_nCharacter, id + 1);
    // The key is also empty for a second paragraph the character does not have, even if the layout
    // reserves a place for it.
    if (place->height > 0 && !key.empty())
      AddText(nullptr, id, GetString(key.c_str()), BODY_FONT, place->width, place->height, place->x, place->y, 1,
              JUSTIFY_LEFT | JUSTIFY_TOP, -1);
    ++id;
  }
}

void AIBiographyDialog::Speak(int situation) {
  Character* character = m_oPlayer.GetCharacter();
  if (!character) return;
  // The shell can silence figures in dialogs; without a shell the line is still tried.
  if (Shell* shell = GetShell(); shell && !shell->CharactersSpeakInDialogs()) return;
  LipSyncRequest request;
  request.seat = -1;
  // The wanted line goes in as the alternative situation with a chance of 1.0, while the main
  // situation and the seat stay at -1: the figure here belongs to no seat at the table.
  request.situation = -1;
  request.alternativeSituation = situation;
  request.alternativeChance = 1.0;
  request.importance = 1.0;
  character->DoLipSyncComplete(request, nullptr, 0, -1, true);
}

void AIBiographyDialog::HandleEvent(kivEvent& event) {
  // The dialog's own controls get the event first; after that only a mouse press concerns the
  // figure.
  kivDialogBox::HandleEvent(event);
  if (event.m_nType != EVT_MOUSE_DOWN) return;
  Character* character = m_oPlayer.GetCharacter();
  if (!character || character->IsHidden()) return;
  // Either part may be absent, so each is tested before it is asked; a hit on one of them is
  // enough.
  const bool onFigure = (character->GetHead() && character->GetHead()->ContainsEvent(event)) ||
                        (character->GetBody() && character->GetBody()->ContainsEvent(event));
  // Only a draw of 0 gives the poked answer; any other draw repeats a greeting line.
  if (onFigure) Speak(RandomNumber(3) != 0 ? SITUATION_GREETING : SITUATION_POKED);
}

void AIBiographyDialog::ButtonClicked(int) {
  // The settings dialog closes this one as its sub-dialog, whatever button id came in. Without a
  // settings dialog the click does nothing here.
  if (g_poSettingsDialog) g_poSettingsDialog->CloseSubDialog();
}
