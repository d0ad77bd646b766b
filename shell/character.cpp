/*
 * Draws one seat's occupant, together with its plaque, buttons and decorations. Init ties the
 * figure to a player and a plane and creates the optional parts; MoveTo, SetPriority and Show then
 * keep everything in step with the head, whose position is the figure's position. Show hides all
 * parts and brings back those that fit the player: a created face, a portrait or a computer
 * figure. A forced Show ends speech and gestures, while an unforced one lets running animations
 * keep their frames. Decorations are rebuilt from the player's rewards each time the occupant is
 * shown.
 */
#include "shell/character.h"

#include <algorithm>
#include <cstring>

#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/characterpart.h"
#include "shell/characterscript.h"
#include "shell/commentbutton.h"
#include "shell/facecreator.h"
#include "shell/gamesettings.h"
#include "shell/plaquetag.h"
#include "shell/revengebutton.h"
#include "shell/rewardcatalog.h"
#include "shell/rewards.h"
#include "shell/room.h"
#include "shell/player.h"
#include "shell/shell.h"
#include "shell/shellproducts.h"
#include "shell/shelldialogs.h"
#include "shell/spacemaker.h"

namespace {
// Init puts the body at 110 and the head at 111. Without a shell the plaque lies 300 above the
// body, at 410, and the buttons at 411.
constexpr int BODY_PRIORITY = 110;
// Decoration items stand this far left and up of their placed offset, this
// far below the head; 2600609 is the running picture of the item whose still
// picture is 2600672.
constexpr int DECOR_DX = 10;
// An item placed at dx 30 beside a figure at x 200 is drawn at 200 + 30 - 10 = 220; vertically, y
// 100 with dy 20 gives 100 + 20 - 16 = 104.
constexpr int DECOR_DY = 16;
constexpr int DECOR_PRIORITY_BELOW_HEAD = 100;
constexpr int32_t DECOR_RUNNING_VIEW = 2600609;
constexpr int32_t DECOR_STILL_VIEW = 2600672;
// The figure whose body is drawn above its head.
constexpr int32_t BODY_ON_TOP_CHARACTER = 5;
// How far above the figure its plaque lies; its buttons lie one more.
int PlaqueAboveBody() {
  Shell* shell = GetShell();
  return shell ? shell->GetPlaqueAboveFigure() : 300;
}
}  // namespace

Character::Character()
    : m_poBody(new CharacterPart(this, -1)), m_poHead(new CharacterPart(this, -1)), m_poPlaque(new Plaque(this)) {
  // The body, head and plaque exist from here until the destructor, so the other methods use them
  // untested. The face and the buttons are created only in Init and have to be tested for null.
  ResetComments();
}

Character::~Character() {
  // Speech is ended first, while the head, body and face it may still use exist.
  StopTalking(false);
  delete m_poRevengeButton;
  delete m_poPositiveButton;
  delete m_poNegativeButton;
  for (CharacterPart* view : m_apoDecorViews) delete view;
  for (RewardsCuckooClock* clock : m_apoClocks) delete clock;
  delete m_poPlaque;
  delete m_poFace;
  delete m_poHead;
  delete m_poBody;
}

