/*
 * Runs the dialog in which a player builds a face from catalogue pieces, shifts them, picks a skin
 * and a voice, and loads or saves the result. Clicks reach ButtonClicked, CheckBoxChanged or
 * ChoosePiece, which change the record of the face worn by the dialog's own player; ShowPiecePage
 * draws the grid, its marks and the page numbers from that record. m_nCurrentKind and m_nPage say
 * what the grid shows, and m_bBusy keeps CheckBoxChanged quiet while code checks buttons itself.
 * AskToSave compares the current record with the saved and the random one to learn whether work
 * would be lost. Init has to run first, since it makes the player and the controls the other
 * methods use.
 */
#include "shell/facecreatordialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivdroplist.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/facecatalogue.h"
#include "shell/facechoice.h"
#include "shell/facecreator.h"
#include "shell/facedialogs.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/roommenus.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

namespace {

constexpr int BACKGROUND = 2000017;
constexpr int WIDTH = 800;
constexpr int HEIGHT = 540;

// The commands' pictures carry their names.
struct CommandButton {
  int id;
  int view;
  int x;
  int y;
};
// The commands 1000 to 1009 in id order, and the moves up, down, left and
// right; the layout places them.
constexpr int32_t COMMAND_VIEWS[] = {2000035, 2000036, 2000021, 2000010, 2000059,
                                     2000016, 2000013, 2000005, 2000042, 2000043};
// Views, keys, directions and the layout's moves share one order, up, down, left, right, and the
// ids from ID_UP follow it too. Init indexes them with one counter and ButtonClicked looks up the
// direction by id - ID_UP, so a change of order must be made in all of them.
constexpr int32_t MOVE_VIEWS[] = {2000090, 2000091, 2000092, 2000093};
constexpr char MOVE_KEYS[] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT};
constexpr int MOVE_DIRECTIONS[] = {FaceCreatorDialog::UP, FaceCreatorDialog::DOWN, FaceCreatorDialog::LEFT,
                                   FaceCreatorDialog::RIGHT};
constexpr int REPEAT_TICKS = 10;
// The skin number is added to this, so skins 0 to 3 use pictures 2000025 to 2000028.
constexpr int FIRST_SKIN_VIEW = 2000025;

constexpr int TITLE_VIEW = 2000094;
// The title's cel of each kind.
constexpr int TITLE_CELS[FACE_FEATURE_KINDS] = {1, 7, 0, 2, 2, 6, 4, 5, 3, 3, 9, 8};

constexpr int PAGE_VIEW = 2000077;
constexpr int PAGE_STEP = 28;
// Up to this many pages the numbering always starts at 1; with more, RenumberPageButtons shifts
// the numbers to follow the current page.
constexpr int MAX_NUMBERED_PAGES = 21;

constexpr int PAIR_VIEW = 2000095;
// The side's place is added, so the three choices take pictures 2000096 to 2000098, SIDE_STEP
// pixels apart, with ids counted up from ID_SIDE_LEFT in the same order.
constexpr int FIRST_SIDE_VIEW = 2000096;
constexpr int SIDE_STEP = 60;

constexpr int VOICE_BUTTON_VIEW = 2300640;
constexpr int VOICE_LIST_VIEW = 2300641;
constexpr int VOICE_MENU = 5008;

// The grid of thumbnails and their frames.
constexpr int PIECE_VIEW = 2000037;
constexpr int LOCKED_PIECE_VIEW = 2600271;
constexpr int FRAME_VIEW = 2000080;
constexpr int OVERLAY_VIEW = 2000076;
constexpr int GRID_STEP_X = 103;
constexpr int PIECE_PRIORITY = 2;
// A higher priority lies in front. The thumbnail's piece views stand 3 to 5 above the button's own
// 2, at 5 to 7, so an ordinary frame at 3 stays behind them.
constexpr int FRAME_PRIORITY = 3;
// On the hair page the frame rises to 6, which puts it behind the first piece view at 7 but in
// front of the third at 5.
constexpr int HAIR_FRAME_PRIORITY = 6;
constexpr int LIT_CEL = 3;

constexpr int TEXT_FONT = 31;
constexpr int BUTTON_FONT = 72;
constexpr int BUTTON_PRESSED_FONT = 75;
constexpr int BUTTON_DISABLED_FONT = 74;

// The back and front cels of the torso and head, and the hair's back cel.
constexpr int BACK_CEL = 4;
// The message box with Yes, No and Cancel.
constexpr unsigned YES_NO_CANCEL_BOX = 8;
constexpr int HAIR_BACK_CEL = 1;

// Guards the lookups in TITLE_CELS, which has one entry for each kind and none for a negative
// number.
bool IsKind(int kind) { return kind >= 0 && kind < FACE_FEATURE_KINDS; }

// The tab list has no torso, right eye or right brow. The right ones are reached through the left
// tab and the side choice, and the torso comes with the clothing in a catalogue without clothing
// per torso. The -1 must close the list: entries left out after it are zero, and zero is a valid
// kind, so Init would go on making tabs.
constexpr FaceCreatorLayout CARD_GAMES_LAYOUT = {
    800,
    540,
    {{560, 290}, {20, 454}, {20, 420}, {672, 290}, {560, 490}, {560, 326}, {672, 326}, {672, 490}, {78, 216},
     {698, 216}},
    {{68, 316}, {68, 380}, {32, 348}, {104, 348}},
    {236, 316},
    {0, 36},
    {CLOTHING, HEAD, LEYE, HAIR, NOSE, MOUTH, LBROW, FACIALHAIR, GLASSES, -1},
    2000301,
    {4, 29},
    {0, 22},
    FACE_FEATURE_KINDS,
    {280, 3},
    {106, 218},
    {351, 241},
    {20, 262},
    {20, 282},
    {390, 500},
    {352, 500},
    {350, 368},
    92,
    29,
    116,
    100035,
    "SID_SHELL_FACECREAT",
    CLOTHING,
};

}  // namespace

// The layout is a constant that lives as long as the program, so a dialog may keep a pointer to
// it.
const FaceCreatorLayout& FaceCreatorLayout::CardGames() { return CARD_GAMES_LAYOUT; }

// ---------------------------------------------------------------------------
int PieceSelectButton::GridX(int place) const {
  // Places run left to right, six to a row. Place 8, for example, is column 2 of the bottom row,
  // 206 pixels right of gridX.
  return (place % 6) * GRID_STEP_X + m_poDialog->GetLayout().gridX;
}
int PieceSelectButton::GridY(int place) const {
  return place < 6 ? m_poDialog->GetLayout().gridTop : m_poDialog->GetLayout().gridBottom;
}

PieceSelectButton::PieceSelectButton(FaceCreatorDialog* dialog) : m_poDialog(dialog) {}

// The button owns its views, so they are deleted here and not left to the plane they are drawn on.
PieceSelectButton::~PieceSelectButton() {
  for (kivView*& view : m_apoViews) {
    delete view;
    view = nullptr;
  }
}

// Needs the button to have its plane, position and priority already, because the views copy them;
// ShowPiecePage therefore calls it after AddRadioButton. Views that exist are kept, so a second
// call makes nothing twice.
void PieceSelectButton::CreateViews() {
  for (int i = 0; i < VIEW_COUNT; ++i) {
    if (m_apoViews[i]) continue;
    auto* view = new kivView;
    view->SetPlane(GetPlane());
    view->Init();
    view->SetCel(0);
    view->MoveTo(GetX() + 1, GetY() + 1);
    // The piece's own views and the paired piece's stack alike: the first
    // view in front.
    if (i < 6) view->SetPriority(GetPriority() + 5 - i % 3);
    // Hidden until SetPiece gives the view a picture. Views 6 to 8 also get their priority there,
    // since it depends on what they show.
    view->Hide();
    m_apoViews[i] = view;
  }
}

