/*
 * Lays the plaques out in two passes: Init builds the frames, empty texts and holders' figures
 * from validated records, then Show has UpdateRecords fill in the contents just before the dialog
 * appears. Init has to come first, as UpdateRecords only fills parts that already exist. The hall
 * is held by a plain pointer that Detach may clear, so the methods that use it check it first.
 * Escape or a click sets the done flag, after which HandleEvent deletes the computer figures and
 * asks the hall to close the dialog.
 */
#include "casino/halloffamedialog.h"

#include <cstdio>

#include "kivlib/kivevent.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/money.h"
#include "shell/character.h"
#include "shell/facecreator.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/shell.h"

namespace {

// The lines centred in the frame, short of the close button's corner.
constexpr int kTextWidth = 170;
constexpr int kTextInset = 5;
constexpr int kTextHeight = 15;
constexpr int kCentred = JUSTIFY_CENTER | JUSTIFY_VCENTER;

}  // namespace

CasinoHallOfFameDialog::CasinoHallOfFameDialog(HallOfFame& hallOfFame)
    : kivDialogBox(true, nullptr), m_poHall(&hallOfFame) {}

CasinoHallOfFameDialog::~CasinoHallOfFameDialog() {
  DeleteFigures();
  for (FaceCreatorFace*& face : m_apFaces) {
    delete face;
    face = nullptr;
  }
  // Deleted without being closed (with its plane): the hall forgets it.
  if (m_poHall) m_poHall->ForgetDialog(this);
}

// Each character goes before the player that holds it, and the slot is cleared, so the
// destructor's call after HandleEvent's finds nothing left to delete.
void CasinoHallOfFameDialog::DeleteFigures() {
  for (Player*& holder : m_apHolders) {
    if (!holder) continue;
    holder->DeleteCharacter();
    delete holder;
    holder = nullptr;
  }
}

void CasinoHallOfFameDialog::Init() {
  if (!m_poHall) return;
  // Validation comes before any record is read, because DrawRecord uses the picture and character
  // numbers as they stand.
  m_poHall->Validate();
  SetPicture(DIALOG_VIEW, 0);
  if (!m_poBackground || m_poBackground->GetWidth() <= 0) {
    SetSize(640, 480);
    SetBackgroundColor(40, 24, 16);
  }
  AddView(nullptr, 1, OVERLAY_BACK_VIEW, 0, 0, 1, 0, 255, false);
  AddView(nullptr, 2, OVERLAY_FRONT_VIEW, 0, 0, 200, 0, 255, false);
  for (int rec = 0; rec < HOF_NUM_RECORDS; ++rec) DrawRecord(rec);
  AddButton(nullptr, CLOSE_BUTTON, CLOSE_VIEW, CLOSE_X, CLOSE_Y, CLOSE_PRIORITY, "", TEXT_FONT, -1, -1, -1, 27);
}

// Record 3 is the second row of the right column: x 435, y 19 + 94 = 113, so its frame goes to
// 416, 97 and its value text gets id 132.
void CasinoHallOfFameDialog::DrawRecord(int rec) {
  if (!m_poHall) return;
  const HallOfFameRecord& r = m_poHall->GetRecord(rec);
  const int x = RecordX(rec);
  const int y = RecordY(rec);
  AddView(nullptr, FRAME_ID + rec, FRAME_VIEW, x - 19, y - 16, 1, 0, 255, false);
  const bool game = r.showsGame != 0;
  auto text = [&](RecordText which, int font, int dy) {
    AddText(nullptr, TextId(rec, which), "", font, kTextWidth, kTextHeight, x + kTextInset, y + dy, 2, kCentred, -1);
  };
  text(TITLE, TEXT_FONT, 5);
  text(HOLDER, TEXT_FONT, game ? 21 : 27);
  text(VALUE, TEXT_FONT, game ? 35 : 41);
  // The frames touch: the game line and the date sit a few pixels higher
  // than the plaque's picture alone would put them, so the next frame's edge
  // does not run through the date.
  if (game) text(GAME, GAME_FONT, 48);
  text(DATE, DATE_FONT, 61);

  const int px = PictureX(rec);
  const int py = PictureY(rec);
  // A record gets one kind of figure. A person without a portrait picture gets a made face, a
  // person with one gets that picture twice, at priorities 20 and 40, and a computer holder gets a
  // player created just to carry its character. UpdateRecords later goes by which of these slots
  // is filled.
  if (r.human && r.picture == -1) {
    if (!m_apFaces[rec]) {
      m_apFaces[rec] = new FaceCreatorFace;
      m_apFaces[rec]->CreateFeatures(this, nullptr);
      m_apFaces[rec]->SetPriority(20);
    }
    m_apFaces[rec]->MoveTo(px, py);
  } else if (r.human) {
    m_apPortraitBack[rec] = AddView(nullptr, -1, r.picture, px, py, 20, 0, 255, false);
    m_apPortraitFront[rec] = AddView(nullptr, -1, r.picture, px, py, 40, 0, 255, false);
  } else if (Shell* shell = GetShell()) {
    Player* holder = shell->CreatePlayer();
    m_apHolders[rec] = holder;
    holder->Init(-1, PLAYER_COMPUTER);
    holder->SetProfilePath("");
    holder->CreateCharacter(r.character, this, false, false, false);
    if (Character* figure = holder->GetCharacter()) {
      figure->SetPriority(5);
      figure->MoveTo(px, py);
    }
  }
}

void CasinoHallOfFameDialog::UpdateRecords() {
  if (!m_poHall) return;
  char value[48];
  for (int rec = 0; rec < HOF_NUM_RECORDS; ++rec) {
    const HallOfFameRecord& r = m_poHall->GetRecord(rec);
    // A plaque without a game line has no GAME text, so a part that is not there is passed over.
    auto set = [&](RecordText which, const char* text) {
      if (kivText* part = GetText(TextId(rec, which))) part->SetText(text);
    };
    set(TITLE, HallOfFame::GetTitle(rec));
    set(HOLDER, r.name);
    if (HallOfFame::IsCountRecord(rec))
      std::snprintf(value, sizeof value, "%d", r.count);
    else
      FormatMoney(r.dollars, r.cents, value, true, true, true);
    set(VALUE, value);
    set(GAME, m_poHall->FormatGame(rec).c_str());
    set(DATE, r.date);
    if (FaceCreatorFace* face = m_apFaces[rec]) {
      face->SetRecord(r.face);
      face->Show();
    }
    if (m_apPortraitBack[rec]) {
      m_apPortraitBack[rec]->SetCel(3);
      m_apPortraitBack[rec]->Show();
    }
    if (m_apPortraitFront[rec]) {
      m_apPortraitFront[rec]->SetCel(0);
      m_apPortraitFront[rec]->Show();
    }
    if (Player* holder = m_apHolders[rec])
      if (Character* figure = holder->GetCharacter()) figure->Show(true, -1);
  }
}

void CasinoHallOfFameDialog::Show() {
  UpdateRecords();
  kivDialogBox::Show();
}

void CasinoHallOfFameDialog::HandleEvent(kivEvent& event) {
  if (event.m_bClaimed || IsHidden()) return;
  if ((event.m_nType == EVT_KEY_PRESS && event.m_cKey == 27) || event.m_nType == EVT_MOUSE_DOWN) {
    event.m_bClaimed = true;
    m_bDone = true;
  }
  if (!m_bDone) return;
  DeleteFigures();
  // Closing through the hall is the last step, and no member is touched after it.
  if (m_poHall) m_poHall->CloseDialog();
}