void Character::Init(Player* player, kivPlane* plane, bool showPlaque, bool revengeAllowed, bool commentsAllowed) {
  m_poPlayer = player;
  m_poPlane = plane;
  m_poBody->Setup(plane, BODY_PRIORITY);
  m_poHead->Setup(plane, BODY_PRIORITY + 1);
  // The script hangs on the head; GetScript finds it there again.
  m_poHead->SetScript(new CharacterScript(this));
  // The face is created once and kept if Init runs again; only its features are made anew for the
  // given plane.
  if (!m_poFace) {
    Shell* shell = GetShell();
    m_poFace = shell ? shell->CreateFace() : new FaceCreatorFace;
  }
  m_poFace->CreateFeatures(plane, this);
  m_poFace->SetPriority(BODY_PRIORITY);
  // Forgetting the file name makes ShowFace load the face again, unless the load just below
  // succeeds and records it.
  m_sShownFace.clear();
  // A created face that cannot be read is shown as the player's portrait.
  if (player && player->GetType() == PLAYER_FACE) {
    if (m_poFace->Load(player->GetFaceFile())) {
      m_sShownFace = player->GetFaceFile();
    } else {
      // The player's own settings are changed, so every later test of the type takes the portrait
      // path and does not try the unreadable file again.
      player->GetSettings().m_szFaceFile[0] = 0;
      player->GetSettings().m_nPlayerType = PLAYER_PORTRAIT;
    }
  }
  // A computer figure's pictures and voice come from its pack; without one
  // it stays blank and silent, and the player is told why.
  if (player && player->IsComputer())
    if (Shell* shell = GetShell()) shell->CheckCharacterPack(player->GetCharacterNumber());
  m_poPlaque->Setup(plane);
  m_poPlaque->SetPriority(BODY_PRIORITY + PlaqueAboveBody());
  m_bShowPlaque = showPlaque;
  m_bRevengeAllowed = revengeAllowed;
  m_bCommentsAllowed = commentsAllowed;
  // Drops the plaque picture that an earlier Show left in force.
  m_nPlaqueViewOverride = 0;
  // The buttons belong to the plaque: without one, or without a plane, none are created.
  if (!showPlaque || !plane) return;
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  const bool commentButtons = shell && shell->ProductHasCommentButtons();
  // The revenge button gives way when comment buttons are in use for this figure. It is only for
  // computer players, and the test for an existing one keeps a repeated Init from making a second.
  if (shell && shell->ProductHasRevengeButton() && revengeAllowed && player && player->IsComputer() &&
      (!commentButtons || !commentsAllowed) && !m_poRevengeButton) {
    m_poRevengeButton = new RevengeButton(this);
    m_poRevengeButton->SetPlane(plane);
    m_poRevengeButton->Init();
    m_poRevengeButton->SetView(RevengeButton::VIEW);
    m_poRevengeButton->SetPriority(BODY_PRIORITY + PlaqueAboveBody() + 1);
    // It stays hidden until MoveTo has given it its place or a computer figure is shown.
    m_poRevengeButton->Hide();
  }
  // The two comment buttons are created as a pair, so testing the positive one is enough.
  if (commentButtons && commentsAllowed && (!room || room->CommentsAllowed()) && !m_poPositiveButton) {
    m_poPositiveButton = new CommentButton(this, 1);
    m_poPositiveButton->Setup(plane, BODY_PRIORITY + PlaqueAboveBody() + 1);
    m_poNegativeButton = new CommentButton(this, 0);
    m_poNegativeButton->Setup(plane, BODY_PRIORITY + PlaqueAboveBody() + 1);
  }
}

// Null when the head has no script or one of another type, so callers must test the result.
CharacterScript* Character::GetScript() const { return dynamic_cast<CharacterScript*>(m_poHead->GetScript()); }

bool Character::HitTest(kivEvent& event) const {
  return (m_poBody->IsShown() && m_poBody->ContainsEvent(event)) ||
         (m_poHead->IsShown() && m_poHead->ContainsEvent(event)) || (m_poFace && m_poFace->ContainsEvent(event));
}

// The head gives the figure's place; MoveTo puts the body at the same point.
int Character::GetX() const { return m_poHead->GetX(); }
int Character::GetY() const { return m_poHead->GetY(); }

int Character::GetAnchorX() const {
  if (m_poPlaque->IsHidden()) return GetX();
  // On the left side the anchor is the plaque's middle, on the right its left edge: a plaque at x
  // 100 that is 80 wide gives 140 or 100. While the plaque is hidden the figure's own place is
  // used.
  return m_poPlaque->GetX() + (IsOnLeftSide() ? m_poPlaque->GetWidth() / 2 : 0);
}