// Fills the thumbnail for one catalogue entry. Views 0 to 2 show the piece, 3 to 5 its right-hand
// partner for eyes and brows, and 6 to 8 the rim, the shade and a sample of clothing. The index
// counts through the whole kind; its remainder by PIECES_PER_PAGE gives the place in the grid.
void PieceSelectButton::SetPiece(int kind, int index) {
  m_nKind = kind;
  m_nIndex = index;
  const int place = index % FaceCreatorDialog::PIECES_PER_PAGE;
  FMResourceManager* catalogue = m_poDialog->GetCatalogue();
  // The torso matters because the catalogue's list for a kind can depend on the torso worn;
  // without a face, 0 is passed.
  const int32_t torso = m_poDialog->GetFace() ? m_poDialog->GetFace()->GetPiece(TORSO) : 0;
  const bool available =
      catalogue && catalogue->IsPieceAvailable(kind, index, nullptr, catalogue->GetPiece(kind, index, torso));
  // A locked entry has another picture and sits one pixel further right and down. The piece views
  // below are placed from the grid and not from the button, so they do not shift with it.
  const int x = GridX(place) + (available ? 0 : 1);
  const int y = GridY(place) + (available ? 0 : 1);
  SetView(available ? PIECE_VIEW : LOCKED_PIECE_VIEW);
  MoveTo(x, y);
  const int32_t piece = catalogue ? catalogue->GetPiece(kind, index, torso) : -1;
  const int count = FaceCreatorFace::ViewCountOf(kind);
  const int skin = m_poDialog->GetFace() ? m_poDialog->GetFace()->GetSkin() : 0;
  // A priority of 0 means leave it as it is, which keeps the stacking CreateViews set up. Views 6
  // to 8 pass a real priority each time.
  auto show = [&](kivView* view, int number, int cel, int priority) {
    if (!view) return;
    view->SetView(number);
    view->SetCel(cel);
    view->MoveTo(GridX(place) + 1, GridY(place) + 1);
    if (priority) view->SetPriority(priority);
    view->Show();
  };
  for (int i = 0; i < 3; ++i) {
    kivView* view = m_apoViews[i];
    if (!view) continue;
    // Views beyond the kind's count are hidden, and so are the rest when the catalogue has no
    // piece here. Otherwise pictures from the page shown before would remain. ApplyPiece relies on
    // this: a hidden first view means there is nothing to choose.
    if (i >= count || piece <= 0) {
      view->Hide();
      continue;
    }
    // The back of a torso or head is another cel of the same picture, so the piece number is not
    // raised by one here.
    if (i == 1 && (kind == TORSO || kind == HEAD)) {
      show(view, piece, BACK_CEL, 0);
    } else if (kind == HAIR && i == 1) {
      // The hair's back picture stands behind the head: the third view.
      view->Hide();
      show(m_apoViews[2], piece, HAIR_BACK_CEL, 0);
    } else {
      // Torso and head pictures have a cel for each skin; other kinds use cel 0. SetSkinButtons
      // later changes just the first view's cel, without a new SetPiece.
      show(view, piece + i, kind == TORSO || kind == HEAD ? skin : 0, 0);
    }
  }
  // The eyes and brows show their pair.
  const int32_t right = !catalogue                ? -1
                        : kind == LEYE || kind == LBROW ? catalogue->GetPiece(kind == LEYE ? REYE : RBROW, index)
                                                        : -1;
  for (int i = 0; i < 3; ++i) {
    kivView* view = m_apoViews[i + 3];
    if (!view) continue;
    // The partner is looked up under the same index as the left piece, so entry 5 of the left eyes
    // is shown with entry 5 of the right eyes.
    if (right > 0 && i < count)
      show(view, right + i, 0, 0);
    else
      view->Hide();
  }
  // On the body and clothing pages a rim and a shade over the thumbnail, and
  // the body shows the first clothing.
  const int base = GetPriority();
  // The rim goes 10 above the button and the shade 4 above it. The piece's first view at 5 and the
  // sample clothing at 9 therefore lie between the two.
  if (kind == TORSO || kind == CLOTHING) {
    show(m_apoViews[6], OVERLAY_VIEW, 0, base + 10);
    show(m_apoViews[7], OVERLAY_VIEW, 1, base + 4);
    // A torso shows the first clothing it is offered with.
    const int32_t clothing =
        catalogue ? catalogue->GetPiece(CLOTHING, 0, kind == TORSO ? piece : torso) : -1;
    if (kind == TORSO && clothing > 0)
      show(m_apoViews[8], clothing, 0, base + 9);
    else if (m_apoViews[8])
      m_apoViews[8]->Hide();
  } else {
    // Clears what a torso or clothing page may have left behind, because the same buttons are used
    // again for each kind.
    for (int i = 6; i < VIEW_COUNT; ++i)
      if (m_apoViews[i]) m_apoViews[i]->Hide();
  }
}

// Passes the place on the page, not the index, because ChoosePiece finds its button by place.
// False says that the click was on the thumbnail and not on its frame.
void PieceSelectButton::Click() { m_poDialog->ChoosePiece(m_nIndex % FaceCreatorDialog::PIECES_PER_PAGE, false); }

// The views are separate objects on the plane, so hiding the button has to hide them too. Showing
// it again does not bring them back; SetPiece does that.
void PieceSelectButton::Hide() {
  kivRadioButton::Hide();
  for (kivView* view : m_apoViews)
    if (view) view->Hide();
}

// ---------------------------------------------------------------------------
void FaceCreatorDialogPageRadioButton::LayoutLabel() {
  // The label has a fixed 21 by 13 box placed from the button's corner, so this must run again
  // after the button moves or its number changes.
  if (!m_poLabel) return;
  m_poLabel->SetWidth(21);
  m_poLabel->SetHeight(13);
  m_poLabel->MoveTo(GetX() + 3, GetY() + 2);
}

// ---------------------------------------------------------------------------
FaceCreatorDialog::FaceCreatorDialog(FMResourceManager* catalogue, const char* faceFile)
    : FaceCreatorDialog(catalogue, faceFile, FaceCreatorLayout::CardGames()) {}

FaceCreatorDialog::FaceCreatorDialog(FMResourceManager* catalogue, const char* faceFile,
                                     const FaceCreatorLayout& layout)
    : kivDialogBox(true, nullptr), m_poCatalogue(catalogue), m_poLayout(&layout) {
  // When the background has no usable picture, the dialog takes its size from the layout and a
  // plain colour. The layout is kept by address and must outlive the dialog.
  SetPicture(BACKGROUND, 0);
  if (!m_poBackground || m_poBackground->GetWidth() <= 0) {
    SetSize(layout.width, layout.height);
    SetBackgroundColor(246, 240, 222);
  }
  // A name that does not fit is no face file of ours: the creator starts a
  // new face instead.
  if (faceFile && std::strlen(faceFile) < sizeof m_szFaceName)
    std::snprintf(m_szFaceName, sizeof m_szFaceName, "%s", faceFile);
}

// The player is made by Init and owned here. The face belongs to the player's figure, so m_poFace
// is not deleted on its own.
FaceCreatorDialog::~FaceCreatorDialog() { delete m_poPlayer; }

kivRadioButton* FaceCreatorDialog::MakePageButton() { return new FaceCreatorDialogPageRadioButton; }

// Gives 0 when there is no face, the same value as a face without a torso.
int32_t FaceCreatorDialog::CurrentTorso() const { return m_poFace ? m_poFace->GetPiece(TORSO) : 0; }

