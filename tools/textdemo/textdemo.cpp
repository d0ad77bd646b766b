// Shows the engine's text: wrapped and justified paragraphs in the default
// font 31, TrueType fonts rendered at start-up, a bitmap font, outlined
// names and an edit box with its caret, drawn headless from the fonts in the
// card games' archive and written to a PNG file.
//
//   pellor-textdemo OUTPUT.png [ARCHIVE_FOLDER]
//
// ARCHIVE_FOLDER holds "Pellor Card Games.pod" (default: the build's bin).
#include <cstdio>
#include <string>

#include "host/host.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kiveditbox.h"
#include "kivlib/kivfont.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/sprite.h"
#include "kivlib/platform/window.h"
#include "tools/common/texbytes.h"
#include "tools/common/demorun.h"

namespace {

// The demo dialog's picture, made in memory: a plain panel in the paper's
// colour (child planes show pictures, not colours).
constexpr int DIALOG_PICTURE = 1;

void AddDialogPicture() {
  std::vector<uint8_t> palette(768, 0);
  palette[0] = 246;
  palette[1] = 240;
  palette[2] = 222;
  std::vector<uint8_t> indices(330 * 36, 0);
  std::vector<uint8_t> bytes = texbytes::Assemble(palette, {{texbytes::EncodeOpaqueCel(indices, 330, 36, DM_BLEND)}});
  ResourceManager* manager = gApp->m_poResourceManager;
  manager->AddResource(new TSprite(RT_TEX, DIALOG_PICTURE, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
}

const char* const PARAGRAPH =
    "Hearts is played by four players with a deck of fifty-two cards. The player who holds the two of clubs "
    "leads it to the first trick; everyone must follow suit when able. Each heart taken counts one point "
    "against you, and the queen of spades thirteen.";

class DemoRoom : public kivRoom {
 public:
  void Init() override {
    kivRoom::Init();
    SetBackgroundColor(38, 92, 70);  // the card table's felt
    kivPlane* main = KIVshell->pMainPlane;

    // A paper panel with a caption.
    main->AddRect(nullptr, -1, 760, 560, 20, 20, 1, 35, 60, 71, 246, 240, 222);
    main->AddText(nullptr, -1, "Text in the engine's fonts", 73, 760, 24, 20, 28, 2, JUSTIFY_CENTER | JUSTIFY_TOP,
                  -1);
    main->AddRect(nullptr, -1, 720, 1, 40, 56, 2, 35, 60, 71, 0, 0, 0);

    // One paragraph, wrapped three ways in font 31.
    const int flags[] = {JUSTIFY_LEFT, JUSTIFY_CENTER, JUSTIFY_RIGHT};
    const char* names[] = {"Left (font 31)", "Centred (font 31)", "Right (font 31)"};
    for (int i = 0; i < 3; ++i) {
      const int x = 40 + i * 244;
      main->AddText(nullptr, -1, names[i], 47, 224, 16, x, 68, 2, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
      kivText* text = main->AddText(nullptr, -1, PARAGRAPH, 31, 224, 116, x, 86, 2, flags[i] | JUSTIFY_TOP, -1);
      text->SetBackgroundColor(255, 238, 196);
      text->SetLeftTopMargin(6, 4);
      text->SetRightBottomMargin(6, 4);
      text->SetFrameColor(35, 60, 71);
    }

    // Vertical placement and line feeds.
    main->AddText(nullptr, -1, "Line feeds,\ncentred both ways\nin a box of 224 by 70", 31, 224, 70, 40, 216, 2,
                  JUSTIFY_CENTER | JUSTIFY_VCENTER, -1)
        ->SetFrameColor(35, 60, 71);
    main->AddText(nullptr, -1, "Windows-1252: Zo\xEB, Se\xF1or, d\xE9j\xE0 vu, \xBD \xA9 \xDF \xC6", 31, 224, 70, 284,
                  216, 2, JUSTIFY_LEFT | JUSTIFY_BOTTOM, -1)
        ->SetFrameColor(35, 60, 71);
    kivText* fit = main->AddText(nullptr, -1, "", 31, 224, 70, 528, 216, 2, JUSTIFY_RIGHT | JUSTIFY_TOP, -1);
    fit->SetFrameColor(35, 60, 71);
    fit->SetTextFit("SetTextFit keeps the end of a right-justified text that is too long");

    // TrueType fonts, rendered into their sheets by FreeType.
    main->AddText(nullptr, -1, "TrueType (fonts 80, 84, 90, 92)", 47, 400, 16, 40, 300, 2, JUSTIFY_LEFT, -1);
    kivText* plain = main->AddText(nullptr, -1, PARAGRAPH, 80, 344, 80, 40, 318, 2, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
    plain->SetFont(80, 13, 0x40281A);  // 13 points, dark brown
    kivText* headline = new kivText;
    main->AddText(headline, -1, "Shoot the Moon!", 84, 344, 28, 40, 404, 3, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
    headline->SetBackgroundColor(32, 0, 64);
    main->AddText(nullptr, -1, "Score 0123456789", 90, 344, 20, 40, 436, 2, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1)
        ->SetBackgroundColor(20, 30, 40);
    main->AddText(nullptr, -1, "A note in small serif, font 92, ten points.", 92, 344, 16, 40, 460, 2,
                  JUSTIFY_LEFT | JUSTIFY_TOP, -1);

    // Other kinds: a bitmap font and outlined names.
    main->AddText(nullptr, -1, "Bitmap font 4 in a balloon: notes, totals and tags.", 4, 330, 34, 410, 318, 2,
                  JUSTIFY_CENTER | JUSTIFY_VCENTER, -1)
        ->SetBackgroundColor(255, 238, 196);
    main->AddRect(nullptr, -1, 330, 40, 410, 360, 2, 0, 0, 0, 60, 70, 90);
    main->AddText(nullptr, -1, "Outlined names: Ariadne  Bart", 70, 330, 40, 410, 360, 3,
                  JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);

    // An edit box on a small dialog (which gives it the focus), its caret
    // after the typed name.
    auto* dialog = new kivDialogBox(false, nullptr);
    dialog->SetPicture(DIALOG_PICTURE, 0);
    dialog->MoveTo(410, 412);
    dialog->AddText(nullptr, -1, "Your name:", 31, 90, 20, 0, 8, 2, JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
    kivEditBox* box = dialog->AddEditBox(nullptr, 7, 0, 90, 8, "Pellor", 31, 200, 20, 0, 0, 2, 20,
                                         JUSTIFY_LEFT | JUSTIFY_VCENTER);
    box->SetCaretIndex(6);
    dialog->Show();

    // Buttons' label fonts side by side.
    const int buttonFonts[] = {72, 75, 74};
    const char* buttonNames[] = {"OK", "Pressed", "Disabled"};
    for (int i = 0; i < 3; ++i) {
      kivText* label = main->AddText(nullptr, -1, buttonNames[i], buttonFonts[i], 100, 26, 410 + i * 115, 470, 3,
                                     JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
      label->SetBackgroundColor(214, 222, 230);
      label->SetFrameColor(35, 60, 71);
    }
    main->AddText(nullptr, -1, "Rewards book, fonts 166 and 163: Crazy Eights", 166, 720, 30, 40, 510, 2,
                  JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
    main->AddText(nullptr, -1, "Win three games in a row without drawing a card.", 163, 720, 20, 40, 540, 2,
                  JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Long enough for the caret to blink on.
  return RunArchiveDemo(argc, argv, PELLOR_BIN_DIR, AddDialogPicture, [] { return new DemoRoom; }, 10);
}