int Character::GetAnchorY() const { return m_poPlaque->IsHidden() ? GetY() : m_poPlaque->GetY(); }

bool Character::IsOnLeftSide() const {
  // Without a main plane the middle is taken as 400.
  int middle = KIVshell && KIVshell->pMainPlane ? KIVshell->pMainPlane->GetWidth() / 2 : 400;
  const int width = m_poHead->HasPicture() ? m_poHead->GetWidth() : WIDTH;
  // The figure's centre decides, not its left edge: with the middle at 400, a head at x 350 and
  // 120 wide has its centre at 410 and counts as right. A head without a picture is measured by
  // WIDTH.
  return GetX() + width / 2 < middle;
}

int32_t Character::GetFigureView() const {
  Shell* shell = GetShell();
  if (!shell || !m_poPlayer) return 0;
  return shell->GetCharacterViewNumber(m_poPlayer->GetCharacterNumber(), IsDrawnAsLeftSide());
}

void Character::MoveTo(int x, int y) {
  // The head moves first, because GetX and GetY read it and the decorations below are placed from
  // them.
  m_poHead->MoveTo(x, y);
  m_poBody->MoveTo(x, y);
  if (m_poFace && m_poPlayer && m_poPlayer->IsHuman()) {
    m_poFace->MoveTo(x, y);
    // A face already on view is shown again so that it appears at the new place; a hidden one
    // stays hidden.
    if (m_poFace->IsShown()) m_poFace->Show();
  }
  PlaceDecorations();
  Room* room = GetCurrentRoom();
  if (m_bShowPlaque && room) {
    // The plaque goes first, then its name and score, each placed by the room.
    room->PlacePlaque(m_poPlaque, this);
    room->PlacePlaqueName(m_poPlaque, 0);
    room->PlacePlaqueScore(m_poPlaque, 0);
  }
  if (m_poRevengeButton) {
    const int seat = m_poPlayer ? m_poPlayer->GetSeat() : 0;
    // The button goes to the seat's place in the room, not to the x and y given here. Without a
    // room it keeps its old place.
    if (room) m_poRevengeButton->MoveTo(room->GetCharacterX(seat), room->GetCharacterY(seat));
    if (m_poPlayer && m_poPlayer->IsComputer())
      m_poRevengeButton->Show();
    else
      m_poRevengeButton->Hide();
  }
  if (m_poPositiveButton) m_poPositiveButton->Place();
  if (m_poNegativeButton) m_poNegativeButton->Place();
}

void Character::SetPriority(int priority) {
  m_poHead->SetPriority(priority);
  // Normally the body lies one below the head; for character 5 it lies one above. A priority of
  // 111 gives a body at 110, or at 112 for that figure.
  const bool bodyOnTop =
      m_poPlayer && m_poPlayer->IsComputer() && m_poPlayer->GetCharacterNumber() == BODY_ON_TOP_CHARACTER;
  m_poBody->SetPriority(bodyOnTop ? priority + 1 : priority - 1);
  if (m_poFace && m_poPlayer && m_poPlayer->IsHuman()) m_poFace->SetPriority(priority);
  if (!m_bShowPlaque) return;
  m_poPlaque->SetPriority(priority + PlaqueAboveBody());
  if (m_poRevengeButton) m_poRevengeButton->SetPriority(priority + PlaqueAboveBody() + 1);
}

// This is the body's priority, one off from the value given to SetPriority. Passing it straight
// back would shift the whole figure by a step.
int Character::GetPriority() const { return m_poBody->GetPriority(); }