// Builds the controls first, then the player, then the face. NewFace and LoadFace select a kind
// and draw a page, which needs the tabs, frames and page buttons to be there.
void FaceCreatorDialog::Init() {
  SetDragBarHeight(0);
  Shell* shell = GetShell();
  const FaceCreatorLayout& layout = *m_poLayout;
  for (int i = 0; i < static_cast<int>(std::size(COMMAND_VIEWS)); ++i) {
    // The id is counted up from ID_RANDOM, so the order of COMMAND_VIEWS and of the layout's
    // commands must match the order of the ids.
    const CommandButton command = {ID_RANDOM + i, COMMAND_VIEWS[i], layout.commands[i].x, layout.commands[i].y};
    kivButton* button = AddButton(nullptr, command.id, command.view, command.x, command.y, 2, "", BUTTON_FONT,
                                  BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
    if (command.id == ID_PREV_PAGE) m_poPrevPageButton = button;
    if (command.id == ID_NEXT_PAGE) m_poNextPageButton = button;
    if (command.id == ID_PREV_PAGE || command.id == ID_NEXT_PAGE) button->SetRepeat(REPEAT_TICKS, REPEAT_TICKS);
  }
  for (int i = 0; i < 4; ++i) {
    kivButton* button = AddButton(nullptr, ID_UP + i, MOVE_VIEWS[i], layout.moves[i].x, layout.moves[i].y, 2, "",
                                  BUTTON_FONT, BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, MOVE_KEYS[i]);
    // Off until UpdateMoveButtons finds that the current kind can be moved.
    button->Disable();
    button->SetRepeat(REPEAT_TICKS, REPEAT_TICKS);
    m_apoMoveButtons[i] = button;
  }
  for (int skin = 0; skin < 4; ++skin)
    m_apoSkinButtons[skin] = AddButton(nullptr, ID_FIRST_SKIN + skin, FIRST_SKIN_VIEW + skin,
                                       layout.firstSkin.x + skin * layout.skinStep.x,
                                       layout.firstSkin.y + skin * layout.skinStep.y, 2, "", BUTTON_FONT,
                                       BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
  // Tabs fill a column before the next one starts: with 5 to a column, tab 7 is in column 1, row
  // 2. The id carries the kind and not the tab's place, so CheckBoxChanged gets the kind back
  // whatever the order of the layout.
  for (int tab = 0; tab < FACE_FEATURE_KINDS && layout.tabKinds[tab] >= 0; ++tab) {
    const int column = tab / layout.tabsPerColumn;
    const int row = tab % layout.tabsPerColumn;
    // Each call is given the group so far and returns it with the new button, so the result has to
    // be stored again each time. The other radio groups are built the same way.
    m_poKindTabs = AddRadioButton(nullptr, m_poKindTabs, FIRST_KIND_TAB + layout.tabKinds[tab], KIND_TAB_GROUP,
                                  layout.firstTabView + tab, layout.firstTab.x + column * layout.tabStep.x,
                                  layout.firstTab.y + row * layout.tabStep.y, 2, nullptr, BUTTON_FONT,
                                  BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0, 0);
  }
  m_oTitleView.SetPlane(this);
  m_oTitleView.SetView(TITLE_VIEW);
  m_oTitleView.Init();
  m_oTitleView.MoveTo(layout.title.x, layout.title.y);
  m_oTitleView.SetPriority(2);
  m_oTitleView.SetCel(TITLE_CELS[TORSO]);
  m_oTitleView.Show();
  for (int n = 0; n < PAGE_BUTTONS; ++n) {
    char number[sizeof "-2147483648"];  // room for any int, so no number is cut short
    std::snprintf(number, sizeof number, "%d", n + 1);
    m_poPageNumberButtons =
        AddRadioButton(MakePageButton(), m_poPageNumberButtons, FIRST_PAGE_BUTTON + n, PAGE_GROUP, PAGE_VIEW,
                       layout.firstPageButton.x + PAGE_STEP * n, layout.firstPageButton.y, 2, number, TEXT_FONT,
                       TEXT_FONT, TEXT_FONT, -1, 0, 0);
    // AddRadioButton returns the group, so the button just added is looked up by its id before its
    // label is set.
    if (kivRadioButton* button = m_poPageNumberButtons->FindButton(FIRST_PAGE_BUTTON + n)) {
      button->SetLabelJustification(JUSTIFY_CENTER | JUSTIFY_VCENTER);
      button->LayoutLabel();
    }
  }
  m_poPageLabel = AddText(nullptr, -1, "", TEXT_FONT, 98, 18, layout.pageLabel.x, layout.pageLabel.y, 2,
                          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poPairView = AddView(nullptr, -1, PAIR_VIEW, layout.pair.x, layout.pair.y, 2, 0, 255, false);
  for (int side = 0; side < 3; ++side)
    m_poSideChoice = AddRadioButton(nullptr, m_poSideChoice, ID_SIDE_LEFT + side, SIDE_GROUP, FIRST_SIDE_VIEW + side,
                                    layout.firstSide.x + side * SIDE_STEP, layout.firstSide.y, 2, nullptr, BUTTON_FONT, BUTTON_PRESSED_FONT,
                                    BUTTON_DISABLED_FONT, -1, 0, 0);
  // Checking a side would otherwise reach CheckBoxChanged before there is a face or a page to
  // draw.
  m_bBusy = true;
  m_poSideChoice->CheckId(ID_SIDE_BOTH);
  m_bBusy = false;
  // The voice controls exist just for products with comment buttons. Elsewhere GetDropListButton
  // finds no list, and the voice code tests for that.
  if (shell && shell->ProductHasCommentButtons()) {
    kivDropListButton* voices =
        AddDropListButton(nullptr, ID_VOICE_LIST, VOICE_LIST_VIEW, layout.voiceList.x, layout.voiceList.y, 2,
                          VOICE_MENU, true, "", TEXT_FONT, TEXT_FONT, TEXT_FONT, -1);
    voices->SetLabelMargin(5, 0);
    AddButton(nullptr, ID_VOICE_BUTTON, VOICE_BUTTON_VIEW, layout.voiceButton.x, layout.voiceButton.y, 2, "",
              BUTTON_FONT, BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
  }
  for (int place = 0; place < PIECES_PER_PAGE; ++place) {
    m_poFrames = AddRadioButton(nullptr, m_poFrames, FIRST_FRAME + place, FRAME_GROUP, FRAME_VIEW,
                                (place % 6) * GRID_STEP_X + layout.gridX,
                                place < 6 ? layout.gridTop : layout.gridBottom, FRAME_PRIORITY, nullptr, BUTTON_FONT, BUTTON_PRESSED_FONT,
                                BUTTON_DISABLED_FONT, -1, 0, 0);
    if (kivRadioButton* frame = m_poFrames->FindButton(FIRST_FRAME + place)) frame->SetPixelHitTest(true);
  }

  // Made once, so a second Init would keep the player, though it would still start the face anew.
  if (!m_poPlayer) {
    m_poPlayer = shell ? shell->CreatePlayer() : new Player;
    m_poPlayer->Init(-1, PLAYER_EMPTY);
    m_poPlayer->CreateCharacter(-1, this, false, false, false);
    m_poPlayer->GetSettings().m_nPlayerType = PLAYER_FACE;
    if (Character* figure = m_poPlayer->GetCharacter()) {
      figure->SetPriority(1);
      figure->MoveTo(layout.preview.x, layout.preview.y);
      // m_poFace stays null when the figure has no face. Most methods test for this and do
      // nothing.
      m_poFace = figure->GetFace();
      if (m_poFace) m_poFace->MoveTo(layout.preview.x, layout.preview.y);
    }
  }
  // A new face comes first even when a file is to be loaded, so a file that fails leaves a
  // complete face on the screen.
  NewFace();
  // A face that cannot be read is not edited, so saving never writes over
  // the file it came from.
  if (m_szFaceName[0] && !LoadFace(m_szFaceName)) m_szFaceName[0] = '\0';
  ShowVoice(m_szFaceName[0] ? GetFaceVoice(m_szFaceName) : DEFAULT_FACE_VOICE_ID);
  // Comes last so that the face shown at the start counts as saved, and closing at once asks
  // nothing.
  MarkSaved();
}

// Makes the current record the one to compare with and forgets the last random face, so that
// AskToSave no longer treats it as unsaved work.
void FaceCreatorDialog::MarkSaved() {
  m_oSavedRecord = GetCurrentRecord();
  m_oRandomRecord = FaceRecord{};
}

// Without a face it refers to the empty record, so callers can compare and copy without a test.
const FaceRecord& FaceCreatorDialog::GetCurrentRecord() const { return m_poFace ? m_poFace->GetRecord() : m_oEmpty; }

void FaceCreatorDialog::RefreshFace() {
  kivPlane::Show();
  if (m_poFace) {
    // MoveTo just stores the corner; the views move in the Show that follows, so the order
    // matters.
    m_poFace->MoveTo(m_poLayout->preview.x, m_poLayout->preview.y);
    m_poFace->Show();
  }
}

bool FaceCreatorDialog::IsPairedKind(int kind) const {
  return kind == LEYE || kind == REYE || kind == LBROW || kind == RBROW;
}
// Meant for paired kinds: whatever is not an eye gives the brow. Callers test IsPairedKind first
// or ignore the result for other kinds.
int FaceCreatorDialog::LeftKindOf(int kind) const { return kind == LEYE || kind == REYE ? LEYE : LBROW; }
int FaceCreatorDialog::RightKindOf(int kind) const { return kind == LEYE || kind == REYE ? REYE : RBROW; }

// The catalogue can answer with a negative number for no piece, while a face record uses 0. This
// turns the one into the other.
void FaceCreatorDialog::SetPieceOrNone(int kind, int32_t piece) {
  if (m_poFace) m_poFace->SetPiece(kind, piece > 0 ? piece : 0);
}

// With nothing checked the answer is both sides, so an edit then touches the left and the right.
int FaceCreatorDialog::GetSide() {
  const int id = m_poSideChoice ? m_poSideChoice->GetCheckedId() : -1;
  return id == ID_SIDE_LEFT || id == ID_SIDE_RIGHT ? id : ID_SIDE_BOTH;
}

// List items are numbered from voiceItemBase, so voice 3 is item base + 3. No selection, or an
// item at or below the base, gives the default voice.
int FaceCreatorDialog::GetShownVoice() {
  kivDropListButton* voices = GetDropListButton(ID_VOICE_LIST);
  const int item = voices ? voices->GetSelectedItem() : -1;
  return item > m_poLayout->voiceItemBase ? item - m_poLayout->voiceItemBase : DEFAULT_FACE_VOICE_ID;
}

void FaceCreatorDialog::ShowVoice(int voice) {
  kivDropListButton* voices = GetDropListButton(ID_VOICE_LIST);
  if (!voices) return;
  // The list and the player are set together, so the sample button speaks with the voice that is
  // shown.
  voices->SelectItem(voice + m_poLayout->voiceItemBase, false);
  if (m_poPlayer) m_poPlayer->SetCharacter(voice);
}

// The cast holds because ShowPiecePage puts nothing but PieceSelectButtons in this group. Before
// the first page is drawn there is no group and the result is null.
PieceSelectButton* FaceCreatorDialog::GetPieceButton(int place) const {
  if (!m_poPieceGroup || place < 0 || place >= m_poPieceGroup->Size()) return nullptr;
  return static_cast<PieceSelectButton*>(m_poPieceGroup->GetButton(place));
}

kivRadioButton* FaceCreatorDialog::GetPageButton(int n) const {
  return m_poPageNumberButtons && n >= 0 && n < m_poPageNumberButtons->Size() ? m_poPageNumberButtons->GetButton(n)
                                                                              : nullptr;
}

kivRadioButton* FaceCreatorDialog::GetFrame(int place) {
  return m_poFrames && place >= 0 && place < m_poFrames->Size() ? m_poFrames->GetButton(place) : nullptr;
}

void FaceCreatorDialog::UncheckFrames() {
  if (m_poFrames) m_poFrames->UncheckAll();
}

int FaceCreatorDialog::GetPageCount() const {
  const int count = m_poCatalogue ? m_poCatalogue->GetCount(m_nCurrentKind, CurrentTorso()) : 0;
  // Rounds up, so a part-filled last page counts: if a page held 12, then 25 pieces would give (25
  // + 11) / 12 = 3 pages. No pieces give 0 pages.
  return (count + PIECES_PER_PAGE - 1) / PIECES_PER_PAGE;
}

// ---------------------------------------------------------------------------
void FaceCreatorDialog::NewFace() {
  // Sets up a plain face but leaves the name and the saved record alone. RandomFace and Init build
  // on it, while StartNewFace adds the clean start.
  if (!m_poFace) return;
  m_poFace->Reset();
  // The clothing is the first of the first torso's.
  for (int kind : {TORSO, CLOTHING, HEAD})
    SetPieceOrNone(kind, m_poCatalogue ? m_poCatalogue->GetPiece(kind, 0, CurrentTorso()) : 0);
  if (m_poKindTabs) {
    // The tab is checked quietly because SelectKind is called directly below; otherwise the kind
    // could be selected twice.
    m_bBusy = true;
    m_poKindTabs->CheckId(FIRST_KIND_TAB + m_poLayout->firstKind);
    m_bBusy = false;
  }
  SelectKind(m_poLayout->firstKind);
  SetSkinButtons(1);
}

// The name is cleared so that the next save takes a new file and does not write over the face
// edited before. MarkSaved follows, so the untouched new face raises no question.
void FaceCreatorDialog::StartNewFace() {
  NewFace();
  m_szFaceName[0] = '\0';
  MarkSaved();
}

// Makes a kind current, sets the controls that depend on it and opens the page holding the piece
// the face wears. A right eye or brow passed in changes the title but leaves m_nCurrentKind as it
// was.
void FaceCreatorDialog::SelectKind(int kind) {
  if (!m_poFace) return;
  UncheckFrames();
  if (IsKind(kind)) m_oTitleView.SetCel(TITLE_CELS[kind]);
  if (kind == LEYE || kind == LBROW) {
    const int right = RightKindOf(kind);
    // Takes the left one if the face has it, else the right one if it has that, else the left.
    // With only a right eye on the face, REYE becomes current and the grid opens at that eye's
    // page.
    m_nCurrentKind = m_poFace->GetPiece(kind) ? kind : m_poFace->GetPiece(right) ? right : kind;
  } else if (kind != REYE && kind != RBROW && IsKind(kind)) {
    m_nCurrentKind = kind;
  }
  const bool paired = IsPairedKind(m_nCurrentKind);
  // Frames can be clicked for eyes and brows only; for other kinds they are mere borders.
  if (m_poFrames) {
    if (paired)
      m_poFrames->EnableAll();
    else
      m_poFrames->DisableAll();
  }
  for (kivFeature* pair : {static_cast<kivFeature*>(m_poPairView), static_cast<kivFeature*>(m_poSideChoice)}) {
    if (!pair) continue;
    if (paired)
      pair->Show();
    else
      pair->Hide();
  }
  m_nSelectedIndex =
      m_poCatalogue ? m_poCatalogue->FindIndex(m_nCurrentKind, m_poFace->GetPiece(m_nCurrentKind), CurrentTorso())
                    : -1;
  UpdateMoveButtons();
  for (int id : {ID_NONE, ID_RESET})
    if (kivButton* button = GetButton(id)) button->Enable();
  // A face keeps a torso and a head, so None is off for them. Torso and clothing do not move, so
  // Reset is off for those two. Both buttons are turned on first, because the kind before may have
  // turned one off.
  if (m_nCurrentKind == TORSO || m_nCurrentKind == HEAD)
    if (kivButton* none = GetButton(ID_NONE)) none->Disable();
  if (m_nCurrentKind == TORSO || m_nCurrentKind == CLOTHING)
    if (kivButton* reset = GetButton(ID_RESET)) reset->Disable();
  // Dividing and multiplying by the page size rounds the index down to the first piece of its
  // page. A piece that is not in the list opens the first page.
  ShowPiecePage(m_nSelectedIndex >= 0 ? m_nSelectedIndex / PIECES_PER_PAGE * PIECES_PER_PAGE : 0, false);
}

// Gives the page buttons new numbers and ids together. The id is the page's number from 0 plus
// FIRST_PAGE_BUTTON, which is how ButtonClicked knows the page after a shift.
void FaceCreatorDialog::RenumberPageButtons() {
  const int pages = GetPageCount();
  kivRadioButton* firstButton = GetPageButton(0);
  kivRadioButton* tenthButton = GetPageButton(9);
  if (!firstButton || !tenthButton) return;
  const int current = m_nPage + 1;
  int first = 1;
  // The present range is read back from the buttons' ids. With 30 pages, 1 to 10 in range and page
  // 12 current, last is min(30, 17) = 17 and numbering starts at 8. Going back to page 5 then
  // gives max(1, 1) = 1.
  if (pages > MAX_NUMBERED_PAGES) {
    // The numbers shift so that the current page stays in view.
    first = firstButton->GetID() - (FIRST_PAGE_BUTTON - 1);
    const int lastShown = tenthButton->GetID() - (FIRST_PAGE_BUTTON - 1);
    if (current < first) {
      first = std::max(1, current - 4);
    } else if (current > lastShown) {
      const int last = std::min(pages, current + 5);
      first = last - 9;
    }
  }
  for (int n = 0; n < PAGE_BUTTONS; ++n) {
    kivRadioButton* button = GetPageButton(n);
    char number[8];
    std::snprintf(number, sizeof number, "%d", first + n);
    button->SetID(first + n + FIRST_PAGE_BUTTON - 1);
    button->SetLabelText(number);
    button->LayoutLabel();
  }
}

// Draws the page that starts at index first; a negative value means the page of the piece the face
// wears. With keepPageButtons the numbers and m_nPage stay, so the caller must have set m_nPage
// already, as ButtonClicked does.
void FaceCreatorDialog::ShowPiecePage(int first, bool keepPageButtons) {
  if (!m_poFace) return;
  // The thumbnails are made at the first page and then used again. Their ids are the places from 0
  // up.
  if (!m_poPieceGroup) {
    for (int place = 0; place < PIECES_PER_PAGE; ++place) {
      auto* button = new PieceSelectButton(this);
      m_poPieceGroup = AddRadioButton(button, m_poPieceGroup, place, -1, PIECE_VIEW, button->GridX(place),
                                      button->GridY(place), PIECE_PRIORITY, nullptr, BUTTON_FONT, BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT,
                                      -1, 0, 0);
      button->SetCheckCels(0, 1, 2, 3, 1, 1, 1, 1);
      button->CreateViews();
    }
  }
  UncheckFrames();
  for (int place = 0; place < PIECES_PER_PAGE; ++place)
    if (kivRadioButton* frame = GetFrame(place))
      frame->SetPriority(m_nCurrentKind == HAIR ? HAIR_FRAME_PRIORITY : FRAME_PRIORITY);
  const int currentIndex =
      m_poCatalogue ? m_poCatalogue->FindIndex(m_nCurrentKind, m_poFace->GetPiece(m_nCurrentKind), CurrentTorso())
                    : -1;
  if (first < 0) first = currentIndex >= 0 ? currentIndex / PIECES_PER_PAGE * PIECES_PER_PAGE : 0;
  const int pages = GetPageCount();
  if (!keepPageButtons) {
    if (m_poPageNumberButtons) {
      m_bBusy = true;
      // The old check must go before the renumbering, because the same button may stand for
      // another page afterwards.
      m_poPageNumberButtons->UncheckAll();
      m_nPage = first / PIECES_PER_PAGE;
      RenumberPageButtons();
      if (kivRadioButton* button = m_poPageNumberButtons->FindButton(m_nPage + FIRST_PAGE_BUTTON))
        button->Check();
      m_bBusy = false;
    } else {
      m_nPage = first / PIECES_PER_PAGE;
    }
  }
  for (int n = 0; n < PAGE_BUTTONS; ++n) {
    kivRadioButton* button = GetPageButton(n);
    if (!button) continue;
    // An id past the last page has nothing to show. With 3 pages, the buttons for page numbers 0
    // to 2 stay and the others are hidden.
    if (button->GetID() - FIRST_PAGE_BUTTON < pages)
      button->Show();
    else
      button->Hide();
  }
  if (m_poPrevPageButton) m_poPrevPageButton->SetEnabled(m_nPage > 0);
  if (m_poNextPageButton) m_poNextPageButton->SetEnabled(m_nPage + 1 < pages);

  const bool paired = IsPairedKind(m_nCurrentKind);
  // The grid of a pair is always listed by its left kind, even when the right one is current,
  // because SetPiece adds the right half itself.
  const int kind = paired ? LeftKindOf(m_nCurrentKind) : m_nCurrentKind;
  const int count = m_poCatalogue ? m_poCatalogue->GetCount(kind, CurrentTorso()) : 0;
  const int side = GetSide();
  const int leftIndex = paired && m_poCatalogue ? m_poCatalogue->FindIndex(kind, m_poFace->GetPiece(kind)) : -1;
  // For an unpaired kind this value means nothing, and it is used only when paired is true.
  const int right = RightKindOf(m_nCurrentKind);
  const int rightIndex = paired && m_poCatalogue ? m_poCatalogue->FindIndex(right, m_poFace->GetPiece(right)) : -1;
  m_bBusy = true;
  m_poPieceGroup->UncheckAll();
  for (int place = 0; place < PIECES_PER_PAGE; ++place) {
    PieceSelectButton* button = GetPieceButton(place);
    kivRadioButton* frame = GetFrame(place);
    const int index = first + place;
    // Places past the end of the list are hidden with their frames, so a short last page shows no
    // leftovers from the page before.
    if (index >= count) {
      button->Hide();
      if (frame) frame->Hide();
      continue;
    }
    button->Show();
    button->SetPiece(kind, index);
    // In a pair each side marks its own piece unless the side choice leaves it out. With both
    // sides chosen, left index 2 and right index 5, thumbnails 2 and 5 are both marked.
    const bool checked = paired ? (side != ID_SIDE_RIGHT && leftIndex == index) ||
                                      (side != ID_SIDE_LEFT && rightIndex == index)
                                : index == currentIndex;
    // Both eyes may be marked at once, so the group is passed by.
    if (checked) button->kivCheckBox::Check();
    if (!frame) continue;
    frame->SetView(FRAME_VIEW);
    if (kind == TORSO || kind == HEAD)
      frame->Hide();
    else
      frame->Show();
  }
  m_bBusy = false;
  // The thumbnails and frames now hold other pieces, so the skin is applied again to their cels.
  SetSkinButtons(m_poFace->GetSkin());
  if (m_poPageLabel) {
    char text[64];
    std::snprintf(text, sizeof text, "Page %i of %i", m_nPage + 1, pages);
    m_poPageLabel->SetText(text);
  }
}

// Stores the skin in the face and brings the skin buttons, frames and shown thumbnails into line
// with it. It also serves as a refresh when called with the skin the face already has.
void FaceCreatorDialog::SetSkinButtons(int skin) {
  if (!m_poFace) return;
  m_poFace->SetSkin(skin);
  for (int i = 0; i < 4; ++i) {
    kivButton* button = m_apoSkinButtons[i];
    if (!button) continue;
    // The chosen skin's button uses the second set of four cels, so it stays marked until another
    // skin is chosen.
    if (i == skin)
      button->SetCels(4, 5, 6, 7);
    else
      button->SetCels(0, 1, 2, 3);
    button->ApplyState();
  }
  for (int place = 0; place < PIECES_PER_PAGE; ++place) {
    if (kivRadioButton* frame = GetFrame(place)) {
      // The frame picture has its cels in runs of four skins, so skin 2 uses cels 2, 6 and 10 for
      // the different states.
      frame->SetCheckCels(skin, skin, skin, skin + 8, skin + 4, skin + 4, skin + 4, skin + 4);
      frame->ApplyState();
    }
    PieceSelectButton* button = GetPieceButton(place);
    // Only torso and head thumbnails show skin; on other pages cel 0 must stay.
    if (button && !button->IsHidden() && (m_nCurrentKind == TORSO || m_nCurrentKind == HEAD))
      if (kivView* view = button->GetPieceView(0)) view->SetCel(skin);
  }
}

// Puts the piece at a place on the face, after a click on the thumbnail or on its frame. With
// rewards enabled, a locked piece is refused with a message.
void FaceCreatorDialog::ChoosePiece(int place, bool fromFrame) {
  PieceSelectButton* button = GetPieceButton(place);
  if (!button || !m_poCatalogue) return;
  Shell* shell = GetShell();
  if (shell && shell->AreRewardsEnabled() && !m_poCatalogue->IsPieceAvailable(button->GetKind(), button->GetIndex())) {
    ShowMessageBox(GetString("SID_SHELL_REWARDS_FACECREAT_UNAVAILABLE"), GetString("SID_SHELL_REWARDS_WARNING"),
                   host::MBS_OK);
    // Draws the same page again from the face, so the marks show what it wears and not the refused
    // piece. The first button's index still names the page.
    PieceSelectButton* first = GetPieceButton(0);
    ShowPiecePage(first ? first->GetIndex() : m_nPage * PIECES_PER_PAGE, false);
    return;
  }
  if (fromFrame) {
    m_bBusy = true;
    // A click on a frame does not mark the thumbnail, so it is marked here, past its group and
    // with CheckBoxChanged kept quiet.
    m_poPieceGroup->UncheckAll();
    button->kivCheckBox::Check();
    m_bBusy = false;
    ApplyPiece(button);
  } else {
    ApplyPiece(button);
    UncheckFrames();
  }
}

void FaceCreatorDialog::ApplyPiece(PieceSelectButton* button) {
  if (!button || !m_poFace || !m_poCatalogue) return;
  // A hidden first view means that SetPiece found no piece for this entry, so there is nothing to
  // put on.
  kivView* first = button->GetPieceView(0);
  if (!first || first->IsHidden()) return;
  const int kind = button->GetKind();
  const int index = button->GetIndex();
  if (IsPairedKind(kind)) {
    const int side = GetSide();
    const int left = LeftKindOf(kind);
    const int right = RightKindOf(kind);
    // Left and right take the same index in their own lists. The side choice may leave one of them
    // as it is, which is how a face gets two different eyes.
    if (side != ID_SIDE_RIGHT) SetPieceOrNone(left, m_poCatalogue->GetPiece(left, index));
    if (side != ID_SIDE_LEFT) SetPieceOrNone(right, m_poCatalogue->GetPiece(right, index));
  } else {
    // Looked up before the face changes, while CurrentTorso is still the torso for which the page
    // was drawn.
    const int32_t piece = m_poCatalogue->GetPiece(kind, index, CurrentTorso());
    SetPieceOrNone(kind, piece);
    if (m_poCatalogue->HasClothingPerTorso()) {
      // A new torso brings its own first clothing, even when the old one
      // would fit it too.
      if (kind == TORSO) SetPieceOrNone(CLOTHING, m_poCatalogue->GetPiece(CLOTHING, 0, piece));
    } else if (kind == CLOTHING) {
      SetPieceOrNone(TORSO, m_poCatalogue->GetTorsoForClothing(piece));
    }
  }
  // For a pair this is the left kind, since the grid is listed by it, even if the right one was
  // current before.
  m_nCurrentKind = kind;
  m_nSelectedIndex = index;
  UpdateMoveButtons();
}

// Takes off the current kind, or for a pair the sides chosen. The page is drawn again afterwards,
// so in a pair the side that was kept gets its mark back.
void FaceCreatorDialog::RemovePiece() {
  if (!m_poFace) return;
  const int kind = m_nCurrentKind;
  if (kind == TORSO || kind == CLOTHING || kind == HEAD) {
    // These kinds never go without a piece: the first one comes back.
    SetPieceOrNone(kind, m_poCatalogue ? m_poCatalogue->GetPiece(kind, 0, CurrentTorso()) : 0);
    m_nSelectedIndex = 0;
  } else {
    if (IsPairedKind(kind)) {
      const int side = GetSide();
      if (side != ID_SIDE_RIGHT) SetPieceOrNone(LeftKindOf(kind), 0);
      if (side != ID_SIDE_LEFT) SetPieceOrNone(RightKindOf(kind), 0);
    } else {
      SetPieceOrNone(kind, 0);
    }
    UncheckFrames();
    if (m_poPieceGroup) m_poPieceGroup->UncheckAll();
    m_nSelectedIndex = -1;
  }
  ShowPiecePage(m_nPage * PIECES_PER_PAGE, false);
  UpdateMoveButtons();
}

// Sets the offsets back without touching the pieces; for a pair, just those of the chosen sides.
void FaceCreatorDialog::ResetPosition() {
  if (!m_poFace) return;
  if (!IsPairedKind(m_nCurrentKind)) {
    m_poFace->ResetOffset(m_nCurrentKind);
    return;
  }
  const int side = GetSide();
  if (side != ID_SIDE_LEFT) m_poFace->ResetOffset(RightKindOf(m_nCurrentKind));
  if (side != ID_SIDE_RIGHT) m_poFace->ResetOffset(LeftKindOf(m_nCurrentKind));
}

// Torso and clothing never move. Other single kinds can be moved even with no piece on, while a
// pair needs a piece on the chosen side, or on at least one side when both are chosen.
void FaceCreatorDialog::UpdateMoveButtons() {
  bool canMove = false;
  if (m_poFace && m_nCurrentKind != TORSO && m_nCurrentKind != CLOTHING) {
    if (!IsPairedKind(m_nCurrentKind)) {
      canMove = true;
    } else {
      const bool left = m_poFace->GetPiece(LeftKindOf(m_nCurrentKind)) != 0;
      const bool right = m_poFace->GetPiece(RightKindOf(m_nCurrentKind)) != 0;
      const int side = GetSide();
      canMove = side == ID_SIDE_LEFT ? left : side == ID_SIDE_RIGHT ? right : left || right;
    }
  }
  for (kivButton* button : m_apoMoveButtons)
    if (button) button->SetEnabled(canMove);
}

// Moves the current kind by one pixel if the step stays inside its bounds. For a pair, one side is
// tested on behalf of both.
void FaceCreatorDialog::Nudge(int direction) {
  const int kind = m_nCurrentKind;
  if (!m_poFace || kind == TORSO || kind == CLOTHING) return;
  const bool horizontal = direction == LEFT || direction == RIGHT;
  const int delta = direction == UP || direction == LEFT ? -1 : 1;
  // The kinds to move, with -1 for an unused second place; only a pair with both sides chosen
  // fills it.
  int moved[2] = {kind, -1};
  int tested = kind;
  if (IsPairedKind(kind)) {
    const int left = LeftKindOf(kind);
    const int right = RightKindOf(kind);
    const int side = GetSide();
    moved[0] = side == ID_SIDE_RIGHT ? right : left;
    if (side == ID_SIDE_BOTH) moved[1] = right;
    tested = side == ID_SIDE_RIGHT ? right : left;
    if (side == ID_SIDE_BOTH) {
      // A pair chosen by its frame moves as one: the side nearer the edge
      // it moves to decides whether the step fits.
      bool pieceChecked = m_poPieceGroup && m_poPieceGroup->GetCheckedButton();
      bool frameChecked = false;
      for (int place = 0; place < PIECES_PER_PAGE; ++place) {
        kivRadioButton* frame = GetFrame(place);
        if (frame && frame->IsChecked() && !frame->IsHidden() && frame->IsEnabled()) frameChecked = true;
      }
      if (!pieceChecked && frameChecked) {
        switch (direction) {
          case UP: tested = m_poFace->GetOffsetY(left) <= m_poFace->GetOffsetY(right) ? left : right; break;
          case DOWN: tested = m_poFace->GetOffsetY(left) >= m_poFace->GetOffsetY(right) ? left : right; break;
          case LEFT: tested = m_poFace->GetOffsetX(left) <= m_poFace->GetOffsetX(right) ? left : right; break;
          default: tested = m_poFace->GetOffsetX(left) >= m_poFace->GetOffsetX(right) ? left : right; break;
        }
      }
    }
  }
  // Up and left lower the offset, down and right raise it. At offset 4 with a maximum of 5, a step
  // right gives 5 and fits; the next would give 6 and is dropped.
  const int next = (horizontal ? m_poFace->GetOffsetX(tested) : m_poFace->GetOffsetY(tested)) + delta;
  const bool fits = direction == UP     ? m_poFace->GetMinOffsetY(tested) <= next
                    : direction == DOWN ? next <= m_poFace->GetMaxOffsetY(tested)
                    : direction == LEFT ? m_poFace->GetMinOffsetX(tested) <= next
                                        : next <= m_poFace->GetMaxOffsetX(tested);
  if (!fits) return;
  for (int each : moved)
    if (each >= 0) m_poFace->NudgeFeature(each, horizontal, delta);
}

void FaceCreatorDialog::TurnPage(bool forward) {
  const int pages = GetPageCount();
  // Keeps the page inside the list. On the last of 3 pages, forward gives min(2, 3) = 2, and with
  // no pages at all the outer max turns -1 into 0.
  m_nPage = std::max(0, std::min(pages - 1, m_nPage + (forward ? 1 : -1)));
  ShowPiecePage(m_nPage * PIECES_PER_PAGE, false);
}

// Starts from a new face so that kinds which are skipped or have nothing to offer keep a sound
// default. The loop needs each left kind to be numbered before its right one, because pairSet is
// filled by the left.
void FaceCreatorDialog::RandomFace() {
  if (!m_poFace) return;
  NewFace();
  const int skin = RandomNumber(4);
  bool pairSet[FACE_FEATURE_KINDS] = {};
  // Where each torso has its own clothing the torso is drawn first and the
  // clothing from its list; else the clothing brings its torso.
  const bool perTorso = m_poCatalogue && m_poCatalogue->HasClothingPerTorso();
  for (int kind = perTorso ? TORSO : CLOTHING; kind <= GLASSES; ++kind) {
    // The right one was already matched to the left. If the left found nothing available, pairSet
    // stays false and the right draws a piece of its own.
    if ((kind == REYE && pairSet[LEYE]) || (kind == RBROW && pairSet[LBROW])) continue;
    const int draw = RandomNumber(2);
    // Facial hair and glasses are worn only when the draw is 0; for other kinds the draw has no
    // effect.
    if ((kind == FACIALHAIR || kind == GLASSES) && draw != 0) continue;
    const int index = m_poCatalogue ? m_poCatalogue->GetRandomAvailableIndex(kind, CurrentTorso()) : -1;
    // A kind with nothing the player may use keeps what it has; a torso
    // that offers no clothing wears none of another torso's.
    if (index < 0) {
      if (kind == CLOTHING && perTorso) SetPieceOrNone(CLOTHING, 0);
      continue;
    }
    const int32_t piece = m_poCatalogue->GetPiece(kind, index, CurrentTorso());
    SetPieceOrNone(kind, piece);
    if (kind == CLOTHING && !perTorso) SetPieceOrNone(TORSO, m_poCatalogue->GetTorsoForClothing(piece));
    if (kind == LEYE || kind == LBROW) {
      const int right = RightKindOf(kind);
      SetPieceOrNone(right, m_poCatalogue->GetPiece(right, index));
      pairSet[kind] = true;
    }
  }
  ShowPiecePage(-1, false);
  // NewFace set skin 1, so the drawn skin is applied at the end, when the thumbnails to be
  // coloured are in place.
  SetSkinButtons(skin);
  m_szFaceName[0] = '\0';
  // The face matches both records and has no name. AskToSave reads this as a random face not yet
  // kept: another random draw replaces it without a question, but new, load and close ask first.
  m_oSavedRecord = GetCurrentRecord();
  m_oRandomRecord = m_oSavedRecord;
  if (GetDropListButton(ID_VOICE_LIST)) {
    Shell* shell = GetShell();
    const int32_t* table = shell ? shell->GetFaceCreatorTable() : nullptr;
    // The table of voices ends at a 0 entry. A missing or empty table leads to the default voice.
    int count = 0;
    while (table && table[count] != 0) ++count;
    ShowVoice(count > 0 ? table[RandomNumber(count)] : DEFAULT_FACE_VOICE_ID);
  }
}

// Reads the file into a local record first, so a failed read leaves the face, its name and the
// saved state as they were.
bool FaceCreatorDialog::LoadFace(const char* faceFile) {
  if (!m_poFace || !faceFile || std::strlen(faceFile) >= sizeof m_szFaceName) return false;
  FaceRecord record;
  if (!ReadFaceFile(faceFile, record)) return false;
  m_poFace->SetRecord(record);
  SelectKind(m_nCurrentKind);
  m_poFace->Show();
  SetSkinButtons(m_poFace->GetSkin());
  const std::string name = faceFile;  // the caller's name may live in a dialog that goes
  // Init passes m_szFaceName itself, and snprintf must not read from the buffer it writes to, so
  // the text comes from the copy.
  std::snprintf(m_szFaceName, sizeof m_szFaceName, "%s", name.c_str());
  if (GetDropListButton(ID_VOICE_LIST)) ShowVoice(GetFaceVoice(m_szFaceName));
  MarkSaved();
  return true;
}

// Writes the record, then its voice, and only then takes over the name and the saved state. A
// failed write leaves both as they were, so the face still counts as unsaved. The other dialogs or
// the user's settings are told last.
bool FaceCreatorDialog::WriteFace(const char* faceFile) {
  if (!m_poFace || !faceFile || std::strlen(faceFile) >= sizeof m_szFaceName) return false;
  if (!WriteFaceFile(faceFile, GetCurrentRecord())) return false;
  const std::string name = faceFile;
  if (GetDropListButton(ID_VOICE_LIST)) SetFaceVoice(name.c_str(), GetShownVoice());
  std::snprintf(m_szFaceName, sizeof m_szFaceName, "%s", name.c_str());
  // The random record can stay, because AskToSave considers it only for a face without a name.
  m_oSavedRecord = GetCurrentRecord();
  if (g_poLoginDialog || g_poFaceChoiceDialog) {
    if (g_poLoginDialog) g_poLoginDialog->OnFaceSaved(name.c_str());
    if (g_poFaceChoiceDialog) g_poFaceChoiceDialog->OnFaceSaved(name.c_str());
  } else if (Shell* shell = GetShell(); shell && shell->GetUser()) {
    // Made outside the face dialogs, the face becomes the player's own.
    GameSettings& settings = shell->GetUser()->GetSettings();
    std::snprintf(settings.m_szFaceFile, sizeof settings.m_szFaceFile, "%s", name.c_str());
    settings.m_nPlayerType = PLAYER_FACE;
    shell->SaveUser();
  }
  return true;
}

namespace {

// The first free "%07d.fac", made at once so that nothing else takes it; ""
// with the player told why when there is none.
std::string TakeFreeFaceName(const char* caption) {
  std::string name = ClaimNewFaceName();
  if (name.empty()) {
    bool full = true;
    // Runs only after the claim failed and decides between two messages. The first name without a
    // file ends the search: there was room, so the trouble lay elsewhere.
    for (int n = 0; n < MAX_FACE_FILES && full; ++n) {
      char candidate[16];
      std::snprintf(candidate, sizeof candidate, "%07d.fac", n);
      full = FaceFileExists(candidate);
    }
    if (full)
      ShowMessageBox(GetString("SID_SHELL_TOOMANYFACES_MESSAGE"), GetString("SID_SHELL_FAMEMAKER_TM"), host::MBS_OK);
    else
      ShowMessageBox(GetString("SID_SHELL_FACENOTSAVED"), GetString(caption), host::MBS_OK);
  }
  return name;
}

}  // namespace

// Writes over the current file, or takes a new one when asked to or when the face has no name yet.
// Only a file claimed here is removed after a failure; an existing face file is not.
bool FaceCreatorDialog::SaveEdited(bool asNew) {
  const bool claimed = asNew || !m_szFaceName[0];
  const std::string name = claimed ? TakeFreeFaceName(m_poLayout->caption) : std::string(m_szFaceName);
  if (name.empty()) return false;
  if (WriteFace(name.c_str())) return true;
  // The empty file claimed for it is no face.
  if (claimed) host::RemoveFile(GetFacePath(name.c_str()));
  return false;
}

// True means the caller may go on. False means the player cancelled, the save failed, or the
// version dialog has taken over. With askFirst false it is the plain Save command and puts no
// question.
bool FaceCreatorDialog::AskToSave(bool askFirst, int command) {
  const FaceRecord& record = GetCurrentRecord();
  const bool named = m_szFaceName[0] != '\0';
  const bool untouchedRandom = askFirst && !named && record == m_oRandomRecord;
  // Nothing to do when the record is unchanged. Two cases go on: Save on a face without a name,
  // which has no file yet, and an untouched random face about to be left by anything but another
  // random draw.
  if ((askFirst || named) && record == m_oSavedRecord && (command == ID_RANDOM || !untouchedRandom)) return true;
  if (askFirst) {
    const int answer = ShowMessageBox(GetString("SID_SHELL_SAVEFACE_QUESTION"), GetString("SID_SHELL_SAVEFACE_TITLE"),
                                      YES_NO_CANCEL_BOX);
    if (answer == host::IDR_CANCEL) return false;
    if (answer == host::IDR_NO) return true;
  }
  // A face that has a file leads to the choice of version. The command goes with the dialog, and
  // false stops the caller from carrying it out now.
  if (named) {
    OpenVersionDialog(command);
    return false;
  }
  const std::string name = TakeFreeFaceName(m_poLayout->caption);
  if (name.empty()) return false;
  if (!WriteFace(name.c_str())) {
    // Nothing is lost: the face stays here, and the player hears why.
    host::RemoveFile(GetFacePath(name.c_str()));
    ShowMessageBox(GetString("SID_SHELL_FACENOTSAVED"), GetString(m_poLayout->caption), host::MBS_OK);
    return false;
  }
  ShowMessageBox(GetString("SID_SHELL_FACESAVED"), GetString(m_poLayout->caption), host::MBS_OK);
  return true;
}

// ---------------------------------------------------------------------------
void FaceCreatorDialog::OpenLoadDialog() {
  // An open dialog is used again. After Init the global is compared with the local pointer because
  // the dialog may already have closed, and then it must not be touched.
  if (!g_poLoadFaceDialog) {
    auto* dialog = new LoadFaceDialog;
    dialog->Init();
    // With nothing to load it has said so and closed again.
    if (g_poLoadFaceDialog != dialog) return;
    dialog->Center(0, 0);
  }
  g_poLoadFaceDialog->UpdatePreview();
}

void FaceCreatorDialog::CloseLoadDialog(const char* faceFile) {
  // Loads before the dialog is disposed of, because the name may be held by it. A null name closes
  // the dialog without loading.
  if (faceFile) LoadFace(faceFile);
  if (g_poLoadFaceDialog) g_poLoadFaceDialog->Hide();
  DisposeDialogSlot(g_poLoadFaceDialog);
}

void FaceCreatorDialog::OpenVersionDialog(int command) {
  if (!g_poFaceVersionDialog) {
    auto* dialog = new WhichFaceVersionDialog(command);
    dialog->Init();
    dialog->Center(0, 0);
  }
  g_poFaceVersionDialog->Show();
}

void FaceCreatorDialog::CloseVersionDialog() {
  if (g_poFaceVersionDialog) g_poFaceVersionDialog->Hide();
  DisposeDialogSlot(g_poFaceVersionDialog);
}

// ---------------------------------------------------------------------------
void FaceCreatorDialog::ButtonClicked(int id) {
  // The id gives the page directly, so m_nPage is set here and the page buttons keep their
  // numbers. Page ids and frame ids are handled before the commands.
  if (id >= FIRST_PAGE_BUTTON && id <= LAST_PAGE_BUTTON) {
    m_nPage = id - FIRST_PAGE_BUTTON;
    ShowPiecePage(m_nPage * PIECES_PER_PAGE, true);
    return;
  }
  if (id >= FIRST_FRAME && id < FIRST_FRAME + PIECES_PER_PAGE) {
    ChoosePiece(id - FIRST_FRAME, true);
    return;
  }
  // These four would throw away the face being edited, so AskToSave must agree before the command
  // runs.
  if ((id == ID_RANDOM || id == ID_NEW || id == ID_LOAD || id == ID_CLOSE) && !AskToSave(true, id)) return;
  switch (id) {
    case ID_RANDOM: RandomFace(); break;
    case ID_NEW: StartNewFace(); break;
    case ID_LOAD: OpenLoadDialog(); break;
    case ID_CLOSE:
      if (Room* room = GetCurrentRoom()) room->CloseFaceCreator();
      break;
    case ID_NONE: RemovePiece(); break;
    case ID_RESET: ResetPosition(); break;
    case ID_HELP: OpenHelpFile(HELP_TOPIC); break;
    case ID_SAVE: AskToSave(false, -1); break;
    case ID_PREV_PAGE: TurnPage(false); break;
    case ID_NEXT_PAGE: TurnPage(true); break;
    case ID_VOICE_BUTTON: SayVoiceSample(m_poPlayer); break;
    default:
      // Moves and skins are runs of ids, so the distance from the first id gives the direction or
      // the skin.
      if (id >= ID_UP && id <= ID_RIGHT) Nudge(MOVE_DIRECTIONS[id - ID_UP]);
      if (id >= ID_FIRST_SKIN && id < ID_FIRST_SKIN + 4) SetSkinButtons(id - ID_FIRST_SKIN);
      break;
  }
}

void FaceCreatorDialog::CheckBoxChanged(int id) {
  // Changes made by the dialog's own code are ignored, since that code updates the rest itself.
  if (m_bBusy) return;
  if (id >= FIRST_KIND_TAB && id < FIRST_KIND_TAB + FACE_FEATURE_KINDS) {
    // Acts only if the tab is the one now checked, so a notice about a tab being cleared does
    // nothing.
    if (m_poKindTabs && m_poKindTabs->GetCheckedId() == id) SelectKind(id - FIRST_KIND_TAB);
    return;
  }
  if (id < ID_SIDE_LEFT || id > ID_SIDE_BOTH || !m_poSideChoice || m_poSideChoice->GetCheckedId() != id) return;
  const bool eyes = m_nCurrentKind == LEYE || m_nCurrentKind == REYE;
  const bool brows = m_nCurrentKind == LBROW || m_nCurrentKind == RBROW;
  // A change of side matters for eyes and brows: the page is drawn again, so the marks follow the
  // sides now chosen.
  if (eyes || brows) {
    if (id == ID_SIDE_RIGHT)
      SelectKind(eyes ? REYE : RBROW);
    else
      SelectKind(eyes ? LEYE : LBROW);
  }
  UpdateMoveButtons();
}

void FaceCreatorDialog::DropListChanged(int item, int id) {
  if (id != ID_VOICE_LIST) return;
  const int voice = item - m_poLayout->voiceItemBase;
  // A face with a file gets its voice stored at once, without a save. One without a name gets it
  // in WriteFace, from the voice the list shows.
  if (m_szFaceName[0]) SetFaceVoice(m_szFaceName, voice);
  if (m_poPlayer) m_poPlayer->SetCharacter(voice);
}

void FaceCreatorDialog::HandleEvent(kivEvent& event) {
  // The base class handles the event first, so clicks and checks are settled before the highlights
  // are worked out.
  kivDialogBox::HandleEvent(event);
  if (event.m_nType != EVT_MOUSE_MOVE) return;
  // A thumbnail lights up while the pointer is over it or its frame.
  for (int place = 0; place < PIECES_PER_PAGE; ++place) {
    PieceSelectButton* button = GetPieceButton(place);
    kivRadioButton* frame = GetFrame(place);
    // A checked thumbnail keeps its own cel; changing it here would wipe out the mark.
    if (!button || !frame || button->IsChecked() || button->IsHidden()) continue;
    const bool over = (!frame->IsHidden() && frame->ContainsEvent(event)) || button->ContainsEvent(event);
    button->SetCel(over ? LIT_CEL : 0);
  }
}