void Character::Show(bool force, int32_t plaqueView) {
  // Everything is hidden first, so parts of the previous occupant do not stay when the player type
  // changes. The force flag also ends speech.
  Hide(force);
  Shell* shell = GetShell();
  if (!m_poPlayer || !shell) return;
  // An empty seat shows only its plaque, and only in rooms that keep
  // plaques of empty seats.
  if (m_poPlayer->IsEmpty()) {
    Room* room = GetCurrentRoom();
    if (m_bShowPlaque && room && room->HidesPlaque()) m_poPlaque->Update(0);
    return;
  }
  // A person sits as the portrait they chose; a computer as its figure (the
  // portrait index of a computer's settings is never used).
  if (m_poPlayer->GetType() == PLAYER_FACE && ShowFace()) {
    // If the face cannot be shown, ShowFace returns false and a human player falls through to the
    // portrait below.
    if (m_poRevengeButton) m_poRevengeButton->Hide();
  } else if (m_poPlayer->IsHuman()) {
    const int32_t portrait = m_poPlayer->GetPortraitIndex();
    // A negative index gives 0, and the parts then keep the pictures they have.
    const int32_t view = portrait >= 0 ? shell->GetPortraitKey(portrait, false) : 0;
    if (view > 0) {
      // An unchanged picture is not set again unless forced, so its present cel survives.
      if (force || m_poHead->GetView() != view) {
        m_poHead->SetView(view);
        // Head and body share one portrait picture: the head shows its last cel and the body cel
        // 0. The max guards against a negative last cel.
        m_poHead->SetCel(std::max(0, m_poHead->GetLastCel()));
      }
      if (force || m_poBody->GetView() != view) {
        m_poBody->SetView(view);
        m_poBody->SetCel(0);
      }
    }
    m_poHead->Show();
    m_poBody->Show();
    if (m_poRevengeButton) m_poRevengeButton->Hide();
  } else {
    ShowComputer(force);
  }
  ShowDecorations();
  // A nonzero view stays in force for later calls that pass 0; Init clears it.
  if (plaqueView != 0) m_nPlaqueViewOverride = plaqueView;
  if (m_bShowPlaque) m_poPlaque->Update(m_nPlaqueViewOverride);
  ShowCommentButtons();
}

void Character::ShowComputer(bool force) {
  Shell* shell = GetShell();
  const int32_t id = m_poPlayer->GetCharacterNumber();
  // The head and body pictures are looked up separately and may turn out to be the same one, which
  // decides the head's cel below.
  const int32_t view = GetFigureView();
  const int32_t bodyView = shell->GetCharacterResourceNumber(id, IsDrawnAsLeftSide());
  // A running gesture keeps the head's frames; a running idle or line the
  // body's. A forced show has ended them all already.
  const bool reacting = !force && IsReacting();
  if (!reacting) {
    m_poHead->SetCycle(nullptr);
    m_poHead->SetView(view);
    // When both parts come from one picture, the head is its last cel and the body cel 0. When
    // they differ, both start at cel 0.
    m_poHead->SetCel(bodyView == view ? std::max(0, m_poHead->GetLastCel()) : 0);
  }
  // The body has more possible owners than the head: it is reset only if no reaction, gesture or
  // line is running, or if the show is forced.
  if (force || !(IsReacting() || IsGesturing() || IsTalking())) {
    m_poBody->SetCycle(nullptr);
    m_poBody->SetView(bodyView);
    m_poBody->SetCel(0);
  }
  m_poHead->Show();
  // Show has just hidden the body, and a running reaction leaves it so.
  if (!reacting) m_poBody->Show();
  // Keeps the head where it is but puts the body on its proper side: with the head at 111, the
  // body of character 5 goes from Init's 110 to 112.
  SetPriority(m_poHead->GetPriority());
  if (m_poRevengeButton && m_bRevengeAllowed) m_poRevengeButton->Show();
}

void Character::ShowCommentButtons() {
  if (!m_poPositiveButton || !m_poNegativeButton) return;
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  // Asked again at every show, since a tutorial may have begun or the room may have changed its
  // mind since Init. Without a room only the shell and the figure's own flag count.
  const bool shown = m_bCommentsAllowed && shell && shell->ProductHasCommentButtons() &&
                     (!room || (!room->IsTutorialActive() && room->CommentsAllowed()));
  for (CommentButton* button : {m_poPositiveButton, m_poNegativeButton}) {
    if (!shown) {
      button->Hide();
      continue;
    }
    kivText* score = m_poPlaque->GetScoreText();
    // The buttons must lie over the score text: a score at 420 puts them at 422. With no score
    // text or no priority on it, a plaque at 410 puts them at 420.
    button->SetPriority(score && score->GetPriority() > 0 ? score->GetPriority() + 2 : m_poPlaque->GetPriority() + 10);
    // A button the room gives no place would wait in the window's corner.
    if (button->Place())
      button->Show();
    else
      button->Hide();
  }
}

void Character::Hide(bool stopTalking) {
  // Must come before the parts are hidden. When it is skipped, running lines and gestures go on,
  // and ShowComputer checks for them.
  if (stopTalking) StopTalking(true);
  m_poHead->Hide();
  m_poBody->Hide();
  m_poPlaque->Hide();
  if (m_poFace) m_poFace->Hide();
  if (m_poRevengeButton) m_poRevengeButton->Hide();
  // The comment buttons go with their figure.
  for (CommentButton* button : {m_poPositiveButton, m_poNegativeButton})
    if (button) button->Hide();
  for (CharacterPart* view : m_apoDecorViews)
    if (view) view->Hide();
  for (RewardsCuckooClock* clock : m_apoClocks)
    if (clock) clock->Hide();
}

void Character::PlaceDecorations() {
  Rewards* rewards = m_poPlayer ? m_poPlayer->GetRewards() : nullptr;
  if (!rewards) return;
  for (int slot = 0; slot < DECOR_SLOTS; ++slot) {
    // Only moves items that already have a view; creating and removing them is ShowDecorations'
    // work.
    if (!m_apoDecorViews[slot]) continue;
    const SpaceMakerItem& item = rewards->GetDecorItem(slot);
    CatalogItem found;
    Shell* shell = GetShell();
    int dx = item.dx, dy = item.dy;
    // The catalogue may alter the drawn offset. An item it does not know is placed by its stored
    // offset.
    if (shell && shell->GetCatalogItem(item.itemId, &found, 0)) SpacemakerDialog::DrawnOffset(found, item, dx, dy);
    m_apoDecorViews[slot]->MoveTo(GetX() + dx - DECOR_DX, GetY() + dy - DECOR_DY);
  }
}

void Character::ShowDecorations() {
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  Rewards* rewards = m_poPlayer ? m_poPlayer->GetRewards() : nullptr;
  // Items stand beside figures where the room shows plaques, and in the
  // decorating dialog.
  const bool inDecorating = g_poSpacemakerDialog && m_poPlane == g_poSpacemakerDialog;
  if (!inDecorating && (!room || room->GetPlaqueView(false) == 0)) {
    for (CharacterPart* view : m_apoDecorViews)
      if (view) view->Hide();
    for (RewardsCuckooClock* clock : m_apoClocks)
      if (clock) clock->Hide();
    return;
  }
  // Figures on other planes, such as the biography dialog, get no items; the decorating dialog
  // counts as a main plane.
  const bool onMainPlane = (KIVshell && m_poPlane == KIVshell->pMainPlane) || inDecorating;
  int clocks = 0;
  for (int slot = 0; slot < DECOR_SLOTS; ++slot) {
    // A reference to the slot's pointer, so that creating or deleting the view below updates the
    // array itself.
    CharacterPart*& view = m_apoDecorViews[slot];
    SpaceMakerItem* item = rewards ? &rewards->GetDecorItem(slot) : nullptr;
    CatalogItem found;
    // The order of the tests matters: found is filled by the catalogue call and may be read only
    // after it succeeds, and a true result also proves that item and shell are not null.
    const bool counts = item && m_bShowPlaque && item->itemId != 0 && item->placed && shell &&
                        shell->GetCatalogItem(item->itemId, &found, 0) && found.m_nView > 0;
    m_aClockIndex[slot] = -1;
    // An item shown through the plaque gets no view of its own. Deleting here also clears the view
    // of an item that was sold, moved away or replaced.
    if (!counts || !onMainPlane || shell->IsPlaqueItem(item->itemId)) {
      delete view;
      view = nullptr;
      continue;
    }
    if (!view) {
      view = new CharacterPart(this, slot);
      view->Setup(m_poPlane, m_poHead->GetPriority());
    }
    // The animated item keeps its running picture while its still picture
    // is the catalogue's.
    if (view->GetView() != found.m_nView &&
        !(view->GetView() == DECOR_RUNNING_VIEW && found.m_nView == DECOR_STILL_VIEW)) {
      view->SetView(found.m_nView);
      // A new picture starts its animation count from the beginning.
      item->counter = 0;
    }
    // With the head at 111 and a delta of 5 the item lies at 111 + 5 - 100 = 16; a delta above 100
    // brings it in front of the head.
    view->SetPriority(m_poHead->GetPriority() + item->priorityDelta - DECOR_PRIORITY_BELOW_HEAD);
    int dx = item->dx, dy = item->dy;
    SpacemakerDialog::DrawnOffset(found, *item, dx, dy);
    view->MoveTo(GetX() + dx - DECOR_DX, GetY() + dy - DECOR_DY);
    // The cel is chosen after the picture is set, as it belongs to that picture.
    view->SetCel(GetDecorItemCel(m_poPlayer, slot));
    view->Show();
    if (item->itemId == SpacemakerDialog::CLOCK_ITEM) {
      // Clocks are numbered in slot order: clock items in slots 1 and 4 get indexes 0 and 1. The
      // clock objects are kept for reuse, so a later show does not create them again.
      const int index = clocks++;
      m_aClockIndex[slot] = index;
      if (!m_apoClocks[index]) {
        m_apoClocks[index] = new RewardsCuckooClock;
        m_apoClocks[index]->Create(m_poPlayer);
      }
      view->SetView(RewardsCuckooClock::VIEW);
      m_apoClocks[index]->Update(slot, index);
    }
  }
  // Clocks no longer shown.
  for (int index = clocks; index < DECOR_SLOTS; ++index)
    if (m_apoClocks[index]) m_apoClocks[index]->Hide();
}

bool Character::IsHidden() const {
  // For a created face the head is not used, so the face answers instead; a missing face counts as
  // hidden.
  if (m_poPlayer && m_poPlayer->GetType() == PLAYER_FACE) return !m_poFace || m_poFace->IsHidden();
  return m_poHead->IsHidden();
}

void Character::SetFaceRecord(const char* faceFile, const FaceRecord& record) {
  if (!m_poFace || !faceFile) return;
  m_poFace->SetRecord(record);
  // Recording the name makes ShowFace take this record as already loaded; otherwise it would read
  // the file and replace the record just given.
  m_sShownFace = faceFile;
}

bool Character::ShowFace() {
  const char* file = m_poPlayer->GetFaceFile();
  if (!m_poFace || !file) return false;
  // The file is read only when its name differs from the one shown. After a failed load the old
  // name stays, so the next call tries again.
  if (m_sShownFace != file) {
    if (!m_poFace->Load(file)) return false;
    m_sShownFace = file;
  }
  m_poFace->MoveTo(GetX(), GetY());
  m_poFace->Show();
  return true;
}

void Character::InterruptLine() {
  m_nSpeakView = 0;
  // The forced show stops the line through Hide and resets the head and body; the 0 leaves the
  // plaque's picture as it was.
  Show(true, 0);
}
